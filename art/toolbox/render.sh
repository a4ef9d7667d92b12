#!/bin/sh
# Renders the switch-net toolbox's pictures: make_svg.py writes svg/, and
# every svg/NAME.svg becomes png/NAME.png on white.  Needs python3 too.
set -e
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/make_svg.py"
sh "$here/../flatten.sh" white "$here/png" "$here"/svg/*.svg
