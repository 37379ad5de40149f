import QtQuick
import QtTest
import Zentra
import ZentraTest

// The content structure's height arithmetic over auto-size, ceiling, sections
// and paddings; how empty or forced sections count; stacking where sections
// overlap; focus placement into the content; the fixed-content warning.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 600
        visible: true

        Item {
            id: holder

            width: 300
            height: 300
        }

        Item {
            id: outsideFocus

            activeFocusOnTab: true
            width: 10
            height: 10
        }
    }

    // Header, content and footer each hold one block of the given height.
    Component {
        id: filledComponent

        BaseContentStructure {
            id: structure

            property real contentBlock: 0
            property real footerBlock: 0
            property real headerBlock: 0

            footer: Rectangle {
                height: structure.footerBlock
                width: 10
            }
            header: Rectangle {
                height: structure.headerBlock
                width: 10
            }

            Rectangle {
                height: structure.contentBlock
                width: 10
            }
        }
    }

    Component {
        id: emptyComponent

        BaseContentStructure {}
    }

    Component {
        id: declaredFixedComponent

        BaseContentStructure {
            autoSizeHeight: true
            contentFixed: [
                Rectangle {
                    height: 10
                    width: 10
                },
                Rectangle {
                    height: 10
                    width: 10
                }
            ]
        }
    }

    Component {
        id: blockComponent

        // (A column skips items without width.)
        Rectangle {
            width: 10
        }
    }

    Component {
        id: focusComponent

        BaseContentStructure {
            property alias contentButton: contentButton
            property alias headerButton: headerButton
            property alias laterButton: laterButton

            header: Item {
                id: headerButton

                activeFocusOnTab: true
                width: 10
                height: 10
            }

            Item {
                width: 10
                height: 10

                Item {
                    id: contentButton

                    activeFocusOnTab: true
                    width: 10
                    height: 10
                }
            }
            Item {
                id: laterButton

                activeFocusOnTab: true
                width: 10
                height: 10
            }
        }
    }

    Component {
        id: headerOnlyFocusComponent

        BaseContentStructure {
            property alias headerButton: headerButton

            header: Item {
                id: headerButton

                activeFocusOnTab: true
                width: 10
                height: 10
            }

            Rectangle {
                height: 20
                width: 10
            }
        }
    }

    TestCase {
        name: "ContentStructure"
        when: windowShown

        function init() {
            holder.height = 300;
        }

        // Columns place their children when they are polished.
        function settle(structure) {
            waitForItemPolished(structure.contentWrapItem.parent);
            waitForItemPolished(structure.contentWrapItem);
        }

        // H 40, C 100, F 30, paddings 10 + 10 throughout: the sections need 190.
        function test_heights_data() {
            const inf = Number.POSITIVE_INFINITY;
            return [
                { tag: "auto-size off", auto: false, ceiling: inf, parentHeight: 300,
                  maxContent: 210, total: 190, autoValue: 0, height: 300, column: 210 },
                { tag: "off and lower than header, footer and paddings", auto: false, ceiling: inf, parentHeight: 50,
                  maxContent: -40, total: 190, autoValue: 0, height: 50, column: -40 },
                { tag: "on with the default ceiling", auto: true, ceiling: undefined, parentHeight: 300,
                  maxContent: inf, total: 190, autoValue: 190, height: 190, column: 100 },
                { tag: "on and fitting", auto: true, ceiling: 300, parentHeight: 300,
                  maxContent: 210, total: 190, autoValue: 190, height: 190, column: 100 },
                { tag: "on and exactly at the ceiling", auto: true, ceiling: 190, parentHeight: 300,
                  maxContent: 100, total: 190, autoValue: 190, height: 190, column: 100 },
                { tag: "on and over the ceiling", auto: true, ceiling: 150, parentHeight: 300,
                  maxContent: 60, total: 190, autoValue: 150, height: 150, column: 60 },
                { tag: "a ceiling that is not a number", auto: true, ceiling: NaN, parentHeight: 300,
                  maxContent: inf, total: 190, autoValue: 190, height: 190, column: 100 },
                { tag: "a negative ceiling", auto: true, ceiling: -10, parentHeight: 300,
                  maxContent: -100, total: 190, autoValue: -10, height: -10, column: -100 }
            ];
        }

        function test_heights(data) {
            holder.height = data.parentHeight;
            const properties = { autoSizeHeight: data.auto, headerBlock: 40, contentBlock: 100, footerBlock: 30,
                                 topPadding: 10, bottomPadding: 10 };
            if (data.ceiling !== undefined)
                properties.maximumAutoHeight = data.ceiling;
            const structure = createTemporaryObject(filledComponent, holder, properties);
            verify(structure);
            compare(structure.maximumContentHeight, data.maxContent, "maximumContentHeight");
            compare(structure.totalVerticalPadding, 20);
            compare(structure.autoHeightValue, data.autoValue, "autoHeightValue");
            compare(structure.height, data.height, "height");
            compare(structure.contentColumnItem.height, data.column, "content column");
            compare(structure.contentFixedItem.height, data.maxContent, "fixed content");
            compare(structure.width, 300);
            // The content starts below the top padding and the header.
            settle(structure);
            compare(structure.contentWrapItem.y, 50);
            if (data.auto && data.ceiling === undefined) {
                // Adding a child grows the structure by its height.
                blockComponent.createObject(structure.contentColumnItem, { height: 25 });
                tryCompare(structure, "height", 215);
                compare(structure.contentColumnItem.height, 125);
            }
            // Switching auto-size back gives the parent's height again.
            structure.autoSizeHeight = false;
            compare(structure.height, data.parentHeight);
            compare(structure.autoHeightValue, 0);
        }

        function test_emptySectionsTakeNoRoom() {
            const structure = createTemporaryObject(emptyComponent, holder, { topPadding: 7, bottomPadding: 3 });
            verify(!structure.headerItem.visible);
            verify(!structure.footerItem.visible);
            verify(!structure.contentColumnItem.visible);
            compare(structure.headerItem.layoutHeight, 0);
            compare(structure.footerItem.layoutHeight, 0);
            compare(structure.maximumContentHeight, 290);
            const block = blockComponent.createObject(structure.contentColumnItem, { height: 20 });
            verify(structure.contentColumnItem.visible);
            settle(structure);
            // The content starts at the top padding.
            compare(structure.contentColumnItem.mapToItem(structure, 0, 0).y, 7);
            // An empty header forced visible counts its implicit height, 0.
            structure.headerItem.visible = true;
            compare(structure.headerItem.layoutHeight, 0);
            compare(structure.maximumContentHeight, 290);
            settle(structure);
            compare(structure.contentColumnItem.mapToItem(structure, 0, 0).y, 7);
            structure.autoSizeHeight = true;
            compare(structure.height, 30);
            // A filled footer hidden by its caller stops counting.
            blockComponent.createObject(structure.footerItem, { height: 15 });
            tryCompare(structure, "height", 45);
            structure.footerItem.visible = false;
            compare(structure.height, 30);
            block.destroy();
        }

        function test_bothContentsPushTheFooterOut() {
            holder.height = 200;
            const structure = createTemporaryObject(filledComponent, holder, { headerBlock: 20, contentBlock: 50, footerBlock: 30 });
            blockComponent.createObject(structure.contentFixedItem, { height: 10 });
            compare(structure.maximumContentHeight, 150);
            compare(structure.contentColumnItem.height, 150);
            compare(structure.contentFixedItem.height, 150);
            settle(structure);
            compare(structure.contentFixedItem.mapToItem(structure, 0, 0).y, 170);
            compare(structure.footerItem.y, 320);
            verify(structure.footerItem.y > structure.height);
            compare(structure.autoHeightValue, 0);
        }

        function test_stackingOrder() {
            const structure = createTemporaryObject(filledComponent, holder, { headerBlock: 20, contentBlock: 20, footerBlock: 20 });
            verify(structure.headerItem.z > structure.footerItem.z);
            verify(structure.footerItem.z > structure.contentWrapItem.z);
            // Layers: background under every section, foreground over them.
            const order = Array.from(structure.children);
            verify(order.indexOf(structure.backgroundLayerItem) < order.indexOf(structure.headerItem.parent));
            verify(order.indexOf(structure.foregroundLayerItem) > order.indexOf(structure.headerItem.parent));
            compare(structure.backgroundLayerItem.height, 300);
            compare(structure.foregroundLayerItem.width, 300);
        }

        function test_focusFirstInContent() {
            verify(TestHelper.activateWindow(zentraWindow));
            const structure = createTemporaryObject(focusComponent, holder);
            outsideFocus.forceActiveFocus();
            structure.focusFirstInContent();
            verify(structure.contentButton.activeFocus, "the first candidate of the content");

            const headerOnly = createTemporaryObject(headerOnlyFocusComponent, holder);
            outsideFocus.forceActiveFocus();
            headerOnly.focusFirstInContent();
            verify(outsideFocus.activeFocus, "focus stays where it was");
            verify(!headerOnly.headerButton.activeFocus);
        }

        function test_fixedContentWarnsOncePerChangeWithAutoSize() {
            const expected = "Use 'contentColumn' or default property to assign content children if 'autoSize' is enabled.";
            TestHelper.startMessageCapture();
            const structure = createTemporaryObject(emptyComponent, holder, { autoSizeHeight: true });
            const block = blockComponent.createObject(structure.contentFixedItem, { height: 10 });
            // Layout passes give no further warnings.
            block.height = 20;
            let messages = TestHelper.takeMessages().filter(m => m.indexOf(expected) !== -1);
            compare(messages.length, 1, messages.join("\n"));
            verify(messages[0].indexOf("BaseContentStructure") !== -1, messages[0]);
            // The child is still placed; the fixed box keeps the content's room.
            compare(block.parent, structure.contentFixedItem);
            compare(structure.contentFixedItem.height, Number.POSITIVE_INFINITY);

            // Children declared with the structure are one change.
            TestHelper.startMessageCapture();
            createTemporaryObject(declaredFixedComponent, holder);
            messages = TestHelper.takeMessages().filter(m => m.indexOf(expected) !== -1);
            compare(messages.length, 1, messages.join("\n"));

            // Without auto-size nothing is said.
            TestHelper.startMessageCapture();
            structure.autoSizeHeight = false;
            blockComponent.createObject(structure.contentFixedItem, { height: 10 });
            messages = TestHelper.takeMessages().filter(m => m.indexOf(expected) !== -1);
            compare(messages.length, 0, messages.join("\n"));
        }
    }
}
