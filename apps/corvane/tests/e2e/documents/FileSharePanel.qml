import QtQuick
import QtQuick.Window
import Corvane
import Corvane.Components.FileShare
import Corvane.Style.Tokens
import ruzazu 1.0

// The product's main window and, beside it, a window with the file-sharing
// panel over its controllers while the stage shows (the in-room sidebar that
// places the panel comes later). The panel reaches the main window as "app",
// as in the client; its participants' files are shown once file sharing is on.
QtObject {
    id: root

    readonly property Main mainWindow: Main {
        id: app
    }

    readonly property Window filesWindow: Window {
        color: DesignTokens.colorBackgroundPanelBase
        height: 900
        title: "Corvane files"
        visible: true
        width: 440
        x: 820

        // Closing this window ends the client too.
        onClosing: close => {
            close.accepted = false;
            App.shutdown();
        }

        Loader {
            id: panelLoader

            readonly property bool available: !!app.contentPanelManager
                                              && app.contentPanelManager.isContentTypeAvailable(ContentPanelManager.ParticipantsFiles)

            active: App.appState.viewState === AppState.Stage && available
            anchors.fill: parent
            anchors.margins: DesignTokens.sizeSpacingSmall

            sourceComponent: FileShareResponsivePanel {
                objectName: "file share panel"

                Component.onCompleted: app.contentPanelManager.showContentType(ContentPanelManager.ParticipantsFiles)
            }
        }
    }
}
