pragma Singleton
import QtQuick
import QtQuick as QtQuick
import Zentra

// The font of all library text: the family of the running system (with an
// override), the global font scale, and the hinting and render type that suit
// a pixel size and the device pixel ratio of the window showing it. The
// application binds the four overrides and the scale to its settings.
Object {
    id: root

    readonly property string fontFamily: fontFamilyOverride !== "" ? fontFamilyOverride : internal.selectedFontFamily
    property string fontFamilyOverride: ""
    readonly property int fontHinting: fontHintingOverride >= 0 ? fontHintingOverride
                                       : Platform.osWindows || Platform.osWasm ? Font.PreferNoHinting : Font.PreferDefaultHinting
    // -1 automatic; 0 or more is the hinting preference everywhere.
    property int fontHintingOverride: -1
    property real fontScaleFactor: 1
    property bool forceFallbackFont: false
    readonly property bool isSegoeUIFontFamily: fontFamily === "Segoe UI"
    readonly property int renderType: resolveRenderType(1.0)
    // -1 automatic; 0 Qt rendering, 1 native rendering everywhere. Other values
    // (2, curve rendering, which this Qt does not have) count as automatic.
    property int renderTypeOverride: -1
    readonly property int renderTypeQuality: QtQuick.Text.DefaultRenderTypeQuality
    readonly property int textAnchorFontWeight: 500

    // What the text elements read first, so that they evaluate the per-size
    // rules (and look up their window's ratio) only where those apply: the
    // hinting and render type when they hang on neither size nor ratio (-1
    // where they do: Windows without an override), and whether any size has a
    // vertical offset.
    readonly property bool _hasVerticalOffsets: Platform.osWindows && isSegoeUIFontFamily
    readonly property int _hintingForAnySize: fontHintingOverride >= 0 ? fontHintingOverride
                                              : Platform.osWindows ? -1 : Platform.osWasm ? Font.PreferNoHinting : Font.PreferDefaultHinting
    readonly property int _renderTypeForAnySize: internal.renderTypeOverridden ? renderTypeOverride
                                                 : Platform.osMacOS || Platform.osWasm ? QtQuick.Text.QtRendering
                                                 : Platform.osWindows ? -1 : QtQuick.Text.NativeRendering

    // The colour to draw links and selections with: on the web build it has to
    // be translucent to render right, so it gets alpha 0.99.
    function getSystemTextAnchorOrSelectionColor(color) {
        if (!Platform.osWasm)
            return color;
        // (A tint with a transparent colour is the colour itself, also for a colour name.)
        const value = Qt.tint(color, "transparent");
        return Qt.rgba(value.r, value.g, value.b, 0.99);
    }

    // How far "Segoe UI" text of a pixel size is moved to sit centred; 0 for any
    // other family and off Windows.
    function getSystemTextVerticalCenterOffset(size) {
        if (!Platform.osWindows || !isSegoeUIFontFamily)
            return 0;
        const pixels = size | 0;
        if (pixels <= 11)
            return 0;
        if (pixels >= 32)
            return -2;
        //                12  13  14  15  16  17  18  19  20  21  22  23  24  25  26  27  28  29  30  31
        const offsets = [-1, -1, 0, -1, -1, -1, -1, -2, -2, -2, -1, -1, -2, -1, -1, -2, -2, -2, -2, -1];
        return offsets[pixels - 12];
    }

    function resolveHintingForSize(pixelSize, windowDevicePixelRatio) {
        if (fontHintingOverride >= 0)
            return fontHintingOverride;
        if (Platform.osWindows) {
            if (windowDevicePixelRatio > 1.0)
                return Font.PreferNoHinting;
            return (pixelSize | 0) <= 13 ? Font.PreferFullHinting : Font.PreferNoHinting;
        }
        if (Platform.osWasm)
            return Font.PreferNoHinting;
        return Font.PreferDefaultHinting;
    }

    function resolveRenderType(windowDevicePixelRatio) {
        if (internal.renderTypeOverridden)
            return renderTypeOverride;
        if (Platform.osMacOS || Platform.osWasm)
            return QtQuick.Text.QtRendering;
        if (Platform.osWindows && windowDevicePixelRatio > 1.0)
            return QtQuick.Text.QtRendering;
        return QtQuick.Text.NativeRendering;
    }

    function resolveRenderTypeForSize(pixelSize, windowDevicePixelRatio) {
        if (internal.renderTypeOverridden)
            return renderTypeOverride;
        if (Platform.osMacOS || Platform.osWasm)
            return QtQuick.Text.QtRendering;
        if (Platform.osWindows) {
            if (windowDevicePixelRatio > 1.0)
                return QtQuick.Text.QtRendering;
            return (pixelSize | 0) > 20 ? QtQuick.Text.QtRendering : QtQuick.Text.NativeRendering;
        }
        return QtQuick.Text.NativeRendering;
    }

    // The automatic family for the system named |os| (Qt.platform.os) with the
    // |installedFamilies| (Qt.fontFamilies()); "" and a logged error for a
    // system without one.
    function _fontFamilyFor(os, installedFamilies) {
        switch (os) {
        case "windows":
            return "Segoe UI";
        case "osx":
            return macOSInternal.getFontFamily(installedFamilies);
        case "ios":
            return iOSInternal.getFontFamily(installedFamilies);
        case "linux":
        case "android":
            return "Roboto";
        case "wasm":
            return "Inter";
        }
        console.exception("no system font defined for os!", os);
        return "";
    }

    Object {
        id: internal

        // Only the render types this Qt knows are overrides.
        readonly property bool renderTypeOverridden: root.renderTypeOverride === QtQuick.Text.QtRendering
                                                     || root.renderTypeOverride === QtQuick.Text.NativeRendering
        readonly property string selectedFontFamily: getFontFamily(root.forceFallbackFont)

        // (|forceFallbackFont| is read here so that the choice is made again
        // when it changes, the one input the family depends on after start.)
        function getFontFamily(forceFallbackFont) {
            return root._fontFamilyFor(Qt.platform.os, Qt.fontFamilies());
        }
    }

    Object {
        id: iOSInternal

        readonly property string fallbackFont: "Helvetica Neue"
        readonly property string systemFont: ".AppleSystemUIFont"

        function getFontFamily(installedFamilies) {
            return installedFamilies.indexOf(systemFont) !== -1 ? systemFont : fallbackFont;
        }
    }

    Object {
        id: macOSInternal

        readonly property string fallbackFont: "Helvetica Neue"
        readonly property string systemFont: ".AppleSystemUIFont"
        readonly property string systemFontLegacy: ".SF NS Display"

        function getFontFamily(installedFamilies) {
            if (root.forceFallbackFont)
                return fallbackFont;
            if (installedFamilies.indexOf(systemFont) !== -1)
                return systemFont;
            if (installedFamilies.indexOf(systemFontLegacy) !== -1)
                return systemFontLegacy;
            return fallbackFont;
        }
    }
}
