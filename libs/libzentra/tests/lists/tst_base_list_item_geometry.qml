import QtQuick
import QtTest
import Zentra

// Where the three slots of a row lie, how tall a row is, and when its divider
// shows.
Item {
    id: root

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
        id: rowComponent

        BaseListItem {}
    }

    Component {
        id: square

        Rectangle {
            color: "black"
            height: 10
            width: 10
        }
    }

    Component {
        id: trailing

        Rectangle {
            color: "black"
            height: 10
            width: 24
        }
    }

    TestCase {
        name: "BaseListItemGeometry"
        when: windowShown

        function row(properties) {
            return createTemporaryObject(rowComponent, holder, properties || {});
        }

        // Content edges in row coordinates.
        function contentEdges(item) {
            const left = item.content.mapToItem(item, 0, 0).x;
            return [left, left + item.content.width];
        }

        function test_slots_data() {
            const I = 16, L = 4, R = 8, P = 40, CL = 6, CR = 10, W = 300, S = 24;
            return [
                { tag: "bare", properties: {}, primaryChild: false, secondaryChild: false,
                  primary: null, secondary: null, content: [0, W] },
                { tag: "paddings, nothing in the slots",
                  properties: { indentation: I, leftPadding: L, rightPadding: R, contentLeftMargin: CL, contentRightMargin: CR },
                  primaryChild: false, secondaryChild: false, primary: null, secondary: null, content: [I + L, W - R] },
                { tag: "primary shown",
                  properties: { indentation: I, leftPadding: L, rightPadding: R, contentLeftMargin: CL, contentRightMargin: CR },
                  primaryChild: true, secondaryChild: false, primary: [I + L, P], secondary: null,
                  content: [I + L + P + CL, W - R] },
                { tag: "primary with a child but not preferred",
                  properties: { indentation: I, leftPadding: L, rightPadding: R, contentLeftMargin: CL, displayPrimaryPreferred: false },
                  primaryChild: true, secondaryChild: false, primary: null, secondary: null, content: [I + L, W - R] },
                { tag: "secondary of 24 with right padding 8",
                  properties: { indentation: I, leftPadding: L, rightPadding: R, contentLeftMargin: CL, contentRightMargin: CR },
                  primaryChild: false, secondaryChild: true, primary: null, secondary: [W - R - S, W - R],
                  content: [I + L, W - R - S - CR] },
                { tag: "both slots, primary size 32",
                  properties: { indentation: I, leftPadding: L, rightPadding: R, contentLeftMargin: CL, contentRightMargin: CR, primarySize: 32 },
                  primaryChild: true, secondaryChild: true, primary: [I + L, 32], secondary: [W - R - S, W - R],
                  content: [I + L + 32 + CL, W - R - S - CR] },
            ];
        }

        function test_slots(data) {
            const item = row(data.properties);
            if (data.primaryChild)
                square.createObject(item.primary);
            if (data.secondaryChild) {
                trailing.createObject(item.secondary);
                // (A Row lays out its children when the scene is next polished.)
                tryCompare(item.secondary, "width", 24);
            }
            compare(item.width, 300);
            compare(item.height, 48);
            if (data.primary) {
                verify(item.primary.visible);
                const origin = item.primary.mapToItem(item, 0, 0);
                compare(origin.x, data.primary[0]);
                compare(item.primary.width, data.primary[1]);
                compare(item.primary.height, data.primary[1]);
                compare(origin.y, (48 - data.primary[1]) / 2);
            } else {
                verify(!item.primary.visible);
                compare(item.primary.width, 0);
                compare(item.primary.height, 0);
                compare(item.primary.mapToItem(item, 0, 0).x, item.indentation);
            }
            if (data.secondary) {
                const left = item.secondary.mapToItem(item, 0, 0).x;
                compare([left, left + item.secondary.width], data.secondary);
                compare(item.secondary.height, 48);
            } else {
                compare(item.secondary.width, 0);
            }
            compare(contentEdges(item), data.content);
            compare(item.content.height, 48);
            // The background is never indented.
            compare(item.background.mapToItem(item, 0, 0).x, 0);
            compare(item.background.width, 300);
        }

        function test_primaryShowsWithItsFirstChild() {
            const item = row({ leftPadding: 4, contentLeftMargin: 6 });
            compare(contentEdges(item)[0], 4);
            const child = square.createObject(item.primary);
            compare(contentEdges(item)[0], 4 + 40 + 6);
            child.destroy();
            tryCompare(item.primary, "visible", false);
            compare(contentEdges(item)[0], 4);
        }

        function test_height_data() {
            return [
                { tag: "default", properties: {}, height: 48 },
                { tag: "content 32", properties: { contentHeight: 32 }, height: 48 },
                { tag: "content 40", properties: { contentHeight: 40 }, height: 56 },
                { tag: "content 40, padding 2", properties: { contentHeight: 40, contentVerticalPadding: 2 }, height: 48 },
                { tag: "preferred 60", properties: { preferredHeight: 60, contentHeight: 40 }, height: 60 },
                { tag: "explicit height", properties: { contentHeight: 100, height: 30 }, height: 30 },
            ];
        }

        function test_height(data) {
            const item = row(data.properties);
            compare(item.height, data.height);
            compare(item.content.height, data.height);
        }

        function test_withoutParentIs48Wide() {
            const item = createTemporaryObject(rowComponent, null);
            compare(item.implicitWidth, 48);
        }

        function test_divider_data() {
            return [
                { tag: "default", color: Qt.rgba(0, 0, 0, 0), height: 0, visible: false },
                { tag: "colour only", color: "red", height: 0, visible: false },
                { tag: "height only", color: Qt.rgba(1, 0, 0, 0), height: 1, visible: false },
                { tag: "both", color: "red", height: 1, visible: true },
                { tag: "half transparent", color: Qt.rgba(1, 0, 0, 0.5), height: 2, visible: true },
            ];
        }

        function test_divider(data) {
            const item = row({ indentation: 24, leftPadding: 8 });
            item.background.anchors.leftMargin = 10;
            item.divider.color = data.color;
            item.divider.height = data.height;
            compare(item.divider.visible, data.visible);
            // Along the background's bottom edge and as wide as it, not the indented slots.
            const origin = item.divider.mapToItem(item, 0, 0);
            compare(origin.x, 10);
            compare(origin.y, 48 - data.height);
            compare(item.divider.width, 290);
        }
    }
}
