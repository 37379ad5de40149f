import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// An entry of the media share menu: a region, a screen, the application list
// or the second camera. Entries that lead to a sub-view show a chevron; a
// region or a screen shared straight away may carry a sound toggle.
ListItemSelectMenuSingleLine {
    id: root

    // The entry's sound choice while it has a sound toggle.
    property int audioType: internal.boundChoice
    readonly property bool audioCaptureEnabled: audioType === SystemAudioCapture.AllApplications
    property int deviceIndex: 0
    property bool isOfferingSubView: type === VideoDeviceInfo.Application || type === VideoDeviceInfo.Camera
    readonly property alias soundToggleLoader: soundToggleLoaderItem
    readonly property bool soundToggleWanted: type === VideoDeviceInfo.Region
                                              || (type === VideoDeviceInfo.Screen && !isOfferingSubView)
    property int type: VideoDeviceInfo.Region

    Accessible.name: {
        switch (type) {
        case VideoDeviceInfo.Screen:
            return I18n.dTr("accessible", "tr_share_the_whole_screen") + " " + text;
        case VideoDeviceInfo.Camera:
            return I18n.dTr("accessible", "tr_share_your_second_camera");
        case VideoDeviceInfo.Application:
            return I18n.dTr("accessible", "tr_share_an_application");
        default:
            return I18n.dTr("accessible", "tr_share_region_of_your_screen");
        }
    }
    hoverEnabled: true
    objectName: "ListItemMediaShareMenu"
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    primarySize: DesignTokens.sizeIconMedium + DesignTokens.sizeSpacingSmall
    text: {
        switch (type) {
        case VideoDeviceInfo.Screen:
            return deviceIndex > 0 ? I18n.dTr("dialog", "tr_media_share_multiscreen_title").arg(deviceIndex)
                                   : I18n.dTr("dialog", "tr_media_share_screen_title");
        case VideoDeviceInfo.Camera:
            return I18n.dTr("device", "tr_second_camera");
        case VideoDeviceInfo.Application:
            return I18n.dTr("device", "tr_application");
        default:
            return I18n.dTr("dialog", "tr_media_share_region_title");
        }
    }

    onAudioCaptureEnabledChanged: {
        if (!checked)
            return;
        if (audioCaptureEnabled)
            internal.startSound();
        else
            internal.stopSound();
    }
    onAudioTypeChanged: internal.storeChoice(audioType)
    onCheckedChanged: {
        if (checked && audioCaptureEnabled && soundToggleWanted)
            internal.startSound();
    }

    primary.children: IconListItem {
        anchors.centerIn: parent
        color: root.checked ? DesignTokens.colorFontButtonColored : DesignTokens.colorIconPrimary
        name: {
            switch (root.type) {
            case VideoDeviceInfo.Screen:
                return Platform.deviceDesktop ? Icons.iconTv : Icons.iconPhoneAndroid;
            case VideoDeviceInfo.Camera:
                return Icons.iconSecondVideocamVariantOutline;
            case VideoDeviceInfo.Application:
                return Icons.iconApps;
            default:
                return Icons.iconAspectRatio;
            }
        }
    }
    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter

        Loader {
            id: soundToggleLoaderItem

            active: root.soundToggleWanted && internal.soundCaptureAvailable
            anchors.verticalCenter: parent.verticalCenter
            visible: active

            sourceComponent: ButtonRound {
                QQC.ToolTip.text: text
                QQC.ToolTip.visible: isHovered
                colorContent: root.checked ? DesignTokens.colorFontButtonColored : DesignTokens.colorIconPrimary
                colorContentChecked: DesignTokens.colorIconSecondary
                flat: true
                icon.name: root.audioCaptureEnabled ? Icons.iconVolumeUp : Icons.iconVolumeOff
                objectName: "ListItemMediaShareMenu sound"
                size: DesignTokens.sizeHeightButtonSmall
                text: root.audioCaptureEnabled ? I18n.dTr("tooltip", "tr_disable_computer_sound")
                                               : I18n.dTr("tooltip", "tr_enable_computer_sound")
                visible: root.isHovered || root.checked

                onClicked: root.audioType = root.audioCaptureEnabled ? SystemAudioCapture.NoApplication
                                                                     : SystemAudioCapture.AllApplications
            }
        }
        IconListItem {
            anchors.verticalCenter: parent.verticalCenter
            color: root.checked ? DesignTokens.colorFontButtonColored : DesignTokens.colorIconPrimary
            name: Icons.iconChevronRight
            size: DesignTokens.sizeIconMedium
            visible: root.isOfferingSubView
        }
    }

    QtObject {
        id: internal

        readonly property int boundChoice: {
            if (!capture)
                return SystemAudioCapture.NoApplication;
            return root.type === VideoDeviceInfo.Region ? capture.typeForRegionSharing : capture.typeForScreenSharing;
        }
        readonly property var capture: app.audio ? app.audio.systemAudioCapture : null
        readonly property bool soundCaptureAvailable: !!capture && !!app.video
                                                      && (capture.isFeatureAvailable
                                                          || (app.video.screenCapture.isAudioCaptureAvailable
                                                              && app.settings.macScreenShareWithAudio.value === true))

        function startSound() {
            if (capture)
                capture.startSystemCapture();
            if (app.video)
                app.video.screenCapture.captureAudio = true;
        }

        function stopSound() {
            if (capture)
                capture.stopCapture();
            if (app.video)
                app.video.screenCapture.captureAudio = false;
        }

        // Writes the entry's choice back to the choice of its kind.
        function storeChoice(choice) {
            if (!capture || !root.soundToggleWanted)
                return;
            if (root.type === VideoDeviceInfo.Region)
                capture.typeForRegionSharing = choice;
            else
                capture.typeForScreenSharing = choice;
        }
    }
    // Every change of the kind's choice is read back.
    Connections {
        function onTypeForRegionSharingChanged() {
            if (root.type === VideoDeviceInfo.Region)
                root.audioType = internal.boundChoice;
        }

        function onTypeForScreenSharingChanged() {
            if (root.type === VideoDeviceInfo.Screen)
                root.audioType = internal.boundChoice;
        }

        target: internal.capture
    }
}
