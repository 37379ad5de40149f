import QtQuick
import QtQuick.Window
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import ruzazu 1.0

// The product's main window and, beside it, a window with the audio and video
// device lists over its audio and video controllers, the microphone and
// speaker accordions open (the settings pages that place these lists come
// later). The lists reach the main window as "app", as in the client.
QtObject {
    id: root

    readonly property Main mainWindow: Main {
        id: app
    }

    readonly property Window devicesWindow: Window {
        color: DesignTokens.colorBackgroundPanelBase
        height: 900
        title: "Corvane devices"
        visible: true
        width: 440
        x: 820

        // Closing this window ends the client too.
        onClosing: close => {
            close.accepted = false;
            App.shutdown();
        }

        UIKit.Flickable {
            anchors.fill: parent
            contentHeight: listsLoader.height
            contentWidth: width

            Loader {
                id: listsLoader

                active: !!app.audio && !!app.video
                width: parent.width

                sourceComponent: ListItemsDeviceSelection {
                    objectName: "device lists"

                    Component.onCompleted: {
                        audioDeviceSelection.microphoneAccordion.open();
                        audioDeviceSelection.speakerAccordion.open();
                        videoDeviceSelection.open();
                    }
                }
            }
        }
    }
}
