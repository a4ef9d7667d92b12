#!/bin/sh
# with-xvfb.sh [--screen WxH] [--wm] CMD [ARGS...]: runs CMD on a private Xvfb
# whose display number the server picks itself (-displayfd), so parallel tests
# never share a screen.  The screen is 1280x1024 unless --screen says
# otherwise; --wm runs the openbox window manager on it first, for what only
# shows on a desktop (stacking, placement, the toolkit's frame handling).
# CMD runs through tests/with-tmpdir.sh: a temporary folder of its own that
# it must leave empty.  Killed or interrupted, it takes the server, the
# window manager and the command down with it.
screen=1280x1024
wm=
while :; do
    case $1 in
        --screen) screen=$2; shift 2 ;;
        --wm) wm=1; shift ;;
        *) break ;;
    esac
done
here=$(dirname "$0")
f=$(mktemp)
ready=$(mktemp -u)
xpid=
wpid=
cpid=
cleanup() {
    [ -n "$cpid" ] && kill "$cpid" 2>/dev/null
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -f "$f" "$ready"
}
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 129' HUP
Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp >"$f" 2>/dev/null &
xpid=$!
i=0
while [ ! -s "$f" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
d=$(head -n1 "$f"); rm -f "$f"
[ -n "$d" ] || { echo "Xvfb did not start" >&2; cleanup; exit 125; }
if [ -n "$wm" ]; then
    command -v openbox >/dev/null || { echo "openbox is missing (scripts/setup-debian.sh installs it)" >&2; cleanup; exit 125; }
    # openbox runs its start-up command once it manages the screen.  The
    # command names the file through the environment: openbox splits it as a
    # command line, so a path written into it breaks at a blank or a quote.
    DISPLAY=":$d" ZX_WM_READY="$ready" openbox --sm-disable --startup 'sh -c "touch \"$ZX_WM_READY\""' \
        >/dev/null 2>&1 &
    wpid=$!
    i=0
    while [ ! -e "$ready" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
    [ -e "$ready" ] || { echo "openbox did not start" >&2; cleanup; exit 125; }
fi
# The command runs in the background so that a signal reaches the trap at
# once instead of after the command ends.
DISPLAY=":$d" NO_AT_BRIDGE=1 ZX_XVFB_PID=$xpid sh "$here/with-tmpdir.sh" "$@" &
cpid=$!
wait "$cpid"
rc=$?
cpid=
[ -n "$wpid" ] && kill "$wpid" 2>/dev/null
kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
rm -f "$ready"
exit $rc
