import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// DesktopHoverHandler follows the global cursor; HorizontalSwipeHandler gives
// one swipe per fast touch gesture; CursorShapeArea and RightClickArea.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        x: 100
        y: 80
        width: 300
        height: 200
        visible: true

        DesktopHoverHandler {
            id: hover

            x: 50
            y: 40
            width: 100
            height: 60
        }

        Item {
            id: swipeArea

            anchors.fill: parent

            HorizontalSwipeHandler {
                id: swipe

                property int lefts: 0
                property int rights: 0

                onLeftSwipe: lefts++
                onRightSwipe: rights++
            }
        }

        Item {
            id: shaped

            property int cursorShape: Qt.IBeamCursor

            x: 200
            width: 50
            height: 50

            RightClickArea {
                id: rightClicks

                property int clicks: 0

                onClicked: clicks++
            }

            CursorShapeArea {
                id: cursorArea

                anchors.fill: parent
                shape: Qt.PointingHandCursor
            }
        }
    }

    // The poll of the global cursor position (the getter reads it at once).
    SignalSpy {
        id: cursorPolls

        signalName: "cursorPosChanged"
        target: ZentraUtils
    }

    TestCase {
        id: testCase

        name: "HoverAndSwipe"
        when: windowShown

        // One gesture from |fromX| to |toX| at y 100, in |steps| moves |interval| ms apart.
        function gesture(fromX, toX, steps, interval) {
            let time = internal.clock;
            TestHelper.touch(zentraWindow, 0, fromX, 100, time);
            for (let i = 1; i <= steps; ++i) {
                time += interval;
                TestHelper.touch(zentraWindow, 1, fromX + (toX - fromX) * i / steps, 100, time);
            }
            time += interval;
            TestHelper.touch(zentraWindow, 2, toX, 100, time);
            internal.clock = time + 1000;
        }

        function moveCursor(x, y) {
            const polls = cursorPolls.count;
            TestHelper.setCursorPos(x, y);
            tryVerify(() => cursorPolls.count > polls);
            compare(ZentraUtils.cursorPos, Qt.point(x, y));
        }

        function init() {
            swipe.lefts = 0;
            swipe.rights = 0;
            swipe.minSwipeVelocity = 0.8;
            swipe.acceptSwipe = true;
        }

        function test_desktopHoverFollowsTheGlobalCursor_data() {
            return [
                {
                    "tag": "inside",
                    "dx": 10,
                    "dy": 10,
                    "hovered": true
                },
                {
                    "tag": "on the left edge",
                    "dx": 0,
                    "dy": 10,
                    "hovered": false
                },
                {
                    "tag": "on the top edge",
                    "dx": 10,
                    "dy": 0,
                    "hovered": false
                },
                {
                    "tag": "on the right edge",
                    "dx": 100,
                    "dy": 10,
                    "hovered": false
                },
                {
                    "tag": "just inside the bottom right corner",
                    "dx": 99,
                    "dy": 59,
                    "hovered": true
                },
                {
                    "tag": "on the bottom edge",
                    "dx": 10,
                    "dy": 60,
                    "hovered": false
                },
                {
                    "tag": "outside",
                    "dx": -30,
                    "dy": 200,
                    "hovered": false
                }
            ];
        }

        function test_desktopHoverFollowsTheGlobalCursor(data) {
            tryCompare(hover, "windowPos", Qt.point(zentraWindow.x, zentraWindow.y));
            // From a point that is certainly elsewhere, so that cursorPos changes.
            moveCursor(1, 1);
            verify(!hover.hovered);
            moveCursor(zentraWindow.x + 50 + data.dx, zentraWindow.y + 40 + data.dy);
            compare(hover.hovered, data.hovered);
        }

        function test_desktopHoverWithAnotherWindowPosition() {
            hover.windowPos = Qt.point(1000, 1000);
            moveCursor(1060, 1050);
            verify(hover.hovered);
            moveCursor(1, 1);
            verify(!hover.hovered);
            hover.windowPos = Qt.binding(() => Qt.point(zentraWindow.x, zentraWindow.y));
        }

        function test_oneSwipePerGesture_data() {
            return [
                {
                    "tag": "right",
                    "from": 20,
                    "to": 260,
                    "rights": 1,
                    "lefts": 0
                },
                {
                    "tag": "left",
                    "from": 260,
                    "to": 20,
                    "rights": 0,
                    "lefts": 1
                },
                {
                    "tag": "too slow",
                    "from": 20,
                    "to": 260,
                    "minimum": 1e9,
                    "rights": 0,
                    "lefts": 0
                },
                {
                    "tag": "not accepted",
                    "from": 20,
                    "to": 260,
                    "accept": false,
                    "rights": 0,
                    "lefts": 0
                }
            ];
        }

        function test_oneSwipePerGesture(data) {
            if (data.minimum)
                swipe.minSwipeVelocity = data.minimum;
            if (data.accept === false)
                swipe.acceptSwipe = false;
            gesture(data.from, data.to, 12, 16);
            compare(swipe.rights, data.rights);
            compare(swipe.lefts, data.lefts);
            // Re-armed once the finger has lifted: the next gesture swipes again.
            if (data.rights + data.lefts === 0)
                return;
            gesture(data.from, data.to, 12, 16);
            compare(swipe.rights, data.rights * 2);
            compare(swipe.lefts, data.lefts * 2);
        }

        function test_aMouseDoesNotSwipe() {
            mouseDrag(swipeArea, 20, 100, 240, 0, Qt.LeftButton, Qt.NoModifier, 10);
            compare(swipe.rights + swipe.lefts, 0);
        }

        function test_cursorShapeAreaAndRightClicks() {
            compare(rightClicks.cursorShape, Qt.IBeamCursor);
            compare(rightClicks.width, 50);
            compare(rightClicks.acceptedButtons, Qt.RightButton);
            verify(rightClicks.enabled);
            verify(cursorArea.Accessible.ignored);
            mouseMove(shaped, 10, 10);
            tryVerify(() => cursorArea.containsMouse);
            // The area takes no clicks: the right button reaches the area below.
            mouseClick(shaped, 10, 10, Qt.RightButton);
            compare(rightClicks.clicks, 1);
            mouseClick(shaped, 10, 10, Qt.LeftButton);
            compare(rightClicks.clicks, 1);
            cursorArea.active = false;
            verify(!cursorArea.containsMouse);
            cursorArea.active = true;
            rightClicks.interactive = false;
            verify(!rightClicks.enabled);
            rightClicks.interactive = true;
            mouseMove(zentraWindow.contentItem, 5, 190);
            tryVerify(() => !cursorArea.containsMouse);
        }

        QtObject {
            id: internal

            property int clock: 100000
        }
    }
}
