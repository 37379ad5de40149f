import QtQuick
import QtTest
import Zentra
import ZentraTest

// The layout and navigation helpers as they are drawn: an item grid of five
// items at four widths, a long lazy list partway scrolled (the list's visible
// area framed in red, the rows beyond it left unclipped so the placeholders
// that loaded nothing show as outlines), and a stack halfway through a push.
Item {
    id: root

    ZentraWindow {
        id: gridWindow

        color: "#f1f5f9"
        width: 2000
        height: 480
        visible: true

        ItemGrid {
            id: grid

            width: 2000
            height: 480
            model: ListModel {
                property var size: count

                ListElement {
                    name: "1"
                }
                ListElement {
                    name: "2"
                }
                ListElement {
                    name: "3"
                }
                ListElement {
                    name: "4"
                }
                ListElement {
                    name: "5"
                }
            }

            delegate: Rectangle {
                required property string name

                width: grid.itemSize.width
                height: grid.itemSize.height
                border.color: "#1e3a8a"
                color: "#93c5fd"

                Text {
                    anchors.centerIn: parent
                    color: "#1e3a8a"
                    text: parent.name
                }
            }
        }
    }

    ZentraWindow {
        id: listWindow

        color: "#f8fafc"
        width: 400
        height: 600
        visible: true

        Flickable {
            id: lazyList

            y: 200
            width: 400
            height: 200
            // Unclipped: what lies beyond the visible area shows too.
            clip: false
            contentHeight: rows.height

            Column {
                id: rows

                width: 400

                Repeater {
                    model: 200

                    FlickableItemLoader {
                        id: lazyRow

                        required index

                        width: 400
                        height: 40
                        enableViewportChecks: true
                        extendLoadMargin: 40

                        sourceComponent: Rectangle {
                            color: lazyRow.index % 2 ? "#bbf7d0" : "#86efac"
                            implicitHeight: 40

                            Text {
                                anchors.centerIn: parent
                                color: "#14532d"
                                text: "Row " + lazyRow.index
                            }
                        }

                        // The placeholder's outline, drawn by the scene.
                        Rectangle {
                            anchors.fill: parent
                            border.color: "#94a3b8"
                            color: "transparent"
                        }
                    }
                }
            }
        }

        Rectangle {
            y: lazyList.y
            width: lazyList.width
            height: lazyList.height
            border.color: "#dc2626"
            border.width: 2
            color: "transparent"
        }
    }

    ZentraWindow {
        id: stackWindow

        color: "#ffffff"
        width: 400
        height: 240
        visible: true

        StackView {
            id: stack

            anchors.fill: parent
            enableAnimation: true
            rootView: firstView

            Rectangle {
                id: firstView

                anchors.fill: parent
                color: "#fde68a"

                Text {
                    anchors.centerIn: parent
                    text: "First view"
                }
            }
            Rectangle {
                id: secondView

                anchors.fill: parent
                color: "#c4b5fd"
                visible: false

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Second view"
                }
            }
        }
    }

    TestCase {
        name: "NavigationScreens"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_navigation_screens")

        function test_itemGridAtFourWidths_data() {
            return [2000, 800, 400, 100].map(width => ({
                                                          tag: "width " + width,
                                                          width: width
                                                      }));
        }

        function test_itemGridAtFourWidths(data) {
            grid.width = data.width;
            waitForRendering(gridWindow.contentItem);
            const image = grabImage(grid);
            image.save(folder + "/item_grid_" + data.width + ".png");
        }

        function test_lazyListPartwayScrolled() {
            lazyList.contentY = 1000;
            // Rows 23 to 31 meet the visible area (rows 25 to 29) with its band of one row.
            const loaded = () => Array.from(rows.children).filter(row => row.enableViewportChecks && row.implicitHeight > 0).map(row => row.index);
            tryVerify(() => String(loaded()) === "23,24,25,26,27,28,29,30,31", 10000);
            waitForRendering(listWindow.contentItem);
            const image = grabImage(listWindow.contentItem);
            image.save(folder + "/lazy_list.png");
        }

        // The slide eases to the middle within its first hundredth, rests there
        // until the last, then finishes: the picture is taken on the rest,
        // whatever pace the render loop's clock keeps.
        function test_stackHalfwayThroughAPush() {
            stack.transitionEasingType = Easing.BezierSpline;
            stack.transitionBezierCurve = [0.0033, 0.1667, 0.0067, 0.3333, 0.01, 0.5, 0.3, 0.5, 0.7, 0.5, 0.99, 0.5, 0.9933, 0.6667, 0.9967, 0.8333, 1, 1];
            compare(stack.animator.easing.type, Easing.BezierSpline);
            stack.transitionDuration = 600000;
            stack.push(secondView);
            verify(stack.animator.running);
            verify(stack.clip);
            let image = null;
            tryVerify(() => {
                          image = grabImage(stackWindow.contentItem);
                          return Qt.colorEqual(image.pixel(198, 40), "#ffffff") && Qt.colorEqual(image.pixel(202, 40), "#c4b5fd");
                      }, 120000, "the second view has come halfway in");
            image.save(folder + "/stack_push.png");
            stack.animator.stop();
        }
    }
}
