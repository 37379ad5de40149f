import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The classic tab bar: text tabs in a row that scrolls sideways, above a
// divider across the whole width; an underline slides to the selected tab.
// The owner sets selectedButton. Without a visible tab it takes no width.
Item {
    id: root

    default property alias content: tabRow.data
    property real leftMargin: 0
    property real rightMargin: 0
    property UIKit.TabBarClassicItem selectedButton: null
    property alias spacing: tabRow.spacing
    readonly property alias underline: underlineItem

    implicitHeight: tabRow.implicitHeight
    width: internal.hasVisibleTab && parent ? parent.width : 0

    QtObject {
        id: internal

        // (Reading each child's visible makes the binding follow every show and hide.)
        readonly property bool hasVisibleTab: {
            let found = false;
            for (let i = 0; i < tabRow.children.length; ++i)
                found = tabRow.children[i].visible || found;
            return found;
        }
    }

    UIKit.Flickable {
        id: tabFlickable

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: height
        contentWidth: tabRow.implicitWidth + root.leftMargin + root.rightMargin
        flickableDirection: Flickable.HorizontalFlick
        leftMargin: root.leftMargin
        rightMargin: root.rightMargin

        Row {
            id: tabRow

            height: parent.height
            spacing: DesignTokens.sizeSpacingXSmall
        }

        Rectangle {
            id: underlineItem

            color: DesignTokens.colorFeedbackInfoBase
            height: 2
            width: root.selectedButton ? root.selectedButton.width : 0
            x: root.selectedButton ? root.selectedButton.x : 0
            y: tabRow.height - height

            Behavior on x {
                UIKit.XAnimator {
                    duration: DesignTokens.timeDurationFast
                }
            }
        }
    }

    UIKit.DividerFullBleed {
        anchors.bottom: parent.bottom
    }
}
