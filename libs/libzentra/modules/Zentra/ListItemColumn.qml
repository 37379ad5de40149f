import QtQuick
import Zentra

// The scrollable column of rows: as tall as its rows unless its height is bound
// to less, then it scrolls (keys, focused rows brought into view). It gives the
// expandable sections inside it one group, so only one of them is open, and
// keeps its nested controls out of the Tab chain when full Tab navigation is
// off.
Flickable {
    id: root

    default property alias __data: column.data
    property bool allowTabShielding: true
    property alias bottomPadding: column.bottomPadding
    readonly property alias columnItem: column
    property ExclusiveActiveItemGroup exclusiveActiveItemGroup: ExclusiveActiveItemGroup {}
    property alias leftPadding: column.leftPadding
    property alias padding: column.padding
    property alias rightPadding: column.rightPadding
    property alias spacing: column.spacing
    property alias topPadding: column.topPadding

    contentHeight: column.implicitHeight
    contentWidth: width
    height: implicitHeight
    implicitHeight: column.implicitHeight + topMargin + bottomMargin
    implicitWidth: parent ? parent.width : 0

    Column {
        id: column

        spacing: 1
        width: root.contentItem.width
    }
}
