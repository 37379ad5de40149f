import QtQuick
import QtMultimedia
import QtTest
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The device previews and the effect tiles, under Xvfb with the test video
// devices: the start delay, the capture's sizes, the scaling readiness, the
// tiles' settings, hover and delete rules and their accessibility.
Item {
    height: 600
    width: 800

    AppStub {
        id: app

        readonly property DynSettingsApp settings: DynSettingsApp {}
    }

TestCase {
    id: testCase

    name: "CapturePreviews"
    when: windowShown

    function devices() {
        return [{ type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag", uniqueName: "flag" },
                { type: VideoDeviceInfo.RGBFlagGenerator, name: "Flag two", uniqueName: "flag2" },
                { type: VideoDeviceInfo.Camera, name: "Unplugged", uniqueName: "unplugged" }];
    }
    function device(uniqueName) {
        return App.videoDeviceManager.getDeviceById(uniqueName);
    }

    function init() {
        AppFixtures.setVideoDevices(devices());
        tryVerify(() => !!device("flag") && !!device("unplugged"), 5000);
        app.settings.enableFaceVideoBackgroundImage.value = false;
        app.settings.faceVideoBackgroundMattingImagePath.value = "";
    }
    function cleanup() {
        app.settings.enableFaceVideoBackgroundImage.value = false;
        app.settings.faceVideoBackgroundMattingImagePath.value = "";
        wait(0);
    }

    function test_preview_sizes_follow_its_width_data() {
        return [{ tag: "100 wide", width: 100, side: 200 }, { tag: "300 wide", width: 300, side: 480 },
                { tag: "0 wide", width: 0, side: 0 }];
    }
    function test_preview_sizes_follow_its_width(data) {
        const preview = createTemporaryObject(previewComponent, app, { width: data.width, device: device("flag") });
        compare(preview.videoCapture.maxFrameSize, Qt.size(data.side, data.side));
        compare(preview.videoCapture.preferredResolution, Qt.size(320, 240));
        compare(preview.videoCapture.fps, 2);
    }

    function test_no_picture_before_the_delay_and_the_busy_indicator_until_capturing() {
        const preview = createTemporaryObject(previewComponent, app, { device: device("flag") });
        const busy = findChild(preview, "VideoDevicePreview busy");
        verify(preview.startDelay.interval >= 200 && preview.startDelay.interval <= 399, preview.startDelay.interval);
        compare(preview.videoCapture.device, null, "no device while the delay runs");
        verify(busy.visible && busy.active);
        compare(preview.videoLoader.active, false);
        tryVerify(() => preview.videoCapture.device === device("flag"), 1000);
        tryCompare(preview.videoCapture, "status", CaptureDeviceBase.Capturing, 5000);
        verify(preview.videoLoader.active);
        verify(!busy.visible);
        tryVerify(() => preview.scalingHelper.readyToShow, 5000);
        tryCompare(preview.videoLoader, "opacity", 1, 3000);
    }

    function test_forty_previews_start_spread_and_stop_together() {
        const previews = [];
        for (let i = 0; i < 40; ++i)
            previews.push(createTemporaryObject(previewComponent, app, { device: device(i % 2 ? "flag" : "flag2") }));
        const intervals = previews.map(preview => preview.startDelay.interval);
        verify(intervals.every(interval => interval >= 200 && interval <= 399), intervals);
        verify(previews.every(preview => preview.videoCapture.device === null));
        tryVerify(() => previews.every(preview => preview.videoCapture.status === CaptureDeviceBase.Capturing), 10000);
        const captures = previews.map(preview => preview.videoCapture);
        for (const preview of previews)
            preview.destroy();
        // A destroyed capture object reads as undefined.
        tryVerify(() => captures.every(capture => capture.status === undefined), 3000);
    }

    // (The toggling broken dummy delivers frames for its first 15 s; a camera
    // the system cannot open never starts.)
    function test_a_device_that_never_starts_keeps_the_indicator() {
        const preview = createTemporaryObject(previewComponent, app, { device: device("unplugged") });
        const busy = findChild(preview, "VideoDevicePreview busy");
        tryVerify(() => preview.videoCapture.device === device("unplugged"), 1000);
        wait(1000);
        verify(preview.videoCapture.status !== CaptureDeviceBase.Capturing);
        verify(busy.visible && busy.active);
        compare(preview.videoLoader.active, false);
        compare(TestHelper.accessibleName(busy), "Please wait a moment while the device starts.");
    }

    function test_a_new_device_recreates_the_capture_and_destruction_stops_it() {
        const preview = createTemporaryObject(previewComponent, app, { device: device("flag") });
        tryCompare(preview.videoCapture, "status", CaptureDeviceBase.Capturing, 5000);
        const statuses = [];
        const capture = preview.videoCapture;
        capture.statusChanged.connect(() => statuses.push(capture.status));
        preview.device = device("flag2");
        compare(statuses[0], CaptureDeviceBase.Stopped, "the old capture object went");
        tryCompare(capture, "status", CaptureDeviceBase.Capturing, 5000);
        compare(capture.device, device("flag2"));
        preview.device = null;
        compare(capture.status, CaptureDeviceBase.Stopped);
    }

    // The helper over a real output: 4:3 frames in 16:9 and in 4:3.
    function test_ready_to_show_needs_matching_proportions() {
        const item = createTemporaryObject(scalingComponent, app, { width: 320, height: 180 });
        const helper = item.helper;
        compare(helper.readyToShow, false, "no frame yet");
        item.capture.device = device("flag");
        tryCompare(item.capture, "status", CaptureDeviceBase.Capturing, 5000);
        tryVerify(() => item.output.contentRect.width > 0, 3000);
        item.output.fillMode = 0; // stretched: the picture takes the output's 16:9
        tryVerify(() => Math.abs(item.output.contentRect.width / item.output.contentRect.height - 16 / 9) < 0.01, 3000);
        compare(helper.readyToShow, false, "4:3 in 16:9");
        item.height = 240;
        tryCompare(helper, "readyToShow", true, 3000);
    }

    // Effect tiles.
    function test_a_click_stores_the_path_then_switches_images_on() {
        const tile = createTemporaryObject(tileComponent, app, { fileName: "beach.jpg", filePath: "qrc:/x/beach.jpg",
                                                                    index: 3 });
        const order = [];
        app.settings.enableFaceVideoBackgroundImage.valueChanged.connect(() => order.push("enable"));
        app.settings.faceVideoBackgroundMattingImagePath.valueChanged.connect(() => order.push("path"));
        TestHelper.startMessageCapture();
        mouseClick(tile);
        const messages = TestHelper.takeMessages();
        verify(messages.some(m => m.indexOf("setting faceVideoBackgroundMattingImagePath. path: \"qrc:/x/beach.jpg\" index 3") >= 0),
               messages.join("\n"));
        compare(app.settings.enableFaceVideoBackgroundImage.value, true);
        compare(app.settings.faceVideoBackgroundMattingImagePath.value, "qrc:/x/beach.jpg");
        compare(order, ["path", "enable"]);
        verify(tile.selected);
    }

    function test_a_mode_tile_leaves_both_settings() {
        const tile = createTemporaryObject(modeTileComponent, app, { text: "Blur", filePath: "qrc:/x/blur.jpg" });
        let clicks = 0;
        tile.clicked.connect(() => ++clicks);
        mouseClick(tile);
        compare(clicks, 1);
        compare(app.settings.enableFaceVideoBackgroundImage.value, false);
        compare(app.settings.faceVideoBackgroundMattingImagePath.value, "");
        compare(TestHelper.accessibleName(tile), "Blur");
        compare(TestHelper.accessibleRole(tile), 0x2B /* QAccessible::Button */);
    }

    function test_delete_button_on_hover_only_while_not_selected() {
        const tile = createTemporaryObject(tileComponent, app, { fileName: "mine.png", filePath: "file:///tmp/mine.png",
                                                                    allowFileDeletion: true });
        const button = findChild(tile, "VideoEffectTile delete");
        const deleted = [];
        tile.wantsToDeleteFile.connect(name => deleted.push(name));
        verify(!button.visible);
        mouseMove(tile, 10, 10);
        tryVerify(() => tile.isHovered);
        verify(button.visible);
        mouseClick(button);
        compare(deleted, ["mine.png"]);
        // A click after the pointer left does nothing.
        mouseMove(app, app.width - 2, app.height - 2);
        tryVerify(() => !tile.isHovered);
        button.clicked(null);
        compare(deleted, ["mine.png"]);
        // Selected: no button, even hovered.
        app.settings.faceVideoBackgroundMattingImagePath.value = "file:///tmp/mine.png";
        app.settings.enableFaceVideoBackgroundImage.value = true;
        mouseMove(tile, 10, 10);
        tryVerify(() => tile.isHovered);
        verify(tile.selected);
        verify(!button.visible);
        button.clicked(null);
        compare(deleted, ["mine.png"]);
    }

    function test_two_tiles_of_one_path_are_both_selected_and_named() {
        const first = createTemporaryObject(tileComponent, app, { fileName: "a.jpg", filePath: "qrc:/same.jpg" });
        const second = createTemporaryObject(tileComponent, app, { fileName: "b.jpg", filePath: "qrc:/same.jpg", y: 200 });
        mouseClick(first);
        verify(first.selected && second.selected);
        compare(first.state, "highlight");
        compare(TestHelper.accessibleName(second), "b.jpg");
        compare(TestHelper.accessibleRole(second), 0x2B);
        compare(TestHelper.unnamedControls(app), []);
    }

    function test_the_placeholder_waits_named_until_the_picture_comes() {
        // (A tile without its path yet waits as one whose picture still loads.)
        const tile = createTemporaryObject(tileComponent, app, { fileName: "later.png" });
        const busy = findChild(tile, "VideoEffectTile busy");
        verify(busy.visible && busy.active);
        compare(TestHelper.accessibleName(busy), "Preview is being loaded.");
    }

    function test_a_missing_picture_keeps_the_placeholder() {
        const tile = createTemporaryObject(tileComponent, app, { fileName: "gone.png", filePath: "file:///nonexistent/gone.png" });
        const placeholder = findChild(tile, "VideoEffectTile placeholder");
        wait(300);
        verify(placeholder.visible);
        compare(findChild(tile, "VideoEffectTile picture").visible, false);
    }

    // The picture fills the tile with its aspect kept (its middle shown) and
    // its corners are cut round: a picture twice the tile's proportions, red
    // with blue outer quarters, shows red at the tile's edges and the window
    // behind in its corners.
    function test_the_picture_shows_its_middle_with_round_corners() {
        const svg = "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='120'>"
                    + "<rect width='300' height='120' fill='#0000ff'/><rect x='75' width='150' height='120' fill='#ff0000'/>"
                    + "</svg>";
        const tile = createTemporaryObject(tileComponent, app, { fileName: "halves.svg", radius: 20,
                                                                 filePath: "data:image/svg+xml;utf8," + encodeURIComponent(svg) });
        const picture = findChild(tile, "VideoEffectTile picture");
        tryCompare(picture, "opacity", 1, 5000);
        waitForRendering(tile);
        const image = grabImage(tile);
        const red = Qt.color("#ff0000");
        for (const [x, y] of [[4, 60], [145, 60], [75, 4], [75, 60]])
            verify(Qt.colorEqual(image.pixel(x, y), red), "(%1, %2) %3".arg(x).arg(y).arg(image.pixel(x, y)));
        for (const [x, y] of [[2, 2], [147, 2], [2, 117], [147, 117]])
            verify(!Qt.colorEqual(image.pixel(x, y), red), "corner (%1, %2) %3".arg(x).arg(y).arg(image.pixel(x, y)));
    }

    Component {
        id: previewComponent

        VideoDevicePreview {
            height: 75
            width: 100
        }
    }
    Component {
        id: tileComponent

        VideoEffectTile {
            height: 120
            width: 150
        }
    }
    Component {
        id: modeTileComponent

        VideoModeTile {
            height: 120
            width: 150
        }
    }
    Component {
        id: scalingComponent

        Item {
            readonly property alias capture: captureObject
            readonly property alias helper: helperObject
            readonly property alias output: outputItem

            VideoCapture {
                id: captureObject
            }
            VideoOutput {
                id: outputItem

                anchors.fill: parent

                VideoOutputAdapter {
                    videoOutput: outputItem
                    videoSource: captureObject
                }
            }
            VideoCaptureScalingHelper {
                id: helperObject

                videoCapture: captureObject
                videoOutput: outputItem
            }
        }
    }
}
}
