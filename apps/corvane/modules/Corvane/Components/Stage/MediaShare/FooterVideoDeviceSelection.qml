import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The bottom of a share sub-view: the application sound note and the sound
// choice, when the computer's sound can be shared along.
Column {
    id: root

    readonly property alias audioOptionsLoader: audioOptionsLoaderItem
    readonly property bool hasContent: audioOptionsLoaderItem.active || infoMessage.shown
    readonly property alias infoMessage: infoMessage
    property int viewType: VideoDeviceSelection.ViewType.Screen

    bottomPadding: hasContent ? spacing : 0
    objectName: "FooterVideoDeviceSelection"
    spacing: DesignTokens.sizeSpacingSmall

    DividerFullBleed {
        visible: root.hasContent
    }
    InfoMessageMediaShareAppSelection {
        id: infoMessage

        viewType: root.viewType
        width: parent.width - 2 * DesignTokens.sizeSpacingSmall
        x: DesignTokens.sizeSpacingSmall
    }
    Loader {
        id: audioOptionsLoaderItem

        active: !!app.audio && !!app.video
                && (app.audio.systemAudioCapture.isFeatureAvailable
                    || ((root.viewType === VideoDeviceSelection.ViewType.Application
                         || root.viewType === VideoDeviceSelection.ViewType.Screen)
                        && app.video.screenCapture.isAudioCaptureAvailable
                        && app.settings.macScreenShareWithAudio.value === true))
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall
        visible: active

        sourceComponent: ButtonMediaShareAudioOptions {
            maximumWidth: root.width - 2 * DesignTokens.sizeSpacingSmall
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthLarge
            viewType: root.viewType
        }
    }
}
