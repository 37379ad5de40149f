import QtQuick
import QtTest
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The audio and video device lists, the speaker and microphone options and
// the audio device menu's header, footer and empty state, in the product's
// main window over the test App's device manager stand-in and device models.
TestCase {
    id: testCase

    // The main window, reached as "app" by the rows made here.
    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager

    name: "DeviceLists"
    when: windowShown

    function headsetDevices() {
        AppFixtures.setAudioDevices([{ id: "default-in", name: "Default", isDefault: true },
                                     { id: "hs-in", name: "USB Headset Microphone" },
                                     { id: "mic", name: "Desk Microphone" }],
                                    [{ id: "default-out", name: "Default", isDefault: true },
                                     { id: "hs-out", name: "USB Headset", isLikelyHeadset: true },
                                     { id: "spk", name: "Loudspeakers" }]);
    }
    function input(id) {
        return manager.inputDeviceModel.findDevice(id, "");
    }
    function output(id) {
        return manager.outputDeviceModel.findDevice(id, "");
    }

    function init() {
        AppFixtures.setEchoCancellationAvailable(true);
        headsetDevices();
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
        manager.muteOutput = false;
        manager.playTestSound = false;
        manager.volumeOutputModifier = 1;
        manager.inputState = AudioDeviceManager.Closed;
        manager.outputState = AudioDeviceManager.Closed;
    }
    function cleanup() {
        manager.playTestSound = false;
        manager.inputDevice = null;
        manager.outputDevice = null;
        if (host)
            host.destroy();
        host = null;
        wait(0);
        app.settings.lastSelectedAudioInputDevice.value = "";
        app.settings.lastSelectedAudioInputDeviceName.value = "";
        app.settings.lastSelectedAudioOutputDevice.value = "";
        app.settings.lastSelectedAudioOutputDeviceName.value = "";
        app.destroy();
        wait(0);
        app = null;
        AppFixtures.setEchoCancellationAvailable(true);
    }

    function make(component, properties) {
        const item = component.createObject(host.column, properties || {});
        verify(item, "made");
        return item;
    }
    function open(accordion) {
        accordion.open();
        tryVerify(() => accordion.expanded);
        waitForRendering(accordion);
    }
    function rowsOf(item, typeCheck) {
        const found = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (typeCheck(child))
                    found.push(child);
                walk(child);
            }
        };
        walk(item);
        return found;
    }
    function rowNamed(item, text) {
        const rows = rowsOf(item, child => child.text === text && child.checkable !== undefined);
        return rows.length > 0 ? rows[0] : null;
    }
    function selectOutput(id) {
        app.audio.setOutputDevice(output(id));
        tryVerify(() => app.settingsAudioOutputDevice.isReady && app.settingsAudioOutputDevice.deviceId === id, 3000);
    }

    Component {
        id: hostComponent

        Flickable {
            readonly property alias column: columnItem

            anchors.fill: parent
            contentHeight: columnItem.height
            z: 100

            Rectangle {
                color: DesignTokens.colorBackgroundPanelBase
                height: Math.max(parent.height, columnItem.height)
                width: parent.width
            }
            Column {
                id: columnItem

                width: 400
            }
        }
    }
    Component {
        id: audioSelection

        ListItemsAudioDeviceSelection {}
    }
    Component {
        id: deviceSelection

        ListItemsDeviceSelection {}
    }
    Component {
        id: speakerOptions

        ListItemsSpeakerOptions {}
    }
    Component {
        id: microphoneOptions

        ListItemsMicrophoneOptions {}
    }
    Component {
        id: volumeSlider

        ListItemSliderSpeakerVolume {
            text: "Volume"
            width: 400
        }
    }
    Component {
        id: menuEntry

        ListItemSelectMenuRadioButtonAudioDevice {
            width: 300
        }
    }
    Component {
        id: header

        HeaderAudioDeviceSelect {}
    }
    Component {
        id: footer

        FooterAudioDeviceSelect {}
    }
    Component {
        id: emptyState

        EmptyStateAudioDeviceSelect {}
    }
    Component {
        id: cameraSelection

        ListItemVideoDeviceSelection {}
    }
    Component {
        id: communication

        ListItemsCommunicationDeviceSelection {}
    }

    function test_only_the_default_entry_hides_the_headset_accordion() {
        AppFixtures.setAudioDevices([{ id: "default-in", name: "Default", isDefault: true }],
                                    [{ id: "default-out", name: "Default", isDefault: true }]);
        const list = make(audioSelection);
        compare(app.audio.linkedAudioDeviceProxyModel.size, 1, "the default entry only");
        compare(list.headsetAccordion.visible, false);
        headsetDevices();
        tryCompare(list.headsetAccordion, "visible", true);
        compare(list.visible, true);
    }

    function test_a_headset_checks_its_entry_and_a_foreign_microphone_brings_back_custom_setup() {
        const list = make(audioSelection);
        open(list.headsetAccordion);
        const custom = rowNamed(list.headsetAccordion, "Custom setup");
        verify(custom, "the custom setup entry");
        compare(custom.visible, true);
        compare(custom.checked, true);
        compare(list.headsetAccordion.description, "No headset selected");
        const headset = rowsOf(list.headsetAccordion, child => child.device === output("hs-out"))[0];
        verify(headset, "the headset entry");
        compare(headset.text, "USB Headset Microphone");
        mouseClick(headset);
        compare(manager.outputDevice, output("hs-out"));
        compare(manager.inputDevice, input("hs-in"), "its companion microphone");
        compare(headset.checked, true);
        compare(custom.visible, false);
        compare(list.headsetAccordion.description, "USB Headset Microphone");
        app.audio.setInputDevice(input("mic"));
        compare(headset.checked, false);
        compare(custom.visible, true);
        compare(custom.checked, true);
        compare(list.headsetAccordion.description, "No headset selected");
    }

    function test_without_a_microphone_the_accordion_is_disabled() {
        AppFixtures.setAudioDevices([], [{ id: "spk", name: "Loudspeakers" }]);
        const list = make(audioSelection);
        compare(list.microphoneAccordion.enabled, false);
        compare(list.microphoneAccordion.text, "No microphone available");
        compare(list.microphoneAccordion.description, "Plug in a microphone");
        compare(list.speakerAccordion.enabled, true);
        AppFixtures.setAudioDevices([], []);
        compare(list.speakerAccordion.text, "No speaker available");
        compare(list.speakerAccordion.description, "Plug in a speaker");
    }

    function test_microphone_and_speaker_entries_choose_their_device() {
        const list = make(audioSelection);
        open(list.microphoneAccordion);
        const desk = rowNamed(list.microphoneAccordion, "Desk Microphone");
        verify(desk);
        mouseClick(desk);
        compare(manager.inputDevice, input("mic"));
        compare(desk.checked, true);
        compare(list.microphoneAccordion.description, "Desk Microphone");
        open(list.speakerAccordion);
        const speakers = rowNamed(list.speakerAccordion, "Loudspeakers");
        mouseClick(speakers);
        compare(manager.outputDevice, output("spk"));
        compare(list.speakerAccordion.description, "Loudspeakers");
        app.audio.setInputDevice(input("default-in"));
        compare(list.microphoneAccordion.description, manager.inputDevice.mappedDevice
                ? app.audio.deviceNameProcessor.getUserFriendlyDeviceName(manager.inputDevice.mappedDevice)
                : "Same as system", "the default entry by the device it stands for");
    }

    function test_a_muted_output_reads_speaker_muted_and_the_volume_unmutes_it() {
        selectOutput("spk");
        const list = make(audioSelection);
        manager.volumeOutputModifier = 0.2;
        manager.muteOutput = true;
        compare(list.speakerAccordion.description, "Speaker muted");
        compare(list.speakerAccordion.icon.name, Icons.iconVolumeOff);
        verify(Qt.colorEqual(list.speakerAccordion.iconColor, DesignTokens.colorFeedbackWarningBase));
        open(list.speakerAccordion);
        verify(Qt.colorEqual(list.speakerAccordion.iconColorExpanded, DesignTokens.colorFeedbackWarningBase));
        const slider = rowsOf(list.speakerAccordion, child => child.lowVolumeThreshold !== undefined)[0];
        verify(slider, "the volume slider");
        slider.slider.increase();
        compare(manager.muteOutput, false);
        compare(list.speakerAccordion.description, "Loudspeakers");
    }

    function test_volume_looks_data() {
        return [
            { tag: "0.35", volume: 0.35, handle: "warning", icon: "down", iconWarning: false },
            { tag: "0.45", volume: 0.45, handle: "info", icon: "down", iconWarning: false },
            { tag: "1.15", volume: 1.15, handle: "warning", icon: "up", iconWarning: true },
            { tag: "1.05", volume: 1.05, handle: "info", icon: "up", iconWarning: true },
            { tag: "0", volume: 0, handle: "warning", icon: "off", iconWarning: false },
        ];
    }
    function test_volume_looks(data) {
        selectOutput("spk");
        const list = make(audioSelection);
        manager.volumeOutputModifier = data.volume;
        open(list.speakerAccordion);
        const slider = rowsOf(list.speakerAccordion, child => child.lowVolumeThreshold !== undefined)[0];
        verify(Qt.colorEqual(slider.slider.colorHandle, data.handle === "warning" ? DesignTokens.colorBackgroundSliderHandleWarning
                                                                                 : DesignTokens.colorBackgroundSliderHandleInfo), "handle");
        compare(list.speakerAccordion.icon.name, data.icon === "down" ? Icons.iconVolumeDown
                                                : data.icon === "off" ? Icons.iconVolumeOff : Icons.iconVolumeUp);
        verify(Qt.colorEqual(list.speakerAccordion.iconColorExpanded, data.iconWarning ? DesignTokens.colorFeedbackWarningBase
                                                                                      : DesignTokens.colorIconPrimary), "icon colour");
        fuzzyCompare(slider.value, data.volume, 1e-6);
    }

    function test_the_slider_follows_another_devices_stored_level_and_unmutes() {
        selectOutput("spk");
        const slider = make(volumeSlider);
        slider.setValue(0.5);
        fuzzyCompare(app.settingsAudioOutputDevice.levelVolume.value, 0.5, 1e-6);
        tryVerify(() => Math.abs(manager.volumeOutputModifier - 0.5) < 1e-6, 2000, "the level reaches the pipeline");
        // Stored in the device's file before another device is chosen.
        const file = app.settingsAudioOutputDevice.filename;
        tryVerify(() => Math.abs(Number(SettingsFiles.value(file, "LevelVolume")) - 0.5) < 1e-6, 5000, "stored in " + file);
        manager.muteOutput = true;
        selectOutput("hs-out");
        tryVerify(() => Math.abs(slider.value - 1) < 1e-6, 2000, "the other device's level");
        compare(manager.muteOutput, false);
        selectOutput("spk");
        tryVerify(() => Math.abs(slider.value - 0.5) < 1e-6, 2000, "back to the first device's level: " + slider.value + " "
                  + manager.volumeOutputModifier + " " + app.settingsAudioOutputDevice.levelVolume.value + " "
                  + SettingsFiles.value(app.settingsAudioOutputDevice.filename, "LevelVolume"));
    }

    function test_the_slider_keeps_to_its_range_data() {
        return [
            { tag: "not a number", given: NaN, shown: 0.7 },
            { tag: "below", given: -3, shown: 0 },
            { tag: "above", given: 5, shown: 1.2 },
            { tag: "infinite", given: Infinity, shown: 1.2 },
        ];
    }
    function test_the_slider_keeps_to_its_range(data) {
        selectOutput("spk");
        const slider = make(volumeSlider);
        slider.setValue(0.7);
        manager.volumeOutputModifier = data.given;
        fuzzyCompare(slider.value, data.shown, 1e-6);
        verify(Number.isFinite(app.settingsAudioOutputDevice.levelVolume.value), "never a stored NaN");
        verify(app.settingsAudioOutputDevice.levelVolume.value >= 0 && app.settingsAudioOutputDevice.levelVolume.value <= 1.2);
        compare(slider.slider.Accessible.name, "Speaker volume");
        compare(slider.suffix.text, "%");
    }

    function test_no_echo_cancellation_switch_without_echo_cancellation() {
        const withIt = make(microphoneOptions);
        const switches = rowsOf(withIt, child => child.text === "Echo cancellation" && child.controlIndicatorSwitch !== undefined);
        compare(switches.length, 1);
        compare(switches[0].visible, true);
        withIt.destroy();
        AppFixtures.setEchoCancellationAvailable(false);
        const without = make(microphoneOptions);
        const isSwitch = child => child.controlIndicatorSwitch !== undefined && child.visible;
        compare(rowsOf(without, child => child.text === "Echo cancellation" && isSwitch(child)).length, 0);
        compare(rowsOf(without, child => child.text === "Noise cancellation" && isSwitch(child)).length, 1);
    }

    function test_the_processing_switches_toggle_the_device_settings() {
        selectOutput("spk");
        app.audio.setInputDevice(input("mic"));
        tryVerify(() => app.settingsAudioInputDevice.isReady && app.settingsAudioInputDevice.deviceId === "mic", 3000);
        const options = make(microphoneOptions);
        const echo = rowsOf(options, child => child.text === "Echo cancellation" && child.controlIndicatorSwitch !== undefined)[0];
        const noise = rowsOf(options, child => child.text === "Noise cancellation" && child.controlIndicatorSwitch !== undefined)[0];
        const echoBefore = app.settingsAudioOutputDevice.enableAEC.value;
        const noiseBefore = app.settingsAudioInputDevice.enableDenoiser.value;
        compare(echo.checked, echoBefore);
        mouseClick(echo);
        compare(app.settingsAudioOutputDevice.enableAEC.value, !echoBefore);
        compare(manager.aecEnabled, !echoBefore);
        mouseClick(noise);
        compare(app.settingsAudioInputDevice.enableDenoiser.value, !noiseBefore);
        compare(noise.checked, !noiseBefore);
        mouseClick(echo);
        mouseClick(noise);
    }

    function test_hiding_the_speaker_options_stops_the_test_tone() {
        const options = make(speakerOptions);
        const testRow = rowsOf(options, child => child.objectName === "ListItemsSpeakerOptions test tone")[0];
        compare(testRow.text, "Test speaker");
        mouseClick(testRow);
        compare(manager.playTestSound, true);
        compare(testRow.text, "Stop test tone");
        options.show = false;
        compare(manager.playTestSound, false);
        options.show = true;
        mouseClick(testRow);
        compare(manager.playTestSound, true);
        mouseClick(testRow);
        compare(manager.playTestSound, false);
    }

    function test_camera_choice_and_its_preview() {
        AppFixtures.setVideoDevices([]);
        const camera = make(cameraSelection);
        compare(camera.enabled, false);
        compare(camera.text, "No camera connected");
        compare(camera.description, "Plug in a camera");
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Desk camera", uniqueName: "desk" },
                                     { type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Room camera", uniqueName: "room" }]);
        tryCompare(camera, "enabled", true);
        compare(camera.text, "Camera");
        open(camera);
        const room = rowNamed(camera, "Room camera");
        verify(room, "the second camera's entry");
        mouseClick(room);
        tryCompare(camera, "description", "Room camera");
        compare(room.checked, true);
        compare(Platform.osSupportsParallelCameraAccess, true);
        const preview = rowsOf(camera, child => child.objectName === "ListItemVideoDeviceSelection preview")[0];
        tryCompare(preview, "status", Loader.Ready);
        compare(preview.height, Math.ceil(preview.width / app.video.faceVideoAspectRatio));
        camera.close();
        tryCompare(preview, "active", false);
        AppFixtures.setVideoDevices([]);
    }

    function test_the_communication_devices_stay_hidden() {
        const list = make(communication);
        compare(manager.communicationDeviceModel.isSupported, false);
        compare(list.visible, false);
    }

    function test_long_names_elide_and_a_hundred_devices_scroll() {
        const longName = "Microphone " + "x".repeat(989);
        const inputs = [{ id: "long", name: longName }];
        for (let i = 0; i < 99; ++i)
            inputs.push({ id: "mic" + i, name: "Microphone " + i });
        AppFixtures.setAudioDevices(inputs, [{ id: "spk", name: "Loudspeakers" }]);
        const list = make(audioSelection);
        open(list.microphoneAccordion);
        const row = rowNamed(list.microphoneAccordion, longName);
        verify(row, "the long name's row");
        verify(row.primaryText.truncated, "elided");
        compare(row.primaryText.lineCount, 1, "one line");
        tryVerify(() => host.contentHeight > host.height * 3, 3000, "taller than the window");
        host.contentY = host.contentHeight - host.height;
        verify(host.contentY > 0, "scrolled");
        const entry = make(menuEntry, { audioDevice: input("long") });
        verify(entry.primaryText.lineCount <= 2, "at most two lines in a menu");
        verify(entry.primaryText.truncated);
    }

    function test_menu_entries_show_the_pair_and_a_failure_when_checked() {
        const entry = make(menuEntry, { audioDevice: output("hs-out"),
                                       deviceType: ListItemSelectMenuRadioButtonAudioDevice.Output });
        const pair = rowsOf(entry, child => child.objectName === "ListItemSelectMenuRadioButtonAudioDevice pair")[0];
        const failure = rowsOf(entry, child => child.objectName === "ListItemSelectMenuRadioButtonAudioDevice failure")[0];
        compare(entry.text, "USB Headset");
        app.audio.setOutputDeviceWithCompanion(output("hs-out"));
        entry.checked = true;
        compare(pair.visible, true);
        compare(pair.name, Icons.iconHeadsetMic, "a likely headset");
        compare(failure.visible, false);
        manager.inputState = AudioDeviceManager.Error;
        compare(failure.visible, false, "an output entry fails with the output only");
        manager.outputState = AudioDeviceManager.Error;
        compare(failure.visible, true);
        entry.deviceType = ListItemSelectMenuRadioButtonAudioDevice.Linked;
        manager.outputState = AudioDeviceManager.Closed;
        compare(failure.visible, true, "a linked entry fails with either");
        entry.checked = false;
        compare(failure.visible, false);
    }

    function test_header_title_tabs_and_the_linked_outline_data() {
        return [
            { tag: "only a microphone", inputs: [{ id: "mic", name: "Desk Microphone" }], outputs: [],
              title: "Select a microphone", tabs: false },
            { tag: "only a speaker", inputs: [], outputs: [{ id: "spk", name: "Loudspeakers" }],
              title: "Select a speaker", tabs: false },
            { tag: "no device", inputs: [], outputs: [], title: "", tabs: false },
            { tag: "both", inputs: [{ id: "mic", name: "Desk Microphone" }], outputs: [{ id: "spk", name: "Loudspeakers" }],
              title: "", tabs: true },
        ];
    }
    function test_header_title_tabs_and_the_linked_outline(data) {
        AppFixtures.setAudioDevices(data.inputs, data.outputs);
        const head = make(header);
        compare(head.title.visible ? head.title.text : "", data.title);
        compare(head.tabBar.visible, data.tabs);
        const empty = make(emptyState);
        compare(empty.show, false, "the controller shows it");
        compare(empty.text, "No audio devices found");
    }

    function test_no_outline_on_the_checked_linked_tab() {
        const head = make(header);
        const outline = rowsOf(head, child => child.objectName === "HeaderAudioDeviceSelect linked outline")[0];
        compare(head.tabBarButtonLinkedDevices.visible, true);
        compare(outline.visible, false, "no pair chosen");
        app.audio.setOutputDeviceWithCompanion(output("hs-out"));
        compare(outline.visible, true, "a pair, another tab active");
        head.tabBarButtonLinkedDevices.checked = true;
        compare(outline.visible, false, "the linked tab active");
        compare(head.tabBar.Accessible.name,
                "Menu for selecting among connected audio devices such as headsets, speakers, and microphones.");
    }

    function test_footer_swaps_options_and_shows_the_hints() {
        const foot = make(footer);
        compare(foot.microphoneOptions.visible, true);
        compare(foot.speakerOptions.visible, false);
        compare(foot.audioInfoMessageFeed.height, 0);
        foot.microphoneOptions.show = false;
        foot.speakerOptions.show = true;
        compare(foot.speakerOptions.visible, true);
        manager.inputState = AudioDeviceManager.Error;
        manager.outputState = AudioDeviceManager.Error;
        const failure = foot.audioInfoMessageFeed.activationFailureRow;
        compare(failure.visible, true);
        compare(failure.text, "Your microphone cannot be activated.\nYour speaker cannot be activated.");
        waitForRendering(foot);
        verify(failure.primaryText.lineCount >= 2, "two lines in one row");
        AppFixtures.setAudioDevices([], [{ id: "spk", name: "Loudspeakers" }]);
        compare(foot.audioInfoMessageFeed.missingDeviceRow.visible, true);
        compare(foot.audioInfoMessageFeed.missingDeviceRow.text,
                "Connect a microphone if you want to be able to speak in the conference room.");
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], []);
        compare(foot.audioInfoMessageFeed.missingDeviceRow.text,
                "Connect a speaker if you want to hear participants in the conference room.");
    }

    function test_pictures_and_names_data() {
        return [
            { tag: "light", dark: false, accessible: false },
            { tag: "dark", dark: true, accessible: false },
            { tag: "accessible", dark: false, accessible: true },
        ];
    }
    function test_pictures_and_names(data) {
        app.settings.darkTheme.value = data.dark;
        app.settings.a11yTheme.value = data.accessible;
        app.audio.setOutputDeviceWithCompanion(output("hs-out"));
        const list = make(deviceSelection);
        open(list.audioDeviceSelection.speakerAccordion);
        const head = make(header);
        const foot = make(footer);
        waitForRendering(host);
        compare(TestHelper.unnamedControls(host).join(", "), "");
        const folder = TestHelper.screenshotFolder("device_lists");
        if (folder !== "")
            verify(TestHelper.grabWindow(app, folder + "/device_lists_" + data.tag + ".png"));
        app.settings.darkTheme.value = false;
        app.settings.a11yTheme.value = false;
    }
}
