import QtQuick
import Zentra as Zentra
import Corvane.Components

// The separate windows into which side-panel contents pop out, with a content
// manager of their own for the tabbed contents inside them. The panels come
// from the components by their paths, so that a window opens even before its
// panel exists (and then stays empty).
Zentra.Object {
    id: root

    readonly property alias chat: chatWindow
    readonly property alias contentPanelManager: popoutContentPanelManager
    readonly property alias currentRoom: currentRoomWindow
    readonly property alias developerSettings: developerSettingsWindow
    readonly property alias fileShare: fileShareWindow
    readonly property alias roomList: roomListWindow
    readonly property alias settings: settingsWindow
    readonly property alias toolbox: toolboxWindow
    readonly property alias transcription: transcriptionWindow
    readonly property alias uiTestbench: uiTestbenchWindow

    // One panel of a pop-out window, without rounded corners; the tabbed
    // panels get the pop-out manager.
    component PanelContent: Loader {
        id: panel

        property bool withManager: false
        required property url panelSource

        Component.onCompleted: {
            const properties = { radius: 0 };
            if (withManager)
                properties.contentPanelManager = popoutContentPanelManager;
            setSource(panelSource, properties);
        }
    }

    ContentPanelManager {
        id: popoutContentPanelManager
    }

    WindowPopoutSidebarPanel {
        id: chatWindow

        objectName: "PopoutWindows chat"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/PanelSidebarGroupChat.qml"
        }
    }
    WindowPopoutSidebarPanel {
        id: currentRoomWindow

        objectName: "PopoutWindows current room"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/PanelSidebarResponsiveCurrentRoom.qml"
            withManager: true
        }

        onLoaded: popoutContentPanelManager.showContentType(ContentPanelManager.RoomSubrooms)
    }
    WindowPopoutSidebarPanel {
        id: fileShareWindow

        objectName: "PopoutWindows file share"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/FileShare/FileShareResponsivePanel.qml"
            withManager: true
        }

        onLoaded: popoutContentPanelManager.showContentType(ContentPanelManager.ModeratorFiles)
    }
    WindowPopoutSidebarPanel {
        id: roomListWindow

        objectName: "PopoutWindows room list"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/PanelSidebarRoomList.qml"
        }
    }
    WindowPopoutSidebarPanel {
        id: settingsWindow

        objectName: "PopoutWindows settings"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/PanelSidebarSettings.qml"
        }
    }
    WindowPopoutSidebarPanel {
        id: toolboxWindow

        objectName: "PopoutWindows toolbox"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/PanelSidebarToolbox.qml"
        }
    }
    WindowPopoutSidebarPanel {
        id: transcriptionWindow

        objectName: "PopoutWindows transcription"

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Corvane/Components/PanelSidebarResponsiveTranscription.qml"
            withManager: true
        }

        onLoaded: popoutContentPanelManager.showContentType(ContentPanelManager.Transcription)
    }
    // The developer's windows: not tied to a view.
    WindowPopoutSidebarPanel {
        id: developerSettingsWindow

        limitToAppState: -1
        objectName: "PopoutWindows developer settings"
        show: !!app.settingsDev && app.settingsDev.showDevSettingsWindow.value
        topmost: true
        windowGeometrySetting: app.settingsDev ? app.settingsDev.devSettingsWindowGeometry : null
        windowHeight: 800
        windowTitle: "Developer Settings"
        windowWidth: 600

        content: PanelContent {
            panelSource: "qrc:/qt/qml/Dev/PanelSidebarDevSettings.qml"
        }

        onClosing: {
            if (app.settingsDev)
                app.settingsDev.showDevSettingsWindow.value = false;
        }
    }
    WindowPopoutContentLoader {
        id: uiTestbenchWindow

        objectName: "PopoutWindows UI testbench"
        show: !!app.settingsDev && app.settingsDev.showUITestbenchWindow.value
        topmost: true
        windowGeometrySetting: app.settingsDev ? app.settingsDev.testbenchWindowGeometry : null
        windowHeight: 645
        windowTitle: "UI Testbench"
        windowWidth: 850

        content: Loader {
            source: "qrc:/qt/qml/Dev/Testbench/TestbenchMain.qml"
        }

        onClosing: {
            if (app.settingsDev)
                app.settingsDev.showUITestbenchWindow.value = false;
        }
    }
}
