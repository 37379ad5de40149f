import QtQuick
import QtTest
import Zentra
import ZentraTest

// The drawing aids as they appear, saved as PNG files; the scenes without text
// are compared against references.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600
        color: "#202020"

        Item {
            id: presets
            width: 780
            height: 140
            x: 10
            y: 10

            Repeater {
                model: 6
                Item {
                    x: index * 130
                    width: 120
                    height: 140
                    DebugRectangle {
                        index: parent.index !== undefined ? parent.index : 0
                        showSize: labels.checked
                    }
                    readonly property int index: model.index
                }
            }
        }

        Item {
            id: crosshairs
            x: 10
            y: 170
            width: 400
            height: 140

            Crosshair {
                x: 20
                y: 20
                width: 160
                height: 100
            }
            Crosshair {
                x: 220
                y: 40
                width: 60
                height: 60
                crosshairColor: "cyan"
                lineWidth: 3
            }
            Crosshair {
                x: 340
                y: 70
                width: 0
                height: 0
                crosshairColor: "yellow"
            }
        }

        Row {
            id: fpsBands
            x: 10
            y: 330
            spacing: 10
            Repeater {
                model: [10, 37, 59, 60, 75]
                FPS {
                    color: _colorForFps(modelData)
                }
            }
        }

        Item {
            id: safeAreaFrame
            x: 420
            y: 170
            width: 200
            height: 400

            SafeArea {
                id: safeArea
                fullscreenBackgroundItem.visible: true
                fullscreenBackgroundItem.color: "#3060c0"
                Rectangle {
                    anchors.fill: parent
                    color: "#e0e0e0"
                    Accessible.name: "safe content"
                }
            }
        }

        OverlayFPS {
            id: overlayFps
        }

        QtObject {
            id: labels
            property bool checked: true
        }
    }

    TestCase {
        name: "DebugAids"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_debug_aids")
        readonly property string references: TestHelper.environment("ZENTRA_REFERENCE_DIR")

        function save(image, name) {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            image.save(path);
            return path;
        }

        function near(colour, r, g, b) {
            const tolerance = 0.06;
            return Math.abs(colour.r - r) < tolerance && Math.abs(colour.g - g) < tolerance
                && Math.abs(colour.b - b) < tolerance;
        }

        function test_1_presetsAndCrosshairsMatchTheReference() {
            labels.checked = false;
            waitForRendering(window.contentItem);
            const rectangles = save(grabImage(presets), "presets");
            const marks = save(grabImage(crosshairs), "crosshairs");
            verify(TestHelper.imagesMatch(rectangles, references + "/debug_rectangles.png", 8), rectangles);
            verify(TestHelper.imagesMatch(marks, references + "/crosshairs.png", 8), marks);

            const image = grabImage(presets);
            // Red at 0.3 over the dark background inside, the solid outline on the edge.
            verify(near(image.pixel(60, 70), 0.3 * 1 + 0.7 * 0.125, 0.7 * 0.125, 0.7 * 0.125), String(image.pixel(60, 70)));
            verify(near(image.pixel(0, 70), 1, 0, 0), String(image.pixel(0, 70)));
            // Purple, fifth from the left.
            verify(near(image.pixel(4 * 130, 70), 0.5, 0, 0.5), String(image.pixel(4 * 130, 70)));
        }

        function test_2_labelsBandsAndSafeArea() {
            labels.checked = true;
            Platform.mobileDeviceUtils.safeAreaSimulator.deviceName = "iPhone11";
            waitForRendering(window.contentItem);
            save(grabImage(presets), "presets_with_sizes");
            save(grabImage(fpsBands), "fps_bands");
            const area = grabImage(safeAreaFrame);
            save(area, "safe_area");
            // The simulated insets show the background, the rest the content.
            verify(near(area.pixel(100, 20), 0.188, 0.376, 0.753), String(area.pixel(100, 20)));
            verify(near(area.pixel(100, 380), 0.188, 0.376, 0.753), String(area.pixel(100, 380)));
            verify(near(area.pixel(100, 200), 0.878, 0.878, 0.878), String(area.pixel(100, 200)));
            compare(Qt.point(overlayFps.x, overlayFps.y), Qt.point(0, 44));
            Platform.mobileDeviceUtils.safeAreaSimulator.deviceName = "";
            compare(Qt.point(overlayFps.x, overlayFps.y), Qt.point(0, 0));
        }

        function test_3_theOverlayCountsFrames() {
            overlayFps.active = true;
            tryVerify(() => overlayFps.item !== null);
            const label = overlayFps.item;
            tryVerify(() => label.value > 0, 5000);
            verify(/^[1-9][0-9]* FPS$/.test(label.children[1].text), label.children[1].text);
            save(grabImage(window.contentItem), "window");
        }
    }
}
