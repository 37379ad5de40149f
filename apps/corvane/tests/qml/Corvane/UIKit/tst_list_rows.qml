import QtQuick
import QtQuick.Controls
import QtQml.Models
import QtTest
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The list rows: the truncation tooltip, slots, accordions in one column,
// collapsed rows and section headers, the section bookkeeping and the keys.
Item {
    id: root

    property int createdRows: 0
    property int destroyedRows: 0

    height: 600
    width: 400

    AppStub {
        id: app

        Item {
            id: stage

            anchors.fill: parent
        }
    }

    Component { id: singleLine; ListItemSingleLine { interactive: true; width: 300 } }
    Component { id: switchRow; ListItemSwitch { text: "Switch"; width: 300 } }
    Component { id: fileRow; ListItemFileBase { fileName: "notes.txt"; width: 300 } }
    Component { id: sectionHeader; ListItemSectionHeader { text: "Section"; width: 300 } }
    Component { id: sectionState; CollapseSectionState {} }
    Component { id: windowTooltip; Tooltip { delayInterval: 0 } }
    Component { id: twoLine; ListItemTwoLine { interactive: true; multilineText: false; width: 300 } }
    Component { id: enterSubView; ListItemEnterSubView { text: "Audio"; width: 300 } }
    Component { id: titleRow; ListItemTitle { description: "Below"; text: "Title"; width: 300 } }
    Component { id: stageRow; ListItemSingleLine { highlight: true; style: ComponentStyle.ListItem.Stage; text: "Stage" } }
    Component { id: checkBoxRow; ListItemCheckBox { text: "Check" } }
    Component { id: menuCheckBoxRow; ListItemSelectMenuCheckBox { text: "Menu check" } }
    Component { id: menuRow; ListItemSelectMenuSingleLine { text: "Menu" } }
    Component { id: categoryRow; ListCategory { text: "Category" } }
    Component { id: accordionHeader; ListItemAccordionHeader { text: "Header"; width: 300 } }
    Component { id: accordionState; QtObject { property bool expanded: false } }

    Component {
        id: modelRows

        ObjectModel {
            ListItemAccordionTwoLine {
                text: "First"

                Component.onCompleted: ++root.createdRows
                Component.onDestruction: ++root.destroyedRows
            }
            ListItemAccordionTwoLine {
                text: "Second"

                Component.onCompleted: ++root.createdRows
                Component.onDestruction: ++root.destroyedRows
            }
        }
    }

    Component {
        id: accordionColumn

        Zentra.ListItemColumn {
            readonly property alias first: firstAccordion
            readonly property alias second: secondAccordion

            width: 360

            ListItemAccordion {
                id: firstAccordion

                model: modelRows
                text: "First accordion"
            }
            ListItemAccordion {
                id: secondAccordion

                text: "Second accordion"

                ListItemAccordionCheckBox { text: "Inside" }
            }
        }
    }

    TestCase {
        id: testCase

        name: "ListRows"
        when: windowShown

        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }
        function init() {
            root.createdRows = 0;
            root.destroyedRows = 0;
        }
        function cleanup() {
            mouseMove(root, root.width - 1, root.height - 1);
        }

        // The full text shows as tooltip only while the row elides it.
        function test_tooltip_when_elided() {
            const row = createTemporaryObject(singleLine, stage, { text: "Text to be elided" });
            mouseMove(row, 20, row.height / 2);
            tryVerify(() => row.isHovered);
            verify(!row.primaryText.truncated);
            verify(!row.ToolTip.visible, "the text fits");
            row.width = 90;
            tryVerify(() => row.primaryText.truncated);
            mouseMove(row, 30, row.height / 2);
            tryVerify(() => row.ToolTip.visible);
            compare(row.ToolTip.text, row.text);
            mouseMove(root, root.width - 1, root.height - 1);
            tryVerify(() => !row.ToolTip.visible);
        }

        // The window's tooltip draws an elided name as it is written: markup,
        // entities and an image tag stay text, wrapped within its width.
        function test_tooltip_shows_markup_as_text_data() {
            const markup = "<b>bold</b> <i>i</i> <u>u</u> <font color=\"red\">red</font> <big>big</big> "
                           + "<a href=\"http://127.0.0.1:9/a\">link</a> <img src=\"http://127.0.0.1:9/x.png\" width=400 height=300> "
                           + "&lt; &amp; < end";
            return [
                { tag: "single line", row: singleLine, text: markup },
                { tag: "two lines", row: twoLine, text: markup },
                { tag: "200 characters", row: singleLine, text: "<b>" + "n".repeat(197) },
            ];
        }

        function test_tooltip_shows_markup_as_text(data) {
            const tooltip = createTemporaryObject(windowTooltip, root);
            App.registerTooltipInstance(tooltip);
            const row = createTemporaryObject(data.row, stage, { text: data.text, width: 120 });
            tryVerify(() => row.primaryText.truncated);
            mouseMove(row, 30, row.height / 2);
            tryVerify(() => row.ToolTip.visible);
            verify(row.ToolTip.toolTip === tooltip, "the window's tooltip shows it");
            compare(tooltip.contentItem.textFormat, Text.PlainText);
            compare(tooltip.contentItem.text, data.text);
            tryVerify(() => tooltip.opacity === 1);
            verify(tooltip.width <= tooltip.maximumWidth + tooltip.leftPadding + tooltip.rightPadding);
            verify(tooltip.contentItem.lineCount > 1, "wrapped");
            mouseMove(root, root.width - 1, root.height - 1);
            tryVerify(() => !row.ToolTip.visible);
            App.registerTooltipInstance(null);
        }

        // A row without text has no tooltip, and the name walk reports it.
        function test_empty_text() {
            const row = createTemporaryObject(singleLine, stage, { text: "", width: 10 });
            mouseMove(row, 5, row.height / 2);
            tryVerify(() => row.isHovered);
            verify(!row.ToolTip.visible);
            compare(TestHelper.unnamedControls(row).length, 1);
            row.text = "Named";
            compare(TestHelper.unnamedControls(row), []);
        }

        function test_switch_leading_slot() {
            const row = createTemporaryObject(switchRow, stage);
            waitForRendering(row);
            verify(!row.primary.visible);
            compare(row.primary.width, 0);
            compare(row.primaryText.mapToItem(row, 0, 0).x, DesignTokens.sizeSpacingSmall);
            compare(row.controlIndicatorSwitch.indicatorHeight, DesignTokens.sizeHeightSwitchSmall);
            compare(row.controlIndicatorSwitch.indicatorTopMargin, 0);
            row.icon.name = Icons.iconMic;
            verify(row.primary.visible);
            compare(row.primaryText.mapToItem(row, 0, 0).x, DesignTokens.sizeSpacingSmall + row.primarySize);
            compare(TestHelper.accessibleRole(row), 0x2C /* CheckBox */);
            // The owner decides.
            mouseClick(row);
            verify(!row.checked);
            row.checked = true;
            verify(row.controlIndicatorSwitch.checked);
        }

        function test_accordions_in_one_column() {
            const column = createTemporaryObject(accordionColumn, stage);
            column.first.open();
            tryCompare(root, "createdRows", 2, 5000);
            verify(column.first.expanded);
            column.second.open();
            verify(column.second.expanded);
            verify(!column.first.expanded, "opening the second closes the first");
            tryCompare(root, "destroyedRows", 2, 5000);
            column.second.close();
            verify(!column.second.expanded);
        }

        // A model replaced while the accordion is open makes its rows once.
        function test_model_replaced_while_open() {
            const column = createTemporaryObject(accordionColumn, stage);
            column.first.open();
            tryCompare(root, "createdRows", 2, 5000);
            column.first.model = null;
            column.first.model = modelRows;
            tryCompare(root, "createdRows", 4, 5000);
            tryCompare(root, "destroyedRows", 2, 5000);
            wait(50);
            compare(root.createdRows, 4);
            compare(column.first.itemsColumn.children.length, 3, "two rows and the repeater");
        }

        function test_accordion_keys() {
            const column = createTemporaryObject(accordionColumn, stage);
            const title = column.second.titleListItem;
            title.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            verify(column.second.expanded);
            compare(column.second.iconIndicator.rotation, 180);
            keyClick(Qt.Key_Left);
            verify(!column.second.expanded);
            compare(TestHelper.accessibleName(title).indexOf("Second accordion"), 0);
        }

        function test_collapsed_file_row() {
            const row = createTemporaryObject(fileRow, stage);
            compare(row.height, DesignTokens.sizeHeightListItemSmall);
            compare(row.primaryText.elide, Text.ElideMiddle);
            compare(row.text, "notes.txt");
            row.collapsed = true;
            compare(row.height, 0);
            verify(!row.visible);
        }

        function test_section_header_heights() {
            const header = createTemporaryObject(sectionHeader, stage);
            compare(header.height, DesignTokens.sizeHeightListItemXxxSmall + 2);
            compare(header.background.anchors.bottomMargin, 1);
            header.isCollapsed = true;
            compare(header.height, DesignTokens.sizeHeightListItemXxxSmall + 1);
            compare(header.background.y + header.background.height, header.height, "the background reaches the bottom");
            const spy = createTemporaryObject(spyComponent, testCase, { target: header, signalName: "toggleRequested" });
            mouseClick(header);
            compare(spy.count, 1);
            verify(header.isCollapsed, "the owner keeps the state");
            verify(!header.showCount);
            header.count = 4;
            verify(header.showCount);
        }

        Component { id: spyComponent; SignalSpy {} }

        function test_collapse_section_state() {
            const state = createTemporaryObject(sectionState, testCase);
            const before = state.collapsedSections;
            state.toggleSection("a");
            verify(state.isCollapsed("a"));
            verify(state.collapsedSections !== before, "a new list on every change");
            state.toggleSection("b");
            state.toggleSection("a");
            verify(!state.isCollapsed("a"), "toggled twice: expanded");
            verify(state.isCollapsed("b"));
            state.clearCollapsed();
            verify(!state.isCollapsed("b"));
            compare(state.collapsedSections.length, 0);
        }

        function test_names_and_roles() {
            const enter = createTemporaryObject(enterSubView, stage);
            compare(TestHelper.accessibleName(enter), "Open: Audio");
            app.language = "de";
            compare(TestHelper.accessibleName(enter), "Öffnen: Audio");
            app.language = "en";
            const title = createTemporaryObject(titleRow, stage);
            verify(title.Accessible.ignored);
            verify(title.primaryText.accessible);
            compare(title.height, DesignTokens.sizeHeightListItemLarge);
            const check = createTemporaryObject(checkBoxRow, stage);
            compare(TestHelper.accessibleRole(check), 0x2C /* CheckBox */);
            check.checked = true;
            verify(check.controlIndicatorIconItem.checked);
            compare(check.primaryText.weight, DesignTokens.weightFontMedium, "checked rows have a medium label");
        }

        function test_category_and_header() {
            const category = createTemporaryObject(categoryRow, stage);
            verify(category.Accessible.ignored);
            compare(TestHelper.accessibleRole(category.primaryText), 0x414 /* Heading */);
            compare(TestHelper.accessibleName(category.primaryText), "Category");
            const accordion = createTemporaryObject(accordionState, testCase);
            const header = createTemporaryObject(accordionHeader, stage, { listItemAccordion: accordion });
            const arrow = header.secondary.children[0];
            compare(arrow.name, Icons.iconArrowDropDown);
            verify(Qt.colorEqual(arrow.color, DesignTokens.colorIconSecondary));
            accordion.expanded = true;
            tryCompare(arrow, "rotation", 180, 5000);
            verify(Qt.colorEqual(arrow.color, DesignTokens.colorIconPrimary));
            header.enabled = false;
            verify(Qt.colorEqual(arrow.color, DesignTokens.colorIconHint));
            verify(Qt.colorEqual(header.primaryText.color, DesignTokens.colorFontHint));
            verify(Qt.colorEqual(header.secondaryText.color, DesignTokens.colorFontHint));
        }

        function test_stage_highlight() {
            const row = createTemporaryObject(stageRow, stage);
            verify(Qt.colorEqual(row.background.color, DesignTokens.colorBackgroundPanelBase));
        }

        function test_select_menu_rows() {
            const row = createTemporaryObject(menuRow, stage);
            verify(row.activeFocusOnTab);
            compare(row.height, DesignTokens.sizeHeightListItemXxSmall);
            row.checked = true;
            verify(Qt.colorEqual(row.background.color, row.colorBackground.highlight));
            row.enabled = false;
            verify(Qt.colorEqual(row.primaryText.color, DesignTokens.colorFontHint));
            const check = createTemporaryObject(menuCheckBoxRow, stage);
            check.checked = true;
            check.checkState = Qt.PartiallyChecked;
            compare(check.primary.children[0].source, Icons.iconIndeterminateCheckBox);
        }
    }
}
