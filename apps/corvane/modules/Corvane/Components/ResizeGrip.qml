import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// A drag handle on the boundary between two parts of a layout. It resizes
// nothing itself: it reports how far the mouse has travelled since the press,
// in global coordinates (to the right for a tall grip, upwards for a wide
// one), and its user turns that into a size.
Item {
    id: root

    property real interactionMargin: DesignTokens.sizeSpacingXxSmall
    readonly property alias resizing: internal.resizing

    signal reset
    signal resize(int offset)
    signal start
    signal stopped

    enabled: visible && Platform.primaryInputDeviceMouse
    z: 999

    QtObject {
        id: internal

        property bool hovered: false
        property point initialCursorPosition: Qt.point(0, 0)
        property bool resizing: false
        // A wide, flat grip between items stacked above each other.
        readonly property bool vertical: root.height < root.width
    }

    Rectangle {
        anchors.centerIn: parent
        color: DesignTokens.colorBackgroundScrollbarBase
        height: internal.vertical ? 4 : 56
        objectName: "ResizeGrip indicator"
        opacity: internal.hovered || internal.resizing ? 1 : 0
        radius: Math.min(width, height) / 2
        width: internal.vertical ? 56 : 4

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }
    }

    Loader {
        id: hitArea

        active: root.enabled
        anchors.fill: parent
        anchors.margins: -root.interactionMargin

        onActiveChanged: {
            if (!active)
                internal.hovered = false;
        }

        sourceComponent: MouseArea {
            cursorShape: internal.vertical ? Qt.SplitVCursor : Qt.SplitHCursor
            hoverEnabled: true
            objectName: "ResizeGrip area"

            onContainsMouseChanged: internal.hovered = containsMouse
            onDoubleClicked: {
                internal.resizing = false;
                root.reset();
            }
            onPositionChanged: {
                if (!pressed || !internal.resizing)
                    return;
                const position = ZentraUtils.cursorPos;
                if (internal.vertical)
                    root.resize(internal.initialCursorPosition.y - position.y);
                else
                    root.resize(position.x - internal.initialCursorPosition.x);
            }
            onPressed: {
                internal.resizing = true;
                internal.initialCursorPosition = ZentraUtils.cursorPos;
                root.start();
            }
            onReleased: {
                internal.resizing = false;
                root.stopped();
            }
        }
    }
}
