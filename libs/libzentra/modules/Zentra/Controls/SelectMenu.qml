import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Templates as QQT
import Zentra
import Zentra.Controls

// A menu in a dialog: a scrollable column of rows made of the top extra items,
// one delegate per entry of the model, the bottom extra items and the static
// children. It tracks the checked row as the selection, asks its owner to
// select a row on a left click or a keyboard activation (wantsSelect), and
// focuses the selected row when it opens and again shortly after its model
// changes.
Dialog {
    id: root

    property bool closeOnSelect: true
    property Component delegate: null
    property alias extraItemsBottom: bottomExtras.data
    property alias extraItemsTop: topExtras.data
    default property alias menuData: menuColumn.__data
    readonly property alias menuFlickable: menuColumn
    readonly property alias menuItems: menuColumn.columnItem
    property var model: null
    property QQT.ScrollBar scrollBar: null
    readonly property Item selectedDelegateItem: internal.selectedDelegateItem
    readonly property var selectedModelItem: internal.selectedModelItem

    signal wantsSelect(var item)

    function close() {
        popup.close();
    }

    // Asks the owner to select |modelItem|, then keeps focus on a row and closes
    // with closeOnSelect.
    function emitSelectionRequestSignal(modelItem) {
        wantsSelect(modelItem);
        ensureItemFocus();
        if (closeOnSelect)
            close();
    }

    // Focuses the selected row; else the first checked static row; else the
    // first control of the menu.
    function ensureItemFocus() {
        if (internal.selectedDelegateItem) {
            Utils.forceActiveFocusWithLastReason(internal.selectedDelegateItem);
            return;
        }
        const children = menuColumn.columnItem.children;
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child.checked === true) {
                Utils.forceActiveFocusWithLastReason(child);
                return;
            }
        }
        panel.contentStructure.focusFirstInContent();
    }

    function open() {
        popup.open();
    }

    function toggle() {
        if (isOpen)
            close();
        else
            open();
    }

    autoFocusPanelWhenOpened: false
    behavior.attached.verticalStrategy: DialogStyleAttached.Push
    contentColumn: ListItemColumn {
        id: menuColumn

        QQC.ScrollBar.vertical: root.scrollBar
        height: Math.min(implicitHeight, root.panel.maximumContentHeight)

        Column {
            id: topExtras

            visible: children.length > 0
            width: parent.width
        }

        Repeater {
            id: entries

            // Only a delegate that loaded: the toolkit's repeater crashes on one
            // in error.
            delegate: internal.delegateReady ? root.delegate : null
            // (A model object is read through a guarded reference, so that its
            // rows go when it is destroyed.)
            model: !internal.delegateReady ? null : internal.modelIsObject ? internal.modelObject : root.model

            onItemAdded: (index, item) => internal.follow(index, item)
            onItemRemoved: (index, item) => {
                internal.forget(item);
                rowsChangedTimer.restart();
            }
        }

        Column {
            id: bottomExtras

            visible: children.length > 0
            width: parent.width
        }
    }
    panel.allowTabShielding: true
    panel.keyboardWrapAroundDesired: true

    onDelegateChanged: {
        if (delegate && delegate.status === Component.Error)
            console.warn("select menu: the delegate cannot be loaded:", delegate.errorString());
    }
    Component.onCompleted: internal.completed = true
    // (The model given at creation is no change: the opening focuses.)
    onModelChanged: {
        if (internal.completed)
            modelFocusTimer.restart();
    }
    onOpenCompleted: ensureItemFocus()

    QtObject {
        id: internal

        // The connections made to each entry's row, by row.
        property var followed: new Map()
        property bool completed: false
        readonly property bool delegateReady: !!root.delegate && root.delegate.status === Component.Ready
        readonly property bool modelIsObject: root.model !== null && typeof root.model === "object" && root.model.objectName !== undefined
        readonly property QtObject modelObject: modelIsObject ? root.model : null
        property Item selectedDelegateItem: null
        property var selectedModelItem: undefined

        // The model's entry at |index|: an array's element, a list model's row
        // object, or the index of a count.
        function entryAt(index) {
            const model = modelIsObject ? modelObject : root.model;
            if (Array.isArray(model))
                return model[index];
            if (model && typeof model.get === "function")
                return model.get(index);
            return index;
        }

        function follow(index, item) {
            const entry = {};
            if (item.checked !== undefined) {
                entry.checked = () => {
                    if (item.checked)
                        select(entryAt(indexOf(item)), item);
                };
                item.checkedChanged.connect(entry.checked);
                if (item.checked)
                    select(entryAt(index), item);
            }
            // A row's own clicked (mouse or keyboard), else its mouse area's.
            const clicked = item.clicked !== undefined ? item.clicked : item.mouseArea ? item.mouseArea.clicked : null;
            if (clicked) {
                entry.clicked = mouse => {
                    if (!mouse || mouse.button === Qt.LeftButton)
                        root.emitSelectionRequestSignal(entryAt(indexOf(item)));
                };
                entry.signal = clicked;
                clicked.connect(entry.clicked);
            }
            followed.set(item, entry);
        }

        // A row that goes is no longer the selected row; the selected entry of
        // the model stays.
        function forget(item) {
            if (selectedDelegateItem === item)
                selectedDelegateItem = null;
            const entry = followed.get(item);
            if (!entry)
                return;
            if (entry.checked)
                item.checkedChanged.disconnect(entry.checked);
            if (entry.clicked)
                entry.signal.disconnect(entry.clicked);
            followed.delete(item);
        }

        function indexOf(item) {
            for (let i = 0; i < entries.count; ++i) {
                if (entries.itemAt(i) === item)
                    return i;
            }
            return -1;
        }

        function select(modelItem, item) {
            selectedModelItem = modelItem;
            selectedDelegateItem = item;
        }
    }

    // A row that goes while the menu is open may take the focus with it (an
    // owner's repeater removing the checked row): once the change is over, a
    // menu left without focus on a row focuses the selected or first row.
    Connections {
        function onChildrenChanged() {
            rowsChangedTimer.restart();
        }

        target: menuColumn.columnItem
    }

    Timer {
        id: rowsChangedTimer

        interval: 0

        onTriggered: {
            // (A new model focuses a row of its own, a little later.)
            if (modelFocusTimer.running)
                return;
            const window = root.Window.window;
            const focused = window ? window.activeFocusItem : null;
            if (root.isOpen && !ZentraUtils.hasItemAsAncestor(menuColumn.columnItem, focused))
                root.ensureItemFocus();
        }
    }

    // After a change of model the list may still change its height: focusing
    // at once could scroll to a wrong place.
    Timer {
        id: modelFocusTimer

        interval: 100

        onTriggered: {
            if (root.isOpen)
                root.ensureItemFocus();
        }
    }
}
