import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Settings
import CorvaneTest
import ruzazu

// The region window on a screen of pixel ratio 2 (QT_SCALE_FACTOR=2 on Xvfb):
// the rectangle handed to the capture keeps one pixel off the frame line.
TestCase {
    id: testCase

    property var window: null

    name: "RegionRatio"
    when: windowShown

    AppStub {
        id: app

        property QtObject audio: QtObject {
            property bool isMediaSharingWithAudio: false
        }
        property DynSettingsApp settings: DynSettingsApp {}
        property QtObject video: QtObject {
            property bool enableScreenInput: false
            property QtObject screenCapture: QtObject {
                property rect captureRegion: Qt.rect(0, 0, 0, 0)
                property int captureRegionScreen: -1
                property bool freezeCapture: false
            }

            function stopAndResetMediaInput() {
                enableScreenInput = false;
            }

            function stopRegionShare() {
                enableScreenInput = false;
            }
        }
    }
    Component {
        id: windowComponent

        RegionSelectWindow {}
    }

    function cleanup() {
        if (window)
            window.destroy();
        window = null;
        wait(0);
    }

    function test_handed_rectangle_is_inset() {
        verify(Platform.windowSystemX11, "regions are offered here");
        app.settings.captureRegionRect.value = Qt.rect(40, 60, 300, 150);
        window = windowComponent.createObject(null);
        tryVerify(() => window.visible && window.width > 0);
        compare(window.devicePixelRatio, 2);
        compare([window.x, window.y, window.width, window.height], [40, 60, 300, 150]);
        const region = app.video.screenCapture.captureRegion;
        compare([region.x, region.y, region.width, region.height], [51, 100, 278, 99]);
        window.width = 401;
        tryCompare(app.video.screenCapture.captureRegion, "width", 401 - 22);
    }
}
