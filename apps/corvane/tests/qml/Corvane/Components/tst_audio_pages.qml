import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The audio and video settings pages in the product's main window over the
// test App's device manager stand-in and device models: the rows a desktop
// shows, noise cancellation following the chosen microphone's own settings,
// the camera accordion without cameras, the screen-share quality given on the
// command line, and the pages' pictures.
TestCase {
    id: testCase

    // The main window, reached as "app" by the pages made here.
    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager
    property var page: null

    name: "AudioPages"
    when: windowShown

    function devices() {
        AppFixtures.setAudioDevices([{ id: "default-in", name: "Default", isDefault: true },
                                     { id: "mic-a", name: "Desk Microphone" },
                                     { id: "mic-b", name: "Webcam Microphone" }],
                                    [{ id: "default-out", name: "Default", isDefault: true },
                                     { id: "spk", name: "Loudspeakers" }]);
    }
    function makeWindow() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
    }
    function dropWindow() {
        if (page)
            page.destroy();
        page = null;
        manager.inputDevice = null;
        manager.outputDevice = null;
        if (host)
            host.destroy();
        host = null;
        wait(0);
        if (app) {
            app.settings.lastSelectedAudioInputDevice.value = "";
            app.settings.lastSelectedAudioInputDeviceName.value = "";
            app.settings.lastSelectedAudioOutputDevice.value = "";
            app.settings.lastSelectedAudioOutputDeviceName.value = "";
            app.settings.screenShareQuality.value = "medium";
            app.destroy();
        }
        wait(0);
        app = null;
    }
    function init() {
        AppFixtures.setEchoCancellationAvailable(true);
        AppFixtures.setScreenshareQualityOverride("");
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Test picture",
                                       uniqueName: "test-picture" }]);
        devices();
        makeWindow();
    }
    function cleanup() {
        dropWindow();
        AppFixtures.setScreenshareQualityOverride("");
        AppFixtures.setVideoDevices([]);
    }

    function show(component) {
        page = component.createObject(host, { width: 400, height: host.height });
        verify(page, "made");
        page.visible = true;
        page.active = true;
        tryVerify(() => page.contentItem !== null, 5000);
        waitForRendering(page);
        return page;
    }
    // Clicks |row| once it stands still inside the window (an opening
    // accordion grows and scrolls its rows into place).
    function clickRow(row) {
        let last = null;
        tryVerify(() => {
            const at = row.mapToItem(null, 0, 0);
            const still = last !== null && at.x === last.x && at.y === last.y;
            last = at;
            return still && row.visible && at.y >= 0 && at.y + row.height <= app.height;
        }, 5000, "the row stands still in view");
        mouseClick(row);
    }
    function named(name) {
        const found = findChild(page, name);
        verify(found, name);
        return found;
    }
    function selectInput(id) {
        app.audio.setInputDevice(manager.inputDeviceModel.findDevice(id, ""));
        tryVerify(() => app.settingsAudioInputDevice.isReady && app.settingsAudioInputDevice.deviceId === id, 3000);
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("audio_pages");
        if (folder === "")
            return;
        wait(100);
        waitForRendering(page);
        verify(TestHelper.grabWindow(app, folder + "/" + name + ".png"));
    }

    Component {
        id: hostComponent

        Rectangle {
            color: DesignTokens.colorBackgroundPanelBase
            height: parent ? parent.height : 0
            width: 400
            z: 100
        }
    }
    Component {
        id: audioPage

        ListSubViewAudioSettings {}
    }
    Component {
        id: videoPage

        ListSubViewVideoSettings {}
    }
    Component {
        id: devicesPage

        ListSubViewInputDevices {}
    }
    SignalSpy {
        id: expertSpy

        signalName: "goToExpertAudioSettings"
    }

    // On a desktop the device accordions hold the microphone test, so no row
    // of its own stands on the page; the switches and the way on are there.
    function test_audio_page_rows() {
        show(audioPage);
        compare(page.title, "Audio");
        verify(named("ListSubViewAudioSettings devices").visible);
        verify(!named("ListSubViewAudioSettings communication devices").visible);
        verify(!named("ListSubViewAudioSettings microphone test").visible, "no separate microphone test");
        compare(named("ListSubViewAudioSettings echo cancellation").text, "Echo cancellation");
        verify(named("ListSubViewAudioSettings echo cancellation").visible);
        compare(named("ListSubViewAudioSettings noise cancellation").text, "Noise cancellation");
        const enter = named("ListSubViewAudioSettings advanced settings");
        compare(enter.text, "Advanced settings");
        compare(enter.description, "Advanced audio settings and diagnostics.");
        expertSpy.target = page;
        expertSpy.clear();
        clickRow(enter);
        compare(expertSpy.count, 1);
        compare(TestHelper.unnamedControls(page), []);
    }

    // Without echo cancellation in the audio system its switch is gone.
    function test_echo_cancellation_needs_the_audio_system() {
        dropWindow();
        AppFixtures.setEchoCancellationAvailable(false);
        makeWindow();
        show(audioPage);
        verify(!named("ListSubViewAudioSettings echo cancellation").visible);
        verify(named("ListSubViewAudioSettings noise cancellation").visible);
    }

    // Each microphone keeps its own "Noise cancellation"; choosing another
    // shows the value stored for it, and a click writes that device's file.
    function test_noise_cancellation_follows_the_microphone() {
        selectInput("mic-a");
        app.settingsAudioInputDevice.enableDenoiser.value = false;
        selectInput("mic-b");
        app.settingsAudioInputDevice.enableDenoiser.value = true;
        show(audioPage);
        const toggle = named("ListSubViewAudioSettings noise cancellation");
        verify(toggle.checked, "mic-b's value");
        selectInput("mic-a");
        tryCompare(toggle, "checked", false);
        clickRow(toggle);
        compare(app.settingsAudioInputDevice.enableDenoiser.value, true);
        tryCompare(toggle, "checked", true);
        selectInput("mic-b");
        clickRow(toggle);
        compare(app.settingsAudioInputDevice.enableDenoiser.value, false, "mic-b's own file");
        selectInput("mic-a");
        tryCompare(toggle, "checked", true);
    }

    function test_video_page_rows() {
        show(videoPage);
        compare(page.title, "Video");
        const camera = named("ListItemVideoDeviceSelection");
        compare(camera.text, "Camera");
        verify(camera.enabled);
        verify(named("ListSubViewVideoSettings qualities").visible);
        compare(named("ListSubViewVideoSettings screen share").text, "Screen share bandwidth usage");
        compare(named("ListSubViewVideoSettings second camera").text, "Second camera quality");
        compare(named("ListSubViewVideoSettings improve video quality").text, "Improve video quality");
        compare(named("ListSubViewVideoSettings improve video quality").description,
                "Improves the quality of videos by adjusting color and sharpness.");
        verify(named("ListSubViewVideoSettings improve video quality").visible);
        verify(named("ListItemSwitchMirrorLocalVideo").visible);
        verify(!named("ListSubViewVideoSettings legacy camera").visible, "the legacy camera group is for Windows");
        compare(TestHelper.unnamedControls(page), []);
    }

    function test_no_camera_connected() {
        AppFixtures.setVideoDevices([]);
        show(videoPage);
        const camera = named("ListItemVideoDeviceSelection");
        tryCompare(camera, "text", "No camera connected");
        verify(!camera.enabled);
    }

    // The switch rows write the negation of their setting.
    function test_video_switches_data() {
        return [
            { tag: "improve video quality", row: "ListSubViewVideoSettings improve video quality",
              setting: () => app.settings.enableVideoPostProcessing },
            { tag: "mirror", row: "ListItemSwitchMirrorLocalVideo", setting: () => app.settings.mirrorLocalVideo }
        ];
    }
    function test_video_switches(data) {
        show(videoPage);
        const setting = data.setting();
        const before = setting.value === true;
        const row = named(data.row);
        compare(row.checked, before);
        clickRow(row);
        compare(setting.value, !before);
        tryCompare(row, "checked", !before);
        clickRow(row);
        compare(setting.value, before);
    }

    function radio(accordion, quality) {
        return named("ListSubViewVideoSettings " + accordion + " " + quality);
    }
    function iconAngle() {
        return named("ListSubViewVideoSettings screen share").icon.transform[0].angle;
    }

    // Without a quality on the command line the stored one is checked and a
    // click changes it; "Reduced" mirrors the accordion's icon.
    function test_screen_share_quality_choice() {
        show(videoPage);
        named("ListSubViewVideoSettings screen share").open();
        tryVerify(() => findChild(page, "ListSubViewVideoSettings screen share low") !== null);
        compare(radio("screen share", "low").text, "Reduced");
        compare(radio("screen share", "medium").text, "Normal");
        verify(radio("screen share", "medium").checked);
        compare(iconAngle(), 0);
        clickRow(radio("screen share", "low"));
        compare(app.settings.screenShareQuality.value, "low");
        tryVerify(() => radio("screen share", "low").checked && !radio("screen share", "medium").checked);
        compare(iconAngle(), 180);
        clickRow(radio("screen share", "medium"));
        tryVerify(() => radio("screen share", "medium").checked);
        compare(iconAngle(), 0);
    }

    // With "low" on the command line "Reduced" stays checked and the icon
    // mirrored whatever the user picks; the pick is stored all the same.
    function test_screen_share_quality_override() {
        dropWindow();
        AppFixtures.setScreenshareQualityOverride("low");
        makeWindow();
        show(videoPage);
        named("ListSubViewVideoSettings screen share").open();
        tryVerify(() => findChild(page, "ListSubViewVideoSettings screen share low") !== null);
        verify(radio("screen share", "low").checked);
        verify(!radio("screen share", "medium").checked);
        compare(iconAngle(), 180);
        clickRow(radio("screen share", "medium"));
        compare(app.settings.screenShareQuality.value, "medium", "the choice is stored");
        wait(50);
        verify(radio("screen share", "low").checked);
        verify(!radio("screen share", "medium").checked);
        compare(iconAngle(), 180);
        grab("video-override-low");
    }

    function test_second_camera_quality_data() {
        return [
            { tag: "480p", quality: "low" },
            { tag: "720p", quality: "medium" },
            { tag: "1080p", quality: "high" }
        ];
    }
    function test_second_camera_quality(data) {
        app.settings.actionCamQuality.value = data.quality === "high" ? "low" : "high";
        show(videoPage);
        named("ListSubViewVideoSettings second camera").open();
        tryVerify(() => findChild(page, "ListSubViewVideoSettings second camera " + data.quality) !== null);
        const row = radio("second camera", data.quality);
        compare(row.text, data.tag);
        verify(!row.checked);
        clickRow(row);
        compare(app.settings.actionCamQuality.value, data.quality);
        tryVerify(() => row.checked);
        app.settings.actionCamQuality.value = "medium";
    }

    // The device page of the welcome view: both lists where audio devices
    // can be chosen, else titled for the camera alone.
    function test_device_page_title_data() {
        return [
            { tag: "with audio device selection", audio: true, title: "Camera and audio settings" },
            { tag: "without audio device selection", audio: false, title: "Camera settings" }
        ];
    }
    function test_device_page_title(data) {
        page = devicesPage.createObject(host, { width: 400, height: host.height, audioDeviceSelectionSupported: data.audio });
        page.visible = true;
        page.active = true;
        tryVerify(() => page.contentItem !== null, 5000);
        compare(page.title, data.title);
        const lists = named("ListSubViewInputDevices devices");
        // Shown once laid out with content.
        tryVerify(() => lists.visible, 5000);
        verify(lists.audioDeviceSelection.visible, "the desktop's audio accordions");
        verify(lists.videoDeviceSelection.visible);
        compare(TestHelper.unnamedControls(page), []);
    }

    function test_pictures_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true }
        ];
    }
    function test_pictures(data) {
        app.settings.darkTheme.value = data.dark;
        tryCompare(DesignTokens, "darkTheme", data.dark);
        selectInput("mic-a");
        show(audioPage);
        const devices = named("ListSubViewAudioSettings devices");
        devices.microphoneAccordion.open();
        tryVerify(() => devices.microphoneAccordion.expanded);
        grab("audio-" + data.tag);
        page.destroy();
        page = null;
        show(videoPage);
        named("ListItemVideoDeviceSelection").open();
        named("ListSubViewVideoSettings second camera").open();
        grab("video-" + data.tag);
        app.settings.darkTheme.value = false;
    }
}
