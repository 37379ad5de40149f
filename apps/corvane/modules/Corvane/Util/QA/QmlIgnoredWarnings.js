.pragma library

// Warnings the interface fuzzer knows to be harmless: compared in lower case,
// a warning that contains one of these texts gets no screenshot and no report
// of the last actions.
const texts = [
    "changing DynSettings bypass loading and saving",
    "dev mode changed",
    "some profile directories could not be added to the watcher",
    "QQuickItem: Cannot set activeFocusOnTab to false once item is the active focus item.",
    "Unable to set geometry",
    "Unsupported media type:",
    "Failed to get the video control",
    "failed to find the video proc amp",
    "failed to reload BASS sample to new devicefailed",
    "failed to obtain stream from sample",
    "camera timed out",
    "ReferenceError: ZentraUtils is not defined",
    "user object is no longer valid",
    "aborting token update due to empty token",
    "application window that was captured was closed",
    "exception on moveUser",
    "exception on GrpcService Ping",
    "received mediaService error",
    "media server socket error",
    "GRPCException",
    "callName=ListTools code=PARTIAL_ERROR",
    "failed to get file version info size",
    "SpeakerViewThumbRow.qml:123:9"
].map(text => text.toLowerCase());

function isIgnored(msg) {
    const lower = String(msg).toLowerCase();
    return texts.some(text => lower.indexOf(text) !== -1);
}
