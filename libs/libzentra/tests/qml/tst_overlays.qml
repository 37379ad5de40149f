import QtQuick
import QtQuick.Controls
import QtTest
import Zentra

// The overlay loader lets every input through; the frame-rate label's colours.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600

        MouseArea {
            id: mouseArea
            property int clicks: 0
            width: 400
            height: 600
            onClicked: ++clicks
            Accessible.name: "click target"
        }
        Flickable {
            id: flickable
            x: 400
            width: 400
            height: 600
            contentHeight: 3000
            Accessible.name: "wheel target"
        }
        OverlayItemLoader {
            id: overlay
            active: true
            sourceComponent: Rectangle {
                width: 800
                height: 600
                color: "#40ff0000"
            }
        }
    }

    TestCase {
        name: "Overlays"
        when: windowShown

        function test_theOverlayLiesAboveAndLetsInputThrough() {
            tryVerify(() => overlay.item !== null);
            compare(overlay.parent, mouseArea.Overlay.overlay);
            compare(overlay.z, 999);
            compare(overlay.visible, true);
            compare(overlay.enabled, false);
            // The overlay layer is a child of the window's root item drawn above the content.
            const layer = overlay.parent;
            compare(layer.parent, window.contentItem);
            verify(layer.z > mouseArea.z && layer.z > flickable.z, "z " + layer.z);

            mouseClick(window.contentItem, 100, 100);
            mouseClick(window.contentItem, 200, 300);
            compare(mouseArea.clicks, 2);
            mouseWheel(window.contentItem, 600, 300, 0, -240);
            tryVerify(() => flickable.contentY > 0);

            overlay.active = false;
            compare(overlay.item, null);
            compare(overlay.visible, false);
        }

        function test_fpsColour_data() {
            return [
                { tag: "0", fps: 0, rgb: [1, 0, 0] },
                { tag: "15", fps: 15, rgb: [1, 0, 0] },
                { tag: "16", fps: 16, rgb: [0.977, 0.023, 0] },
                { tag: "58", fps: 58, rgb: [0.023, 0.977, 0] },
                { tag: "59", fps: 59, rgb: [0, 1, 0] },
                { tag: "60", fps: 60, rgb: [0.5, 0.5, 0.5] },
                { tag: "75", fps: 75, rgb: [1, 0, 1] },
            ];
        }

        function test_fpsColour(data) {
            const label = createTemporaryQmlObject("import Zentra; FPS {}", window.contentItem);
            const colour = label._colorForFps(data.fps);
            fuzzyCompare(colour.r, data.rgb[0], 0.004);
            fuzzyCompare(colour.g, data.rgb[1], 0.004);
            fuzzyCompare(colour.b, data.rgb[2], 0.004);
            compare(colour.a, 1);
        }

        function test_fpsLabelBeforeTheFirstFrames() {
            const label = createTemporaryQmlObject("import Zentra; FPS {}", root);
            compare(label.value, 0);
            compare(String(label.color), "#ff0000");
            compare(label.children[1].text, "0 FPS");
            compare(label.implicitWidth, label.children[1].width);
            compare([label._lowFpsThreshold, label._normalizedTargetRange, label._warningFpsThreshold], [15, 44, 59]);
        }
    }
}
