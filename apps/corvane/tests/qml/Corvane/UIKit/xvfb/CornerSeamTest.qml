import QtQuick
import QtTest
import Corvane.UIKit
import CorvaneTest

// Rounded corners laid over square content: outside the quarter circle the
// background shows, inside it the content, and along the edges where a mask
// meets the content there is no line of either colour. Run at the device
// pixel ratio of the test (1 in xvfb/, 2 in xvfb_2x/).
Item {
    id: root

    property real expectedRatio: 1
    property string pictureName: "corner_seam"

    Window {
        id: window

        color: "#ffffff"
        height: 120
        visible: true
        width: 200

        Rectangle {
            id: content

            color: "#ff0000"
            height: 60
            width: 100
            x: 40
            y: 30

            RadiusOverlay {
                anchors.fill: parent
                color: window.color
                radius: 12
            }
        }
    }

    TestCase {
        name: "CornerSeam"
        when: windowShown

        function test_corners() {
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("corner_seam");
            const path = folder + "/" + root.pictureName + ".png";
            verify(TestHelper.grabWindow(window, path), path);
            const ratio = Screen.devicePixelRatio;
            compare(ratio, root.expectedRatio);
            const at = (x, y) => TestHelper.pixel(path, Math.floor(x * ratio), Math.floor(y * ratio));
            const white = "#ffffffff", red = "#ffff0000";
            const r = 12, left = content.x, top = content.y, right = content.x + content.width,
                bottom = content.y + content.height;
            const probes = [
                // the very corners: background
                [left + 0.5, top + 0.5, white], [right - 0.5, top + 0.5, white],
                [left + 0.5, bottom - 0.5, white], [right - 0.5, bottom - 0.5, white],
                // well inside the quarter circles: content
                [left + r - 1.5, top + r - 1.5, red], [right - r + 1.5, bottom - r + 1.5, red],
                // just beside each mask's straight edges, inside the content: no seam
                [left + r + 0.5, top + 0.5, red], [left + 0.5, top + r + 0.5, red],
                [right - r - 0.5, top + 0.5, red], [right - 0.5, top + r + 0.5, red],
                [left + r + 0.5, bottom - 0.5, red], [left + 0.5, bottom - r - 0.5, red],
                [right - r - 0.5, bottom - 0.5, red], [right - 0.5, bottom - r - 0.5, red],
                // and just inside each mask along those edges
                [left + r - 0.5, top + r - 0.5, red], [right - r + 0.5, top + r - 0.5, red],
                [left + r - 0.5, bottom - r + 0.5, red], [right - r + 0.5, bottom - r + 0.5, red]
            ];
            for (const [x, y, colour] of probes)
                compare(at(x, y), colour, "pixel at " + x + ", " + y + " (ratio " + ratio + ")");
        }
    }
}
