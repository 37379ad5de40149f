import QtQuick
import Corvane.UIKit

// The separator between groups of rows: a divider with an extra-small space
// above and below.
Column {
    id: root

    property bool addBottomSpacing: true
    property bool addSpacing: true
    property bool addTopSpacing: true
    readonly property alias dividerItem: dividerLine
    property alias leftPadding: dividerLine.leftPadding
    property alias padding: dividerLine.padding
    property alias rightPadding: dividerLine.rightPadding

    width: parent ? parent.width : 0

    SpacingXSmall {
        visible: root.addSpacing && root.addTopSpacing
    }
    Divider {
        id: dividerLine
    }
    SpacingXSmall {
        visible: root.addSpacing && root.addBottomSpacing
    }
}
