import QtQuick
import QtTest
import Zentra
import ZentraTest

// The grid's columns and item size over widths, item counts and limits, its
// centring, and the keys that ask for another item width.
Item {
    id: root

    width: 3200
    height: 600

    ZentraWindow {
        id: window

        width: 3200
        height: 600
        visible: true
    }

    Component {
        id: gridScene

        ItemGrid {
            id: grid

            width: 2000
            height: 500

            delegate: Rectangle {
                width: grid.itemSize.width
                height: grid.itemSize.height
                color: "steelblue"
            }
        }
    }

    // A list model that says how many items it has, as the grid's models do.
    Component {
        id: sizedModel

        ListModel {
            property var size: count
        }
    }

    // Sees what the grid leaves unaccepted.
    Component {
        id: keyScene

        Item {
            property var unaccepted: []
            readonly property alias grid: grid

            anchors.fill: parent

            Keys.onPressed: event => unaccepted.push(event.key)

            ItemGrid {
                id: grid

                property var deltas: []

                width: 1000
                height: 300
                focus: true
                model: 3

                onWantsToAlterItemWidth: delta => deltas.push(delta)
            }
        }
    }

    TestCase {
        name: "ItemGrid"
        when: windowShown

        function makeGrid(properties) {
            const grid = createTemporaryObject(gridScene, window.contentItem, properties);
            verify(grid !== null);
            return grid;
        }

        function modelOf(size) {
            const model = createTemporaryObject(sizedModel, root);
            const count = Number.isFinite(size) && size >= 0 ? size : 3;
            for (let i = 0; i < count; ++i)
                model.append({});
            model.size = size;
            return model;
        }

        // The grid's positioner inside the content item.
        function positionerOf(grid) {
            const found = Array.from(grid.contentItem.children).filter(child => child.columns !== undefined);
            compare(found.length, 1);
            return found[0];
        }

        function test_layout_data() {
            return [
                        {
                            tag: "5 items at 2000",
                            width: 2000,
                            sized: 5,
                            columns: 5,
                            gridWidth: 1150,
                            item: [230, 184]
                        },
                        {
                            tag: "5 items at 800",
                            width: 800,
                            sized: 5,
                            columns: 3,
                            gridWidth: 690,
                            item: [230, 184]
                        },
                        {
                            tag: "5 items at 400",
                            width: 400,
                            sized: 5,
                            columns: 2,
                            gridWidth: 400,
                            item: [200, 160]
                        },
                        {
                            tag: "5 items at 100 overhang",
                            width: 100,
                            sized: 5,
                            columns: 2,
                            gridWidth: 100,
                            item: [80, 64]
                        },
                        {
                            tag: "no items",
                            width: 2000,
                            sized: 0,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "no model",
                            width: 2000,
                            model: undefined,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "no items with spacing",
                            width: 2000,
                            sized: 0,
                            spacing: 10,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "one item in a wide view",
                            width: 2000,
                            sized: 1,
                            columns: 1,
                            gridWidth: 230,
                            item: [230, 184]
                        },
                        {
                            tag: "model of size 12 at 3000",
                            width: 3000,
                            sized: 12,
                            columns: 10,
                            gridWidth: 2300,
                            item: [230, 184]
                        },
                        {
                            tag: "spacing 10, 5 items at 800",
                            width: 800,
                            sized: 5,
                            spacing: 10,
                            columns: 3,
                            gridWidth: 710,
                            item: [230, 184]
                        },
                        {
                            tag: "paddings take width",
                            width: 800,
                            sized: 5,
                            leftPadding: 300,
                            rightPadding: 100,
                            columns: 2,
                            gridWidth: 400,
                            item: [200, 160]
                        },
                        {
                            tag: "a count for a model",
                            width: 2000,
                            model: 5,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "model without a size",
                            width: 2000,
                            sized: "many",
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "model of negative size",
                            width: 2000,
                            sized: -4,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "model of NaN size",
                            width: 2000,
                            sized: NaN,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "infinite width",
                            width: Infinity,
                            sized: 5,
                            columns: 2,
                            gridWidth: 0,
                            item: [80, 64]
                        },
                        {
                            tag: "negative width",
                            width: -300,
                            sized: 5,
                            columns: 2,
                            gridWidth: 0,
                            item: [80, 64]
                        },
                        {
                            tag: "maximum column count 0",
                            width: 2000,
                            sized: 5,
                            maximumColumnCount: 0,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "negative column limits",
                            width: 2000,
                            sized: 5,
                            maximumColumnCount: -3,
                            minimumColumnCount: -5,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "minimum column count 0",
                            width: 100,
                            sized: 5,
                            minimumColumnCount: 0,
                            columns: 0,
                            gridWidth: 0,
                            item: [0, 0]
                        },
                        {
                            tag: "NaN aspect ratio",
                            width: 400,
                            sized: 5,
                            itemAspectRatio: NaN,
                            columns: 2,
                            gridWidth: 400,
                            item: [200, 0]
                        }
                    ];
        }

        function test_layout(data) {
            const properties = {
                "width": data.width
            };
            for (const name of ["spacing", "leftPadding", "rightPadding", "maximumColumnCount", "minimumColumnCount", "itemAspectRatio"]) {
                if (data[name] !== undefined)
                    properties[name] = data[name];
            }
            if (data.sized !== undefined)
                properties.model = modelOf(data.sized);
            else if (data.model !== undefined)
                properties.model = data.model;
            const grid = makeGrid(properties);
            const positioner = positionerOf(grid);
            compare(positioner.columns, data.columns, "columns");
            compare(positioner.width, data.gridWidth, "grid width");
            compare([grid.itemSize.width, grid.itemSize.height], data.item, "item size");
            verify(!isNaN(grid.itemSize.width) && !isNaN(grid.itemSize.height));
            if (data.columns > 0) {
                const first = positioner.children[0];
                compare([first.width, first.height], data.item, "the delegate takes the size");
            }
        }

        function test_implicitSize() {
            const five = makeGrid({
                                      "model": modelOf(5)
                                  });
            compare(five.implicitWidth, 1150);
            const two = makeGrid({
                                     "model": modelOf(2)
                                 });
            compare(two.implicitWidth, 640);
            // Two rows of three at the preferred size.
            const six = makeGrid({
                                     "model": modelOf(6),
                                     "width": 700,
                                     "topMargin": 7,
                                     "bottomMargin": 3
                                 });
            compare(six.contentHeight, 368);
            compare(six.implicitHeight, 378);
            // The count follows a change of the model's size.
            const model = modelOf(4);
            const grid = makeGrid({
                                      "model": model
                                  });
            compare(positionerOf(grid).columns, 4);
            model.append({});
            compare(positionerOf(grid).columns, 5);
        }

        // Unequal paddings narrow the grid but do not move it off the centre.
        function test_centredWithUnequalPaddings_data() {
            return [
                        {
                            tag: "no paddings",
                            left: 0,
                            right: 0
                        },
                        {
                            tag: "left 300",
                            left: 300,
                            right: 0
                        },
                        {
                            tag: "right 500",
                            left: 0,
                            right: 500
                        }
                    ];
        }

        function test_centredWithUnequalPaddings(data) {
            const grid = makeGrid({
                                      "model": modelOf(5),
                                      "width": 1000,
                                      "leftPadding": data.left,
                                      "rightPadding": data.right
                                  });
            const positioner = positionerOf(grid);
            compare(positioner.x + positioner.width / 2, 500);
        }

        function test_resizeKeys_data() {
            return [
                        {
                            tag: "plus up to a maximum of 235",
                            key: Qt.Key_Plus,
                            preferred: 230,
                            maximum: 235,
                            deltas: []
                        },
                        {
                            tag: "plus up to a maximum of 240",
                            key: Qt.Key_Plus,
                            preferred: 230,
                            maximum: 240,
                            deltas: [10]
                        },
                        {
                            tag: "minus from 85 to a minimum of 80",
                            key: Qt.Key_Minus,
                            preferred: 85,
                            minimum: 80,
                            deltas: []
                        },
                        {
                            tag: "minus from 90 to a minimum of 80",
                            key: Qt.Key_Minus,
                            preferred: 90,
                            minimum: 80,
                            deltas: [-10]
                        },
                        {
                            tag: "plus by 10.7",
                            key: Qt.Key_Plus,
                            preferred: 230,
                            step: 10.7,
                            deltas: [10]
                        },
                        {
                            tag: "minus by 10.7",
                            key: Qt.Key_Minus,
                            preferred: 230,
                            step: 10.7,
                            deltas: [-10]
                        },
                        {
                            tag: "plus with a modifier",
                            key: Qt.Key_Plus,
                            modifiers: Qt.ShiftModifier,
                            preferred: 230,
                            deltas: [10]
                        }
                    ];
        }

        function test_resizeKeys(data) {
            verify(TestHelper.activateWindow(window));
            const scene = createTemporaryObject(keyScene, window.contentItem);
            const grid = scene.grid;
            grid.itemPreferredWidth = data.preferred;
            if (data.maximum !== undefined)
                grid.itemMaximumWidth = data.maximum;
            if (data.minimum !== undefined)
                grid.itemMinimumWidth = data.minimum;
            if (data.step !== undefined)
                grid.itemResizeIncrememt = data.step;
            grid.forceActiveFocus();
            verify(grid.activeFocus);
            TestHelper.sendKey(window, data.key, data.modifiers || 0, true, false);
            TestHelper.sendKey(window, data.key, data.modifiers || 0, false, false);
            compare(grid.deltas, data.deltas);
            // The grid leaves its own width alone, and the key reaches the parent.
            compare(grid.itemPreferredWidth, data.preferred);
            compare(scene.unaccepted, [data.key]);
        }
    }
}
