import QtQuick
import Corvane.UIKit
import Corvane.Util
import ruzazu

// Watches the health of the audio connections: the own upstream (live, in
// error, or enabled for too long without becoming live) and the downstreams
// of the others (shown as broken once enough of them stay in error for long
// enough). Plays the connection-lost and connection-restored sounds on the
// stage. The intervals keep their defaults in the client; tests shorten them.
Object {
    id: root

    // Participants whose audio downstream failed, and those connected (from
    // the users of the self user's subroom).
    property int audioErrorCount: audioInfo.audioErrorCount
    property int connectedCount: audioInfo.connectedCount
    property int downstreamErrorHandlerIntervalMs: 1000
    property bool extraLogs: false
    // Seconds the downstreams have been broken (0 while none is).
    readonly property int elapsedSeconds: internal.elapsedSeconds
    readonly property bool hasUnhealtyConnection: (!!internal.upstreamHandler && internal.upstreamHandler.hasConnectionError)
                                                  || internal.upstreamConnectionTimeout || internal.hasDownstreamError
    property int upstreamConnectionTimeoutMs: 3000
    readonly property bool upstreamIsLive: !!internal.upstreamHandler && internal.upstreamHandler.state === StreamState.Live

    // The threshold in seconds after which broken downstreams are shown:
    // 10 s with few broken streams, 3 s when as many are broken as connected,
    // less beyond. Counts are clamped to 0..userCount first.
    function downstreamErrorThreshold(errorCount, connectedCount, userCount) {
        const limit = Math.max(0, userCount);
        const errors = Math.min(Math.max(0, errorCount), limit);
        const connected = Math.min(Math.max(0, connectedCount), limit);
        return (3 - 10) * (errors / Math.max(1, connected)) + 10;
    }

    function logState() {
        if (!extraLogs)
            return;
        const handler = internal.upstreamHandler;
        const audio = app.audio;
        console.debug("[AudioStateObserver] connection state - " + JSON.stringify({
            hasUnhealtyConnection: hasUnhealtyConnection,
            upstreamConnected: upstreamIsLive,
            upstreamHandler: {
                state: handler ? handler.state : -1,
                hasConnectionError: !!handler && handler.hasConnectionError
            },
            audioUpstreamConnectionTimeout: internal.upstreamConnectionTimeout,
            enableUpstream: !!handler && handler.enabled,
            downstream: {
                hasDownstreamError: internal.hasDownstreamError,
                errorCount: audioErrorCount,
                connectedCount: connectedCount,
                elapsedSeconds: internal.elapsedSeconds
            },
            clientInfo: {
                connected: App.clientService.connected,
                selfUserAudioAllowed: !!app.selfUser && app.selfUser.audioAllowed,
                coffeeBreak: App.clientService.coffeeBreak
            }
        }));
    }

    // The error stays until no downstream is broken any more, so the display
    // does not flicker while users come and go.
    onAudioErrorCountChanged: {
        if (audioErrorCount <= 0)
            internal.hasDownstreamError = false;
        logState();
    }
    onConnectedCountChanged: logState()
    onHasUnhealtyConnectionChanged: {
        logState();
        if (App.appState.viewState !== AppState.Stage
                || app.settings.notificationStyle.value === NotificationLevelModel.Off || !app.audio)
            return;
        app.audio.playSound(hasUnhealtyConnection ? "qrc:/qt/qml/Corvane/Assets/Sounds/audio_disconnected.wav"
                                        : "qrc:/qt/qml/Corvane/Assets/Sounds/audio_reconnected.wav");
    }
    onUpstreamIsLiveChanged: logState()

    QtObject {
        id: internal

        property int elapsedSeconds: 0
        property bool hasDownstreamError: false
        property bool upstreamConnectionTimeout: false
        readonly property var upstreamHandler: App.streamManager ? App.streamManager.audioUpstreamHandler : null

        onElapsedSecondsChanged: root.logState()
        onHasDownstreamErrorChanged: root.logState()
        onUpstreamConnectionTimeoutChanged: root.logState()
    }

    UserModelAudioInfo {
        id: audioInfo

        sourceModel: app.userProxyModel
    }

    // Runs while the upstream is enabled and not live; its first expiry marks
    // the upstream as timed out, every start or stop clears the mark.
    Timer {
        interval: root.upstreamConnectionTimeoutMs
        repeat: true
        running: !!internal.upstreamHandler && internal.upstreamHandler.enabled && !root.upstreamIsLive

        onRunningChanged: internal.upstreamConnectionTimeout = false
        onTriggered: internal.upstreamConnectionTimeout = true
    }

    Timer {
        interval: root.downstreamErrorHandlerIntervalMs
        repeat: true
        running: root.audioErrorCount > 0

        onRunningChanged: {
            if (!running)
                internal.elapsedSeconds = 0;
        }
        onTriggered: {
            internal.elapsedSeconds += 1;
            const threshold = root.downstreamErrorThreshold(root.audioErrorCount, root.connectedCount,
                                                            app.userProxyModel ? app.userProxyModel.size : 0);
            if (internal.elapsedSeconds >= threshold)
                internal.hasDownstreamError = true;
        }
    }
}
