import QtQuick
import QtQuick as QtQuick
import Zentra

// A row of a primary text above a description. Both wrap by default, so the row
// grows with its text beyond the preferred height; with multilineText false each
// stays on one line, elided. The description takes the primary text's line
// limit. Screen readers read the row, not its texts.
BaseListItem {
    id: root

    readonly property alias column: column
    property alias description: secondaryText.text
    property bool multilineText: true
    readonly property alias primaryText: primaryText
    readonly property alias secondaryText: secondaryText
    property alias text: primaryText.text
    property int wrapMode: QtQuick.Text.Wrap

    Accessible.description: visible && secondaryText.rawText !== "" ? secondaryText.rawText : ""
    Accessible.name: visible && primaryText.rawText !== "" ? primaryText.rawText : ""
    contentHeight: column.height

    content.children: Column {
        id: column

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        Text {
            id: primaryText

            Accessible.description: root.description
            accessible: false
            elide: QtQuick.Text.ElideRight
            width: column.width
            wrapMode: root.multilineText ? root.wrapMode : QtQuick.Text.NoWrap
        }

        Text {
            id: secondaryText

            accessible: false
            elide: QtQuick.Text.ElideRight
            maximumLineCount: primaryText.maximumLineCount
            visible: text !== ""
            width: column.width
            wrapMode: primaryText.wrapMode
        }
    }
}
