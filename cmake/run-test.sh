#!/usr/bin/env bash
# Runs one test program with a private HOME and XDG folders that are removed afterwards.
#   run-test.sh <plain|xvfb|plain+dbus|xvfb+dbus|xvfb+openbox> <program> [arguments...]
# xvfb+openbox runs the openbox window manager on the display for the program's
# length, started before it once the manager has announced itself.
set -u
mode=$1; shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvane-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" \
       XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" CORVANE_TEST_TMP="$tmp"
cmd=("$@")
case "$mode" in
    *dbus*) cmd=(dbus-run-session -- "${cmd[@]}") ;;
esac
case "$mode" in
    *openbox*) cmd=(bash -c 'openbox --sm-disable > >(sed "s/^/openbox: /" >&2) 2>&1 & wm=$!
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "run-test.sh: openbox did not announce itself within 30 s" >&2
    exit 1
fi
"$@"; rc=$?
kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null
exit "$rc"' openbox-run "${cmd[@]}") ;;
esac
case "$mode" in
    xvfb*)
        unset QT_QPA_PLATFORM
        # The server takes a free display itself and writes its number once it
        # listens, so that tests starting at the same moment never share one
        # (xvfb-run -a guesses a free number, and two runs may guess alike).
        # Without -noreset the server starts anew whenever its last client
        # leaves, and a client connecting in that moment is refused: openbox,
        # slow to start on a busy machine, met the reset after an xprop of the
        # wait above had looked for it and gone.
        mkfifo "$tmp/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
        xvfb=$!
        trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
        display=""
        read -r display < "$tmp/display" || true
        if [ -z "$display" ]; then
            echo "run-test.sh: Xvfb did not start:" >&2
            cat "$tmp/xvfb.log" >&2
            exit 1
        fi
        export DISPLAY=":$display"
        ;;
esac
"${cmd[@]}"
rc=$?
exit "$rc"
