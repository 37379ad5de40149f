import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The company's rooms as a plain column of room rows in the directory's
// order, each made only near the visible part of its list.
FocusScope {
    id: root

    property bool denseLayout: false

    height: column.height
    width: parent ? parent.width : 0

    RoomProxyModel {
        id: proxy

        showResultsOnEmptyFilterName: true
        sortType: RoomProxyModel.SortIndex
        sourceModel: App.platformManager ? App.platformManager.roomModel : null
    }
    Column {
        id: column

        width: root.width

        Repeater {
            model: proxy

            PlatformFlickableItemLoader {
                id: rowLoader

                required property int index
                required property var room

                focus: index === 0
                height: DesignTokens.sizeHeightListItemMedium
                width: root.width

                sourceComponent: ListItemPlatformRoom {
                    denseLayout: root.denseLayout
                    room: rowLoader.room
                }
            }
        }
    }
}
