#!/bin/sh
# with-xvfb.sh CMD [ARGS...]: runs CMD on a private Xvfb whose display number
# the server picks itself (-displayfd), so parallel tests never share a screen.
# Killed or interrupted, it takes the server and the command down with it.
f=$(mktemp)
xpid=
cpid=
cleanup() {
    [ -n "$cpid" ] && kill "$cpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -f "$f"
}
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 129' HUP
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$f" 2>/dev/null &
xpid=$!
i=0
while [ ! -s "$f" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
d=$(head -n1 "$f"); rm -f "$f"
[ -n "$d" ] || { echo "Xvfb did not start" >&2; cleanup; exit 125; }
# The command runs in the background so that a signal reaches the trap at
# once instead of after the command ends.
DISPLAY=":$d" NO_AT_BRIDGE=1 ZX_XVFB_PID=$xpid "$@" &
cpid=$!
wait "$cpid"
rc=$?
cpid=
kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
exit $rc
