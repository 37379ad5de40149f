import QtQuick
import QtQuick as QQ
import QtTest
import Zentra
import ZentraTest

// The family of every system, the overrides, and the hinting, render types and
// vertical offsets of the platform rules.
TestCase {
    id: testCase
    name: "SystemFont"

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        SystemFont.fontFamilyOverride = "";
        SystemFont.fontHintingOverride = -1;
        SystemFont.renderTypeOverride = -1;
        SystemFont.forceFallbackFont = false;
        SystemFont.fontScaleFactor = 1;
    }

    function test_familyOfEverySystem_data() {
        const apple = [".AppleSystemUIFont", "Helvetica Neue"];
        const legacy = [".SF NS Display", "Helvetica Neue"];
        const both = [".SF NS Display", ".AppleSystemUIFont"];
        return [
            { tag: "Windows", os: "windows", families: [], fallback: false, family: "Segoe UI" },
            { tag: "macOS system family", os: "osx", families: apple, fallback: false, family: ".AppleSystemUIFont" },
            { tag: "macOS both", os: "osx", families: both, fallback: false, family: ".AppleSystemUIFont" },
            { tag: "macOS legacy family", os: "osx", families: legacy, fallback: false, family: ".SF NS Display" },
            { tag: "macOS none", os: "osx", families: ["Helvetica"], fallback: false, family: "Helvetica Neue" },
            { tag: "macOS case differs", os: "osx", families: [".applesystemuifont"], fallback: false, family: "Helvetica Neue" },
            { tag: "macOS forced fallback", os: "osx", families: both, fallback: true, family: "Helvetica Neue" },
            { tag: "iOS system family", os: "ios", families: apple, fallback: false, family: ".AppleSystemUIFont" },
            { tag: "iOS forced fallback has no effect", os: "ios", families: apple, fallback: true, family: ".AppleSystemUIFont" },
            { tag: "iOS none", os: "ios", families: legacy, fallback: false, family: "Helvetica Neue" },
            { tag: "Linux", os: "linux", families: [], fallback: false, family: "Roboto" },
            { tag: "Android", os: "android", families: [], fallback: false, family: "Roboto" },
            { tag: "wasm", os: "wasm", families: [], fallback: false, family: "Inter" },
        ];
    }

    function test_familyOfEverySystem(data) {
        SystemFont.forceFallbackFont = data.fallback;
        compare(SystemFont._fontFamilyFor(data.os, data.families), data.family);
    }

    function test_unknownSystemLogsAndGivesNoFamily() {
        TestHelper.startMessageCapture();
        const family = SystemFont._fontFamilyFor("haiku", ["Roboto"]);
        const messages = TestHelper.takeMessages();
        compare(family, "");
        verify(messages.some(line => line.indexOf("no system font defined for os! haiku") !== -1), messages.join("\n"));
    }

    function test_linuxFamilyIsInstalledAndChosen() {
        verify(Qt.fontFamilies().indexOf("Roboto") !== -1, "fonts-roboto is not installed");
        compare(SystemFont.fontFamily, "Roboto");
        compare(SystemFont.isSegoeUIFontFamily, false);
    }

    function test_fallbackSwitchChoosesAgain() {
        // The choice runs again (Linux stays Roboto), and forcing no platform changes it.
        SystemFont.forceFallbackFont = true;
        compare(SystemFont.fontFamily, "Roboto");
        Platform.forcedPlatform = Platform.ForcedPlatformMacOS;
        compare(SystemFont.fontFamily, "Roboto");
    }

    function test_familyOverride() {
        SystemFont.fontFamilyOverride = "Segoe UI";
        compare(SystemFont.fontFamily, "Segoe UI");
        compare(SystemFont.isSegoeUIFontFamily, true);
        // Not on Windows: no offsets.
        for (const size of [12, 19, 24, 100])
            compare(SystemFont.getSystemTextVerticalCenterOffset(size), 0, size);
        SystemFont.fontFamilyOverride = "segoe ui";
        compare(SystemFont.isSegoeUIFontFamily, false);
        SystemFont.fontFamilyOverride = "";
        compare(SystemFont.fontFamily, "Roboto");
    }

    function test_overridesApplyEverywhere_data() {
        return [Platform.ForcedPlatformOff, Platform.ForcedPlatformWindows, Platform.ForcedPlatformMacOS,
                Platform.ForcedPlatformWasm, Platform.ForcedPlatformIOS].map(p => ({ tag: "platform " + p, platform: p }));
    }

    function test_overridesApplyEverywhere(data) {
        Platform.forcedPlatform = data.platform;
        SystemFont.fontHintingOverride = 0;
        SystemFont.renderTypeOverride = 1;
        for (const ratio of [1.0, 1.5]) {
            for (const size of [10, 13, 14, 20, 21, 40]) {
                compare(SystemFont.resolveHintingForSize(size, ratio), Font.PreferDefaultHinting);
                compare(SystemFont.resolveRenderTypeForSize(size, ratio), QQ.Text.NativeRendering);
            }
            compare(SystemFont.resolveRenderType(ratio), QQ.Text.NativeRendering);
        }
        compare(SystemFont.fontHinting, Font.PreferDefaultHinting);
        compare(SystemFont.renderType, QQ.Text.NativeRendering);
        // Out-of-range hinting values are handed on unchanged.
        SystemFont.fontHintingOverride = 7;
        compare(SystemFont.resolveHintingForSize(15, 1.0), 7);
    }

    // 2 is a later Qt's curve rendering: automatic here, like any other unknown value.
    function test_unknownRenderTypeCountsAsAutomatic() {
        Platform.forcedPlatform = Platform.ForcedPlatformMacOS;
        for (const value of [2, 3, 100, -1, -5]) {
            SystemFont.renderTypeOverride = value;
            compare(SystemFont.resolveRenderTypeForSize(15, 1.0), QQ.Text.QtRendering, value);
            compare(SystemFont.renderType, QQ.Text.QtRendering, value);
        }
        SystemFont.renderTypeOverride = 0;
        Platform.forcedPlatform = Platform.ForcedPlatformLinux;
        compare(SystemFont.resolveRenderTypeForSize(15, 1.0), QQ.Text.QtRendering);
    }

    function test_platformRules_data() {
        const full = Font.PreferFullHinting, none = Font.PreferNoHinting, def = Font.PreferDefaultHinting;
        const nat = QQ.Text.NativeRendering, qt = QQ.Text.QtRendering;
        const rows = [];
        const add = (name, platform, ratio, size, hinting, render, fixedRender) =>
            rows.push({ tag: name + " ratio " + ratio + " size " + size, platform: platform, ratio: ratio, size: size,
                        hinting: hinting, render: render, fixedRender: fixedRender });
        const win = Platform.ForcedPlatformWindows;
        add("Windows", win, 1.0, 13, full, nat, nat);
        add("Windows", win, 1.0, 14, none, nat, nat);
        add("Windows", win, 1.0, 20, none, nat, nat);
        add("Windows", win, 1.0, 21, none, qt, nat);
        add("Windows", win, 0.75, 13, full, nat, nat);
        for (const size of [13, 14, 20, 21])
            add("Windows", win, 1.5, size, none, qt, qt);
        add("Windows", win, 1.25, 13, none, qt, qt);
        add("macOS", Platform.ForcedPlatformMacOS, 1.0, 13, def, qt, qt);
        add("macOS", Platform.ForcedPlatformMacOS, 2.0, 30, def, qt, qt);
        add("wasm", Platform.ForcedPlatformWasm, 1.0, 13, none, qt, qt);
        add("Linux", Platform.ForcedPlatformOff, 1.0, 13, def, nat, nat);
        add("Linux", Platform.ForcedPlatformOff, 2.0, 30, def, nat, nat);
        add("iOS", Platform.ForcedPlatformIOS, 3.0, 13, def, nat, nat);
        add("Android", Platform.ForcedPlatformAndroid, 1.0, 40, def, nat, nat);
        return rows;
    }

    function test_platformRules(data) {
        Platform.forcedPlatform = data.platform;
        compare(SystemFont.resolveHintingForSize(data.size, data.ratio), data.hinting);
        compare(SystemFont.resolveRenderTypeForSize(data.size, data.ratio), data.render);
        compare(SystemFont.resolveRenderType(data.ratio), data.fixedRender);
    }

    function test_sizeIndependentValues() {
        Platform.forcedPlatform = Platform.ForcedPlatformWindows;
        // The renderType property is the ratio 1.0 value: native on Windows.
        compare(SystemFont.renderType, QQ.Text.NativeRendering);
        compare(SystemFont.fontHinting, Font.PreferNoHinting);
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        compare(SystemFont.renderType, QQ.Text.QtRendering);
        compare(SystemFont.fontHinting, Font.PreferNoHinting);
        Platform.forcedPlatform = Platform.ForcedPlatformMacOS;
        compare(SystemFont.renderType, QQ.Text.QtRendering);
        compare(SystemFont.fontHinting, Font.PreferDefaultHinting);
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        compare(SystemFont.renderType, QQ.Text.NativeRendering);
        compare(SystemFont.renderTypeQuality, QQ.Text.DefaultRenderTypeQuality);
        compare(SystemFont.textAnchorFontWeight, 500);
    }

    function test_segoeOffsets_data() {
        return [[-5, 0], [0, 0], [11, 0], [12, -1], [13, -1], [14, 0], [15, -1], [18, -1], [19, -2], [21, -2],
                [22, -1], [23, -1], [24, -2], [25, -1], [26, -1], [27, -2], [29, -2], [30, -2], [31, -1], [32, -2],
                [100, -2], [14.9, 0], [NaN, 0]].map(r => ({ tag: "size " + r[0], size: r[0], offset: r[1] }));
    }

    function test_segoeOffsets(data) {
        Platform.forcedPlatform = Platform.ForcedPlatformWindows;
        SystemFont.fontFamilyOverride = "Segoe UI";
        compare(SystemFont.getSystemTextVerticalCenterOffset(data.size), data.offset);
        // Another family on Windows, and Segoe UI off Windows: never an offset.
        SystemFont.fontFamilyOverride = "Arial";
        compare(SystemFont.isSegoeUIFontFamily, false);
        compare(SystemFont.getSystemTextVerticalCenterOffset(data.size), 0);
        SystemFont.fontFamilyOverride = "Segoe UI";
        Platform.forcedPlatform = Platform.ForcedPlatformMacOS;
        compare(SystemFont.getSystemTextVerticalCenterOffset(data.size), 0);
    }

    function test_webBuildColours() {
        const opaque = Qt.rgba(0.2, 0.4, 0.6, 1);
        compare(SystemFont.getSystemTextAnchorOrSelectionColor(opaque), opaque);
        compare(SystemFont.getSystemTextAnchorOrSelectionColor("blue"), "blue");
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        for (const input of [opaque, Qt.rgba(0.2, 0.4, 0.6, 0), "#336699", "transparent"]) {
            const result = SystemFont.getSystemTextAnchorOrSelectionColor(input);
            fuzzyCompare(result.a, 0.99, 0.001, String(input));
            fuzzyCompare(result.r, input === "transparent" ? 0 : 0.2, 0.002, String(input));
            fuzzyCompare(result.b, input === "transparent" ? 0 : 0.6, 0.002, String(input));
        }
        compare(String(SystemFont.getSystemTextAnchorOrSelectionColor("#336699")), "#fc336699");
    }

    // A binding that calls the functions runs again when what they read
    // changes (the effective platform, the overrides, the family), as a read
    // of those properties from QML would make it.
    Component {
        id: bindingsComponent

        QtObject {
            readonly property int hinting: SystemFont.resolveHintingForSize(12, 1)
            readonly property int offset: SystemFont.getSystemTextVerticalCenterOffset(19)
            readonly property int renderType: SystemFont.resolveRenderTypeForSize(30, 1)
            readonly property color selection: SystemFont.getSystemTextAnchorOrSelectionColor("#336699")
        }
    }

    function test_bindingsCallingTheRulesFollowTheirInputs() {
        const bindings = createTemporaryObject(bindingsComponent, testCase);
        fuzzyCompare(bindings.selection.a, 1, 0.001);
        compare(bindings.renderType, QQ.Text.NativeRendering);
        compare(bindings.hinting, Font.PreferDefaultHinting);
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        fuzzyCompare(bindings.selection.a, 0.99, 0.001);
        compare(bindings.renderType, QQ.Text.QtRendering);
        compare(bindings.hinting, Font.PreferNoHinting);
        Platform.forcedPlatform = Platform.ForcedPlatformWindows;
        compare(bindings.renderType, QQ.Text.QtRendering);
        compare(bindings.hinting, Font.PreferFullHinting);
        compare(bindings.offset, 0);
        SystemFont.fontFamilyOverride = "Segoe UI";
        compare(bindings.offset, -2);
        SystemFont.renderTypeOverride = QQ.Text.NativeRendering;
        compare(bindings.renderType, QQ.Text.NativeRendering);
        SystemFont.fontHintingOverride = Font.PreferVerticalHinting;
        compare(bindings.hinting, Font.PreferVerticalHinting);
    }
}
