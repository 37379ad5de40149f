import QtQuick

// One invisible letter laid out at start-up, so the first visible text is
// created without a lag and the medium font weight appears consistently.
Text {
    text: "a"
    textFormat: Text.PlainText
    visible: false
}
