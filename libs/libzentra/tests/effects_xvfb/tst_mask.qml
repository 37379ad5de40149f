import QtQuick
import QtTest
import Zentra
import "probe.js" as Probe

// The mask multiplies all four channels of the source by the mask's alpha;
// drawn over the window's white, a premultiplied pixel p of alpha a shows as
// p + (1 - a).
Item {
    id: root

    readonly property color sourceColour: Qt.rgba(200 / 255, 100 / 255, 40 / 255, 1)

    Window {
        id: window

        color: "white"
        height: 120
        visible: true
        width: 300

        Row {
            Repeater {
                model: [1, 0.5, 0]

                Item {
                    required property real modelData

                    height: 100
                    width: 100

                    Rectangle {
                        id: picture

                        anchors.fill: parent
                        color: root.sourceColour
                    }
                    Rectangle {
                        id: shape

                        anchors.fill: parent
                        color: Qt.rgba(0, 0, 0, parent.modelData)
                        visible: false
                    }
                    Mask {
                        anchors.fill: parent
                        mask: shape
                        source: picture
                    }
                }
            }
        }
    }

    Window {
        id: loaderWindow

        color: "white"
        height: 100
        visible: true
        width: 100

        Rectangle {
            id: loaderPicture

            anchors.fill: parent
            color: root.sourceColour
        }
        Rectangle {
            id: loaderShape

            anchors.fill: parent
            color: "transparent"
            visible: false
        }
        Mask {
            id: switchedMask

            anchors.fill: parent
            mask: loaderShape
            source: loaderPicture
        }
    }

    TestCase {
        name: "Mask"
        when: windowShown

        function expected(maskAlpha) {
            const c = root.sourceColour;
            return Probe.over([c.r * maskAlpha, c.g * maskAlpha, c.b * maskAlpha], maskAlpha, [1, 1, 1]);
        }

        function test_maskAlphaScalesEveryChannel_data() {
            return [
                { tag: "alpha 1 keeps the pixel", index: 0, alpha: 1 },
                { tag: "alpha 0.5 halves it", index: 1, alpha: 0.5 },
                { tag: "alpha 0 removes it", index: 2, alpha: 0 }
            ];
        }
        function test_maskAlphaScalesEveryChannel(data) {
            waitForRendering(window.contentItem);
            const image = grabImage(window.contentItem);
            const x = data.index * 100 + 50;
            const want = expected(data.alpha);
            verify(Probe.near(image, x, 50, want), Probe.describe(image, x, 50, want));
        }

        function test_inactiveShowsTheSourceUnmasked() {
            compare(switchedMask.status, Loader.Ready);
            const shaderItem = switchedMask.loader.item.children[2];
            compare(shaderItem.status, ShaderEffect.Compiled, shaderItem.log);
            waitForRendering(loaderWindow.contentItem);
            let image = grabImage(loaderWindow.contentItem);
            verify(Probe.near(image, 50, 50, [1, 1, 1]), Probe.describe(image, 50, 50, [1, 1, 1]));
            switchedMask.active = false;
            compare(switchedMask.status, Loader.Null);
            compare(switchedMask.loader.item, null);
            waitForRendering(loaderWindow.contentItem);
            image = grabImage(loaderWindow.contentItem);
            const c = root.sourceColour;
            verify(Probe.near(image, 50, 50, [c.r, c.g, c.b]), Probe.describe(image, 50, 50, [c.r, c.g, c.b]));
            switchedMask.asynchronous = true;
            switchedMask.active = true;
            compare(switchedMask.status, Loader.Loading);
            tryCompare(switchedMask, "status", Loader.Ready, 10000);
            waitForRendering(loaderWindow.contentItem);
            image = grabImage(loaderWindow.contentItem);
            verify(Probe.near(image, 50, 50, [1, 1, 1]), Probe.describe(image, 50, 50, [1, 1, 1]));
        }
    }
}
