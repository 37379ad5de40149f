import QtQuick
import QtQuick.Controls as QQC
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The sound choice of a share sub-view: shows the current choice and opens a
// menu of the choices the view offers. A choice is stored for its kind of
// share and, while that kind runs, applied at once.
Button {
    id: root

    readonly property int currentChoice: {
        const capture = internal.capture;
        if (!capture)
            return SystemAudioCapture.NoApplication;
        switch (viewType) {
        case VideoDeviceSelection.ViewType.Application:
            return capture.typeForApplicationSharing;
        case VideoDeviceSelection.ViewType.Screen:
            return capture.typeForScreenSharing;
        default:
            return capture.typeForActionCamSharing;
        }
    }
    readonly property alias menu: menuItem
    property int viewType: VideoDeviceSelection.ViewType.Screen

    // Stores |captureType| as the sound choice of this view's kind of share
    // and applies it while that kind of share runs.
    function selectCaptureType(captureType) {
        const capture = internal.capture;
        if (!capture)
            return;
        if (captureType === SystemAudioCapture.SingleApplication && viewType !== VideoDeviceSelection.ViewType.Application) {
            console.warn("selected captureType is not supported for viewType! captureType", captureType, "viewType",
                         viewType);
            return;
        }
        let running = false;
        switch (viewType) {
        case VideoDeviceSelection.ViewType.Application:
            capture.typeForApplicationSharing = captureType;
            running = app.video.enableApplicationInput;
            break;
        case VideoDeviceSelection.ViewType.Screen:
            capture.typeForScreenSharing = captureType;
            running = app.video.enableScreenInput;
            break;
        default:
            capture.typeForActionCamSharing = captureType;
            running = app.video.enableSecondCamInput;
            break;
        }
        if (!running)
            return;
        if (captureType === SystemAudioCapture.NoApplication) {
            capture.stopCapture();
        } else if (captureType === SystemAudioCapture.SingleApplication) {
            const device = app.video.screenCapture.device;
            if (device)
                capture.startApplicationCapture(device.index);
        } else {
            capture.startSystemCapture();
        }
    }

    QQC.ToolTip.text: internal.tooltipFor(currentChoice)
    QQC.ToolTip.visible: isHovered
    icon.name: internal.iconFor(currentChoice)
    objectName: "ButtonMediaShareAudioOptions"
    text: internal.textFor(currentChoice)
    type: ComponentStyle.ButtonType.Base

    onClicked: menuItem.toggle()

    QtObject {
        id: internal

        readonly property var capture: app.audio ? app.audio.systemAudioCapture : null
        // (The screen capture carries the sound itself where it can: on
        // macOS 13 and on Linux through PulseAudio.)
        readonly property bool computerSoundOffered: !!capture && (capture.isFeatureAvailable
                                                                   || (root.viewType === VideoDeviceSelection.ViewType.Screen
                                                                       && app.video.screenCapture.isAudioCaptureAvailable
                                                                       && app.settings.macScreenShareWithAudio.value === true))

        function iconFor(choice) {
            if (choice === SystemAudioCapture.SingleApplication)
                return Icons.iconApplicationSound;
            if (choice === SystemAudioCapture.AllApplications)
                return Icons.iconVolumeUp;
            return Icons.iconVolumeOff;
        }

        function textFor(choice) {
            if (choice === SystemAudioCapture.SingleApplication)
                return I18n.dTr("media", "tr_selected_application_sound_title");
            if (choice === SystemAudioCapture.AllApplications)
                return I18n.dTr("media", "tr_computer_sound_title");
            return I18n.dTr("media", "tr_no_sound_title");
        }

        function tooltipFor(choice) {
            if (choice === SystemAudioCapture.SingleApplication)
                return I18n.dTr("tooltip", "tr_selected_application_only_sound");
            if (choice === SystemAudioCapture.AllApplications)
                return root.viewType === VideoDeviceSelection.ViewType.Application
                        ? I18n.dTr("tooltip", "tr_selected_application_and_computer_sound")
                        : I18n.dTr("tooltip", "tr_selected_computer_sound");
            return I18n.dTr("tooltip", "tr_no_sound");
        }
    }

    // Trailing arrow of the drop-down.
    Icon {
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.verticalCenter: parent.verticalCenter
        color: root.iconColor
        name: Icons.iconArrowDropDown
        size: DesignTokens.sizeIconSmall
    }

    SelectMenu {
        id: menuItem

        behavior.attached.target: root
        behavior.attached.verticalMargin: root.height + DesignTokens.sizeSpacingXSmall
        objectName: "ButtonMediaShareAudioOptions menu"
        preferredWidth: DesignTokens.sizeWidthContextMenuMedium

        Repeater {
            model: [
                { "type": SystemAudioCapture.SingleApplication,
                  "offered": root.viewType === VideoDeviceSelection.ViewType.Application },
                { "type": SystemAudioCapture.AllApplications, "offered": internal.computerSoundOffered },
                { "type": SystemAudioCapture.NoApplication, "offered": true }
            ]

            ListItemSelectMenuSingleLine {
                required property int index
                required property var modelData

                checked: root.currentChoice === modelData.type
                contentLeftMargin: DesignTokens.sizeSpacingXxSmall
                objectName: "ButtonMediaShareAudioOptions row " + modelData.type
                preferredHeight: DesignTokens.sizeHeightListItemXxSmall
                text: internal.textFor(modelData.type)
                visible: modelData.offered
                width: parent ? parent.width : 0

                onClicked: {
                    root.selectCaptureType(modelData.type);
                    menuItem.close();
                }

                primary.children: IconListItem {
                    anchors.centerIn: parent
                    name: internal.iconFor(modelData.type)
                    size: DesignTokens.sizeIconSmall
                }
            }
        }
    }
}
