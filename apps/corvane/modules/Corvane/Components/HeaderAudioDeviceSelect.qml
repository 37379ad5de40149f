import QtQuick
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The top of the audio device menu: a title while only microphones or only
// speakers exist, a tab bar (headset, microphone, speaker) while both do.
// Which tab is checked and what a click does belong to the menu's controller.
Column {
    id: root

    property bool show: true
    readonly property alias tabBar: tabBarItem
    readonly property alias tabBarButtonLinkedDevices: linkedTab
    readonly property alias tabBarButtonMicrophoneDevices: microphoneTab
    readonly property alias tabBarButtonSpeakerDevices: speakerTab
    readonly property alias title: titleItem

    visible: show
    width: parent ? parent.width : 0

    ListItemTitle {
        id: titleItem

        centeredTitle: true
        objectName: "HeaderAudioDeviceSelect title"
        preferredHeight: DesignTokens.sizeHeightListItemXSmall
        primaryText.size: DesignTokens.sizeFontMedium
        showDivider: false
        text: app.audio.hasInputDevicesOnly ? I18n.dTr("control", "tr_select_audio_device_microphone")
                                            : I18n.dTr("control", "tr_select_audio_device_speaker")
        visible: app.audio.hasOutputDevicesOnly || app.audio.hasInputDevicesOnly
        width: parent.width
    }
    SpacingXSmall {
        visible: tabBarItem.visible
    }
    TabBarButton {
        id: tabBarItem

        Accessible.name: I18n.dTr("accessible", "tr_menu_type_select_audio_device")
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "HeaderAudioDeviceSelect tabs"
        visible: app.audio.hasInputAndOutputDevices
        width: Math.min(root.width - 2 * DesignTokens.sizeSpacingSmall, implicitWidth)

        TabBarButtonItem {
            id: linkedTab

            display: QQC.AbstractButton.IconOnly
            icon.name: Icons.iconHeadsetMic
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
            text: I18n.dTr("control", "tr_select_audio_device_linked")
            visible: app.audio.linkedAudioDevicesAvailable

            // A hint that the microphone and speaker chosen form a headset pair.
            Rectangle {
                anchors.fill: parent
                border.color: DesignTokens.colorIconHint
                border.width: 1
                color: "transparent"
                objectName: "HeaderAudioDeviceSelect linked outline"
                opacity: 0.4
                radius: linkedTab.radius
                visible: app.audio.outputDeviceHasCompanion && !linkedTab.checked
            }
        }
        Row {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: linkedTab.visible

            SpacingXxSmall {}
            DividerVertical {
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                opacity: 0.5
            }
            SpacingXxSmall {}
        }
        TabBarButtonItem {
            id: microphoneTab

            display: QQC.AbstractButton.IconOnly
            icon.name: Icons.iconMic
            preferredWidth: linkedTab.preferredWidth
            text: I18n.dTr("control", "tr_select_audio_device_microphone")
            visible: app.audio.inputDevicesAvailable
        }
        TabBarButtonItem {
            id: speakerTab

            display: QQC.AbstractButton.IconOnly
            icon.name: Icons.iconVolumeUp
            preferredWidth: linkedTab.preferredWidth
            text: I18n.dTr("control", "tr_select_audio_device_speaker")
            visible: app.audio.outputDevicesAvailable
        }
    }
}
