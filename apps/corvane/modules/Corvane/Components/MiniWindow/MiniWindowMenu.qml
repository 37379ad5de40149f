import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The stage's main controls in the middle of the mini window: microphone,
// camera, content sharing, hand and reactions, and the break. Their menus
// open as pop-up windows of their own under (or above) the button. "Show main
// window" is left out on Linux, where the main window cannot be brought back
// from here.
Row {
    id: root

    readonly property alias audioDevicePopup: audioPopup
    readonly property alias cameraButton: cameraButtonItem
    readonly property alias cameraDevicePopup: cameraDevicePopupLoader
    readonly property alias cameraSharePopup: cameraSharePopupLoader
    readonly property alias handButton: handButtonItem
    readonly property bool hasOpenDialogs: audioPopup.isOpen || cameraSharePopupLoader.isOpen || cameraDevicePopupLoader.isOpen
                                           || mediaSharePopupLoader.isOpen || reactionPopupLoader.isOpen
    readonly property alias mediaShareButton: mediaShareButtonItem
    readonly property alias mediaSharePopup: mediaSharePopupLoader
    readonly property alias microphoneButton: microphoneButtonItem
    readonly property alias microphoneDropdown: microphoneDropdownItem
    readonly property alias reactionPopup: reactionPopupLoader
    // (A QScreen: the holding window's, or the primary one for a window that tells none.)
    readonly property var screen: screenOf(root.Window.window)
    readonly property alias showMainWindowButton: showMainWindowButtonItem

    signal closeMiniWindow

    // (Untyped: the window's type description lacks its screen.)
    function screenOf(window) {
        return window && window.screen ? window.screen : ZentraUtils.primaryScreen;
    }

    objectName: "MiniWindowMenu"
    spacing: DesignTokens.sizeSpacingXSmall

    QtObject {
        id: internal

        readonly property color backdropColor: DesignTokens.darkTheme ? DesignTokens.colorBackgroundBase
                                                                      : DesignTokens.colorBackgroundPanelBase
        readonly property bool coffeeBreak: !!App.clientService && App.clientService.coffeeBreak === true
        readonly property bool flatButtons: !DesignTokens.darkTheme
        readonly property bool hasAudioDevices: !!app.audio && app.audio.hasAudioDevices === true
        readonly property bool hasVideoInputDevices: !!app.video && app.video.hasVideoInputDevices === true
    }

    ButtonMenuMicrophoneBase {
        id: microphoneButtonItem

        backdropRectangle.color: internal.backdropColor
        backdropRectangle.visible: true
        flat: internal.flatButtons
        size: DesignTokens.sizeHeightButtonXxxLarge

        ZentraControls.RightClickArea {
            id: microphoneRightClick

            anchors.fill: parent
            enabled: PlatformUIFeatures.audioDeviceSelectionSupport && internal.hasAudioDevices

            onClicked: audioPopup.open()
        }
        ButtonRoundMenuButtonDropdownToggle {
            id: microphoneDropdownItem

            anchors.bottomMargin: 0
            anchors.rightMargin: 0
            borderSize: 3
            enabled: internal.hasAudioDevices
            flat: !!app.audio && app.audio.inputEnabled === true
            inDialog: true
            objectName: "MiniWindowMenu microphone dropdown"
            parent: microphoneButtonItem.button
            targetIsOpen: audioPopup.isOpen
            visible: microphoneRightClick.enabled

            onClicked: audioPopup.toggle()
            onEnabledChanged: {
                if (!enabled && audioPopup.active)
                    audioPopup.close();
            }
        }
    }
    ButtonMenuCameraBase {
        id: cameraButtonItem

        backdropRectangle.color: internal.backdropColor
        backdropRectangle.visible: true
        flat: internal.flatButtons
        menuOpen: cameraSharePopupLoader.isOpen
        size: DesignTokens.sizeHeightButtonXxxLarge

        onButtonEnabledChanged: {
            if (!buttonEnabled && cameraSharePopupLoader.active)
                cameraSharePopupLoader.close();
        }
        onClicked: cameraSharePopupLoader.toggle()

        ZentraControls.RightClickArea {
            id: cameraRightClick

            anchors.fill: parent
            enabled: Platform.osSupportsExternalCameras && internal.hasVideoInputDevices

            onClicked: cameraDevicePopupLoader.open()
        }
        ButtonRoundMenuButtonDropdownToggle {
            anchors.bottomMargin: 0
            anchors.rightMargin: 0
            borderSize: 3
            enabled: internal.hasVideoInputDevices
            flat: cameraButtonItem.remoteChecked
            inDialog: true
            objectName: "MiniWindowMenu camera dropdown"
            parent: cameraButtonItem.button
            targetIsOpen: cameraDevicePopupLoader.isOpen
            visible: cameraRightClick.enabled

            onClicked: cameraDevicePopupLoader.toggle()
            onEnabledChanged: {
                if (!enabled && cameraDevicePopupLoader.active)
                    cameraDevicePopupLoader.close();
            }
        }
    }
    ButtonMenuMediaShareBase {
        id: mediaShareButtonItem

        backdropRectangle.color: internal.backdropColor
        backdropRectangle.visible: true
        flat: internal.flatButtons
        menuOpen: mediaSharePopupLoader.isOpen
        size: DesignTokens.sizeHeightButtonXxxLarge

        onButtonEnabledChanged: {
            if (!buttonEnabled && mediaSharePopupLoader.active)
                mediaSharePopupLoader.close();
        }
        onClicked: mediaSharePopupLoader.toggle()
    }
    ButtonStagePrimaryMenu {
        id: handButtonItem

        readonly property bool handRaised: !!app.helpers && !!app.selfUser && app.helpers.userRaisedHand(app.selfUser) === true

        backdropRectangle.color: internal.backdropColor
        backdropRectangle.visible: true
        buttonEnabled: !internal.coffeeBreak
        flat: internal.flatButtons
        icon.name: Icons.iconHandFrontRight
        objectName: "MiniWindowMenu hand"
        remoteChecked: handRaised
        size: DesignTokens.sizeHeightButtonXxxLarge
        style: ButtonMenu.Style.Warning
        text: handRaised ? I18n.dTr("control", "tr_lower_hand_and_reactions") : I18n.dTr("control", "tr_raise_hand_and_reactions")

        onClicked: reactionPopupLoader.toggle()
    }
    ButtonMenuCoffeeBreak {
        backdropRectangle.color: internal.backdropColor
        backdropRectangle.visible: true
        flat: internal.flatButtons
        size: DesignTokens.sizeHeightButtonXxxLarge
    }
    ButtonStagePrimaryMenu {
        id: showMainWindowButtonItem

        backdropRectangle.color: internal.backdropColor
        backdropRectangle.visible: true
        flat: internal.flatButtons
        icon.name: Icons.iconMiniWindowFilledExit
        objectName: "MiniWindowMenu show main window"
        show: !Platform.osLinux
        size: DesignTokens.sizeHeightButtonXxxLarge
        text: I18n.dTr("control", "tr_hide_mini_window")


        onClicked: root.closeMiniWindow()
    }

    WindowMenuPopupLoader {
        id: audioPopup

        objectName: "MiniWindowMenu audio device popup"
        visible: false

        sourceComponent: WindowMenuPopupSelectAudioDeviceOptions {
            parentScreen: root.screen
            targetItem: microphoneButtonItem
        }
    }
    WindowMenuPopupLoader {
        id: cameraSharePopupLoader

        objectName: "MiniWindowMenu camera share popup"
        visible: false

        sourceComponent: WindowMenuPopupSelectCameraShare {
            parentScreen: root.screen
            targetItem: cameraButtonItem
        }
    }
    WindowMenuPopupLoader {
        id: cameraDevicePopupLoader

        objectName: "MiniWindowMenu camera device popup"
        visible: false

        sourceComponent: WindowMenuPopupSelectInputDevice {
            model: app.video ? app.video.cameraDeviceProxyModel : null
            name: I18n.dTr("window", "tr_name_camera_device_options")
            parentScreen: root.screen
            targetItem: cameraButtonItem

            delegate: ListItemSelectMenuRadioButton {
                required property var device

                checked: !!device && app.video.selectedFaceVideoCameraCaptureDevice === device
                text: device ? Utils.shownName(device.name) : ""
                width: parent ? parent.width : implicitWidth

                onClicked: app.video.setFaceCameraDevice(device)
            }
        }
    }
    WindowMenuPopupLoader {
        id: mediaSharePopupLoader

        objectName: "MiniWindowMenu media share popup"
        visible: false

        sourceComponent: WindowMenuPopupSelectMediaShare {
            parentScreen: root.screen
            targetItem: mediaShareButtonItem
        }
    }
    WindowMenuPopupLoader {
        id: reactionPopupLoader

        objectName: "MiniWindowMenu reaction popup"
        visible: false

        sourceComponent: WindowMenuPopupSelectReaction {
            parentScreen: root.screen
            targetItem: handButtonItem
        }
    }
}
