import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Components.FileShare
import Corvane.Components.Stage
import Corvane.Style
import Corvane.Style.Tokens

// The resizable panel column at the right edge of the stage. It holds one of
// each in-room panel and shows the one the content panel manager wants. The
// room, chat, transcription and file-sharing panels are built once the
// preload interval has passed after creation (or when first shown); the
// others when first shown. A panel once built stays built, so switching
// panels only toggles their visibility. The grip on the left edge writes the
// width setting; the flap closes the sidebar.
Item {
    id: root

    // Set by the host: the sidebar floats above the stage.
    property bool floatingSidebar: false
    property bool enableDropShadow: floatingSidebar
    readonly property alias isResizing: internal.isResizing
    // The delay after creation before the primary panels are built.
    property int preloadInterval: 3000
    readonly property alias preloadPrimaryPanels: internal.preloadPrimaryPanels
    // The window's width without its safe-area margins and the closing flap; never negative.
    readonly property real availableWidth: Math.max(0, internal.windowWidth - internal.safeAreaLeft - internal.safeAreaRight
                                                       - DesignTokens.sizeHeightButtonXxLarge)
    readonly property bool horizontallySqueezed: internal.storedWidth > availableWidth
    readonly property alias flap: flapItem

    implicitWidth: Math.min(internal.storedWidth, availableWidth)
    objectName: "Sidebar"

    states: [
        State {
            name: "multi_panel_sidebar_room"
            when: internal.visibleContentType === ContentPanelManager.RoomSubrooms
                  || internal.visibleContentType === ContentPanelManager.WaitingRoomControl

            PropertyChanges {
                currentRoomPanel.show: true
            }
        },
        State {
            name: "chat"
            when: internal.visibleContentType === ContentPanelManager.Chat

            PropertyChanges {
                chatPanel.show: true
            }
        },
        State {
            name: "multi_panel_sidebar_transcription"
            when: internal.visibleContentType === ContentPanelManager.Transcription
                  || internal.visibleContentType === ContentPanelManager.Translation

            PropertyChanges {
                transcriptionPanel.show: true
            }
        },
        State {
            name: "file_share"
            when: internal.visibleContentType === ContentPanelManager.ModeratorFiles
                  || internal.visibleContentType === ContentPanelManager.ParticipantsFiles

            PropertyChanges {
                fileSharePanel.show: true
            }
        },
        State {
            name: "toolbox"
            when: internal.visibleContentType === ContentPanelManager.Toolbox

            PropertyChanges {
                toolboxPanel.show: true
            }
        },
        State {
            name: "settings"
            when: internal.visibleContentType === ContentPanelManager.Settings

            PropertyChanges {
                settingsPanel.show: true
            }
        },
        State {
            name: "rooms"
            when: internal.visibleContentType === ContentPanelManager.Rooms

            PropertyChanges {
                roomListPanel.show: true
            }
        }
    ]

    QtObject {
        id: internal

        readonly property var manager: typeof app !== "undefined" && app ? app.contentPanelManager : null
        readonly property var widthSetting: typeof app !== "undefined" && app && app.settings ? app.settings.sidebarWidth : null
        readonly property int visibleContentType: manager ? manager.visibleContentType : ContentPanelManager.Hidden
        readonly property real windowWidth: typeof app !== "undefined" && app ? app.width : 0
        readonly property real safeAreaLeft: Platform.mobileDeviceUtils ? Platform.mobileDeviceUtils.safeArea.marginLeft : 0
        readonly property real safeAreaRight: Platform.mobileDeviceUtils ? Platform.mobileDeviceUtils.safeArea.marginRight : 0
        // The stored width within the allowed range; a stored value that is no
        // number counts as the default. The setting itself is left as it is.
        readonly property real storedWidth: {
            const stored = widthSetting ? Number(widthSetting.value) : NaN;
            const value = isFinite(stored) ? stored : Style.defaultSidebarWidth;
            return Math.min(Math.max(value, Style.minimumSidebarWidth), Style.maximumSidebarWidth);
        }
        property bool isResizing: false
        property bool preloadPrimaryPanels: false
        // The pointer's x and the width at the grip's press.
        property real pressCursorX: 0
        property real pressWidth: 0

        function hideContent() {
            if (manager)
                manager.hideContent();
        }

        // The pointer's horizontal position: on the desktop as the UI library
        // samples it, or in the window where the platform tells no global
        // position (the grip's own coordinates move with the edge, so they are
        // never used).
        function cursorX(mouse) {
            if (Platform.windowSystemX11)
                return readCursor(ZentraUtils).x;
            return grip.mapToItem(null, mouse.x, mouse.y).x;
        }

        // The pointer's horizontal position at the press itself, in the same
        // coordinates as cursorX(): taken from the event, as the pointer may
        // have moved on by the time a busy client handles the press, and the
        // drag would lose that distance. (The grip has not moved yet.)
        function pressCursorXOf(mouse) {
            if (Platform.windowSystemX11)
                return grip.mapToGlobal(mouse.x, mouse.y).x;
            return grip.mapToItem(null, mouse.x, mouse.y).x;
        }

        // Read through an untyped reference: Qt 6.4's type descriptions lack
        // the integer point type of cursorPos.
        function readCursor(utils) {
            return utils.cursorPos;
        }

        function resizeTo(width) {
            const limited = Math.min(Math.max(width, Style.minimumSidebarWidth), Style.maximumSidebarWidth,
                                     root.availableWidth);
            if (widthSetting)
                widthSetting.value = Math.round(limited);
        }
    }
    Timer {
        interval: root.preloadInterval
        running: true

        onTriggered: internal.preloadPrimaryPanels = true
    }
    // Takes the clicks that fall on empty parts of the sidebar, so that they
    // never reach the stage below. It lies under the panels, which take their own.
    MouseArea {
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        anchors.fill: parent
        objectName: "Sidebar click catcher"
    }
    PanelSidebarResponsiveCurrentRoom {
        id: currentRoomPanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || root.preloadPrimaryPanels || kept
        objectName: "Sidebar current room panel"
        show: false

        onShowChanged: kept = kept || show
    }
    PanelSidebarGroupChat {
        id: chatPanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || root.preloadPrimaryPanels || kept
        objectName: "Sidebar chat panel"
        show: false

        onShowChanged: kept = kept || show
    }
    PanelSidebarResponsiveTranscription {
        id: transcriptionPanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || root.preloadPrimaryPanels || kept
        objectName: "Sidebar transcription panel"
        show: false

        onShowChanged: kept = kept || show
    }
    FileShareResponsivePanel {
        id: fileSharePanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || root.preloadPrimaryPanels || kept
        objectName: "Sidebar file share panel"
        show: false

        onShowChanged: kept = kept || show
    }
    PanelSidebarToolbox {
        id: toolboxPanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || kept
        objectName: "Sidebar toolbox panel"
        show: false

        onShowChanged: kept = kept || show
    }
    PanelSidebarSettings {
        id: settingsPanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || kept
        objectName: "Sidebar settings panel"
        show: false

        onGoBack: internal.hideContent()
        onShowChanged: kept = kept || show
    }
    PanelSidebarRoomList {
        id: roomListPanel

        property bool kept: false

        anchors.fill: parent
        enableDropShadow: root.enableDropShadow
        load: show || kept
        objectName: "Sidebar room list panel"
        show: false

        onShowChanged: kept = kept || show
    }
    // The resize grip, centred on the left edge: dragging to the left widens the
    // sidebar. It lies above the flap, which hangs over the same edge, so that a
    // press anywhere along the grip resizes; the flap takes the clicks beside it.
    MouseArea {
        id: grip

        cursorShape: Qt.SizeHorCursor
        height: parent.height
        objectName: "Sidebar resize grip"
        width: 8
        x: -width / 2
        z: 1

        onDoubleClicked: {
            internal.isResizing = false;
            if (internal.widthSetting)
                internal.widthSetting.value = internal.widthSetting.defaultValue;
        }
        onPositionChanged: mouse => {
            if (pressed && internal.isResizing)
                internal.resizeTo(internal.pressWidth + internal.pressCursorX - internal.cursorX(mouse));
        }
        onPressed: mouse => {
            internal.isResizing = true;
            internal.pressCursorX = internal.pressCursorXOf(mouse);
            internal.pressWidth = root.width;
        }
        onReleased: internal.isResizing = false
    }
    // The sidebar and a strip to its left, in which the closing flap shows.
    ZentraControls.DesktopHoverHandler {
        id: hoverDetector

        enabled: !!root.Window.window && root.Window.window.active
        height: parent.height
        objectName: "Sidebar hover detector"
        width: parent.width + DesignTokens.sizeHeightButtonXLarge
        x: -DesignTokens.sizeHeightButtonXLarge
    }
    SidebarFlap {
        id: flapItem

        anchors.verticalCenter: parent.verticalCenter
        background.color: DesignTokens.colorBackgroundPanelBase
        show: (hoverDetector.enabled && hoverDetector.hovered) || root.horizontallySqueezed || root.floatingSidebar
        x: -width / 2 + 1

        onClicked: internal.hideContent()
    }
}
