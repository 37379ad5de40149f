import QtQuick
import QtQuick.Window
import Corvane
import Corvane.Components
import Corvane.Components.Metric
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import ruzazu 1.0

// The product's main window and, beside it, a window with the audio settings
// page in a page stack over its audio controller: "Advanced settings" pushes
// the advanced audio page, whose back path pops it (the product's settings
// root comes with the settings sidebar). Below the stack, the settings root's
// own "Video" entry pushes the video settings page the same way. The page's
// own diagnostics accordion
// shows in developer mode only, which this client never enters, so the
// window's right half holds the same gauges and graph over the same audio,
// for the pictures a second apart. The pages reach the main window as "app",
// as in the client.
QtObject {
    id: root

    readonly property Main mainWindow: Main {
        id: app
    }

    readonly property Window pagesWindow: Window {
        color: DesignTokens.colorBackgroundPanelBase
        height: 900
        title: "Corvane audio pages"
        visible: true
        width: 860
        x: 400

        // Closing this window ends the client too.
        onClosing: close => {
            close.accepted = false;
            App.shutdown();
        }

        Loader {
            id: stackLoader

            active: !!app.audio && !!app.video && !!app.settingsAudioInputDevice
            height: parent.height - videoEntry.height
            width: 420

            sourceComponent: UIKit.StackView {
                id: stack

                function showVideoPage() {
                    push(videoPage, false);
                }

                anchors.fill: parent
                objectName: "audio pages stack"
                rootView: audioPage

                ListSubViewAudioSettings {
                    id: audioPage

                    anchors.fill: parent

                    onGoToExpertAudioSettings: stack.push(expertPage, false)
                }
                ListSubViewExpertAudioSettings {
                    id: expertPage

                    anchors.fill: parent

                    onGoBack: stack.pop(null, false)
                    onGoToAudioProcessingSettings: stack.push(processingPage, false)
                }
                ListSubViewExpertAudioProcessingSettings {
                    id: processingPage

                    anchors.fill: parent

                    onGoBack: stack.pop(null, false)
                }
                ListSubViewVideoSettings {
                    id: videoPage

                    anchors.fill: parent

                    onGoBack: stack.pop(null, false)
                }
            }
        }
        // The entry asks the nearest item that has the path to go there.
        Column {
            id: videoEntry

            function goToVideoSettings() {
                stackLoader.item.showVideoPage();
            }

            visible: stackLoader.active
            width: stackLoader.width
            y: stackLoader.height

            UIKit.ListDivider {}
            ListItemEnterSubviewVideoSettings {}
        }
        // The gauges at the top, the graph at a place of its own (y 160, 400 by
        // 120), so that a picture tells the one from the other.
        Item {
            height: 280
            objectName: "audio diagnostics"
            visible: stackLoader.active
            width: 400
            x: 440
            y: 40

            ListItemAudioGaugeCluster {
                width: parent.width
            }
            LineGraphVAD {
                width: parent.width
                y: 120
            }
        }
    }
}
