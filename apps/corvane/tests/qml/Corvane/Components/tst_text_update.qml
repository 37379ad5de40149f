import QtQuick
import QtTest
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import CorvaneTest
import ruzazu

// The editable text row (its limit, trimming, line breaks, the conflict with
// a stored text that changes meanwhile, Cancel and hiding, Enter and the save
// delay, a huge paste) and the "Show more" row.
TestCase {
    id: testCase

    property var window: null

    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name);
            if (found)
                return found;
        }
        return null;
    }
    // A row in edit mode (the field took the focus) with |text| typed in.
    function editingRow(properties, text) {
        const row = createTemporaryObject(textUpdate, window.contentItem, properties || {});
        waitForRendering(row);
        mouseClick(row.field);
        tryVerify(() => !row.previewMode, 2000, "the focus ends the preview");
        if (text !== undefined)
            row.field.text = text;
        return row;
    }
    function init() {
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
    }

    name: "TextUpdate"
    when: windowShown

    AppStub {
        id: app

        height: 600
        width: 500
    }
    Component {
        id: libraryWindow

        ZentraWindow {
            height: 700
            visible: true
            width: 500
        }
    }
    Component {
        id: textUpdate

        ListItemTextUpdate {
            maxCharactersCount: 300
            width: 400
        }
    }
    Component {
        id: expandContent

        ListItemExpandContent {
            width: 300
        }
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }

    function test_preview_shows_the_stored_text_until_the_focus_comes() {
        const row = createTemporaryObject(textUpdate, window.contentItem, { remoteText: "Welcome" });
        waitForRendering(row);
        verify(row.previewMode);
        compare(row.inputText, "Welcome");
        verify(!row.saveButton.visible && !row.cancelButton.visible, "no buttons in preview");
        verify(!row.field.footerBar.visible);
        mouseClick(row.field);
        tryVerify(() => !row.previewMode, 2000);
        verify(row.saveButton.visible && row.cancelButton.visible);
        verify(row.field.footerBar.visible);
        compare(row.field.input.cursorPosition, "Welcome".length, "the cursor goes to the end");
    }

    function test_limit_by_trimmed_length_data() {
        return [
            { tag: "280", length: 280, error: "", saves: true, count: "20" },
            { tag: "281", length: 281, error: "A few characters left", saves: true, count: "19" },
            { tag: "300", length: 300, error: "No characters left", saves: true, count: "0" },
            { tag: "301", length: 301, error: "The message is too long", saves: false, count: "-1" },
        ];
    }
    function test_limit_by_trimmed_length(data) {
        // The blanks around the text count for nothing.
        const row = editingRow({}, "   " + "a".repeat(data.length) + " \t ");
        compare(row.charactersCount, data.length);
        compare(row.field.displayError, data.error !== "");
        if (data.error !== "")
            compare(row.field.error.text, data.error);
        compare(row.saveButton.enabled, data.saves);
        const count = findChild(row.field.footerBar, "ListItemTextUpdate count");
        verify(count.visible);
        compare(findChild(count, "ListItemTextUpdate count text").text, data.count);
    }

    function test_save_trims_after_its_delay_and_ends_editing() {
        const row = editingRow({}, "  Hello there  ");
        const saves = createTemporaryObject(spyComponent, testCase, { target: row, signalName: "save" });
        mouseClick(row.saveButton);
        verify(row.saveButton.busy, "busy during the delay");
        verify(row.saveButton.enabled);
        mouseClick(row.saveButton);
        compare(saves.count, 0, "not yet, and a second click is ignored");
        saves.wait(1000);
        compare(saves.count, 1);
        compare(saves.signalArguments[0][0], "Hello there");
        verify(row.previewMode);
        verify(row.activeFocus, "the focus goes to the row");
        wait(300);
        compare(saves.count, 1, "saved once");
    }

    function test_return_saves_when_it_can() {
        const row = editingRow({}, "a".repeat(301));
        const saves = createTemporaryObject(spyComponent, testCase, { target: row, signalName: "save" });
        keyClick(Qt.Key_Return);
        wait(300);
        compare(saves.count, 0, "not over the limit");
        verify(!row.previewMode);
        row.field.text = "Note";
        row.field.input.forceActiveFocus();
        keyClick(Qt.Key_Return);
        saves.wait(1000);
        compare(saves.signalArguments[0][0], "Note");
    }

    function test_line_breaks_block_saving_until_edited() {
        const row = editingRow({}, "first\nsecond");
        const saves = createTemporaryObject(spyComponent, testCase, { target: row, signalName: "save" });
        verify(row.saveButton.enabled, "allowed until tried");
        mouseClick(row.saveButton);
        compare(row.field.error.text, "Breaklines are not allowed");
        verify(row.field.displayError);
        verify(!row.saveButton.enabled);
        wait(300);
        compare(saves.count, 0);
        row.field.input.forceActiveFocus();
        keyClick(Qt.Key_A);
        verify(!row.field.displayError, "any edit clears the error");
        verify(row.saveButton.enabled);
    }

    function test_line_breaks_allowed_are_saved() {
        const row = editingRow({ allowBreaklines: true }, "first\nsecond");
        const saves = createTemporaryObject(spyComponent, testCase, { target: row, signalName: "save" });
        mouseClick(row.saveButton);
        saves.wait(1000);
        compare(saves.signalArguments[0][0], "first\nsecond");
    }

    function test_stored_text_changing_while_editing_shows_the_conflict() {
        const row = editingRow({ remoteText: "Old note" }, "My edit");
        verify(!row.updateConflictErrorMessage.visible);
        row.remoteText = "Their note";
        compare(row.inputText, "My edit", "the user's text stays");
        tryVerify(() => row.updateConflictErrorMessage.visible, 2000);
        verify(row.updateConflictErrorMessage.text.indexOf("While you were editing") === 0);
        mouseClick(row.cancelButton);
        verify(row.previewMode);
        compare(row.inputText, "Their note", "Cancel shows the new stored text");
        tryVerify(() => !row.updateConflictErrorMessage.visible, 2000);
    }

    function test_stored_text_changing_in_preview_replaces_the_text() {
        const row = createTemporaryObject(textUpdate, window.contentItem, { remoteText: "One" });
        row.remoteText = "Two";
        compare(row.inputText, "Two");
        verify(!row.updateConflictErrorMessage.visible);
    }

    function test_hiding_and_showing_discards_the_edit() {
        const row = editingRow({ remoteText: "Stored" }, "Unsaved");
        row.visible = false;
        row.visible = true;
        verify(row.previewMode);
        compare(row.inputText, "Stored");
    }

    function test_huge_paste_is_cut_to_the_field_limit() {
        const row = editingRow({}, "x".repeat(100000));
        compare(row.inputText.length, row.maximumInputLength);
        compare(row.field.error.text, "The message is too long");
        verify(!row.saveButton.enabled);
    }

    function test_no_limit_shows_no_count() {
        const row = editingRow({ maxCharactersCount: -1 }, "y".repeat(5000));
        verify(!findChild(row.field.footerBar, "ListItemTextUpdate count").visible);
        verify(!row.field.displayError);
        verify(row.saveButton.enabled);
    }

    function test_expand_content_row_follows_its_host() {
        const row = createTemporaryObject(expandContent, window.contentItem);
        const clicks = createTemporaryObject(spyComponent, testCase, { target: row, signalName: "clicked" });
        compare(row.Accessible.name, "Show more");
        compare(findChild(row, "ListItemExpandContent icon").name, Icons.iconExpandMore);
        mouseClick(row);
        compare(clicks.count, 1);
        compare(row.contentExpanded, false, "the host decides");
        row.contentExpanded = true;
        compare(row.Accessible.name, "Show less");
        compare(findChild(row, "ListItemExpandContent icon").name, Icons.iconExpandLess);
    }
}
