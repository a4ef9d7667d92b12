#!/bin/sh
# Renders the microarchitecture tools' pictures: every art/microarch/NAME.svg
# becomes art/microarch/png/NAME.png.
set -e
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/../flatten.sh" black "$here/png" "$here"/*.svg
