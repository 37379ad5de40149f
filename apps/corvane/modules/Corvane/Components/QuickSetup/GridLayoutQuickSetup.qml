import QtQuick
import QtQuick.Layouts
import Zentra

// The two columns of the quick setup, sharing the width in the ratio
// leftColumnPreferredWidth to 1 (each at most the small breakpoint wide) and
// meeting in the middle; with one column both are centred.
GridLayout {
    id: root

    readonly property real leftColumnItemWidth: internal.leftWidth
    property real leftColumnPreferredWidth: 1.2
    readonly property alias leftContent: leftColumn.contentStructure
    readonly property real rightColumnItemWidth: internal.rightWidth
    readonly property alias rightContent: rightColumn.contentStructure

    columns: 2

    QtObject {
        id: internal

        readonly property real available: Math.max(0, root.width - (twoColumns ? root.columnSpacing : 0))
        readonly property real leftWidth: twoColumns ? Math.min(ScreenBreakpoints.breakpointSM, available * share)
                                                     : Math.min(ScreenBreakpoints.breakpointSM, available)
        readonly property real rightWidth: twoColumns ? Math.min(ScreenBreakpoints.breakpointSM, available * (1 - share))
                                                      : Math.min(ScreenBreakpoints.breakpointSM, available)
        // (Qt 6.4's layouts have no stretch factors: the widths are computed.)
        readonly property real share: root.leftColumnPreferredWidth / (root.leftColumnPreferredWidth + 1)
        readonly property bool twoColumns: root.columns > 1
    }

    ColumnItemQuickSetup {
        id: leftColumn

        Layout.alignment: (internal.twoColumns ? Qt.AlignRight : Qt.AlignHCenter) | Qt.AlignTop
        Layout.preferredHeight: implicitHeight
        Layout.preferredWidth: internal.leftWidth
    }
    ColumnItemQuickSetup {
        id: rightColumn

        Layout.alignment: (internal.twoColumns ? Qt.AlignLeft : Qt.AlignHCenter) | Qt.AlignTop
        Layout.preferredHeight: implicitHeight
        Layout.preferredWidth: internal.rightWidth
    }
}
