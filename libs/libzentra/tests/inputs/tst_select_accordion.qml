import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The select field as a screen reader and the keyboard meet it; the accordion
// row's keys, clicks, names and looks, and how it keeps itself in view.
Item {
    id: root

    width: 400
    height: 500

    ZentraWindow {
        id: window

        width: 400
        height: 500
        visible: true

        Item {
            id: sink

            y: 490
        }

        Column {
            width: 300

            Select {
                id: select

                colorDropDownIcon: "grey"
                colorDropDownIconFocused: "blue"
                colorText: "black"
                colorTextFocused: "blue"
                description: "Camera"
                dropDownIcon.source: "\uf106"
                primaryText.text: "Front camera"
            }

            Flickable {
                id: scroller

                property var positioned: []

                // (Focus changes call it too, through the controls' scroll helper.)
                function positionViewAtItem(item) {
                    positioned = (positioned || []).concat([item]);
                }

                contentHeight: column.height
                width: 300
                height: 300

                Column {
                    id: column

                    width: 300

                    ListItemAccordion {
                        id: accordion

                        description: "Devices and levels"
                        icon.source: "\uf101"
                        iconColor: "black"
                        iconColorExpanded: "blue"
                        iconIndicator.source: "\uf106"
                        primaryTextColor: "black"
                        primaryTextColorDisabled: "grey"
                        primaryTextColorExpanded: "blue"
                        text: "Audio"

                        TextField {
                            id: inner
                        }
                        TextField {
                            id: inner2
                        }
                    }

                    ListItemAccordion {
                        id: plain

                        text: "Video"
                    }
                }
            }
        }
    }

    TestCase {
        name: "SelectAndAccordion"
        when: windowShown

        function init() {
            verify(TestHelper.activateWindow(window));
            accordion.close();
            accordion.enabled = true;
            select.isOpen = false;
            scroller.positioned = [];
            sink.forceActiveFocus(Qt.MouseFocusReason);
        }

        function test_selectForScreenReaders() {
            compare(TestHelper.accessibleRole(select), 0x2B); // QAccessible::Button, not a combo box
            compare(TestHelper.accessibleName(select), "Camera, Context menu");
            compare(select.Accessible.description, "Front camera");
            verify(!select.secondaryText.visible);
            select.secondaryText.text = "1080p";
            verify(select.secondaryText.visible);
            select.secondaryText.text = "";
            // The current choice is the primary text, under either name.
            compare(select.text, "Front camera");
            select.text = "Back camera";
            compare(select.primaryText.text, "Back camera");
            compare(select.Accessible.description, "Back camera");
            select.text = "Front camera";
        }

        function test_selectFocusShownOnlyByKeyboard() {
            select.forceActiveFocus(Qt.MouseFocusReason);
            verify(!select.displayFocus);
            compare(select.primaryText.color, Qt.color("black"));
            sink.forceActiveFocus(Qt.MouseFocusReason);
            keyClick(Qt.Key_Tab);
            verify(select.activeFocus);
            verify(select.displayFocus);
            compare(select.primaryText.color, Qt.color("blue"));
            compare(select.dropDownIcon.color, Qt.color("blue"));
        }

        function test_selectShowsItsMenuState() {
            compare(select.dropDownIcon.rotation, 0);
            select.isOpen = true;
            compare(select.dropDownIcon.rotation, 180);
            // It only displays: a click or the interact key is its owner's to act on.
            let clicks = 0;
            const count = () => clicks++;
            select.clicked.connect(count);
            select.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            mouseClick(select);
            select.clicked.disconnect(count);
            compare(clicks, 2);
            compare(select.isOpen, true);
        }

        function test_accordionNames() {
            compare(TestHelper.accessibleName(accordion.titleListItem), "Audio, Accordion menu");
            compare(TestHelper.accessibleRole(accordion.titleListItem), 0x2B);
        }

        function test_accordionKeys_data() {
            return [
                {
                    tag: "Right opens",
                    open: false,
                    key: Qt.Key_Right,
                    expanded: true
                },
                {
                    tag: "Right leaves an open one",
                    open: true,
                    key: Qt.Key_Right,
                    expanded: true
                },
                {
                    tag: "Left closes",
                    open: true,
                    key: Qt.Key_Left,
                    expanded: false
                },
                {
                    tag: "Left leaves a closed one",
                    open: false,
                    key: Qt.Key_Left,
                    expanded: false
                },
                {
                    tag: "back closes",
                    open: true,
                    key: Qt.Key_Escape,
                    expanded: false
                },
                {
                    tag: "Space toggles",
                    open: true,
                    key: Qt.Key_Space,
                    expanded: false
                }
            ];
        }

        function test_accordionKeys(data) {
            if (data.open)
                accordion.open();
            accordion.titleListItem.forceActiveFocus(Qt.TabFocusReason);
            keyClick(data.key);
            compare(accordion.expanded, data.expanded);
        }

        function test_accordionAutoRepeatedLeftIgnored() {
            accordion.open();
            accordion.titleListItem.forceActiveFocus(Qt.TabFocusReason);
            TestHelper.sendKey(window, Qt.Key_Left, 0, true, true);
            verify(accordion.expanded);
            TestHelper.sendKey(window, Qt.Key_Left, 0, false, true);
        }

        function test_accordionBackFromInside() {
            accordion.open();
            inner.input.forceActiveFocus(Qt.TabFocusReason);
            // (Escape on a field moves focus on its release; the press reaches the accordion.)
            keyClick(Qt.Key_Escape);
            verify(!accordion.expanded);
        }

        function test_accordionClickAndLooks() {
            compare(accordion.iconIndicator.rotation, 0);
            mouseClick(accordion.titleListItem);
            verify(accordion.expanded);
            compare(accordion.iconIndicator.rotation, 180);
            compare(accordion.icon.color, Qt.color("blue"));
            compare(accordion.primaryText.color, Qt.color("blue"));
            mouseClick(accordion.titleListItem, 10, 10, Qt.RightButton);
            verify(accordion.expanded);
            mouseClick(accordion.titleListItem);
            verify(!accordion.expanded);
            compare(accordion.icon.color, Qt.color("black"));
            accordion.enabled = false;
            compare(accordion.primaryText.color, Qt.color("grey"));
        }

        function test_accordionWithoutIcon() {
            verify(!plain.titleListItem.primary.visible);
            verify(accordion.titleListItem.primary.visible);
        }

        function test_accordionKeptInView() {
            compare(accordion.flickableParent, scroller);
            accordion.titleListItem.forceActiveFocus(Qt.TabFocusReason);
            wait(20);
            scroller.positioned = [];
            accordion.open();
            verify(scroller.positioned.indexOf(accordion) !== -1);
            // Without focus on the title nothing moves.
            sink.forceActiveFocus(Qt.MouseFocusReason);
            wait(20);
            scroller.positioned = [];
            accordion.close();
            compare(scroller.positioned, []);
        }

        function test_accordionNavigatesItsItems() {
            compare(accordion.keyboardNavigationTarget, accordion.contentItem);
            verify(accordion.keyboardWrapAroundDesired);
        }
    }
}
