import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The note under the application list that the sound of every window of the
// shared application goes along. Closed once, it stays closed.
Rectangle {
    id: root

    readonly property bool shown: viewType === VideoDeviceSelection.ViewType.Application
                                  && app.settings.showAppAudioShareInfo.value === true
                                  && !!app.audio && !!app.video
                                  && (app.audio.systemAudioCapture.isFeatureAvailable
                                      || (app.video.screenCapture.isAudioCaptureAvailable
                                          && app.settings.macScreenShareWithAudio.value === true)) && app.audio.systemAudioCapture.typeForApplicationSharing
                                  === SystemAudioCapture.SingleApplication
    property int viewType: VideoDeviceSelection.ViewType.Screen

    color: DesignTokens.colorBackgroundInfobox
    height: shown ? messageText.implicitHeight + DesignTokens.sizeSpacingMedium : 0
    objectName: "InfoMessageMediaShareAppSelection"
    radius: DesignTokens.sizeRadiusSmall
    visible: shown

    Icon {
        id: infoIcon

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingXSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXSmall
        color: DesignTokens.colorIconSecondary
        name: Icons.iconInfoOutline
        size: DesignTokens.sizeIconSmall
    }
    Text {
        id: messageText

        anchors.left: infoIcon.right
        anchors.leftMargin: DesignTokens.sizeSpacingXSmall
        anchors.right: closeButton.left
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.verticalCenter: parent.verticalCenter
        size: DesignTokens.sizeFontSmall
        text: I18n.dTr("media", "tr_info_message_app_share_sound")
        wrapMode: Text.Wrap
    }
    ButtonRound {
        id: closeButton

        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXxSmall
        flat: true
        icon.name: Icons.iconClose
        iconSize: DesignTokens.sizeIconSmall
        objectName: "InfoMessageMediaShareAppSelection close"
        size: DesignTokens.sizeHeightButtonXSmall
        text: I18n.dTr("control", "tr_close")

        onClicked: app.settings.showAppAudioShareInfo.value = false
    }
}
