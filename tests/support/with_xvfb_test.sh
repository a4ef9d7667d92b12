#!/bin/sh
# with_xvfb_test.sh WRAPPER: the virtual-display wrapper passes the command's
# exit status through, fails a command that leaves something in its
# temporary folder, and when it is killed it leaves neither its server nor
# its command running.
wrapper=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$1" 2>/dev/null; }

sh "$wrapper" sh -c 'test -n "$DISPLAY"; exit 7'
[ $? -eq 7 ] || fail "exit status not passed through"

# A temporary folder of the command's own, checked and removed at the end.
sh "$wrapper" sh -c 'echo "$TMPDIR" >"$1/tmp"; rm "$(mktemp)"; mkdir "$TMPDIR/made"; rmdir "$TMPDIR/made"' sh "$dir"
[ $? -eq 0 ] || fail "a command that removed what it made failed"
inner=$(cat "$dir/tmp")
[ -n "$inner" ] && [ "$inner" != "${TMPDIR:-/tmp}" ] || fail "no temporary folder of its own"
[ -e "$inner" ] && fail "temporary folder left"
sh "$wrapper" sh -c 'touch "$TMPDIR/zxleft"' 2>"$dir/err"
[ $? -ne 0 ] || fail "a command that left a file passed"
grep -q zxleft "$dir/err" || fail "the file left was not named"
sh "$wrapper" sh -c 'touch "$TMPDIR/zxleft"; exit 7' 2>/dev/null
[ $? -eq 7 ] || fail "a failing command's status lost to what it left"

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
