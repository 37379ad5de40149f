import QtQuick
import QtTest
import Zentra
import Corvane.Components
import CorvaneTest

// The resize grip on the Xvfb screen: the pointer is moved for real, since
// the grip measures in global coordinates.
TestCase {
    id: testCase

    property var grip: null
    property var signals: []

    height: 400
    name: "ResizeGrip"
    visible: true
    when: windowShown
    width: 400

    Component {
        id: gripComponent

        ResizeGrip {
            onReset: testCase.signals.push("reset")
            onResize: offset => testCase.signals.push("resize(" + offset + ")")
            onStart: testCase.signals.push("start")
            onStopped: testCase.signals.push("stopped")
        }
    }

    function make(width, height) {
        grip = gripComponent.createObject(testCase, { x: 150, y: 150, width: width, height: height });
        signals = [];
        waitForRendering(grip);
        return grip;
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        if (grip)
            grip.destroy();
        grip = null;
        wait(0);
    }

    function area() {
        return findChild(grip, "ResizeGrip area");
    }

    function indicator() {
        return findChild(grip, "ResizeGrip indicator");
    }

    // Moves the pointer by (dx, dy) from the grip's centre, as the hand does.
    function moveBy(dx, dy) {
        const centre = grip.mapToGlobal(grip.width / 2, grip.height / 2);
        TestHelper.setCursorPos(Math.round(centre.x + dx), Math.round(centre.y + dy));
        mouseMove(grip, grip.width / 2 + dx, grip.height / 2 + dy, -1, Qt.LeftButton);
    }

    function pressCentre() {
        moveBy(0, 0);
        mousePress(grip, grip.width / 2, grip.height / 2);
    }

    function test_drag_data() {
        return [
            { tag: "tall grip: right and down", w: 8, h: 200, moves: [[30, 5]], last: "resize(30)" },
            { tag: "tall grip: left", w: 8, h: 200, moves: [[-40, 0]], last: "resize(-40)" },
            { tag: "wide grip: up", w: 200, h: 8, moves: [[3, -30]], last: "resize(30)" },
            { tag: "wide grip: down", w: 200, h: 8, moves: [[0, 20]], last: "resize(-20)" },
            { tag: "square grip measures horizontally", w: 20, h: 20, moves: [[25, -30]], last: "resize(25)" },
            { tag: "back at the press point", w: 8, h: 200, moves: [[30, 0], [0, 0]], last: "resize(0)" },
        ];
    }
    function test_drag(data) {
        make(data.w, data.h);
        pressCentre();
        verify(grip.resizing);
        for (const move of data.moves)
            moveBy(move[0], move[1]);
        compare(signals[signals.length - 1], data.last);
        const last = data.moves[data.moves.length - 1];
        mouseRelease(grip, grip.width / 2 + last[0], grip.height / 2 + last[1]);
        verify(!grip.resizing);
        compare(signals[0], "start");
        compare(signals[signals.length - 1], "stopped");
        verify(signals.slice(1, -1).every(s => s.startsWith("resize(")), signals.join(" "));
    }

    function test_double_click() {
        make(8, 200);
        moveBy(0, 0);
        mouseDoubleClickSequence(grip, grip.width / 2, grip.height / 2);
        compare(signals, ["start", "stopped", "start", "reset", "stopped"]);
        verify(!grip.resizing);
    }

    function test_hover_shows_indicator_only() {
        make(8, 200);
        compare(indicator().opacity, 0);
        moveBy(0, 0);
        tryCompare(indicator(), "opacity", 1);
        compare(signals, []);
        moveBy(100, 0);
        tryCompare(indicator(), "opacity", 0);
        compare(signals, []);
    }

    function test_cursor_shape() {
        make(8, 200);
        compare(area().cursorShape, Qt.SplitHCursor);
        grip.destroy();
        make(200, 8);
        compare(area().cursorShape, Qt.SplitVCursor);
    }

    function test_hidden_grip_sends_nothing() {
        make(8, 200);
        grip.visible = false;
        verify(!grip.enabled);
        tryVerify(() => area() === null, 1000, "no hit area");
        pressCentre();
        moveBy(30, 0);
        mouseRelease(grip, grip.width / 2 + 30, grip.height / 2);
        compare(signals, []);
    }

    // A device whose primary input is not a mouse: the grip shows and sends nothing.
    function test_without_mouse_sends_nothing() {
        make(8, 200);
        Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
        verify(!Platform.primaryInputDeviceMouse);
        verify(!grip.enabled);
        pressCentre();
        moveBy(30, 0);
        mouseRelease(grip, grip.width / 2 + 30, grip.height / 2);
        compare(signals, []);
        compare(findChild(grip, "ResizeGrip indicator").opacity, 0);
    }
}
