#!/bin/sh
# Writes PNGs of the main window, every tool window and every page into
# DIR (default: screenshots/ in the current directory), on a private virtual
# display, and prints the start-up time.
#   tests/zentrabix/screenshots.sh [BUILD_DIR] [DIR]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${2:-$PWD/screenshots}
mkdir -p "$out"
prog=$build/tests/zentrabix/zx_showcase
[ -x "$prog" ] || { echo "build first: $prog is missing" >&2; exit 1; }
"$root/tests/with-xvfb.sh" "$prog" --startup
"$root/tests/with-xvfb.sh" "$prog" --shots "$out"
