import QtQuick

// Three areas in a row: the left one, the centre one centred in maximumWidth
// (moved by horizontalOffset) and the right one after it. The left area shows
// only while it is wider than its breakpoint; without it the centre starts at
// the left edge. In the dense layout the right area is its minimum wide.
Item {
    id: root

    property real defaultSpacing: 0
    property real denseSpacing: 0
    property bool denseLayout: false
    default property alias hCenterContent: centreRow.data
    readonly property alias hCenterContentItem: centreRow
    property real horizontalOffset: 0
    property real leftItemVisibilityBreakpoint: 10
    property alias leftContent: leftArea.data
    readonly property bool leftContentHidden: !internal.leftShown
    readonly property alias leftContentItem: leftArea
    property int maximumWidth: parent ? parent.width : 0
    property alias rightContent: rightArea.data
    readonly property alias rightContentItem: rightArea
    property real rightContentMinimumWidth: 10
    readonly property real spacing: denseLayout ? denseSpacing : defaultSpacing

    implicitHeight: Math.max(leftArea.childrenRect.height, centreRow.implicitHeight, rightArea.childrenRect.height)
    state: denseLayout ? "left_aligned_to_center_content" : ""

    states: State {
        name: "left_aligned_to_center_content"
    }

    QtObject {
        id: internal

        readonly property real centreWidth: centreRow.implicitWidth
        readonly property int leftX: Math.round((root.maximumWidth - centreWidth) / 2 + root.horizontalOffset)
        readonly property int leftWidth: Math.round(leftX - root.defaultSpacing)
        readonly property bool leftShown: leftWidth > root.leftItemVisibilityBreakpoint
        readonly property int centreX: leftShown ? leftX : 0
        readonly property int rightX: Math.round(root.maximumWidth - (centreX + centreWidth))
        readonly property int rightWidth: root.denseLayout ? Math.round(root.rightContentMinimumWidth)
                                                           : Math.round(Math.max(rightX - root.spacing, root.rightContentMinimumWidth))
    }

    Item {
        id: leftArea

        height: root.height
        visible: internal.leftShown
        width: visible ? internal.leftWidth : 0
    }
    Row {
        id: centreRow

        height: root.height
        x: internal.centreX
    }
    Item {
        id: rightArea

        height: root.height
        width: internal.rightWidth
        x: centreRow.x + centreRow.width + root.spacing
    }
}
