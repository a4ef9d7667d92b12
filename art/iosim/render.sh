#!/bin/sh
# Renders the I/O device and panel-control pictures: every art/iosim/NAME.svg
# becomes art/iosim/png/NAME.png.  The banner pictures (*_view.svg) embed the
# rendered boards, so they come last.
set -e
here=$(cd "$(dirname "$0")" && pwd)
boards=$(ls "$here"/*.svg | grep -v '_view\.svg$')
sh "$here/../flatten.sh" black "$here/png" $boards
sh "$here/../flatten.sh" black "$here/png" "$here"/*_view.svg
