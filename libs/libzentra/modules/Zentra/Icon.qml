import QtQuick
import QtQuick as QQ

// Stand-in: replaced by the real type later.
QQ.Text {
    property bool active: true
    property real size: 24
    property string source: ""
    readonly property bool sourceIsSet: source !== ""

    width: size
    height: size
    font.family: "CorvaneIcons"
    font.pixelSize: size
    horizontalAlignment: QQ.Text.AlignHCenter
    verticalAlignment: QQ.Text.AlignVCenter
    text: source
    textFormat: QQ.Text.PlainText
    visible: active && sourceIsSet
    Accessible.ignored: true
}
