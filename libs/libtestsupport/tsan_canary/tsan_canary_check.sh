#!/usr/bin/env bash
# Runs the canary program under the thread sanitizer's options of the test and
# passes only when it ran on the instrumented Qt Core and the sanitizer reported
# both of its races. A suppression or an event dispatcher that hides races
# between Qt's threads turns this test red.
#   tsan_canary_check.sh <canary program> <folder of the instrumented Qt Core>
set -u
program=$1 core_dir=$2
log=$(mktemp "${TMPDIR:-/tmp}/tsan-canary.XXXXXX")
trap 'rm -f "$log"' EXIT
output=$("$program" 2>"$log")
status=$?
cat "$log" >&2
echo "$output"
failed=0
loaded=$(sed -n 's/^Qt Core: //p' <<<"$output")
if [ -z "$loaded" ] || [ "$(realpath "$loaded")" != "$(realpath "$core_dir/libQt6Core.so.6")" ]; then
    echo "the canary ran on Qt Core ${loaded:-(unknown)}, not on $core_dir/libQt6Core.so.6" >&2
    failed=1
fi
# One report per block between the sanitizer's rulers.
reported() {
    awk -v name="$1" '
        /^WARNING: ThreadSanitizer: data race/ { inside = 1; hit = 0; next }
        inside && index($0, name) { hit = 1 }
        inside && /^==================$/ { if (hit) found = 1; inside = 0 }
        END { exit found ? 0 : 1 }' "$log"
}
for race in touchQueuedSlotRace touchInvokeMethodRace; do
    if reported "$race"; then
        echo "reported: $race"
    else
        echo "NOT reported: $race" >&2
        failed=1
    fi
done
# The sanitizer ends a program that it reported on with status 66.
case $status in
    0|66) ;;
    *) echo "the canary program ended with status $status" >&2; failed=1 ;;
esac
exit $failed
