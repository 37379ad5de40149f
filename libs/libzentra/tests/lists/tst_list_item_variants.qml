import QtQuick
import QtTest
import Zentra
import ZentraTest

// The single-line and two-line rows: where their texts go, how they wrap or
// elide, how tall the row grows, and what screen readers are told.
Item {
    id: root

    readonly property string longWords: "Shared files of this room can be downloaded by every participant until the meeting ends and the room is closed by its host"

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800

        Item {
            id: holder

            width: 300
        }
    }

    Component {
        id: singleLine

        ListItemSingleLine {}
    }

    Component {
        id: multilineSingleLine

        ListItemSingleLine {
            property bool multilineText: true
        }
    }

    Component {
        id: twoLine

        ListItemTwoLine {}
    }

    TestCase {
        name: "ListItemVariants"
        when: windowShown

        function make(component, properties) {
            return createTemporaryObject(component, holder, properties);
        }

        // C is the content slot's width: 300 − 20 − 10 here.
        function test_singleLinePlacement_data() {
            return [
                { tag: "short text and description", text: "Camera", description: "On", spacing: 12 },
                { tag: "short text, no description", text: "Camera", description: "", spacing: 12 },
                { tag: "no spacing", text: "Microphone", description: "Built-in", spacing: 0 },
                { tag: "text wider than the slot", text: root.longWords, description: "Later", spacing: 12 },
            ];
        }

        function test_singleLinePlacement(data) {
            const row = make(singleLine, { text: data.text, description: data.description, textSpacing: data.spacing,
                                           leftPadding: 20, rightPadding: 10 });
            const slot = row.content.width;
            compare(slot, 270);
            const primary = row.primaryText;
            const secondary = row.secondaryText;
            const primaryWidth = Math.min(primary.implicitWidth, slot);
            compare(primary.x, 0);
            compare(primary.width, primaryWidth);
            compare(primary.truncated, primary.implicitWidth > slot);
            compare(secondary.x, primaryWidth + data.spacing);
            compare(secondary.width, slot - primaryWidth - data.spacing);
            compare(secondary.visible, data.description !== "");
            compare(primary.lineCount, 1);
            // Both centred in the row's height.
            compare(primary.y + primary.height / 2, row.height / 2);
            compare(secondary.y + secondary.height / 2, row.height / 2);
            compare(row.height, 48);
        }

        function test_singleLineDescriptionLines_data() {
            return [
                { tag: "not declared", component: singleLine, multiline: undefined, lines: 1 },
                { tag: "declared true", component: multilineSingleLine, multiline: true, lines: 4 },
                { tag: "declared false", component: multilineSingleLine, multiline: false, lines: 1 },
            ];
        }

        function test_singleLineDescriptionLines(data) {
            const properties = { text: "A", description: "one\ntwo\nthree\nfour\nfive\nsix" };
            if (data.multiline !== undefined)
                properties.multilineText = data.multiline;
            const row = make(data.component, properties);
            compare(row.secondaryText.maximumLineCount, data.lines);
            compare(row.secondaryText.lineCount, data.lines);
            if (data.multiline !== undefined) {
                row.multilineText = !data.multiline;
                compare(row.secondaryText.maximumLineCount, data.lines === 4 ? 1 : 4);
            }
        }

        function test_twoLineWraps() {
            const row = make(twoLine, { text: "Files", description: root.longWords });
            const description = row.secondaryText;
            verify(description.lineCount > 1);
            // (The column stacks its texts when the scene is next polished.)
            tryVerify(() => row.height > 48);
            compare(row.contentHeight, row.primaryText.height + description.height);
            compare(row.height, row.contentHeight + 16);
            compare(row.primaryText.wrapMode, Text.Wrap);
            compare(description.wrapMode, Text.Wrap);
            // The column is centred in the slot.
            compare(row.column.y, (row.content.height - row.column.height) / 2);

            row.multilineText = false;
            compare(row.primaryText.wrapMode, Text.NoWrap);
            compare(description.wrapMode, Text.NoWrap);
            compare(description.lineCount, 1);
            verify(description.truncated);
            compare(row.primaryText.lineCount, 1);
            // Two single lines fit into the preferred height once the padding allows.
            tryCompare(row, "height", Math.max(48, row.primaryText.height + description.height + 16));
            row.contentVerticalPadding = 4;
            compare(row.height, 48);

            row.multilineText = true;
            row.wrapMode = Text.WrapAnywhere;
            compare(description.wrapMode, Text.WrapAnywhere);
        }

        function test_twoLineTakesTheLineLimitOfThePrimaryText() {
            const row = make(twoLine, { text: root.longWords + " " + root.longWords, description: root.longWords });
            verify(row.primaryText.lineCount > 2);
            row.primaryText.maximumLineCount = 2;
            compare(row.secondaryText.maximumLineCount, 2);
            compare(row.primaryText.lineCount, 2);
            compare(row.secondaryText.lineCount, 2);
            verify(row.secondaryText.truncated);
        }

        function test_twoLineWithoutDescription() {
            const row = make(twoLine, { text: "Files" });
            verify(!row.secondaryText.visible);
            tryCompare(row, "contentHeight", row.primaryText.height);
            compare(row.height, 48);
        }

        function test_accessibleTexts_data() {
            const rows = [];
            for (const type of [{ name: "single line", component: singleLine }, { name: "two lines", component: twoLine }]) {
                rows.push({ tag: type.name + ", text and description", component: type.component, text: "Camera",
                            description: "On", visible: true, name: "Camera", accessibleDescription: "On" });
                rows.push({ tag: type.name + ", no description", component: type.component, text: "Camera",
                            description: "", visible: true, name: "Camera", accessibleDescription: "" });
                rows.push({ tag: type.name + ", hidden", component: type.component, text: "Camera",
                            description: "On", visible: false, name: "", accessibleDescription: "" });
                // Plain text is read as it is shown, markup-like parts included.
                rows.push({ tag: type.name + ", plain text with markup", component: type.component, text: "a <b> c",
                            description: "x &amp; y", visible: true, name: "a <b> c", accessibleDescription: "x &amp; y" });
            }
            return rows;
        }

        function test_accessibleTexts(data) {
            const row = make(data.component, { text: data.text, description: data.description, visible: data.visible });
            compare(row.Accessible.name, data.name);
            compare(row.Accessible.description, data.accessibleDescription);
            // The texts themselves stay silent.
            verify(row.primaryText.Accessible.ignored);
            verify(row.secondaryText.Accessible.ignored);
            if (data.visible) {
                row.visible = false;
                compare(row.Accessible.name, "");
                compare(row.Accessible.description, "");
            }
        }

        function test_accessibleNameOfAnInteractiveRow() {
            const row = make(twoLine, { text: "Camera", description: "On", interactive: true });
            compare(TestHelper.accessibleName(row), "Camera");
            compare(TestHelper.accessibleRole(row), Accessible.Button);
            compare(row.primaryText.Accessible.description, "On");
        }

        // 100 000 characters: elided within the slot, or wrapped into as many
        // lines as allowed, in one layout.
        function test_hugeTexts() {
            const huge = "word ".repeat(20000);
            const single = make(singleLine, { text: huge, description: huge });
            compare(single.primaryText.width, single.content.width);
            verify(single.primaryText.truncated);
            verify(single.secondaryText.width <= 0);
            compare(single.height, 48);

            const two = make(twoLine, { text: "Files", description: huge });
            two.primaryText.maximumLineCount = 5;
            compare(two.secondaryText.lineCount, 5);
            verify(two.secondaryText.truncated);
            tryCompare(two, "height", two.primaryText.height + two.secondaryText.height + 16);
            verify(two.height > 48);
        }
    }
}
