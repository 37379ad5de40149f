import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The options of the waiting-room admission list: how the waiting
// participants are sorted (kept in the list's model only), the welcome note,
// and letting waiting participants in.
SelectMenu {
    id: root

    readonly property var waitingModel: app.waitingNonAdminProxyModel

    signal goToWaitingRoomCustomMessage
    signal goToWaitingUserJoin

    component ActionRow: ListItemSelectMenuSingleLine {
        id: actionRow

        property string iconName: ""

        width: parent ? parent.width : 0

        primary.children: IconListItem {
            anchors.centerIn: parent
            name: actionRow.iconName
        }
        secondary.children: IconListItem {
            name: Icons.iconChevronRight
        }
    }
    component SortRow: ListItemSelectMenuRadioButton {
        property int sortType: 0

        checked: !!root.waitingModel && root.waitingModel.sortType === sortType
        highlightWhenChecked: false
        width: parent ? parent.width : 0

        onClicked: {
            if (root.waitingModel)
                root.waitingModel.sortType = sortType;
        }
    }

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
    behavior.attached.target: parent ? parent : root
    behavior.attached.verticalMargin: parent ? parent.height + DesignTokens.sizeSpacingXSmall : 0
    behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Strict
    closeOnSelect: false
    preferredWidth: DesignTokens.sizeWidthContextMenuXLarge
    title: I18n.dTr("control", "tr_sorting")

    ListCategory {
        objectName: "DialogWaitingRoomContext sorting"
        text: I18n.dTr("control", "tr_sorting")
        width: parent ? parent.width : 0
    }
    SortRow {
        objectName: "DialogWaitingRoomContext sort arrival"
        sortType: UserProxyModel.SortStageAppearanceTime
        text: I18n.dTr("control", "tr_sort_arrival_time")
    }
    SortRow {
        objectName: "DialogWaitingRoomContext sort name"
        sortType: UserProxyModel.SortName
        text: I18n.dTr("control", "tr_sort_alphabetical")
    }
    ListDivider {
        width: parent ? parent.width : 0
    }
    ActionRow {
        iconName: Icons.iconModeEdit
        objectName: "DialogWaitingRoomContext welcome note"
        text: I18n.dTr("waitingroom", "tr_edit_welcome_text")

        onClicked: root.goToWaitingRoomCustomMessage()
    }
    ListDivider {
        width: parent ? parent.width : 0
    }
    ActionRow {
        iconName: Icons.iconAccountSupervisorCircle
        objectName: "DialogWaitingRoomContext join waiting"
        text: I18n.dTr("waitingroom", "tr_join_waiting_users")

        onClicked: root.goToWaitingUserJoin()
    }
}
