#!/bin/sh
# wrapper_test.sh WRAPPER [display]: a test wrapper (tests/with-tmpdir.sh, or
# tests/with-xvfb.sh, which runs its command through it) gives its command a
# temporary folder of its own that every test user can reach, passes the
# command's exit status and open descriptors through, fails a command that
# leaves something there and names it, removes the folder whatever was left
# in it, and when it is killed it leaves neither its command nor its folder.
# With "display", the command also has a display whose server goes with it.
wrapper=$1
display=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$1" 2>/dev/null; }

sh "$wrapper" sh -c 'echo "$DISPLAY" >"$1/display"; exit 7' sh "$dir"
[ $? -eq 7 ] || fail "exit status not passed through"
[ -z "$display" ] || [ -n "$(cat "$dir/display")" ] || fail "no display"
sh "$wrapper" sh -c 'echo through >&3' 3>"$dir/fd"
[ "$(cat "$dir/fd")" = through ] || fail "an open descriptor lost"

# A temporary folder of the command's own, open to the test users, checked
# and removed at the end.
sh "$wrapper" sh -c 'echo "$TMPDIR" >"$1/tmp"; stat -c %a "$TMPDIR" >"$1/mode"; rm "$(mktemp)"
                     mkdir "$TMPDIR/made"; rmdir "$TMPDIR/made"' sh "$dir"
[ $? -eq 0 ] || fail "a command that removed what it made failed"
inner=$(cat "$dir/tmp")
[ -n "$inner" ] && [ "$inner" != "${TMPDIR:-/tmp}" ] || fail "no temporary folder of its own"
[ "$(cat "$dir/mode")" = 1777 ] || fail "folder not open to every test user: $(cat "$dir/mode")"
[ -e "$inner" ] && fail "temporary folder left"
sh "$wrapper" sh -c 'echo "$TMPDIR" >"$1/tmp"; mkdir -p "$TMPDIR/zxleft/in"; chmod 0500 "$TMPDIR/zxleft"' sh "$dir" \
    2>"$dir/err"
[ $? -ne 0 ] || fail "a command that left a folder passed"
grep -q zxleft "$dir/err" || fail "the folder left was not named"
[ -e "$(cat "$dir/tmp")" ] && fail "a folder with a closed folder in it stayed"
sh "$wrapper" sh -c 'touch "$TMPDIR/zxleft"; exit 7' 2>/dev/null
[ $? -eq 7 ] || fail "a failing command's status lost to what it left"

sh "$wrapper" sh -c 'echo "$TMPDIR" >"$1/tmp"; echo $ZX_XVFB_PID >"$1/xvfb"; echo $$ >"$1/cmd"; exec sleep 60' \
    sh "$dir" &
w=$!
i=0
while [ ! -s "$dir/cmd" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
[ -s "$dir/cmd" ] || fail "command did not start"
cmd=$(cat "$dir/cmd"); xvfb=$(cat "$dir/xvfb")
alive "$cmd" || fail "command not running"
[ -z "$display" ] || alive "$xvfb" || fail "server not running"
kill -TERM "$w"
wait "$w"
i=0
while { alive "$cmd" || { [ -n "$display" ] && alive "$xvfb"; }; } && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done
alive "$cmd" && fail "command left running"
[ -n "$display" ] && alive "$xvfb" && fail "Xvfb left running"
[ -e "$(cat "$dir/tmp")" ] && fail "temporary folder left when killed"
echo "1 passed, 0 failed"
