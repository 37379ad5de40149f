import QtQuick
import Corvane.UIKit
import ruzazu

// The face video's encoder settings: the level of the room's quality class
// for the number of people on the stage (lowered while the self user speaks),
// capped by the measured quality of the relay upstream while one exists.
Object {
    id: root

    property bool automaticQualityControl: true
    readonly property alias bandwidthMeter: meterObject
    readonly property alias bandwidthSelector: bandwidthSelectorObject
    readonly property int bitrate: internal.result ? internal.result.bitrate : 0
    readonly property int codec: !!app.video && app.video.forceVP8 ? VideoCodec.VP8
                                                                    : (internal.result ? internal.result.codec
                                                                                       : VideoCodec.VP8)
    readonly property alias encoderSettingsSelector: encoderSelectorObject
    readonly property int fps: internal.result ? internal.result.fps : 0
    readonly property size frameSize: internal.result ? internal.result.frameSize : Qt.size(0, 0)
    readonly property bool saturated: meterObject.saturated

    QtObject {
        id: internal

        readonly property bool hasActiveStream: !!upstream
        readonly property bool isVipUser: !!app.selfUser && app.selfUser.vip
        readonly property bool isWebcamProfile: App.bandwidthProfile === "default.webcam"
        readonly property bool measuring: root.automaticQualityControl && hasActiveStream
        readonly property string qualityClass: {
            if (useHDVideo && isVipUser && isWebcamProfile)
                return "sixteen-by-nine-vip";
            if (isVipUser)
                return "vip";
            if (useHDVideo && isWebcamProfile)
                return "sixteen-by-nine";
            return "normal";
        }
        readonly property var result: measuring ? encoderSelectorObject.encoderSettings
                                                : bandwidthSelectorObject.encoderSettings
        readonly property var upstream: App.streamManager ? App.streamManager.videoSkarnUpstream : null
        readonly property bool useHDVideo: !!app.video && app.video.useHDVideo

        onQualityClassChanged: {
            if (qualityClass === "normal")
                meterObject.reset();
        }
    }

    ParticipantCountModifier {
        id: countModifier

        input: app.userProxyModelStageVideo ? app.userProxyModelStageVideo.size : 0
    }
    BandwidthSettingsSelector {
        id: bandwidthSelectorObject

        manager: App.bandwidthManager
        participantCount: countModifier.output
        profile: App.bandwidthProfile
        quality: internal.qualityClass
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
