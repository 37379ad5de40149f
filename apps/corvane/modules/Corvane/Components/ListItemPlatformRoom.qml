import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A row of the company directory: a room with its occupancy and join button,
// or a department folder. The subroom, directory-user and meeting rows build
// on it. Hosts connect the options button to their context dialogs and handle
// expansion.
ListItemTwoLine {
    id: root

    readonly property bool canJoin: internal.canJoin
    property bool contextDialogIsOpen: !!app.dialogRoomContext && app.dialogRoomContext.active === true
                                       && app.dialogRoomContext.targetItem === moreOptionsButtonItem
    property bool denseLayout: false
    property bool expandable: false
    property bool expanded: false
    readonly property alias flatPlatformUserProxyModel: occupancy
    readonly property alias iconOnBreak: iconOnBreakItem
    readonly property alias joinButton: joinButtonItem
    readonly property alias moreOptionsButton: moreOptionsButtonItem
    // The search shows the details itself and turns the room menu off.
    property bool moreOptionsOpensRoomContext: true
    property var platformUser: null
    property bool preferToShowControlsOnHover: false
    property var room: null
    property bool showJoinButton: true
    property bool showMoreOptionsButton: !!room && !room.isDepartment
    property var subroom: null
    readonly property alias userIndicator: userIndicatorItem

    signal toggleExpanded

    function join() {
        if (!room)
            return;
        if (room.isDepartment) {
            console.error("illegal action! attempted to join deptartment.", room.name, room.id);
            return;
        }
        if (internal.alreadyJoined)
            console.assert(false, "join pressed but the user is already joined (admittedly)");
        else if (internal.roomLocked)
            console.assert(false, "join pressed but the room is locked");
        else if (!internal.canJoin)
            console.assert(false, "join pressed but the user should not be able to join");
        if (subroom)
            App.clientService.joinRoom(room.id, subroom.id);
        else
            App.clientService.joinRoom(room.id);
    }

    Accessible.name: internal.isDepartment
                     ? text + ", " + I18n.dTr("control", "tr_open") + " " + I18n.dTr("control", "tr_folder")
                     : joinButtonItem.text + ": " + text + ". " + I18n.dTr("accessible", "tr_users_online") + ": " + occupancy.size
    boldLabel: internal.isDepartment || occupancy.size > 0
    contentVerticalPadding: denseLayout ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall
    highlight: isHovered || contextDialogIsOpen
    interactive: true
    leftPadding: denseLayout ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingSmall
    multilineText: false
    showPressedBackgroundColor: Platform.primaryInputDeviceTouch || internal.isDepartment
    text: room ? Utils.shownName(room.name) : ""

    onClicked: mouse => {
        if (mouse === null) {
            // The interaction key joins.
            if (joinButtonItem.visible && joinButtonItem.enabled)
                root.join();
        } else if (Platform.primaryInputDeviceTouch && moreOptionsButtonItem.visible && moreOptionsButtonItem.enabled) {
            moreOptionsButtonItem.clicked();
        }
    }

    primary.children: Item {
        anchors.fill: parent

        ButtonRoundExpand {
            anchors.centerIn: parent
            expanded: root.expanded
            objectName: "ListItemPlatformRoom expand"
            visible: internal.isDepartment && root.expandable

            onClicked: root.toggleExpanded()
        }
        Item {
            anchors.centerIn: parent
            height: DesignTokens.sizeHeightButtonMedium
            objectName: "ListItemPlatformRoom folder"
            visible: internal.isDepartment && !root.expandable
            width: DesignTokens.sizeHeightButtonMedium

            Icon {
                anchors.centerIn: parent
                color: DesignTokens.colorIconPrimary
                name: Icons.iconFolder
                size: DesignTokens.sizeIconMedium
            }
        }
        IndicatorRoomUserCount {
            id: userIndicatorItem

            anchors.centerIn: parent
            color: occupancy.size > 0 ? DesignTokens.colorBackgroundButtonAccentBase : DesignTokens.colorBackgroundButtonDefaultBase
            flatPlatformUserProxyModel: occupancy
            labelColor: occupancy.size > 0 ? DesignTokens.colorFontButtonAccent : DesignTokens.colorFontHint
            labelFontWeight: occupancy.size > 0 ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
            room: root.room
            size: DesignTokens.sizeHeightButtonMedium
            visible: !internal.isDepartment
        }
    }
    secondary.children: Row {
        height: parent ? parent.height : 0
        spacing: root.denseLayout ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall

        Icon {
            id: iconOnBreakItem

            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorIconSecondary
            name: Icons.iconFreeBreakfast
            objectName: "ListItemPlatformRoom break"
            size: DesignTokens.sizeIconSmall
            visible: false
        }
        ButtonRoundMore {
            id: moreOptionsButtonItem

            Accessible.name: text + ": " + root.text
            anchors.verticalCenter: parent.verticalCenter
            // The hosts' context dialogs open from here; without one it does nothing.
            enabled: !!app.dialogRoomContext
            flat: !root.contextDialogIsOpen
            text: I18n.dTr("subroom", "tr_open_room_details")
            visible: (root.showMoreOptionsButton && internal.controlsShown) || root.contextDialogIsOpen

            onClicked: {
                const dialog = app.dialogRoomContext;
                if (!root.moreOptionsOpensRoomContext || !dialog || !root.room)
                    return;
                if (root.contextDialogIsOpen)
                    dialog.close();
                else
                    dialog.open(root.room, moreOptionsButtonItem);
            }
        }
        ButtonAccent {
            id: joinButtonItem

            Accessible.name: text + ": " + root.text
            anchors.verticalCenter: parent.verticalCenter
            enabled: internal.canJoin && !internal.alreadyJoined && !internal.roomLocked
            minTextContentWidth: -1
            objectName: "ListItemPlatformRoom join"
            preferredWidth: root.denseLayout ? DesignTokens.sizeWidthButtonMinWidthXSmall : DesignTokens.sizeWidthButtonMinWidthSmall
            text: internal.roomLocked ? I18n.dTr("control", "tr_locked") : I18n.dTr("control", "tr_join")
            visible: !internal.isDepartment
                     && ((root.showJoinButton && internal.controlsShown) || root.contextDialogIsOpen || internal.alreadyJoined)

            onClicked: root.join()
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorIconSecondary
            name: Icons.iconChevronRight
            objectName: "ListItemPlatformRoom chevron"
            size: DesignTokens.sizeIconSmall
            visible: internal.isDepartment && !root.expandable
        }
    }

    FlatPlatformUserProxyModel {
        id: occupancy

        filterRoomId: root.room ? root.room.id : "invalid"
        filterSubroomId: root.subroom ? root.subroom.id : ""
        showResultsOnEmptyFilterString: true
    }
    // The directory's users come a moment after the row, so rows appear first.
    Timer {
        interval: 1
        running: true

        onTriggered: occupancy.sourceModel = App.platformManager ? App.platformManager.flatUserModel : null
    }
    QtObject {
        id: internal

        // Join state, first matching rule wins.
        readonly property var joinState: {
            const state = { "alreadyJoined": false, "canJoin": false, "roomLocked": false };
            const room = root.room;
            if (!room)
                return state;
            const service = App.clientService;
            const isJoinedRoom = !!service && service.roomId !== "" && service.roomId === room.id;
            const selfDirectoryUser = App.platformManager && App.platformManager.userModel ? App.platformManager.userModel.selfUser : null;
            if (room.isDepartment)
                return state;
            if (!room.joinable) {
                state.roomLocked = true;
                return state;
            }
            if (isJoinedRoom && app.selfUserIsInWaitingRoom === true)
                return state;
            if (root.platformUser && root.platformUser.inWaitingRoom && root.platformUser !== selfDirectoryUser)
                return state;
            if (isJoinedRoom && root.subroom && root.subroom.id === service.subroomId) {
                state.alreadyJoined = true;
                return state;
            }
            if (root.subroom && root.subroom.id !== service.subroomId) {
                state.canJoin = true;
                return state;
            }
            if (isJoinedRoom && service.connected) {
                state.alreadyJoined = true;
                return state;
            }
            if (!isJoinedRoom)
                state.canJoin = true;
            return state;
        }
        readonly property bool alreadyJoined: joinState.alreadyJoined
        readonly property bool canJoin: joinState.canJoin
        readonly property bool controlsShown: !(Platform.deviceDesktop && root.preferToShowControlsOnHover) || root.highlight
        readonly property bool isDepartment: !!root.room && root.room.isDepartment
        readonly property bool roomLocked: joinState.roomLocked
    }
}
