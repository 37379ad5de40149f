import QtQuick
import QtQuick as QQ
import Zentra
import Zentra.Controls

// Link text, underlined while hovered; clicks come from a control over the
// whole text, and a screen reader's press clicks it too. The link text is
// styled text: text from users or peers goes into it through Utils.escapeHtml.
Text {
    id: root

    readonly property alias baseControl: control
    property color colorDisabled
    property string linkText: ""

    signal clicked(var mouse)

    Accessible.focusable: enabled
    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.name: enabled ? ZentraUtils.htmlToRawText(linkText !== "" ? linkText : text) : ""
    Accessible.role: Accessible.Link
    baseUrl: "qrc:/"
    text: control.isHovered ? "<u>" + linkText + "</u>" : linkText
    textFormat: QQ.Text.StyledText

    Accessible.onPressAction: root.clicked(null)

    states: State {
        name: "disabled"
        when: !root.enabled

        PropertyChanges {
            target: root
            color: root.colorDisabled
        }
    }

    BaseControl {
        id: control

        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: true

        onClicked: mouse => root.clicked(mouse)
    }
}
