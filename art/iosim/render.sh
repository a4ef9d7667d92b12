#!/bin/sh
# Renders the I/O device and panel-control pictures: every art/iosim/NAME.svg
# becomes art/iosim/png/NAME.png, flattened to opaque 8-bit RGB.  The banner
# pictures (*_view.svg) embed the rendered boards, so they come last.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's /usr/bin/convert.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/png"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

render() {
  name=$(basename "$1" .svg)
  rsvg-convert --format=png --output="$tmp/$name.png" "$1"
  # No alpha and no time stamps, so a rerun gives the same bytes.
  /usr/bin/convert "$tmp/$name.png" -background black -flatten -alpha off -strip \
    -define png:exclude-chunks=date,time -define png:color-type=2 "PNG24:$out/$name.png"
}

for f in "$here"/*.svg; do
  case "$f" in *_view.svg) ;; *) render "$f" ;; esac
done
for f in "$here"/*_view.svg; do
  [ -e "$f" ] && render "$f"
done
echo "rendered $(ls "$out"/*.png | wc -l) pictures into $out"
