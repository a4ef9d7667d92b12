#!/bin/sh
# with_xvfb_test.sh WRAPPER: the virtual-display wrapper passes the command's
# exit status through, and when it is killed it leaves neither its server
# nor its command running.
wrapper=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$1" 2>/dev/null; }

sh "$wrapper" sh -c 'test -n "$DISPLAY"; exit 7'
[ $? -eq 7 ] || fail "exit status not passed through"

sh "$wrapper" sh -c 'echo $$ >"$1/cmd"; echo $ZX_XVFB_PID >"$1/xvfb"; exec sleep 60' sh "$dir" &
w=$!
i=0
while [ ! -s "$dir/xvfb" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
[ -s "$dir/xvfb" ] || fail "command did not start"
cmd=$(cat "$dir/cmd"); xvfb=$(cat "$dir/xvfb")
alive "$cmd" && alive "$xvfb" || fail "command or server not running"
kill -TERM "$w"
wait "$w"
i=0
while { alive "$cmd" || alive "$xvfb"; } && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done
alive "$cmd" && fail "command left running"
alive "$xvfb" && fail "Xvfb left running"
echo "1 passed, 0 failed"
