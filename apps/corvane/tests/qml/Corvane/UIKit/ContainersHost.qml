import QtQuick
import QtQuick.Templates as T
import Corvane.UIKit

// One of each scrolling container and stack, for the token table.
Item {
    readonly property alias column: column
    readonly property alias controller: controller
    readonly property alias flickable: flickable
    readonly property alias grid: grid
    readonly property alias list: list
    readonly property alias push: push
    readonly property var scrollBar: flickable.T.ScrollBar.vertical
    readonly property alias stack: stack

    width: 400
    height: 400

    Flickable {
        id: flickable

        contentHeight: 1000
        height: 100
        width: 100
    }

    ListView {
        id: list

        height: 100
        model: 3
        width: 100

        delegate: Item {
            height: 50
            width: 100
        }
    }

    ItemGrid {
        id: grid

        height: 100
        width: 100
    }

    ListItemColumn {
        id: column

        height: 100
        width: 100
    }

    StackView {
        id: stack
    }

    BasePushView {
        id: push
    }

    ViewController {
        id: controller
    }
}
