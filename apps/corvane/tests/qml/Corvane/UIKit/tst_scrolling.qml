import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The scrolling containers and page stacks: their tokens, the lazy platform
// rows with and without the feature access's switch, a focused row brought
// into view, the page transition with animations on and off, and the
// developer window.
Item {
    width: 400
    height: 480

    Zentra.ZentraWindow {
        id: window

        height: 480
        visible: true
        width: 400

        Item {
            id: scene

            anchors.fill: parent
        }

        TestCase {
            id: testCase

            name: "Scrolling"
            when: windowShown

            function init() {
                window.requestActivate();
                tryVerify(() => window.active, 5000);
                // Focus changes right after an activation scroll nothing.
                tryVerify(() => !window.wasRecentlyActivated(), 5000);
            }

            function cleanup() {
                App.devMode = false;
                Zentra.ZentraConfig.enablePushViewAnimations = false;
            }

            // The library loader inside a lazy row.
            function loaderOf(row) {
                for (let i = 0; i < row.children.length; ++i) {
                    if (row.children[i].sourceComponent !== undefined)
                        return row.children[i];
                }
                return null;
            }

            // 51 platform rows of 48 in a list as high as the window.
            Component {
                id: platformList

                AppStub {
                    id: app

                    // Rows of this scene only (a scene of an earlier test
                    // may still finish a load as it goes).
                    property int createdRows: 0
                    readonly property alias list: list

                    ListView {
                        id: list

                        anchors.fill: parent
                        model: 51

                        delegate: PlatformFlickableItemLoader {
                            height: 48
                            index: model.index
                            width: ListView.view.width

                            sourceComponent: Rectangle {
                                color: "lightsteelblue"
                                implicitHeight: 48

                                Component.onCompleted: app.createdRows++
                            }
                        }
                    }
                }
            }

            Component {
                id: containersHost

                ContainersHost {
                }
            }

            // The scroll bar the view carries (its child).
            function scrollBarOf(view) {
                for (let i = 0; i < view.children.length; ++i) {
                    if (view.children[i] instanceof ScrollBarStyled)
                        return view.children[i];
                }
                return null;
            }

            function test_tokens() {
                const bar = createTemporaryObject(containersHost, scene);
                verify(bar.scrollBar instanceof ScrollBarStyled);
                compare(bar.scrollBar.colorUp, DesignTokens.colorBackgroundScrollbarBase);
                compare(bar.scrollBar.colorPressed, DesignTokens.colorBackgroundScrollbarPressed);
                compare(bar.scrollBar.opacityAnimation.duration, DesignTokens.timeDurationFast);
                verify(bar.scrollBar.widthAnimation);
                for (const view of [bar.flickable, bar.column, bar.grid]) {
                    compare(view.scrollToItemPadding, DesignTokens.sizeSpacingMedium);
                    verify(scrollBarOf(view) !== null, view.toString());
                }
                verify(scrollBarOf(bar.list) !== null);
                compare(bar.column.spacing, 1);
                compare(scrollBarOf(bar.column), bar.column.scrollbar);
                compare(bar.grid.spacing, 1);
                verify(bar.grid.clip);
                for (const stack of [bar.stack, bar.push]) {
                    compare(stack.transitionDuration, DesignTokens.timeDurationNormal);
                    compare(stack.transitionEasingType, Easing.BezierSpline);
                }
                compare(bar.controller.transitionDuration, DesignTokens.timeDurationXFast);
                compare(bar.controller.transitionEasingType, Easing.BezierSpline);
                compare(bar.stack.animator.easing.bezierCurve, Style.standardEasingCurve);
            }

            function test_platformRows_data() {
                return [{
                        "tag": "more than 50 rooms",
                        "optimize": true,
                        "manager": true
                    }, {
                        "tag": "50 rooms",
                        "optimize": false,
                        "manager": true
                    }, {
                        "tag": "no feature access",
                        "optimize": true,
                        "manager": false
                    }];
            }

            function test_platformRows(data) {
                const app = createTemporaryObject(platformList, scene, {
                        "uiFeatureAccessManager.optimizePlatformListItemLoading": data.optimize
                    });
                verify(app);
                if (!data.manager)
                    app.uiFeatureAccessManager = null;
                const list = app.list;
                compare(list.count, 51);
                const lazy = data.optimize && data.manager;
                // A row loads while its top lies within ten row heights of the
                // visible part (480 + 480 below, the row's own height counted).
                const near = Math.floor((list.height + 10 * 48) / 48) + 1;
                tryCompare(app, "createdRows", lazy ? near : 51, 10000);
                for (let i = 0; i < list.count; ++i)
                    compare(loaderOf(list.itemAtIndex(i)).active, !lazy || i < near, "row " + i);
                if (!lazy)
                    return;
                // Scrolling to the end creates the rows that come near, and lets
                // the first rows go.
                list.contentY = 48 * 51 - list.height;
                tryVerify(() => loaderOf(list.itemAtIndex(50)).item !== null, 10000);
                compare(loaderOf(list.itemAtIndex(0)).active, false);
                verify(app.createdRows < 51 + near);
            }

            Component {
                id: focusColumn

                Item {
                    readonly property alias column: column

                    anchors.fill: parent

                    Item {
                        id: start

                        activeFocusOnTab: true
                        Component.onCompleted: forceActiveFocus(Qt.TabFocusReason)
                    }

                    ListItemColumn {
                        id: column

                        height: 200
                        width: 400

                        Repeater {
                            model: 10

                            Zentra.ListItemSingleLine {
                                interactive: true
                                text: "Row " + index
                                width: parent.width
                            }
                        }
                    }
                }
            }

            // The fifth row stands across the bottom edge of a column 200 high.
            function test_focusedRowScrolledIntoView() {
                const column = createTemporaryObject(focusColumn, scene).column;
                const row = column.columnItem.children[4];
                verify(row.y < column.height && row.y + row.height > column.height);
                for (let i = 0; i < 5; ++i)
                    keyClick(Qt.Key_Tab);
                verify(row.activeFocus);
                tryCompare(column, "contentY", row.y + row.height + DesignTokens.sizeSpacingMedium - column.height, 5000);
            }

            Component {
                id: stackScene

                StackView {
                    readonly property alias page: page

                    height: 300
                    rootView: home
                    width: 400

                    Rectangle {
                        id: home

                        anchors.fill: parent
                        color: "white"
                    }

                    Rectangle {
                        id: page

                        anchors.fill: parent
                        color: "orange"
                        visible: false
                    }
                }
            }

            function test_pushTransition_data() {
                return [{
                        "tag": "animations on",
                        "animations": true
                    }, {
                        "tag": "animations off",
                        "animations": false
                    }];
            }

            function test_pushTransition(data) {
                Zentra.ZentraConfig.enablePushViewAnimations = data.animations;
                const stack = createTemporaryObject(stackScene, scene);
                stack.push(stack.page);
                compare(stack.currentView, stack.page);
                verify(stack.page.visible);
                if (!data.animations) {
                    verify(!stack.animator.running);
                    compare(stack.viewContainer.x, 0);
                    return;
                }
                verify(stack.animator.running);
                compare(stack.animator.duration, DesignTokens.timeDurationNormal);
                compare(stack.animator.from, stack.width);
                tryVerify(() => !stack.animator.running, 5000);
                compare(stack.viewContainer.x, 0);
            }

            Component {
                id: devWindowScene

                DevWindow {
                    component: Rectangle {
                        objectName: "playgroundContent"
                        color: "green"
                    }
                    show: true
                }
            }

            function test_devWindow() {
                const dev = createTemporaryObject(devWindowScene, scene);
                compare(dev.title, "Playground");
                compare(dev.width, 640);
                compare(dev.height, 480);
                verify(Qt.colorEqual(dev.windowColor, DesignTokens.colorBackgroundBase));
                // Outside developer mode it stays closed, whatever show says.
                verify(!dev.loader.active);
                compare(dev.loader.item, null);
                App.devMode = true;
                tryVerify(() => dev.loader.item !== null, 5000);
                const window = dev.loader.item;
                verify(window.visible);
                compare(window.title, "Playground");
                compare(window.width, 640);
                compare(window.height, 480);
                verify(Qt.colorEqual(window.color, DesignTokens.colorBackgroundBase));
                compare(window.windowFlagStaysOnTop, false);
                const content = window.contentLoader.item;
                compare(content.objectName, "playgroundContent");
                compare(window.contentLoader.x, DesignTokens.sizeSpacingSmall);
                tryCompare(content, "width", 640 - 2 * DesignTokens.sizeSpacingSmall, 5000);
                dev.staysOnTop = true;
                compare(window.windowFlagStaysOnTop, true);
                // Closing the window clears show.
                window.close();
                compare(dev.show, false);
                verify(!dev.loader.active);
                // Developer mode off closes it too.
                dev.show = true;
                verify(dev.loader.active);
                App.devMode = false;
                verify(!dev.loader.active);
            }
        }
    }
}
