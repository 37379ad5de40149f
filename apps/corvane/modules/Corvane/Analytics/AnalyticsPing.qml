import QtQuick
import Corvane.Util
import ruzazu
import "AudioConnection.js" as AudioConnection

// The "Ping" event, at creation and every 4.25 minutes after it: the collector
// counts a visitor as current for five minutes after its last event. It says
// in which application view the client is and, once the audio upstream knows
// it, over which transport the sound goes.
Timer {
    id: root

    // Where the audio upstream handler comes from.
    property var streamManager: App.streamManager

    function pingProperties() {
        const properties = {
            "AppState": typeof app !== "undefined" && app && app.helpers ? app.helpers.appStateString : ""
        };
        return AudioConnection.addTransportEntries(properties, streamManager ? streamManager.audioUpstreamHandler
                                                                             : null,
                                                   streamManager ? streamManager.audioConnectionMode : undefined,
                                                   NetworkStream.TcpOnly, type => DebugHelpers.transportTypeName(type));
    }

    interval: 255000
    repeat: true
    running: true
    triggeredOnStart: true

    onTriggered: {
        if (typeof app !== "undefined" && app && app.analytics)
            app.analytics.trackAppEvent("Ping", pingProperties());
    }
}
