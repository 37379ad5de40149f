import QtQuick

// The action buttons of a dialog: a primary row at the right edge (or centred)
// and a secondary row at the left edge, both topPadding below the top.
Item {
    id: root

    property real bottomPadding: 0
    property bool horizontalCenterPrimaryRow: false
    property alias primary: primaryRowItem.data
    readonly property alias primaryRow: primaryRowItem
    property alias secondary: secondaryRowItem.data
    readonly property alias secondaryRow: secondaryRowItem
    property real topPadding: 0

    implicitHeight: Math.max(primaryRowItem.implicitHeight, secondaryRowItem.implicitHeight) + topPadding + bottomPadding
    implicitWidth: parent ? parent.width : 0

    Row {
        id: secondaryRowItem

        anchors.left: parent.left
        y: root.topPadding
    }

    Row {
        id: primaryRowItem

        x: root.horizontalCenterPrimaryRow ? Math.round((root.width - width) / 2) : root.width - width
        y: root.topPadding
    }
}
