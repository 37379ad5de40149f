import QtQuick

// The colours of one part of a control (background, border) per state.
QtObject {
    property color flat
    property color focused
    property color highlight: hover
    property color hover
    property color pressed
    property color up
}
