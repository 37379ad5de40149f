import QtQuick
import QtTest
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// The buttons and chips: colour types and shapes, the radius each height
// selects, the menu button's chips, and the round buttons' names in both
// languages.
Item {
    id: root

    height: 480
    width: 640

    AppStub {
        id: app

        Item {
            id: stage

            anchors.fill: parent
        }
    }

    Component { id: buttonComponent; Button { text: "Label" } }
    Component { id: accentComponent; ButtonAccent { text: "Accent" } }
    Component { id: chipComponent; Chip { checkable: true; text: "Chip" } }
    Component { id: backComponent; ButtonRoundBack {} }
    Component { id: closeComponent; ButtonRoundClose {} }
    Component { id: moreComponent; ButtonRoundMore {} }
    Component { id: expandComponent; ButtonRoundExpand {} }
    Component { id: menuComponent; ButtonMenu { text: "Menu" } }
    Component { id: chipOfMenu; NotificationChip { count: 4 } }
    Component { id: namedMenuComponent; ButtonMenu { Accessible.name: "Own name"; text: "Named" } }
    Component { id: tooltipMenuComponent; ButtonMenu { text: "Tipped"; QQC.ToolTip.text: "Own tooltip" } }
    Component { id: actionComponent; ActionCopy {} }

    TestCase {
        id: testCase

        name: "Buttons"
        when: windowShown

        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }
        function cleanup() {
            app.language = "en";
        }

        function sameColor(actual, expected, message) {
            verify(Qt.colorEqual(actual, expected), message + ": " + actual + " is not " + expected);
        }
        // A background colour, which changes through its animation.
        function backgroundBecomes(button, expected, message) {
            tryVerify(() => Qt.colorEqual(button.backgroundRectangle.color, expected), 5000,
                      message + ": " + button.backgroundRectangle.color + " is not " + expected);
        }

        // Enabled, then disabled: background, content and label weight.
        function test_accent_enabled_and_disabled() {
            const button = createTemporaryObject(accentComponent, stage);
            backgroundBecomes(button, DesignTokens.colorBackgroundButtonAccentBase, "enabled background");
            sameColor(button.colorContent, DesignTokens.colorFontButtonAccent, "enabled content");
            verify(button.boldLabel);
            compare(button.weightFont, DesignTokens.weightFontMedium);
            verify(button.enableGradient, "accent buttons have a gradient");
            button.enabled = false;
            backgroundBecomes(button, DesignTokens.colorBackgroundButtonDisabledBase, "disabled background");
            compare(button.weightFont, DesignTokens.weightFontNormal, "a disabled button never shows a bold label");
            const base = createTemporaryObject(buttonComponent, stage);
            compare(base.weightFont, DesignTokens.weightFontNormal);
            verify(!base.enableGradient);
            backgroundBecomes(base, DesignTokens.colorBackgroundButtonDefaultBase, "base background");
        }

        function test_type_colours_data() {
            return [
                { tag: "warning", type: ComponentStyle.ButtonType.Warning, up: "colorBackgroundButtonWarningBase",
                    content: "colorFontButtonWarning" },
                { tag: "danger", type: ComponentStyle.ButtonType.Danger, up: "colorBackgroundButtonDangerBase",
                    content: "colorFontButtonDanger" }
            ];
        }
        function test_type_colours(data) {
            const button = createTemporaryObject(buttonComponent, stage, { type: data.type });
            backgroundBecomes(button, DesignTokens[data.up], "background");
            sameColor(button.colorContent, DesignTokens[data.content], "content");
            sameColor(button.colorContentFlat, DesignTokens[data.up], "flat content");
            verify(button.boldLabel);
        }

        // A chip of a colour type is a base chip until it is checked.
        function test_accent_chip_until_checked() {
            const base = createTemporaryObject(chipComponent, stage);
            const accent = createTemporaryObject(chipComponent, stage, { type: ComponentStyle.ButtonType.Accent });
            backgroundBecomes(accent, base.backgroundRectangle.color, "unchecked background");
            sameColor(accent.colorContent, base.colorContent, "unchecked content");
            compare(accent.weightFont, base.weightFont);
            accent.remoteChecked = true;
            base.remoteChecked = true;
            backgroundBecomes(accent, DesignTokens.colorBackgroundButtonAccentBase, "checked background");
            sameColor(accent.colorContentChecked, DesignTokens.colorFontButtonAccent, "checked content");
            backgroundBecomes(base, DesignTokens.colorBackgroundButtonDefaultBase, "a checked base chip");
            compare(accent.height, DesignTokens.sizeHeightChipMedium);
            compare(accent.radius, DesignTokens.sizeRadiusChipMedium);
        }

        function test_radius_by_height_data() {
            return [
                { tag: "chip small", shape: ComponentStyle.ButtonShape.Chip, height: "sizeHeightChipSmall", radius: "sizeRadiusChipSmall" },
                { tag: "chip medium", shape: ComponentStyle.ButtonShape.Chip, height: "sizeHeightChipMedium", radius: "sizeRadiusChipMedium" },
                { tag: "small", shape: ComponentStyle.ButtonShape.Base, height: "sizeHeightButtonSmall", radius: "sizeRadiusButtonSmall" },
                { tag: "medium", shape: ComponentStyle.ButtonShape.Base, height: "sizeHeightButtonMedium", radius: "sizeRadiusButtonMedium" },
                { tag: "large", shape: ComponentStyle.ButtonShape.Base, height: "sizeHeightButtonLarge", radius: "sizeRadiusButtonLarge" },
                { tag: "x-large", shape: ComponentStyle.ButtonShape.Base, height: "sizeHeightButtonXLarge", radius: "sizeRadiusButtonXLarge" },
                { tag: "xx-large", shape: ComponentStyle.ButtonShape.Base, height: "sizeHeightButtonXxLarge", radius: "sizeRadiusButtonXxLarge" },
                { tag: "xxx-large", shape: ComponentStyle.ButtonShape.Base, height: "sizeHeightButtonXxxLarge", radius: "sizeRadiusButtonXxxLarge" },
                { tag: "no token", shape: ComponentStyle.ButtonShape.Base, height: 41, radius: "sizeRadiusButtonLarge" },
                { tag: "custom shape", shape: ComponentStyle.ButtonShape.Custom, height: "sizeHeightButtonSmall", radius: "sizeRadiusButtonLarge" }
            ];
        }
        function test_radius_by_height(data) {
            const height = typeof data.height === "string" ? DesignTokens[data.height] : data.height;
            const button = createTemporaryObject(buttonComponent, stage, { shape: data.shape, height: height });
            compare(button.radius, DesignTokens[data.radius]);
            // The rule follows the height as it changes.
            button.height = DesignTokens.sizeHeightButtonXxxLarge;
            compare(button.radius, data.shape === ComponentStyle.ButtonShape.Base ? DesignTokens.sizeRadiusButtonXxxLarge
                                                                                  : DesignTokens.sizeRadiusButtonLarge);
        }

        // One visible chip sits at the bottom-right corner, two are centred below.
        function test_menu_chips() {
            const menu = createTemporaryObject(menuComponent, stage, { x: 100, y: 100 });
            const first = chipOfMenu.createObject(null);
            const second = chipOfMenu.createObject(null);
            menu.notificationChips = [first, second];
            const inner = menu.button;
            compare(inner.width, DesignTokens.sizeHeightButtonXxLarge);
            waitForRendering(menu);
            let row = first.parent;
            const rowInMenu = () => row.mapToItem(menu, 0, 0);
            tryVerify(() => Math.abs(rowInMenu().x + row.width / 2 - inner.width / 2) < 0.5, 2000, "centred");
            compare(rowInMenu().y + row.height, inner.height + row.height / 2 - DesignTokens.sizeSpacingXxSmall);
            second.visible = false;
            tryVerify(() => Math.abs(rowInMenu().x + row.width - (inner.width + row.width / 2 - DesignTokens.sizeSpacingXSmall)) < 0.5,
                      2000, "at the corner: " + rowInMenu().x);
            compare(rowInMenu().y + row.height, inner.height + row.height / 2 - DesignTokens.sizeSpacingXxSmall);
        }

        function test_menu_button() {
            const menu = createTemporaryObject(menuComponent, stage);
            compare(TestHelper.accessibleName(menu.button), "Menu");
            verify(menu.button.flat);
            verify(menu.button.checkable);
            compare(menu.button.icon.name, Icons.iconFlask);
            menu.accessibleName = "Other";
            compare(TestHelper.accessibleName(menu.button), "Other");
            menu.remoteChecked = true;
            backgroundBecomes(menu, DesignTokens.colorBackgroundButtonDefaultBase, "checked fills");
            menu.style = ButtonMenu.Style.Danger;
            backgroundBecomes(menu, DesignTokens.colorBackgroundButtonDangerBase, "danger checked");
            const spy = createTemporaryObject(spyComponent, testCase, { target: menu, signalName: "clicked" });
            mouseClick(menu.button);
            compare(spy.count, 1);
            menu.actionAvailable = false;
            verify(!menu.visible);
            verify(!menu.allowShortcutHandling);
        }

        Component { id: spyComponent; SignalSpy {} }

        // Names and tooltips belong on accessibleName and tooltipText.
        function test_menu_names_on_the_item_data() {
            return [
                { tag: "accessible name", component: namedMenuComponent,
                    message: "ButtonMenu: Accessible name should be set via 'accessibleName' property. text=Named" },
                { tag: "tooltip", component: tooltipMenuComponent,
                    message: "ButtonMenu: Tooltip text should be set via 'tooltipText' property. text=Tipped" }
            ];
        }
        function test_menu_names_on_the_item(data) {
            TestHelper.startMessageCapture();
            createTemporaryObject(data.component, stage);
            const messages = TestHelper.takeMessages();
            verify(messages.some(m => m.indexOf(data.message) >= 0), messages.join("\n"));
        }

        function test_round_names_data() {
            return [
                { tag: "back", component: backComponent, icon: "iconChevronLeft", en: "Go back", de: "Zurück" },
                { tag: "close", component: closeComponent, icon: "iconClose", en: "Close", de: "Schließen" },
                { tag: "more", component: moreComponent, icon: "iconMoreVert", en: "More options", de: "Weitere Optionen" },
                { tag: "expand", component: expandComponent, icon: "iconArrowDropRight", en: "Expand", de: "Ausklappen" }
            ];
        }
        function test_round_names(data) {
            const button = createTemporaryObject(data.component, stage);
            compare(button.icon.name, Icons[data.icon]);
            compare(button.width, DesignTokens.sizeHeightButtonMedium);
            compare(button.height, DesignTokens.sizeHeightButtonMedium);
            compare(button.display, QQC.AbstractButton.IconOnly);
            compare(TestHelper.accessibleName(button), data.en);
            compare(TestHelper.unnamedControls(button), []);
            app.language = "de";
            compare(TestHelper.accessibleName(button), data.de);
        }

        function test_expand_reads_collapse() {
            const button = createTemporaryObject(expandComponent, stage);
            compare(TestHelper.accessibleName(button), "Expand");
            button.upDown = true;
            compare(button.icon.name, Icons.iconArrowDropUp);
            button.expanded = true;
            compare(TestHelper.accessibleName(button), "Collapse");
            compare(button.icon.name, Icons.iconArrowDropDown);
            app.language = "de";
            compare(TestHelper.accessibleName(button), "Einklappen");
        }

        function test_copy_action() {
            const action = createTemporaryObject(actionComponent, testCase);
            compare(action.text, "Copy");
            app.language = "de";
            compare(action.text, "Kopieren");
        }
    }
}
