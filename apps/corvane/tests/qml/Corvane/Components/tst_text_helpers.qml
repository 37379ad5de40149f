import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest

// The right-click copy menu, the tooltip icon, the two code fields of the
// second sign-in factor and the panel title.
TestCase {
    id: testCase

    property var made: null

    height: 400
    name: "TextHelpers"
    visible: true
    when: windowShown
    width: 500

    Component {
        id: copyComponent

        Item {
            property alias actions: actions
            property alias edit: edit

            height: 120
            width: 400

            TextEdit {
                id: edit

                anchors.fill: parent
                readOnly: true
                selectByMouse: true
                text: "first line\nsecond line"

                TextClipboardActions {
                    id: actions
                }
            }
        }
    }
    Component {
        id: tooltipComponent

        TooltipIcon {
            text: "Shown on hover"
        }
    }
    Component {
        id: totpComponent

        Item {
            property alias field: field

            height: 100
            width: 300

            TextFieldTOTP {
                id: field

            }
        }
    }
    Component {
        id: recoveryComponent

        Item {
            property alias field: field

            height: 100
            width: 300

            TextFieldRecoveryCode {
                id: field

            }
        }
    }
    Component {
        id: titleComponent

        TextPanelTitle {
            text: "Rooms"
        }
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c);
    }

    function make(component) {
        made = createTemporaryObject(component, testCase, { x: 20, y: 20 });
        verify(made);
        waitForRendering(made);
        return made;
    }

    function menuOf(actions) {
        return findChild(actions, "TextClipboardActions menu");
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        made = null;
    }

    // Nothing selected: no overlay, so a right click opens nothing.
    function test_copy_menu_needs_a_selection() {
        const item = make(copyComponent);
        verify(!item.actions.visible);
        verify(!item.actions.enabled);
        compare(item.actions.width, item.edit.width, "the overlay covers its parent");
        mouseClick(item.edit, 30, 10, Qt.RightButton);
        wait(50);
        verify(!menuOf(item.actions).opened);
    }

    // A selection: "Copy" copies exactly it, and the selection stays while the
    // menu is open and after.
    function test_copy_menu_copies_the_selection() {
        const item = make(copyComponent);
        item.edit.select(6, 17);
        const selected = item.edit.selectedText;
        compare(selected, "line\nsecond");
        verify(item.actions.visible && item.actions.enabled);
        mouseClick(item.edit, 200, 60, Qt.RightButton);
        const menu = menuOf(item.actions);
        tryVerify(() => menu.opened, 2000);
        compare(menu.count, 1);
        compare(menu.itemAt(0).text, "Copy");
        compare(item.edit.selectedText, selected, "the selection stays while the menu is open");
        compare(item.actions.selectStart, 6);
        compare(item.actions.selectEnd, 17);
        menu.actionAt(0).trigger();
        compare(TestHelper.clipboardText(), selected);
        compare(item.edit.selectedText, selected, "the selection stays after the copy");
    }

    // A left click passes through to the text: it places the cursor there and
    // drops the selection, so the overlay goes away.
    function test_left_click_reaches_the_text() {
        const item = make(copyComponent);
        item.edit.select(0, 5);
        mouseClick(item.edit, 2, 5, Qt.LeftButton);
        compare(item.edit.selectedText, "");
        verify(!item.actions.visible);
    }

    // A touch screen as the primary input: neither the copy overlay nor the
    // tooltip icon is active.
    function test_without_a_mouse() {
        const item = make(copyComponent);
        item.edit.select(0, 5);
        verify(item.actions.visible);
        Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
        verify(!Platform.primaryInputDeviceMouse);
        verify(!item.actions.visible);
        verify(!item.actions.enabled);
        const icon = createTemporaryObject(tooltipComponent, testCase);
        verify(!icon.visible);
        verify(!icon.enabled);
    }

    // The icon is a graphic named by its text; hovering shows its tooltip.
    function test_tooltip_icon() {
        const icon = make(tooltipComponent);
        verify(icon.visible && icon.enabled);
        compare(TestHelper.accessibleName(icon), "Shown on hover");
        compare(TestHelper.accessibleRole(icon), Accessible.Graphic);
        verify(icon.source !== "");
        verify(!icon.hovered);
        mouseMove(icon, icon.width / 2, icon.height / 2);
        tryVerify(() => icon.hovered, 1000);
        mouseMove(testCase, testCase.width - 2, testCase.height - 2);
        tryVerify(() => !icon.hovered, 1000);
    }

    // Five digits are not a code, the sixth makes one; letters, blanks and
    // line breaks never get in, and a seventh digit does not either.
    function test_code_field_length_and_mask_data() {
        return [
            { tag: "five digits", typed: "12345", text: "12345", invalid: true },
            { tag: "six digits", typed: "123456", text: "123456", invalid: false },
            { tag: "seven digits", typed: "1234567", text: "123456", invalid: false },
            { tag: "letters", typed: "ab1c2", text: "12", invalid: true }
        ];
    }

    function test_code_field_length_and_mask(data) {
        const field = make(totpComponent).field;
        field.input.forceActiveFocus();
        verify(field.invalidTokenLength, "empty");
        typeText(data.typed);
        compare(field.text, data.text);
        compare(field.invalidTokenLength, data.invalid);
        compare(field.input.cursorPosition, field.text.length);
    }

    function test_code_field_paste_data() {
        return [
            { tag: "blanks", pasted: "12 34 56" },
            { tag: "line break", pasted: "123\n456" },
            { tag: "too long", pasted: "123456789" },
            { tag: "letters", pasted: "1a2b3c4d5e6f" }
        ];
    }

    function test_code_field_paste(data) {
        const field = make(totpComponent).field;
        field.input.forceActiveFocus();
        field.input.insert(0, data.pasted);
        verify(/^[0-9]{0,6}$/.test(field.text), "only digits, six at most: '" + field.text + "'");
        verify(field.input.cursorPosition <= field.text.length);
    }

    // A click in the middle of a partly filled field, or behind its digits,
    // puts the cursor after the last digit; in an empty field at the start.
    function test_code_field_cursor() {
        const field = make(totpComponent).field;
        mouseClick(field, field.width - 10, field.height / 2);
        verify(field.input.activeFocus);
        compare(field.input.cursorPosition, 0);
        typeText("123");
        field.input.cursorPosition = 1;
        compare(field.input.cursorPosition, 1, "moving within the digits is allowed");
        // A click behind the digits, where the mask keeps blanks.
        mouseClick(field.input, field.input.width - 5, field.input.height / 2);
        compare(field.input.cursorPosition, 3);
        field.input.focus = false;
        verify(!field.displayFocus);
        field.input.cursorPosition = 0;
        // Between the first and the second digit.
        const middle = field.input.positionToRectangle(1);
        mouseClick(field.input, middle.x, middle.y + middle.height / 2);
        verify(field.displayFocus);
        tryCompare(field.input, "cursorPosition", 3);
        wait(20);
        compare(field.input.cursorPosition, 3);
    }

    // Both code fields are named by their placeholders and ask for no
    // prediction and a sensitive-data input.
    function test_code_fields_names_and_hints_data() {
        return [
            { tag: "one-time code", component: totpComponent, name: "Verification code", digits: true },
            { tag: "recovery code", component: recoveryComponent, name: "Your recovery code", digits: false }
        ];
    }

    function test_code_fields_names_and_hints(data) {
        const holder = make(data.component);
        const field = holder.field;
        compare(TestHelper.accessibleName(field.input), data.name);
        compare(field.placeholder.text, data.name);
        verify(field.input.inputMethodHints & Qt.ImhSensitiveData);
        verify(field.input.inputMethodHints & Qt.ImhNoPredictiveText);
        compare(!!(field.input.inputMethodHints & Qt.ImhDigitsOnly), data.digits);
        compare(field.width, holder.width, "as wide as its parent");
        verify(field.leadingIcon.source !== "");
    }

    function test_panel_title() {
        const title = make(titleComponent);
        compare(title.color, DesignTokens.colorFontHint);
        compare(title.size, DesignTokens.sizeFontSmall);
        compare(title.weight, DesignTokens.weightFontMedium);
        compare(title.textFormat, Text.PlainText);
    }
}
