#!/usr/bin/env bash
# Runs one test program with a private HOME and XDG folders that are removed afterwards.
#   run-test.sh <plain|xvfb|plain+dbus|xvfb+dbus> <program> [arguments...]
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
    xvfb*) unset QT_QPA_PLATFORM; cmd=(xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}") ;;
esac
"${cmd[@]}"
