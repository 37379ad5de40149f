import QtQuick as QtQuick

// One glyph of the application's icon font: the characters of name are drawn
// in the family "CorvaneIcons" at pixel size size, and the font's character
// map picks the glyph. The colour is the text colour, which callers set.
QtQuick.Text {
    id: root

    // Kept for older callers: a second visibility switch (new callers use visible).
    property bool active: true
    // Kept for older callers; it has no effect.
    property bool colorize: true
    readonly property string iconFontFamily: "CorvaneIcons"
    property string name: source
    property int size: 24
    // Kept for older callers: name follows it until name itself is assigned.
    property string source: ""
    // Kept for older callers: whether an icon is set.
    readonly property bool sourceIsSet: text !== ""

    font.family: iconFontFamily
    font.pixelSize: size
    text: name
    textFormat: QtQuick.Text.PlainText
    visible: active && text !== ""
}
