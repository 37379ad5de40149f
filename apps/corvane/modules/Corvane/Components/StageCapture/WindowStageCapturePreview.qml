import QtMultimedia
import QtQuick
import QtQuick.Controls as QQC
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Components.StageCapture.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The capture monitor: the capture picture exactly as the recording or stream
// receives it, with a white frame around its true edges, beside the capture
// settings.
WindowPopoutContentLoader {
    id: root

    property VideoFrameSource videoSource: null

    active: true
    topmost: true
    windowColor: "black"
    windowHeight: 600
    windowTitle: I18n.dTr("recording", "tr_capture_preview_window_title")
    windowWidth: 900

    content: QQC.SplitView {
        id: split

        readonly property alias pictureFrame: frame
        readonly property alias settingsStack: stack
        readonly property alias videoOutput: output

        anchors.fill: parent
        objectName: "capturePreviewSplit"
        orientation: Qt.Horizontal

        Item {
            objectName: "capturePreviewPane"
            QQC.SplitView.fillHeight: true
            QQC.SplitView.fillWidth: true
            QQC.SplitView.minimumWidth: 400

            VideoOutput {
                id: output

                anchors.fill: parent
                anchors.margins: DesignTokens.sizeSpacingSmall
                objectName: "capturePreviewOutput"
            }
            VideoOutputAdapter {
                videoOutput: output
                videoSource: root.videoSource
            }
            // The picture's edges, one line width outside its area.
            Rectangle {
                id: frame

                readonly property int lineWidth: 1

                border.color: "white"
                border.width: lineWidth
                color: "transparent"
                height: output.contentRect.height + 2 * lineWidth
                objectName: "capturePreviewFrame"
                visible: output.contentRect.width > 0 && output.contentRect.height > 0
                width: output.contentRect.width + 2 * lineWidth
                x: output.x + output.contentRect.x - lineWidth
                y: output.y + output.contentRect.y - lineWidth
            }
        }
        Rectangle {
            id: settingsPane

            color: DesignTokens.colorBackgroundPanelBase
            objectName: "capturePreviewSettingsPane"
            QQC.SplitView.fillHeight: true
            QQC.SplitView.minimumWidth: 200
            QQC.SplitView.preferredWidth: 320

            StackView {
                id: stack

                anchors.left: parent.left
                anchors.right: parent.right
                objectName: "capturePreviewSettingsStack"
                rootView: rootPage

                ListSubView {
                    id: rootPage

                    // Longer pages scroll inside the pane.
                    maxAutoHeight: settingsPane.height

                    autoSizeHeight: true
                    isRootView: true
                    title: I18n.dTr("recording", "tr_settings")

                    StageCaptureUserSettings {
                        onEnterLayoutSettings: stack.push(layoutPage)
                        onEnterParticipantSettings: stack.push(participantsPage)
                        onEnterQualitySettings: stack.push(qualityPage)
                        onEnterSpeakerSettings: stack.push(speakerPage)
                    }
                }
                StageCaptureUserSettingsLayout {
                    id: layoutPage

                    maxAutoHeight: settingsPane.height

                    onEnterSpeakerSettings: stack.push(speakerPage)
                    onGoBack: stack.pop()
                }
                StageCaptureUserSettingsParticipants {
                    id: participantsPage

                    maxAutoHeight: settingsPane.height

                    onGoBack: stack.pop()
                }
                StageCaptureUserSettingsQuality {
                    id: qualityPage

                    maxAutoHeight: settingsPane.height

                    onGoBack: stack.pop()
                }
                StageCaptureUserSettingsSpeakerView {
                    id: speakerPage

                    maxAutoHeight: settingsPane.height

                    onGoBack: stack.pop()
                }
            }
        }
    }
}
