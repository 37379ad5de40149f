import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import ZentraTest

// The panel: its accessible group name, background, border and shadow
// switches, the height it takes with and without auto-size, and its keys.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 600
        height: 600
        visible: true

        Item {
            id: holder

            width: 400
            height: 600
        }

        Item {
            id: dialogContent

            width: 10
            height: 10
        }
    }

    Component {
        id: panelComponent

        Panel {}
    }

    Component {
        id: dialogComponent

        DialogRefCounter {}
    }

    // Header 40, footer 30; the content grows by blocks of 50.
    Component {
        id: autoPanelComponent

        Panel {
            id: panel

            property alias content: content

            autoSizeHeight: true
            footer: Rectangle {
                width: 10
                height: 30
            }
            header: Rectangle {
                width: 10
                height: 40
            }

            Column {
                id: content

                width: 10
            }
        }
    }

    Component {
        id: blockComponent

        Rectangle {
            width: 10
            height: 50
        }
    }

    Component {
        id: keyPanelComponent

        Panel {
            property alias first: first
            property alias second: second
            property alias taker: taker
            property int clicks: 0
            property int downKeys: 0
            property var lastMouse: undefined

            height: 200

            onClicked: mouse => {
                lastMouse = mouse;
                clicks++;
            }
            onKeyDownPressed: downKeys++

            BaseControl {
                id: first

                width: 100
                height: 40
            }
            BaseControl {
                id: second

                width: 100
                height: 40
            }
            // Takes Down itself.
            BaseControl {
                id: taker

                width: 100
                height: 40

                Keys.onDownPressed: event => event.accepted = true
            }
        }
    }

    // A list item column, which keeps its controls out of the Tab chain,
    // holding a panel that lets them in, and a button directly inside it.
    Component {
        id: shieldingComponent

        ListItemColumn {
            property alias inPanel: inPanel
            property alias outsidePanel: outsidePanel

            width: 300

            Panel {
                height: 60

                Button {
                    id: inPanel

                    width: 80
                    height: 30
                }
            }
            Button {
                id: outsidePanel

                width: 80
                height: 30
            }
        }
    }

    TestCase {
        name: "Panel"
        when: windowShown

        function cleanup() {
            ZentraAccessibility.fullTabNavigation = true;
        }

        function test_accessibility_data() {
            return [
                { tag: "no title", title: "", hidden: false, dialog: false, ignored: true, role: Accessible.NoRole, name: "Panel" },
                { tag: "a visible title", title: "T", hidden: false, dialog: false, ignored: false, role: Accessible.Grouping, name: "Panel, T" },
                { tag: "hidden", title: "T", hidden: true, dialog: false, ignored: true, role: Accessible.Grouping, name: "Panel, T" },
                { tag: "behind a dialog", title: "T", hidden: false, dialog: true, ignored: true, role: Accessible.Grouping, name: "Panel, T" }
            ];
        }

        function test_accessibility(data) {
            const panel = createTemporaryObject(panelComponent, holder, { title: data.title, visible: !data.hidden });
            if (data.dialog)
                createTemporaryObject(dialogComponent, zentraWindow.contentItem, { item: dialogContent });
            compare(panel.Accessible.ignored, data.ignored);
            compare(panel.Accessible.role, data.role);
            compare(panel.Accessible.name, data.name);
        }

        function test_backgroundBorderAndShadowSwitches() {
            const panel = createTemporaryObject(panelComponent, holder);
            // (An initial property would lose to the panel's own height binding.)
            panel.height = 100;
            compare(panel.width, 320);
            verify(panel.background.visible);
            verify(!panel.dropShadowLoaderItem.active);
            // A fully transparent shadow colour makes no shadow.
            panel.enableDropShadow = true;
            panel.dropShadowColor = Qt.rgba(0, 0, 0, 0);
            verify(!panel.dropShadowLoaderItem.showDropShadow);
            verify(!panel.dropShadowLoaderItem.active);
            verify(panel.background.visible);
            // A visible one hides the background rectangle.
            panel.dropShadowColor = Qt.rgba(0, 0, 0, 0.4);
            verify(panel.dropShadowLoaderItem.active);
            verify(panel.dropShadowLoaderItem.visible);
            verify(!panel.background.visible);
            const shadow = panel.dropShadowLoaderItem.item;
            compare(shadow.source, panel.background);
            compare(shadow.color, Qt.rgba(0, 0, 0, 0.4));
            compare(shadow.width, panel.background.width);
            panel.enableDropShadow = false;
            verify(!panel.dropShadowLoaderItem.active);
            verify(panel.background.visible);

            panel.borderColor = "red";
            verify(!panel.borderItem.visible, "no border at width 0");
            panel.borderWidth = 2;
            verify(panel.borderItem.visible);
            verify(panel.borderItem.border.pixelAligned);
            compare(panel.borderItem.color, Qt.rgba(0, 0, 0, 0));
            panel.radius = 9;
            compare(panel.background.radius, 9);
            compare(panel.borderItem.radius, 9);
            compare(panel.borderItem.width, panel.background.width);
            compare(panel.borderItem.height, 100);
        }

        function test_height() {
            const plain = createTemporaryObject(panelComponent, holder);
            compare(plain.height, 0, "no auto-size and no height");
            plain.height = 120;
            compare(plain.contentStructure.height, 120);
            compare(plain.maximumContentHeight, 120);

            const panel = createTemporaryObject(autoPanelComponent, holder, { maximumAutoHeight: 200 });
            compare(panel.height, 70);
            compare(panel.maximumContentHeight, 130);
            blockComponent.createObject(panel.content);
            tryCompare(panel, "height", 120);
            blockComponent.createObject(panel.content);
            tryCompare(panel, "height", 170);
            blockComponent.createObject(panel.content);
            // Stops growing at the ceiling; the content is told the room left.
            tryCompare(panel, "height", 200);
            compare(panel.contentColumnItem.height, 130);
            blockComponent.createObject(panel.content);
            tryCompare(panel.content, "height", 200);
            compare(panel.height, 200);
            compare(panel.background.height, 200);
        }

        function test_arrowKeysMoveAmongInnerControls() {
            ZentraAccessibility.fullTabNavigation = false;
            const panel = createTemporaryObject(keyPanelComponent, holder);
            verify(TestHelper.activateWindow(zentraWindow));
            compare(panel.keyboardNavigationDirection, KeyboardControl.Any);
            panel.first.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Down);
            verify(panel.second.activeFocus);
            keyClick(Qt.Key_Up);
            verify(panel.first.activeFocus);
            // No wrap-around at the start.
            keyClick(Qt.Key_Up);
            verify(panel.first.activeFocus);
            compare(panel.downKeys, 1);
            // A key an inner control accepts stays there.
            panel.taker.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Down);
            verify(panel.taker.activeFocus);
            compare(panel.downKeys, 1);
            // Right moves forward too, and not round from the end.
            panel.second.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            verify(panel.taker.activeFocus);
            keyClick(Qt.Key_Right);
            verify(panel.taker.activeFocus);
        }

        function test_interactKeyClicksAndTheMouseDoesNot() {
            const panel = createTemporaryObject(keyPanelComponent, holder);
            verify(TestHelper.activateWindow(zentraWindow));
            verify(panel.activeFocusOnTab);
            verify(!panel.activeFocusOnKeyboardNav);
            compare(panel.cursorShape, Qt.ArrowCursor);
            // Below the three inner controls.
            mouseClick(panel, 200, 180);
            compare(panel.clicks, 0);
            verify(!panel.activeFocus, "a press gives no focus");
            panel.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            compare(panel.clicks, 1);
            compare(panel.lastMouse, null);
        }

        function test_tabShielding() {
            ZentraAccessibility.fullTabNavigation = false;
            const scene = createTemporaryObject(shieldingComponent, holder);
            verify(scene.allowTabShielding);
            verify(scene.inPanel.activeFocusOnTab, "the panel lets its controls into the Tab chain");
            verify(!scene.outsidePanel.activeFocusOnTab, "the container shields its own");
        }
    }
}
