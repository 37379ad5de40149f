import QtQuick
import QtQuick as QQ
import Zentra

// Stand-in: replaced by the real type later.
QQ.Text {
    id: root

    property bool accessible: true
    property bool heading: false
    readonly property string rawText: textFormat === QQ.Text.PlainText ? text : ZentraUtils.htmlToRawText(text)
    property real size: 15
    property int weight: 400

    font.family: SystemFont.fontFamily
    font.pixelSize: size * SystemFont.fontScaleFactor
    font.weight: weight
    textFormat: QQ.Text.PlainText

    Accessible.name: rawText
    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    Accessible.ignored: rawText === "" || !visible || !accessible || DialogCheck.isBehindDialog
}
