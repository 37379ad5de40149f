import QtQuick
import QtQuick.Controls
import QtTest
import Corvane.Style.Tokens
import CorvaneTest

// The active token set, the sets' completeness and the palette's rules.
TestCase {
    id: testCase

    readonly property var numericPrefixes: /^(size|time|weight|motion|opacity|scale)[A-Z]/

    function tokenNames(set, pattern) {
        return TestHelper.propertyNames(set).filter(name => pattern.test(name));
    }
    function colourNames(set) {
        return tokenNames(set, /^color[A-Z]/);
    }
    function sets() {
        return [
            { name: "light", set: DesignTokens.tokensLight },
            { name: "dark", set: DesignTokens.tokensDark },
            { name: "accessible", set: DesignTokens.tokensA11yLight }
        ];
    }
    function resetInputs() {
        DesignTokens.accessibleTheme = false;
        DesignTokens.darkTheme = false;
        DesignTokens.lightThemeVariant = DesignTokens.LightThemeVariant.Standard;
    }

    function cleanup() {
        resetInputs();
    }

    name: "DesignTokens"
    when: windowShown

    Component {
        id: incompleteSet

        DesignTokensBase {
            colorFontPrimary: "#ff000000"
            sizeFontMedium: 16
        }
    }

    function test_precedence_data() {
        return [
            { tag: "nothing set", accessible: false, dark: false, variant: 0, expected: "light", isDark: false },
            { tag: "dark", accessible: false, dark: true, variant: 0, expected: "dark", isDark: true },
            { tag: "accessible with dark", accessible: true, dark: true, variant: 0, expected: "accessible", isDark: false },
            { tag: "variant A11y with dark", accessible: false, dark: true, variant: 1, expected: "dark", isDark: true },
            { tag: "variant A11y alone", accessible: false, dark: false, variant: 1, expected: "accessible", isDark: false },
            { tag: "variant 7", accessible: false, dark: false, variant: 7, expected: "light", isDark: false },
            { tag: "variant -1", accessible: false, dark: false, variant: -1, expected: "light", isDark: false },
            { tag: "variant NaN", accessible: false, dark: false, variant: NaN, expected: "light", isDark: false },
            { tag: "variant a text", accessible: false, dark: false, variant: "A11y", expected: "light", isDark: false },
            // A fraction is cut to its whole part; a truth value is no number.
            { tag: "variant 1.5", accessible: false, dark: false, variant: 1.5, expected: "accessible", isDark: false },
            { tag: "variant true", accessible: false, dark: false, variant: true, expected: "light", isDark: false }
        ];
    }
    function test_precedence(data) {
        DesignTokens.accessibleTheme = data.accessible;
        DesignTokens.darkTheme = data.dark;
        DesignTokens.lightThemeVariant = data.variant;
        const expected = { light: DesignTokens.tokensLight, dark: DesignTokens.tokensDark,
                           accessible: DesignTokens.tokensA11yLight }[data.expected];
        verify(DesignTokens.tokenSet === expected, "active set for " + data.tag);
        compare(DesignTokens.isDarkTheme, data.isDark);
        // The inputs stay as written: the variant never turns the accessible theme on.
        compare(DesignTokens.accessibleTheme, data.accessible);
        compare(DesignTokens.colorBackgroundBase, expected.colorBackgroundBase);
        compare(DesignTokens.sizeRadiusMedium, expected.sizeRadiusMedium);
    }

    function test_counts() {
        compare(colourNames(DesignTokens.tokensLight).length, 334);
        compare(tokenNames(DesignTokens.tokensLight, numericPrefixes).length, 185);
        // The singleton passes every token on, under the same name.
        compare(colourNames(DesignTokens).length, 334);
        compare(tokenNames(DesignTokens, numericPrefixes).length, 185);
        compare(tokenNames(DesignTokens, /^color(Base|A11y)/).length, 143);
    }

    function test_every_colour_assigned_data() {
        return sets().map(entry => ({ tag: entry.name, set: entry.set }));
    }
    function test_every_colour_assigned(data) {
        const unassigned = colourNames(data.set).filter(name => data.set[name].toUpperCase() === "#FF00FF");
        compare(unassigned, []);
        const malformed = colourNames(data.set).filter(name => !/^#[0-9a-f]{8}$/.test(data.set[name]));
        compare(malformed, []);
    }

    function test_primitives_shared() {
        const primitives = tokenNames(DesignTokens.tokensLight, /^color(Base|A11y)/);
        compare(primitives.length, 143);
        const differing = primitives.filter(name => DesignTokens.tokensLight[name] !== DesignTokens.tokensDark[name]
                                            || DesignTokens.tokensLight[name] !== DesignTokens.tokensA11yLight[name]);
        compare(differing, []);
    }

    function test_accessible_set_has_no_motion_corners_or_shadows() {
        const set = DesignTokens.tokensA11yLight;
        const zero = tokenNames(set, /^(sizeRadius|sizeShadow|timeDelayTooltip)/).filter(name => set[name] !== 0);
        compare(zero, []);
        const easing = tokenNames(set, /^motionEasing/);
        compare(easing.length, 12);
        compare(easing.filter(name => set[name] !== 1), []);
        const shadows = tokenNames(set, /^colorShadow/);
        compare(shadows.length, 4);
        compare(shadows.filter(name => set[name] !== "#00000000"), []);
    }

    function test_palette_rules_data() {
        return sets().map(entry => ({ tag: entry.name, set: entry.set }));
    }
    function test_palette_rules(data) {
        const set = data.set;
        for (const step of ["Base", "Dark1", "Dark2", "Light1"]) {
            compare(set["colorFeedbackSuccess" + step], set["colorBrand" + step], "success " + step);
            compare(set["colorFeedbackInfo" + step], set["colorBrand" + step], "information " + step);
        }
        compare(set.colorBackgroundControlFocused, set.colorBackgroundControlPressed);
        compare(set.colorFontButtonDisabled, set.colorFontHint);
        compare(set.colorBackgroundSwitchCheckedInfo, set.colorBrandBase);
        compare(set.colorBackgroundTextSelectionBase, set.colorBaseBlue700);
    }

    function test_dark_signal_colours() {
        const set = DesignTokens.tokensDark;
        compare(set.colorFeedbackWarningBase, set.colorBaseOrange500);
        compare(set.colorBackgroundSwitchCheckedWarning, set.colorBaseOrange400);
        compare(set.colorFeedbackDangerBase, set.colorBaseRed500);
        compare(set.colorBackgroundSwitchCheckedDanger, set.colorBaseRed400);
        verify(set.colorFeedbackWarningBase !== set.colorBackgroundSwitchCheckedWarning);
    }

    function test_accessible_focus_rings() {
        const set = DesignTokens.tokensA11yLight;
        compare(set.colorBorderControlVisualfocus, set.colorA11yPurple65);
        compare(set.colorBorderInputFocused, set.colorA11yPurple65);
        compare(set.colorA11yPurple65, "#ff785ef0");
    }

    function test_incomplete_set_shows_magenta_and_zero() {
        const set = createTemporaryObject(incompleteSet, testCase);
        verify(set);
        compare(set.colorFontPrimary, "#ff000000");
        compare(set.colorFontHint, "#FF00FF");
        compare(Qt.color(set.colorFontHint), Qt.rgba(1, 0, 1, 1));
        compare(set.sizeFontMedium, 16);
        compare(set.sizeSpacingSmall, 0);
    }

    Component {
        id: themedScene

        Item {
            property alias list: list
            property alias popup: popup

            width: 300
            height: 300

            ListView {
                id: list

                anchors.fill: parent
                model: 5

                delegate: Rectangle {
                    color: DesignTokens.colorBackgroundPanelListItemHover
                    height: 20
                    width: ListView.view.width
                }
            }
            Popup {
                id: popup

                height: 100
                visible: true
                width: 100

                background: Rectangle {
                    color: DesignTokens.colorBackgroundPanelDialog
                    objectName: "dialogBackground"
                }
            }
        }
    }

    function test_theme_change_recolours_in_the_same_turn() {
        const scene = createTemporaryObject(themedScene, testCase);
        verify(scene);
        tryVerify(() => scene.popup.opened && scene.list.count === 5, 5000);
        tryVerify(() => scene.list.itemAtIndex(4) !== null, 5000);
        const rows = [];
        for (let i = 0; i < 5; ++i)
            rows.push(scene.list.itemAtIndex(i));
        const dialog = scene.popup.background;
        compare(dialog.color, Qt.color(DesignTokens.tokensLight.colorBackgroundPanelDialog));

        DesignTokens.darkTheme = true;
        // No wait: the same event-loop turn.
        compare(dialog.color, Qt.color(DesignTokens.tokensDark.colorBackgroundPanelDialog));
        for (let i = 0; i < 5; ++i) {
            verify(scene.list.itemAtIndex(i) === rows[i], "row " + i + " is the same object");
            compare(rows[i].color, Qt.color(DesignTokens.tokensDark.colorBackgroundPanelListItemHover));
        }
        verify(scene.popup.background === dialog);
        verify(scene.popup.opened);

        DesignTokens.accessibleTheme = true;
        compare(dialog.color, Qt.color(DesignTokens.tokensA11yLight.colorBackgroundPanelDialog));
        compare(rows[0].color, Qt.color(DesignTokens.tokensA11yLight.colorBackgroundPanelListItemHover));
    }
}
