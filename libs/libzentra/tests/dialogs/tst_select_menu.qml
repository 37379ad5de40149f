import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// SelectMenu: which row it focuses on opening and after a change of model, one
// selection request per left click or keyboard activation, the selection it
// keeps, and models and delegates that go wrong.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 400
        visible: true

        Button {
            id: opener

            text: "Camera"
        }

        Item {
            id: host

            anchors.fill: parent
        }
    }

    // A row per entry of an array of {name, checked}.
    Component {
        id: rowDelegate

        ListItemTwoLine {
            checked: modelData.checked === true
            interactive: true
            objectName: "row " + index
            text: modelData.name
        }
    }

    // A row per entry of a list model with the roles name and checked.
    Component {
        id: listModelRowDelegate

        ListItemTwoLine {
            checked: model.checked
            interactive: true
            objectName: "row " + index
            text: model.name
        }
    }

    // A plain mouse area without a check state.
    Component {
        id: plainDelegate

        MouseArea {
            height: 30
            objectName: "plain " + index
            width: 200
        }
    }

    Component {
        id: listModelComponent

        ListModel {
            ListElement {
                checked: false
                name: "Camera"
            }
            ListElement {
                checked: false
                name: "Screen"
            }
            ListElement {
                checked: true
                name: "Window"
            }
        }
    }

    Component {
        id: menuComponent

        SelectMenu {
            id: menu

            property var log: []

            title: "Devices"

            onWantsSelect: item => log.push("select " + (item && item.name !== undefined ? item.name : item))

            Connections {
                function onAboutToHide() {
                    const focused = menu.Window.window ? menu.Window.window.activeFocusItem : null;
                    menu.log.push("close " + (focused ? focused.objectName : ""));
                }

                target: menu.popup
            }
        }
    }

    Component {
        id: staticMenuComponent

        SelectMenu {
            ListItemTwoLine {
                interactive: true
                objectName: "static a"
                text: "A"
            }
            ListItemTwoLine {
                checked: true
                interactive: true
                objectName: "static b"
                text: "B"
            }
        }
    }

    // Rows an owner's repeater makes from a list model, the third checked.
    Component {
        id: repeatedRowsMenuComponent

        SelectMenu {
            id: repeatedMenu

            readonly property ListModel rows: ListModel {
                ListElement {
                    checked: false
                    name: "Camera"
                }
                ListElement {
                    checked: false
                    name: "Screen"
                }
                ListElement {
                    checked: true
                    name: "Window"
                }
            }

            Repeater {
                model: repeatedMenu.rows

                ListItemTwoLine {
                    checked: model.checked
                    interactive: true
                    objectName: "repeated " + model.name
                    text: model.name
                }
            }
        }
    }

    Component {
        id: extraItem

        ListItemTwoLine {
            interactive: true
        }
    }

    TestCase {
        id: testCase_selectMenu

        readonly property string focusedRow: zentraWindow.activeFocusItem ? zentraWindow.activeFocusItem.objectName : ""

        name: "SelectMenu"
        when: windowShown

        function entries(checkedIndex) {
            return ["Camera", "Screen", "Window", "Pointer"].map((name, i) => ({
                        "name": name,
                        "checked": i === checkedIndex
                    }));
        }

        function makeMenu(properties) {
            return createTemporaryObject(menuComponent, host, properties || {});
        }

        // Open, laid out and in its place (where the pointer finds it).
        function openMenu(menu) {
            menu.open();
            tryVerify(() => {
                const corner = menu.panel.mapToItem(null, 0, 0);
                return menu.isOpen && menu.popup.height > 0 && corner.x === menu.popup.x && corner.y === menu.popup.y;
            });
        }

        function focusedName() {
            const item = zentraWindow.activeFocusItem;
            return item ? item.objectName : "";
        }

        function row(menu, name) {
            const children = menu.menuItems.children;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === name)
                    return children[i];
            }
            return null;
        }

        // The activations the platform queued when the windows were shown are
        // delivered first: one arriving during a test takes focus away.
        function initTestCase() {
            wait(0);
        }

        function init() {
            verify(TestHelper.activateWindow(zentraWindow));
            opener.forceActiveFocus(Qt.TabFocusReason);
        }

        function test_focusOnOpening_data() {
            return [
                { "tag": "the third checked", "checked": 2, "focused": "row 2" },
                { "tag": "none checked: the first", "checked": -1, "focused": "row 0" }
            ];
        }

        function test_focusOnOpening(data) {
            const model = entries(data.checked);
            const menu = makeMenu({ "delegate": rowDelegate, "model": model });
            compare(menu.selectedModelItem, data.checked >= 0 ? model[data.checked] : undefined);
            openMenu(menu);
            compare(focusedName(), data.focused);
            verify(!menu.autoFocusPanelWhenOpened);
            verify(menu.panel.allowTabShielding && menu.panel.keyboardWrapAroundDesired);
        }

        function test_selectOnce_data() {
            return [
                { "tag": "left click", "how": "left", "selects": true },
                { "tag": "right click", "how": "right", "selects": false },
                { "tag": "keyboard", "how": "key", "selects": true },
                { "tag": "screen reader", "how": "accessibility", "selects": true }
            ];
        }

        // The owner checks the row it is asked for; the menu focuses it before closing.
        function test_selectOnce(data) {
            const model = createTemporaryObject(listModelComponent, root);
            const menu = makeMenu({ "delegate": listModelRowDelegate, "model": model });
            menu.wantsSelect.connect(item => {
                for (let i = 0; i < model.count; ++i)
                    model.setProperty(i, "checked", model.get(i).name === item.name);
            });
            openMenu(menu);
            compare(focusedName(), "row 2");
            const target = row(menu, "row 1");
            if (data.how === "left")
                mouseClick(target);
            else if (data.how === "right")
                mouseClick(target, target.width / 2, target.height / 2, Qt.RightButton);
            else if (data.how === "key") {
                target.forceActiveFocus(Qt.TabFocusReason);
                keyClick(Qt.Key_Space);
            } else
                verify(TestHelper.accessibilityAction(target, "Press"));
            if (data.selects) {
                tryVerify(() => !menu.isOpen);
                compare(menu.log, ["select Screen", "close row 1"]);
                compare(menu.selectedModelItem.name, "Screen");
                compare(menu.selectedDelegateItem, target);
            } else {
                verify(menu.isOpen);
                compare(menu.log, []);
            }
        }

        function test_staysOpenWithoutCloseOnSelect() {
            const model = entries(-1);
            const menu = makeMenu({ "delegate": rowDelegate, "model": model, "closeOnSelect": false });
            openMenu(menu);
            mouseClick(row(menu, "row 3"));
            compare(menu.log, ["select Pointer"]);
            verify(menu.isOpen);
            // Nothing was checked: the first row keeps focus.
            compare(focusedName(), "row 0");
        }

        function test_focusFollowsAModelChangeLater() {
            const menu = makeMenu({ "delegate": rowDelegate, "model": entries(-1) });
            openMenu(menu);
            compare(focusedName(), "row 0");
            const changedAt = Date.now();
            let focusedAt = 0;
            const watch = () => {
                if (!focusedAt && focusedName() === "row 3")
                    focusedAt = Date.now();
            };
            zentraWindow.activeFocusItemChanged.connect(watch);
            menu.model = entries(3);
            compare(menu.selectedModelItem.name, "Pointer");
            verify(focusedName() !== "row 3");
            tryVerify(() => focusedAt > 0, 5000);
            zentraWindow.activeFocusItemChanged.disconnect(watch);
            // Later, not at once (the toolkit's coarse timers may fire a little early).
            verify(focusedAt - changedAt >= 80, focusedAt - changedAt);
        }

        // The checked row goes while the menu is open: the first row takes
        // the focus; with the menu closed nothing is focused anew.
        function test_checkedRowRemovedWhileOpen() {
            const menu = createTemporaryObject(repeatedRowsMenuComponent, host);
            openMenu(menu);
            tryCompare(testCase_selectMenu, "focusedRow", "repeated Window", 5000);
            menu.rows.remove(2);
            tryCompare(testCase_selectMenu, "focusedRow", "repeated Camera", 5000);
            menu.close();
            tryVerify(() => !menu.isOpen, 5000);
            opener.forceActiveFocus(Qt.TabFocusReason);
            menu.rows.remove(0);
            wait(0);
            verify(opener.activeFocus);
        }

        function test_selectionStaysAfterClosing() {
            const model = entries(1);
            const menu = makeMenu({ "delegate": rowDelegate, "model": model });
            openMenu(menu);
            menu.close();
            tryVerify(() => !menu.isOpen);
            compare(menu.selectedModelItem, model[1]);
            compare(menu.selectedDelegateItem, row(menu, "row 1"));
        }

        function test_toggle() {
            const menu = makeMenu({ "delegate": rowDelegate, "model": entries(-1) });
            menu.toggle();
            tryVerify(() => menu.isOpen);
            menu.toggle();
            tryVerify(() => !menu.isOpen);
        }

        function test_extraAndStaticItems() {
            const menu = createTemporaryObject(staticMenuComponent, host);
            const top = extraItem.createObject(menu, { "objectName": "top", "text": "Top" });
            const bottom = extraItem.createObject(menu, { "objectName": "bottom", "text": "Bottom" });
            menu.extraItemsTop = [top];
            menu.extraItemsBottom = [bottom];
            menu.delegate = rowDelegate;
            menu.model = entries(-1);
            openMenu(menu);
            // The checked static row: nothing of the model is selected.
            compare(focusedName(), "static b");
            compare(menu.selectedModelItem, undefined);
            // Top extras, the entries, bottom extras, the static rows, top to bottom.
            const order = [top, row(menu, "row 0"), row(menu, "row 3"), bottom, row(menu, "static a"), row(menu, "static b")];
            for (let i = 1; i < order.length; ++i)
                verify(order[i].mapToItem(null, 0, 0).y > order[i - 1].mapToItem(null, 0, 0).y, i);
        }

        function test_modelGoesWrongWhileOpen_data() {
            return [
                { "tag": "replaced" },
                { "tag": "emptied" },
                { "tag": "destroyed" }
            ];
        }

        function test_modelGoesWrongWhileOpen(data) {
            const model = createTemporaryObject(listModelComponent, root);
            const menu = makeMenu({ "delegate": listModelRowDelegate, "model": model });
            openMenu(menu);
            compare(focusedName(), "row 2");
            if (data.tag === "replaced")
                menu.model = createTemporaryObject(listModelComponent, root);
            else if (data.tag === "emptied")
                model.clear();
            else
                model.destroy();
            tryVerify(() => menu.menuItems.children.length >= 1);
            if (data.tag === "replaced") {
                tryCompare(zentraWindow, "activeFocusItem", row(menu, "row 2"), 5000);
            } else {
                // The rows go; the selected row with them.
                tryVerify(() => row(menu, "row 0") === null);
                compare(menu.selectedDelegateItem, null);
            }
            verify(menu.isOpen);
            menu.close();
            tryVerify(() => !menu.isOpen);
            compare(opener.activeFocus, true);
        }

        function test_rowsWithoutACheckState() {
            const menu = makeMenu({ "delegate": plainDelegate, "model": ["a", "b"] });
            openMenu(menu);
            mouseClick(row(menu, "plain 1"));
            compare(menu.log[0], "select b");
            compare(menu.selectedModelItem, undefined);
            compare(menu.selectedDelegateItem, null);
        }

        function test_aDelegateThatFails() {
            // A delegate document that does not exist.
            const failingDelegate = Qt.createComponent("NoSuchRow.qml");
            compare(failingDelegate.status, Component.Error);
            ignoreWarning(new RegExp("select menu: the delegate cannot be loaded:.*NoSuchRow.qml.*"));
            const menu = createTemporaryObject(staticMenuComponent, host, { "delegate": failingDelegate, "model": ["a", "b"] });
            openMenu(menu);
            verify(row(menu, "static a") !== null && row(menu, "static b") !== null);

            compare(focusedName(), "static b");
            compare(menu.selectedModelItem, undefined);
        }

        function test_withoutModelOrDelegate() {
            const menu = createTemporaryObject(staticMenuComponent, host, { "model": entries(2) });
            openMenu(menu);
            compare(focusedName(), "static b");
            compare(menu.selectedModelItem, undefined);
        }
    }
}
