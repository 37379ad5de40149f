import QtQuick
import QtTest
import Zentra
import ZentraTest

// A forced mobile platform on the primary screen of this run: a tablet from
// 768 on the longer side and 600 on the shorter, a phone below.
TestCase {
    name: "PlatformScreen"

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
    }

    function test_theTabletBoundary() {
        const tablet = TestHelper.environment("ZENTRA_EXPECTED_DEVICE") === "tablet";
        Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
        compare(Platform.deviceDesktop, false);
        compare(Platform.deviceTablet, tablet);
        compare(Platform.devicePhone, !tablet);
        compare(Platform.deviceMobile, true);
        compare(Platform.osSupportsKeyboardNavigation, tablet);
    }
}
