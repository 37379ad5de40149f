import QtQuick
import QtTest
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The device drop-downs, the speaker volume row, the right-click menu holders
// and the audio device menu, in the product's main window over the test App's
// device manager stand-in and device models.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager

    name: "DeviceSelects"
    when: windowShown

    function setDevices(inputs, outputs) {
        AppFixtures.setAudioDevices(inputs, outputs);
    }
    function plainDevices() {
        setDevices([{ id: "default-in", name: "Default", isDefault: true }, { id: "mic", name: "Desk Microphone" },
                    { id: "usb", name: "USB Microphone" }],
                   [{ id: "default-out", name: "Default", isDefault: true }, { id: "spk", name: "Loudspeakers" },
                    { id: "hdmi", name: "HDMI Output" }]);
    }
    function input(id) {
        return manager.inputDeviceModel.findDevice(id, "");
    }
    function output(id) {
        return manager.outputDeviceModel.findDevice(id, "");
    }

    function init() {
        plainDevices();
        AppFixtures.setVideoDevices([{ type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Desk camera", uniqueName: "desk" },
                                     { type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Room camera", uniqueName: "room" }]);
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
        manager.playTestSound = false;
        manager.volumeOutputModifier = 1;
        manager.inputState = AudioDeviceManager.Closed;
        manager.outputState = AudioDeviceManager.Closed;
    }
    function cleanup() {
        manager.playTestSound = false;
        manager.inputDevice = null;
        manager.outputDevice = null;
        manager.inputState = AudioDeviceManager.Closed;
        manager.outputState = AudioDeviceManager.Closed;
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
    }

    function make(component, properties) {
        const item = component.createObject(host.column, properties || {});
        verify(item, "made");
        return item;
    }
    function rowsOf(item, check) {
        const found = [];
        const walk = node => {
            if (!node || !node.children)
                return;
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (check(child))
                    found.push(child);
                walk(child);
            }
        };
        walk(item);
        return found;
    }
    function rowNamed(menu, text) {
        const rows = rowsOf(menu.panel, child => child.text === text && child.checkable !== undefined && child.visible);
        return rows.length > 0 ? rows[0] : null;
    }
    function openMenu(select) {
        mouseClick(select);
        tryVerify(() => select.selectMenu.isOpen, 3000, "the menu opens");
        waitForRendering(select.selectMenu.panel);
    }

    Component {
        id: hostComponent

        Rectangle {
            readonly property alias column: columnItem

            anchors.fill: parent
            color: DesignTokens.colorBackgroundPanelBase
            z: 100

            Column {
                id: columnItem

                spacing: DesignTokens.sizeSpacingXSmall
                width: 360
                x: 20
                y: 20
            }
        }
    }
    Component {
        id: audioSelect

        SelectAudioDevice {}
    }
    Component {
        id: microphoneSelect

        SelectDeviceMicrophone {}
    }
    Component {
        id: speakerSelect

        SelectDeviceSpeaker {}
    }
    Component {
        id: cameraSelect

        SelectDeviceCamera {}
    }
    Component {
        id: volume

        SliderSpeakerVolume {
            width: 360
        }
    }
    Component {
        id: optionsHost

        Rectangle {
            readonly property alias options: optionsItem

            color: "transparent"
            height: 40
            width: 40

            SelectDeviceOptions {
                id: optionsItem

                sourceComponent: SelectMenuAudioDevice {}
            }
        }
    }

    // The label of the combined select: the first state that holds.
    function test_audio_select_label_data() {
        return [{ tag: "headset halves of one name", inputs: [{ id: "din", name: "Default", isDefault: true }, { id: "jin", name: "Microphone (Jabra Link 380)" }, { id: "mic", name: "Desk Microphone" }],
                  outputs: [{ id: "dout", name: "Default", isDefault: true }, { id: "jout", name: "Speaker (Jabra Link 380)" }, { id: "spk", name: "Loudspeakers" }],
                  input: "jin", output: "jout", state: "companion", lines: ["Jabra Link 380", ""] },
                { tag: "headset halves of two names", inputs: [{ id: "din", name: "Default", isDefault: true }, { id: "min", name: "MacBook Pro Microphone" }, { id: "mic", name: "Desk Microphone" }],
                  outputs: [{ id: "dout", name: "Default", isDefault: true }, { id: "mout", name: "MacBook Pro Speakers" }, { id: "spk", name: "Loudspeakers" }],
                  input: "min", output: "mout", state: "companion_two_lines",
                  lines: ["Microphone (MacBook Pro Microphone)", "Speaker (MacBook Pro Speakers)"] },
                { tag: "a microphone and a speaker", inputs: [{ id: "mic", name: "Desk Microphone" }], outputs: [{ id: "spk", name: "Loudspeakers" }],
                  input: "mic", output: "spk", state: "devices", lines: ["Microphone (Desk Microphone)", "Speaker (Loudspeakers)"] },
                { tag: "speakers only", inputs: [], outputs: [{ id: "spk", name: "Loudspeakers" }],
                  input: "", output: "spk", state: "devices", lines: ["No microphone connected", "Speaker (Loudspeakers)"] },
                { tag: "no devices", inputs: [], outputs: [], input: "", output: "", state: "none",
                  lines: ["No audio devices connected", ""] }];
    }
    function test_audio_select_label(data) {
        setDevices(data.inputs, data.outputs);
        manager.inputDevice = data.input !== "" ? input(data.input) : null;
        manager.outputDevice = data.output !== "" ? output(data.output) : null;
        const select = make(audioSelect);
        compare(select.labelState, data.state);
        compare(select.text, data.lines[0]);
        compare(select.secondaryText.text, data.lines[1]);
        compare(select.enabled, data.state !== "none");
        if (data.state === "devices") {
            compare(select.primaryText.size, DesignTokens.sizeFontSmall);
            compare(Qt.colorEqual(select.colorText, data.input !== "" ? DesignTokens.colorFontPrimary : DesignTokens.colorFontSecondary), true);
        }
        compare(select.leadingIcon.source, data.state === "companion" || data.state === "companion_two_lines"
                ? (manager.outputDevice.isLikelyHeadset ? Icons.iconHeadsetMic : Icons.iconMicrophoneSpeaker) : Icons.iconMicrophoneSpeaker);
        compare(TestHelper.unnamedControls(host), []);
    }

    function test_the_default_entry_reads_same_as_system() {
        manager.inputDevice = input("default-in");
        manager.outputDevice = output("default-out");
        const microphone = make(microphoneSelect);
        const speaker = make(speakerSelect);
        compare(microphone.text, "Same as system");
        compare(speaker.text, "Same as system");
    }

    function test_unplugging_the_last_microphone_disables_its_select_and_closes_the_menu() {
        manager.inputDevice = input("mic");
        const select = make(microphoneSelect);
        compare(select.text, "Desk Microphone");
        openMenu(select);
        setDevices([], [{ id: "spk", name: "Loudspeakers" }]);
        manager.inputDevice = null;
        compare(select.enabled, false);
        compare(select.text, "No microphone connected");
        tryVerify(() => !select.selectMenu.isOpen, 3000, "the menu closes");
    }

    function test_error_lines_data() {
        return [{ tag: "microphone", component: microphoneSelect, state: "inputState", text: "Your microphone cannot be activated." },
                { tag: "speaker", component: speakerSelect, state: "outputState", text: "Your speaker cannot be activated." }];
    }
    function test_error_lines(data) {
        const select = make(data.component);
        compare(select.displayError, false);
        manager[data.state] = AudioDeviceManager.Error;
        compare(select.displayError, true);
        compare(select.error.text, data.text);
        compare(select.enabled, true, "another device can still be chosen");
        manager[data.state] = AudioDeviceManager.Open;
        compare(select.displayError, false);
    }

    function test_a_choice_leaves_the_menu_open_with_the_check_moved_data() {
        return [{ tag: "microphone", component: microphoneSelect, from: "Desk Microphone", to: "USB Microphone",
                  current: () => manager.inputDevice, expected: () => input("usb") },
                { tag: "speaker", component: speakerSelect, from: "Loudspeakers", to: "HDMI Output",
                  current: () => manager.outputDevice, expected: () => output("hdmi") },
                { tag: "camera", component: cameraSelect, from: "Desk camera", to: "Room camera",
                  current: () => app.video.selectedFaceVideoCameraCaptureDevice ? app.video.selectedFaceVideoCameraCaptureDevice.name : "",
                  expected: () => "Room camera" }];
    }
    function test_a_choice_leaves_the_menu_open_with_the_check_moved(data) {
        manager.inputDevice = input("mic");
        manager.outputDevice = output("spk");
        const select = make(data.component);
        openMenu(select);
        const from = rowNamed(select.selectMenu, data.from);
        const to = rowNamed(select.selectMenu, data.to);
        verify(from && to, "both rows");
        if (from.device instanceof VideoDeviceInfo)
            app.video.setFaceCameraDevice(from.device);
        tryCompare(from, "checked", true);
        mouseClick(to);
        tryVerify(() => data.current() === data.expected(), 3000, "the device is chosen");
        // (The rows are read again: a list may rebuild them on a choice.)
        tryVerify(() => rowNamed(select.selectMenu, data.to) && rowNamed(select.selectMenu, data.to).checked, 3000, "the check moves");
        compare(rowNamed(select.selectMenu, data.from).checked, false);
        wait(300);
        compare(select.selectMenu.isOpen, true, "the menu stays open");
        compare(select.text, data.to);
    }

    function test_closing_the_speaker_menu_stops_the_test_tone() {
        manager.outputDevice = output("spk");
        const select = make(speakerSelect);
        openMenu(select);
        manager.playTestSound = true;
        select.selectMenu.close();
        tryVerify(() => !select.selectMenu.isOpen);
        compare(manager.playTestSound, false);
    }

    function test_right_opens_and_left_closes_the_menu() {
        const select = make(microphoneSelect);
        app.requestActivate();
        tryCompare(app, "active", true);
        select.forceActiveFocus(Qt.TabFocusReason);
        tryCompare(select, "activeFocus", true);
        TestHelper.keyClick(app, Qt.Key_Right);
        tryVerify(() => select.selectMenu.isOpen, 3000, "Right opens");
        select.forceActiveFocus(Qt.TabFocusReason);
        TestHelper.keyClick(app, Qt.Key_Left);
        tryVerify(() => !select.selectMenu.isOpen, 3000, "Left closes");
    }

    // First match wins: 0 is also below the low threshold, yet reads muted.
    function test_volume_icon_data() {
        return [{ tag: "zero", volume: 0, icon: Icons.iconVolumeOff, color: DesignTokens.colorIconFeedbackDanger },
                { tag: "low", volume: 0.2, icon: Icons.iconVolumeDown, color: DesignTokens.colorIconFeedbackWarning },
                { tag: "normal", volume: 1, icon: Icons.iconVolumeUp, color: DesignTokens.colorIconSecondary },
                { tag: "high", volume: 1.15, icon: Icons.iconVolumeUp, color: DesignTokens.colorIconFeedbackWarning }];
    }
    function test_volume_icon(data) {
        manager.outputDevice = output("spk");
        const row = make(volume);
        manager.volumeOutputModifier = data.volume;
        tryCompare(row.slider, "value", data.volume);
        const icon = rowsOf(row, child => child.objectName === "SliderSpeakerVolume icon")[0];
        verify(icon);
        compare(icon.name, data.icon);
        compare(Qt.colorEqual(icon.color, data.color), true, "colour " + icon.color);
        compare(row.slider.Accessible.name, "Speaker volume");
    }

    function test_options_menu_is_built_afresh_and_closes_when_disabled() {
        const holder = make(optionsHost);
        const options = holder.options;
        compare(options.isOpen, false);
        mouseClick(options, 10, 10, Qt.RightButton);
        tryCompare(options, "isOpen", true);
        const first = options.loader.item;
        verify(first);
        options.toggle();
        tryCompare(options, "isOpen", false);
        options.toggle();
        tryCompare(options, "isOpen", true);
        verify(options.loader.item !== first, "a new menu");
        options.enabled = false;
        tryCompare(options, "isOpen", false);
    }

    function test_without_audio_devices_the_menu_shows_its_empty_state_without_header() {
        setDevices([], []);
        const select = make(audioSelect);
        compare(select.enabled, false);
        const menu = select.selectMenu;
        menu.open();
        tryVerify(() => menu.isOpen);
        const empty = rowsOf(menu.panel, child => child.objectName === "EmptyStateAudioDeviceSelect")[0];
        verify(empty);
        tryCompare(empty, "visible", true);
        compare(menu.controller.header.visible, false);
        menu.close();
        plainDevices();
        compare(empty.show, false);
        compare(menu.controller.header.show, true);
    }

    // Outside names are plain text and elided; a long list stays usable.
    function test_many_devices_with_markup_names() {
        const inputs = [];
        for (let i = 0; i < 200; ++i)
            inputs.push({ id: "in" + i, name: i === 0 ? "<b>bold</b> <img src=http://127.0.0.1:1/>" : "Microphone " + i + " " + "x".repeat(i === 1 ? 300 : 0) });
        setDevices(inputs, [{ id: "spk", name: "Loudspeakers" }]);
        manager.inputDevice = input("in0");
        const select = make(microphoneSelect);
        compare(select.text, "<b>bold</b> <img src=http://127.0.0.1:1/>");
        compare(select.primaryText.textFormat, Text.PlainText);
        manager.inputDevice = input("in1");
        verify(select.primaryText.truncated, "elided");
        openMenu(select);
        compare(rowsOf(select.selectMenu.panel, child => child.checkable !== undefined && child.text !== undefined
                       && String(child.text).startsWith("Microphone ")).length >= 1, true);
    }
}
