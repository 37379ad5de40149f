import QtQuick
import QtTest
import Corvane.Components

// The drawing overlay: dots and smoothed strokes, erasing, colours per stroke,
// pointers beside a stroke, a very long stroke, and many pointers.
TestCase {
    id: testCase

    property var current: null

    height: 320
    name: "DrawOverlay"
    // Shown, so that the overlay takes the mouse and paints.
    visible: true
    when: windowShown
    width: 420

    function drawStroke(overlay, positions) {
        mousePress(overlay, positions[0].x, positions[0].y, Qt.LeftButton);
        for (let i = 1; i < positions.length; ++i) {
            mouseMove(overlay, positions[i].x, positions[i].y, -1, Qt.LeftButton);
            if (i % 250 === 0)
                wait(0);
        }
        mouseRelease(overlay, positions[positions.length - 1].x, positions[positions.length - 1].y, Qt.LeftButton);
    }

    function horizontal(count, y) {
        const positions = [];
        for (let i = 0; i < count; ++i)
            positions.push(Qt.point(20 + 10 * i, y));
        return positions;
    }

    // Whether the pixel lies under a stroke of the colour (red, green and blue
    // channels 0 to 1).
    function painted(image, x, y, r, g, b) {
        const c = image.pixel(Math.round(x), Math.round(y));
        return Math.abs(c.r - r) < 0.3 && Math.abs(c.g - g) < 0.3 && Math.abs(c.b - b) < 0.3 && c.a > 0.7;
    }

    function pointers(overlay) {
        const found = [];
        for (let i = 0; i < overlay.children.length; ++i) {
            if (overlay.children[i].objectName === "draw pointer")
                found.push(overlay.children[i]);
        }
        return found;
    }

    function init() {
        current = overlayComponent.createObject(testCase);
        // The canvases hand out their contexts once they are on screen.
        waitForRendering(current);
        wait(20);
    }

    function cleanup() {
        current.destroy();
        current = null;
        wait(0);
    }

    function overlay() {
        return current;
    }

    function settled(item) {
        waitForRendering(item);
        wait(50);
        return grabImage(item);
    }

    Component {
        id: overlayComponent

        DrawOverlay {
            anchors.fill: parent
            drawColor: "#ff0000"
            objectName: "overlay under test"
        }
    }

    // Up to six positions make a dot of the line width at the first averaged
    // point; seven make a curve through the averages.
    function test_dot_or_curve_data() {
        return [
            { tag: "one press and a move", count: 2, dotAt: 25, curveAt: -1 },
            { tag: "six positions", count: 6, dotAt: 30, curveAt: -1 },
            { tag: "seven positions", count: 7, dotAt: 30, curveAt: 45 },
            { tag: "twenty positions", count: 20, dotAt: 30, curveAt: 150 },
        ];
    }
    function test_dot_or_curve(data) {
        const item = overlay();
        drawStroke(item, horizontal(data.count, 50));
        const image = settled(item);
        verify(painted(image, data.dotAt, 50, 1, 0, 0), "the first averaged point is painted");
        verify(!painted(image, data.dotAt + 5, 53, 1, 0, 0), "the dot or line is the line width high");
        if (data.curveAt < 0) {
            verify(!painted(image, data.dotAt + 8, 50, 1, 0, 0), "a dot only");
            verify(!painted(image, data.dotAt - 4, 50, 1, 0, 0), "a dot only");
        } else {
            verify(painted(image, data.curveAt, 50, 1, 0, 0), "a curve through the averages");
        }
    }

    function test_press_without_moving_draws_nothing() {
        const item = overlay();
        mouseClick(item, 100, 100, Qt.LeftButton);
        const image = settled(item);
        verify(!painted(image, 100, 100, 1, 0, 0));
    }

    function test_disabling_erases_and_enabling_starts_empty() {
        const item = overlay();
        drawStroke(item, horizontal(12, 60));
        verify(painted(settled(item), 60, 60, 1, 0, 0));
        item.enabled = false;
        verify(!painted(settled(item), 60, 60, 1, 0, 0), "disabled: erased");
        item.enabled = true;
        verify(!painted(settled(item), 60, 60, 1, 0, 0), "enabled again: still empty");
        drawStroke(item, horizontal(12, 120));
        verify(painted(settled(item), 60, 120, 1, 0, 0));
        item.clear();
        const image = settled(item);
        verify(!painted(image, 60, 120, 1, 0, 0), "clear() erases as well");
    }

    function test_colour_change_affects_next_stroke_only() {
        const item = overlay();
        drawStroke(item, horizontal(12, 40));
        item.drawColor = "#0000ff";
        verify(painted(settled(item), 60, 40, 1, 0, 0), "the drawn stroke keeps its colour");
        drawStroke(item, horizontal(12, 90));
        const image = settled(item);
        verify(painted(image, 60, 40, 1, 0, 0));
        verify(painted(image, 60, 90, 0, 0, 1));
    }

    function test_right_click_during_stroke_spawns_pointer() {
        const item = overlay();
        const positions = horizontal(20, 70);
        mousePress(item, positions[0].x, positions[0].y, Qt.LeftButton);
        for (let i = 1; i < 10; ++i)
            mouseMove(item, positions[i].x, positions[i].y, -1, Qt.LeftButton);
        mousePress(item, 300, 200, Qt.RightButton);
        mouseRelease(item, 300, 200, Qt.RightButton);
        compare(pointers(item).length, 1);
        const pointer = pointers(item)[0];
        compare(pointer.x + pointer.width / 2, 300);
        compare(pointer.y + pointer.height / 2, 200);
        for (let i = 10; i < positions.length; ++i)
            mouseMove(item, positions[i].x, positions[i].y, -1, Qt.LeftButton);
        mouseRelease(item, positions[positions.length - 1].x, 70, Qt.LeftButton);
        const image = settled(item);
        for (const x of [30, 100, 180, 205])
            verify(painted(image, x, 70, 1, 0, 0), "the stroke goes on through " + x);
        tryVerify(() => pointers(item).length === 0, 3000, "the pointer removes itself");
    }

    // Ten thousand moves in rows one above the other: the stroke goes to the
    // lower canvas in pieces, and every midpoint of the averaged positions (where
    // the smoothed curve passes, and where the pieces meet) is painted.
    function test_long_stroke_has_no_seam() {
        const item = overlay();
        const positions = [Qt.point(10, 10)];
        let x = 10, y = 10, direction = 1;
        while (positions.length < 10001) {
            x += direction;
            if (x > 400 || x < 10) {
                x -= direction;
                direction = -direction;
                for (let i = 0; i < 10 && positions.length < 10001; ++i)
                    positions.push(Qt.point(x, ++y));
                continue;
            }
            positions.push(Qt.point(x, y));
        }
        verify(y < 310);
        drawStroke(item, positions);
        const image = settled(item);
        const averaged = [];
        for (let i = 0; i < positions.length; i += 3) {
            const group = positions.slice(i, i + 3);
            averaged.push(Qt.point(group.reduce((s, p) => s + p.x, 0) / group.length,
                                   group.reduce((s, p) => s + p.y, 0) / group.length));
        }
        const missing = [];
        for (let i = 1; i + 1 < averaged.length; ++i) {
            const mx = (averaged[i].x + averaged[i + 1].x) / 2;
            const my = (averaged[i].y + averaged[i + 1].y) / 2;
            if (!painted(image, mx, my, 1, 0, 0))
                missing.push(mx + "," + my);
        }
        compare(missing.slice(0, 10), [], missing.length + " points of the curve unpainted");
    }

    function test_thousand_right_clicks_leave_no_pointers() {
        const item = overlay();
        for (let i = 0; i < 1000; ++i)
            mouseClick(item, 10 + (i * 37) % 400, 10 + (i * 53) % 300, Qt.RightButton);
        verify(pointers(item).length > 0);
        tryVerify(() => pointers(item).length === 0, 5000, "every pointer removed itself");
    }
}
