import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The root page of the waiting-room control: the users who wait to be let
// in, a selection of several or all of them and their admission, with the
// waiting-room switch at the bottom. The selection holds only ids of users
// who are listed and may be admitted: it shrinks as soon as one leaves, is
// let in by someone else or turns to another state, and it starts empty
// whenever the page is shown anew.
ListSubView {
    id: root

    readonly property bool allUsersSelected: rowCount > 0 && selectedUsersIds.length === rowCount
    readonly property bool denseLayout: height < 500
    readonly property bool hasWaitingUsers: rowCount > 0
    readonly property var model: typeof app !== "undefined" && !!app ? app.waitingNonAdminProxyModel : null
    readonly property int rowCount: model ? model.size : 0
    property var selectedUsersIds: []

    signal goToWaitingRoomCustomMessage
    signal goToWaitingUserJoin

    // The ids of the listed users who may be admitted.
    function admissibleIds() {
        const ids = new Set();
        for (let i = 0; !!model && i < model.size; ++i) {
            const user = model.get(i);
            if (isUserInPermissibleState(user))
                ids.add(user.id);
        }
        return ids;
    }
    function admitSelectedUsers() {
        const listed = admissibleIds();
        const ids = selectedUsersIds.filter(id => listed.has(id));
        if (ids.length > 0)
            App.clientService.moveUsersToLobby(ids);
    }
    function deselectAllUsers() {
        if (selectedUsersIds.length > 0)
            selectedUsersIds = [];
    }
    function deselectUser(user) {
        if (!user)
            return;
        const id = user.id;
        if (selectedUsersIds.indexOf(id) !== -1)
            selectedUsersIds = selectedUsersIds.filter(selected => selected !== id);
    }
    function isUserInPermissibleState(user) {
        return !!user && (user.state === UserState.Connected || user.state === UserState.OnBreak);
    }
    function keepListedOnly() {
        if (selectedUsersIds.length === 0)
            return;
        const listed = admissibleIds();
        const kept = selectedUsersIds.filter(id => listed.has(id));
        if (kept.length !== selectedUsersIds.length)
            selectedUsersIds = kept;
    }
    function selectAllUsers() {
        if (!model)
            return;
        const ids = selectedUsersIds.slice();
        for (let i = 0; i < model.size; ++i) {
            const user = model.get(i);
            if (isUserInPermissibleState(user) && ids.indexOf(user.id) === -1)
                ids.push(user.id);
        }
        selectedUsersIds = ids;
    }
    function selectUser(user) {
        if (!user || selectedUsersIds.indexOf(user.id) !== -1)
            return;
        selectedUsersIds = selectedUsersIds.concat([user.id]);
    }

    autoSizeHeight: false
    objectName: "ListSubViewWaitingUserAdmit"
    showHeader: false
    title: I18n.dTr("panel", "tr_waiting_room_control")

    onActiveChanged: {
        if (!active)
            deselectAllUsers();
    }

    Zentra.BaseContentStructure {
        id: structure

        header: HeaderWaitingUserAdmit {
            denseLayout: root.denseLayout
            isAdmitPossible: root.selectedUsersIds.length > 0
            showBottomDivider: true
            visible: root.hasWaitingUsers
            width: structure.width

            onButtonAdmitClicked: {
                root.admitSelectedUsers();
                root.deselectAllUsers();
            }
        }
        backgroundLayer: InfoEmptyState {
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingMedium
            anchors.verticalCenter: parent.verticalCenter
            description: App.clientService.waitingRoomEnabled
                         ? I18n.dTr("waitingroom", "tr_waiting_room_empty_enabled_description")
                         : I18n.dTr("waitingroom", "tr_waiting_room_empty_disabled_description")
            descriptionPreferredWidth: 270
            icon.name: Icons.iconWaitingRoom
            objectName: "ListSubViewWaitingUserAdmit empty state"
            show: !root.hasWaitingUsers
            text: App.clientService.waitingRoomEnabled ? I18n.dTr("waitingroom", "tr_waiting_room_empty_enabled_title")
                                                       : I18n.dTr("waitingroom", "tr_waiting_room_empty_disabled_title")
        }
        contentFixed: Item {
            anchors.fill: parent
            visible: root.hasWaitingUsers

            ListItemCheckBox {
                id: selectAllRow

                boldLabel: true
                checked: root.allUsersSelected
                contentLeftMargin: DesignTokens.sizeSpacingXxSmall
                objectName: "ListSubViewWaitingUserAdmit select all"
                preferredHeight: root.denseLayout ? DesignTokens.sizeHeightListItemXxxSmall
                                                  : DesignTokens.sizeHeightListItemXxSmall
                text: I18n.dTr("control", "tr_select_all")
                width: parent.width
                y: DesignTokens.sizeSpacingXxSmall

                onClicked: {
                    if (checked)
                        root.deselectAllUsers();
                    else
                        root.selectAllUsers();
                }
            }
            ListView {
                id: list

                activeFocusOnTab: true
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: selectAllRow.bottom
                bottomMargin: DesignTokens.sizeSpacingXSmall
                clip: true
                keyNavigationEnabled: true
                model: root.model
                objectName: "ListSubViewWaitingUserAdmit list"
                reuseItems: true
                spacing: 1
                topMargin: 1

                delegate: ListItemRoomUserWaitingRoomAdmit {
                    id: row

                    // (The row's own user property is typed; the role comes in by the model.)
                    required property var model

                    readonly property bool admissible: root.isUserInPermissibleState(user)

                    checkable: admissible
                    checked: root.selectedUsersIds.indexOf(userId) !== -1
                    denseLayout: root.denseLayout
                    focus: ListView.isCurrentItem
                    preferredHeight: root.denseLayout ? DesignTokens.sizeHeightListItemXxSmall
                                                      : DesignTokens.sizeHeightListItemXSmall
                    user: model.user
                    userCanBeAdmitted: admissible
                    width: ListView.view.width

                    onAdmissibleChanged: {
                        if (!admissible)
                            root.deselectUser(user);
                    }
                    onWantsToggleChecked: {
                        if (checked)
                            root.deselectUser(user);
                        else
                            root.selectUser(user);
                    }
                }
            }
            PanelFadeout {
                anchors.top: list.top
                objectName: "ListSubViewWaitingUserAdmit top fade"
                show: !list.atYBeginning
            }
            PanelFadeout {
                anchors.bottom: list.bottom
                invert: true
                objectName: "ListSubViewWaitingUserAdmit bottom fade"
                show: !list.atYEnd
            }
        }
        footer: FooterWaitingRoomAdmit {
            denseLayout: root.denseLayout
            width: structure.width

            onGoToWaitingRoomCustomMessage: root.goToWaitingRoomCustomMessage()
            onGoToWaitingUserJoin: root.goToWaitingUserJoin()
        }
    }

    // The selection follows the list: a user about to leave it is dropped
    // first, and after a removal or a reset only listed ids stay. (The page's
    // default property is its body, so the watcher is held by a property.)
    readonly property Connections modelWatcher: Connections {
        function onModelReset() {
            root.keepListedOnly();
        }
        function onRowsRemoved() {
            root.keepListedOnly();
        }
        function onUserAboutToBeRemoved(user) {
            root.deselectUser(user);
        }

        target: root.model
    }
}
