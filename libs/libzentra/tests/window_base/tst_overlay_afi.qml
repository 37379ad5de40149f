import QtQuick
import QtTest
import Zentra
import ZentraTest

// The focus overlay's label and crosshair.
Item {
    id: root

    ZentraWindow {
        id: window

        height: 800
        visible: true
        width: 1280

        OverlayAFI {
            id: overlay

            active: true
        }

        Item {
            id: first

            activeFocusOnTab: true
            height: 40
            objectName: "first"
            width: 60
            x: 10
            y: 20
        }
        Item {
            id: second

            activeFocusOnTab: true
            height: 50
            objectName: "second"
            width: 70
            x: 200
            y: 300
        }
    }

    ZentraWindow {
        id: other

        height: 100
        visible: true
        width: 100
    }

    TestCase {
        name: "OverlayAFI"
        when: windowShown

        readonly property Item label: overlay.item ? overlay.item.children[1] : null
        readonly property Item crosshair: overlay.item ? overlay.item.children[2] : null

        function init() {
            verify(TestHelper.moveToScreen(window, 1));
            compare(window.devicePixelRatio, 2);
            verify(TestHelper.activateWindow(window));
            tryVerify(() => overlay.item !== null);
        }

        function test_theLabelNamesSizeRatioReasonAndItem() {
            first.forceActiveFocus();
            TestHelper.sendKey(window, Qt.Key_Tab, 0, true, false);
            TestHelper.sendKey(window, Qt.Key_Tab, 0, false, false);
            compare(window.activeFocusItem, second);
            compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
            compare(label.text, "1280x800@2 | [1] " + String(second));
            verify(overlay.item.visible);
            compare(label.color, Qt.rgba(1, 1, 1, 1));
            verify(label.font.bold);
            compare(label.font.pixelSize, 10);
            // Right-aligned text 10 pixels from the right edge, 5 from the bottom.
            compare(label.x, 1280 - label.contentWidth - 10);
            compare(label.y, 800 - label.height - 5);

            verify(TestHelper.activateWindow(other));
            compare(window.activeFocusItem, null);
            compare(label.text, "1280x800@2 | No AFI");
        }

        function test_theCrosshairMarksTheFocusedItem_data() {
            return [
                { tag: "an item", item: "second", colour: Qt.rgba(1, 0, 1, 1), lineWidth: 1, rect: [200, 300, 70, 50] },
                { tag: "the content item", item: "content", colour: Qt.rgba(1, 0, 0, 1), lineWidth: 4, rect: [0, 0, 1280, 800] },
            ];
        }

        function test_theCrosshairMarksTheFocusedItem(data) {
            if (data.item === "second") {
                second.forceActiveFocus();
            } else {
                second.focus = false;
                first.focus = false;
                compare(window.activeFocusItem, window.contentItem);
            }
            compare(crosshair.crosshairColor, data.colour);
            compare(crosshair.lineWidth, data.lineWidth);
            tryVerify(() => [crosshair.x, crosshair.y, crosshair.width, crosshair.height].join() === data.rect.join(), 5000,
                [crosshair.x, crosshair.y, crosshair.width, crosshair.height].join());

            // Without a focus item the crosshair keeps its geometry.
            verify(TestHelper.activateWindow(other));
            window.contentItem.update();
            wait(50);
            compare([crosshair.x, crosshair.y, crosshair.width, crosshair.height], data.rect);
        }
    }
}
