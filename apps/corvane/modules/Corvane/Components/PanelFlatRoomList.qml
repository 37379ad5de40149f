import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The rooms of the directory a proxy lets through, as a plain column of room
// rows, each made only near the visible part of its list.
Column {
    id: root

    property bool denseLayout: false
    readonly property alias roomProxyModel: proxy

    width: parent ? parent.width : 0

    RoomProxyModel {
        id: proxy

        showResultsOnEmptyFilterName: true
        sortType: RoomProxyModel.SortIndex
        sourceModel: App.platformManager ? App.platformManager.roomModel : null
    }
    Repeater {
        model: proxy

        PlatformFlickableItemLoader {
            id: rowLoader

            required property int index
            required property var room

            height: DesignTokens.sizeHeightListItemMedium
            width: root.width

            sourceComponent: ListItemPlatformRoom {
                denseLayout: root.denseLayout
                room: rowLoader.room
            }
        }
    }
}
