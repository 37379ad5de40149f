import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Corvane.Style
import Corvane.Util
import CorvaneTest
import ruzazu

// The block detector, the device simulator and the debug number formats.
TestCase {
    id: testCase

    // What the block detector and the simulator read of the main window.
    QtObject {
        id: fakeWindow

        property bool active: true
        property int visibility: Window.Windowed
        property bool mainWindowStartupComplete: false
        property bool windowFlagEnableFullscreenButton: true
        property bool windowFlagEnableMinMaxButtons: true
        property bool windowFlagStaysOnTop: false
        property real minimumWidth: Style.appMinimumWidth
        property real minimumHeight: Style.appMinimumHeight
        property real x: 1000
        property real y: 500
        property real width: 1200
        property real height: 800
        property int showNormalCalls: 0

        function showNormal() {
            ++showNormalCalls;
            visibility = Window.Windowed;
        }
    }
    Component {
        id: detectorComponent

        MainThreadBlockDetector {
            mainWindow: fakeWindow
        }
    }
    Component {
        id: centralComponent

        DeviceCentral {
            mainWindow: fakeWindow
        }
    }

    function init() {
        fakeWindow.active = true;
        fakeWindow.visibility = Window.Windowed;
        fakeWindow.mainWindowStartupComplete = false;
        fakeWindow.x = 1000;
        fakeWindow.y = 500;
        fakeWindow.width = 1200;
        fakeWindow.height = 800;
        App.devMode = false;
    }

    function test_block_threshold_and_window_state_data() {
        return [
            { "tag": "249 ms", "ms": 249, "visibility": Window.Windowed, "active": true, "logged": false },
            { "tag": "250 ms", "ms": 250, "visibility": Window.Windowed, "active": true, "logged": true },
            { "tag": "10 s", "ms": 10000, "visibility": Window.Windowed, "active": true, "logged": true },
            { "tag": "minimised", "ms": 10000, "visibility": Window.Minimized, "active": true, "logged": false },
            { "tag": "inactive", "ms": 10000, "visibility": Window.Windowed, "active": false, "logged": false },
            { "tag": "not a number", "ms": NaN, "visibility": Window.Windowed, "active": true, "logged": false }
        ];
    }
    // Each reported block is logged at most once, with its duration and "ms".
    function test_block_threshold_and_window_state(data) {
        const detector = createTemporaryObject(detectorComponent, testCase);
        fakeWindow.visibility = data.visibility;
        fakeWindow.active = data.active;
        if (data.logged)
            ignoreWarning("main thread block; duration: " + data.ms + "ms");
        failOnWarning(/main thread block/);
        detector.mainThreadBlocked(data.ms);
    }

    // Detection waits two seconds after start-up and stops while the window is minimised.
    function test_detection_delay() {
        const detector = createTemporaryObject(detectorComponent, testCase);
        compare(detector.severityThresholdMs, 250);
        verify(!detector.enabled);
        verify(!detector.detectionDelayTimer.running);
        fakeWindow.mainWindowStartupComplete = true;
        verify(detector.detectionDelayTimer.running);
        compare(detector.detectionDelayTimer.interval, 2000);
        verify(!detector.enabled);
        tryVerify(() => detector.enabled, 4000);
        fakeWindow.visibility = Window.Minimized;
        verify(!detector.windowInValidState);
        verify(!detector.enabled);
        fakeWindow.visibility = Window.Windowed;
        verify(detector.enabled);
    }

    function test_simulator_never_loads_outside_developer_mode() {
        const central = createTemporaryObject(centralComponent, testCase);
        central.load = true;
        central.nextDevice();
        verify(!central.active);
        verify(!central.item);
        verify(!central.isPretendingDevice);
        compare(fakeWindow.width, 1200);
    }

    // Seven calls walk the list in order; the eighth restores the normal window.
    function test_next_device_walks_the_list() {
        App.devMode = true;
        const central = createTemporaryObject(centralComponent, testCase);
        const expected = [
            { "name": "iPhone 11", "w": 414, "h": 896, "mode": Platform.UIModePhone, "platform": Platform.ForcedPlatformIOS },
            { "name": "iPhone 11 Pro", "w": 375, "h": 812, "mode": Platform.UIModePhone, "platform": Platform.ForcedPlatformIOS },
            { "name": "Huawei P30 Lite", "w": 318, "h": 680, "mode": Platform.UIModePhone, "platform": Platform.ForcedPlatformAndroid },
            { "name": "iPhone 8", "w": 375, "h": 667, "mode": Platform.UIModePhone, "platform": Platform.ForcedPlatformIOS },
            { "name": "iPhone 8+", "w": 414, "h": 736, "mode": Platform.UIModePhone, "platform": Platform.ForcedPlatformIOS },
            { "name": "iPad Pro 11", "w": 834, "h": 1194, "mode": Platform.UIModeTablet, "platform": Platform.ForcedPlatformIOS },
            { "name": "Wasm", "w": 800, "h": 600, "mode": Platform.UIModeDesktop, "platform": Platform.ForcedPlatformWasm }
        ];
        for (let i = 0; i < expected.length; ++i) {
            // Each resize keeps the centre, to the pixel.
            const centreX = fakeWindow.x + fakeWindow.width / 2;
            central.nextDevice();
            verify(central.isPretendingDevice, expected[i].name);
            compare(central.item.deviceIndex, i);
            compare(central.item.selectedDevice.displayName, expected[i].name);
            compare(fakeWindow.width, expected[i].w);
            compare(fakeWindow.height, expected[i].h);
            fuzzyCompare(fakeWindow.x + fakeWindow.width / 2, centreX, 1);
            compare(Platform.forcedUIMode, expected[i].mode);
            compare(Platform.forcedPlatform, expected[i].platform);
            verify(fakeWindow.windowFlagStaysOnTop);
            const mobile = expected[i].mode !== Platform.UIModeDesktop;
            compare(fakeWindow.windowFlagEnableMinMaxButtons, !mobile);
            if (mobile)
                compare(fakeWindow.minimumWidth, 1);
        }
        central.nextDevice();
        verify(!central.isPretendingDevice);
        compare(Platform.forcedUIMode, Platform.UIModeAutomatic);
        compare(Platform.forcedPlatform, Platform.ForcedPlatformOff);
        verify(!fakeWindow.windowFlagStaysOnTop);
        verify(fakeWindow.windowFlagEnableMinMaxButtons);
        compare(fakeWindow.minimumWidth, Style.appMinimumWidth);
        compare(fakeWindow.minimumHeight, Style.appMinimumHeight);
    }

    // Rotating swaps the simulated screen's sides.
    function test_rotation() {
        App.devMode = true;
        const central = createTemporaryObject(centralComponent, testCase);
        central.toggleRotation();
        verify(!central.active);
        central.nextDevice();
        central.toggleRotation();
        compare(fakeWindow.width, 896);
        compare(fakeWindow.height, 414);
        compare(Platform.mobileDeviceUtils.safeAreaSimulator.rotate90DegreesClockwise, true);
        central.load = false;
        compare(Platform.forcedUIMode, Platform.UIModeAutomatic);
        compare(Platform.mobileDeviceUtils.safeAreaSimulator.deviceName, "");
    }

    function test_number_formats_of_odd_values_data() {
        return [
            { "tag": "bps 0", "fn": "formatBps", "value": 0, "expected": "0.0 B/s (0 bit/s)" },
            { "tag": "bps -8000", "fn": "formatBps", "value": -8000, "expected": "-1,000.0 B/s (-8,000 bit/s)" },
            { "tag": "bps 999", "fn": "formatBps", "value": 999, "expected": "124.9 B/s (999 bit/s)" },
            { "tag": "bps 1000", "fn": "formatBps", "value": 1000, "expected": "125.0 B/s (1,000 bit/s)" },
            { "tag": "bps 1001", "fn": "formatBps", "value": 1001, "expected": "0.1 KB/s (1 kbit/s)" },
            { "tag": "bps 8e15", "fn": "formatBps", "value": 8e15,
                "expected": "1,000,000,000,000.0 KB/s (8,000,000,000,000 kbit/s)" },
            { "tag": "bps NaN", "fn": "formatBps", "value": NaN, "expected": "unknown" },
            { "tag": "bps undefined", "fn": "formatBps", "value": undefined, "expected": "unknown" },
            { "tag": "bps infinite", "fn": "formatBps", "value": Infinity, "expected": "unknown" },
            { "tag": "bytes 0", "fn": "formatBytes", "value": 0, "expected": "0.0 B" },
            { "tag": "bytes -5", "fn": "formatBytes", "value": -5, "expected": "-5.0 B" },
            { "tag": "bytes 999", "fn": "formatBytes", "value": 999, "expected": "999.0 B" },
            { "tag": "bytes 1001", "fn": "formatBytes", "value": 1001, "expected": "1.0 KB" },
            { "tag": "bytes 1e15", "fn": "formatBytes", "value": 1e15, "expected": "1000000000.0 MB" },
            { "tag": "bytes 1e28", "fn": "formatBytes", "value": 1e28, "expected": "10000000000000000000000.0 MB" },
            { "tag": "bytes NaN", "fn": "formatBytes", "value": NaN, "expected": "unknown" },
            { "tag": "bytes text", "fn": "formatBytes", "value": "abc", "expected": "unknown" },
            { "tag": "float NaN", "fn": "formatFloat", "value": NaN, "expected": "unknown" }
        ];
    }
    function test_number_formats_of_odd_values(data) {
        const text = DebugHelpers[data.fn](data.value);
        compare(text, data.expected);
        verify(text.indexOf("NaN") === -1 && text.indexOf("undefined") === -1 && text.indexOf("e+") === -1);
    }
}
