import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Every static room of the company, wherever it lies in the tree, as one
// alphabetical list; hosts filter it (the favourites).
Column {
    id: root

    property bool allowMoreOptionsContextMenu: false
    property bool denseLayout: false
    readonly property real itemHeight: denseLayout ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium
    readonly property alias model: proxy
    property bool preferToShowControlsOnHover: false

    width: parent ? parent.width : 0

    RoomProxyModel {
        id: proxy

        departmentFilter: RoomProxyModel.ShowOnlyStaticRooms
        sortType: RoomProxyModel.Alphabetically
        sourceModel: App.platformManager ? App.platformManager.roomModel : null
    }
    Repeater {
        model: proxy

        PlatformFlickableItemLoader {
            id: rowLoader

            // The loader's own index: its viewport check reads it.
            required index
            required property Room room

            extendLoadMargin: 10 * root.itemHeight
            height: root.itemHeight
            width: root.width

            sourceComponent: ListItemPlatformRoom {
                id: row

                // The list's own more-options rule (below) answers the button.
                moreOptionsOpensRoomContext: false
                denseLayout: root.denseLayout
                moreOptionsButton.enabled: true
                preferToShowControlsOnHover: root.preferToShowControlsOnHover
                room: rowLoader.room

                RoomRowMoreOptions {
                    allowContextMenu: root.allowMoreOptionsContextMenu
                    roomRow: row
                }
            }
        }
    }
}
