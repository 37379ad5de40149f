import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The audio device menu's controller over the main window's audio controller
// and the test App's scripted device lists: which list it opens, which tab
// holds, what it shows and hides, and what a pick sets.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager

    name: "AudioSelectController"
    when: windowShown

    function headsetDevices() {
        AppFixtures.setAudioDevices([{ id: "default-in", name: "Default", isDefault: true },
                                     { id: "hs-in", name: "USB Headset" },
                                     { id: "mic", name: "Desk Microphone" }],
                                    [{ id: "default-out", name: "Default", isDefault: true },
                                     { id: "hs-out", name: "USB Headset", isLikelyHeadset: true },
                                     { id: "spk", name: "Loudspeakers" }]);
    }
    function plainDevices() {
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], [{ id: "spk", name: "Loudspeakers" }]);
    }
    function output(id) {
        return manager.outputDeviceModel.findDevice(id, "");
    }
    function input(id) {
        return manager.inputDeviceModel.findDevice(id, "");
    }

    function init() {
        plainDevices();
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        manager.playTestSound = false;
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
    }
    function makeHost() {
        host = hostComponent.createObject(app.contentItem);
        verify(host);
        return host;
    }

    // The valid-mode table, each row from a fresh controller.
    function test_valid_mode_table_data() {
        return [
            { tag: "microphones and speakers, no pair", devices: "plain", state: "custom_mic_select",
              mode: UIControllerAudioDeviceSelect.Microphone, header: true, empty: false },
            { tag: "speakers only", inputs: [], outputs: [{ id: "spk", name: "Loudspeakers" }],
              state: "custom_speaker_select", mode: UIControllerAudioDeviceSelect.Speaker, header: true, empty: false,
              speakerOptions: true },
            { tag: "no device", inputs: [], outputs: [], state: "empty_state", mode: UIControllerAudioDeviceSelect.Microphone,
              header: false, empty: true },
            { tag: "a headset pair", devices: "headset", state: "", mode: UIControllerAudioDeviceSelect.Linked,
              header: true, empty: false }
        ];
    }
    function test_valid_mode_table(data) {
        if (data.devices === "headset")
            headsetDevices();
        else if (data.devices !== "plain")
            AppFixtures.setAudioDevices(data.inputs, data.outputs);
        const h = makeHost();
        tryCompare(h.controller, "state", data.state);
        compare(h.controller.selectionMode, data.mode);
        compare(h.header.show, data.header);
        compare(h.emptyState.show, data.empty);
        compare(h.footer.speakerOptions.show, !!data.speakerOptions);
        compare(h.footer.microphoneOptions.show, !data.speakerOptions);
        const expectedModel = {
            "custom_mic_select": app.audio.inputDeviceProxyModel,
            "custom_speaker_select": app.audio.outputDeviceProxyModel,
            "empty_state": null,
            "": app.audio.linkedAudioDeviceProxyModel
        }[data.state];
        compare(h.controller.model, expectedModel);
        compare(h.header.tabBarButtonMicrophoneDevices.remoteChecked, data.mode === UIControllerAudioDeviceSelect.Microphone);
        compare(h.header.tabBarButtonSpeakerDevices.remoteChecked, data.mode === UIControllerAudioDeviceSelect.Speaker);
        compare(h.header.tabBarButtonLinkedDevices.remoteChecked, data.mode === UIControllerAudioDeviceSelect.Linked);
    }

    function test_a_headset_appearing_returns_to_the_linked_list() {
        const h = makeHost();
        h.header.tabBarButtonSpeakerDevices.clicked();
        compare(h.controller.state, "custom_speaker_select");
        headsetDevices();
        tryCompare(h.controller, "state", "");
        compare(h.controller.selectionMode, UIControllerAudioDeviceSelect.Linked);
        verify(h.customSetup.show);
    }

    function test_a_chosen_tab_holds_until_an_availability_changes() {
        headsetDevices();
        const h = makeHost();
        tryCompare(h.controller, "state", "");
        mouseClick(h.header.tabBarButtonSpeakerDevices);
        compare(h.controller.selectionMode, UIControllerAudioDeviceSelect.Speaker);
        // Another device in a list whose availability stays: the tab holds.
        AppFixtures.setAudioDevices([{ id: "default-in", name: "Default", isDefault: true },
                                     { id: "hs-in", name: "USB Headset" },
                                     { id: "mic", name: "Desk Microphone" },
                                     { id: "mic2", name: "Second Microphone" }],
                                    [{ id: "default-out", name: "Default", isDefault: true },
                                     { id: "hs-out", name: "USB Headset", isLikelyHeadset: true },
                                     { id: "spk", name: "Loudspeakers" }]);
        wait(50);
        compare(h.controller.selectionMode, UIControllerAudioDeviceSelect.Speaker);
        // The microphones go: the valid mode is taken again.
        AppFixtures.setAudioDevices([], [{ id: "spk", name: "Loudspeakers" }]);
        tryCompare(h.controller, "selectionMode", UIControllerAudioDeviceSelect.Speaker);
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], [{ id: "spk", name: "Loudspeakers" }]);
        tryCompare(h.controller, "selectionMode", UIControllerAudioDeviceSelect.Microphone);
    }

    function test_switching_tabs_stops_the_test_sound() {
        headsetDevices();
        const h = makeHost();
        manager.playTestSound = true;
        verify(manager.playTestSound);
        h.header.tabBarButtonMicrophoneDevices.clicked();
        compare(manager.playTestSound, false);
    }

    function test_rows_set_the_devices() {
        const h = makeHost();
        const list = h.list;
        tryVerify(() => list.count === 1);
        const row = list.itemAtIndex(0);
        compare(row.deviceType, ListItemSelectMenuRadioButtonAudioDevice.Input);
        mouseClick(row);
        compare(manager.inputDevice, input("mic"));
        verify(row.checked);
        h.header.tabBarButtonSpeakerDevices.clicked();
        tryVerify(() => list.count === 1 && list.itemAtIndex(0)
                        && list.itemAtIndex(0).deviceType === ListItemSelectMenuRadioButtonAudioDevice.Output);
        mouseClick(list.itemAtIndex(0));
        compare(manager.outputDevice, output("spk"));
    }

    function test_a_pair_without_companion_sets_only_the_output() {
        headsetDevices();
        const h = makeHost();
        tryCompare(h.controller, "state", "");
        manager.inputDevice = input("mic");
        const list = h.list;
        tryVerify(() => list.count === app.audio.linkedAudioDeviceProxyModel.size && list.count > 1);
        // A linked row over the loudspeakers, which have no companion
        // microphone (the list offers only pairs; a companion can go while
        // the menu is open).
        const row = h.controller.delegate.createObject(h, { device: output("spk"), width: 300, y: 400 });
        verify(row, "the loudspeakers' row");
        compare(row.deviceType, ListItemSelectMenuRadioButtonAudioDevice.Linked);
        mouseClick(row);
        compare(manager.outputDevice, output("spk"));
        compare(manager.inputDevice, input("mic"), "the input stays");
        verify(!app.audio.outputDeviceHasCompanion);
        verify(h.customSetup.visible && h.customSetup.checked, "custom setup shown checked");
        row.destroy();
        wait(0);
        // The headset's row sets both halves and unchecks custom setup.
        let headsetRow = null;
        for (let i = 0; i < list.count; ++i) {
            const candidate = list.itemAtIndex(i);
            if (candidate && candidate.device === output("hs-out"))
                headsetRow = candidate;
        }
        verify(headsetRow, "the headset's row");
        mouseClick(headsetRow);
        compare(manager.inputDevice, input("hs-in"));
        verify(app.audio.outputDeviceHasCompanion);
        verify(headsetRow.checked);
        verify(!h.customSetup.visible);
        compare(TestHelper.unnamedControls(h), []);
    }

    Component {
        id: hostComponent

        Rectangle {
            readonly property alias controller: controllerObject
            readonly property alias customSetup: customSetupItem
            readonly property alias emptyState: emptyStateItem
            readonly property alias footer: footerItem
            readonly property alias header: headerItem
            readonly property alias list: listItem

            color: DesignTokens.colorBackgroundPanelSelectMenu
            height: 600
            width: 360
            z: 100

            UIControllerAudioDeviceSelect {
                id: controllerObject

                customSetupItem: customSetupItem
                emptyState: emptyStateItem
                footer: footerItem
                header: headerItem
            }
            Column {
                width: parent.width

                HeaderAudioDeviceSelect {
                    id: headerItem
                }
                EmptyStateAudioDeviceSelect {
                    id: emptyStateItem
                }
                ListView {
                    id: listItem

                    delegate: controllerObject.delegate
                    height: 240
                    model: controllerObject.model
                    width: parent.width
                }
                // The menu's custom-setup row as the device menu places it:
                // shown while the controller lets it and no pair is chosen.
                ListItemSelectMenuRadioButton {
                    id: customSetupItem

                    property bool show: true

                    checked: true
                    text: I18n.dTr("device", "tr_custom_setup")
                    visible: show && !app.audio.outputDeviceHasCompanion
                    width: parent.width
                }
                FooterAudioDeviceSelect {
                    id: footerItem
                }
            }
        }
    }
}
