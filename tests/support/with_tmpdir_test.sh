#!/bin/sh
# with_tmpdir_test.sh GUARD: the temporary-folder guard gives its command a
# folder of its own that every test user can reach, passes the command's
# exit status and open descriptors through, fails a command that leaves
# something there and names it, removes the folder whatever was left in it,
# and when it is killed it leaves neither its command nor its folder.
guard=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$1" 2>/dev/null; }

sh "$guard" sh -c 'exit 7'
[ $? -eq 7 ] || fail "exit status not passed through"
sh "$guard" sh -c 'echo through >&3' 3>"$dir/fd"
[ "$(cat "$dir/fd")" = through ] || fail "an open descriptor lost"

sh "$guard" sh -c 'echo "$TMPDIR" >"$1/tmp"; stat -c %a "$TMPDIR" >"$1/mode"; rm "$(mktemp)"' sh "$dir"
[ $? -eq 0 ] || fail "a command that removed what it made failed"
inner=$(cat "$dir/tmp")
[ -n "$inner" ] && [ "$inner" != "${TMPDIR:-/tmp}" ] || fail "no temporary folder of its own"
[ "$(cat "$dir/mode")" = 1777 ] || fail "folder not open to every test user: $(cat "$dir/mode")"
[ -e "$inner" ] && fail "temporary folder left"

sh "$guard" sh -c 'echo "$TMPDIR" >"$1/tmp"; mkdir -p "$TMPDIR/zxleft/in"; chmod 0500 "$TMPDIR/zxleft"' sh "$dir" \
    2>"$dir/err"
[ $? -ne 0 ] || fail "a command that left a folder passed"
grep -q zxleft "$dir/err" || fail "the folder left was not named"
[ -e "$(cat "$dir/tmp")" ] && fail "a folder with a closed folder in it stayed"
sh "$guard" sh -c 'touch "$TMPDIR/zxleft"; exit 7' 2>/dev/null
[ $? -eq 7 ] || fail "a failing command's status lost to what it left"

sh "$guard" sh -c 'echo "$TMPDIR" >"$1/tmp"; echo $$ >"$1/cmd"; exec sleep 60' sh "$dir" &
w=$!
i=0
while [ ! -s "$dir/cmd" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
[ -s "$dir/cmd" ] || fail "command did not start"
cmd=$(cat "$dir/cmd")
kill -TERM "$w"
wait "$w"
i=0
while alive "$cmd" && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done
alive "$cmd" && fail "command left running"
[ -e "$(cat "$dir/tmp")" ] && fail "temporary folder left when killed"
echo "1 passed, 0 failed"
