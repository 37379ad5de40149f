import QtQuick
import QtQuick.Controls as QQC
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The microphone's live level and a button that records five seconds from it
// and plays them back: a click records, the next plays what was recorded, the
// next stops. The recording exists only while the button is enabled and
// visible, so hiding the row ends any recording or playback.
ListItemSingleLine {
    id: root

    readonly property var testCall: callLoader.item
    readonly property bool isPlaying: !!testCall && testCall.isPlaying
    readonly property bool isRecording: !!testCall && testCall.isRecording

    // A frame for the level and the button, which screen readers reach directly.
    Accessible.ignored: true
    objectName: "ListItemMicrophoneTest"

    content.children: IndicatorMicrophoneInputLevel {
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.isPlaying
        height: DesignTokens.sizeIconSmall
        width: parent.width
    }
    secondary.children: Button {
        id: testButton

        QQC.ToolTip.text: I18n.dTr("tooltip", "tr_test_mic")
        QQC.ToolTip.visible: isHovered
        anchors.verticalCenter: parent.verticalCenter
        objectName: "ListItemMicrophoneTest button"
        text: root.isRecording ? I18n.dTr("control", "tr_recording")
                               : root.isPlaying ? I18n.dTr("control", "tr_playing") : I18n.dTr("control", "tr_test_mic")
        type: root.isRecording ? ComponentStyle.ButtonType.Danger
                               : root.isPlaying ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

        onClicked: {
            if (root.testCall)
                root.testCall.advance();
        }

        ButtonProgressBar {
            parent: testButton.backgroundRectangle
            parentButton: testButton
            progress: root.isPlaying ? 1 : root.testCall ? root.testCall.recordingProgress : 0
            scale: root.isPlaying ? 1.03 : 1
            visible: root.isRecording || root.isPlaying

            Behavior on scale {
                SpringAnimation {
                    damping: 0.2
                    mass: 2
                    spring: 5
                }
            }
        }
    }

    Loader {
        id: callLoader

        active: testButton.enabled && testButton.visible

        sourceComponent: TestCall {}
    }
    AudioInputEnabler {
        active: root.isRecording || root.isPlaying
    }
    AudioOutputEnabler {}
}
