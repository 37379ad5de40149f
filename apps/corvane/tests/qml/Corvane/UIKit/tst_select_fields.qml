import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra as Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The select field and its menu: tokens, where the menu opens, its fade-outs,
// the keys and clicks that open and close it, a field with no rows, the
// checked row removed while open, and the section header and context menu.
Item {
    width: 800
    height: 600

    Zentra.ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800

        Column {
            x: 40
            y: 40
            spacing: 8

            Item {
                id: start

                activeFocusOnTab: true
                height: 1
                width: 1
            }

            Select {
                id: select

                property string selected: "Back camera"

                description: "Camera"
                text: selected
                width: 300

                Repeater {
                    model: ListModel {
                        id: rows

                        ListElement { name: "Front camera" }
                        ListElement { name: "Back camera" }
                        ListElement { name: "Document camera" }
                    }

                    ListItemSelectMenuRadioButton {
                        checked: model.name === select.selected
                        objectName: "row " + model.name
                        text: model.name

                        onClicked: select.selected = model.name
                    }
                }
            }

            Select {
                id: empty

                description: "Nothing to choose"
                text: "None"
                width: 300
            }

            Select {
                id: languages

                description: "Language"
                text: "Language 0"
                width: 300

                SelectMenuSectionHeader {
                    id: header

                    text: "All languages"
                }

                Repeater {
                    model: 40

                    ListItemSelectMenuSingleLine {
                        text: "Language " + index
                    }
                }
            }
        }

        TestCase {
            id: testCase

            readonly property string focusedRow: window.activeFocusItem ? window.activeFocusItem.objectName : ""

            name: "SelectFields"
            when: windowShown

            // The activations the platform queued when the windows were shown
            // are delivered first: one arriving during a test moves the focus.
            function initTestCase() {
                window.requestActivate();
                tryVerify(() => window.active, 5000);
                wait(0);
            }

            function init() {
                window.width = 800;
                window.height = 600;
                window.requestActivate();
                tryVerify(() => window.active, 5000);
                select.enabled = true;
                select.selected = "Back camera";
                start.forceActiveFocus(Qt.TabFocusReason);
            }

            function cleanup() {
                for (const field of [select, empty, languages]) {
                    field.selectMenu.close();
                    tryVerify(() => !field.isOpen, 5000);
                }
                if (rows.count < 3)
                    rows.insert(1, { "name": "Back camera" });
            }

            function compareColour(actual, expected) {
                verify(Qt.colorEqual(actual, expected), actual + " is not " + expected);
            }

            function openByMouse(field) {
                mouseClick(field, 20, field.height / 2);
                tryVerify(() => field.selectMenu.isOpen, 5000);
            }

            function test_tokens() {
                compare(select.height, DesignTokens.sizeHeightInputLarge);
                compare(select.background.radius, DesignTokens.sizeRadiusInputMedium);
                compareColour(select.colorBorder.up, DesignTokens.colorBorderInputBase);
                compareColour(select.colorBorder.hover, DesignTokens.colorBorderInputHover);
                compareColour(select.colorBorder.focused, DesignTokens.colorBorderInputFocused);
                compareColour(select.colorBorderDisabled, DesignTokens.colorBorderInputDisabled);
                compare(select.widthBorderUp, DesignTokens.sizeBorderInputBase);
                compare(select.widthBorderFocused, DesignTokens.sizeBorderInputFocused);
                compare(select.widthBorderError, DesignTokens.sizeBorderInputError);
                compareColour(select.colorError, DesignTokens.colorFeedbackDangerBase);
                compareColour(select.primaryText.color, DesignTokens.colorFontPrimary);
                compareColour(select.colorTextDisabled, DesignTokens.colorFontHint);
                compareColour(select.colorSecondaryText, DesignTokens.colorFontSecondary);
                compareColour(select.dropDownIcon.color, DesignTokens.colorIconSecondary);
                compareColour(select.colorDropDownIconFocused, DesignTokens.colorIconPrimary);
                compareColour(select.colorDropDownIconDisabled, DesignTokens.colorIconHint);
                compare(select.dropDownIcon.name, Icons.iconArrowDropDown);
                compare(select.primaryText.size, DesignTokens.sizeFontMedium);
                compare(select.secondaryText.size, DesignTokens.sizeFontSmall);
                compare(select.help.size, DesignTokens.sizeFontSmall);
                compare(select.help.leftPadding, DesignTokens.sizeSpacingSmall);
                compare(select.spacing, DesignTokens.sizeSpacingSmall);
                compare(select.supplementaryTextMargin, DesignTokens.sizeSpacingXSmall);
                compare(select.animationBorderColor.duration, DesignTokens.timeDurationXxFast);
                compare(select.animationHeight.duration, DesignTokens.timeDurationXFast);
                const menu = select.selectMenu;
                compare(menu.parent, select);
                compare(menu.popup.width, select.width);
                compare(menu.behavior.attached.target, select.background);
                compare(menu.behavior.attached.verticalMargin, select.background.height);
                compare(menu.behavior.attached.horizontalPreference, ZentraControls.DialogStyleAttached.Center);
                compare(menu.behavior.attached.horizontalStrategy, ZentraControls.DialogStyleAttached.Push);
                compare(menu.behavior.attached.verticalStrategy, ZentraControls.DialogStyleAttached.Strict);
                compareColour(menu.panel.background.color, DesignTokens.colorBackgroundPanelSelectMenu);
                compareColour(menu.panel.borderColor, DesignTokens.colorBorderPanelMenu);
                compare(menu.panel.borderWidth, DesignTokens.sizeBorderPanelMenu);
                compare(menu.panel.radius, DesignTokens.sizeRadiusLarge);
                compare(menu.panel.dropShadowBlur, DesignTokens.sizeShadowLargeBlur);
                compare(menu.menuFlickable.topPadding, DesignTokens.sizeSpacingXSmall);
                compare(menu.menuFlickable.bottomPadding, DesignTokens.sizeSpacingXSmall);
                compareColour(menu.scrollBar.colorUp, DesignTokens.colorBackgroundScrollbarPressed);
                verify(menu.scrollBar.disableSlimMode);
                // Attached, so no dimming behind it.
                compareColour(menu.colorOverlay, DesignTokens.colorBaseTransparent);
                // The section header.
                compare(header.spacing, DesignTokens.sizeSpacingXxSmall);
                compareColour(header.children[1].color, DesignTokens.colorFontSecondary);
                compare(header.children[1].size, DesignTokens.sizeFontSmall);
                compare(header.children[1].leftPadding, DesignTokens.sizeSpacingSmall);
            }

            function test_placement_data() {
                return [
                    { tag: "wide window: attached below", width: 800, style: ZentraControls.DialogBehavior.Attached },
                    { tag: "narrow window: centred", width: 500, style: ZentraControls.DialogBehavior.PopupCentered }
                ];
            }

            function test_placement(data) {
                window.width = data.width;
                const menu = select.selectMenu;
                tryCompare(menu.behavior, "currentStyle", data.style, 5000);
                openByMouse(select);
                const panel = menu.panel;
                const field = select.background.mapToItem(null, 0, 0);
                const at = () => panel.mapToItem(null, 0, 0);
                if (data.style === ZentraControls.DialogBehavior.Attached) {
                    tryVerify(() => at().y === field.y + select.background.height, 5000, "y " + at().y);
                    compare(at().x, field.x);
                } else {
                    tryVerify(() => Math.abs(at().x - (window.width - panel.width) / 2) <= 1, 5000, "x " + at().x);
                    tryVerify(() => Math.abs(at().y - (window.height - panel.height) / 2) <= 1, 5000, "y " + at().y);
                    compareColour(menu.colorOverlay, DesignTokens.colorBackgroundModalOverlayBase);
                }
            }

            function test_fadeouts() {
                window.height = 400;
                const menu = languages.selectMenu;
                openByMouse(languages);
                const list = menu.menuFlickable;
                tryVerify(() => list.contentHeight > list.height + 100, 5000);
                verify(!menu.topFadeout.show);
                verify(menu.bottomFadeout.show);
                verify(menu.bottomFadeout.visible);
                verify(menu.bottomFadeout.invert);
                list.contentY = (list.contentHeight - list.height) / 2;
                verify(menu.topFadeout.show && menu.bottomFadeout.show);
                verify(menu.topFadeout.visible && menu.bottomFadeout.visible);
                list.contentY = list.contentHeight - list.height;
                verify(menu.topFadeout.show);
                verify(!menu.bottomFadeout.show);
            }

            function test_rightOpensAndFocusesTheCheckedRow() {
                keyClick(Qt.Key_Tab);
                verify(select.activeFocus);
                verify(select.displayFocus);
                keyClick(Qt.Key_Right);
                tryVerify(() => select.selectMenu.isOpen, 5000);
                verify(select.isOpen);
                tryCompare(testCase, "focusedRow", "row Back camera", 5000);
                // Shown focus while open.
                verify(select.displayFocus);
                compare(select.dropDownIcon.rotation, 180);
            }

            function test_leftCloses() {
                keyClick(Qt.Key_Tab);
                keyClick(Qt.Key_Right);
                tryVerify(() => select.selectMenu.isOpen, 5000);
                select.forceActiveFocus(Qt.TabFocusReason);
                keyClick(Qt.Key_Left);
                tryVerify(() => !select.isOpen, 5000);
            }

            function test_disablingCloses() {
                openByMouse(select);
                select.enabled = false;
                tryVerify(() => !select.selectMenu.isOpen && !select.isOpen, 5000);
            }

            function test_clicks() {
                // A click of the keyboard or a screen reader does nothing...
                select.clicked(null);
                wait(0);
                verify(!select.selectMenu.isAboutToShow && !select.isOpen);
                // ...a mouse click opens, and another closes.
                select.clicked({ "button": Qt.LeftButton });
                tryVerify(() => select.selectMenu.isOpen, 5000);
                select.clicked({ "button": Qt.LeftButton });
                tryVerify(() => !select.isOpen, 5000);
            }

            function test_interactionKeys_data() {
                return [
                    { tag: "Space", key: Qt.Key_Space },
                    { tag: "Return", key: Qt.Key_Return },
                    { tag: "Enter", key: Qt.Key_Enter }
                ];
            }

            // One press opens the menu once (not open and closed again by the
            // click the key also makes).
            function test_interactionKeys(data) {
                keyClick(Qt.Key_Tab);
                verify(select.activeFocus);
                keyClick(data.key);
                tryVerify(() => select.selectMenu.isOpen, 5000);
                wait(50);
                verify(select.selectMenu.isOpen);
            }

            function test_emptySelectOpensAnEmptyMenu() {
                openByMouse(empty);
                const rowsShown = Array.from(empty.selectMenu.menuItems.children)
                                      .filter(child => child.visible && !(child instanceof Repeater));
                compare(rowsShown.length, 0);
                verify(empty.isOpen);
            }

            function test_checkedRowRemovedWhileOpen() {
                keyClick(Qt.Key_Tab);
                verify(select.activeFocus);
                keyClick(Qt.Key_Right);
                tryVerify(() => select.selectMenu.isOpen, 5000);
                tryCompare(testCase, "focusedRow", "row Back camera", 5000);
                rows.remove(1);
                tryCompare(testCase, "focusedRow", "row Front camera", 5000);
                verify(select.selectMenu.isOpen);
            }

            Component {
                id: contextMenu

                Menu {
                    readonly property alias copy: copy

                    QQC.Action {
                        id: copy

                        property int count: 0

                        text: "Copy"

                        onTriggered: count++
                    }
                    QQC.Action {
                        text: "Paste"
                    }
                }
            }

            function test_contextMenu() {
                const menu = createTemporaryObject(contextMenu, window.contentItem);
                compare(menu.itemHeight, Zentra.Platform.deviceDesktop ? DesignTokens.sizeHeightListItemXxxSmall
                                                                       : DesignTokens.sizeHeightListItemXSmall);
                compare(menu.topPadding, DesignTokens.sizeSpacingXxSmall);
                compare(menu.bottomPadding, DesignTokens.sizeSpacingXxSmall);
                compare(menu.margins, 0);
                compare(menu.background.radius, DesignTokens.sizeRadiusLarge);
                compare(menu.background.elevation, 3);
                compareColour(menu.background.background.color, DesignTokens.colorBackgroundPanelSelectMenu);
                compareColour(menu.background.borderColor, DesignTokens.colorBorderPanelPopup);
                menu.popup(100, 100);
                tryVerify(() => menu.opened, 5000);
                const item = menu.itemAt(0);
                compare(item.height, menu.itemHeight);
                compare(item.contentItem.text, "Copy");
                compare(item.contentItem.background.anchors.leftMargin, menu.topPadding);
                // A press on the row reaches the menu item, which triggers the action.
                mouseClick(item.contentItem);
                tryCompare(menu.copy, "count", 1, 5000);
                tryVerify(() => !menu.visible, 5000);
            }
        }
    }
}
