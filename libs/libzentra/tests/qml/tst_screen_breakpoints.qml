import QtQuick
import QtQuick.Window
import QtTest
import Zentra

// The flags of ScreenBreakpointHelper against the size of its window.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600

        ScreenBreakpointHelper {
            id: helper
        }
        ScreenBreakpointHelper {
            id: lowHeightHelper
            smallScreenHeightBreakpoint: heightBelowXS
        }
    }

    Window {
        id: plainWindow
        visible: true
        width: 300
        height: 300

        ScreenBreakpointHelper {
            id: plainHelper
        }
    }

    ScreenBreakpointHelper {
        id: outsideHelper
    }

    Component {
        id: windowComponent
        ZentraWindow {
            visible: true
            width: 300
            height: 300
        }
    }

    TestCase {
        name: "ScreenBreakpoints"
        when: windowShown

        readonly property var classes: ["XXS", "XS", "SM", "MD", "LG", "XL", "XXL"]

        function cleanup() {
            window.visible = true;
            Platform.forcedUIMode = Platform.UIModeAutomatic;
        }

        // The classes below which each axis lies, as in "SM MD LG XL XXL".
        function below(h, axis) {
            return classes.filter(c => h[axis + "Below" + c]).join(" ");
        }

        function test_breakpoints() {
            compare([ScreenBreakpoints.breakpointXXS, ScreenBreakpoints.breakpointXS, ScreenBreakpoints.breakpointSM,
                     ScreenBreakpoints.breakpointMD, ScreenBreakpoints.breakpointLG, ScreenBreakpoints.breakpointXL,
                     ScreenBreakpoints.breakpointXXL], [320, 376, 576, 768, 992, 1200, 1400]);
        }

        function test_flags_data() {
            return [
                { tag: "575 x 800", width: 575, height: 800, w: "SM MD LG XL XXL", h: "LG XL XXL", small: true },
                { tag: "576 wide", width: 576, height: 800, w: "MD LG XL XXL", h: "LG XL XXL", small: false },
                { tag: "320 wide", width: 320, height: 800, w: "XS SM MD LG XL XXL", h: "LG XL XXL", small: true },
                { tag: "1400 x 1400", width: 1400, height: 1400, w: "", h: "", small: false },
                { tag: "1024 x 500", width: 1024, height: 500, w: "XL XXL", h: "SM MD LG XL XXL", small: true, lowSmall: false },
            ];
        }

        function test_flags(data) {
            window.width = data.width;
            window.height = data.height;
            // The platform confirms the new size with an event; the flags follow it at once.
            tryCompare(helper, "windowWidth", data.width);
            tryCompare(helper, "windowHeight", data.height);
            compare(below(helper, "width"), data.w);
            compare(below(helper, "height"), data.h);
            compare(helper.isSmallScreen, data.small);
            if (data.lowSmall !== undefined)
                compare(lowHeightHelper.isSmallScreen, data.lowSmall);
            compare(helper.window, window);
            compare(helper.windowContentItem, window.contentItem);
        }

        function test_aPhoneIsSmallAtAnySize() {
            window.width = 1400;
            window.height = 1400;
            tryCompare(helper, "isSmallScreen", false);
            Platform.forcedUIMode = Platform.UIModePhone;
            compare(helper.isSmallScreen, true);
        }

        function test_noMeasurableWindow_data() {
            return [
                { tag: "hidden window", helper: () => { window.visible = false; return helper; } },
                { tag: "no window", helper: () => outsideHelper },
                { tag: "plain window", helper: () => plainHelper },
            ];
        }

        function test_noMeasurableWindow(data) {
            const h = data.helper();
            compare(h.windowWidth, Infinity);
            compare(h.windowHeight, Infinity);
            compare(below(h, "width"), "");
            compare(below(h, "height"), "");
            compare(h.isSmallScreen, Platform.devicePhone);
        }

        function test_aDestroyedWindowLeavesNoWindow() {
            const other = createTemporaryObject(windowComponent, root);
            const h = Qt.createQmlObject("import Zentra; ScreenBreakpointHelper {}", other.contentItem);
            compare(h.window, other);
            tryCompare(h, "windowWidth", 300);
            compare(h.widthBelowXXS, true);
            h.parent = null;
            compare(h.window, null);
            compare(h.windowWidth, Infinity);
            h.destroy();
            other.destroy();
            wait(0);
        }
    }
}
