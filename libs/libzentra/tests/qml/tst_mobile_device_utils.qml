import QtQuick
import QtTest
import Zentra
import ZentraTest

// The safe-area margins of MobileDeviceUtils, its simulator, and SafeArea.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600

        Item {
            id: host
            anchors.fill: parent

            SafeArea {
                id: safeArea
                Rectangle {
                    id: content
                    anchors.fill: parent
                    Accessible.name: "content"
                }
            }
        }
    }

    SignalSpy {
        id: marginsSpy
        target: ZentraUtils
        signalName: "safeAreaMarginsChanged"
    }

    TestCase {
        name: "MobileDeviceUtils"
        when: windowShown

        readonly property var utils: Platform.mobileDeviceUtils
        readonly property var area: Platform.mobileDeviceUtils.safeArea
        readonly property var simulator: Platform.mobileDeviceUtils.safeAreaSimulator

        function cleanup() {
            simulator.deviceName = utils.deviceNames.noDevice;
            simulator.rotate90DegreesClockwise = false;
            utils.appWindow = null;
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 0, 0, 0);
        }

        function margins() {
            return [area.marginTop, area.marginBottom, area.marginLeft, area.marginRight];
        }

        function test_simulator_data() {
            const apple = Platform.mobileDeviceUtils.deviceNames.apple;
            return [
                { tag: "iPhone11 portrait", name: apple.iPhone11, rotated: false, margins: [44, 34, 0, 0] },
                { tag: "iPhone11Pro rotated", name: apple.iPhone11Pro, rotated: true, margins: [0, 21, 44, 44] },
                { tag: "iPhone11ProMax portrait", name: apple.iPhone11ProMax, rotated: false, margins: [44, 34, 0, 0] },
                { tag: "iPad portrait", name: apple.iPadPro12_9Inch4thGen, rotated: false, margins: [0, 20, 0, 0] },
                { tag: "iPad rotated", name: apple.iPadPro11inch2ndGen, rotated: true, margins: [0, 20, 0, 0] },
                { tag: "iPad7thGen", name: apple.iPad7thGen, rotated: false, margins: [0, 0, 0, 0] },
                { tag: "iPhone8", name: apple.iPhone8, rotated: false, margins: [0, 0, 0, 0] },
                { tag: "HuaweiE30Lite", name: "HuaweiE30Lite", rotated: false, margins: [0, 0, 0, 0] },
                { tag: "unknown name", name: "Toaster", rotated: true, margins: [0, 0, 0, 0] },
                { tag: "no device", name: "", rotated: false, margins: [5, 6, 7, 8] },
            ];
        }

        function test_simulator(data) {
            // Real margins that the simulation replaces: left 7, top 5, right 8, bottom 6.
            TestHelper.setSafeAreaMargins(ZentraUtils, 7, 5, 8, 6);
            simulator.deviceName = data.name;
            simulator.rotate90DegreesClockwise = data.rotated;
            compare(margins(), data.margins);
            compare([area.hasMarginTop, area.hasMarginBottom, area.hasMarginLeft, area.hasMarginRight],
                    data.margins.map(m => m > 0));
            compare([safeArea.hasTopMargin, safeArea.hasBottomMargin, safeArea.hasLeftMargin, safeArea.hasRightMargin],
                    data.margins.map(m => m > 0));
        }

        function test_tables() {
            compare(utils.deviceNames.android.huaweiE30Lite, "HuaweiE30Lite");
            compare(utils.deviceScreenSizes.apple.iPhone11Pro, Qt.size(375, 812));
            compare(utils.deviceScreenSizes.android.huaweiE30Lite.width, 1080 / 3.4);
            compare(utils.deviceScreenSizes.android.huaweiE30Lite.height, 680);
            compare(area.safeAreaSupported, false);
            compare(utils.mobileAppInactive, false);
        }

        function test_safeAreaShrinksTheContentAndTheBackgroundSpansTheParent() {
            compare(Qt.rect(safeArea.x, safeArea.y, safeArea.width, safeArea.height), Qt.rect(0, 0, 800, 600));
            const background = safeArea.fullscreenBackgroundItem;
            compare(background.visible, false);
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 44, 0, 34);
            compare(Qt.rect(safeArea.x, safeArea.y, safeArea.width, safeArea.height), Qt.rect(0, 44, 800, 522));
            compare(content.mapToItem(host, 0, 0), Qt.point(0, 44));
            compare(content.height, 522);
            const spanned = background.mapToItem(host, 0, 0);
            compare(Qt.rect(spanned.x, spanned.y, background.width, background.height), Qt.rect(0, 0, 800, 600));
            // Content is drawn above the background.
            compare(safeArea.children[0], background);
        }

        function test_aPhoneRefreshesTheMarginsOnEachResize() {
            // On desktop nothing refreshes them.
            utils.appWindow = window;
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 10, 0, 0);
            marginsSpy.clear();
            window.width = 700;
            tryCompare(window, "width", 700);
            wait(50);
            compare(marginsSpy.count, 0);

            // On a phone the platform's margins (none here) come back on every change of size.
            Platform.forcedUIMode = Platform.UIModePhone;
            compare(area.safeAreaSupported, true);
            utils.appWindow = null;
            marginsSpy.clear();
            utils.appWindow = window;
            compare(marginsSpy.count, 1);
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 10, 0, 0);
            marginsSpy.clear();
            window.width = 760;
            tryCompare(marginsSpy, "count", 1);
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 10, 0, 0);
            marginsSpy.clear();
            window.height = 580;
            tryCompare(marginsSpy, "count", 1);
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 10, 0, 0);
            marginsSpy.clear();
            window.width = 800;
            window.height = 600;
            // Once for the width and once for the height.
            tryCompare(marginsSpy, "count", 2);
            wait(50);
            compare(marginsSpy.count, 2);
        }
    }
}
