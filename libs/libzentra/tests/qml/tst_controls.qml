import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import ZentraTest

// Activation of BaseControl, the remote check state of the toggles and actions,
// the button's busy state, tooltip policy, shortcut and states, and what the
// controls tell a screen reader.
Item {
    id: root

    width: 400
    height: 400

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 400
        visible: true

        // Takes focus away from the controls between tests.
        Item {
            id: sink

            activeFocusOnTab: false
            y: 390
        }

        Column {
            spacing: 4

            BaseControl {
                id: control

                property var log: []

                Accessible.name: "Control"
                width: 60
                height: 20

                onClicked: mouse => log.push("clicked:" + (mouse ? mouse.button : null))
                onPressed: mouse => log.push("pressed:" + (mouse ? mouse.button : null) + ":" + control.activeFocus + ":" + FocusTool.lastFocusReason)
                onReleased: mouse => log.push("released:" + (mouse ? mouse.button : null))
            }

            CheckBox {
                id: checkBox

                property int asks: 0

                text: "Check"

                onWantsToggle: asks++
            }

            RadioButton {
                id: radio

                property int asks: 0
                property int clicks: 0

                text: "Radio"

                onClicked: clicks++
                onWantsToggle: asks++
            }

            Switch {
                id: toggleSwitch

                property int asks: 0

                text: "Switch"

                onWantsToggle: asks++
            }

            Button {
                id: button

                property int clicks: 0
                property int asks: 0

                text: "Save"

                onClicked: clicks++
                onWantsToggle: asks++
            }

            Button {
                id: iconButton

                display: QQC.AbstractButton.IconOnly
                icon.name: "\uf106"
                text: "Mute"
            }

            TextLink {
                id: link

                property var clicks: []

                linkText: "<b>Open</b> the <i>file</i>"

                onClicked: mouse => clicks.push(mouse)
            }

            BusyIndicator {
                id: busy

                Accessible.name: "Loading"
                size: 20
            }
        }
    }

    Action {
        id: action
    }

    Component {
        id: selfDestroyingButton

        Button {
            text: "Gone"
            onClicked: destroy()
        }
    }

    Component {
        id: selfDestroyingControl

        BaseControl {
            width: 20
            height: 20

            onClicked: mouse => destroy()
        }
    }

    Component {
        id: dialogCounter

        DialogRefCounter {}
    }

    SignalSpy {
        id: indicatorSpy

        signalName: "checkedChanged"
        target: toggleSwitch.indicator
    }

    TestCase {
        id: testCase

        name: "Controls"
        when: windowShown

        function init() {
            verify(TestHelper.activateWindow(zentraWindow));
            ZentraAccessibility.enableShortcuts = true;
            control.log = [];
            button.clicks = 0;
            button.busy = false;
            button.checked = false;
            button.enabled = true;
            button.shortcut = [];
            button.tooltipAutoShowPolicy = Button.Hover | Button.Focus;
            button.showTooltip = false;
            button.maximumWidth = Infinity;
            mouseMove(zentraWindow.contentItem, 390, 390);
            sink.forceActiveFocus(Qt.MouseFocusReason);
        }

        function key(k, modifiers, autoRepeat) {
            TestHelper.sendKey(zentraWindow, k, modifiers || 0, true, !!autoRepeat);
            TestHelper.sendKey(zentraWindow, k, modifiers || 0, false, !!autoRepeat);
        }

        function test_activationByKeyAndScreenReader() {
            control.forceActiveFocus(Qt.TabFocusReason);
            key(Qt.Key_Space);
            compare(control.log, ["released:null", "clicked:null"]);
            control.log = [];
            verify(TestHelper.accessibilityAction(control, "press"));
            compare(control.log, ["released:null", "clicked:null"]);
            control.log = [];
            verify(TestHelper.accessibilityAction(control, "toggle"));
            compare(control.log, ["released:null", "clicked:null"]);
            control.log = [];
            // Disabled or hidden: keys do nothing.
            control.enabled = false;
            key(Qt.Key_Space);
            compare(control.log, []);
            control.enabled = true;
        }

        function test_aMousePressFocusesBeforePressed() {
            verify(!control.activeFocus);
            mouseClick(control);
            compare(control.log, ["pressed:" + Qt.LeftButton + ":true:" + Qt.MouseFocusReason, "released:" + Qt.LeftButton, "clicked:" + Qt.LeftButton]);
            verify(control.activeFocus);
            control.log = [];
            control.activeFocusWhenPressed = false;
            sink.forceActiveFocus(Qt.MouseFocusReason);
            mouseClick(control);
            compare(control.log[0], "pressed:" + Qt.LeftButton + ":false:" + Qt.MouseFocusReason);
            control.activeFocusWhenPressed = true;
            // No mouse interaction: no buttons.
            control.mouseInteractionEnabled = false;
            compare(control.acceptedButtons, Qt.NoButton);
            compare(control.cursorShape, Qt.ArrowCursor);
            control.mouseInteractionEnabled = true;
            compare(control.cursorShape, Qt.PointingHandCursor);
        }

        function test_aControlDestroyedInItsClickHandler() {
            const b = createTemporaryObject(selfDestroyingButton, zentraWindow.contentItem);
            b.forceActiveFocus(Qt.TabFocusReason);
            key(Qt.Key_Space);
            const c = createTemporaryObject(selfDestroyingControl, zentraWindow.contentItem);
            c.forceActiveFocus(Qt.TabFocusReason);
            key(Qt.Key_Return);
            wait(0);
            tryVerify(() => !zentraWindow.activeFocusItem || zentraWindow.activeFocusItem === zentraWindow.contentItem);
        }

        function test_checkBoxKeepsItsStateAndAsks() {
            checkBox.asks = 0;
            mouseClick(checkBox);
            verify(!checkBox.checked);
            compare(checkBox.asks, 1);
            checkBox.remoteChecked = true;
            verify(checkBox.checked);
            compare(checkBox.checkState, Qt.Checked);
            key(Qt.Key_Space);
            verify(checkBox.checked);
            compare(checkBox.asks, 2);
            verify(TestHelper.accessibilityAction(checkBox, "toggle"));
            verify(checkBox.checked);
            compare(checkBox.asks, 3);
            checkBox.remoteChecked = false;
            verify(!checkBox.checked);
            // An owner that answers.
            checkBox.wantsToggle.connect(answer);
            mouseClick(checkBox);
            verify(checkBox.checked);
            checkBox.wantsToggle.disconnect(answer);
            checkBox.remoteChecked = false;
        }

        function answer() {
            checkBox.remoteChecked = !checkBox.remoteChecked;
        }

        function test_radioAndSwitch() {
            radio.asks = 0;
            radio.clicks = 0;
            mouseClick(radio);
            verify(!radio.checked);
            compare(radio.asks, 1);
            // The interact key clicks a radio button; it does not toggle it.
            key(Qt.Key_Space);
            compare(radio.clicks, 2);
            compare(radio.asks, 1);
            radio.remoteChecked = true;
            verify(radio.checked);
            compare(radio.indicator.checkState, Qt.Checked);

            // The switch's indicator shows remoteChecked only.
            toggleSwitch.asks = 0;
            indicatorSpy.clear();
            mouseClick(toggleSwitch);
            compare(toggleSwitch.asks, 1);
            verify(!toggleSwitch.checked);
            compare(indicatorSpy.count, 0);
            key(Qt.Key_Space);
            compare(toggleSwitch.asks, 2);
            compare(indicatorSpy.count, 0);
            toggleSwitch.remoteChecked = true;
            verify(toggleSwitch.indicator.checked);
            verify(toggleSwitch.checked);
            compare(indicatorSpy.count, 1);
            mouseClick(toggleSwitch);
            verify(toggleSwitch.indicator.checked);
            compare(indicatorSpy.count, 1);
            toggleSwitch.remoteChecked = false;
        }

        function test_actionStaysNotCheckable() {
            verify(!action.checkable);
            action.remoteChecked = true;
            verify(action.checked);
            verify(!action.checkable);
            action.trigger();
            verify(action.checked);
            action.remoteChecked = false;
            verify(!action.checked);
            verify(!action.checkable);
        }

        // An interact key asks a checkable button's owner as a click does, and
        // changes nothing itself; a button that is not checkable asks nothing.
        function test_buttonCheckableKeys() {
            button.asks = 0;
            button.clicks = 0;
            button.checkable = true;
            button.forceActiveFocus(Qt.TabFocusReason);
            key(Qt.Key_Space);
            compare(button.clicks, 1);
            compare(button.asks, 1);
            verify(!button.checked);
            button.checkable = false;
            key(Qt.Key_Return);
            compare(button.clicks, 2);
            compare(button.asks, 1);
            button.clicks = 0;
        }

        function test_buttonRemoteCheckedAndKeys() {
            button.asks = 0;
            button.checkable = true;
            mouseClick(button);
            compare(button.clicks, 1);
            verify(!button.checked);
            compare(button.asks, 1);
            button.remoteChecked = true;
            verify(button.checked);
            button.remoteChecked = false;
            button.checkable = false;

            button.forceActiveFocus(Qt.TabFocusReason);
            TestHelper.sendKey(zentraWindow, Qt.Key_Return, 0, true, false);
            TestHelper.sendKey(zentraWindow, Qt.Key_Return, 0, true, true);
            TestHelper.sendKey(zentraWindow, Qt.Key_Return, 0, true, true);
            verify(button.interactionKeyIsPressed);
            compare(button.clicks, 2);
            TestHelper.sendKey(zentraWindow, Qt.Key_Return, 0, false, false);
            verify(!button.interactionKeyIsPressed);
            // Focus lost while the key is held.
            TestHelper.sendKey(zentraWindow, Qt.Key_Space, 0, true, false);
            verify(button.interactionKeyIsPressed);
            control.forceActiveFocus(Qt.TabFocusReason);
            verify(!button.interactionKeyIsPressed);
            TestHelper.sendKey(zentraWindow, Qt.Key_Space, 0, false, false);
            compare(button.clicks, 3);

            verify(TestHelper.accessibilityAction(button, "press"));
            compare(button.clicks, 4);
        }

        function test_busyButtonStaysFocusableAndClickable() {
            button.busy = true;
            verify(!button.contentItemRow.visible);
            verify(button.busyIndicator.visible);
            verify(button.busyIndicator.item !== null);
            compare(button.busyIndicator.size, button.height * 0.6);
            verify(button.activeFocusOnTab);
            verify(button.enabled);
            mouseClick(button);
            compare(button.clicks, 1);
            button.forceActiveFocus(Qt.TabFocusReason);
            key(Qt.Key_Space);
            compare(button.clicks, 2);
            button.busy = false;
            verify(button.contentItemRow.visible);
            verify(!button.busyIndicator.visible);
        }

        function test_tooltipPolicy_data() {
            return [
                {
                    "tag": "never, hovered",
                    "target": "button",
                    "policy": Button.Never,
                    "hover": true,
                    "focus": false,
                    "show": false,
                    "shown": false
                },
                {
                    "tag": "never, forced",
                    "target": "button",
                    "policy": Button.Never,
                    "hover": true,
                    "focus": false,
                    "show": true,
                    "shown": true
                },
                {
                    "tag": "text fits and equals the tooltip",
                    "target": "button",
                    "policy": Button.Hover | Button.Focus,
                    "hover": true,
                    "focus": false,
                    "show": false,
                    "shown": false
                },
                {
                    "tag": "text elided",
                    "target": "button",
                    "policy": Button.Hover,
                    "hover": true,
                    "focus": false,
                    "show": false,
                    "elided": true,
                    "shown": true
                },
                {
                    "tag": "icon only, hovered",
                    "target": "iconButton",
                    "policy": Button.Hover | Button.Focus,
                    "hover": true,
                    "focus": false,
                    "show": false,
                    "shown": true
                },
                {
                    "tag": "icon only, keyboard focus",
                    "target": "iconButton",
                    "policy": Button.Hover | Button.Focus,
                    "hover": false,
                    "focus": true,
                    "show": false,
                    "shown": true
                },
                {
                    "tag": "icon only, keyboard focus without the focus bit",
                    "target": "iconButton",
                    "policy": Button.Hover,
                    "hover": false,
                    "focus": true,
                    "show": false,
                    "shown": false
                },
                {
                    "tag": "icon only, neither",
                    "target": "iconButton",
                    "policy": Button.Hover | Button.Focus,
                    "hover": false,
                    "focus": false,
                    "show": false,
                    "shown": false
                }
            ];
        }

        function test_tooltipPolicy(data) {
            const b = data.target === "button" ? button : iconButton;
            b.tooltipAutoShowPolicy = data.policy;
            b.showTooltip = data.show;
            if (data.elided)
                b.maximumWidth = 12;
            compare(b.Tooltip.text, b.text);
            verify(b.enableTooltipSupport);
            if (data.hover) {
                mouseMove(b, b.width / 2, b.height / 2);
                tryVerify(() => b.containsMouse);
            }
            if (data.focus) {
                b.forceActiveFocus(Qt.TabFocusReason);
                verify(b.hasKeyboardFocus);
            }
            compare(b.Tooltip.visible, data.shown);
            compare(b.tooltipAutoShow, data.shown && !data.show);
            b.showTooltip = false;
            b.tooltipAutoShowPolicy = Button.Hover | Button.Focus;
            b.maximumWidth = Infinity;
        }

        function test_shortcutClicksOncePerPress() {
            button.shortcut = ["Ctrl+K"];
            TestHelper.sendKey(zentraWindow, Qt.Key_K, Qt.ControlModifier, true, false);
            TestHelper.sendKey(zentraWindow, Qt.Key_K, Qt.ControlModifier, true, true);
            TestHelper.sendKey(zentraWindow, Qt.Key_K, Qt.ControlModifier, true, true);
            TestHelper.sendKey(zentraWindow, Qt.Key_K, Qt.ControlModifier, false, false);
            compare(button.clicks, 1);
            key(Qt.Key_K, Qt.ControlModifier);
            compare(button.clicks, 2);
            ZentraAccessibility.enableShortcuts = false;
            key(Qt.Key_K, Qt.ControlModifier);
            compare(button.clicks, 2);
            ZentraAccessibility.enableShortcuts = true;
            button.enabled = false;
            key(Qt.Key_K, Qt.ControlModifier);
            compare(button.clicks, 2);
            button.enabled = true;
            button.shortcut = [];
            key(Qt.Key_K, Qt.ControlModifier);
            compare(button.clicks, 2);
        }

        function test_buttonStates_data() {
            return [
                {
                    "tag": "up",
                    "state": ""
                },
                {
                    "tag": "hover",
                    "hover": true,
                    "state": "hover"
                },
                {
                    "tag": "keyboard focus",
                    "focus": true,
                    "state": "hover"
                },
                {
                    "tag": "pressed",
                    "press": true,
                    "state": "pressed"
                },
                {
                    "tag": "interact key held",
                    "focus": true,
                    "keyHeld": true,
                    "state": "pressed"
                },
                {
                    "tag": "checked",
                    "checked": true,
                    "state": "checked_up"
                },
                {
                    "tag": "highlighted",
                    "highlighted": true,
                    "state": "checked_up"
                },
                {
                    "tag": "checked and hovered",
                    "checked": true,
                    "hover": true,
                    "state": "checked_hover"
                },
                {
                    "tag": "checked and pressed",
                    "checked": true,
                    "press": true,
                    "state": "checked_pressed"
                },
                {
                    "tag": "disabled and checked and hovered",
                    "checked": true,
                    "hover": true,
                    "disabled": true,
                    "state": "disabled"
                }
            ];
        }

        function test_buttonStates(data) {
            const colors = {
                "flat": "#000001",
                "up": "#000002",
                "hover": "#000003",
                "pressed": "#000004"
            };
            const checkedColors = {
                "up": "#000012",
                "hover": "#000013",
                "pressed": "#000014"
            };
            for (const name in colors)
                button.colorBackground[name] = colors[name];
            for (const name in checkedColors)
                button.colorBackgroundChecked[name] = checkedColors[name];
            button.colorBackgroundDisabled = "#000020";
            button.colorContent = "#000030";
            button.colorContentChecked = "#000031";
            button.colorContentDisabled = "#000032";

            button.remoteChecked = !!data.checked;
            button.highlighted = !!data.highlighted;
            if (data.hover) {
                mouseMove(button, 5, 5);
                tryVerify(() => button.containsMouse);
            }
            if (data.focus)
                button.forceActiveFocus(Qt.TabFocusReason);
            if (data.keyHeld)
                TestHelper.sendKey(zentraWindow, Qt.Key_Space, 0, true, false);
            if (data.press)
                mousePress(button, 5, 5);
            button.enabled = !data.disabled;

            compare(button.state, data.state);
            const expected = {
                "": colors.up,
                "hover": colors.hover,
                "pressed": colors.pressed,
                "checked_up": checkedColors.up,
                "checked_hover": checkedColors.hover,
                "checked_pressed": checkedColors.pressed,
                "disabled": "#000020"
            }[data.state];
            compare(String(button.backgroundRectangle.color), expected);

            if (data.press)
                mouseRelease(button, 5, 5);
            if (data.keyHeld)
                TestHelper.sendKey(zentraWindow, Qt.Key_Space, 0, false, false);
            button.enabled = true;
            button.remoteChecked = false;
            button.highlighted = false;
            button.clicks = 0;
        }

        function test_accessibility_data() {
            return [
                {
                    "tag": "button",
                    "target": "button",
                    "name": "Save",
                    "role": Accessible.Button
                },
                {
                    "tag": "check box",
                    "target": "checkBox",
                    "name": "Check",
                    "role": Accessible.CheckBox
                },
                {
                    "tag": "radio button",
                    "target": "radio",
                    "name": "Radio",
                    "role": Accessible.RadioButton
                },
                {
                    "tag": "switch",
                    "target": "toggleSwitch",
                    "name": "Switch",
                    "role": -1
                },
                {
                    "tag": "text link",
                    "target": "link",
                    "name": "Open the file",
                    "role": Accessible.Link
                },
                {
                    "tag": "busy indicator",
                    "target": "busy",
                    "name": "Loading",
                    "role": Accessible.ProgressBar
                }
            ];
        }

        function test_accessibility(data) {
            const item = {
                "button": button,
                "checkBox": checkBox,
                "radio": radio,
                "toggleSwitch": toggleSwitch,
                "link": link,
                "busy": busy
            }[data.target];
            compare(TestHelper.accessibleName(item), data.name);
            if (data.role !== -1)
                compare(TestHelper.accessibleRole(item), data.role);
            verify(!item.Accessible.ignored);

            item.enabled = false;
            verify(item.Accessible.ignored);
            item.enabled = true;
            verify(!item.Accessible.ignored);

            // Behind a dialog.
            const counter = createTemporaryObject(dialogCounter, zentraWindow.contentItem, {
                    "item": control
                });
            tryVerify(() => item.Accessible.ignored);
            counter.destroy();
            tryVerify(() => !item.Accessible.ignored);
        }

        function test_textLinkAndBusyIndicator() {
            // The label's own text is hidden from a screen reader; the toggle carries the name.
            verify(link.text.indexOf("<u>") === -1);
            mouseMove(link, 5, 5);
            tryVerify(() => link.baseControl.isHovered);
            compare(link.text, "<u>" + link.linkText + "</u>");
            compare(TestHelper.accessibleName(link), "Open the file");
            mouseClick(link, 5, 5);
            compare(link.clicks.length, 1);
            verify(link.clicks[0] !== null);
            verify(TestHelper.accessibilityAction(link, "press"));
            compare(link.clicks.length, 2);
            compare(link.clicks[1], null);
            link.colorDisabled = "#123456";
            link.enabled = false;
            compare(String(link.color), "#123456");
            compare(link.Accessible.name, "");
            link.enabled = true;
            link.clicks = [];

            // Only while shown does the indicator hold its items.
            verify(busy.item !== null);
            busy.visible = false;
            compare(busy.item, null);
            verify(busy.Accessible.ignored);
            busy.visible = true;
            verify(busy.item !== null);
            fuzzyCompare(busy.backgroundColor.a, 0.08, 0.005);
        }
    }
}
