import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Offers, shortly after entering a room with the microphone off, to switch it
// on; with push-to-talk set up but the process lacking the trust global keys
// need, at once and in warning colours, to configure push-to-talk instead.
// Any way of closing it, or the microphone coming on, dismisses it for the
// room; the main window allows it again on the next room.
Loader {
    id: root

    property Item attachedTarget: null
    // The audio page of the advanced settings window (its category 1).
    readonly property int audioSettingsPage: 1
    readonly property var dialogLoader: loaded ? loaded.dialogLoader : null
    // (Untyped: the loader hands its item over as a plain object.)
    readonly property var loaded: item
    readonly property bool isOpen: !!dialogLoader && dialogLoader.isOpen
    readonly property bool untrustedPTT: !!app.settings && app.settings.pushToTalk.value === true
                                         && !!app.macOSProcessTrustChecker && app.macOSProcessTrustChecker.isUntrusted === true

    function dismiss() {
        app.allowMicrophoneAlertDialog = false;
    }

    active: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMicrophoneAlertDialogAvailable === true
            && ((!!app.audio && app.audio.inputPossible === true) || untrustedPTT)
            && app.allowMicrophoneAlertDialog
            && !(App.audioDeviceManager && App.audioDeviceManager.microphoneAccessDenied)

    Component.onCompleted: {
        if (app.audio && app.audio.inputEnabled)
            dismiss();
    }

    Connections {
        function onInputEnabledChanged() {
            if (app.audio.inputEnabled)
                root.dismiss();
        }

        target: app.audio
    }

    sourceComponent: Item {
        id: content

        readonly property alias dialogLoader: inner

        state: root.untrustedPTT ? "show_ptt_trust_dialog" : !delay.running ? "default" : ""
        states: [
            State {
                name: "show_ptt_trust_dialog"
            },
            State {
                name: "default"
            }
        ]

        onStateChanged: {
            if (state === "")
                return;
            // Once shown, only a dismissal unloads it.
            root.active = Qt.binding(() => app.allowMicrophoneAlertDialog);
            inner.open();
        }

        Timer {
            id: delay

            interval: 1800
            running: true
        }

        DialogLoader {
            id: inner

            objectName: "DialogMicrophoneAlert dialog"

            onIsOpenChanged: {
                if (!isOpen)
                    root.dismiss();
            }

            sourceComponent: Dialog {
                id: dialog

                behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
                behavior.attached.target: root.attachedTarget ? root.attachedTarget : dialog
                behavior.attached.verticalMargin: root.attachedTarget ? root.attachedTarget.height + DesignTokens.sizeSpacingXSmall : 0
                behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
                behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
                behavior.preferredStylePhone: ZentraControls.DialogBehavior.BottomSheet
                colorOverlay: DesignTokens.colorBaseTransparent
                panel.background.color: DesignTokens.colorBackgroundPanelBase
                panel.radius: DesignTokens.sizeRadiusLarge
                popup.padding: Platform.deviceMobile ? DesignTokens.sizeSpacingXSmall : 0
                preferredWidth: 288

                Column {
                    padding: DesignTokens.sizeSpacingSmall
                    spacing: DesignTokens.sizeSpacingXSmall
                    width: parent ? parent.width : 0

                    Button {
                        id: primaryButton

                        boldLabel: true
                        focus: true
                        icon.name: Icons.iconMic
                        implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                        objectName: "DialogMicrophoneAlert primary"
                        radius: DesignTokens.sizeRadiusButtonXxLarge
                        // Warning colours while push-to-talk cannot work.
                        type: root.untrustedPTT ? ComponentStyle.ButtonType.Warning : ComponentStyle.ButtonType.Accent
                        text: root.untrustedPTT ? I18n.dTr("dialog", "tr_configure_ptt") : I18n.dTr("dialog", "tr_turn_microphone_on")
                        width: parent.width - 2 * parent.padding

                        onClicked: {
                            if (root.untrustedPTT)
                                app.helpers.showAdvancedSettings(root.audioSettingsPage);
                            else
                                app.audio.inputEnabled = true;
                            inner.close();
                        }
                    }
                    Button {
                        flat: true
                        implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                        objectName: "DialogMicrophoneAlert keep off"
                        radius: DesignTokens.sizeRadiusButtonXxLarge
                        text: I18n.dTr("dialog", "tr_keep_microphone_off")
                        width: primaryButton.width

                        onClicked: inner.close()
                    }
                }
            }
        }
    }
}
