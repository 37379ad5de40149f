import QtQuick
import QtTest
import Zentra
import "probe.js" as Probe

// A tinted picture keeps its own alpha: the ring's transparent hole shows the
// window's white, its body the tint; a translucent tint fades the whole
// tinted picture.
Item {
    id: root

    Window {
        id: window

        color: "white"
        height: 48
        visible: true
        width: 144

        Row {
            SVG {
                height: 48
                source: Qt.resolvedUrl("../effects/pictures/ring.svg")
                width: 48
            }
            SVG {
                color: "#dc2626"
                colorize: true
                height: 48
                source: Qt.resolvedUrl("../effects/pictures/ring.svg")
                width: 48
            }
            SVG {
                color: Qt.rgba(0, 0.5, 1, 0.5)
                colorize: true
                height: 48
                source: Qt.resolvedUrl("../effects/pictures/ring.svg")
                width: 48
            }
        }
    }

    TestCase {
        name: "TintedPicture"
        when: windowShown

        function check(image, x, y, expected) {
            verify(Probe.near(image, x, y, expected), Probe.describe(image, x, y, expected));
        }

        function test_tintKeepsThePicturesAlpha() {
            waitForRendering(window.contentItem);
            const image = grabImage(window.contentItem);
            // The ring's body (a quarter of the size in from the edge is still
            // body: the hole spans the middle half) and its hole.
            check(image, 4, 24, [0x20 / 255, 0x60 / 255, 0xc0 / 255]);
            check(image, 24, 24, [1, 1, 1]);
            check(image, 48 + 4, 24, [0xdc / 255, 0x26 / 255, 0x26 / 255]);
            check(image, 48 + 24, 24, [1, 1, 1]);
            // The opaque tint at opacity 0.5 over white.
            check(image, 96 + 4, 24, [0.5, 0.75, 1]);
            check(image, 96 + 24, 24, [1, 1, 1]);
        }
    }
}
