import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// A scrolling column with one group per subroom of `model`: the subroom's
// name over its participants (by name), those of `filterFlagsUserPresence`
// and, with `includeSpectators`, the spectators too. A group whose object
// goes takes its rows with it.
ListView {
    id: root

    property real defaultControlHeight: DesignTokens.sizeHeightButtonMedium
    property int filterFlagsUserPresence: UserProxyModel.FilterFlagsUserPresenceInRoom
    property bool includeSpectators: typeof app !== "undefined" && !!app && !!app.settings
                                     && app.settings.showSpectatorsOnSidebar.value === true
    property real itemHeight: DesignTokens.sizeHeightListItemXxSmall

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    objectName: "ListItemColumnParticipantList"

    delegate: Column {
        id: group

        required property var subroom

        width: root.width

        Text {
            color: DesignTokens.colorFontSecondary
            elide: Text.ElideRight
            height: root.itemHeight
            leftPadding: DesignTokens.sizeSpacingSmall
            rightPadding: DesignTokens.sizeSpacingSmall
            size: DesignTokens.sizeFontSmall
            text: group.subroom ? Utils.shownName(group.subroom.isLobby || group.subroom.name === ""
                                                  ? (app.currentRoom ? app.currentRoom.name : "") : group.subroom.name) : ""
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            weight: DesignTokens.weightFontMedium
            width: parent.width
        }
        Repeater {
            model: UserProxyModel {
                filterFlagsUserPresence: root.filterFlagsUserPresence
                filterFlagsUserType: root.includeSpectators ? UserProxyModel.FilterFlagsUserTypeNone
                                                            : UserProxyModel.FilterFlagsUserTypeParticipant
                                                              | UserProxyModel.FilterFlagsUserTypeSpectatorWithMediaShareActive
                filterSubroomId: group.subroom ? group.subroom.id : "\u0000"
                sortOrder: Qt.AscendingOrder
                sortType: UserProxyModel.SortName
                sourceModel: App.userModel
            }

            Text {
                required property var user

                Accessible.name: text
                Accessible.role: Accessible.ListItem
                elide: Text.ElideRight
                height: root.itemHeight
                leftPadding: DesignTokens.sizeSpacingMedium
                objectName: "ListItemColumnParticipantList user"
                rightPadding: DesignTokens.sizeSpacingSmall
                text: user ? Utils.shownName(user.name) : ""
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                width: root.width
            }
        }
    }
}
