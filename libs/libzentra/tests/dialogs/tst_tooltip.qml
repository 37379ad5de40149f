import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The window's tooltip serving the attached Tooltip properties: its delay
// through opacity, where it places itself at the window's edges, its text, and
// a button's tooltip through it.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 300
        visible: true

        Tooltip {
            id: tooltip

            property var opaqueAt: []

            leftPadding: 6
            rightPadding: 6
            verticalMargin: 4

            onOpacityChanged: {
                if (opacity === 1)
                    opaqueAt.push(Date.now());
            }
        }

        Rectangle {
            id: target

            width: 40
            height: 20
        }

        Rectangle {
            id: other

            x: 200
            y: 100
            width: 40
            height: 20
        }

        Button {
            id: iconButton

            display: QQC.AbstractButton.IconOnly
            icon.name: "\uf106"
            text: "Mute"
            x: 300
            y: 40
        }
    }

    Component {
        id: tooltipComponent

        Tooltip {}
    }

    // Runs out a while after the longest delay a test waits through.
    Timer {
        id: pastTheDelay
    }

    TestCase {
        name: "Tooltip"
        when: windowShown

        function show(item, text) {
            item.Tooltip.text = text;
            item.Tooltip.visible = true;
            tryVerify(() => tooltip.visible && tooltip.parent === item);
        }

        function hide(item) {
            item.Tooltip.visible = false;
            tryVerify(() => !tooltip.visible);
        }

        function initTestCase() {
            TestHelper.registerTooltip(tooltip);
        }

        function cleanupTestCase() {
            TestHelper.registerTooltip(null);
        }

        function init() {
            tooltip.delayInterval = 1000;
            tooltip.opaqueAt = [];
            target.x = 0;
            target.y = 0;
        }

        function cleanup() {
            for (const item of [target, other, iconButton])
                item.Tooltip.visible = false;
            tryVerify(() => !tooltip.visible);
        }

        function test_defaults() {
            const fresh = createTemporaryObject(tooltipComponent, zentraWindow.contentItem);
            compare(fresh.text, "Tooltip");
            compare(fresh.delayInterval, 1000);
            compare(fresh.maximumWidth, 320);
            compare(fresh.closePolicy, QQC.Popup.CloseOnPressOutside | QQC.Popup.CloseOnReleaseOutside);
            compare(fresh.opacity, 0);
            compare(target.Tooltip.toolTip, tooltip);
        }

        function test_opaqueOnlyAfterTheDelay() {
            const shownAt = Date.now();
            show(target, "Mute");
            compare(tooltip.opacity, 0);
            tryCompare(tooltip, "opacity", 1, 5000);
            // (The toolkit's coarse timers may fire up to 5 % early.)
            verify(tooltip.opaqueAt[0] - shownAt >= 950, tooltip.opaqueAt[0] - shownAt);
        }

        function test_hiddenBeforeTheDelayNeverTurnsOpaque() {
            tooltip.delayInterval = 150;
            show(target, "Mute");
            hide(target);
            pastTheDelay.interval = 600;
            pastTheDelay.restart();
            tryVerify(() => !pastTheDelay.running, 5000);
            compare(tooltip.opaqueAt.length, 0);
            compare(tooltip.opacity, 0);
        }

        function test_anotherItemStartsTheDelayAgain() {
            tooltip.delayInterval = 150;
            show(target, "Mute");
            tryCompare(tooltip, "opacity", 1, 5000);
            target.Tooltip.visible = false;
            show(other, "Camera");
            compare(tooltip.opacity, 0);
            tryCompare(tooltip, "opacity", 1, 5000);
            compare(tooltip.text, "Camera");
        }

        function test_position_data() {
            // The target is 40 × 20 in a window of 400 × 300; the expected place
            // from the tooltip's width w and height h.
            return [
                {
                    "tag": "room all round: below, centred",
                    "x": 180,
                    "y": 100,
                    "expectX": w => (40 - w) / 2,
                    "expectY": h => 24
                },
                {
                    "tag": "at the window's bottom edge: above",
                    "x": 180,
                    "y": 280,
                    "expectX": w => (40 - w) / 2,
                    "expectY": h => -4 - h
                },
                {
                    "tag": "its bottom would pass the window's bottom: above",
                    "x": 180,
                    "y": 272,
                    "expectX": w => (40 - w) / 2,
                    "expectY": h => -4 - h
                },
                {
                    "tag": "at the right edge: right edges aligned",
                    "x": 360,
                    "y": 100,
                    "expectX": w => 40 - w,
                    "expectY": h => 24
                },
                {
                    "tag": "at the left edge: starts at the item's left",
                    "x": 0,
                    "y": 100,
                    "expectX": w => 0,
                    "expectY": h => 24
                },
                {
                    "tag": "in the bottom right corner",
                    "x": 360,
                    "y": 280,
                    "expectX": w => 40 - w,
                    "expectY": h => -4 - h
                }
            ];
        }

        function test_position(data) {
            target.x = data.x;
            target.y = data.y;
            show(target, "A longer tooltip text");
            const w = tooltip.width;
            const h = tooltip.height;
            verify(w > 40 && h > 0);
            compare(tooltip.x, data.expectX(w));
            compare(tooltip.y, data.expectY(h));
            const scene = target.mapToItem(null, tooltip.x, tooltip.y);
            verify(scene.x >= 0 && scene.x + w <= zentraWindow.width, scene.x);
            verify(scene.y >= 0 && scene.y + h <= zentraWindow.height, scene.y);
        }

        function test_aWiderTextMovesItAgain() {
            target.x = 180;
            target.y = 100;
            show(target, "Mute");
            compare(tooltip.x, (40 - tooltip.width) / 2);
            target.Tooltip.text = "Mute the microphone for everyone";
            tryVerify(() => tooltip.width > 100);
            compare(tooltip.x, (40 - tooltip.width) / 2);
        }

        function test_text_data() {
            return [
                {
                    "tag": "short: its natural width",
                    "text": "Mute",
                    "wraps": false,
                    "raw": "Mute"
                },
                {
                    "tag": "long: wraps at 320",
                    "text": "Share your screen, a part of it or one window with everyone in the room, with or without its sound",
                    "wraps": true,
                    "raw": "Share your screen, a part of it or one window with everyone in the room, with or without its sound"
                },
                {
                    "tag": "markup is shown as typed",
                    "text": "<b>Anna</b> & <img src=\"qrc:/nothing.png\"> Co",
                    "wraps": false,
                    "raw": "<b>Anna</b> & <img src=\"qrc:/nothing.png\"> Co"
                }
            ];
        }

        function test_text(data) {
            target.x = 180;
            target.y = 100;
            show(target, data.text);
            const label = tooltip.contentItem;
            compare(label.rawText, data.raw);
            compare(label.textFormat, Text.PlainText);
            verify(label.Accessible.ignored);
            tryVerify(() => (label.lineCount > 1) === data.wraps);
            if (data.wraps)
                compare(label.width, 320);
            else
                verify(label.width >= label.implicitWidth && label.width < label.implicitWidth + 1, label.width);
        }

        function test_aButtonsTooltipAndAPressOutside() {
            mouseMove(iconButton, iconButton.width / 2, iconButton.height / 2);
            tryVerify(() => tooltip.visible && tooltip.parent === iconButton);
            compare(tooltip.text, "Mute");
            mousePress(zentraWindow.contentItem, 20, 250);
            tryVerify(() => !tooltip.visible);
            mouseRelease(zentraWindow.contentItem, 20, 250);
            mouseMove(zentraWindow.contentItem, 20, 250);
        }
    }
}
