#!/bin/sh
# Renders the microarchitecture tools's pictures: every art/microarch/NAME.svg becomes
# art/microarch/png/NAME.png, flattened to opaque 8-bit RGB.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's /usr/bin/convert.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/png"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$here"/*.svg; do
  name=$(basename "$f" .svg)
  rsvg-convert --format=png --output="$tmp/$name.png" "$f"
  # No alpha and no time stamps, so a rerun gives the same bytes.
  /usr/bin/convert "$tmp/$name.png" -background black -flatten -alpha off -strip \
    -define png:exclude-chunks=date,time -define png:color-type=2 "PNG24:$out/$name.png"
done
echo "rendered $(ls "$out"/*.png | wc -l) pictures into $out"
