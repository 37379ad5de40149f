import QtQuick

// The strip at the stage's bottom edge from which rising particles start.
Item {
    property real widthRatio: 0.8

    anchors.bottom: parent.bottom
    anchors.horizontalCenter: parent.horizontalCenter
    height: 50
    width: parent.width * widthRatio
}
