import QtQuick
import QtTest
import Zentra
import ZentraTest

// Bringing items into view in both views, what is remembered for resizes, the
// scroll and clip flags, sizes that are not numbers, and the views behind an
// open dialog.
Item {
    id: root

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800

        Flickable {
            id: flickable

            contentHeight: 1000
            contentWidth: 1000
            height: 200
            width: 300

            Rectangle {
                id: target

                color: "steelblue"
                height: 50
                width: 50
            }
        }

        ListView {
            id: listView

            height: 200
            model: 30
            width: 300
            x: 400

            delegate: Item {
                required property int index

                height: 40
                width: 300

                Loader {
                    anchors.fill: parent

                    sourceComponent: Rectangle {
                        color: "gray"
                        objectName: "inner"
                    }
                }
            }

            // A child of the content item that is no delegate.
            Rectangle {
                id: listChild

                color: "red"
                parent: listView.contentItem
                height: 20
                width: 20
                y: 600
            }
        }

        Item {
            id: outsider

            height: 10
            width: 10
            y: 300
        }

        DialogRefCounter {
            id: dialog
        }
    }

    ZentraWindow {
        id: otherWindow

        height: 100
        visible: true
        width: 100

        Item {
            id: otherWindowItem

            height: 10
            width: 10
        }
    }

    Component {
        id: temporaryItem

        Item {
            height: 20
            width: 20
        }
    }

    TestCase {
        name: "Positioning"
        when: windowShown

        // (Delegates outside the visible area are created over the next frames.)
        function innerOf(index) {
            tryVerify(() => listView.itemAtIndex(index) !== null && listView.itemAtIndex(index).children[0].item !== null);
            const delegate = listView.itemAtIndex(index);
            return delegate.children[0].item;
        }

        function init() {
            for (const view of [flickable, listView]) {
                view.cancelFlick();
                view.topMargin = 0;
                view.bottomMargin = 0;
                view.leftMargin = 0;
                view.rightMargin = 0;
                view.contentX = 0;
                view.contentY = 0;
                view.flickableHelper.lastPositionedItem = null;
            }
            flickable.width = 300;
            flickable.height = 200;
            flickable.contentHeight = 1000;
            flickable.contentWidth = 1000;
            flickable.scrollToItemPadding = 8;
            listView.height = 200;
            dialog.item = null;
        }

        // Vertical rows with a 300 × 200 view over content 1000 high, padding 8.
        function test_flickableVertical_data() {
            return [
                { tag: "below", y: 400, height: 50, start: 0, contentY: 258 },
                { tag: "above", y: 100, height: 50, start: 300, contentY: 92 },
                { tag: "taller than the view", y: 300, height: 250, start: 0, contentY: 300 },
                { tag: "taller than the view, near the origin", y: 2, height: 250, start: 100, topMargin: 10, contentY: 2 },
                { tag: "visible with its padding", y: 50, height: 50, start: 0, contentY: 0 },
                { tag: "visible, padding cut at the bottom", y: 150, height: 45, start: 0, contentY: 3 },
                { tag: "visible, padding cut at the top", y: 104, height: 20, start: 100, contentY: 96 },
                { tag: "near the origin", y: 4, height: 20, start: 100, contentY: 0 },
                { tag: "near the origin with a top margin", y: 4, height: 20, start: 100, topMargin: 10, contentY: -4 },
                { tag: "top margin limits", y: 0, height: 20, start: 100, topMargin: 5, contentY: -5 },
                { tag: "near the end", y: 960, height: 40, start: 0, contentY: 800 },
                { tag: "near the end with a bottom margin", y: 960, height: 40, start: 0, bottomMargin: 10, contentY: 808 },
                { tag: "padding 0", y: 400, height: 50, start: 0, padding: 0, contentY: 250 },
            ];
        }

        function test_flickableVertical(data) {
            flickable.topMargin = data.topMargin || 0;
            flickable.bottomMargin = data.bottomMargin || 0;
            if (data.padding !== undefined)
                flickable.scrollToItemPadding = data.padding;
            target.x = 0;
            target.y = data.y;
            target.height = data.height;
            flickable.contentY = data.start;
            flickable.positionViewAtItem(target);
            compare(flickable.contentY, data.contentY);
            compare(flickable.contentX, 0);
            compare(flickable.flickableHelper.lastPositionedItem, target);
        }

        function test_flickableHorizontal_data() {
            return [
                { tag: "right of the view", x: 500, width: 50, start: 0, contentX: 258 },
                { tag: "left of the view", x: 100, width: 50, start: 400, contentX: 92 },
                { tag: "wider than the view", x: 200, width: 400, start: 0, contentX: 200 },
                { tag: "visible", x: 100, width: 50, start: 0, contentX: 0 },
                { tag: "left margin limits", x: 2, width: 50, start: 50, leftMargin: 4, contentX: -4 },
                { tag: "right margin limits", x: 950, width: 50, start: 0, rightMargin: 3, contentX: 703 },
            ];
        }

        function test_flickableHorizontal(data) {
            flickable.leftMargin = data.leftMargin || 0;
            flickable.rightMargin = data.rightMargin || 0;
            target.y = 0;
            target.height = 50;
            target.x = data.x;
            target.width = data.width;
            flickable.contentX = data.start;
            flickable.positionViewAtItem(target);
            compare(flickable.contentX, data.contentX);
            compare(flickable.contentY, 0);
            target.width = 50;
        }

        function test_movingFlickableIgnoresPositioning() {
            target.x = 0;
            target.y = 100;
            flickable.positionViewAtItem(target);
            compare(flickable.flickableHelper.lastPositionedItem, target);
            flickable.contentY = 300;
            flickable.flick(0, -2000);
            verify(flickable.moving);
            const before = flickable.contentY;
            flickable.positionViewAtItem(outsider);
            const inner = temporaryItem.createObject(flickable.contentItem, { y: 900 });
            flickable.positionViewAtItem(inner);
            verify(flickable.contentY >= before);
            compare(flickable.flickableHelper.lastPositionedItem, target);
            inner.destroy();
        }

        function test_listViewByIndex_data() {
            return [
                { tag: "below, inner item of a Loader", index: 20, start: 0, contentY: 640 },
                { tag: "above, inner item of a Loader", index: 2, start: 400, contentY: 80 },
                { tag: "visible", index: 1, start: 0, contentY: 0 },
            ];
        }

        function test_listViewByIndex(data) {
            listView.contentY = data.start;
            const inner = innerOf(data.index);
            compare(inner.objectName, "inner");
            compare(listView.indexOfItem(inner), -1);
            compare(listView.indexOfItem(listView.itemAtIndex(data.index)), data.index);
            listView.positionViewAtItem(inner);
            compare(listView.contentY, data.contentY);
            compare(listView.flickableHelper.lastPositionedItem, inner);
        }

        function test_listViewNonDelegateChild() {
            compare(listChild.parent, listView.contentItem);
            compare(listView.indexOfItem(listChild), -1);
            listView.positionViewAtItem(listChild);
            // The vertical fallback: 600 + 20 + 8 − 200.
            compare(listView.contentY, 428);
            compare(listView.flickableHelper.lastPositionedItem, listChild);
        }

        function test_movingListViewStillPositionsByIndex() {
            listView.contentY = 200;
            listView.flick(0, -2000);
            verify(listView.moving);
            const inner = innerOf(2);
            listView.positionViewAtItem(inner);
            compare(listView.contentY, 80);
            compare(listView.flickableHelper.lastPositionedItem, inner);

            // The fallback refuses while moving but the item is recorded.
            listView.contentY = 0;
            listView.flick(0, -2000);
            verify(listView.moving);
            listView.positionViewAtItem(listChild);
            verify(listView.contentY < 428 - 100);
            compare(listView.flickableHelper.lastPositionedItem, listChild);
        }

        function test_indexOfNull() {
            compare(listView.indexOfItem(null), -1);
            compare(listView.indexOfItem(outsider), -1);
        }

        // Nothing moves, nothing is recorded, at most one warning per call.
        function test_ignoredItems_data() {
            const rows = [];
            for (const view of [{ name: "Flickable", view: flickable }, { name: "ListView", view: listView }]) {
                rows.push({ tag: view.name + " null", view: view.view, item: () => null });
                rows.push({ tag: view.name + " undefined", view: view.view, item: () => undefined });
                rows.push({ tag: view.name + " item of another window", view: view.view, item: () => otherWindowItem });
                rows.push({ tag: view.name + " item outside the view", view: view.view, item: () => outsider });
                rows.push({ tag: view.name + " the view itself", view: view.view, item: () => view.view });
                rows.push({ tag: view.name + " its content item", view: view.view, item: () => view.view.contentItem });
            }
            return rows;
        }

        function test_ignoredItems(data) {
            const view = data.view;
            view.contentY = 100;
            TestHelper.startMessageCapture();
            view.positionViewAtItem(data.item());
            const messages = TestHelper.takeMessages().filter(m => !m.startsWith("debug"));
            verify(messages.length <= 1, messages.join("\n"));
            compare(view.contentY, 100);
            compare(view.contentX, 0);
            compare(view.flickableHelper.lastPositionedItem, null);
        }

        function test_destroyedItemIsForgotten_data() {
            return [{ tag: "Flickable", view: flickable }, { tag: "ListView", view: listView }];
        }

        function test_destroyedItemIsForgotten(data) {
            const view = data.view;
            const item = temporaryItem.createObject(view.contentItem, { y: 700 });
            view.positionViewAtItem(item);
            compare(view.flickableHelper.lastPositionedItem, item);
            const positioned = view.contentY;
            verify(positioned > 0);
            item.destroy();
            tryCompare(view.flickableHelper, "lastPositionedItem", null);
            view.contentY = 0;
            TestHelper.startMessageCapture();
            view.height = 150;
            view.height = 180;
            const messages = TestHelper.takeMessages().filter(m => !m.startsWith("debug"));
            compare(messages, []);
            compare(view.contentY, 0);
        }

        // Whole pixels are compared: 100.4 → 100 is no change, 100 → 100.4 is.
        function test_resize_data() {
            return [{ tag: "Flickable", view: flickable, item: () => target },
                    { tag: "ListView", view: listView, item: () => innerOf(12) }];
        }

        function test_resize(data) {
            const view = data.view;
            const item = data.item();
            target.x = 0;
            target.y = 480;
            target.height = 50;
            view.height = 100.4;
            view.positionViewAtItem(item);
            compare(view.flickableHelper.lastPositionedItem, item);
            view.contentY = 0;
            view.height = 100;
            compare(view.contentY, 0);
            view.height = 100.4;
            verify(view.contentY > 0);
            const top = item.mapToItem(view, 0, 0).y;
            verify(top >= 0 && top + item.height <= view.height, "top " + top);
        }

        function test_resizeOfWidthRepositions() {
            target.x = 500;
            target.y = 0;
            target.width = 50;
            flickable.positionViewAtItem(target);
            compare(flickable.contentX, 258);
            flickable.contentX = 0;
            flickable.width = 250;
            compare(flickable.contentX, 308);
        }

        function test_scrollFlags_data() {
            return [
                { tag: "fits", content: 200, height: 200, top: 0, bottom: 0, canScroll: false },
                { tag: "one pixel more", content: 201, height: 200, top: 0, bottom: 0, canScroll: true },
                { tag: "overflow equals the margins", content: 230, height: 200, top: 10, bottom: 20, canScroll: false },
                { tag: "overflow beyond the margins", content: 231, height: 200, top: 10, bottom: 20, canScroll: true },
                { tag: "content NaN", content: NaN, height: 200, top: 0, bottom: 0, canScroll: false },
                { tag: "content negative", content: -500, height: 200, top: -600, bottom: 0, canScroll: false },
                { tag: "height negative", content: 1000, height: -50, top: 0, bottom: 0, canScroll: false },
            ];
        }

        function test_scrollFlags(data) {
            flickable.contentWidth = 300;
            flickable.topMargin = data.top;
            flickable.bottomMargin = data.bottom;
            flickable.height = data.height;
            flickable.contentHeight = data.content;
            compare(flickable.canScrollVertical, data.canScroll);
            compare(flickable.canScrollHorizontal, false);
            compare(flickable.canScroll, data.canScroll);
        }

        // Home, End and positioning never put a NaN into the content position.
        function test_sizesThatAreNotNumbers() {
            flickable.contentWidth = 300;
            flickable.contentY = 50;
            flickable.contentHeight = NaN;
            flickable.positionViewAtEnd();
            flickable.flickableHelper.positionViewAtEnd();
            target.x = 0;
            target.y = 400;
            target.height = 50;
            flickable.positionViewAtItem(target);
            verify(Number.isFinite(flickable.contentY));
            compare(flickable.contentY, 50);
            compare(flickable.canScroll, false);
            flickable.width = NaN;
            compare(flickable.width, 300);
            // A negative width never lets the view scroll sideways either.
            flickable.contentWidth = 1000;
            verify(flickable.canScrollHorizontal);
            flickable.width = -10;
            compare(flickable.canScrollHorizontal, false);
            compare(flickable.canScroll, false);
            flickable.width = 300;
        }

        function test_flickableClip_data() {
            return [
                { tag: "fits at rest", content: 200, contentY: 0, clip: false },
                { tag: "overflows", content: 400, contentY: 0, clip: true },
                { tag: "fits, moved down", content: 200, contentY: -10, clip: true },
                { tag: "fits, moved up", content: 200, contentY: 10, clip: true },
            ];
        }

        function test_flickableClip(data) {
            flickable.contentWidth = 300;
            flickable.contentHeight = data.content;
            flickable.contentY = data.contentY;
            compare(flickable.shouldClip, data.clip);
            compare(flickable.clip, data.clip);
        }

        function test_listViewClip_data() {
            return [
                { tag: "top to bottom, fits", direction: ListView.TopToBottom, count: 5, clip: false },
                { tag: "top to bottom, overflows", direction: ListView.TopToBottom, count: 30, clip: true },
                { tag: "bottom to top, fits", direction: ListView.BottomToTop, count: 5, clip: false },
                { tag: "bottom to top, overflows", direction: ListView.BottomToTop, count: 30, clip: true },
            ];
        }

        function test_listViewClip(data) {
            listView.verticalLayoutDirection = data.direction;
            listView.model = data.count;
            tryCompare(listView, "count", data.count);
            listView.positionViewAtEnd();
            compare(listView.isBottomToTopDirection, data.direction === ListView.BottomToTop);
            tryCompare(listView, "shouldClip", data.clip);
            compare(listView.clip, data.clip);
            listView.verticalLayoutDirection = ListView.TopToBottom;
            listView.model = 30;
            tryCompare(listView, "count", 30);
        }

        function test_listViewSettings() {
            compare(listView.cacheBuffer, 2147483647);
            compare(listView.keyNavigationEnabled, false);
            compare(listView.reuseItems, false);
            // Every delegate is created (those outside the view over the next frames) and kept.
            for (let i = 0; i < 30; ++i)
                tryVerify(() => listView.itemAtIndex(i) !== null, 5000, "delegate " + i);
            listView.reuseItems = true;
            compare(listView.cacheBuffer, 0);
            listView.reuseItems = false;
            compare(listView.cacheBuffer, 2147483647);
        }

        function test_behindDialog_data() {
            return [{ tag: "Flickable", view: flickable, item: () => target },
                    { tag: "ListView", view: listView, item: () => innerOf(20) }];
        }

        function test_behindDialog(data) {
            const view = data.view;
            target.x = 0;
            target.y = 500;
            dialog.item = dialog;
            compare(view.interactive, false);
            const x = view.mapToItem(window.contentItem, 100, 0).x;
            mouseDrag(window.contentItem, x, 150, 0, -120);
            compare(view.contentY, 0);
            compare(view.moving, false);
            view.positionViewAtItem(data.item());
            verify(view.contentY > 0);

            dialog.item = null;
            compare(view.interactive, true);
            view.contentY = 0;
            mouseDrag(window.contentItem, x, 150, 0, -120);
            verify(view.contentY > 0);
        }
    }
}
