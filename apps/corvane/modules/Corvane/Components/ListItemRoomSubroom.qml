import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Models
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// One subroom group of the participant list: the header (name, expand
// button, user count, group options and join) over the subroom's
// participants. The group opens by itself when it lists someone or is the
// self user's subroom; an empty group of another subroom cannot be opened.
// Rows are made one by one after a short random delay each, so a large room
// spreads its work.
Column {
    id: root

    readonly property bool allowedToJoin: !!subroom && !isCurrentSubroom
    readonly property bool alwaysShowSecondaryControls: Platform.primaryInputDeviceTouch
    readonly property bool contextDialogIsOpen: !!app.dialogSubroomContext && app.dialogSubroomContext.isOpen === true
                                                && !!subroom && app.dialogSubroomContext.subroom === subroom
    property real defaultControlHeight: DesignTokens.sizeHeightButtonMedium
    property bool displayDivider: false
    property int filterFlagsUserPresence: UserProxyModel.FilterFlagsUserPresenceInRoom
    readonly property alias header: headerItem
    property bool includeSpectators: false
    readonly property bool isCurrentSubroom: !!app.selfUser && !!subroom && app.selfUser.subroomId === subroomId
    property real itemHeight: DesignTokens.sizeHeightListItemXxSmall
    property var subroom: null
    readonly property string subroomId: subroom ? subroom.id : ""
    readonly property alias userModel: users

    function join() {
        if (allowedToJoin)
            App.clientService.subroomId = subroomId;
    }
    function toggleContextDialog() {
        const dialog = app.dialogSubroomContext;
        if (!dialog)
            return;
        if (contextDialogIsOpen)
            dialog.close();
        else if (!app.helpers || !app.helpers.canShowSubroomContextDialog(subroom))
            return;
        else if (optionsButton.visible)
            dialog.openAtItem(subroom, optionsButton, internal.category);
        else if (Platform.deviceMobile)
            dialog.openAtItem(subroom, null, internal.category);
    }

    objectName: "ListItemRoomSubroom"
    width: parent ? parent.width : 0

    onContextDialogIsOpenChanged: {
        if (!contextDialogIsOpen)
            Utils.forceActiveFocusWithLastReason(headerItem);
    }
    onSubroomChanged: {
        const dialog = app.dialogSubroomContext;
        if (dialog && dialog.isOpen && internal.shownSubroom && dialog.subroom === internal.shownSubroom)
            dialog.updateTargetItem(root);
        internal.shownSubroom = subroom;
    }
    onVisibleChanged: {
        if (visible)
            internal.focusSelfRow();
    }
    Component.onCompleted: internal.shownSubroom = subroom
    Component.onDestruction: {
        if (contextDialogIsOpen)
            app.dialogSubroomContext.close();
    }

    ListItemSingleLine {
        id: headerItem

        readonly property bool controlsShown: root.alwaysShowSecondaryControls || isHovered

        Accessible.name: I18n.dTr("accessible", "tr_press_to_join") + " " + I18n.dTr("accessible", "tr_breakout_group")
                         + " " + text
        Accessible.role: Accessible.Button
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        boldLabel: root.isCurrentSubroom || highlight
        highlight: isHovered || root.contextDialogIsOpen
        interactive: true
        objectName: "ListItemRoomSubroom header"
        preferredHeight: root.itemHeight
        primaryText.size: DesignTokens.sizeFontMedium
        showPressedBackgroundColor: Platform.primaryInputDeviceTouch
        text: Utils.shownName(app.getSubroomName(root.subroom, app.currentRoom))

        Accessible.onPressAction: root.join()
        onClicked: mouse => {
            if (!mouse) {
                // The interaction key joins.
                root.join();
            } else if (Platform.primaryInputDeviceTouch) {
                root.join();
            } else if (mouse.button === Qt.RightButton && !!app.dialogSubroomContext && internal.canShowContextDialog) {
                app.dialogSubroomContext.openAtPoint(root.subroom, root, headerItem.mapToItem(root, mouse.x, mouse.y));
            }
        }

        Connections {
            function onDoubleClicked(mouse) {
                if (Platform.primaryInputDeviceMouse && mouse.button === Qt.LeftButton)
                    root.join();
            }

            target: headerItem.mouseArea
        }

        primary.children: Item {
            anchors.fill: parent

            ButtonRoundExpand {
                anchors.centerIn: parent
                colorContentDisabled: !root.isCurrentSubroom && users.size === 0 ? DesignTokens.colorFontButtonDisabled
                                                                                  : colorContentFlat
                colorContentFlat: DesignTokens.colorIconSecondary
                enabled: internal.expandAllowed
                expanded: internal.expandUserList
                flat: true
                icon.name: root.isCurrentSubroom ? Icons.iconDot
                                                 : expanded ? Icons.iconArrowDropDown : Icons.iconArrowDropRight
                objectName: "ListItemRoomSubroom expand"
                size: root.defaultControlHeight

                onClicked: internal.expandPreferred = !internal.expandPreferred
            }
        }
        secondary.children: Row {
            height: parent ? parent.height : 0
            spacing: DesignTokens.sizeSpacingXxSmall

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                border.color: DesignTokens.colorFontHint
                border.width: 1
                color: "transparent"
                height: countText.implicitHeight + DesignTokens.sizeSpacingXxSmall
                objectName: "ListItemRoomSubroom count"
                radius: height / 2
                visible: !internal.expandUserList && users.size > 0
                         && (Platform.deviceMobile || !headerItem.controlsShown)
                width: Math.max(countText.implicitWidth + DesignTokens.sizeSpacingXxSmall, DesignTokens.sizeSpacingMedium)

                Text {
                    id: countText

                    anchors.centerIn: parent
                    color: DesignTokens.colorFontHint
                    size: DesignTokens.sizeFontSmall
                    text: String(users.size)
                }
            }
            ButtonUserListPermission {
                id: optionsButton

                anchors.verticalCenter: parent.verticalCenter
                checkable: false
                enabled: visible
                icon.name: Icons.iconMoreVert
                objectName: "ListItemRoomSubroom options"
                size: root.defaultControlHeight
                text: I18n.dTr("dialog", "tr_group_context_dialog")
                visible: internal.canShowContextDialog && (root.contextDialogIsOpen || headerItem.controlsShown)

                onClicked: root.toggleContextDialog()
                onVisibleChanged: {
                    if (!visible && root.contextDialogIsOpen)
                        app.dialogSubroomContext.close();
                }
            }
            ButtonAccent {
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.allowedToJoin
                implicitHeight: root.defaultControlHeight
                objectName: "ListItemRoomSubroom join"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
                text: I18n.dTr("subroom", "tr_join")
                visible: root.contextDialogIsOpen || headerItem.controlsShown

                onClicked: root.join()
            }
        }
    }
    Column {
        id: userList

        objectName: "ListItemRoomSubroom users"
        spacing: 1
        visible: internal.expandUserList
        width: parent.width

        Repeater {
            model: users

            // Made after its own random delay; until then it takes no height.
            // The row is made over several slices of the event loop, its items
            // placed before any of their bindings have run (the row with its
            // role and not yet its name): until it is whole it stays hidden,
            // which moves nothing, as the loader has no height until then.
            Loader {
                id: rowLoader

                required property var user

                active: false
                asynchronous: true
                visible: status === Loader.Ready
                width: userList.width

                sourceComponent: ListItemRoomUser {
                    defaultControlHeight: root.defaultControlHeight
                    preferredHeight: root.itemHeight
                    user: rowLoader.user

                    Component.onCompleted: {
                        if (isSelfUser)
                            internal.focusSelfRow();
                    }
                    onIsSelfUserChanged: {
                        if (isSelfUser)
                            internal.focusSelfRow();
                    }
                }

                Timer {
                    interval: MathHelper.getRndInteger(10, 400)
                    running: true

                    onTriggered: rowLoader.active = true
                }
            }
        }
    }
    ListDivider {
        leftPadding: rightPadding + headerItem.primarySize + headerItem.contentLeftMargin
        visible: root.displayDivider
    }

    UserProxyModelBase {
        id: users

        filterFlagsUserPresence: root.filterFlagsUserPresence
        filterSubroomId: root.subroomId !== "" ? root.subroomId : "\u0000"
        includeSpectators: root.includeSpectators
        includeSpectatorsWithMediaShareActive: true
        includeSpectatorsWithRaisedHand: internal.raisedHandsShown
        raisedHandsAlwaysOnTop: internal.raisedHandsShown
    }
    QtObject {
        id: internal

        readonly property bool canShowContextDialog: !!app.helpers && app.helpers.canShowSubroomContextDialog(root.subroom)
        readonly property string category: "room_subroom"
        readonly property bool expandAllowed: users.size >= minAutoExpandUserCount || root.isCurrentSubroom
        property bool expandPreferred: true
        readonly property bool expandUserList: expandAllowed && expandPreferred
        readonly property int minAutoExpandUserCount: 1
        readonly property bool raisedHandsShown: !!app.helpers && app.helpers.localUserIsAllowedToDisplayRaisedHands()
        property var shownSubroom: null

        // The self user's row takes the focus, so the list scrolls to it.
        function focusSelfRow() {
            if (!root.visible || !expandUserList)
                return;
            for (let i = 0; i < userList.children.length; ++i) {
                const loader = userList.children[i];
                if (loader.item && loader.item.isSelfUser) {
                    Utils.forceActiveFocusWithLastReason(loader.item);
                    return;
                }
            }
        }
    }
}
