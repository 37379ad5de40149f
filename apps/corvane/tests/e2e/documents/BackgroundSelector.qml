import QtQuick
import QtQuick.Window
import QtMultimedia
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import ruzazu 1.0

// The product's main window and, beside it, a window with the camera effects
// over its video controller, the virtual backgrounds open, above the local
// camera picture (the settings page and camera menus that place the effects
// come later). The effects reach the main window as "app", as in the client.
QtObject {
    id: root

    readonly property Main mainWindow: Main {
        id: app
    }

    readonly property Window effectsWindow: Window {
        color: DesignTokens.colorBackgroundPanelBase
        height: 900
        title: "Corvane camera effects"
        visible: true
        width: 460
        x: 815

        // Closing this window ends the client too.
        onClosing: close => {
            close.accepted = false;
            App.shutdown();
        }

        Column {
            anchors.fill: parent

            // The face camera's local picture, as the filters leave it.
            Rectangle {
                Accessible.name: "Camera preview"
                Accessible.role: Accessible.Graphic
                color: "black"
                height: 240
                objectName: "camera preview"
                width: 320
                x: (parent.width - width) / 2

                VideoOutput {
                    id: previewOutput

                    anchors.fill: parent
                    fillMode: VideoOutput.PreserveAspectFit
                }
                VideoOutputAdapter {
                    videoOutput: previewOutput
                    videoSource: app.video ? app.video.localFaceVideoCapture : null
                }
            }
            UIKit.Flickable {
                contentHeight: effectsLoader.height
                contentWidth: width
                height: parent.height - 240
                width: parent.width

                Loader {
                    id: effectsLoader

                    active: !!app.video
                    width: parent.width

                    sourceComponent: ListItemFaceCameraEffects {
                        objectName: "camera effects"

                        Component.onCompleted: virtualBackground.open()
                    }
                }
            }
        }
    }
}
