import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// The root page of a file's menu and of the selection's menu: pin to lobby,
// access, more and delete. Which entries show is the owner's choice; the
// entries only ask, the owner acts.
ListSubView {
    id: root

    property bool canChangeVisibility: false
    property bool canDelete: false
    property bool canReport: true
    property bool shareWithLobbyChecked: false
    property bool shareWithLobbyVisible: false

    signal accessLevelRequested
    signal deleteRequested
    signal moreRequested
    signal shareWithLobbyRequested(bool share)

    autoSizeHeight: true
    isRootView: true
    showHeader: false

    Column {
        width: parent ? parent.width : 0

        ListItemSelectMenuCheckBox {
            id: pinItem

            checked: root.shareWithLobbyChecked
            objectName: "FileShareMenuContextBase pin"
            text: I18n.dTr("file_share", "tr_file_share_context_menu_share_with_lobby")
            visible: root.shareWithLobbyVisible
            width: parent.width

            onClicked: root.shareWithLobbyRequested(!root.shareWithLobbyChecked)

            secondary.children: Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconPushPin
                size: DesignTokens.sizeIconSmall
            }
        }
        DividerFullBleed {
            visible: pinItem.visible && accessItem.visible
        }
        ListItemSelectMenuSingleLine {
            id: accessItem

            objectName: "FileShareMenuContextBase access"
            text: I18n.dTr("file_share", "tr_file_share_context_menu_visibility")
            visible: root.canChangeVisibility
            width: parent.width

            onClicked: root.accessLevelRequested()

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: Icons.iconLockPerson
                size: DesignTokens.sizeIconSmall
            }
            secondary.children: Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconChevronRight
                size: DesignTokens.sizeIconSmall
            }
        }
        ListItemSelectMenuSingleLine {
            objectName: "FileShareMenuContextBase more"
            text: I18n.dTr("control", "tr_more")
            visible: root.canReport
            width: parent.width

            onClicked: root.moreRequested()

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: Icons.iconMoreHoriz
                size: DesignTokens.sizeIconSmall
            }
            secondary.children: Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconChevronRight
                size: DesignTokens.sizeIconSmall
            }
        }
        DividerFullBleed {
            visible: root.canReport
        }
        ListItemSelectMenuSingleLine {
            id: deleteItem

            enabled: root.canDelete
            objectName: "FileShareMenuContextBase delete"
            text: I18n.dTr("file_share", "tr_file_share_context_menu_delete")
            width: parent.width

            onClicked: root.deleteRequested()

            primary.children: IconListItem {
                anchors.centerIn: parent
                color: deleteItem.enabled ? DesignTokens.colorIconSecondary : DesignTokens.colorIconHint
                name: Icons.iconDelete
                size: DesignTokens.sizeIconSmall
            }
        }
    }
}
