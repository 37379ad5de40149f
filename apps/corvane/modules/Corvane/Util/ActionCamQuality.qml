import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// The second camera's encoder settings: the level of the chosen class as it
// stands (no meter, no cap), and the largest frame it is sent at.
Object {
    id: root

    readonly property alias bandwidthSelector: bandwidthSelectorObject
    readonly property int bitrate: internal.result ? internal.result.bitrate : 0
    readonly property int codec: internal.result ? internal.result.codec : VideoCodec.VP8
    readonly property int fps: internal.result ? internal.result.fps : 0
    readonly property size maxFrameSize: {
        if (Platform.osIOS)
            return Qt.size(1920, 1440);
        if (quality === "low")
            return Qt.size(850, 480);
        if (quality === "medium")
            return Qt.size(1280, 720);
        return Qt.size(1920, 1080);
    }
    property alias quality: bandwidthSelectorObject.quality

    QtObject {
        id: internal

        readonly property var result: bandwidthSelectorObject.encoderSettings
    }

    BandwidthSettingsSelector {
        id: bandwidthSelectorObject

        manager: App.bandwidthManager
        profile: "actioncam"
        quality: app.settings ? app.settings.actionCamQuality.value : "medium"
    }
}
