import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import ZentraTest

// Key dispatch of KeyboardControl: once-per-press keys, arrow navigation through
// FocusTool or along the Tab chain, the at-start rule, and what a control
// outside a ZentraWindow does.
Item {
    id: root

    width: 300
    height: 300

    ZentraWindow {
        id: zentraWindow

        width: 300
        height: 300
        visible: true

        // Sees every key the controls leave unaccepted.
        Item {
            id: outer

            property var unaccepted: []

            anchors.fill: parent
            focus: true

            Keys.onPressed: event => outer.unaccepted.push(event.key)

            KeyboardControl {
                id: list

                property int interacts: 0
                property int backs: 0
                property int menus: 0
                property var navigations: []

                anchors.fill: parent
                keyboardNavigationDirection: KeyboardControl.Vertical

                onKeyBackPressed: backs++
                onKeyInteractPressed: interacts++
                onKeyMenuPressed: menus++
                onNavigateHorizontal: (event, offset) => navigations.push("h" + offset)
                onNavigateVertical: (event, offset) => navigations.push("v" + offset)

                Column {
                    KeyboardControl {
                        id: early

                        activeFocusOnKeyboardNav: true
                        activeFocusOnTab: true
                        visible: false
                        width: 20
                        height: 20
                    }
                    KeyboardControl {
                        id: first

                        activeFocusOnKeyboardNav: true
                        activeFocusOnTab: true
                        width: 20
                        height: 20
                    }
                    KeyboardControl {
                        id: second

                        activeFocusOnKeyboardNav: true
                        activeFocusOnTab: true
                        width: 20
                        height: 20
                    }
                    KeyboardControl {
                        id: third

                        activeFocusOnKeyboardNav: true
                        activeFocusOnTab: true
                        width: 20
                        height: 20
                    }
                }
            }
        }
    }

    Component {
        id: plainWindowComponent

        Window {
            property alias control: lonely
            property alias outerItem: plainOuter

            width: 100
            height: 100
            visible: true

            Item {
                id: plainOuter

                property var unaccepted: []

                anchors.fill: parent

                Keys.onPressed: event => plainOuter.unaccepted.push(event.key)

                KeyboardControl {
                    id: lonely

                    activeFocusOnKeyboardNav: true
                    keyboardNavigationDirection: KeyboardControl.Vertical
                    width: 20
                    height: 20
                }
            }
        }
    }

    TestCase {
        id: testCase

        name: "KeyboardControl"
        when: windowShown

        function focusOn(item) {
            item.forceActiveFocus(Qt.TabFocusReason);
            verify(item.activeFocus);
        }

        function init() {
            ZentraAccessibility.fullTabNavigation = true;
            list.keyboardNavigationDirection = KeyboardControl.Vertical;
            list.keyboardWrapAroundDesired = false;
            list.interacts = 0;
            list.backs = 0;
            list.menus = 0;
            list.navigations = [];
            early.visible = false;
            outer.unaccepted = [];
            verify(TestHelper.activateWindow(zentraWindow));
        }

        // A press (and, unless held, its release) on |window|.
        function press(key, modifiers, autoRepeat, window) {
            TestHelper.sendKey(window || zentraWindow, key, modifiers || 0, true, !!autoRepeat);
        }

        function release(key, window) {
            TestHelper.sendKey(window || zentraWindow, key, 0, false, false);
        }

        function tap(key, modifiers, window) {
            press(key, modifiers, false, window);
            release(key, window);
        }

        function test_aHeldArrowMovesOnEveryRepeat() {
            ZentraAccessibility.fullTabNavigation = false;
            verify(!list.effectiveUseQtFocusChainNavigation);
            compare(list.effectiveKeyboardNavigationDirection, KeyboardControl.Vertical);
            focusOn(first);
            press(Qt.Key_Down);
            verify(second.activeFocus);
            press(Qt.Key_Down, 0, true);
            verify(third.activeFocus);
            // At the end nothing moves, and the key is left to others.
            press(Qt.Key_Down, 0, true);
            verify(third.activeFocus);
            release(Qt.Key_Down);
            compare(outer.unaccepted, [Qt.Key_Down]);
            press(Qt.Key_Up);
            press(Qt.Key_Up, 0, true);
            verify(first.activeFocus);
            release(Qt.Key_Up);
            compare(list.navigations, ["v1", "v1", "v1", "v-1", "v-1"]);
            // Horizontal keys do nothing in a vertical list.
            tap(Qt.Key_Right);
            verify(first.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Down, Qt.Key_Right]);
        }

        function test_heldKeysActOncePerPress_data() {
            return [
                {
                    "tag": "space",
                    "key": Qt.Key_Space,
                    "counter": "interacts"
                },
                {
                    "tag": "return",
                    "key": Qt.Key_Return,
                    "counter": "interacts"
                },
                {
                    "tag": "enter",
                    "key": Qt.Key_Enter,
                    "counter": "interacts"
                },
                {
                    "tag": "select",
                    "key": Qt.Key_Select,
                    "counter": "interacts"
                },
                {
                    "tag": "back",
                    "key": Qt.Key_Escape,
                    "counter": "backs"
                },
                {
                    "tag": "menu",
                    "key": Qt.Key_Menu,
                    "counter": "menus"
                }
            ];
        }

        function test_heldKeysActOncePerPress(data) {
            focusOn(list);
            press(data.key);
            press(data.key, 0, true);
            press(data.key, 0, true);
            release(data.key);
            compare(list[data.counter], 1);
            tap(data.key);
            compare(list[data.counter], 2);
            compare(list.interacts + list.backs + list.menus, 2);
            // KeyboardControl itself accepts none of them.
            compare(outer.unaccepted.filter(k => k === data.key).length, 4);
        }

        function test_focusChainNavigation_data() {
            return [
                {
                    "tag": "vertical, Down",
                    "direction": KeyboardControl.Vertical,
                    "key": Qt.Key_Down,
                    "moves": true
                },
                {
                    "tag": "horizontal, Down",
                    "direction": KeyboardControl.Horizontal,
                    "key": Qt.Key_Down,
                    "moves": true
                },
                {
                    "tag": "vertical, Right",
                    "direction": KeyboardControl.Vertical,
                    "key": Qt.Key_Right,
                    "moves": true
                },
                {
                    "tag": "any, Right",
                    "direction": KeyboardControl.Any,
                    "key": Qt.Key_Right,
                    "moves": true
                },
                {
                    "tag": "none, Down",
                    "direction": KeyboardControl.None,
                    "key": Qt.Key_Down,
                    "moves": false
                },
                {
                    "tag": "none, Right",
                    "direction": KeyboardControl.None,
                    "key": Qt.Key_Right,
                    "moves": false
                }
            ];
        }

        function test_focusChainNavigation(data) {
            list.keyboardNavigationDirection = data.direction;
            verify(ZentraAccessibility.forceQtFocusChainNavigation);
            verify(list.effectiveUseQtFocusChainNavigation);
            compare(list.effectiveKeyboardNavigationDirection, data.direction === KeyboardControl.None ? KeyboardControl.None : KeyboardControl.Any);
            focusOn(second);
            tap(data.key);
            compare(third.activeFocus, data.moves);
            compare(second.activeFocus, !data.moves);
            compare(outer.unaccepted.length, data.moves ? 0 : 1);
            if (!data.moves)
                return;
            tap(data.key === Qt.Key_Down ? Qt.Key_Up : Qt.Key_Left);
            verify(second.activeFocus);
        }

        function test_focusPreviousAtTheStart() {
            ZentraAccessibility.fullTabNavigation = false;
            focusOn(first);
            // First press: a move that reports the start.
            tap(Qt.Key_Up);
            verify(first.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Up]);
            // An item before the first appears: the second press still leaves
            // the key to others without trying, the third moves there.
            early.visible = true;
            tap(Qt.Key_Up);
            verify(first.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Up, Qt.Key_Up]);
            tap(Qt.Key_Up);
            verify(early.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Up, Qt.Key_Up]);

            // With wrap-around the first press moves to the last.
            early.visible = false;
            list.keyboardWrapAroundDesired = true;
            focusOn(first);
            tap(Qt.Key_Up);
            verify(third.activeFocus);
            tap(Qt.Key_Up);
            verify(second.activeFocus);
        }

        function test_keysLeftAlone() {
            focusOn(second);
            const everyModifier = Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier | Qt.KeypadModifier | Qt.GroupSwitchModifier;
            tap(Qt.Key_F13, everyModifier);
            tap(Qt.Key_unknown, everyModifier);
            tap(0x01ffffff);
            verify(second.activeFocus);
            compare(outer.unaccepted.length, 3);
            compare(list.interacts + list.backs + list.menus, 0);
            // The arrows do not look at modifiers.
            tap(Qt.Key_Down, everyModifier);
            verify(third.activeFocus);
        }

        function test_injectedAndAccessibilityInput() {
            ZentraAccessibility.fullTabNavigation = false;
            focusOn(first);
            const event = {
                "key": Qt.Key_Down,
                "modifiers": 0,
                "isAutoRepeat": false,
                "accepted": false
            };
            list.injectKeyInput(event);
            verify(second.activeFocus);
            verify(event.accepted);
            list.injectKeyInput(null);
            list.a11yInteraction();
            compare(list.interacts, 1);
            list.keyboardInteractionEnabled = false;
            list.a11yInteraction();
            compare(list.interacts, 1);
            list.keyboardInteractionEnabled = true;
        }

        function test_outsideAZentraWindow() {
            const window = createTemporaryObject(plainWindowComponent, testCase);
            verify(TestHelper.activateWindow(window));
            window.control.forceActiveFocus(Qt.TabFocusReason);
            compare(window.control.zentraWindow, null);
            TestHelper.startMessageCapture();
            tap(Qt.Key_Down, 0, window);
            tap(Qt.Key_Up, 0, window);
            const messages = TestHelper.takeMessages();
            compare(messages.filter(m => m.endsWith("unable to access parent window: expected ZentraWindow type for focusNext functionality")).length, 1, messages.join("\n"));
            compare(messages.filter(m => m.endsWith("unable to access parent window: expected ZentraWindow type for focusPrev functionality")).length, 1, messages.join("\n"));
            compare(window.outerItem.unaccepted, [Qt.Key_Down, Qt.Key_Up]);
            verify(list.zentraWindow === zentraWindow);
        }

        function test_debugOutput() {
            focusOn(second);
            second.objectName = "second";
            ZentraDebug.debugKeyboardControl = true;
            TestHelper.startMessageCapture();
            tap(Qt.Key_Down);
            let messages = TestHelper.takeMessages().filter(m => m.indexOf("KEYCTRL") !== -1);
            verify(messages.some(m => m.indexOf("KEYCTRL nav-down TC") !== -1), messages.join("\n"));
            verify(!messages.some(m => m.indexOf("processKeyInput") !== -1), messages.join("\n"));
            ZentraDebug.debugKeyboardControlVerbose = true;
            focusOn(second);
            TestHelper.startMessageCapture();
            tap(Qt.Key_Space);
            messages = TestHelper.takeMessages().filter(m => m.indexOf("KEYCTRL") !== -1);
            verify(messages.some(m => m.indexOf("processKeyInput") !== -1 && m.indexOf("second") !== -1 && m.indexOf("Key: " + Qt.Key_Space) !== -1), messages.join("\n"));
            verify(messages.some(m => m.indexOf("KEYCTRL interact") !== -1), messages.join("\n"));
            ZentraDebug.debugKeyboardControl = false;
            ZentraDebug.debugKeyboardControlVerbose = false;
        }

        function test_accessibility() {
            const control = first;
            compare(control.Accessible.ignored, true);
            control.Accessible.name = "First";
            compare(control.Accessible.ignored, false);
            compare(control.Accessible.role, Accessible.Button);
            control.keyboardInteractionEnabled = false;
            verify(control.Accessible.ignored);
            compare(control.Accessible.role, Accessible.NoRole);
            control.keyboardInteractionEnabled = true;
            control.enabled = false;
            verify(control.Accessible.ignored);
            control.enabled = true;
            control.visible = false;
            verify(control.Accessible.ignored);
            control.visible = true;
            verify(!control.Accessible.ignored);
            // Behind a dialog.
            const counter = createTemporaryObject(dialogCounter, zentraWindow.contentItem, {
                    "item": third
                });
            tryVerify(() => control.Accessible.ignored);
            counter.destroy();
            tryVerify(() => !control.Accessible.ignored);
            control.Accessible.name = "";
        }

        Component {
            id: dialogCounter

            DialogRefCounter {}
        }
    }
}
