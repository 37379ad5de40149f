import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// The screen share's encoder settings: the level of the chosen class, capped
// by the measured quality of the screen's relay upstream while one exists.
Object {
    id: root

    readonly property int bitrate: internal.result ? internal.result.bitrate : 0
    readonly property int codec: internal.result ? internal.result.codec : VideoCodec.VP8
    readonly property int fps: internal.result ? internal.result.fps : 0
    readonly property size maxFrameSize: {
        if (Platform.deviceMobile)
            return Qt.size(960, 960);
        return quality === "xxx-high" ? Qt.size(3840, 3840) : Qt.size(1920, 1920);
    }
    property alias quality: bandwidthSelectorObject.quality
    readonly property alias saturated: meterObject.saturated

    onQualityChanged: meterObject.reset()

    QtObject {
        id: internal

        readonly property bool measuring: !!upstream
        readonly property var result: measuring ? encoderSelectorObject.encoderSettings
                                                : bandwidthSelectorObject.encoderSettings
        readonly property var upstream: App.streamManager ? App.streamManager.screenSkarnUpstream : null
    }

    BandwidthSettingsSelector {
        id: bandwidthSelectorObject

        manager: App.bandwidthManager
        profile: Platform.osWasm ? "wasm.screenshare" : "screenshare"
        quality: "medium"
    }
    BandwidthMeter {
        id: meterObject

        enabled: internal.measuring
        streamLatency: internal.upstream ? internal.upstream.latency : 0
        streamQuality: internal.upstream ? internal.upstream.quality : 0
        targetBitrate: bandwidthSelectorObject.encoderSettings ? bandwidthSelectorObject.encoderSettings.bitrate : 0
    }
    EncoderSettingsSelector {
        id: encoderSelectorObject

        enabled: internal.measuring
        manager: App.bandwidthManager
        maxBitrate: meterObject.selectedBitrate
        targetEncoderSettings: bandwidthSelectorObject.encoderSettings
    }
    Connections {
        function onCurrentSubroomChanged() {
            meterObject.reset();
        }

        ignoreUnknownSignals: true
        target: App.subroomModel || null
    }
}
