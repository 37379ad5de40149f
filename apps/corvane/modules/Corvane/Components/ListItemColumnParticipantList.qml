import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The participant list: one group per subroom of `model`, in the model's
// order, each with its participants (those of `filterFlagsUserPresence`, and
// with `includeSpectators` the spectators too). It scrolls when its height
// is bound to less than its groups need.
ListItemColumn {
    id: root

    readonly property alias count: groups.count
    property real defaultControlHeight: DesignTokens.sizeHeightButtonMedium
    property bool displayDivider: false
    property int filterFlagsUserPresence: UserProxyModel.FilterFlagsUserPresenceInRoom
    property bool includeSpectators: !!app.settings && app.settings.showSpectatorsOnSidebar.value === true
    property real itemHeight: DesignTokens.sizeHeightListItemXxSmall
    property var model: null

    objectName: "ListItemColumnParticipantList"

    Repeater {
        id: groups

        model: root.model

        ListItemRoomSubroom {
            required subroom

            defaultControlHeight: root.defaultControlHeight
            displayDivider: root.displayDivider
            filterFlagsUserPresence: root.filterFlagsUserPresence
            includeSpectators: root.includeSpectators
            itemHeight: root.itemHeight
        }
    }
}
