import QtQuick

// A horizontal rule one pixel high across its parent.
Rectangle {
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    implicitHeight: 1
}
