import QtQuick
import QtQuick as QtQuick
import QtTest
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// The text controls of the design system: token colours, sizes and weights,
// what screen readers hear, and a theme change.
TestCase {
    id: testCase

    name: "TextControls"
    when: windowShown

    function cleanup() {
        DesignTokens.darkTheme = false;
        DesignTokens.accessibleTheme = false;
    }

    Component {
        id: controls

        Column {
            property alias h1: h1
            property alias h2: h2
            property alias h3: h3
            property alias h4: h4
            property alias hint: hint
            property alias link: link
            property alias plain: plain
            property alias rich: rich
            property alias secondary: secondary
            property alias selectable: selectable

            Text { id: plain; text: "Body" }
            TextH1 { id: h1; text: "Heading one" }
            TextH2 { id: h2; text: "Heading two" }
            TextH3 { id: h3; text: "Heading three" }
            TextH4 { id: h4; text: "Heading four" }
            TextHint { id: hint; text: "Hint" }
            TextSecondary { id: secondary; text: "Secondary" }
            TextLink { id: link; linkText: "Link" }
            RichText { id: rich; richText: "Rich <a href=\"https://example.com/\">link</a>" }
            SelectableText { id: selectable; htmlText: "Selectable" }
        }
    }

    function test_tokens_data() {
        return [
            { tag: "Text", item: "plain", colour: "colorFontPrimary", size: "sizeFontMedium", weight: "weightFontNormal" },
            { tag: "TextH1", item: "h1", colour: "colorFontPrimary", size: "sizeFontXxxLarge", weight: "weightFontBold" },
            { tag: "TextH2", item: "h2", colour: "colorFontPrimary", size: "sizeFontXxLarge", weight: "weightFontBold" },
            { tag: "TextH3", item: "h3", colour: "colorFontPrimary", size: "sizeFontXLarge", weight: "weightFontBold" },
            { tag: "TextH4", item: "h4", colour: "colorFontPrimary", size: "sizeFontLarge", weight: "weightFontMedium" },
            { tag: "TextHint", item: "hint", colour: "colorFontSecondary", size: "sizeFontMedium", weight: "weightFontNormal" },
            { tag: "TextSecondary", item: "secondary", colour: "colorFontSecondary", size: "sizeFontMedium",
              weight: "weightFontNormal" },
            { tag: "TextLink", item: "link", colour: "colorFontPrimary", size: "sizeFontMedium", weight: "weightFontNormal" },
            { tag: "RichText", item: "rich", colour: "colorFontPrimary", size: "sizeFontMedium", weight: "weightFontNormal" },
            { tag: "SelectableText", item: "selectable", colour: "colorFontPrimary", size: "sizeFontMedium",
              weight: "weightFontNormal" }
        ];
    }
    function test_tokens(data) {
        const column = createTemporaryObject(controls, testCase);
        const item = column[data.item];
        for (const theme of ["light", "dark", "accessible"]) {
            DesignTokens.darkTheme = theme === "dark";
            DesignTokens.accessibleTheme = theme === "accessible";
            compare(item.color, Qt.color(DesignTokens[data.colour]), theme + " colour");
            compare(item.size, DesignTokens[data.size], theme + " size");
            compare(item.weight, DesignTokens[data.weight], theme + " weight");
        }
        compare(item.font.pixelSize, DesignTokens[data.size]);
    }

    function test_links_selection_and_disabled() {
        const column = createTemporaryObject(controls, testCase);
        compare(column.rich.linkColor, Qt.color(DesignTokens.colorFontLinkAccent));
        verify(column.rich.text.indexOf(String(DesignTokens.colorFontLinkAccent).slice(0, 3)) >= 0
               || column.rich.css.indexOf("a { color:") >= 0);
        compare(column.selectable.linkColor, Qt.color(DesignTokens.colorFontLinkAccent));
        compare(column.selectable.selectionColor, Qt.color(DesignTokens.colorBackgroundTextSelectionBase));
        column.link.enabled = false;
        compare(column.link.color, Qt.color(DesignTokens.colorFontHint));
        column.link.enabled = true;
        compare(column.link.color, Qt.color(DesignTokens.colorFontPrimary));
    }

    function test_headings_use_qt_rendering() {
        const column = createTemporaryObject(controls, testCase);
        for (const item of [column.h1, column.h2, column.h3, column.h4])
            compare(item.renderType, QtQuick.Text.QtRendering, item.text);
    }

    function test_screen_reader_roles_data() {
        return [
            { tag: "TextH1", item: "h1", role: Accessible.Heading },
            { tag: "TextH2", item: "h2", role: Accessible.Heading },
            { tag: "TextH3", item: "h3", role: Accessible.Heading },
            { tag: "TextH4", item: "h4", role: Accessible.Heading },
            { tag: "Text", item: "plain", role: Accessible.StaticText },
            { tag: "TextHint", item: "hint", role: Accessible.StaticText },
            { tag: "TextSecondary", item: "secondary", role: Accessible.StaticText },
            { tag: "TextLink", item: "link", role: Accessible.Link }
        ];
    }
    function test_screen_reader_roles(data) {
        const column = createTemporaryObject(controls, testCase);
        const item = column[data.item];
        compare(TestHelper.accessibleRole(item), data.role);
        compare(TestHelper.accessibleName(item), data.item === "link" ? "Link" : item.text);
    }

    function test_every_control_named() {
        // Shown in the window (a TestCase itself is never visible); the link is a control.
        const column = createTemporaryObject(controls, testCase.Window.window.contentItem);
        verify(column.visible);
        compare(TestHelper.unnamedControls(column), []);
        column.link.linkText = "";
        compare(TestHelper.unnamedControls(column).length, 1);
    }
}
