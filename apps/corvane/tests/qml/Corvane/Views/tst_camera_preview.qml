import QtQuick
import QtTest
import Corvane.Components.QuickSetup
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The quick setup's camera preview in the main window (its real video
// controller) under Xvfb: the waiting, off and error presentations, and
// pictures of a test camera, mirrored and not, in the three themes.
TestCase {
    id: testCase

    // The main window, as the preview reaches it.
    property var app: null
    property var preview: null

    name: "CameraPreview"
    when: windowShown

    function part(name) {
        const found = findChild(preview, name);
        verify(found, name);
        return found;
    }

    function createPreview(properties) {
        preview = previewComponent.createObject(app.contentItem, properties || {});
        verify(preview);
        return preview;
    }

    function init() {
        // The picture and its notices lie over each other, never stacked.
        failOnWarning(/anchors for items inside Column/);
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessAuthorized);
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Test picture",
                                       uniqueName: "inject-camera" }]);
        AppFixtures.injectCameraFrame(0, 0);
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null, { width: 800, height: 600 });
        tryCompare(app, "mainWindowStartupComplete", true);
        app.settings.mirrorLocalVideo.value = false;
    }

    function cleanup() {
        if (preview)
            preview.destroy();
        preview = null;
        app.settings.darkTheme.value = false;
        app.settings.a11yTheme.value = false;
        app.settings.mirrorLocalVideo.value = true;
        app.destroy();
        app = null;
        AppFixtures.injectCameraFrame(0, 0);
        wait(0);
    }

    function test_without_a_camera_the_camera_is_off_and_nothing_waits() {
        AppFixtures.setVideoDevices([]);
        createPreview();
        verify(preview.preview.noCameraAttached);
        verify(part("CameraPreview camera off").visible);
        verify(!part("CameraPreview busy indicator").visible);
        compare(part("CameraPreview status").text, "No camera connected");
        verify(!part("CameraPreview error").visible);
    }

    function test_denied_access_wins_and_is_no_link_here() {
        AppFixtures.setVideoDevices([]);
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessDenied);
        // The checker polls every 5 s while access is granted.
        tryVerify(() => app.video.cameraAccessChecker.isDenied, 15000);
        createPreview();
        const error = part("CameraPreview error");
        // (The card fades in.)
        tryVerify(() => error.visible);
        compare(error.title.text, "Corvane is not allowed to access your camera");
        verify(!error.interactive, "no settings pane to open on Linux");
        compare(part("CameraPreview status").text, "");
        verify(!part("CameraPreview busy indicator").visible);
    }

    function test_the_strongest_saving_mode_shows_the_camera_off_and_does_not_start_it() {
        app.video.faceCameraModeHandler.turnCameraOff();
        compare(App.bandwidthManager.bandwidthSavingMode, BandwidthManager.Minimum);
        createPreview();
        verify(preview.preview.cameraDisabled);
        compare(part("CameraPreview status").text, "Camera is turned off");
        verify(part("CameraPreview camera off").visible);
        compare(app.video.faceVideoCaptureDeviceAccessController.refCount, 0, "no hold on the camera");
        wait(1500);
        compare(app.video.localFaceVideoCapture.device, null, "never started");
    }

    function test_frames_without_width_count_as_failed() {
        createPreview();
        // Held: the camera opens a second later.
        compare(app.video.faceVideoCaptureDeviceAccessController.refCount, 1);
        tryVerify(() => !!app.video.localFaceVideoCapture.device, 5000);
        wait(500);
        verify(preview.preview.invalidFrameSize);
        verify(preview.preview.cameraImageUnavailable);
        verify(!part("CameraPreview picture").visible);
        AppFixtures.injectCameraFrame(320, 240);
        tryVerify(() => !preview.preview.cameraImageUnavailable, 5000);
        tryVerify(() => part("CameraPreview picture").visible, 3000);
    }

    function test_pictures_data() {
        const rows = [];
        for (const theme of ["light", "dark", "accessible"]) {
            for (const mirrored of [false, true])
                rows.push({ tag: theme + (mirrored ? "_mirrored" : ""), theme: theme, mirrored: mirrored });
        }
        return rows;
    }

    function test_pictures(data) {
        app.settings.darkTheme.value = data.theme === "dark";
        app.settings.a11yTheme.value = data.theme === "accessible";
        app.settings.mirrorLocalVideo.value = data.mirrored;
        AppFixtures.injectCameraFrame(320, 240);
        createPreview({ x: 40, y: 40, width: 320, height: 240 });
        tryVerify(() => part("CameraPreview picture").opacity === 1, 8000);
        waitForRendering(app.contentItem);
        const folder = TestHelper.screenshotFolder("camera_preview");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/preview_" + data.tag + ".png";
        verify(TestHelper.grabWindow(app, path), path);
        // The quarters: red at the top left unless mirrored, then green.
        const topLeft = Qt.color(TestHelper.pixel(path, 40 + 80, 40 + 60));
        const topRight = Qt.color(TestHelper.pixel(path, 40 + 240, 40 + 60));
        const expectedLeft = data.mirrored ? Qt.rgba(0, 1, 0, 1) : Qt.rgba(1, 0, 0, 1);
        verify(Math.abs(topLeft.r - expectedLeft.r) < 0.1 && Math.abs(topLeft.g - expectedLeft.g) < 0.3
               && topLeft.b < 0.1, data.tag + ": top left " + topLeft);
        verify(topRight.b < 0.1 && (data.mirrored ? topRight.r > 0.9 : topRight.g > 0.4), data.tag + ": top right " + topRight);
        // Rounded corners outside the accessible theme: the corner is no picture.
        const corner = Qt.color(TestHelper.pixel(path, 41, 41));
        const cornerIsPicture = corner.r > 0.9 && corner.g < 0.1 && corner.b < 0.1
                              || corner.g > 0.4 && corner.r < 0.1 && corner.b < 0.1;
        compare(cornerIsPicture, data.theme === "accessible", data.tag + ": corner " + corner);
    }

    Component {
        id: previewComponent

        CameraDevicePreview {
            height: 240
            radius: DesignTokens.sizeRadiusPanelBase
            width: 320
        }
    }
}
