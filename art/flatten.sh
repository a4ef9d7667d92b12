#!/bin/sh
# flatten.sh BACKGROUND OUTDIR FILE.svg...: renders each picture to
# OUTDIR/NAME.png, flattened on BACKGROUND (black, white ...) to opaque 8-bit
# RGB, with no time stamps, so a rerun gives the same bytes.  The folders'
# render.sh scripts call it.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's /usr/bin/convert.
set -e
background=$1
out=$2
shift 2
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$@"; do
  name=$(basename "$f" .svg)
  rsvg-convert --format=png --output="$tmp/$name.png" "$f"
  /usr/bin/convert "$tmp/$name.png" -background "$background" -flatten -alpha off -strip \
    -define png:exclude-chunks=date,time -define png:color-type=2 "PNG24:$out/$name.png"
done
echo "rendered $# pictures into $out"
