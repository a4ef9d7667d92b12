#!/bin/sh
# with-tmpdir.sh CMD [ARGS...]: runs CMD with a temporary folder of its own,
# made in the caller's (TMPDIR, else /tmp) and open to every test user like
# /tmp, as CMD's TMPDIR.  A test leaves nothing behind, so whatever CMD left
# there is named and fails the run.  Killed or interrupted, it takes the
# command down with it.  ctest runs every test program of tests/ through it
# (tests/CMakeLists.txt), and tests/with-xvfb.sh runs its command through it;
# a test makes its folders in it with tests/support/scratchfolder.h.
# Few processes, as ctest runs it for every case: a name of this process's
# own, a mktemp where a killed run left one.
tmp=${TMPDIR:-/tmp}/zxtest.$$
mkdir -m 1777 "$tmp" 2>/dev/null || { tmp=$(mktemp -d) && chmod 1777 "$tmp"; } ||
    { echo "no temporary folder" >&2; exit 125; }
cpid=
cleanup() {
    [ -n "$cpid" ] && kill "$cpid" 2>/dev/null
    rm -rf "$tmp"
}
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 129' HUP
# In the background, so that a signal reaches the trap at once.  The
# command keeps every open descriptor but its standard input.
TMPDIR="$tmp" "$@" &
cpid=$!
wait "$cpid"
rc=$?
cpid=
# Removing an empty folder is the look whether it is empty.
rmdir "$tmp" 2>/dev/null && exit $rc
echo "left behind in the temporary folder:" $(ls -A "$tmp") >&2
[ $rc -eq 0 ] && rc=1
chmod -R u+rwx "$tmp" 2>/dev/null
rm -rf "$tmp"
exit $rc
