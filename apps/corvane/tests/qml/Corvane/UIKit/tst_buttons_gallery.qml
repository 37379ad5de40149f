import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// The buttons, selection controls, list rows and surfaces of the gallery:
// every control a screen reader finds has a name, Tab walks them in reading
// order with the focus ring shown, and Space or Enter activates each once.
Item {
    id: root

    height: 900
    width: 1200

    AppStub {
        id: app

        Gallery {
            id: gallery

            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase

        name: "ButtonsGallery"
        when: windowShown

        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }

        function cleanup() {
            gallery.section = "";
            ZentraAccessibility.fullTabNavigation = false;
        }

        function test_accessible_names_data() {
            return [{ tag: "buttons" }, { tag: "selection" }, { tag: "dialogs" }, { tag: "rows" }];
        }
        function test_accessible_names(data) {
            gallery.section = data.tag;
            waitForRendering(gallery);
            compare(TestHelper.unnamedControls(gallery), []);
        }

        // The focus ring of |item|: the frame among its children that follows it.
        function focusRingShown(item) {
            const search = (node, depth) => {
                for (let i = 0; i < node.children.length; ++i) {
                    const child = node.children[i];
                    if (child.target === item && child.borderColor !== undefined && child.visible)
                        return true;
                    if (depth > 0 && search(child, depth - 1))
                        return true;
                }
                return false;
            };
            return search(item, 2);
        }
        function centre(item) {
            const point = item.mapToItem(gallery, item.width / 2, item.height / 2);
            return { x: point.x, y: point.y, half: item.height / 2 };
        }
        // The Tab stops of the shown section from its first, in Tab order.
        function walk(first) {
            first.forceActiveFocus(Qt.TabFocusReason);
            const stops = [first];
            for (let i = 0; i < 200; ++i) {
                keyClick(Qt.Key_Tab);
                const item = root.Window.window.activeFocusItem;
                if (!item || stops.indexOf(item) >= 0 || !gallery.contains(item.mapToItem(gallery, 1, 1)))
                    break;
                stops.push(item);
            }
            return stops;
        }

        function test_tab_walk_data() {
            return [
                { tag: "buttons", first: "button", named: ["buttonAccent", "buttonWarning", "buttonDanger", "buttonFlat",
                    "buttonBusy", "buttonCheckable", "chip", "chipAccent", "buttonRound", "buttonRoundBack", "buttonRoundClose",
                    "buttonRoundMore", "buttonRoundExpand", "buttonPermission", "buttonVideoOverlay", "buttonRegionSelect"] },
                { tag: "selection", first: "checkBox", named: ["checkBoxChecked", "checkBoxLink", "radioButton", "switch",
                    "switchMedium", "slider"] },
                { tag: "dialogs", first: "panel0", named: ["openDialog", "openAlert"] },
                { tag: "rows", first: "rowSingleLine", fullTab: true, named: ["rowTwoLine", "rowCheckable", "rowCheckBox",
                    "rowSwitchIcon", "rowSwitch", "rowSlider", "rowEnterSubView", "rowSectionHeader", "menuRow"] }
            ];
        }
        // In reading order, each with its focus ring; then Space and Enter in
        // turn activate each button and toggle exactly once.
        function test_tab_walk(data) {
            gallery.section = data.tag;
            ZentraAccessibility.fullTabNavigation = data.fullTab === true;
            waitForRendering(gallery);
            const stops = walk(findChild(gallery, data.first));
            const names = stops.map(item => item.objectName);
            for (const name of data.named)
                verify(names.indexOf(name) >= 0, name + " is a Tab stop: " + names.join(", "));
            const sectionItem = findChild(gallery, data.tag);
            for (let i = 0; i < stops.length; ++i) {
                const item = stops[i];
                item.forceActiveFocus(Qt.TabFocusReason);
                // (A text field shows its focus by its cursor.)
                verify(item.cursorVisible === true || focusRingShown(item), "focus ring of " + (item.objectName || item));
                if (i === 0)
                    continue;
                // Reading order within a column of the section: further down, or
                // on the same line further right; a new column starts at the top.
                const a = centre(stops[i - 1]);
                const b = centre(item);
                const sameLine = Math.abs(a.y - b.y) < Math.min(a.half, b.half);
                const inside = stops[i - 1].contains(item.mapToItem(stops[i - 1], 1, 1));
                verify(inside || (sameLine ? b.x > a.x : (b.y > a.y || b.x > a.x + 40)),
                       "reading order: " + (stops[i - 1].objectName || stops[i - 1]) + " then " + (item.objectName || item));
            }
            let activated = 0;
            for (let i = 0; i < stops.length; ++i) {
                const item = stops[i];
                if (item.clicked === undefined)
                    continue;
                item.forceActiveFocus(Qt.TabFocusReason);
                const spy = createTemporaryObject(spyComponent, testCase, { target: item, signalName: "clicked" });
                // Checkable controls ask their owner once (radio buttons excepted, see below).
                const asks = item.checkable && item.wantsToggle !== undefined
                    ? createTemporaryObject(spyComponent, testCase, { target: item, signalName: "wantsToggle" }) : null;
                const isRadio = TestHelper.accessibleRole(item) === 0x2D /* RadioButton */;
                keyClick(i % 2 === 0 ? Qt.Key_Space : Qt.Key_Return);
                compare(spy.count, 1, "one activation of " + (item.objectName || item));
                // A key clicks a radio button, whose owner then chooses it.
                if (isRadio && item.remoteChecked !== undefined)
                    verify(item.checked, "chosen: " + item.objectName);
                else if (asks)
                    compare(asks.count, 1, "asked once to toggle: " + (item.objectName || item));
                ++activated;
                // A dialog opened by the button closes with Escape and gives the
                // focus back to it.
                for (const dialog of [gallery.dialog, gallery.alert]) {
                    if (dialog.isAboutToShow || dialog.isOpen) {
                        tryVerify(() => dialog.isOpen, 5000);
                        keyClick(Qt.Key_Escape);
                        tryVerify(() => !dialog.popup.visible, 5000);
                        tryVerify(() => item.activeFocus, 5000, "focus back on " + item.objectName);
                    }
                }
            }
            verify(activated >= data.named.length);
        }

        Component { id: spyComponent; SignalSpy {} }
    }
}
