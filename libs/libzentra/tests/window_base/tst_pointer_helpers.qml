import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The frameless window's move and resize area, and the mouse trap.
Item {
    id: root

    ZentraFramelessWindow {
        id: frameless

        height: 300
        resizeBorderSize: 8
        resizeTopBorderSize: 8
        visible: true
        width: 400
        x: 100
        y: 100

        FramelessWindowResizeHelper {
            id: helper

            property int doubleTaps: 0

            targetWindow: frameless

            onDoubleTapped: ++doubleTaps
        }
    }

    ZentraWindow {
        id: plain

        height: 300
        visible: true
        width: 400

        Button {
            id: button

            property int clicks: 0
            property int presses: 0
            property int holds: 0

            height: 100
            text: "Trapped"
            width: 200

            onClicked: ++clicks
            onPressAndHold: ++holds
            onPressed: ++presses

            Mousetrap {
                id: trap

                anchors.fill: parent
            }
        }

        Flickable {
            id: flickable

            contentHeight: 2000
            height: 200
            width: 200
            y: 100

            Accessible.name: "wheel target"

            Mousetrap {
                height: 200
                width: 200
            }
        }

        FramelessWindowResizeHelper {
            id: helperWithoutWindow

            y: 200
            width: 100
            height: 100
        }
    }

    TestCase {
        name: "PointerHelpers"
        when: windowShown

        function test_theHelperFillsItsParent() {
            compare(helper.implicitWidth, 400);
            compare(helper.implicitHeight, 300);
            compare(helper.acceptedButtons, Qt.LeftButton);
            verify(helper.hoverEnabled);
        }

        function test_pressMovesAndResizes_data() {
            return [
                { tag: "inside", x: 200, y: 150, moving: true, resizing: false },
                { tag: "right border", x: 396, y: 150, moving: false, resizing: true },
                { tag: "bottom-left corner", x: 2, y: 296, moving: false, resizing: true },
            ];
        }

        function test_pressMovesAndResizes(data) {
            verify(TestHelper.activateWindow(frameless));
            mouseMove(helper, data.x, data.y);
            mousePress(helper, data.x, data.y);
            compare(frameless.moving, data.moving);
            compare(frameless.resizing, data.resizing);
            mouseRelease(helper, data.x, data.y);
            compare(frameless.moving, false);
            compare(frameless.resizing, false);
        }

        function test_theCursorFollowsTheWindowsSuggestion_data() {
            return [
                { tag: "inside", x: 200, y: 150, cursor: Qt.OpenHandCursor },
                { tag: "right border", x: 396, y: 150, cursor: Qt.SizeHorCursor },
                { tag: "top border", x: 200, y: 2, cursor: Qt.SizeVerCursor },
                { tag: "bottom-right corner", x: 396, y: 296, cursor: Qt.SizeFDiagCursor },
            ];
        }

        function test_theCursorFollowsTheWindowsSuggestion(data) {
            verify(TestHelper.activateWindow(frameless));
            mouseMove(helper, data.x, data.y);
            compare(frameless.suggestedCursor, data.cursor);
            compare(helper.cursorShape, data.cursor);
            compare(TestHelper.cursorShape(frameless), data.cursor);
        }

        function test_aDoubleClickIsOneDoubleTap() {
            verify(TestHelper.activateWindow(frameless));
            helper.doubleTaps = 0;
            mouseMove(helper, 200, 150);
            mouseDoubleClickSequence(helper, 200, 150);
            compare(helper.doubleTaps, 1);
            compare(frameless.moving, false);
        }

        function test_withoutATargetWindowNothingHappens() {
            verify(TestHelper.activateWindow(plain));
            mouseMove(helperWithoutWindow, 50, 50);
            mousePress(helperWithoutWindow, 50, 50);
            mouseRelease(helperWithoutWindow, 50, 50);
            mouseDoubleClickSequence(helperWithoutWindow, 50, 50);
            compare(helperWithoutWindow.cursorShape, Qt.ArrowCursor);
            compare(frameless.moving, false);
        }

        function test_theTrapSwallowsPresses() {
            verify(TestHelper.activateWindow(plain));
            mouseClick(trap, 100, 50);
            mouseClick(trap, 100, 50, Qt.RightButton);
            mouseDoubleClickSequence(trap, 100, 50);
            mousePress(trap, 100, 50);
            // Longer than any press-and-hold interval.
            wait(Qt.styleHints.mousePressAndHoldInterval + 200);
            mouseRelease(trap, 100, 50);
            compare([button.presses, button.clicks, button.holds], [0, 0, 0]);
            verify(!button.pressed);
            // Without the trap the same click reaches the button.
            trap.enabled = false;
            mouseClick(button, 100, 50);
            compare([button.presses, button.clicks], [1, 1]);
            trap.enabled = true;
        }

        function test_wheelEventsPassTheTrap() {
            verify(TestHelper.activateWindow(plain));
            flickable.contentY = 0;
            mouseWheel(flickable, 100, 100, 0, -240);
            tryVerify(() => flickable.contentY > 0);
        }
    }
}
