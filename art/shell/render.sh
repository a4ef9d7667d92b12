#!/bin/sh
# Renders the shell's pictures (tool-bar and menu icons, application icon)
# from svg/ into png/.  Run from anywhere: art/shell/render.sh
set -e
here=$(cd "$(dirname "$0")" && pwd)
svg=$here/svg
png=$here/png
mkdir -p "$png"
render() { rsvg-convert -w "$2" -h "$2" -b none "$svg/$1.svg" -o "$png/$3.png"; }
for icon in filenew fileopen filesave filesave_as filesave_all pagesetup print; do
  render $icon 16 ${icon}_16x16
  render $icon 24 ${icon}_24x24
done
render fileclose 16 fileclose_16x16
for s in 16 32 48 128; do
  render zentrabix $s zentrabix_$s
done
