import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import ZentraTest

// The lazy row: the viewport check and what runs it, turning checks on and off,
// focus on loading, hiding, a missing flickable, the rows of a column, and the
// keyboard path into an unloaded row of a Flickable and of a ListView.
Item {
    id: root

    width: 400
    height: 600

    ZentraWindow {
        id: window

        width: 400
        height: 600
        visible: true
    }

    Component {
        id: rowContent

        Rectangle {

            property int rowIndex: -1

            activeFocusOnTab: true
            implicitHeight: 40
            color: activeFocus ? "orange" : "lightsteelblue"
        }
    }

    // One row in a flickable 500 high, whose content is 5000 high.
    Component {
        id: oneRowScene

        Flickable {
            property alias checks: row.enableViewportChecks
            readonly property alias row: row

            width: 400
            height: 500
            contentHeight: 5000

            FlickableItemLoader {
                id: row

                width: 400
                height: 50
                enableViewportChecks: true
                sourceComponent: rowContent
            }
        }
    }

    Component {
        id: looseRow

        FlickableItemLoader {
            width: 400
            height: 50
        }
    }

    // Rows of 50 in a library Flickable 200 high; only the visible ones load.
    Component {
        id: flickableList

        Flickable {
            readonly property alias rows: repeater

            width: 400
            height: 200
            contentHeight: column.height

            Column {
                id: column

                width: 400

                Repeater {
                    id: repeater

                    model: 20

                    FlickableItemLoader {
                        required index

                        width: 400
                        height: 50
                        enableViewportChecks: true
                        extendLoadMargin: 0
                        sourceComponent: rowContent
                    }
                }
            }
        }
    }

    // Rows in a library ListView, each counting its loaded item in the view
    // (a scene of an earlier test may still finish a load as it goes).
    Component {
        id: countingListView

        ListView {
            id: countingView

            property int createdRows: 0

            width: 400
            height: 200
            cacheBuffer: 2000
            model: 20

            delegate: FlickableItemLoader {
                required index

                width: 400
                height: 50
                enableViewportChecks: true
                extendLoadMargin: 0

                sourceComponent: Rectangle {
                    implicitHeight: 40

                    Component.onCompleted: countingView.createdRows++
                }
            }
        }
    }

    // The same rows in a library ListView.
    Component {
        id: listViewList

        ListView {
            width: 400
            height: 200
            cacheBuffer: 2000
            model: 20

            delegate: FlickableItemLoader {
                required index

                width: 400
                height: 50
                enableViewportChecks: true
                extendLoadMargin: 0
                sourceComponent: rowContent
            }
        }
    }

    // Rows of 50 in a column of a library Flickable whose height comes after
    // them, each counting its loaded item; rows are inserted into the model.
    Component {
        id: insertedColumnRows

        Flickable {
            id: insertedFlickable

            property int createdRows: 0
            readonly property alias rows: insertedRepeater
            readonly property alias rowModel: insertedModel

            width: 400
            height: 0
            contentHeight: insertedColumn.height

            ListModel {
                id: insertedModel

                Component.onCompleted: {
                    for (let i = 0; i < 100; ++i)
                        append({ "name": "row " + i });
                }
            }
            Column {
                id: insertedColumn

                width: 400

                Repeater {
                    id: insertedRepeater

                    model: insertedModel

                    FlickableItemLoader {
                        required index

                        width: 400
                        height: 50
                        enableViewportChecks: true
                        extendLoadMargin: 0

                        sourceComponent: Rectangle {
                            implicitHeight: 40

                            Component.onCompleted: insertedFlickable.createdRows++
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "FlickableItemLoader"
        when: windowShown

        function loaderOf(row) {
            const found = Array.from(row.children).filter(child => child.asynchronous !== undefined);
            compare(found.length, 1);
            return found[0];
        }

        function itemOf(row) {
            return loaderOf(row).item;
        }

        function makeOneRow() {
            const flickable = createTemporaryObject(oneRowScene, window.contentItem);
            verify(flickable !== null);
            compare(flickable.row.flickableParent, flickable);
            compare(flickable.row.extendLoadMargin, 500);
            return flickable;
        }

        // Puts the row's top at |top| in the flickable's coordinates.
        function placeRow(flickable, top) {
            const contentY = top < 0 ? 2000 : 0;
            flickable.row.y = top + contentY;
            flickable.contentY = contentY + (flickable.contentY === contentY ? 1 : 0);
            flickable.contentY = contentY;
        }

        // Visible height 500 and rows of 50: the band reaches 500 beyond both edges.
        function test_viewport_data() {
            return [
                        {
                            tag: "top at 1000",
                            top: 1000,
                            loads: true
                        },
                        {
                            tag: "top at 1001",
                            top: 1001,
                            loads: false
                        },
                        {
                            tag: "top at -550",
                            top: -550,
                            loads: true
                        },
                        {
                            tag: "top at -551",
                            top: -551,
                            loads: false
                        },
                        {
                            tag: "top at 0",
                            top: 0,
                            loads: true
                        },
                        {
                            tag: "index -1 in view",
                            top: 0,
                            index: -1,
                            loads: false
                        },
                        {
                            tag: "height 0 at the top edge",
                            top: 0,
                            height: 0,
                            loads: true
                        },
                        {
                            tag: "height 0 at the bottom edge",
                            top: 500,
                            height: 0,
                            loads: true
                        },
                        {
                            tag: "height 0 below",
                            top: 501,
                            height: 0,
                            loads: false
                        },
                        {
                            tag: "height 0 above",
                            top: -1,
                            height: 0,
                            loads: false
                        }
                    ];
        }

        function test_viewport(data) {
            const flickable = makeOneRow();
            const row = flickable.row;
            if (data.height !== undefined)
                row.height = data.height;
            if (data.index !== undefined)
                row.index = data.index;
            placeRow(flickable, data.top);
            compare(row.mapToItem(flickable, 0, 0).y, data.top);
            compare(loaderOf(row).active, data.loads);
            if (data.loads) {
                tryVerify(() => itemOf(row) !== null, 5000, "the item loads");
                verify(!row.activeFocusOnKeyboardNav);
                compare(row.implicitHeight, 40);
            } else {
                compare(itemOf(row), null);
                verify(row.activeFocusOnKeyboardNav);
                compare(row.implicitHeight, 0);
            }
        }

        // What runs the check: changes of the flickable and of the index, not
        // of the row's own geometry. The row is moved into view first, which
        // by itself loads nothing.
        function test_checkRunsOn_data() {
            return [
                        {
                            tag: "contentHeight",
                            change: flickable => flickable.contentHeight = 6000,
                            runs: true
                        },
                        {
                            tag: "contentY",
                            change: flickable => flickable.contentY = 1,
                            runs: true
                        },
                        {
                            tag: "height",
                            change: flickable => flickable.height = 499,
                            runs: true
                        },
                        {
                            tag: "y",
                            change: flickable => flickable.y = 1,
                            runs: true
                        },
                        {
                            tag: "index",
                            change: flickable => flickable.row.index = 3,
                            runs: true
                        },
                        {
                            tag: "the row's position",
                            change: flickable => flickable.row.y = 150,
                            runs: false
                        },
                        {
                            tag: "the row's height",
                            change: flickable => flickable.row.height = 60,
                            runs: false
                        }
                    ];
        }

        function test_checkRunsOn(data) {
            const flickable = makeOneRow();
            const row = flickable.row;
            placeRow(flickable, 2000);
            verify(!loaderOf(row).active);
            row.y = 100;
            verify(!loaderOf(row).active);
            data.change(flickable);
            compare(loaderOf(row).active, data.runs);
        }

        function test_lifecycle() {
            // Without checks the row loads at once, with no flickable around.
            const plain = createTemporaryObject(looseRow, window.contentItem, {
                                                    "sourceComponent": rowContent
                                                });
            compare(plain.flickableParent, null);
            verify(loaderOf(plain).active);
            tryVerify(() => itemOf(plain) !== null, 5000);

            // Checks turned on at run time deactivate a row no check has touched;
            // the next listened change decides.
            const flickable = createTemporaryObject(oneRowScene, window.contentItem, {
                                                        "checks": false
                                                    });
            const row = flickable.row;
            compare(row.flickableParent, null);
            verify(loaderOf(row).active);
            tryVerify(() => itemOf(row) !== null, 5000);
            row.enableViewportChecks = true;
            compare(row.flickableParent, flickable);
            verify(!loaderOf(row).active);
            compare(itemOf(row), null);
            compare(row.implicitHeight, 0);
            flickable.contentY = 10;
            verify(loaderOf(row).active);

            // Once a check has run, turning checks off leaves the row as it is,
            // and the flickable's changes no longer reach it.
            placeRow(flickable, 2000);
            verify(!loaderOf(row).active);
            row.enableViewportChecks = false;
            compare(row.flickableParent, null);
            verify(!loaderOf(row).active);
            flickable.contentY = 20;
            row.index = 5;
            verify(!loaderOf(row).active);
        }

        // Checks on and no flickable: the assertion once per check, nothing changes.
        function test_noFlickable() {
            const row = createTemporaryObject(looseRow, window.contentItem, {
                                                  "sourceComponent": rowContent
                                              });
            tryVerify(() => itemOf(row) !== null, 5000);
            row.enableViewportChecks = true;
            const before = loaderOf(row).active;
            TestHelper.startMessageCapture();
            row.index = 1;
            row.index = 2;
            const messages = TestHelper.takeMessages().filter(message => message.indexOf("you must assign the property flickableParent on this component") !== -1);
            compare(messages.length, 2);
            compare(loaderOf(row).active, before);
        }

        // A column's rows: nothing loads before the flickable has a height;
        // then only the rows in view, each knowing its position; rows inserted
        // below the view never load, rows inserted in view load where they
        // are placed.
        function test_rowsOfAColumn() {
            const flickable = createTemporaryObject(insertedColumnRows, window.contentItem);
            verify(flickable !== null);
            wait(100);
            compare(flickable.createdRows, 0, "no height, nothing in view");
            flickable.height = 200;
            // Rows 0 to 4: the one at 200 touches the edge.
            tryCompare(flickable, "createdRows", 5, 5000);
            compare(flickable.rows.itemAt(7).index, 7);
            for (let i = 0; i < 10; ++i)
                flickable.rowModel.insert(50, { "name": "below " + i });
            wait(100);
            compare(flickable.createdRows, 5, "rows inserted below the view stay unloaded");
            compare(flickable.rows.itemAt(55).index, 55);
            for (let i = 0; i < 2; ++i)
                flickable.rowModel.insert(1, { "name": "in view " + i });
            tryCompare(flickable, "createdRows", 7, 5000);
            wait(100);
            compare(flickable.createdRows, 7);
            compare(Array.from({ length: 10 }, (_, i) => loaderOf(flickable.rows.itemAt(i)).active),
                    [true, true, true, true, true, false, false, false, false, false]);
        }

        function test_focusOnLoading_data() {
            return [
                        {
                            tag: "focused placeholder",
                            focused: true
                        },
                        {
                            tag: "unfocused placeholder",
                            focused: false
                        }
                    ];
        }

        function test_focusOnLoading(data) {
            verify(TestHelper.activateWindow(window));
            const other = createTemporaryObject(rowContent, window.contentItem);
            const row = createTemporaryObject(looseRow, window.contentItem);
            verify(row.activeFocusOnTab, "a stop while nothing is loaded");
            (data.focused ? row : other).forceActiveFocus(Qt.TabFocusReason);
            row.sourceComponent = rowContent;
            tryVerify(() => itemOf(row) !== null, 5000);
            compare(itemOf(row).activeFocus, data.focused);
            compare(other.activeFocus, !data.focused);
            // A loaded placeholder stays a Tab stop only while it holds focus.
            compare(row.activeFocusOnTab, data.focused);
            verify(!row.activeFocusOnKeyboardNav);
        }

        function test_showFalseKeepsTheItem() {
            const row = createTemporaryObject(looseRow, window.contentItem, {
                                                  "sourceComponent": rowContent
                                              });
            tryVerify(() => itemOf(row) !== null, 5000);
            const item = itemOf(row);
            verify(loaderOf(row).visible);
            row.show = false;
            verify(!loaderOf(row).visible);
            verify(!item.visible);
            compare(itemOf(row), item);
            item.implicitHeight = 70;
            compare(row.implicitHeight, 70);
            row.show = true;
            verify(item.visible);
        }

        // Tab from the last loaded row lands on the next placeholder, which the
        // view scrolls into sight; the row loads and focus moves into it.
        // Rows that a list view makes far below its visible part never load,
        // not even for a moment at the top, where each row is made.
        function test_listRowsFarDownNeverLoad() {
            const view = createTemporaryObject(countingListView, window.contentItem);
            tryCompare(view, "createdRows", 5, 5000);
            // The list makes the rows of its cache buffer asynchronously: wait
            // until every row is made and placed, then let their first checks run.
            tryVerify(() => {
                for (let i = 0; i < 20; ++i) {
                    const row = view.itemAtIndex(i);
                    if (row === null || row.y !== i * 50)
                        return false;
                }
                return true;
            }, 10000);
            wait(20);
            for (let i = 0; i < 20; ++i) {
                const row = view.itemAtIndex(i);
                verify(row !== null, "row " + i);
                compare(loaderOf(row).active, i < 5, "row " + i);
            }
            compare(view.createdRows, 5);
        }

        function test_keyboardPath_data() {
            return [
                        {
                            tag: "Flickable",
                            scene: flickableList
                        },
                        {
                            tag: "ListView",
                            scene: listViewList
                        }
                    ];
        }

        function test_keyboardPath(data) {
            compare(ZentraAccessibility.fullTabNavigation, true);
            verify(TestHelper.activateWindow(window));
            const view = createTemporaryObject(data.scene, window.contentItem);
            // The rows in the view's content (or its column), by index.
            const rows = () => {
                let found = [];
                for (const child of Array.from(view.contentItem.children)) {
                    if (child.enableViewportChecks !== undefined)
                        found.push(child);
                    else
                        found = found.concat(Array.from(child.children).filter(row => row.enableViewportChecks !== undefined));
                }
                return found.sort((a, b) => a.index - b.index);
            };
            tryVerify(() => rows().length >= 8, 5000);
            const list = rows();
            compare(list[0].flickableParent, view);
            // (A list view positions a delegate after its completion: the
            // first check waits for that, no change of the view is needed.)
            // Rows 0 to 4 touch the visible 200 (the bottom edge counts); 5 does not.
            tryVerify(() => itemOf(list[4]) !== null, 5000);
            compare(loaderOf(list[5]).active, false);
            // Let the window's activation age, so focus moves scroll again.
            wait(50);
            itemOf(list[4]).forceActiveFocus(Qt.TabFocusReason);
            TestHelper.sendKey(window, Qt.Key_Tab, 0, true, false);
            TestHelper.sendKey(window, Qt.Key_Tab, 0, false, false);
            verify(list[5].activeFocus, "the placeholder takes focus");
            tryVerify(() => view.contentY > 0, 5000, "the view scrolls");
            tryVerify(() => itemOf(list[5]) !== null, 5000, "the row loads");
            tryVerify(() => itemOf(list[5]).activeFocus, 5000, "focus moves into the row");
            const top = list[5].mapToItem(view, 0, 0).y;
            verify(top >= 0 && top + 50 <= view.height, "in view at " + top);
        }
    }
}
