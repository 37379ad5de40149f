import QtQuick
import QtQuick as QtQuick
import Zentra

// A row of one line: the primary text, as wide as it needs up to the whole
// slot, and the description to its right in what remains, elided first. The
// description shows one line, or four where the row declares a multilineText
// property that is true. Screen readers read the row, not its texts.
BaseListItem {
    id: root

    property alias description: secondaryText.text
    readonly property alias primaryText: primaryText
    readonly property alias secondaryText: secondaryText
    property alias text: primaryText.text
    property real textSpacing: 0

    Accessible.description: visible && secondaryText.rawText !== "" ? secondaryText.rawText : ""
    Accessible.name: visible && primaryText.rawText !== "" ? primaryText.rawText : ""
    contentHeight: Math.max(primaryText.contentHeight, secondaryText.contentHeight)

    content.children: Item {
        id: item

        anchors.fill: parent

        Text {
            id: primaryText

            accessible: false
            anchors.verticalCenter: parent.verticalCenter
            elide: QtQuick.Text.ElideRight
            width: Math.min(implicitWidth, item.width)
            x: 0
        }

        Text {
            id: secondaryText

            accessible: false
            anchors.verticalCenter: parent.verticalCenter
            elide: QtQuick.Text.ElideRight
            maximumLineCount: internal.row.hasOwnProperty("multilineText") && internal.row.multilineText === true ? 4 : 1
            visible: text !== ""
            width: item.width - x
            x: primaryText.width + root.textSpacing
        }
    }

    QtObject {
        id: internal

        // (Untyped: a derived row or an instance may declare multilineText.)
        readonly property var row: root
    }
}
