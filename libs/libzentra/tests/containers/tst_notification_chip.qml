import QtQuick
import QtTest
import Zentra
import ZentraTest

// The notification chip: when it shows, what its label reads, its geometry
// and borders, and its style colours, with the design kit's test doubles as
// icon slot and label.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 300
        visible: true

        Item {
            id: holder

            anchors.fill: parent
        }
    }

    Component {
        id: chipComponent

        NotificationChip {
            colorDanger: "#dc2626"
            colorDefault: "#475569"
            colorInfo: "#2563eb"
            colorWarning: "#d97706"
            count: 5
        }
    }

    TestCase {
        name: "NotificationChip"
        when: windowShown

        function iconOf(chip) {
            return chip.textItem.parent.children[0];
        }

        function accentOf(chip) {
            return chip.children[3];
        }

        function test_visibility_data() {
            return [
                { tag: "5", count: 5, preferred: true, visible: true },
                { tag: "1", count: 1, preferred: true, visible: true },
                { tag: "0", count: 0, preferred: true, visible: false },
                { tag: "0, not preferred", count: 0, preferred: false, visible: false },
                { tag: "-3", count: -3, preferred: true, visible: false },
                { tag: "-3, not preferred", count: -3, preferred: false, visible: false },
                { tag: "5, not preferred", count: 5, preferred: false, visible: false },
                { tag: "NaN", count: NaN, preferred: true, visible: false },
                { tag: "a text", count: "abc", preferred: true, visible: false },
                { tag: "undefined", count: undefined, preferred: true, visible: false }
            ];
        }

        function test_visibility(data) {
            const chip = createTemporaryObject(chipComponent, holder, { displayPreferred: data.preferred });
            chip.count = data.count;
            compare(chip.visible, data.visible);
        }

        function test_label_data() {
            return [
                { tag: "7", count: 7, maxCount: 99, text: "7" },
                { tag: "99", count: 99, maxCount: 99, text: "99" },
                { tag: "100", count: 100, maxCount: 99, text: "99+" },
                { tag: "12345", count: 12345, maxCount: 99, text: "99+" },
                { tag: "the largest int", count: 2147483647, maxCount: 99, text: "99+" },
                { tag: "10 over 9", count: 10, maxCount: 9, text: "9+" },
                { tag: "9 of 9", count: 9, maxCount: 9, text: "9" }
            ];
        }

        function test_label(data) {
            const chip = createTemporaryObject(chipComponent, holder, { count: data.count, maxCount: data.maxCount });
            compare(chip.textItem.text, data.text);
            verify(chip.visible);
        }

        function test_kitTypesFillTheSlots() {
            const chip = createTemporaryObject(chipComponent, holder);
            verify(iconOf(chip).hasOwnProperty("emojiIconIsSet"), "the kit's EmojiIcon");
            // The kit's Text: the library's text at the kit's medium size.
            compare(chip.textItem.size, 16);
            verify(chip.textItem.hasOwnProperty("rawText"));
        }

        function test_borders() {
            const chip = createTemporaryObject(chipComponent, holder);
            compare(chip.height, 24);
            compare(chip.radius, 12);
            const background = chip.children[1];
            compare(background.height, 24);
            compare(background.radius, 12);
            chip.displayCutoutBorder = true;
            compare(background.height, 28);
            compare(background.y, -2);
            compare(background.radius, 14);
            compare(background.height - 2 * background.border.width, 24, "the fill area");

            const plain = chip.children[2];
            verify(!plain.visible);
            chip.displayBorder = true;
            verify(plain.visible);
            compare(plain.border.width, 1);
            compare(plain.height, 24);
        }

        function test_accentRing_data() {
            return [
                { tag: "Info", style: NotificationChip.Style.Info, display: true, shown: true, color: "#2563eb" },
                { tag: "Warning", style: NotificationChip.Style.Warning, display: true, shown: true, color: "#d97706" },
                { tag: "Info without the switch", style: NotificationChip.Style.Info, display: false, shown: false, color: "#2563eb" },
                { tag: "Default", style: NotificationChip.Style.Default, display: true, shown: false, color: "#475569" },
                { tag: "9 with the switch", style: 9, display: true, shown: true, color: undefined },
                { tag: "9 without it", style: 9, display: false, shown: false, color: undefined }
            ];
        }

        function test_accentRing(data) {
            const chip = createTemporaryObject(chipComponent, holder, { style: data.style, displayAccentBorder: data.display,
                                                                      iconSource: "\uf106", sizeIcon: 16 });
            const ring = accentOf(chip);
            compare(ring.visible, data.shown);
            if (data.color === undefined) {
                // No style applies: the ring and the glyph take none of the style colours.
                for (const c of [chip.colorDanger, chip.colorDefault, chip.colorInfo, chip.colorWarning]) {
                    verify(!Qt.colorEqual(ring.border.color, c));
                    verify(!Qt.colorEqual(iconOf(chip).color, c));
                }
                return;
            }
            verify(Qt.colorEqual(iconOf(chip).color, data.color), "the glyph's colour");
            if (!data.shown)
                return;
            verify(Qt.colorEqual(ring.border.color, data.color));
            compare(ring.border.width, 2);
            verify(ring.border.pixelAligned);
            // Centred on the edge: one pixel outside, one inside.
            compare(ring.x, -1);
            compare(ring.y, -1);
            compare(ring.width, chip.width + 2);
            compare(ring.height, 26);
        }

        function test_defaultToDangerBringsTheRingBack() {
            const chip = createTemporaryObject(chipComponent, holder, { displayAccentBorder: true });
            verify(!accentOf(chip).visible);
            chip.style = NotificationChip.Style.Danger;
            verify(accentOf(chip).visible);
            verify(Qt.colorEqual(accentOf(chip).border.color, "#dc2626"));
            chip.style = NotificationChip.Style.Default;
            verify(!accentOf(chip).visible);
        }

        function test_glyphWinsOverTheEmoji() {
            const chip = createTemporaryObject(chipComponent, holder, { sizeIcon: 16, emojiIcon: Qt.resolvedUrl("smile.svg") });
            const icon = iconOf(chip);
            const emoji = icon.children[1];
            tryCompare(emoji, "status", Loader.Ready);
            compare(emoji.item.status, Image.Ready);
            compare(emoji.item.sourceSize, Qt.size(16, 16));
            chip.iconSource = "\uf107";
            verify(icon.children[0].visible, "the glyph");
            verify(!emoji.active, "no emoji beside it");
        }

        // Widths: paddings, icon slot, spacing 2 and label.
        function test_geometry() {
            const chip = createTemporaryObject(chipComponent, holder, { paddingLeft: 8, paddingRight: 6, sizeIcon: 16, iconSource: "\uf106" });
            const icon = iconOf(chip);
            const label = chip.textItem;
            waitForItemPolished(label.parent);
            compare(icon.x, 7);
            compare(icon.width, 16);
            compare(label.x, 7 + 16 + 2);
            compare(chip.implicitWidth, Math.max(24, 7 + 16 + 2 + label.width + 6));

            chip.displayLabel = false;
            waitForItemPolished(label.parent);
            compare(chip.implicitWidth, 7 + 16 + 6);

            // No icon slot: no room and no spacing.
            chip.displayLabel = true;
            chip.count = 12345;
            for (const size of [0, -5]) {
                chip.sizeIcon = size;
                waitForItemPolished(label.parent);
                compare(label.x, 7);
                compare(chip.implicitWidth, 7 + label.width + 6);
            }

            // A row narrower than the height: exactly as wide as high.
            const narrow = createTemporaryObject(chipComponent, holder, { count: 1 });
            verify(narrow.textItem.width + 1 < 24);
            compare(narrow.width, 24);
        }
    }
}
