import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import ZentraTest

// SVG: decoded at the item's size in device pixels, loaded only while a
// source is set and the item is visible, tinted through the overlay.
Item {
    id: root

    readonly property url ring: Qt.resolvedUrl("pictures/ring.svg")

    Component {
        id: windowComponent

        Window {
            readonly property real ratio: svg.Screen.devicePixelRatio
            property alias svg: svg

            height: 100
            visible: true
            width: 100

            SVG {
                id: svg
            }
        }
    }

    TestCase {
        name: "SVG"
        when: windowShown

        function makeSvg(screenIndex, width, height, source) {
            const window = createTemporaryObject(windowComponent, root);
            verify(window);
            const ratio = [1, 2, 1.5][screenIndex];
            const screens = Qt.application.screens;
            const index = Array.from(screens).findIndex(screen => screen.devicePixelRatio === ratio);
            verify(TestHelper.moveToScreen(window, index));
            tryCompare(window, "ratio", ratio);
            window.svg.width = width;
            window.svg.height = height;
            window.svg.source = source;
            return window.svg;
        }

        function image(svg) {
            verify(svg.item);
            return svg.colorize ? svg.item.source : svg.item;
        }

        function test_decodeSize_data() {
            return [
                { tag: "24 at ratio 2", screen: 1, size: 24, decoded: 48 },
                { tag: "25 at ratio 1.5", screen: 2, size: 25, decoded: 37 },
                { tag: "24 at ratio 1", screen: 0, size: 24, decoded: 24 },
                { tag: "24 at ratio 2, tinted", screen: 1, size: 24, decoded: 48, colorize: true },
                { tag: "a picture of 100 000 units at ratio 2", screen: 1, size: 30, decoded: 60, file: "huge.svg" }
            ];
        }
        function test_decodeSize(data) {
            const svg = makeSvg(data.screen, data.size, data.size, Qt.resolvedUrl("pictures/" + (data.file || "ring.svg")));
            svg.colorize = !!data.colorize;
            const picture = image(svg);
            tryCompare(picture, "status", Image.Ready);
            compare(picture.sourceSize, Qt.size(data.decoded, data.decoded));
            compare(picture.width, data.size);
            compare(picture.implicitWidth, data.decoded);
            compare(picture.implicitHeight, data.decoded);
        }

        function test_unsizedDecodesNothing() {
            const svg = makeSvg(1, 0, 0, Qt.resolvedUrl("pictures/huge.svg"));
            verify(svg.item);
            compare(svg.width, 0);
            compare(svg.height, 0);
            compare(svg.item.status, Image.Null);
            svg.width = 20;
            svg.height = 10;
            tryCompare(svg.item, "status", Image.Ready);
            compare(svg.item.sourceSize, Qt.size(40, 20));
        }

        function test_loadedOnlyWithSourceAndVisible() {
            const svg = makeSvg(0, 24, 24, "");
            verify(!svg.sourceIsSet);
            verify(!svg.active);
            compare(svg.item, null);
            svg.visible = false;
            svg.source = root.ring;
            verify(svg.sourceIsSet);
            verify(!svg.active);
            compare(svg.item, null);
            svg.visible = true;
            verify(svg.item);
            const first = svg.item;
            svg.visible = false;
            compare(svg.item, null);
            svg.visible = true;
            verify(svg.item);
            verify(svg.item !== first);
            compare(svg.item.source, root.ring);
            tryCompare(svg.item, "status", Image.Ready);
            svg.source = "";
            compare(svg.item, null);
        }

        function test_colorizeSwapsTheComponents() {
            const svg = makeSvg(0, 24, 24, root.ring);
            verify(svg.item instanceof Image);
            svg.color = Qt.rgba(1, 0, 0, 0.5);
            svg.colorize = true;
            verify(svg.item instanceof ColorOverlay);
            verify(!svg.item.source.visible);
            compare(svg.item.source.width, 24);
            compare(svg.item.color, Qt.rgba(1, 0, 0, 1));
            compare(svg.item.opacity, 0.5);
            svg.colorize = false;
            verify(svg.item instanceof Image);
        }

        function test_badFilesGiveAnEmptyImage_data() {
            return [
                { tag: "missing", file: "pictures/none.svg" },
                { tag: "corrupt", file: "pictures/corrupt.svg" }
            ];
        }
        function test_badFilesGiveAnEmptyImage(data) {
            TestHelper.startMessageCapture();
            const svg = makeSvg(0, 24, 24, Qt.resolvedUrl(data.file));
            tryCompare(svg.item, "status", Image.Error);
            const messages = TestHelper.takeMessages();
            verify(messages.some(m => m.indexOf(data.file.split("/")[1]) !== -1), messages.join("\n"));
            compare(svg.item.implicitWidth, 0);
        }

        // A missing picture is reported by the first item that tries it, while
        // its size settles too; a second item showing it stays empty quietly.
        function test_aMissingPictureWarnsOnce() {
            const file = "pictures/absent.svg";
            TestHelper.startMessageCapture();
            const first = makeSvg(1, 24, 24, Qt.resolvedUrl(file));
            tryCompare(first.item, "status", Image.Error);
            first.width = 30;
            first.height = 20;
            const second = makeSvg(0, 16, 16, Qt.resolvedUrl(file));
            second.colorize = true;
            verify(second.item);
            const messages = TestHelper.takeMessages().filter(m => m.indexOf("absent.svg") !== -1);
            compare(messages.length, 1, messages.join("\n"));
            compare(first.item.implicitWidth, 0);
            compare(image(second).implicitWidth, 0);
            compare(image(second).status, Image.Null);
        }
    }
}
