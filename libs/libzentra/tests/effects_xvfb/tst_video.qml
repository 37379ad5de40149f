import QtQuick
import QtTest
import Zentra
import "formulas.js" as F
import "probe.js" as Probe

// The video effect over opaque test pictures of 100 × 100 pixels, one texel
// per window pixel, with the expected pixels from the effect's arithmetic.
Item {
    id: root

    // The picture's colour for the current case (a uniform picture).
    property var uniformColour: [0.8, 0.6, 0.6]
    // Stripes of one pixel, alternating between these two grey levels.
    property real stripeHigh: 1
    property real stripeLow: 0

    Window {
        id: window

        color: "white"
        height: 100
        visible: true
        width: 300

        // A grid of 5 × 5 cells of 20 pixels: red grows with the column, green
        // with the row.
        Grid {
            id: grid

            columns: 5

            Repeater {
                model: 25

                Rectangle {
                    required property int index

                    color: Qt.rgba((index % 5) / 4, Math.floor(index / 5) / 4, 0.5, 1)
                    height: 20
                    width: 20
                }
            }
        }

        Rectangle {
            id: stripes

            color: Qt.rgba(root.stripeLow, root.stripeLow, root.stripeLow, 1)
            height: 100
            width: 100
            x: 100

            Repeater {
                model: 50

                Rectangle {
                    required property int index

                    color: Qt.rgba(root.stripeHigh, root.stripeHigh, root.stripeHigh, 1)
                    height: 100
                    width: 1
                    x: 2 * index
                }
            }
        }

        Rectangle {
            id: uniform

            color: Qt.rgba(root.uniformColour[0], root.uniformColour[1], root.uniformColour[2], 1)
            height: 100
            width: 100
            x: 200
        }

        ShaderEffectSource {
            id: gridTexture

            hideSource: true
            smooth: false
            sourceItem: grid
        }
        ShaderEffectSource {
            id: stripesTexture

            hideSource: true
            smooth: false
            sourceItem: stripes
        }
        ShaderEffectSource {
            id: uniformTexture

            hideSource: true
            smooth: false
            sourceItem: uniform
        }

        VideoShaderEffect {
            id: gridVideo

            height: 100
            source: gridTexture
            sourceSize: Qt.size(100, 100)
            width: 100
        }
        VideoShaderEffect {
            id: stripesVideo

            height: 100
            source: stripesTexture
            sourceSize: Qt.size(100, 100)
            width: 100
            x: 100
        }
        VideoShaderEffect {
            id: uniformVideo

            height: 100
            source: uniformTexture
            sourceSize: Qt.size(100, 100)
            width: 100
            x: 200
        }
    }

    TestCase {
        name: "VideoShaderEffect"
        when: windowShown

        function init() {
            for (const effect of [gridVideo, stripesVideo, uniformVideo]) {
                effect.zoomFactor = 0;
                effect.bilinearFilterAlpha = 0;
                effect.sharpness = 0;
                effect.vibrance = 0;
                effect.sourceSize = Qt.size(100, 100);
            }
            root.stripeHigh = 1;
            root.stripeLow = 0;
            root.uniformColour = [0.8, 0.6, 0.6];
        }

        function grab() {
            waitForRendering(window.contentItem);
            return grabImage(window.contentItem);
        }

        function check(image, x, y, expected) {
            verify(Probe.near(image, x, y, expected), Probe.describe(image, x, y, expected));
        }

        function cell(column, row) {
            return [column / 4, row / 4, 0.5];
        }

        function test_zoom_data() {
            return [
                { tag: "no zoom", zoom: 0, near: cell(0, 0), far: cell(4, 4), middle: cell(2, 2) },
                { tag: "0.5 shows the middle half", zoom: 0.5, near: cell(1, 1), far: cell(3, 3), middle: cell(2, 2) },
                { tag: "1.5 acts as 0.99", zoom: 1.5, near: cell(2, 2), far: cell(2, 2), middle: cell(2, 2) },
                { tag: "-1 acts as 0", zoom: -1, near: cell(0, 0), far: cell(4, 4), middle: cell(2, 2) }
            ];
        }
        function test_zoom(data) {
            gridVideo.zoomFactor = data.zoom;
            const image = grab();
            // All controls 0 but the zoom: the source itself.
            check(image, 10, 10, data.near);
            check(image, 90, 90, data.far);
            check(image, 50, 50, data.middle);
            if (data.zoom === 0.5) {
                // The left edge of the output is a quarter into the picture.
                check(image, 1, 50, cell(1, 2));
                check(image, 98, 50, cell(3, 2));
            }
        }

        // The mean of the five taps on one-pixel stripes: the two side taps
        // have the other colour, the two vertical ones the pixel's own.
        function blurred(own, other, alpha) {
            const mean = (3 * own + 2 * other) / 5;
            return own + (mean - own) * alpha;
        }

        function test_blur_data() {
            return [
                { tag: "alpha 1", alpha: 1 },
                { tag: "alpha 0.5", alpha: 0.5 },
                { tag: "alpha 0", alpha: 0 }
            ];
        }
        function test_blur(data) {
            stripesVideo.bilinearFilterAlpha = data.alpha;
            const image = grab();
            const high = blurred(1, 0, data.alpha), low = blurred(0, 1, data.alpha);
            check(image, 100 + 40, 50, [high, high, high]);
            check(image, 100 + 41, 50, [low, low, low]);
        }

        function test_sharpening_data() {
            return [
                { tag: "uniform area", uniform: true, sharpness: 1 },
                { tag: "grey stripes, 0.1", uniform: false, sharpness: 0.1 },
                { tag: "grey stripes, 0.3", uniform: false, sharpness: 0.3 }
            ];
        }
        function test_sharpening(data) {
            if (data.uniform) {
                uniformVideo.sharpness = data.sharpness;
                const image = grab();
                check(image, 250, 50, root.uniformColour);
                return;
            }
            root.stripeHigh = 0.6;
            root.stripeLow = 0.4;
            stripesVideo.sharpness = data.sharpness;
            const image = grab();
            const high = Math.round(0.6 * 255) / 255, low = Math.round(0.4 * 255) / 255;
            // The centre's own luma eight times, less two side taps and four
            // diagonal ones of the other level and the two vertical ones of its own.
            const edgeHigh = 8 * high - 6 * low - 2 * high;
            const edgeLow = 8 * low - 6 * high - 2 * low;
            const sharpHigh = high + high * data.sharpness * edgeHigh;
            const sharpLow = low + low * data.sharpness * edgeLow;
            check(image, 140, 50, [sharpHigh, sharpHigh, sharpHigh]);
            check(image, 141, 50, [sharpLow, sharpLow, sharpLow]);
        }

        function test_vibrance_data() {
            return [
                { tag: "saturation 0.25, vibrance 1", colour: [0.8, 0.6, 0.6], amount: 1, saturation: 0.5 },
                { tag: "saturation 0.25, vibrance 2", colour: [0.8, 0.6, 0.6], amount: 2, saturation: 0.75 },
                { tag: "saturation 0.04, vibrance 1", colour: [0.8, 0.768, 0.768], amount: 1, saturation: 0.2 },
                { tag: "saturation 1", colour: [0.8, 0, 0], amount: 1, saturation: 1 },
                { tag: "saturation 0", colour: [0.6, 0.6, 0.6], amount: 1, saturation: 0 },
                { tag: "another hue", colour: [0.3, 0.6, 0.8], amount: 1 }
            ];
        }
        function test_vibrance(data) {
            root.uniformColour = data.colour;
            uniformVideo.vibrance = data.amount;
            const image = grab();
            const source = F.quantised(data.colour);
            const expected = F.vibrance(source, data.amount);
            if (data.saturation !== undefined) {
                // The arithmetic itself against the stated saturation (from exact values).
                fuzzyCompare(F.rgb2hsv(F.vibrance(data.colour, data.amount))[1], data.saturation, 1e-6);
            }
            check(image, 250, 50, expected);
            if (data.saturation === 0) {
                const c = Probe.rgba(image, 250, 50);
                verify(c[0] === c[1] && c[1] === c[2], String(c));
            }
        }

        function test_zeroSourceSizePutsTheTapsOnTheBorder_data() {
            return [
                { tag: "no width", size: Qt.size(0, 100) },
                { tag: "no size", size: Qt.size(0, 0) }
            ];
        }
        function test_zeroSourceSizePutsTheTapsOnTheBorder(data) {
            stripesVideo.sourceSize = data.size;
            stripesVideo.bilinearFilterAlpha = 1;
            uniformVideo.sourceSize = data.size;
            uniformVideo.bilinearFilterAlpha = 1;
            uniformVideo.sharpness = 1;
            uniformVideo.vibrance = 1;
            const image = grab();
            // The side taps read the first column (high) and the last (low);
            // without a height the vertical taps read the top and bottom rows of
            // the same column, which hold the pixel's own level.
            for (const x of [40, 41]) {
                const own = x % 2 === 0 ? 1 : 0;
                const mean = (own + 1 + 0 + 2 * own) / 5;
                check(image, 100 + x, 50, [mean, mean, mean]);
            }
            // Every step on over one colour: the border taps match the centre,
            // so only the vibrance changes the pixel.
            check(image, 250, 50, F.vibrance(F.quantised(root.uniformColour), 1));
        }
    }
}
