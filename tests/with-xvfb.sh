#!/bin/sh
# with-xvfb.sh CMD [ARGS...]: runs CMD on a private Xvfb whose display number
# the server picks itself (-displayfd), so parallel tests never share a screen.
f=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$f" 2>/dev/null &
xpid=$!
i=0
while [ ! -s "$f" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
d=$(head -n1 "$f"); rm -f "$f"
[ -n "$d" ] || { echo "Xvfb did not start" >&2; kill $xpid 2>/dev/null; exit 125; }
DISPLAY=":$d" NO_AT_BRIDGE=1 "$@"
rc=$?
kill $xpid 2>/dev/null; wait $xpid 2>/dev/null
exit $rc
