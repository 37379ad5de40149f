import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// A horizontal row of controls that scrolls when it is too narrow and, with two
// or more visible controls, acts as one keyboard-navigation group: with the
// smart scheme it is a single Tab stop whose controls Left and Right walk (no
// wrap-around; at either end the key passes on), and the controls inside leave
// the Tab chain to it. With full Tab navigation each control is its own Tab
// stop. With fewer than two visible controls the row is inert. The row's own
// mouse handling is off: clicks belong to its controls.
BaseControl {
    id: root

    default property alias __data: row.data
    property bool allowTabShielding: includeInKeyNavigation
    property alias background: background
    readonly property bool includeInKeyNavigation: visibleItemCount > 1
    readonly property alias itemCount: row.itemCount
    property alias row: row
    property alias spacing: row.spacing
    readonly property alias visibleItemCount: row.visibleItemCount

    Accessible.ignored: !includeInKeyNavigation || !enabled || DialogCheck.isBehindDialog
    Accessible.role: Accessible.List
    activeFocusOnKeyboardNav: false
    activeFocusOnTab: includeInKeyNavigation && !ZentraAccessibility.fullTabNavigation
    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth
    keyboardInteractionEnabled: includeInKeyNavigation
    keyboardNavigationDirection: KeyboardControl.Horizontal
    keyboardNavigationTarget: row
    mouseInteractionEnabled: false

    Rectangle {
        id: background

        anchors.fill: parent
        visible: false
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        clip: canScroll
        contentHeight: row.height
        contentWidth: row.implicitWidth

        Row {
            id: row

            // Children the row holds, and those shown (a Repeater that makes
            // controls is not one of them).
            property int itemCount: internal.count(children, false)
            property int visibleItemCount: internal.count(children, true)

            height: Math.max(root.height, implicitHeight)
            width: Math.max(root.width, implicitWidth)

            // A row hidden while scrolled would keep a content position that
            // nothing corrects: it comes back at the start.
            onVisibleChanged: {
                flickable.contentX = 0;
                flickable.contentY = 0;
            }
        }
    }

    DialogLayerHelper {}

    QtObject {
        id: internal

        // (Reading each child's visible makes the binding follow every show and hide.)
        function count(items, visibleOnly) {
            let n = 0;
            for (let i = 0; i < items.length; ++i) {
                const item = items[i];
                if (item instanceof Repeater)
                    continue;
                if (!visibleOnly || item.visible)
                    ++n;
            }
            return n;
        }
    }
}
