#!/bin/sh
# Installs the Debian 12 packages that building and testing need, and only
# those that are missing, so that a second run costs a second.
set -e
PKGS="g++ make cmake clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
libwxgtk3.2-dev xvfb xauth fonts-dejavu-core imagemagick librsvg2-bin python3 openbox clang-format"
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
