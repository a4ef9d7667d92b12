#!/bin/sh
# Renders the computer window's pictures: every art/computer/NAME.svg becomes
# art/computer/png/NAME.png.
set -e
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/../flatten.sh" black "$here/png" "$here"/*.svg
