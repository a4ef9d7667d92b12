#!/bin/sh
# Renders the exercise pages' pictures: gen.py writes art/exercises/NAME.svg,
# which become art/exercises/png/NAME.png, flattened to opaque 8-bit RGB on
# white.  Needs python3, rsvg-convert (librsvg2-bin) and ImageMagick.
set -e
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/gen.py" "$here"
out="$here/png"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$here"/*.svg; do
  name=$(basename "$f" .svg)
  rsvg-convert --format=png --output="$tmp/$name.png" "$f"
  # No alpha and no time stamps, so a rerun gives the same bytes.
  /usr/bin/convert "$tmp/$name.png" -background white -flatten -alpha off -strip \
    -define png:exclude-chunks=date,time -define png:color-type=2 "PNG24:$out/$name.png"
done
echo "rendered $(ls "$out"/*.png | wc -l) pictures into $out"
