import QtQuick
import Corvane.Util
import ruzazu
import "AudioConnection.js" as AudioConnection

// A jitter-buffer warning of the participant model as an event: the depth
// rounded up to a multiple of 10, "AudioJitterBufferDepthSevere" above 40 and
// "AudioJitterBufferDepthWarning" otherwise, with the application view, the
// room's size, the audio transport and the network facts.
Connections {
    id: root

    // Where the audio upstream handler comes from.
    property var streamManager: App.streamManager

    // |depth| rounded up to a multiple of 10 (never -0).
    function bracketedDepth(depth) {
        return Math.ceil(Number(depth) / 10) * 10 + 0;
    }

    function onJitterBufferDepthWarning(jitterBufferDepth) {
        const depth = bracketedDepth(jitterBufferDepth);
        const hasApp = typeof app !== "undefined" && !!app;
        const properties = {
            "AudioJitterBufferDepth": depth,
            "AppState": hasApp && app.helpers ? app.helpers.appStateString : "",
            "UserProxyModelSize": hasApp && app.userProxyModel ? app.userProxyModel.size : 0
        };
        AudioConnection.addTransportEntries(properties, streamManager ? streamManager.audioUpstreamHandler : null,
                                            streamManager ? streamManager.audioConnectionMode : undefined,
                                            NetworkStream.TcpOnly, type => DebugHelpers.transportTypeName(type));
        AudioConnection.addEntries(properties, NetworkInformationHelper.netInfo);
        if (hasApp && app.analytics)
            app.analytics.trackAppEvent("AudioJitterBufferDepth" + (depth > 40 ? "Severe" : "Warning"), properties);
    }

    ignoreUnknownSignals: true
    target: App.userModel
}
