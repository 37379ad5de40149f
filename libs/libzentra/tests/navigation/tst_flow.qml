import QtQuick
import QtTest
import Zentra

// The one-row and one-column extents of the flow and its wrap flags.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: flowScene

        Flow {
            property alias first: first
            property alias third: third

            spacing: 5

            Rectangle {
                id: first

                width: 10
                height: 10
            }
            Rectangle {
                width: 20
                height: 20
            }
            Rectangle {
                id: third

                width: 30
                height: 30
            }
        }
    }

    TestCase {
        name: "Flow"

        function test_extents_data() {
            return [
                        {
                            tag: "three children",
                            hidden: [],
                            extent: 70
                        },
                        {
                            tag: "none visible",
                            hidden: ["first", "second", "third"],
                            extent: 0
                        },
                        {
                            tag: "one hidden",
                            hidden: ["third"],
                            extent: 35
                        },
                        {
                            tag: "a visible child of zero size",
                            zero: true,
                            hidden: [],
                            extent: 60
                        }
                    ];
        }

        function test_extents(data) {
            const flow = createTemporaryObject(flowScene, root);
            const children = {
                "first": flow.children[0],
                "second": flow.children[1],
                "third": flow.children[2]
            };
            for (const name of data.hidden)
                children[name].visible = false;
            if (data.zero) {
                flow.first.width = 0;
                flow.first.height = 0;
            }
            compare(flow.implicitColumnHeight, data.extent);
            compare(flow.implicitRowWidth, data.extent);
            compare(flow.getTotalColumnHeight(), data.extent);
            compare(flow.getTotalRowWidth(), data.extent);
        }

        function test_wrapping_data() {
            return [
                        {
                            tag: "60 high, 400 wide",
                            width: 400,
                            height: 60,
                            horizontally: true,
                            vertically: false
                        },
                        {
                            tag: "70 high, 60 wide",
                            width: 60,
                            height: 70,
                            horizontally: false,
                            vertically: true
                        },
                        {
                            tag: "70 × 70",
                            width: 70,
                            height: 70,
                            horizontally: false,
                            vertically: false
                        }
                    ];
        }

        function test_wrapping(data) {
            const flow = createTemporaryObject(flowScene, root, {
                                                   "width": data.width,
                                                   "height": data.height
                                               });
            compare(flow.isWrappingHorizontally, data.horizontally);
            compare(flow.isWrappingVertically, data.vertically);
            // The flags follow the children.
            flow.third.visible = false;
            compare(flow.isWrappingHorizontally, false);
            compare(flow.isWrappingVertically, false);
        }
    }
}
