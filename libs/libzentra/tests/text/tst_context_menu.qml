import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC
import QtTest
import Zentra
import ZentraTest

// The edit menu on a real right click: its entries per kind of target, the
// saved cursor and selection, its actions, where it opens and its German texts.
Item {
    id: root

    ZentraWindow {
        id: window

        width: 600
        height: 400
        visible: true

        // The window's overlay, where open menus lie.
        Item {
            id: overlayProbe

            readonly property Item overlay: QQC.Overlay.overlay
        }
        SelectableText {
            id: selectable

            width: 400
            htmlText: "Selectable words to copy from"
            linkColor: "#2255cc"
        }
        TextInput {
            id: input

            y: 60
            width: 300
            height: 30
            text: "editable words here"

            NativeTextContextMenu {
                target: input
            }
        }
        TextInput {
            id: password

            y: 110
            width: 300
            height: 30
            echoMode: QQ.TextInput.Password
            text: "secret"

            NativeTextContextMenu {
                target: password
            }
        }
        TextEdit {
            id: multiLine

            y: 160
            width: 300
            height: 60
            text: "multi-line text"

            NativeTextContextMenu {
                target: multiLine
            }
        }
    }

    TestCase {
        id: testCase
        name: "NativeTextContextMenu"
        when: windowShown

        readonly property var englishTexts: ["Cut", "Copy", "Paste", "Select all"]

        function init() {
            input.text = "editable words here";
            verify(TestHelper.setLanguage("en"));
            verify(TestHelper.activateWindow(window));
            ZentraUtils.copyToClipboard("from the clipboard");
        }

        function cleanup() {
            closeMenu();
            Platform.forcedPlatform = Platform.ForcedPlatformOff;
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            TestHelper.setLanguage("");
        }

        // The open menu of the window, or null: found through its entries, which
        // lie in the window's overlay while it is open.
        function openMenu() {
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child instanceof QQC.MenuItem && child.menu && child.menu.opened)
                        return child.menu;
                    const found = walk(child);
                    if (found)
                        return found;
                }
                return null;
            };
            return walk(overlayProbe.overlay);
        }

        function closeMenu() {
            const menu = openMenu();
            if (menu)
                menu.close();
            tryVerify(() => openMenu() === null);
        }

        function entries(menu) {
            const items = [];
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i);
                if (item instanceof QQC.MenuItem)
                    items.push(item);
            }
            return items;
        }

        function rightClick(item, x, y) {
            mouseClick(item, x === undefined ? 20 : x, y === undefined ? 10 : y, Qt.RightButton);
        }

        function openOn(item) {
            rightClick(item);
            tryVerify(() => openMenu() !== null);
            const menu = openMenu();
            tryCompare(menu, "opened", true);
            return menu;
        }

        function test_entries_data() {
            return [
                { tag: "editable with a selection", target: "input", select: [0, 8], enabled: [true, true, true, true] },
                { tag: "editable, nothing selected", target: "input", select: [3, 3], enabled: [false, false, true, true] },
                { tag: "read-only selectable text", target: "selectable", select: [0, 10], enabled: [false, true, false, true] },
                { tag: "read-only, nothing selected", target: "selectable", select: [2, 2], enabled: [false, false, false, true] },
                { tag: "password", target: "password", select: [0, 6], enabled: [false, false, true, true] },
                { tag: "multi-line text (no echo mode)", target: "multiLine", select: [0, 5], enabled: [true, true, true, true] },
            ];
        }

        function test_entries(data) {
            const target = { input: input, selectable: selectable, password: password, multiLine: multiLine }[data.target];
            target.forceActiveFocus();
            target.select(data.select[0], data.select[1]);
            const menu = openOn(target);
            const items = entries(menu);
            compare(items.map(item => item.text), englishTexts);
            compare(items.map(item => item.enabled), data.enabled);
            compare(menu.count, 5);
            verify(menu.itemAt(3) instanceof QQC.MenuSeparator);
        }

        function test_escapeRestoresCursorAndSelection() {
            selectable.forceActiveFocus();
            selectable.select(2, 9);
            const menu = openOn(selectable);
            // The menu took focus: the text dropped its selection.
            compare(selectable.selectedText, "");
            keyClick(Qt.Key_Escape);
            tryCompare(menu, "opened", false);
            compare(selectable.selectionStart, 2);
            compare(selectable.selectionEnd, 9);
            verify(selectable.activeFocus);

            input.forceActiveFocus();
            input.select(0, 0);
            input.cursorPosition = 4;
            openOn(input);
            input.cursorPosition = 10;
            keyClick(Qt.Key_Escape);
            tryVerify(() => openMenu() === null);
            compare(input.cursorPosition, 4);
        }

        // Copy takes the text saved at the click, whatever the selection is now.
        function test_copyTakesTheSavedText() {
            selectable.forceActiveFocus();
            selectable.select(0, 10);
            const menu = openOn(selectable);
            selectable.deselect();
            mouseClick(entries(menu)[1]);
            tryVerify(() => openMenu() === null);
            compare(TestHelper.clipboardText(), "Selectable");
            // An action restores nothing afterwards.
            compare(selectable.selectedText, "");
        }

        function test_cutAndPasteActOnTheRestoredSelection() {
            input.text = "editable words here";
            input.forceActiveFocus();
            input.select(9, 14);
            let menu = openOn(input);
            input.deselect();
            mouseClick(entries(menu)[0]);
            tryVerify(() => openMenu() === null);
            compare(input.text, "editable  here");
            compare(TestHelper.clipboardText(), "words");

            ZentraUtils.copyToClipboard("WORDS");
            input.select(0, 8);
            menu = openOn(input);
            input.select(10, 14);
            mouseClick(entries(menu)[2]);
            tryVerify(() => openMenu() === null);
            compare(input.text, "WORDS  here");

            input.select(0, 0);
            menu = openOn(input);
            mouseClick(entries(menu)[3]);
            tryVerify(() => openMenu() === null);
            compare(input.selectedText, "WORDS  here");
        }

        function test_rightClickFocusesTheTarget() {
            input.forceActiveFocus();
            openOn(selectable);
            closeMenu();
            // The focus the menu took goes back to the target.
            verify(selectable.activeFocus);
        }

        function test_whereTheMenuOpens_data() {
            return [
                { tag: "Linux", platform: Platform.ForcedPlatformOff, mode: Platform.UIModeAutomatic, opens: true },
                { tag: "forced Windows", platform: Platform.ForcedPlatformWindows, mode: Platform.UIModeAutomatic, opens: true },
                { tag: "forced macOS", platform: Platform.ForcedPlatformMacOS, mode: Platform.UIModeAutomatic, opens: true },
                { tag: "forced wasm", platform: Platform.ForcedPlatformWasm, mode: Platform.UIModeAutomatic, opens: false },
                { tag: "forced phone", platform: Platform.ForcedPlatformOff, mode: Platform.UIModePhone, opens: false },
                { tag: "forced Android", platform: Platform.ForcedPlatformAndroid, mode: Platform.UIModeAutomatic, opens: false },
            ];
        }

        function test_whereTheMenuOpens(data) {
            Platform.forcedPlatform = data.platform;
            Platform.forcedUIMode = data.mode;
            input.forceActiveFocus();
            input.select(0, 4);
            rightClick(input);
            if (data.opens) {
                tryVerify(() => openMenu() !== null);
            } else {
                wait(50);
                compare(openMenu(), null);
                compare(input.selectedText, "edit");
            }
        }

        function test_germanTexts() {
            verify(TestHelper.setLanguage("de"));
            const menu = openOn(input);
            compare(entries(menu).map(item => item.text), ["Ausschneiden", "Kopieren", "Einfügen", "Alle auswählen"]);
            closeMenu();
            verify(TestHelper.setLanguage("en"));
            compare(entries(openOn(input)).map(item => item.text), englishTexts);
        }
    }
}
