import QtQuick
import Corvane.Style.Tokens
import ruzazu

// The pop-out window of a side panel. It closes when the application leaves
// the view state it belongs to (the stage by default; -1 for none).
WindowPopoutContentLoader {
    id: root

    property int limitToAppState: AppState.Stage

    enableKeyboardControl: false
    objectName: "WindowPopoutSidebarPanel"
    windowHeight: 0.6 * (app.screen ? app.screen.availableGeometry.height : 0)
    windowMinimumWidth: DesignTokens.sizeWidthSidebarStageMinimum
    windowWidth: DesignTokens.sizeWidthSidebarStageBase

    Connections {
        function onViewStateChanged() {
            if (root.limitToAppState !== -1 && root.limitToAppState !== App.appState.viewState)
                root.close();
        }

        target: App.appState
    }
}
