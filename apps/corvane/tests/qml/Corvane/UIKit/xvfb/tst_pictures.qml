import QtQuick
import QtTest
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// Pictures of the text controls and of a token swatch page in the light,
// dark and accessible themes, drawn with OpenGL under Xvfb in Roboto at a
// fixed size. Each goes to screenshots/tst_pictures/ of the build tree and is
// compared with its committed reference (apps/corvane/tests/references),
// which CORVANE_UPDATE_REFERENCES=1 writes anew instead.
Item {
    id: root

    readonly property var swatchTokens: [
        "colorBackgroundBase", "colorBackgroundPanelBase", "colorBackgroundInfobox", "colorBackgroundDrawerBase",
        "colorBackgroundControlBase", "colorBackgroundControlHover", "colorBackgroundControlPressed",
        "colorBackgroundControlDisabled", "colorBackgroundButtonAccentBase", "colorBackgroundButtonAccentHover",
        "colorBackgroundButtonWarningBase", "colorBackgroundButtonDangerBase", "colorBackgroundSwitchBase",
        "colorBackgroundSwitchCheckedInfo", "colorBackgroundSwitchCheckedWarning", "colorBackgroundSwitchCheckedDanger",
        "colorBackgroundSliderBase", "colorBackgroundScrollbarBase", "colorBackgroundInputSearchBase",
        "colorBackgroundTooltipBase", "colorBackgroundModalOverlayBase", "colorBackgroundTextSelectionBase",
        "colorBorderControlVisualfocus", "colorBorderInputBase", "colorBorderInputFocused", "colorBorderPanelBase",
        "colorBrandBase", "colorBrandLight2", "colorFeedbackInfoBase", "colorFeedbackWarningBase",
        "colorFeedbackDangerBase", "colorFeedbackSuccessBase", "colorFontPrimary", "colorFontSecondary", "colorFontHint",
        "colorFontLinkAccent", "colorIconPrimary", "colorIconFileDocument", "colorIconFilePdf", "colorShadowMedium"
    ]
    readonly property var themes: [
        { name: "light", dark: false, accessible: false },
        { name: "dark", dark: true, accessible: false },
        { name: "accessible", dark: false, accessible: true }
    ]

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 520
        visible: true
        width: 560

        AppStub {
            id: app

            Loader {
                id: page

                anchors.fill: parent
            }
        }
    }

    Component {
        id: textPage

        Rectangle {
            // Before each picture (a theme change gives the selectable text new
            // link colours, which drops its selection).
            function prepare() {
                selectable.select(0, 10);
            }

            color: DesignTokens.colorBackgroundPanelBase

            Column {
                padding: DesignTokens.sizeSpacingSmall
                spacing: DesignTokens.sizeSpacingXSmall

                TextH1 { text: "Heading one" }
                TextH2 { text: "Heading two" }
                TextH3 { text: "Heading three" }
                TextH4 { text: "Heading four" }
                Text { text: "Body text: " + I18n.dTr("control", "tr_close") }
                TextSecondary { text: "Secondary text" }
                TextHint { text: "A hint below a field" }
                TextLink { linkText: "A text link" }
                TextLink { enabled: false; linkText: "A disabled link" }
                RichText {
                    richText: "Rich text with <b>bold</b> and a <a href=\"https://example.com/\">link</a>"
                    width: 500
                }
                SelectableText {
                    id: selectable

                    htmlText: "Selectable text, partly selected"
                    width: 500
                }
            }
        }
    }

    Component {
        id: swatchPage

        Rectangle {
            color: DesignTokens.colorBackgroundPanelBase

            Grid {
                columns: 3
                columnSpacing: DesignTokens.sizeSpacingXSmall
                padding: DesignTokens.sizeSpacingXSmall
                rowSpacing: DesignTokens.sizeSpacingXxSmall

                Repeater {
                    model: root.swatchTokens

                    Row {
                        required property string modelData

                        spacing: DesignTokens.sizeSpacingXxSmall

                        Rectangle {
                            border.color: DesignTokens.colorBorderPanelBase
                            border.width: 1
                            color: DesignTokens[parent.modelData]
                            height: 32
                            radius: DesignTokens.sizeRadiusXSmall
                            width: 32
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            size: 9
                            text: parent.modelData.replace(/^color/, "")
                            width: 130
                        }
                    }
                }
            }
        }
    }

    TestCase {
        id: testCase

        name: "Pictures"
        when: windowShown

        function initTestCase() {
            SystemFont.fontFamilyOverride = "Roboto";
            verify(Qt.fontFamilies().indexOf("Roboto") >= 0, "the Roboto font is installed");
        }
        function cleanup() {
            app.darkTheme = false;
            app.accessibleTheme = false;
        }

        function picture(component, name) {
            page.sourceComponent = component;
            const folder = TestHelper.screenshotFolder("tst_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            for (const theme of root.themes) {
                app.darkTheme = theme.dark;
                app.accessibleTheme = theme.accessible;
                if (page.item.prepare)
                    page.item.prepare();
                waitForRendering(window.contentItem);
                const file = name + "_" + theme.name + ".png";
                const path = folder + "/" + file;
                verify(TestHelper.grabWindow(window, path), path);
                // The background is the theme's, not the default white.
                compare(TestHelper.pixel(path, 2, 2), String(Qt.color(DesignTokens.colorBackgroundPanelBase)).toLowerCase()
                        .replace(/^#/, "#ff"), file);
                const reference = TestHelper.referencePath(file);
                if (TestHelper.updateReferences())
                    verify(TestHelper.copyFile(path, reference), reference);
                else
                    verify(TestHelper.imagesMatch(path, reference, 24), file + " differs from " + reference);
            }
        }

        function test_text_controls() {
            picture(textPage, "text_controls");
        }
        function test_token_swatches() {
            picture(swatchPage, "token_swatches");
        }
    }
}
