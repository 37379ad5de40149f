import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The push-to-talk combination on the audio page: shows the stored keys;
// a click starts recording (app.pttKeyRecorderHelper), and a second click
// saves a recorded combination or cancels. While recording, the border
// pulses and a note says the application's shortcuts are off.
Column {
    id: root

    readonly property alias control: controlItem
    // The recorder: the main window's unless a test gives another.
    property var recorder: typeof app !== "undefined" && app ? app.pttKeyRecorderHelper : null
    // The stored combination (setting "PTTKeys").
    readonly property var storedSequence: recorder && recorder.settings && recorder.settings.pushToTalkKeys
                                          ? recorder.settings.pushToTalkKeys.value : []
    readonly property bool recording: !!recorder && recorder.enabled
    readonly property string controlState: {
        if (recording && recorder.pressedKeys.length > 0)
            return "receiving";
        if (recording && recorder.validSequence)
            return "received";
        if (recording)
            return "recording";
        if (controlItem.isHovered)
            return "hovered";
        return "idle";
    }
    readonly property var shownSequence: controlState === "receiving" ? recorder.pressedKeys
                                                                        : controlState === "received"
                                                                          ? recorder.lastSequence : storedSequence
    readonly property string shownText: recorder ? recorder.keyList2String(shownSequence || []) : ""

    function toggleRecording() {
        if (!recorder)
            return;
        if (!recorder.enabled) {
            recorder.clear();
            recorder.enabled = true;
        } else if (recorder.validSequence) {
            recorder.save();
        } else {
            recorder.cancel();
        }
    }

    spacing: DesignTokens.sizeSpacingXSmall
    width: parent ? parent.width : implicitWidth

    ZentraControls.BaseControl {
        id: controlItem

        Accessible.name: I18n.dTr("setting", "tr_push_to_talk_shortcut") + ": " + root.shownText
        Accessible.role: Accessible.Button
        acceptedButtons: Qt.LeftButton
        height: DesignTokens.sizeHeightInputLarge
        hoverEnabled: true
        width: root.width

        Keys.onReturnPressed: event => {
            // While recording, Enter belongs to the recorder.
            event.accepted = root.recording;
            if (!root.recording)
                root.toggleRecording();
        }
        Keys.onSpacePressed: event => {
            event.accepted = !root.recording;
            if (!root.recording)
                root.toggleRecording();
        }
        onClicked: root.toggleRecording()

        Rectangle {
            id: frame

            anchors.fill: parent
            border.color: {
                switch (root.controlState) {
                case "receiving":
                case "received":
                case "recording":
                    return DesignTokens.colorFeedbackDangerBase;
                case "hovered":
                    return DesignTokens.colorBorderInputHover;
                default:
                    return DesignTokens.colorBorderInputBase;
                }
            }
            border.width: DesignTokens.sizeBorderInputFocused
            color: "transparent"
            radius: DesignTokens.sizeRadiusInputMedium

            Behavior on border.color {
                ColorAnimation {
                    duration: DesignTokens.timeDurationXxFast
                }
            }
            SequentialAnimation on opacity {
                alwaysRunToEnd: true
                loops: Animation.Infinite
                running: root.visible && root.recording

                NumberAnimation {
                    duration: 800
                    to: 0.4
                }
                NumberAnimation {
                    duration: 600
                    to: 1
                }
            }
        }
        Text {
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: buttonFace.left
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorFontSecondary
            elide: Text.ElideRight
            objectName: "PTTKeyRecorderItem sequence"
            text: root.shownText
            weight: DesignTokens.weightFontMedium

            Accessible.ignored: true
        }
        Rectangle {
            id: buttonFace

            readonly property bool danger: root.controlState === "recording"

            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
            anchors.verticalCenter: parent.verticalCenter
            color: danger ? DesignTokens.colorBackgroundButtonDangerBase
                          : root.controlState === "hovered" ? DesignTokens.colorBackgroundButtonDefaultHover
                                                            : DesignTokens.colorBackgroundButtonDefaultBase
            height: parent.height - 2 * DesignTokens.sizeSpacingXSmall
            radius: DesignTokens.sizeRadiusInputMedium
            width: caption.implicitWidth + 2 * DesignTokens.sizeSpacingSmall

            Behavior on width {
                NumberAnimation {
                    duration: DesignTokens.timeDurationXxFast
                }
            }

            Text {
                id: caption

                anchors.centerIn: parent
                color: buttonFace.danger ? DesignTokens.colorFontButtonDanger : DesignTokens.colorFontButtonDefault
                objectName: "PTTKeyRecorderItem caption"
                text: {
                    switch (root.controlState) {
                    case "receiving":
                    case "received":
                        return I18n.dTr("control", "tr_save");
                    case "recording":
                        return I18n.dTr("control", "tr_cancel");
                    default:
                        return I18n.dTr("control", "tr_edit");
                    }
                }
                weight: DesignTokens.weightFontMedium

                Accessible.ignored: true
            }
        }
    }
    Text {
        color: DesignTokens.colorFontSecondary
        objectName: "PTTKeyRecorderItem warning"
        text: root.recording ? I18n.dTr("setting", "tr_ptt_app_shortcuts_disabled") : ""
        visible: text !== ""
        width: root.width
        wrapMode: Text.Wrap
    }
}
