import QtQuick
import Zentra
import Corvane.Util
import ruzazu
import "AudioConnection.js" as AudioConnection

// An "AudioTCPFallback" event for every fallback attempt of the audio
// upstream, with the reason, the error, the running count of attempts over
// the client's run, the application view and the network facts.
Item {
    id: root

    // How many attempts there were so far.
    property int attemptCount: 0
    // Where the audio upstream handler comes from.
    property var streamManager: App.streamManager

    Connections {
        function onFallbackAttempted(reason, errorCode, errorString) {
            root.attemptCount += 1;
            const properties = {
                "Audio.Connection.FallbackReason": reason,
                "Audio.Connection.FallbackErrorCode": errorCode,
                "Audio.Connection.FallbackErrorString": errorString,
                "Audio.Connection.FallbackAttemptCount": root.attemptCount,
                "AppState": typeof app !== "undefined" && app && app.helpers ? app.helpers.appStateString : ""
            };
            Utils.extend(properties, NetworkInformationHelper.netInfo);
            if (typeof app !== "undefined" && app && app.analytics)
                app.analytics.trackAppEvent("AudioTCPFallback", properties);
        }

        ignoreUnknownSignals: true
        target: root.streamManager ? root.streamManager.audioUpstreamHandler : null
    }
}
