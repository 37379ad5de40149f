import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The region window over a window of the test, with a compositing manager on
// the Xvfb screen so that the frame's inside shows what lies beneath, and the
// real region capture of the rectangle the window hands over: its picture is
// the window beneath pixel for pixel, at the handed rectangle's size rounded
// down to even values, with nothing of the frame line in it, while a grab one
// step wider meets the frame on all four edges. Run at a pixel ratio of 1 and
// of 2 (QT_SCALE_FACTOR=2).
TestCase {
    id: testCase

    property var window: null

    name: "RegionCapture"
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

    function initTestCase() {
        verify(Platform.windowSystemX11, "regions are offered here");
        verify(RegionCaptureFixtures.startCompositor(), "xcompmgr owns the compositing selection");
        const screen = Qt.application.screens[0];
        verify(RegionCaptureFixtures.showCoordinatePattern(Qt.rect(0, 0, screen.width, screen.height)));
    }

    function cleanupTestCase() {
        RegionCaptureFixtures.hidePattern();
        RegionCaptureFixtures.stopCompositor();
    }

    function cleanup() {
        if (window)
            window.destroy();
        window = null;
        app.video.enableScreenInput = false;
        app.settings.captureRegionRect.reset();
        wait(0);
    }

    // The last of the results |take| gives until one is |accepted| (5 s at most).
    function poll(take, accepted) {
        let result = take();
        for (let i = 0; i < 100 && !accepted(result); ++i) {
            wait(50);
            result = take();
        }
        return result;
    }

    function even(value) {
        return value - value % 2;
    }

    function test_capture_is_the_window_beneath_data() {
        return [
            { tag: "even", stored: Qt.rect(40, 60, 300, 150) },
            { tag: "odd", stored: Qt.rect(101, 77, 331, 203) }
        ];
    }

    function test_capture_is_the_window_beneath(data) {
        app.settings.captureRegionRect.value = data.stored;
        window = windowComponent.createObject(null);
        tryVerify(() => window.visible && window.width > 0);
        compare([window.x, window.y, window.width, window.height],
                [data.stored.x, data.stored.y, data.stored.width, data.stored.height]);
        const ratio = window.devicePixelRatio;
        waitForRendering(window.contentItem);
        mouseClick(findChild(window.contentItem, "region start"));
        verify(app.video.enableScreenInput);
        const frame = DesignTokens.colorFeedbackDangerDark1;
        const region = app.video.screenCapture.captureRegion;
        const screen = app.video.screenCapture.captureRegionScreen;
        compare(screen, 0);
        // The screen shows the started window (its inside clear) a moment later.
        const capture = poll(() => RegionCaptureFixtures.capture(region, screen, frame),
                             c => c.error === undefined && c.mismatches === 0);
        verify(capture.error === undefined && capture.mismatches === 0,
               "the captured picture is the window beneath: " + JSON.stringify(capture));
        const g = capture.geometry, n = capture.native;
        compare([g.x, g.y, g.width, g.height], [region.x, region.y, even(region.width), even(region.height)],
                "the handed rectangle, rounded down to even sizes");
        compare([n.x, n.y, n.width, n.height], [g.x * ratio, g.y * ratio, g.width * ratio, g.height * ratio],
                "its root window pixels");
        compare([capture.frameWidth, capture.frameHeight], [n.width, n.height], "the delivered frame's size");
        compare(capture.framePixels, 0, "no pixel of the frame line");
        // One step wider (the inset and one more logical pixel) the frame line
        // lies on every edge: the capture stops right at it.
        const step = (ratio > 1 ? 2 : 1) * ratio;
        const wider = Qt.rect(n.x - step, n.y - step, n.width + 2 * step, n.height + 2 * step);
        const around = poll(() => RegionCaptureFixtures.grabRoot(wider, frame), a => a.edgesWithFrame === 4);
        // The started window over the pattern, as the screen shows it.
        const folder = TestHelper.screenshotFolder("tst_region_capture");
        if (folder !== "") {
            const margin = 16 * ratio;
            verify(RegionCaptureFixtures.saveRoot(Qt.rect(window.x * ratio - margin, window.y * ratio - margin,
                                                          window.width * ratio + 2 * margin,
                                                          window.height * ratio + 2 * margin),
                                                  folder + "/region_capture_" + data.tag + "_x" + ratio + ".png"));
        }
        compare(around.edgesWithFrame, 4, "the frame line around the capture: " + JSON.stringify(around));
    }
}
