import QtQuick
import QtTest
import Zentra.Accessibility
import Corvane.Style
import Corvane.Style.Tokens

// The style singleton: the focus ring before and after it exists, its values
// per theme, the icon font it registers, and the feature icons. Nothing of this
// document may touch Style before test_0_focus_ring does (a test function of
// its own process: every document runs alone).
TestCase {
    name: "Style"

    function cleanup() {
        DesignTokens.darkTheme = false;
        DesignTokens.accessibleTheme = false;
    }

    function test_0_focus_ring() {
        compare(String(ZentraAccessibility.focusIndicatorColor), String(Qt.color("red")), "the library's own ring");
        compare(ZentraAccessibility.focusIndicatorBorderWidth, 1);
        compare(ZentraAccessibility.focusIndicatorRadius, 3);
        verify(Qt.fontFamilies().indexOf("CorvaneIcons") < 0, "no icon font yet");

        verify(Style.appMinimumWidth > 0, "Style exists");
        for (const theme of [{ dark: false, accessible: false, width: 2, radius: 12 },
                             { dark: true, accessible: false, width: 2, radius: 12 },
                             { dark: false, accessible: true, width: 3, radius: 0 }]) {
            DesignTokens.darkTheme = theme.dark;
            DesignTokens.accessibleTheme = theme.accessible;
            compare(String(ZentraAccessibility.focusIndicatorColor),
                    String(Qt.color(DesignTokens.colorBorderControlVisualfocus)));
            compare(ZentraAccessibility.focusIndicatorBorderWidth, theme.width);
            compare(ZentraAccessibility.focusIndicatorRadius, theme.radius);
        }
        tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
    }

    function test_theme_values_data() {
        return [
            { tag: "light", dark: false, accessible: false, background: Qt.rgba(0, 0, 0.01, 0.05),
              curve: [0.4, 0, 0.2, 1, 1, 1] },
            { tag: "dark", dark: true, accessible: false, background: Qt.rgba(0, 0, 0, 0.28),
              curve: [0.4, 0, 0.2, 1, 1, 1] },
            { tag: "accessible dark", dark: true, accessible: true, background: Qt.rgba(0, 0, 0.01, 0.05),
              curve: [1, 1, 1, 1, 1, 1] }
        ];
    }

    function test_theme_values(data) {
        DesignTokens.darkTheme = data.dark;
        DesignTokens.accessibleTheme = data.accessible;
        compare(Style.mediaShareVideoBackgroundColor, data.background);
        compare(Array.from(Style.standardEasingCurve), data.curve);
    }

    function test_constants() {
        compare(Style.appMinimumWidth, 320);
        compare(Style.appMinimumHeight, 536);
        compare(Style.defaultSidebarWidth, 408);
        compare(Style.minimumSidebarWidth, 264);
        compare(Style.maximumSidebarWidth, 960);
        compare(Style.popoutWindowMinimumWidth, 264);
        compare(Style.popoutWindowMinimumHeight, 198);
        compare(Style.mediaWindowMinimumWidth, 480);
        compare(Style.mediaWindowMinimumHeight, 320);
        compare(Style.pressAndHoldInterval, 300);
    }

    // Responsive sidebar headers are text-only while narrower than 0.9 times the default width.
    function test_sidebar_text_only_data() {
        return [
            { tag: "367.2", width: 367.2, textOnly: false },
            { tag: "367.1", width: 367.1, textOnly: true },
            { tag: "408", width: 408, textOnly: false }
        ];
    }

    function test_sidebar_text_only(data) {
        compare(data.width < 0.9 * Style.defaultSidebarWidth, data.textOnly);
    }

    function test_feature_icons() {
        const icons = Style.featureIcons;
        compare(icons.recordingLocal, icons.recordingRemote);
        verify(icons.recordingStop !== icons.recordingLocal);
        verify(icons.recordingLocal !== "" && icons.streaming !== "" && icons.recordingStop !== "");
    }
}
