#!/bin/sh
# Renders the exercise pages' pictures: gen.py writes art/exercises/NAME.svg
# (and stops when a label is crossed or covered), which become
# art/exercises/png/NAME.png on white.  Needs python3 and the DejaVu fonts too.
set -e
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/gen.py" "$here"
sh "$here/../flatten.sh" white "$here/png" "$here"/*.svg
