import QtQuick
import QtTest
import Zentra
import "formulas.js" as F
import "probe.js" as Probe

// The screen-tube effect over an opaque picture of one colour, drawn over the
// window's white; the expected pixels follow from the effect's arithmetic.
Item {
    id: root

    // Odd sizes: the middle pixel's texture coordinate is exactly 0.5, 0.5.
    readonly property int effectHeight: 151
    readonly property int effectWidth: 201
    readonly property var pictureColour: [0.5, 0.4, 0.3]

    Window {
        id: window

        color: "white"
        height: root.effectHeight
        visible: true
        width: root.effectWidth

        Rectangle {
            id: picture

            color: Qt.rgba(root.pictureColour[0], root.pictureColour[1], root.pictureColour[2], 1)
            height: root.effectHeight
            width: root.effectWidth
        }

        CRTShaderEffect {
            id: crt

            height: root.effectHeight
            width: root.effectWidth

            source: ShaderEffectSource {
                hideSource: true
                sourceItem: picture
            }
        }
    }

    TestCase {
        name: "CRTShaderEffect"
        when: windowShown

        readonly property int cx: (root.effectWidth - 1) / 2
        readonly property int cy: (root.effectHeight - 1) / 2

        function init() {
            crt.startShutdownFx = 0;
            crt.time = 0;
            crt.scanlineThickness = 1;
            crt.opacity = 1;
            compare(crt.status, ShaderEffect.Compiled, crt.log);
        }

        function grab() {
            waitForRendering(window.contentItem);
            return grabImage(window.contentItem);
        }

        function check(image, x, y, expected) {
            verify(Probe.near(image, x, y, expected), Probe.describe(image, x, y, expected));
        }

        // The picture at texture coordinate p with the scanline of row p.y.
        function lit(p, time, thickness, add) {
            const s = F.crtScanline(p[1], time, root.effectHeight, thickness);
            return root.pictureColour.map(v => (v + (add || 0)) * s);
        }

        function test_centre_data() {
            return [
                { tag: "time 0", time: 0, thickness: 1 },
                { tag: "time 10", time: 10, thickness: 1 },
                { tag: "thickness 3", time: 0, thickness: 3 },
                { tag: "thickness 0 acts as 0.1", time: 0, thickness: 0, as: 0.1 },
                { tag: "negative thickness acts as 0.1", time: 2, thickness: -5, as: 0.1 }
            ];
        }
        function test_centre(data) {
            crt.time = data.time;
            crt.scanlineThickness = data.thickness;
            const image = grab();
            const expected = lit([0.5, 0.5], data.time, data.as !== undefined ? data.as : data.thickness);
            check(image, cx, cy, expected);
            if (data.as !== undefined)
                check(image, cx, cy, lit([0.5, 0.5], data.time, data.as));
            // Off the centre the bend and vignette apply; a pixel a fifth of the way in.
            const x = Math.round(root.effectWidth / 5), y = Math.round(root.effectHeight / 5);
            const p = F.crtCurve((x + 0.5) / root.effectWidth, (y + 0.5) / root.effectHeight);
            const v = F.crtVignette(p[0], p[1]);
            check(image, x, y, lit(p, data.time, data.as !== undefined ? data.as : data.thickness).map(c => c * v));
        }

        function test_cornersAreBlack_data() {
            return [
                { tag: "opaque", opacity: 1 },
                { tag: "half opacity", opacity: 0.5 }
            ];
        }
        function test_cornersAreBlack(data) {
            crt.opacity = data.opacity;
            const image = grab();
            // Black of alpha qt_Opacity over white.
            const grey = 1 - data.opacity;
            for (const corner of [[0, 0], [root.effectWidth - 1, 0], [0, root.effectHeight - 1],
                                  [root.effectWidth - 1, root.effectHeight - 1]])
                check(image, corner[0], corner[1], [grey, grey, grey]);
        }

        function changeTime(times) {
            for (let i = 0; i < times; ++i)
                crt.time += 1;
        }

        function test_switchOff() {
            crt.startShutdownFx = 1;
            changeTime(16);
            let image = grab();
            // One change before the end: the middle row still shows the brightened picture.
            let scale = F.crtScaleTime(crt.shutdownTime, 2);
            verify(scale < 1 && scale > 0.9, scale);
            check(image, cx, cy, lit([0.5, 0.5], crt.time, 1, scale));
            check(image, cx, Math.round(root.effectHeight * 0.3), [0.0859, 0.0937, 0.1328]);
            changeTime(1);
            image = grab();
            compare(F.crtScaleTime(crt.shutdownTime, 2), 1);
            check(image, cx, cy, [0.0859, 0.0937, 0.1328]);
            check(image, cx, Math.round(root.effectHeight * 0.1), [0.0859, 0.0937, 0.1328]);
            changeTime(66);
            image = grab();
            check(image, cx, cy, [0.0859, 0.0937, 0.1328]);
            changeTime(1);
            // After 84 changes the clock has wrapped: the whole picture is back.
            image = grab();
            scale = F.crtScaleTime(crt.shutdownTime, 2);
            verify(scale < 0.05, scale);
            check(image, cx, cy, lit([0.5, 0.5], crt.time, 1, scale));
            const y = Math.round(root.effectHeight * 0.1);
            const p = F.crtCurve(0.5, (y + 0.5) / root.effectHeight);
            const q = [0.5, (p[1] - 0.5) / (1 - scale) + 0.5];
            const v = F.crtVignette(p[0], p[1]);
            check(image, cx, y, lit(q, crt.time, 1, scale).map(c => c * v));
        }

        function test_otherPositiveValueLeavesThePicture() {
            crt.startShutdownFx = 2;
            changeTime(17);
            verify(crt.shutdownTime > 0.16);
            const image = grab();
            check(image, cx, cy, lit([0.5, 0.5], crt.time, 1));
        }
    }
}
