import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.States
import Zentra.Utils
import ZentraTest

// The utilities of Zentra.Utils, the accessibility singleton and focus ring,
// and the device states.
Item {
    id: root

    width: 400
    height: 300

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 300
        visible: true

        Item {
            id: shield

            property bool allowTabShielding: true

            anchors.fill: parent

            Rectangle {
                id: shielded

                activeFocusOnTab: tabHelper.controlCanHaveActiveFocusOnTab(shielded)
                width: 40
                height: 40

                NestedTabFocusHelper {
                    id: tabHelper
                }
            }
        }

        Rectangle {
            id: focusTarget

            activeFocusOnTab: true
            x: 100
            width: 40
            height: 40

            VisualFocusIndicator {
                id: ring
            }
        }

        Rectangle {
            id: other

            activeFocusOnTab: true
            x: 150
            width: 40
            height: 40
        }

        // A stand-in for the library's flickable: records what it was asked to show.
        Item {
            id: scroller

            property var shown: []

            function positionViewAtItem(item) {
                shown.push(item);
            }

            x: 200
            width: 100
            height: 100

            Rectangle {
                id: scrolled

                activeFocusOnTab: true
                width: 20
                height: 20

                ScrollToHelper {
                    id: scrollHelper
                }
            }

            Item {
                property bool moving: true

                function positionViewAtItem(item) {
                }

                ListItemFlickableHelper {
                    id: listHelper
                }
            }
        }

        Item {
            id: mover

            x: 10
            y: 200
            width: 10
            height: 10

            ScenePosition {
                id: scenePosition

                enableAutoUpdates: true
                offset: Qt.point(2, 3)
                target: mover
            }
        }
    }

    Item {
        id: grandparent

        property int marker: 1

        Item {
            id: parentItem

            property int other: 2

            Item {
                id: source

                property int marker: 3
            }
        }
    }

    Item {
        id: statesHolder

        states: [
            StateDeviceMobile {},
            StateOsMacOS {},
            StateOsWasm {},
            StateDevicePhone {},
            StateDeviceTablet {}
        ]
    }

    Component {
        id: plainWindowComponent

        Window {
            width: 100
            height: 100
            visible: true

            property alias helped: plainScrolled

            Item {
                property var shown: []

                function positionViewAtItem(item) {
                    shown.push(item);
                }

                Rectangle {
                    id: plainScrolled

                    activeFocusOnTab: true
                    width: 10
                    height: 10

                    ScrollToHelper {}
                }
            }
        }
    }

    TestCase {
        id: testCase

        name: "UtilsModule"
        when: windowShown

        function activate() {
            // A window declared inside the test's item is its transient child, and
            // so counts as active whenever the test's own window is.
            zentraWindow.transientParent = null;
            verify(TestHelper.activateWindow(zentraWindow));
        }

        function init() {
            ZentraAccessibility.fullTabNavigation = true;
            scroller.shown = [];
        }

        function test_accessibilityDefaults() {
            compare(ZentraAccessibility.keyUp, [Qt.Key_Up]);
            compare(ZentraAccessibility.keyDown, [Qt.Key_Down]);
            compare(ZentraAccessibility.keyLeft, [Qt.Key_Left]);
            compare(ZentraAccessibility.keyRight, [Qt.Key_Right]);
            compare(ZentraAccessibility.keyInteract, [Qt.Key_Enter, Qt.Key_Return, Qt.Key_Space, Qt.Key_Select]);
            compare(ZentraAccessibility.keyBack, [Qt.Key_Escape]);
            compare(ZentraAccessibility.keyMenu, [Qt.Key_Menu]);
            compare(ZentraAccessibility.keyboardScrollVelocity, 500);
            compare(ZentraAccessibility.focusIndicatorColor, "#ff0000");
            verify(ZentraAccessibility.forceQtFocusChainNavigation);
            ZentraAccessibility.fullTabNavigation = false;
            verify(!ZentraAccessibility.forceQtFocusChainNavigation);

            // Another map: every key list follows it.
            const map = [[Qt.Key_W], [Qt.Key_S], [Qt.Key_A], [Qt.Key_D], [Qt.Key_E], [Qt.Key_Q], [Qt.Key_M]];
            ZentraAccessibility.keyNavigationMap = map;
            compare(ZentraAccessibility.keyMenu, [Qt.Key_M]);
            compare(ZentraAccessibility.keyInteract, [Qt.Key_E]);
            ZentraAccessibility.keyNavigationMap = ZentraAccessibility.zentraDefaultKeyNavigationMap;
        }

        function test_accessibleNameTexts_data() {
            return [
                {
                    "tag": "dialog",
                    "result": ZentraAccessibility.i18n.dialogTitle("Settings"),
                    "expected": "Dialog, Settings"
                },
                {
                    "tag": "context menu",
                    "result": ZentraAccessibility.i18n.context_menu_name("Files"),
                    "expected": "Files, Context menu"
                },
                {
                    "tag": "empty title",
                    "result": ZentraAccessibility.i18n.dialogTitle(""),
                    "expected": "Dialog"
                },
                {
                    "tag": "accordion",
                    "result": ZentraAccessibility.i18n.accordion_menu_name("Audio"),
                    "expected": "Audio, Accordion menu"
                },
                {
                    "tag": "panel",
                    "result": ZentraAccessibility.i18n.panelTitle("Chat"),
                    "expected": "Panel, Chat"
                },
                {
                    "tag": "compose without substitute",
                    "result": ZentraAccessibility.i18n.compose("Title", ""),
                    "expected": "Title"
                }
            ];
        }

        function test_accessibleNameTexts(data) {
            compare(data.result, data.expected);
        }

        // A binding on the counts runs again with every registration.
        Component {
            id: countBindingComponent

            QtObject {
                readonly property int count: DialogReferenceCounter.openDialogCount(zentraWindow)
                readonly property bool open: DialogReferenceCounter.hasOpenDialogs(zentraWindow)
            }
        }

        function test_bindingsOnTheCountsFollowRegistrations() {
            const binding = createTemporaryObject(countBindingComponent, root);
            compare(binding.count, 0);
            DialogReferenceCounter.register(zentraWindow, shield);
            compare(binding.count, 1);
            compare(binding.open, true);
            DialogReferenceCounter.unregister(zentraWindow, shield);
            compare(binding.count, 0);
            compare(binding.open, false);
        }

        function test_dialogReferenceCounter() {
            const a = shield;
            const b = other;
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 0);
            verify(!DialogReferenceCounter.hasOpenDialogs(zentraWindow));
            verify(!DialogReferenceCounter.isTopmost(zentraWindow, a));

            DialogReferenceCounter.register(zentraWindow, a);
            ignoreWarning(new RegExp("tried to register twice! Returning!"));
            DialogReferenceCounter.register(zentraWindow, a);
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 1);
            DialogReferenceCounter.register(zentraWindow, b);
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 2);
            verify(DialogReferenceCounter.hasOpenDialogs(zentraWindow));
            verify(DialogReferenceCounter.isTopmost(zentraWindow, b));
            verify(!DialogReferenceCounter.isTopmost(zentraWindow, a));

            DialogReferenceCounter.unregister(zentraWindow, b);
            verify(DialogReferenceCounter.isTopmost(zentraWindow, a));
            // Unknown items change nothing; an unknown window only asserts.
            DialogReferenceCounter.unregister(zentraWindow, b);
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 1);
            TestHelper.startMessageCapture();
            DialogReferenceCounter.unregister(root, a);
            DialogReferenceCounter.unregister(null, a);
            const messages = TestHelper.takeMessages();
            compare(messages.filter(m => m.indexOf("trying to unregister and non-registed window!") !== -1).length, 2, messages.join("\n"));
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 1);

            // Null windows and items are refused.
            ignoreWarning(new RegExp("cannot register a dialog without window and item"));
            DialogReferenceCounter.register(null, a);
            ignoreWarning(new RegExp("cannot register a dialog without window and item"));
            DialogReferenceCounter.register(zentraWindow, null);
            compare(DialogReferenceCounter.openDialogCount(null), 0);
            verify(!DialogReferenceCounter.isTopmost(zentraWindow, null));
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 1);

            DialogReferenceCounter.unregister(zentraWindow, a);
            compare(DialogReferenceCounter.openDialogCount(zentraWindow), 0);
        }

        function test_getParentWithProperty() {
            compare(TraversalTools.getParentWithProperty(source, "marker"), grandparent);
            compare(TraversalTools.getParentWithProperty(source, "other"), parentItem);
            compare(TraversalTools.getParentWithProperty(parentItem, "other"), null);
            compare(TraversalTools.getParentWithProperty(source, "nothing"), null);
            compare(TraversalTools.getParentWithProperty(null, "marker"), null);
            compare(TraversalTools.getParentWithProperty(source, ""), null);
            // Outside any window, and a plain object without parent.
            compare(TraversalTools.getParentWithProperty(grandparent, "marker"), null);
            compare(TraversalTools.getParentWithProperty(DialogReferenceCounter, "marker"), null);
            // A function counts as well (the flickable's positionViewAtItem).
            compare(TraversalTools.getParentWithProperty(scrolled, "positionViewAtItem"), scroller);
        }

        function test_nestedTabFocusHelper() {
            activate();
            verify(tabHelper.parentWithNestedTabExclusion === shield);
            verify(tabHelper.focusOnTabAllowed);
            verify(shielded.activeFocusOnTab);

            ZentraAccessibility.fullTabNavigation = false;
            verify(!tabHelper.focusOnTabAllowed);
            verify(!shielded.activeFocusOnTab);
            // Focus it holds it keeps.
            shielded.forceActiveFocus(Qt.TabFocusReason);
            verify(shielded.activeFocus);
            verify(shielded.activeFocusOnTab);
            other.forceActiveFocus(Qt.TabFocusReason);
            verify(!shielded.activeFocusOnTab);

            shield.allowTabShielding = false;
            verify(tabHelper.focusOnTabAllowed);
            verify(shielded.activeFocusOnTab);
            // Invisible, disabled or fully transparent controls never take Tab.
            shielded.opacity = 0;
            verify(!tabHelper.controlCanHaveActiveFocusOnTab(shielded));
            shielded.opacity = 1;
            shielded.enabled = false;
            verify(!tabHelper.controlCanHaveActiveFocusOnTab(shielded));
            shielded.enabled = true;
            verify(!tabHelper.controlCanHaveActiveFocusOnTab(null));
            shield.allowTabShielding = true;
        }

        function test_scenePositionFollowsItsTarget() {
            compare(scenePosition.position, Qt.point(12, 203));
            mover.x = 50;
            mover.y = 60;
            // Two 16 ms ticks; the time allowed is for a loaded machine.
            tryCompare(scenePosition, "position", Qt.point(52, 63), 1000);
            scenePosition.offset = Qt.point(0, 0);
            compare(scenePosition.position, Qt.point(50, 60));
            scenePosition.enableAutoUpdates = false;
            mover.x = 10;
            wait(50);
            compare(scenePosition.position, Qt.point(50, 60));
            scenePosition.target = null;
            compare(scenePosition.position, Qt.point(0, 0));
            scenePosition.target = mover;
            scenePosition.enableAutoUpdates = true;
            mover.y = 200;
            scenePosition.offset = Qt.point(2, 3);
            tryCompare(scenePosition, "position", Qt.point(12, 203), 1000);
            // A hidden target is not followed; shown again, it is at once.
            mover.visible = false;
            mover.x = 30;
            wait(50);
            compare(scenePosition.position, Qt.point(12, 203));
            mover.visible = true;
            tryCompare(scenePosition, "position", Qt.point(32, 203), 1000);
            mover.x = 10;
            tryCompare(scenePosition, "position", Qt.point(12, 203), 1000);
        }

        function test_scrollToHelper() {
            activate();
            compare(scrollHelper.parentFlickable, scroller);
            verify(listHelper.parentFlickableIsMoving);
            // Give the window time to leave its activation behind.
            wait(30);
            scrolled.forceActiveFocus(Qt.TabFocusReason);
            tryCompare(scroller, "shown", [scrolled]);

            // Focus that comes back with the window's activation scrolls nothing.
            const plain = createTemporaryObject(plainWindowComponent, testCase);
            verify(TestHelper.activateWindow(plain));
            verify(!scrolled.activeFocus);
            scroller.shown = [];
            verify(TestHelper.activateWindow(zentraWindow));
            verify(scrolled.activeFocus);
            wait(50);
            compare(scroller.shown, []);

            // In a plain window the helper does nothing.
            verify(TestHelper.activateWindow(plain));
            plain.helped.forceActiveFocus(Qt.TabFocusReason);
            wait(50);
            compare(plain.helped.parent.shown, []);

            scrollHelper.enabled = false;
            compare(scrollHelper.parentFlickable, null);
            scrollHelper.enabled = true;
        }

        function test_states() {
            compare(statesHolder.state, "");
            const names = [];
            for (let i = 0; i < statesHolder.states.length; ++i)
                names.push(statesHolder.states[i].name);
            compare(names, ["device_state_mobile", "os_state_macos", "os_state_wasm", "device_state_phone", "device_state_tablet"]);
            Platform.forcedUIMode = Platform.UIModePhone;
            compare(statesHolder.state, "device_state_mobile");
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            compare(statesHolder.state, "");
        }

        function test_visualFocusIndicator() {
            activate();
            other.forceActiveFocus(Qt.MouseFocusReason);
            verify(!ring.visible);
            // Tab onto the target: the ring shows.
            focusTarget.forceActiveFocus(Qt.BacktabFocusReason);
            verify(ring.visible);
            compare(ring.borderColor, ZentraAccessibility.focusIndicatorColor);
            compare(ring.borderWidth, 1);
            compare(ring.borderRadius, 3);
            // Focus by a click on the other control and back: no ring.
            other.forceActiveFocus(Qt.MouseFocusReason);
            focusTarget.forceActiveFocus(Qt.MouseFocusReason);
            verify(focusTarget.activeFocus);
            verify(!ring.visible);
            ring.enabled = false;
            other.forceActiveFocus(Qt.TabFocusReason);
            focusTarget.forceActiveFocus(Qt.TabFocusReason);
            verify(!ring.visible);
            ring.enabled = true;
            verify(ring.visible);
        }
    }
}
