#!/usr/bin/env bash
# Runs the canary program under the thread-sanitizer run's own options and
# suppressions (TSAN_OPTIONS from the test's environment) and passes only when
# ThreadSanitizer reported each of its deliberate races, and nothing else.
#   thread_sanitizer_canary.sh <program>
set -u
program=$1
output=$(mktemp "${TMPDIR:-/tmp}/corvane-canary.XXXXXX")
trap 'rm -f "$output"' EXIT
# The races through the XCB platform's event loop and Qt Quick's render thread
# run on their own, on the X display (see the program).
"$program" >"$output" 2>&1
status=$?
"$program" --x-display >>"$output" 2>&1
display_status=$?
cat "$output"

# Each report as one line of its frames' function names.
reports=$(awk '
    /^WARNING: ThreadSanitizer: / { if (report != "") print report; report = $0; next }
    /^SUMMARY: ThreadSanitizer/ { if (report != "") print report; report = ""; next }
    report != "" && /^ +#[0-9]+ / { report = report " " $2 " " $NF }
    END { if (report != "") print report }' "$output")
failed=0
# check <name> <frame of one side> <frame of the other> [<frame that must be in the report too>]
check() {
    local name=$1 one=$2 other=$3 through=${4:-}
    if grep -F "data race" <<<"$reports" | grep -F "$one" | grep -F "$other" | grep -qF -- "$through"; then
        echo "canary: the race $name was reported"
    else
        echo "canary: the race $name was NOT reported: a suppression or the build hides races between Qt threads" >&2
        failed=1
    fi
}
check "between two QThreads through a queued slot" canaryQueuedSlotSide canarySignallingThreadSide
check "between a worker and the main thread through invokeMethod" canaryInvokedFunctorSide canaryInvokingWorkerSide
check "between a slot run from readyRead and a timer slot" canaryReadyReadSide canaryTimerSide
check "between a getter a QML binding reads and a worker" canaryBindingGetterSide canaryPropertyWriterSide
check "between a handler of a control template's signal and a worker" canaryTemplateSignalSide \
    canaryTemplateWorkerSide libQt6QuickTemplates2.so.6
check "between a video sink's frame handler and the main thread" canaryFrameHandlerSide canaryMainThreadFrameSide
check "between the render thread and an item's state" canaryRenderThreadSide canaryItemStateSide
check "between a slot run from the XCB event loop and a worker" canaryEventLoopSlotSide canaryEventLoopWorkerSide \
    QXcbUnixEventDispatcher::processEvents
check "between a thread still running and the application's destructor" canaryApplicationChildSide \
    canaryLingeringThreadSide QCoreApplication::~QCoreApplication
# check_lock <name> <kind of report> <frame> <frame that must be in the report too>
check_lock() {
    local name=$1 kind=$2 side=$3 through=$4
    if grep -F "$kind" <<<"$reports" | grep -F "$side" | grep -qF -- "$through"; then
        echo "canary: the $name was reported"
    else
        echo "canary: the $name was NOT reported: a suppression or the build hides lock reports in Qt's code" >&2
        failed=1
    fi
}
check_lock "lock-order inversion in a Qt Quick item's QML handler" "lock-order-inversion" \
    canaryLockOrderSecondSide QQuickItem::setWidth
check_lock "unlock of a mutex nobody holds in a Qt Quick item's QML handler" "unlock of an unlocked mutex" \
    canaryUnheldUnlockSide QQuickItem::setWidth
sides='QueuedSlot|SignallingThread|InvokedFunctor|InvokingWorker|ReadyRead|Timer|BindingGetter|PropertyWriter'
sides+='|FrameHandler|MainThreadFrame|RenderThread|ItemState|EventLoopSlot|EventLoopWorker|ApplicationChild'
sides+='|LingeringThread|TemplateSignal|TemplateWorker|LockOrderFirst|LockOrderSecond|UnheldUnlock'
others=$(grep -v -E "canary($sides)Side" <<<"$reports" | grep -c . || true)
if [ "$others" -ne 0 ]; then
    echo "canary: $others report(s) besides the deliberate races: a hand-off through Qt is not seen" >&2
    failed=1
fi
grep -q "canary: the .* did not run" "$output" && failed=1
# ThreadSanitizer's exit status for a run with reports; anything else is a crash.
for code in "$status" "$display_status"; do
    if [ "$code" -ne 66 ] && [ "$code" -ne 0 ]; then
        echo "canary: the program ended with status $code" >&2
        failed=1
    fi
done
exit $failed
