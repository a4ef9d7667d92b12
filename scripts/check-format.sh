#!/bin/sh
# check-format.sh: fails when a C or C++ source that git tracks is not as
# .clang-format has it, and names each place.  `clang-format -i FILE` mends
# one file.
set -e
cd "$(dirname "$0")/.."
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
