import QtQuick
import QtTest
import Zentra
import ZentraTest

// The effective platform and device class under every forcing, and the
// application-inactive flag.
TestCase {
    id: testCase
    name: "Platform"

    readonly property var flags: ["actualDeviceDesktop", "actualOsLinux", "actualOsMacOS", "actualOsWindows",
        "osAndroid", "osIOS", "osLinux", "osMacOS", "osWasm", "osWindows",
        "deviceDesktop", "deviceMobile", "deviceNativeDesktop", "devicePhone", "deviceTablet",
        "primaryInputDeviceMouse", "primaryInputDeviceTouch", "osSupportsExternalCameras",
        "osSupportsKeyboardNavigation", "osSupportsMultiWindow", "osSupportsParallelCameraAccess",
        "osSupportsScreenReader", "platformFullySupportsDropshadows", "wasmOsMacOS", "wasmOsWinOS"]

    // The flags that are true in a row; every other flag of the list is false.
    function row(tag, platform, mode, trueFlags, blur) {
        return { tag: tag, platform: platform, mode: mode, trueFlags: trueFlags, blur: blur };
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        Platform.forcedUIMode = Platform.UIModeAutomatic;
        TestHelper.setApplicationState(Qt.ApplicationActive);
    }

    function test_forcing_data() {
        const actual = ["actualDeviceDesktop", "actualOsLinux", "platformFullySupportsDropshadows"];
        const desktop = ["deviceDesktop", "deviceNativeDesktop", "primaryInputDeviceMouse", "osSupportsExternalCameras",
            "osSupportsKeyboardNavigation", "osSupportsMultiWindow", "osSupportsParallelCameraAccess",
            "osSupportsScreenReader"];
        // The offscreen screen of 800 x 800 makes a forced mobile platform a tablet.
        const tablet = ["deviceMobile", "deviceTablet", "primaryInputDeviceTouch", "osSupportsKeyboardNavigation",
            "osSupportsParallelCameraAccess", "osSupportsScreenReader"];
        const phone = ["deviceMobile", "devicePhone", "primaryInputDeviceTouch", "osSupportsParallelCameraAccess",
            "osSupportsScreenReader"];
        return [
            row("no forcing", Platform.ForcedPlatformOff, Platform.UIModeAutomatic, actual.concat(["osLinux"], desktop), 50),
            row("Windows", Platform.ForcedPlatformWindows, Platform.UIModeAutomatic, actual.concat(["osWindows"], desktop), 50),
            row("macOS", Platform.ForcedPlatformMacOS, Platform.UIModeAutomatic, actual.concat(["osMacOS"], desktop), 50),
            row("iOS", Platform.ForcedPlatformIOS, Platform.UIModeAutomatic, actual.concat(["osIOS"], tablet), 40),
            row("Android", Platform.ForcedPlatformAndroid, Platform.UIModeAutomatic, actual.concat(["osAndroid"], tablet), 40),
            row("wasm", Platform.ForcedPlatformWasm, Platform.UIModeAutomatic,
                actual.concat(["osWasm", "deviceDesktop", "primaryInputDeviceMouse", "osSupportsExternalCameras",
                    "osSupportsKeyboardNavigation"]), 50),
            row("phone", Platform.ForcedPlatformOff, Platform.UIModePhone, actual.concat(["osLinux"], phone), 40),
            row("tablet", Platform.ForcedPlatformOff, Platform.UIModeTablet, actual.concat(["osLinux"], tablet), 40),
            row("desktop on Android", Platform.ForcedPlatformAndroid, Platform.UIModeDesktop,
                actual.concat(["osAndroid"], desktop), 50),
            row("out of range", 17, -3, actual.concat(["osLinux"], desktop), 50),
        ];
    }

    function test_forcing(data) {
        Platform.forcedPlatform = data.platform;
        Platform.forcedUIMode = data.mode;
        for (const flag of flags)
            compare(Platform[flag], data.trueFlags.indexOf(flag) !== -1, flag);
        compare(Platform.maxDropShadowBlurRadius, data.blur);
        compare(Platform.mobileDeviceUtils instanceof MobileDeviceUtils, true);
    }

    function test_forcingIsLoggedAndUndone() {
        Platform.forcedUIMode = Platform.UIModePhone;
        Platform.forcedPlatform = Platform.ForcedPlatformIOS;
        compare(Platform.devicePhone, true);
        Platform.forcedUIMode = Platform.UIModeAutomatic;
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        compare(Platform.deviceDesktop, true);
        compare(Platform.osLinux, true);
        compare(Platform.osIOS, false);
    }

    function test_appInactiveFollowsTheApplicationOnDesktop() {
        compare(Platform.appInactive, false);
        TestHelper.setApplicationState(Qt.ApplicationInactive);
        compare(Platform.appInactive, true);
        TestHelper.setApplicationState(Qt.ApplicationHidden);
        compare(Platform.appInactive, true);
        TestHelper.setApplicationState(Qt.ApplicationActive);
        compare(Platform.appInactive, false);
    }

    function test_appInactiveIsDebouncedOnAPhone() {
        Platform.forcedUIMode = Platform.UIModePhone;
        compare(Platform.mobileDeviceUtils.mobileAppInactive, false);
        // A short spell is never published.
        TestHelper.setApplicationState(Qt.ApplicationInactive);
        wait(200);
        TestHelper.setApplicationState(Qt.ApplicationActive);
        wait(600);
        compare(Platform.mobileDeviceUtils.mobileAppInactive, false);
        compare(Platform.appInactive, false);
        // A long one is, about 500 ms after each change.
        const start = Date.now();
        TestHelper.setApplicationState(Qt.ApplicationInactive);
        tryCompare(Platform, "appInactive", true, 2000);
        verify(Date.now() - start >= 450, "published after " + (Date.now() - start) + " ms");
        wait(2000 - (Date.now() - start));
        const back = Date.now();
        TestHelper.setApplicationState(Qt.ApplicationActive);
        compare(Platform.appInactive, true);
        tryCompare(Platform, "appInactive", false, 2000);
        verify(Date.now() - back >= 450, "cleared after " + (Date.now() - back) + " ms");
    }
}
