import QtQuick
import QtQuick as QQ
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The input frame's states and heights, the one-line field's focus, Escape,
// disabled and plain-text rules, and the multi-line field's keys and scrolling.
Item {
    id: root

    width: 400
    height: 400

    ZentraWindow {
        id: window

        width: 400
        height: 400
        visible: true

        // Takes focus away from the fields between tests.
        Item {
            id: sink

            y: 390
        }

        Shortcut {
            id: escapeShortcut

            property int count: 0

            shortcut: ["Escape"]

            onActivated: count++
        }

        Column {
            spacing: 4

            TextField {
                id: field

                property var keys: []

                colorBorder: ControlStateColor {
                    focused: "blue"
                    hover: "yellow"
                    up: "grey"
                }
                colorBorderDisabled: "lightgrey"
                colorError: "red"
                supplementaryTextMargin: 4
                targetHeight: 40
                widthBorderError: 3
                widthBorderFocused: 2
                widthBorderUp: 1

                onTextInputKeyPressed: event => keys.push(event.key)
            }

            TextField {
                id: nextField
            }

            TextFieldMultiline {
                id: multiline

                property var acceptedKeys: []

                targetHeight: 60

                onAccepted: event => acceptedKeys.push(event.key + ":" + (event.modifiers & ~Qt.KeypadModifier))
            }

            TextField {
                id: afterMultiline
            }
        }
    }

    TestCase {
        name: "TextFields"
        when: windowShown

        function init() {
            verify(TestHelper.activateWindow(window));
            for (const f of [field, nextField, afterMultiline])
                f.clear();
            field.enabled = true;
            field.displayError = false;
            field.error.text = "";
            field.help.text = "";
            field.defocusOnEscape = true;
            field.removeControlCharacters = false;
            multiline.removeControlCharacters = false;
            field.keys = [];
            multiline.input.text = "";
            multiline.inputAllowLineBreaks = true;
            multiline.acceptedKeys = [];
            escapeShortcut.count = 0;
            mouseMove(window.contentItem, 390, 390);
            sink.forceActiveFocus(Qt.MouseFocusReason);
        }

        function key(k, modifiers) {
            TestHelper.sendKey(window, k, modifiers || 0, true, false);
            TestHelper.sendKey(window, k, modifiers || 0, false, false);
        }

        function test_frameHeightAndBorder_data() {
            return [
                {
                    tag: "error with a message grows and hides the help",
                    help: "Help",
                    message: "Name taken",
                    height: () => field.targetHeightError,
                    helpShown: false,
                    border: "#ff0000"
                },
                {
                    tag: "error without a message keeps the height",
                    help: "Help",
                    message: "",
                    height: () => field.targetHeightHelp,
                    helpShown: true,
                    border: "#ff0000"
                },
                {
                    tag: "error without help or message",
                    help: "",
                    message: "",
                    height: () => field.targetHeight,
                    helpShown: false,
                    border: "#ff0000"
                },
                {
                    tag: "disabled wins over error",
                    help: "",
                    message: "Name taken",
                    disabled: true,
                    height: () => field.targetHeight,
                    helpShown: false,
                    border: "#d3d3d3"
                }
            ];
        }

        function test_frameHeightAndBorder(data) {
            field.help.text = data.help;
            field.error.text = data.message;
            field.displayError = true;
            field.enabled = !data.disabled;
            compare(field.height, data.height());
            compare(field.help.visible, data.helpShown);
            compare(field.background.border.color, Qt.color(data.border));
            // The error shows its own border width.
            if (!data.disabled)
                compare(field.background.border.width, 3);
            verify(field.targetHeightError > field.targetHeight);
            field.displayError = false;
            field.enabled = true;
            compare(field.height, data.help !== "" ? field.targetHeightHelp : field.targetHeight);
            compare(field.error.visible, false);
        }

        function test_focusShownOnlyInActiveWindow() {
            mouseClick(field, 5, 5);
            verify(field.input.activeFocus);
            compare(FocusTool.lastFocusReason, Qt.MouseFocusReason);
            compare(field.background.border.color, Qt.color("blue"));
            compare(field.background.border.width, 2);
            sink.forceActiveFocus(Qt.MouseFocusReason);
            compare(field.displayFocus, false);
        }

        function test_escape_data() {
            return [
                {
                    tag: "moves on at the release",
                    defocus: true,
                    focusAfter: () => nextField.input
                },
                {
                    tag: "does nothing when off",
                    defocus: false,
                    focusAfter: () => field.input
                }
            ];
        }

        function test_escape(data) {
            field.defocusOnEscape = data.defocus;
            field.input.forceActiveFocus(Qt.TabFocusReason);
            TestHelper.sendKey(window, Qt.Key_Escape, 0, true, false);
            // The press reached the application's shortcut; focus has not moved yet.
            compare(escapeShortcut.count, 1);
            verify(field.input.activeFocus);
            TestHelper.sendKey(window, Qt.Key_Escape, 0, false, false);
            verify(data.focusAfter().activeFocus);
            if (data.defocus)
                compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
        }

        function test_keysReemittedAndTabStop() {
            field.input.forceActiveFocus(Qt.TabFocusReason);
            key(Qt.Key_A);
            key(Qt.Key_Return);
            compare(field.keys, [Qt.Key_A, Qt.Key_Return]);
            // The input is the Tab stop, not the field.
            verify(field.input.activeFocusOnTab);
            verify(!field.activeFocusOnTab);
            key(Qt.Key_Tab);
            verify(nextField.input.activeFocus);
        }

        // Read-only, its text still selectable and copyable. (The input is
        // disabled with the field: Qt disables whatever lies below a disabled item.)
        function test_disabledWithTextStaysSelectable() {
            field.text = "kept text";
            field.enabled = false;
            verify(field.input.readOnly);
            field.input.selectAll();
            compare(field.input.selectedText, "kept text");
            field.input.copy();
            compare(TestHelper.clipboardText(), "kept text");
            multiline.input.text = "kept lines";
            multiline.enabled = false;
            verify(multiline.input.readOnly);
            multiline.input.selectAll();
            compare(multiline.input.selectedText, "kept lines");
            multiline.enabled = true;
            verify(!multiline.input.readOnly);
            field.enabled = true;
            verify(!field.input.readOnly);
            TestHelper.clearClipboard();
        }

        function test_accessibleNameIsThePlaceholder() {
            field.placeholder.text = "Search rooms";
            compare(TestHelper.accessibleName(field.input), "Search rooms");
            verify(field.placeholder.visible);
            field.text = "a";
            verify(!field.placeholder.visible);
            field.placeholder.text = "Placeholder";
        }

        // Two taps (QtTest's mouse clicks lie a double-click interval apart,
        // which a tap handler counts as two single clicks).
        function test_doubleClickSelectsAll() {
            field.text = "two words";
            const at = field.input.mapToItem(window.contentItem, 5, field.input.height / 2);
            TestHelper.touch(window, 0, at.x, at.y, 1000);
            TestHelper.touch(window, 2, at.x, at.y, 1040);
            TestHelper.touch(window, 0, at.x, at.y, 1080);
            TestHelper.touch(window, 2, at.x, at.y, 1120);
            compare(field.input.selectedText, "two words");
        }

        function test_oddText_data() {
            return [
                {
                    tag: "control characters and direction marks",
                    text: "a\u0007b\u200Fc\u202Ed\u0000e"
                },
                {
                    tag: "markup",
                    text: "<b>bold</b> &amp; <img src=\"x.png\">"
                }
            ];
        }

        // Kept as typed and shown as plain text, in both fields.
        function test_oddText(data) {
            TestHelper.setClipboardHtml("<i>ignored</i>", data.text);
            field.input.forceActiveFocus(Qt.TabFocusReason);
            field.input.paste();
            compare(field.text, data.text);
            multiline.input.forceActiveFocus(Qt.TabFocusReason);
            multiline.input.paste();
            compare(multiline.input.text, data.text);
            compare(multiline.input.length, data.text.length);
            TestHelper.clearClipboard();
        }

        // With the removal on, control characters go and the cursor stays
        // after what was inserted; the multi-line field keeps its line breaks
        // (the one-line field has none to show).
        function test_controlCharactersRemoved() {
            field.removeControlCharacters = true;
            multiline.removeControlCharacters = true;
            const pasted = "a\u0007b\tc\u0000\u001bd\u007f\u0085e\nf\r\ng";
            TestHelper.setClipboardHtml("", pasted);
            field.text = "[]";
            field.input.forceActiveFocus(Qt.TabFocusReason);
            field.input.cursorPosition = 1;
            field.input.paste();
            compare(field.text, "[abcdefg]");
            compare(field.input.cursorPosition, 8);
            field.input.undo();
            compare(field.text, "[]");
            multiline.input.forceActiveFocus(Qt.TabFocusReason);
            multiline.input.paste();
            compare(multiline.input.text, "abcde\nf\ng");
            compare(multiline.input.cursorPosition, multiline.input.length);
            TestHelper.clearClipboard();
        }

        // A field without line breaks refuses them however they come; other
        // text of the same paste gets in.
        function test_multilineRefusesPastedLineBreaks() {
            multiline.inputAllowLineBreaks = false;
            TestHelper.setClipboardHtml("", "one\ntwo\r\nthree\u2028four");
            multiline.input.forceActiveFocus(Qt.TabFocusReason);
            multiline.input.paste();
            compare(multiline.input.text, "onetwothreefour");
            compare(multiline.input.lineCount, 1);
            multiline.input.insert(3, "\n");
            compare(multiline.input.text, "onetwothreefour");
            // With line breaks allowed they are kept.
            multiline.inputAllowLineBreaks = true;
            multiline.input.insert(3, "\n");
            compare(multiline.input.text, "one\ntwothreefour");
            // The field's text is its input's.
            compare(multiline.text, "one\ntwothreefour");
            multiline.text = "five";
            compare(multiline.input.text, "five");
            TestHelper.clearClipboard();
        }

        function test_veryLongText() {
            const longText = "x".repeat(1 << 20);
            field.text = longText;
            // A one-line input holds at most its maximum length.
            compare(field.text.length, field.input.maximumLength);
            // Lines of 100 characters (a single line of a megabyte wraps too slowly).
            const lines = ("x".repeat(99) + "\n").repeat(10486);
            multiline.input.text = lines;
            compare(multiline.input.length, lines.length);
            verify(lines.length > 1 << 20);
            multiline.input.text = "";
        }

        // A word of 1,000 characters or more makes the field wrap anywhere;
        // ordinary words wrap at their ends, and so does the text again once
        // the long word is gone.
        function test_multilineLongWordWrapsAnywhere_data() {
            return [
                { tag: "ordinary words", text: "word ".repeat(300), anywhere: false },
                { tag: "999 characters", text: "a " + "x".repeat(999) + " b", anywhere: false },
                { tag: "1,000 characters", text: "a " + "x".repeat(1000) + " b", anywhere: true },
                { tag: "parted by a line break", text: "x".repeat(600) + "\n" + "x".repeat(600), anywhere: false },
                { tag: "parted by a tab", text: "x".repeat(600) + "\t" + "x".repeat(600), anywhere: false },
                { tag: "joined by a no-break space", text: "x".repeat(600) + "\u00a0" + "x".repeat(600), anywhere: true },
                { tag: "parted by hyphens", text: ("x".repeat(99) + "-").repeat(20), anywhere: false },
                { tag: "ideographs", text: "\u6587".repeat(1500), anywhere: false },
                { tag: "100,000 pasted", text: "x".repeat(100000), anywhere: true, paste: true },
            ];
        }

        function test_multilineLongWordWrapsAnywhere(data) {
            const input = multiline.input;
            input.insert(0, "before ");
            compare(input.wrapMode, QQ.TextEdit.Wrap);
            if (data.paste) {
                TestHelper.setClipboardHtml("", data.text);
                input.forceActiveFocus(Qt.TabFocusReason);
                input.cursorPosition = input.length;
                input.paste();
                TestHelper.clearClipboard();
            } else {
                input.insert(input.length, data.text);
            }
            compare(input.length, 7 + data.text.length);
            compare(input.wrapMode, data.anywhere ? QQ.TextEdit.WrapAnywhere : QQ.TextEdit.Wrap);
            // Wrapped inside the field, whatever the mode.
            verify(input.lineCount > 1);
            // (A word laid out unwrapped would be thousands of pixels wide.)
            verify(input.contentWidth < input.width + 4, input.contentWidth + " against " + input.width);
            input.remove(7, input.length);
            compare(input.text, "before ");
            compare(input.wrapMode, QQ.TextEdit.Wrap);
        }

        function test_multilineEnter_data() {
            return [
                {
                    tag: "Enter",
                    key: Qt.Key_Return,
                    modifiers: 0,
                    accepted: true
                },
                {
                    tag: "keypad Enter",
                    key: Qt.Key_Enter,
                    modifiers: Qt.KeypadModifier,
                    accepted: true
                },
                {
                    tag: "Ctrl+Enter",
                    key: Qt.Key_Return,
                    modifiers: Qt.ControlModifier,
                    accepted: true
                },
                {
                    tag: "Shift+Enter with line breaks",
                    key: Qt.Key_Return,
                    modifiers: Qt.ShiftModifier,
                    breaks: true,
                    lines: 2
                },
                {
                    tag: "Shift+Enter without line breaks",
                    key: Qt.Key_Return,
                    modifiers: Qt.ShiftModifier,
                    breaks: false,
                    lines: 1
                }
            ];
        }

        function test_multilineEnter(data) {
            multiline.inputAllowLineBreaks = data.breaks !== false;
            multiline.input.text = "line";
            multiline.input.forceActiveFocus(Qt.TabFocusReason);
            multiline.input.cursorPosition = 4;
            key(data.key, data.modifiers);
            compare(multiline.acceptedKeys.length, data.accepted ? 1 : 0);
            compare(multiline.input.lineCount, data.lines || 1);
        }

        function test_multilineTabAndEscape() {
            multiline.input.forceActiveFocus(Qt.MouseFocusReason);
            key(Qt.Key_Tab);
            verify(afterMultiline.input.activeFocus);
            compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
            multiline.input.forceActiveFocus(Qt.MouseFocusReason);
            key(Qt.Key_Backtab, Qt.ShiftModifier);
            verify(nextField.input.activeFocus);
            compare(multiline.input.text, "");
            multiline.input.forceActiveFocus(Qt.MouseFocusReason);
            key(Qt.Key_Escape);
            verify(!multiline.input.activeFocus);
        }

        function test_multilineFollowsTheCursor() {
            const flickable = multiline.inputFlickable;
            multiline.input.text = "one";
            verify(!flickable.interactive);
            verify(!flickable.clip);
            multiline.input.text = ["1", "2", "3", "4", "5", "6", "7", "8"].join("\n");
            verify(flickable.interactive);
            verify(flickable.clip);
            multiline.input.forceActiveFocus(Qt.TabFocusReason);
            multiline.input.cursorPosition = multiline.input.length;
            const cursor = multiline.input.cursorRectangle;
            verify(flickable.contentY > 0);
            verify(flickable.contentY + flickable.height >= cursor.y + cursor.height);
            // Back up past the top: the view follows.
            multiline.input.cursorPosition = 0;
            key(Qt.Key_Up);
            compare(flickable.contentY, 0);
        }

        function test_multilineAccessibleName() {
            multiline.placeholder.text = "Message";
            compare(TestHelper.accessibleName(multiline.input), "Message");
            multiline.placeholder.text = "Placeholder";
        }
    }
}
