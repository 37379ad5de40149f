#!/usr/bin/env bash
# Runs the canary program under the thread-sanitizer run's own options and
# suppressions (TSAN_OPTIONS from the test's environment) and passes only when
# ThreadSanitizer reported each of its deliberate races, and nothing else.
#   thread_sanitizer_canary.sh <program>
set -u
program=$1
output=$(mktemp "${TMPDIR:-/tmp}/corvane-canary.XXXXXX")
trap 'rm -f "$output"' EXIT
# The race through Qt Quick's render thread runs on its own (see the program).
"$program" >"$output" 2>&1
status=$?
"$program" --render-thread >>"$output" 2>&1
render_status=$?
cat "$output"

# Each report as one line of its frames' function names.
reports=$(awk '
    /^WARNING: ThreadSanitizer: / { if (report != "") print report; report = $0; next }
    /^SUMMARY: ThreadSanitizer/ { if (report != "") print report; report = ""; next }
    report != "" && /^ +#[0-9]+ / { report = report " " $2 }
    END { if (report != "") print report }' "$output")
failed=0
check() {
    local name=$1 one=$2 other=$3
    if grep -F "data race" <<<"$reports" | grep -F "$one" | grep -qF "$other"; then
        echo "canary: the race $name was reported"
    else
        echo "canary: the race $name was NOT reported: a suppression or the build hides races between Qt threads" >&2
        failed=1
    fi
}
check "between two QThreads through a queued slot" canaryQueuedSlotSide canarySignallingThreadSide
check "between a worker and the main thread through invokeMethod" canaryInvokedFunctorSide canaryInvokingWorkerSide
# The race through a slot run from readyRead is checked once Qt Network's own
# entry is gone (see the suppressions).
# The races through a QML binding and Qt Quick's render thread are checked once
# Qt QML and Qt Quick are built with the sanitizer too; their entries hide them now.
check "between a video sink's frame handler and the main thread" canaryFrameHandlerSide canaryMainThreadFrameSide
sides='QueuedSlot|SignallingThread|InvokedFunctor|InvokingWorker|ReadyRead|Timer|BindingGetter|PropertyWriter'
sides+='|FrameHandler|MainThreadFrame|RenderThread|ItemState'
others=$(grep -v -E "canary($sides)Side" <<<"$reports" | grep -c . || true)
if [ "$others" -ne 0 ]; then
    echo "canary: $others report(s) besides the deliberate races: a hand-off through Qt is not seen" >&2
    failed=1
fi
grep -q "canary: the .* did not run" "$output" && failed=1
# ThreadSanitizer's exit status for a run with reports; anything else is a crash.
for code in "$status" "$render_status"; do
    if [ "$code" -ne 66 ] && [ "$code" -ne 0 ]; then
        echo "canary: the program ended with status $code" >&2
        failed=1
    fi
done
exit $failed
