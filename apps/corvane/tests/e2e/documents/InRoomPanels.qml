import QtQuick
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The product's main window with the in-room panels at its right edge while
// the stage shows, until the in-room sidebar places them itself. Each panel
// lies behind a button named after it; a click shows that panel (and loads
// it the first time), a second click hides it again. A panel of a later issue
// joins with a button in the row `buttons` and its panel in the item `panels`:
//     Button { text: "Files"; type: ...; onClicked: area.toggle(text) }  (as the two below)
//     SomePanel { anchors.fill: parent; load: area.wasShown("Files"); show: area.shown === "Files" }
Main {
    id: app

    Item {
        id: area

        // The button name of the panel shown, "" for none (kept while the
        // stage is away, as through a reconnection); the names of the panels
        // shown once (those stay loaded, as in the sidebar).
        property string shown: ""
        property var shownOnce: []

        function toggle(name) {
            shown = shown === name ? "" : name;
            if (shown !== "" && shownOnce.indexOf(shown) === -1)
                shownOnce = shownOnce.concat([shown]);
        }
        function wasShown(name) {
            return shownOnce.indexOf(name) !== -1;
        }

        // The room panel also shows when the content panel manager asks for
        // one of its pages (a card's click opens the waiting room), as the
        // sidebar will.
        Connections {
            function onVisibleContentTypeChanged() {
                const type = app.contentPanelManager.visibleContentType;
                if ((type === ContentPanelManager.RoomSubrooms || type === ContentPanelManager.WaitingRoomControl)
                        && area.shown !== "Room")
                    area.toggle("Room");
            }

            target: app.contentPanelManager
        }

        anchors.bottom: parent ? parent.bottom : undefined
        anchors.margins: DesignTokens.sizeSpacingSmall
        anchors.right: parent ? parent.right : undefined
        anchors.top: parent ? parent.top : undefined
        // Below the stage's header, whose secondary menu ends at the right.
        anchors.topMargin: DesignTokens.sizeHeightButtonXxLarge + 2 * DesignTokens.sizeSpacingSmall
        visible: App.appState.viewState === AppState.Stage
        width: DesignTokens.sizeWidthSidebarStageBase
        z: 1000

        Row {
            id: buttons

            anchors.right: parent.right
            layoutDirection: Qt.RightToLeft
            spacing: DesignTokens.sizeSpacingXSmall

            Button {
                text: "Group chat"
                type: area.shown === text ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

                onClicked: area.toggle(text)
            }
            Button {
                text: "Participants"
                type: area.shown === text ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

                onClicked: area.toggle(text)
            }
            Button {
                text: "Transcription"
                type: area.shown === text ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

                onClicked: {
                    area.toggle(text);
                    if (area.shown === text)
                        app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
                }
            }
            Button {
                text: "Room"
                type: area.shown === text ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

                onClicked: area.toggle(text)
            }
            Button {
                text: "Toolbox"
                type: area.shown === text ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base

                onClicked: area.toggle(text)
            }
        }
        Item {
            id: panels

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: buttons.bottom
            anchors.topMargin: DesignTokens.sizeSpacingXSmall

            PanelSidebarGroupChat {
                anchors.fill: parent
                load: area.wasShown("Group chat")
                show: area.shown === "Group chat"
            }
            PanelSidebarParticipantListRoom {
                anchors.fill: parent
                load: area.wasShown("Participants")
                show: area.shown === "Participants"
            }
            PanelSidebarResponsiveTranscription {
                anchors.fill: parent
                load: area.wasShown("Transcription")
                show: area.shown === "Transcription"
            }
            PanelSidebarResponsiveCurrentRoom {
                anchors.fill: parent
                load: area.wasShown("Room")
                show: area.shown === "Room"
            }
            PanelSidebarToolbox {
                anchors.fill: parent
                load: area.wasShown("Toolbox")
                show: area.shown === "Toolbox"
            }
        }
    }
    // The received direct messages at the stage's bottom left, as the stage
    // controls will place them.
    DirectMessageFeed {
        anchors.bottom: parent ? parent.bottom : undefined
        anchors.bottomMargin: DesignTokens.sizeSpacingXLarge * 3
        anchors.left: parent ? parent.left : undefined
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        height: 400
        visible: App.appState.viewState === AppState.Stage
        width: 360
        z: 1000
    }
}
