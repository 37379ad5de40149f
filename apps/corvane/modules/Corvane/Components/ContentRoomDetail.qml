import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The tab content of a directory room's details: its groups, who is in it,
// or the way to its management page. Each tab's list is built when the tab
// shows and dropped when another one does.
Loader {
    id: root

    enum ContentType {
        Subrooms = 0,
        Userlist = 1,
        ManageRoom = 2
    }

    property bool allowTabShielding: true
    readonly property real contentHeight: Math.max(loaded && loaded.preferredHeight !== undefined ? loaded.preferredHeight : 0,
                                                   minContentHeight)
    property int contentType: ContentRoomDetail.Subrooms
    // (Untyped: the loader hands its list over as a plain object.)
    readonly property var loaded: item
    property real minContentHeight: 245
    property var room: null

    clip: true
    sourceComponent: {
        switch (contentType) {
        case ContentRoomDetail.Userlist:
            return userList;
        case ContentRoomDetail.ManageRoom:
            return manageRoom;
        default:
            return subroomList;
        }
    }

    Component {
        id: subroomList

        ListView {
            id: list

            readonly property real preferredHeight: contentHeight + topMargin + bottomMargin

            bottomMargin: DesignTokens.sizeSpacingSmall
            objectName: "ContentRoomDetail subrooms"
            topMargin: DesignTokens.sizeSpacingSmall

            delegate: ListItemPlatformSubroom {
                // (The row's own subroom property takes the model's row.)
                required property var model

                denseLayout: app.denseLayout
                interactive: !list.moving
                preferredHeight: app.denseLayout ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium
                room: root.room
                showPressedBackgroundColor: false
                subroom: model.subroom
                width: ListView.view.width
            }
            model: PlatformSubroomProxyModel {
                sourceModel: root.room ? root.room.subrooms : null
            }

            InfoEmptyState {
                anchors.centerIn: parent
                icon.name: Icons.iconGroup
                objectName: "ContentRoomDetail no groups"
                text: I18n.dTr("app", "tr_no_groups_available")
                visible: list.count === 0
                width: parent.width
            }
        }
    }
    Component {
        id: userList

        ListView {
            id: list

            readonly property real preferredHeight: contentHeight + topMargin + bottomMargin

            bottomMargin: DesignTokens.sizeSpacingSmall
            objectName: "ContentRoomDetail users"
            reuseItems: true
            topMargin: DesignTokens.sizeSpacingSmall

            delegate: ListItemPlatformUser {
                id: row

                required property var userWithRoom

                denseLayout: app.denseLayout
                // The name alone; where the user is goes below it.
                description: {
                    const place = row.cityOrGuest !== "" ? Zentra.Utils.shownName(row.cityOrGuest) : "";
                    const separator = place !== "" ? place + " \u00b7 " : "";
                    if (row.platformUser && row.platformUser.inWaitingRoom)
                        return separator + I18n.dTr("subroom", "tr_waiting_room");
                    if (!row.room || !row.subroom)
                        return place;
                    return separator + Zentra.Utils.shownName(app.getSubroomName(row.subroom, row.room));
                }
                interactive: !list.moving
                platformUserWithRoom: userWithRoom
                preferredHeight: app.denseLayout ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium
                text: row.platformUser ? Zentra.Utils.shownName(row.platformUser.name) : ""
                width: ListView.view.width
            }
            model: FlatPlatformUserProxyModel {
                filterRoomId: root.room ? root.room.id : "invalid"
                showResultsOnEmptyFilterString: true
                sourceModel: App.platformManager ? App.platformManager.flatUserModel : null
            }

            InfoEmptyState {
                anchors.centerIn: parent
                description: I18n.dTr("app", "tr_nobody_online_description")
                icon.name: Icons.iconGroup
                objectName: "ContentRoomDetail nobody"
                text: I18n.dTr("app", "tr_nobody_online")
                visible: list.count === 0
                width: parent.width
            }
        }
    }
    Component {
        id: manageRoom

        Item {
            readonly property real preferredHeight: root.minContentHeight

            implicitHeight: root.minContentHeight
            objectName: "ContentRoomDetail manage"

            ButtonAccent {
                anchors.centerIn: parent
                icon.name: Icons.iconOpenInBrowser
                icon.height: DesignTokens.sizeIconMedium
                icon.width: DesignTokens.sizeIconMedium
                leftPadding: DesignTokens.sizeSpacingMedium
                objectName: "ContentRoomDetail open management"
                implicitHeight: DesignTokens.sizeHeightButtonXLarge
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXLarge
                radius: DesignTokens.sizeRadiusButtonXLarge
                rightPadding: DesignTokens.sizeSpacingMedium
                text: I18n.dTr("control", "tr_open_room_management")
                visible: !!app.helpers && app.helpers.userCanEditRoom(root.room)

                onClicked: ExternalLink.roomGeneralSettings(root.room.id)
            }
        }
    }
}
