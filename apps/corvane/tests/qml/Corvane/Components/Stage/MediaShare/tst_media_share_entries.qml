import QtQuick
import QtTest
import Corvane.Components.Stage.MediaShare
import Corvane.Settings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The media share menu's root entries over a video controller whose platform
// flags the test sets: which entries are there, their texts, names and
// enabled states, the sound toggles and when a sound choice takes effect.
Item {
    height: 700
    width: 900

    AppStub {
        id: app

        property bool regionSelectionWindowOpen: false
        readonly property DynSettingsApp settings: DynSettingsApp {}

        property QtObject audio: QtObject {
            property QtObject systemAudioCapture: QtObject {
                property var calls: []
                property bool isFeatureAvailable: false
                property int typeForActionCamSharing: SystemAudioCapture.NoApplication
                property int typeForApplicationSharing: SystemAudioCapture.NoApplication
                property int typeForRegionSharing: SystemAudioCapture.NoApplication
                property int typeForScreenSharing: SystemAudioCapture.NoApplication

                function startSystemCapture() {
                    calls = calls.concat(["startSystemCapture"]);
                }
                function stopCapture() {
                    calls = calls.concat(["stopCapture"]);
                }
            }
        }
        property QtObject video: QtObject {
            property bool actionCamInputPossible: true
            property bool applicationCaptureSupported: true
            property bool enableApplicationInput: false
            property bool enableScreenInput: false
            property bool enableSecondCamInput: false
            property bool flatScreenCaptureSupported: false
            property bool mediaShareInputEnabled: false
            property bool multiScreenCaptureSupported: true
            property bool regionCaptureSupported: true
            property int secondCameraCaptureDeviceCount: 1
            property bool secondCameraCaptureSupported: true
            property var selectedScreenCaptureDevice: null
            readonly property int selectedScreenCaptureDeviceType: selectedScreenCaptureDevice
                                                                   ? selectedScreenCaptureDevice.type
                                                                   : VideoDeviceInfo.Invalid
            property bool screenInputPossible: true
            property var toggled: []
            readonly property QtObject screenCapture: QtObject {
                property bool captureAudio: false
                property var device: null
                property bool isAudioCaptureAvailable: false
            }
            readonly property VideoDeviceFilterProxyModel screenCaptureDeviceProxyModel: VideoDeviceFilterProxyModel {
                allowedTypes: [VideoDeviceInfo.Screen]
                sourceModel: App.videoDeviceManager
            }

            function toggleMediaDeviceInput(device) {
                toggled = toggled.concat([device]);
                return true;
            }
        }
    }

TestCase {
    id: testCase

    name: "MediaShareEntries"
    when: windowShown

    function entries(options) {
        const found = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (child.objectName === "ListItemMediaShareMenu" && child.visible)
                    found.push(child);
                walk(child);
            }
        };
        walk(options);
        return found;
    }
    function resetVideo() {
        const video = app.video;
        video.actionCamInputPossible = true;
        video.applicationCaptureSupported = true;
        video.enableApplicationInput = false;
        video.enableScreenInput = false;
        video.enableSecondCamInput = false;
        video.flatScreenCaptureSupported = false;
        video.multiScreenCaptureSupported = true;
        video.regionCaptureSupported = true;
        video.secondCameraCaptureDeviceCount = 1;
        video.secondCameraCaptureSupported = true;
        video.selectedScreenCaptureDevice = null;
        video.screenInputPossible = true;
        video.toggled = [];
        video.screenCapture.isAudioCaptureAvailable = false;
        video.screenCapture.captureAudio = false;
        app.audio.systemAudioCapture.isFeatureAvailable = false;
        app.audio.systemAudioCapture.typeForRegionSharing = SystemAudioCapture.NoApplication;
        app.audio.systemAudioCapture.typeForScreenSharing = SystemAudioCapture.NoApplication;
        app.audio.systemAudioCapture.calls = [];
        app.settings.macScreenShareWithAudio.value = false;
        app.regionSelectionWindowOpen = false;
    }

    function init() {
        resetVideo();
        AppFixtures.setVideoDevices([]);
    }

    function test_entries_table_data() {
        return [
            { tag: "Linux desktop", set: {}, screens: 1,
              texts: ["Screen region", "Application", "Screen", "Second camera"],
              names: ["Share a region of your screen", "Share an application window", "Share all contents of the screen Screen",
                      "Share your secondary camera"] },
            { tag: "no region, no application, no camera", screens: 1,
              set: { regionCaptureSupported: false, applicationCaptureSupported: false, secondCameraCaptureDeviceCount: 0 },
              texts: ["Screen"], names: ["Share all contents of the screen Screen"] },
            { tag: "flat list of two screens", screens: 2,
              set: { flatScreenCaptureSupported: true, multiScreenCaptureSupported: false, regionCaptureSupported: false,
                     applicationCaptureSupported: false, secondCameraCaptureSupported: false },
              texts: ["Screen 1", "Screen 2"],
              names: ["Share all contents of the screen Screen 1", "Share all contents of the screen Screen 2"] },
            { tag: "flat list of one screen", screens: 1,
              set: { flatScreenCaptureSupported: true, multiScreenCaptureSupported: false, regionCaptureSupported: false,
                     applicationCaptureSupported: false, secondCameraCaptureSupported: false },
              texts: ["Screen"], names: ["Share all contents of the screen Screen"] }
        ];
    }
    function test_entries_table(data) {
        // The platform's own screens come first; the flat rows name the
        // devices the list holds.
        const extra = [];
        const systemScreens = app.video.screenCaptureDeviceProxyModel.size;
        for (let i = systemScreens; i < data.screens; ++i)
            extra.push({ type: VideoDeviceInfo.Screen, name: "Screen " + i, uniqueName: "screen-" + i, index: i });
        AppFixtures.setVideoDevices(extra);
        tryVerify(() => app.video.screenCaptureDeviceProxyModel.size === Math.max(systemScreens, data.screens));
        if (app.video.screenCaptureDeviceProxyModel.size !== data.screens)
            skip("the display has more screens than the row needs");
        for (const key in data.set)
            app.video[key] = data.set[key];
        const options = createTemporaryObject(optionsComponent, app);
        const rows = entries(options);
        compare(rows.map(row => row.text), data.texts);
        compare(rows.map(row => TestHelper.accessibleName(row)), data.names);
        compare(TestHelper.unnamedControls(options), []);
    }

    function test_entries_follow_what_may_be_shared() {
        const options = createTemporaryObject(optionsComponent, app);
        let rows = entries(options);
        verify(rows.every(row => row.enabled));
        app.video.screenInputPossible = false;
        app.video.actionCamInputPossible = false;
        rows = entries(options);
        compare(rows.map(row => row.enabled), [true, false, false, false], "the region stays");
        // The region entry took the focus, and the arrow keys move on.
        app.video.screenInputPossible = true;
        app.video.actionCamInputPossible = true;
        const focused = createTemporaryObject(optionsComponent, app);
        rows = entries(focused);
        tryVerify(() => rows[0].activeFocus);
        keyClick(Qt.Key_Down);
        tryVerify(() => rows[1].activeFocus);
        keyClick(Qt.Key_Down);
        tryVerify(() => rows[2].activeFocus);
    }

    // With no entry to go to and the focus off the tab order (on the menu
    // itself), the arrow keys leave the focus where it is and return.
    function test_arrow_keys_without_an_entry_to_go_to() {
        app.video.regionCaptureSupported = false;
        app.video.screenInputPossible = false;
        app.video.actionCamInputPossible = false;
        const scene = createTemporaryObject(sceneWithOthersComponent, app);
        verify(entries(scene.options).every(row => !row.enabled));
        scene.options.forceActiveFocus();
        verify(scene.options.activeFocus);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Up);
        verify(scene.options.activeFocus);
        verify(!scene.other.activeFocus);
    }

    function test_sub_views_and_direct_shares() {
        const options = createTemporaryObject(optionsComponent, app);
        const pushed = [];
        options.selectApplicationShareSubview.connect(() => pushed.push("application"));
        options.selectScreenShareSubview.connect(() => pushed.push("screen"));
        options.selectSecondCameraShareSubview.connect(() => pushed.push("camera"));
        let selected = 0;
        options.itemSelected.connect(() => ++selected);
        const rows = entries(options);
        for (let i = 1; i < rows.length; ++i)
            mouseClick(rows[i]);
        compare(pushed, ["application", "screen", "camera"]);
        compare(app.video.toggled.length, 0);
        mouseClick(rows[0]);
        compare(app.video.toggled.length, 1);
        compare(app.video.toggled[0].type, VideoDeviceInfo.Region);
        compare(selected, 1);
    }

    function test_sound_toggles_follow_the_setting() {
        let options = createTemporaryObject(optionsComponent, app);
        const region = () => entries(options)[0];
        verify(!region().soundToggleLoader.active, "no sound capture");
        app.video.screenCapture.isAudioCaptureAvailable = true;
        verify(!region().soundToggleLoader.active, "the setting is off");
        app.settings.macScreenShareWithAudio.value = true;
        verify(region().soundToggleLoader.active);
        verify(!entries(options)[1].soundToggleLoader.active, "application: none");
        verify(!entries(options)[2].soundToggleLoader.active, "screen with a sub-view: none");
    }

    function test_a_sound_toggle_records_until_its_source_is_shared() {
        app.video.screenCapture.isAudioCaptureAvailable = true;
        app.settings.macScreenShareWithAudio.value = true;
        const options = createTemporaryObject(optionsComponent, app);
        const region = entries(options)[0];
        const toggle = region.soundToggleLoader.item;
        verify(toggle);
        mouseMove(region, 10, 10);
        tryVerify(() => toggle.visible);
        compare(toggle.text, "Enable computer sound sharing");
        mouseClick(toggle);
        compare(app.audio.systemAudioCapture.typeForRegionSharing, SystemAudioCapture.AllApplications);
        compare(toggle.text, "Disable computer sound sharing");
        compare(app.audio.systemAudioCapture.calls, [], "only recorded");
        compare(app.video.screenCapture.captureAudio, false);
        // The region becomes shared: the sound starts.
        app.video.selectedScreenCaptureDevice = region.device;
        app.video.enableScreenInput = true;
        verify(region.checked);
        compare(app.audio.systemAudioCapture.calls, ["startSystemCapture"]);
        compare(app.video.screenCapture.captureAudio, true);
        // Off while shared: stopped at once.
        mouseClick(toggle);
        compare(app.audio.systemAudioCapture.calls, ["startSystemCapture", "stopCapture"]);
        compare(app.video.screenCapture.captureAudio, false);
        // A change of the choice elsewhere is read back.
        app.audio.systemAudioCapture.typeForRegionSharing = SystemAudioCapture.AllApplications;
        compare(region.audioType, SystemAudioCapture.AllApplications);
    }

    Component {
        id: optionsComponent

        MediaShareOptions {
            width: DesignTokens.sizeWidthContextMenuSmall
        }
    }
    // The menu beside another control of the window's tab order.
    Component {
        id: sceneWithOthersComponent

        Item {
            readonly property alias options: optionsItem
            readonly property alias other: otherItem

            height: 400
            width: 400

            MediaShareOptions {
                id: optionsItem

                width: DesignTokens.sizeWidthContextMenuSmall
            }
            Item {
                id: otherItem

                activeFocusOnTab: true
                height: 20
                width: 20
                y: 300
            }
        }
    }
}
}
