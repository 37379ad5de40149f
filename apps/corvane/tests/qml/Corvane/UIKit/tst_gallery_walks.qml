import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The whole gallery, as a keyboard and a screen reader meet it: every control
// a screen reader finds has a name, and Tab walks the controls in reading
// order with the focus ring shown, Space or Enter activating each button and
// toggle once.
Item {
    width: 1200
    height: 900

    Zentra.ZentraWindow {
        id: window

        height: 900
        visible: true
        width: 1200

        AppStub {
            id: app

            Zentra.Flickable {
                id: scroller

                anchors.fill: parent
                contentHeight: gallery.height

                Gallery {
                    id: gallery

                    height: implicitHeight
                    width: scroller.width
                }
            }

            // A row without a text, which the name walk must find.
            Zentra.ListItemSingleLine {
                id: unnamedRow

                interactive: true
                visible: false
                y: 880
            }
        }

        TestCase {
            id: testCase

            name: "GalleryWalks"
            when: windowShown

            function initTestCase() {
                App.registerTooltipInstance(gallery.tooltip);
                window.requestActivate();
                tryVerify(() => window.active, 5000);
                wait(0);
            }

            function test_accessibleNames() {
                waitForRendering(gallery);
                compare(TestHelper.unnamedControls(gallery), []);
                // The walk reports a row with an empty text.
                unnamedRow.visible = true;
                compare(TestHelper.unnamedControls(unnamedRow).length, 1);
                unnamedRow.visible = false;
            }

            // Where |item| comes in the gallery read as it is laid out: its
            // rows, columns and flows place their children in the order of
            // the item tree, so reading order is the tree's depth-first order.
            function readingIndex(item) {
                let index = 0;
                let found = -1;
                const visit = node => {
                    if (found >= 0)
                        return;
                    if (node === item) {
                        found = index;
                        return;
                    }
                    ++index;
                    for (let i = 0; i < node.children.length; ++i)
                        visit(node.children[i]);
                };
                visit(gallery);
                return found;
            }

            // The field frame around an input, which shows its focus.
            function fieldOf(item) {
                for (let it = item; it; it = it.parent) {
                    if (it.displayFocus !== undefined)
                        return it;
                }
                return null;
            }

            function describe(item) {
                const name = item.Accessible.name || item.text || "";
                return (item.objectName || String(item)) + " \"" + name + "\"";
            }

            function test_tabWalk() {
                // From the top of the gallery.
                gallery.forceActiveFocus(Qt.TabFocusReason);
                const seen = [];
                let previous = null;
                let activated = 0;
                // Set when an activation moved the focus on by itself (a page
                // pushed onto a stack focuses the new page's first control).
                let focusMoved = false;
                for (let step = 0; step < 400; ++step) {
                    if (!focusMoved)
                        keyClick(Qt.Key_Tab);
                    focusMoved = false;
                    const item = window.activeFocusItem;
                    verify(item, "step " + step);
                    if (seen.indexOf(item) >= 0)
                        break;
                    seen.push(item);
                    // In reading order, and inside the gallery.
                    const at = readingIndex(item);
                    verify(at >= 0, describe(item) + " lies outside the gallery");
                    if (previous)
                        verify(at > readingIndex(previous), describe(item) + " comes before " + describe(previous));
                    previous = item;
                    // The focus shows.
                    const editable = item.Accessible.role === Accessible.EditableText;
                    if (editable) {
                        const field = fieldOf(item);
                        if (field)
                            verify(field.displayFocus, describe(item) + " shows no focus");
                        continue;
                    }
                    // (A field shows it in its border, other controls with the ring.)
                    if (item.displayFocus !== undefined)
                        verify(item.displayFocus, describe(item) + " shows no focus");
                    else if (item.visualFocusIndicator !== undefined)
                        verify(item.visualFocusIndicator.visible, describe(item) + " shows no focus ring");
                    // Buttons and toggles: one key, one activation.
                    if (item.clicked === undefined || item.Accessible.role === Accessible.Slider)
                        continue;
                    let clicks = 0;
                    const count = () => clicks++;
                    item.clicked.connect(count);
                    keyClick(step % 2 === 0 ? Qt.Key_Space : Qt.Key_Return);
                    item.clicked.disconnect(count);
                    compare(clicks, 1, describe(item));
                    ++activated;
                    // What the activation opened (a dialog, a menu) closes
                    // again once it holds the focus, which then returns.
                    if (window.dialogCount > 0) {
                        tryVerify(() => window.activeFocusItem !== item, 5000, describe(item) + " opened without focus");
                        keyClick(Qt.Key_Escape);
                        tryVerify(() => window.dialogCount === 0, 5000, describe(item) + " left a dialog open");
                        tryVerify(() => window.activeFocusItem === item, 5000, "the focus returns to " + describe(item));
                    } else if (window.activeFocusItem !== item) {
                        focusMoved = true;
                    }
                }
                console.log("tab walk:", seen.length, "stops,", activated, "activations");
                for (const name of ["sendButton", "select", "pushPage", "popPage"])
                    verify(seen.some(item => item.objectName === name), name + " not reached");
                verify(seen.length > 60, seen.length + " stops");
                verify(activated > 40, activated + " activations");
            }
        }
    }
}
