import QtQuick
import QtQuick as QtQuick
import Zentra

// Static rich text with styled links; its users handle linkActivated. HTML is
// shown as given: text from users or peers must pass through Utils.escapeHtml
// before it goes into richText (or externalCss). Pictures of the markup come
// from qrc: (a relative source resolves there).
Text {
    id: root

    readonly property string css: "<style>a { color: " + linkColor + "; } " + externalCss + "</style>"
    // Further style rules, placed after the link rule.
    property string externalCss: ""
    property string richText: ""

    baseUrl: "qrc:/"
    text: css + richText
    textFormat: QtQuick.Text.RichText
    wrapMode: QtQuick.Text.Wrap

    MouseArea {
        acceptedButtons: Qt.NoButton
        anchors.fill: parent
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
