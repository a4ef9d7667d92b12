#!/bin/sh
# Renders the Console page's tool pictures: every NAME.svg here becomes
# png/NAME.png, 16 by 16 with its transparency kept.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's /usr/bin/convert.
set -e
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/png"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$here"/*.svg; do
  name=$(basename "$f" .svg)
  rsvg-convert --format=png --width=16 --height=16 --output="$tmp/$name.png" "$f"
  # No time stamps, so a rerun gives the same bytes.
  /usr/bin/convert "$tmp/$name.png" -strip -define png:exclude-chunks=date,time "PNG32:$here/png/$name.png"
done
echo "rendered $(ls "$here"/png/*.png | wc -l) pictures into $here/png"
