import QtQuick
import QtTest
import Corvane.Components.QuickSetup
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The quick setup view as the main window shows it (its real video and
// audio controllers, the stand-in stage buttons and selectors) under Xvfb:
// layout by camera shape and window size, the microphone choice for the next
// join, keys, the title while the view leaves, names, and pictures in the
// three themes, wide and narrow.
TestCase {
    id: testCase

    // The main window, or a stub for the cached room information.
    property var app: null
    property var window: null

    name: "QuickSetup"
    when: windowShown

    function view() {
        const found = findChild(window.contentItem, "QuickSetupView");
        return found;
    }

    function openQuickSetup(room, size) {
        AppFixtures.setCurrentRoom(room);
        App.clientService.roomId = room.id || "";
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        const wanted = size || { width: 1100, height: 800 };
        window = component.createObject(null, wanted);
        app = window;
        tryCompare(window, "mainWindowStartupComplete", true);
        // (The window's stored geometry may come back first.)
        window.width = wanted.width;
        window.height = wanted.height;
        tryVerify(() => window.width === wanted.width && window.height === wanted.height, 5000);
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
        App.appState.viewState = AppState.QuickSetup;
        // (The view loader builds the view in passes and fades it in.)
        tryVerify(() => !!view() && view().parent.opacity === 1 && view().keyboardControl.width > 0, 10000,
                  "the view is shown");
        return view();
    }

    function init() {
        App.clearCalls();
        App.appState.clearCalls();
        App.clientService.clearCalls();
        App.appState.viewState = AppState.Home;
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessAuthorized);
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Test picture",
                                       uniqueName: "inject-camera" }]);
        AppFixtures.injectCameraFrame(640, 360);
    }

    function cleanup() {
        if (window) {
            window.settings.darkTheme.value = false;
            window.settings.a11yTheme.value = false;
            // The camera stops (its capture thread ends) before the window goes.
            AppFixtures.setVideoDevices([]);
            tryVerify(() => !window.video.localFaceVideoCapture.device
                      && window.video.localFaceVideoCapture.status === CaptureDeviceBase.Stopped, 10000);
            window.destroy();
        }
        window = null;
        app = null;
        App.appState.viewState = AppState.Home;
        AppFixtures.setCurrentRoom({});
        AppFixtures.injectCameraFrame(0, 0);
        wait(0);
    }

    function test_panel_width_and_column_shares_follow_the_camera_shape_data() {
        return [
            { tag: "16:9", wide: true, width: 840, share: 1.4 },
            { tag: "4:3", wide: false, width: 776, share: 1.2 }
        ];
    }

    function test_panel_width_and_column_shares_follow_the_camera_shape(data) {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room", sixteenByNineVideos: data.wide });
        compare(quickSetup.wideCameraPicture, data.wide);
        compare(quickSetup.panel.width, data.width);
        const grid = quickSetup.grid;
        compare(grid.columns, 2);
        compare(grid.leftColumnPreferredWidth, data.share);
        const available = grid.width - grid.columnSpacing;
        fuzzyCompare(grid.leftColumnItemWidth, available * data.share / (data.share + 1), 0.5);
        fuzzyCompare(grid.rightColumnItemWidth, available / (data.share + 1), 0.5);
        const preview = findChild(quickSetup, "QuickSetupView preview");
        fuzzyCompare(preview.height / preview.width, data.wide ? 9 / 16 : 3 / 4, 0.01);
    }

    function test_the_microphone_choice_applies_to_the_next_join() {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room" });
        verify(window.audio, "the audio controller");
        const microphone = findChild(quickSetup, "QuickSetupView microphone");
        for (const on of [true, false, true]) {
            if (window.audio.inputEnabled !== on)
                microphone.clicked();
            compare(window.audio.inputEnabled, on);
            compare(window.settings.autoActivateMic.value, on, "stored " + on);
            compare(microphone.tooltipText, on ? "You're joining with your microphone turned on"
                                               : "You're joining with your microphone turned off");
        }
        findChild(quickSetup, "QuickSetupView join").clicked();
        compare(App.appState.callsOf("enterRoom").length, 1);
    }

    // The view is made while hidden and shown once whole: the device selects
    // show with it (their column once took their hidden state for good).
    function test_the_device_selects_show() {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room" });
        for (const name of ["SelectAudioDevice", "SelectDeviceCamera", "SelectFaceCameraEffects"]) {
            const select = findChild(quickSetup, name);
            verify(!!select && select.visible && select.height > 0, name);
        }
    }

    function test_a_low_narrow_window_shows_no_preview() {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room" }, { width: 500, height: 700 });
        compare(quickSetup.grid.columns, 1);
        const preview = findChild(quickSetup, "QuickSetupView preview");
        verify(!preview.visible, "lower than the medium breakpoint in one column");
        verify(findChild(quickSetup, "QuickSetupView join").visible);
        window.height = 900;
        tryVerify(() => preview.visible, 3000, "tall enough again");
    }

    function test_back_leaves_the_room_and_enter_joins() {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room" });
        verify(quickSetup.quickSetupTitle.children[0].activeFocus, "the title has the focus");
        AppFixtures.keyClick(window, Qt.Key_Return);
        compare(App.appState.callsOf("enterRoom").length, 1, "Enter joins");
        AppFixtures.keyClick(window, Qt.Key_Escape);
        compare(App.clientService.callsOf("leaveRoom").length, 1, "the back key leaves the room");
        quickSetup.backButton.clicked();
        compare(App.clientService.callsOf("leaveRoom").length, 2);
    }

    function test_title_and_picture_stay_while_the_view_leaves() {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room", sixteenByNineVideos: true });
        const headline = quickSetup.quickSetupTitle.children[0];
        compare(TestHelper.accessibleName(headline), "You're about to join: Team room");
        verify(quickSetup.quickSetupTitle.children[2].Accessible.ignored, "the room line is not read alone");
        compare(quickSetup.quickSetupTitle.roomName, "Team room");
        // Leaving: the room goes, the view fades out.
        AppFixtures.setCurrentRoom({});
        App.appState.viewState = AppState.Home;
        verify(view() === quickSetup, "still fading out");
        compare(quickSetup.quickSetupTitle.roomName, "Team room");
        compare(quickSetup.panel.width, 840);
        compare(quickSetup.cachedRoomInfo.faceVideoAspectRatio, 16 / 9);
    }

    function test_every_control_has_a_name() {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room" });
        compare(TestHelper.unnamedControls(quickSetup), []);
    }

    function test_a_zero_aspect_ratio_takes_the_first_real_one() {
        app = stub;
        const info = cachedComponent.createObject(testCase);
        compare(info.roomName, "Team room");
        compare(info.faceVideoAspectRatio, 0);
        stubVideo.faceVideoAspectRatio = 16 / 9;
        compare(info.faceVideoAspectRatio, 16 / 9);
        stub.currentRoom = null;
        stubVideo.faceVideoAspectRatio = 4 / 3;
        compare(info.faceVideoAspectRatio, 16 / 9, "kept without a room");
        compare(info.roomName, "Team room");
        info.destroy();
        wait(0);
    }

    function test_pictures_data() {
        const rows = [];
        for (const theme of ["light", "dark", "accessible"]) {
            rows.push({ tag: theme + "_wide", theme: theme, size: { width: 1100, height: 800 } });
            rows.push({ tag: theme + "_narrow", theme: theme, size: { width: 420, height: 800 } });
        }
        return rows;
    }

    function test_pictures(data) {
        const quickSetup = openQuickSetup({ id: "room-1", name: "Team room", sixteenByNineVideos: true }, data.size);
        window.settings.darkTheme.value = data.theme === "dark";
        window.settings.a11yTheme.value = data.theme === "accessible";
        const picture = findChild(quickSetup, "CameraPreview picture");
        tryVerify(() => picture.opacity === 1, 10000, "the camera's picture shows");
        wait(DesignTokens.timeDurationSlow + 100);
        waitForRendering(window.contentItem);
        const folder = TestHelper.screenshotFolder("quick_setup");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/quick_setup_" + data.tag + ".png";
        verify(TestHelper.grabWindow(window, path), path);
        // The picture is the test camera's, not one colour.
        const preview = findChild(quickSetup, "QuickSetupView preview");
        const origin = preview.mapToItem(window.contentItem, 0, 0);
        const colours = {};
        for (const [fx, fy] of [[0.25, 0.25], [0.75, 0.25], [0.25, 0.75], [0.75, 0.75]])
            colours[TestHelper.pixel(path, Math.round(origin.x + fx * preview.width),
                                     Math.round(origin.y + fy * preview.height))] = true;
        verify(Object.keys(colours).length >= 3, data.tag + ": " + Object.keys(colours));
    }

    Component {
        id: cachedComponent

        CachedRoomInfo {}
    }

    QtObject {
        id: stub

        property var currentRoom: QtObject {
            property string name: "Team room"
        }
        readonly property QtObject video: QtObject {
            id: stubVideo

            property real faceVideoAspectRatio: 0
        }
    }
}
