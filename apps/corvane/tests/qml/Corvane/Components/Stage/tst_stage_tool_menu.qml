import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Components.StageCapture
import Corvane.Style
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The stage's status row (which chip shows when, the speaker's mute, the
// shared content's window, the capture indicator, the hand, the CPU meter)
// and the capture chip with its menu (the running time, the actions, the live
// stream's key and provider, the preview, the consent), over doubles of the
// window's controllers and a real generator with the test's clock.
ToolMenuTestApp {
    id: app

    height: 800
    width: 1000

    Component {
        id: menuComponent

        // Near the top: the capture menu opens below it, the roomier side.
        ToolMenu {
            y: 20
        }
    }

    TestCase {
        id: testCase

        name: "StageToolMenu"
        when: windowShown

        property var menu: null
        property real windowHeight: 0

        function initTestCase() {
            windowHeight = app.Window.window.height;
        }
        function init() {
            TestHelper.startMessageCapture();
            SettingsFiles.clear();
            app.calls = [];
            app.stageCapture.calls = [];
            app.stageCapture.isRecording = false;
            app.stageCapture.isStreaming = false;
            app.stageCapture.showPreviewWindow = false;
            app.stageCapture.streamKey = "";
            app.stageCapture.model.recordingUsersCount = 0;
            app.stageCapture.model.streamingUsersCount = 0;
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = true;
            app.uiFeatureAccessManager.featureLocalLiveStreamingAvailable = true;
            App.audioDeviceManager.muteOutput = false;
            App.audioDeviceManager.volumeOutputModifier = 1.0;
            App.audioDeviceManager.outputState = AudioDeviceManager.Open;
            AppFixtures.setUsers([{ id: "me", name: "Me", self: true, subroomId: "s1" }]);
            app.selfUser = App.userModel.self;
            menu = createTemporaryObject(menuComponent, app);
            verify(menu);
        }

        function cleanup() {
            const chip = menu ? menu.chipStageCapture.item : null;
            if (chip && chip.menu.isOpen)
                chip.menu.close();
            tryVerify(() => !chip || !chip.menu.isOpen);
            app.Window.window.height = windowHeight;
            app.stageCapture.settings.streamingProvider.value = RTMPStreamer.YouTube;
            app.selfUser = null;
            AppFixtures.setUsers([]);
            App.devMode = false;
            App.audioDeviceManager.outputState = AudioDeviceManager.Closed;
            app.settings.alwaysShowSpeakerStatus.value = false;
            app.settings.showReactionControlInMainMenu.value = true;
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        // (The kit's Object type shadows JavaScript's Object in these documents.)
        function merge(first, second) {
            const result = {};
            for (const key in first)
                result[key] = first[key];
            for (const key in second)
                result[key] = second[key];
            return result;
        }
        function keysOf(map) {
            const keys = [];
            for (const key in map)
                keys.push(key);
            return keys;
        }

        function shown() {
            const chips = { participants: menu.chipParticipants, spectators: menu.chipSpectators,
                            capture: menu.chipStageCapture, hand: menu.chipRaiseHand, search: menu.chipSearch,
                            mute: menu.chipSpeakerMute, popout: menu.chipPopout, content: menu.chipContentSelector,
                            update: menu.chipUpdate, cpu: menu.audioCpuMeter, indicator: menu.captureIndicatorRow };
            return keysOf(chips).filter(key => key === "capture" || key === "cpu" || key === "indicator"
                                                    ? chips[key].visible : chips[key].show);
        }

        function test_show_rules_data() {
            return [
                { tag: "a room with others", setup: () => {}, shown: ["participants", "spectators", "capture", "search"] },
                { tag: "no capture right", setup: () => {
                        app.uiFeatureAccessManager.featureLocalRecordingAvailable = false;
                        app.uiFeatureAccessManager.featureLocalLiveStreamingAvailable = false;
                    }, shown: ["participants", "spectators", "search"] },
                { tag: "reactions in the status row", setup: () => app.settings.showReactionControlInMainMenu.value = false,
                  shown: ["participants", "spectators", "capture", "hand", "search"] },
                { tag: "speaker status always shown", setup: () => app.settings.alwaysShowSpeakerStatus.value = true,
                  shown: ["participants", "spectators", "capture", "search", "mute"] },
                { tag: "content popped out", setup: () => app.mediaWindowPoppedOut = true,
                  shown: ["participants", "spectators", "capture", "search", "popout"] },
                { tag: "slim gallery with content", setup: () => { app.slimWindowMode = true; app.userMediaSelector.mediaCount = 1; },
                  shown: ["participants", "spectators", "capture", "search", "popout"] },
                { tag: "an update", setup: () => app.updateAvailable = true,
                  shown: App.appInfo.buildEnv === BuildEnv.Production || App.appInfo.buildEnv === BuildEnv.ProductionInsider
                         ? ["participants", "spectators", "capture", "search"]
                         : ["participants", "spectators", "capture", "search", "update"] },
                { tag: "the developer's CPU meter", setup: () => { App.devMode = true; app.settingsDev.showAudioCpuUsage.value = true; },
                  shown: ["participants", "spectators", "capture", "search", "cpu"] },
                { tag: "another participant records", setup: () => app.stageCapture.model.recordingUsersCount = 1,
                  shown: ["participants", "spectators", "capture", "search", "indicator"] },
                { tag: "alone in the waiting room", setup: () => {
                        app.uiFeatureAccessManager.featureUserCountIndicationAvailable = false;
                        app.uiFeatureAccessManager.featureSpectatorIndicationAvailable = false;
                    }, shown: ["capture", "search"] }
            ];
        }

        function test_show_rules(data) {
            data.setup();
            tryVerify(() => JSON.stringify(shown()) === JSON.stringify(data.shown), 2000, JSON.stringify(shown()));
            // (Undo what the rows change.)
            app.mediaWindowPoppedOut = false;
            app.slimWindowMode = false;
            app.userMediaSelector.mediaCount = 0;
            app.updateAvailable = false;
            app.settingsDev.showAudioCpuUsage.value = false;
            app.uiFeatureAccessManager.featureUserCountIndicationAvailable = true;
            app.uiFeatureAccessManager.featureSpectatorIndicationAvailable = true;
        }

        function test_the_row_and_its_count_chips() {
            compare(menu.Accessible.name, "Status menu");
            app.userProxyModel.size = 12;
            app.spectatorUtilities.spectatorCount = 0;
            compare(menu.chipParticipants.text, "12");
            compare(menu.chipParticipants.Accessible.name, "Room information 12 Participants");
            compare(menu.chipParticipants.Accessible.description, "Press to open List of participants");
            compare(menu.chipSpectators.state, "");
            app.spectatorUtilities.spectatorCount = 1;
            compare(menu.chipSpectators.state, "spectators_joined");
            compare(menu.chipSpectators.Accessible.name, "Room information 1 Spectators");
            mouseClick(menu.chipParticipants);
            compare(app.calls, ["group 0"]);
            app.uiFeatureAccessManager.featureRoomSubroomsListAvailable = false;
            verify(!menu.chipParticipants.enabled && !menu.chipSpectators.enabled);
            app.uiFeatureAccessManager.featureRoomSubroomsListAvailable = true;
            compare(TestHelper.unnamedControls(menu), []);
        }

        function test_the_mute_chip_data() {
            return [
                { tag: "muted, setting off", muted: true, volume: 1.0, open: true, show: true, checked: true,
                  icon: Icons.iconVolumeOff, text: "Unmute audio output" },
                { tag: "volume 0.0", muted: false, volume: 0.0, open: true, show: true, checked: false,
                  icon: Icons.iconVolumeOff, text: "Mute audio output" },
                { tag: "volume 0.0, output closed", muted: false, volume: 0.0, open: false, show: false, checked: false,
                  icon: Icons.iconVolumeUp, text: "Mute audio output" },
                { tag: "playing", muted: false, volume: 0.5, open: true, show: false, checked: false,
                  icon: Icons.iconVolumeUp, text: "Mute audio output" }
            ];
        }

        function test_the_mute_chip(data) {
            App.audioDeviceManager.outputState = data.open ? AudioDeviceManager.Open : AudioDeviceManager.Closed;
            App.audioDeviceManager.volumeOutputModifier = data.volume;
            App.audioDeviceManager.muteOutput = data.muted;
            const chip = menu.chipSpeakerMute;
            compare(chip.show, data.show);
            compare(chip.remoteChecked, data.checked);
            compare(chip.icon.name, data.icon);
            compare(chip.text, data.text);
            if (!data.show)
                return;
            // (Once it has faded in and reached its width.)
            tryCompare(chip, "opacity", 1);
            wait(300);
            mouseClick(chip);
            compare(App.audioDeviceManager.muteOutput, !data.muted);
        }

        function test_a_click_with_the_output_closed_changes_nothing() {
            App.audioDeviceManager.muteOutput = true;
            App.audioDeviceManager.outputState = AudioDeviceManager.Closed;
            tryCompare(menu.chipSpeakerMute, "opacity", 1);
            wait(300);
            mouseClick(menu.chipSpeakerMute);
            verify(App.audioDeviceManager.muteOutput);
            App.audioDeviceManager.outputState = AudioDeviceManager.Error;
            mouseClick(menu.chipSpeakerMute);
            verify(App.audioDeviceManager.muteOutput);
            App.audioDeviceManager.muteOutput = false;
        }

        function test_the_popout_chip() {
            app.mediaWindowPoppedOut = true;
            const chip = menu.chipPopout;
            compare(chip.text, "");
            compare(chip.display, QQC.AbstractButton.IconOnly);
            app.userMediaSelector.mediaCount = 1;
            compare(chip.text, "1");
            compare(chip.display, QQC.AbstractButton.TextBesideIcon);
            compare(chip.Accessible.name, "Show shared content");
            tryCompare(chip, "opacity", 1);
            wait(300);
            mouseClick(chip);
            compare(app.calls, ["restore"]);
            app.mediaWindowPoppedOut = false;
            app.slimWindowMode = true;
            tryVerify(() => chip.visible);
            mouseClick(chip);
            compare(app.calls, ["restore", "pop out"]);
            app.slimWindowMode = false;
            app.userMediaSelector.mediaCount = 0;
        }

        function test_the_indicator_leaves_out_the_self_users_own_capture() {
            const me = { id: "me", name: "Me", self: true, subroomId: "s1" };
            AppFixtures.updateUsers([merge({ recordingState: UserStageCaptureState.Active }, me)]);
            compare(app.selfUser.localRecordingState, UserStageCaptureState.Active);
            app.stageCapture.model.recordingUsersCount = 1;
            verify(!menu.captureIndicatorRow.visible, "only the self user records");
            app.stageCapture.model.recordingUsersCount = 2;
            tryVerify(() => menu.captureIndicatorRow.visible);
            AppFixtures.updateUsers([merge({ streamingState: UserStageCaptureState.Active }, me)]);
            app.stageCapture.model.recordingUsersCount = 0;
            app.stageCapture.model.streamingUsersCount = 1;
            verify(!menu.captureIndicatorRow.visible);
            app.stageCapture.model.streamingUsersCount = 2;
            tryVerify(() => menu.captureIndicatorRow.visible);
            AppFixtures.updateUsers([me]);
        }

        function test_the_cpu_meter() {
            App.devMode = true;
            app.settingsDev.showAudioCpuUsage.value = true;
            tryVerify(() => menu.audioCpuMeter.item !== null);
            const chip = menu.audioCpuMeter.item;
            compare(chip.text, "Audio CPU usage");
            AppFixtures.setAudioCpuLoad(12.345);
            tryCompare(chip, "text", "Audio CPU 12.35", 1500);
            AppFixtures.setAudioCpuLoad(NaN);
            tryCompare(chip, "text", "Audio CPU 0.00", 1500);
            // Every 500 ms.
            AppFixtures.setAudioCpuLoad(1);
            const start = Date.now();
            tryCompare(chip, "text", "Audio CPU 1.00", 1500);
            verify(Date.now() - start <= 1000);
            app.settingsDev.showAudioCpuUsage.value = false;
            compare(menu.audioCpuMeter.item, null);
        }

        // -- The capture chip --------------------------------------------------

        function chip() {
            tryVerify(() => menu.chipStageCapture.item !== null);
            return menu.chipStageCapture.item;
        }

        function openMenu() {
            const c = chip();
            mouseClick(c);
            tryVerify(() => c.menu.dialog && c.menu.dialog.popup.opened);
            // Its rows are laid out at the next frame: clicks come after it.
            waitForRendering(c.menu.dialog.popup.contentItem);
            return c.menu.dialog;
        }

        // An item of the window (dialogs and menus are in its overlay) by name.
        function findNamed(unused, name) {
            return findIn(app.Window.window.contentItem, name);
        }

        function findIn(node, name) {
            if (node.objectName === name)
                return node;
            const kids = node.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const f = findIn(kids[i], name);
                if (f)
                    return f;
            }
            return null;
        }

        function test_the_chip_without_rights_and_while_idle() {
            const c = chip();
            compare(c.display, QQC.AbstractButton.IconOnly);
            compare(c.text, "");
            compare(c.icon.name, Style.featureIcons.recordingLocal);
            compare(c.type, ComponentStyle.ButtonType.Base);
            compare(c.Accessible.name, "Recording & Streaming");
            app.uiFeatureAccessManager.featureLocalRecordingAvailable = false;
            app.uiFeatureAccessManager.featureLocalLiveStreamingAvailable = false;
            compare(menu.chipStageCapture.item, null);
            verify(!menu.chipStageCapture.visible);
        }

        function test_the_running_time_data() {
            return [
                { tag: "12:05", ms: 12 * 60000 + 5000, text: "12:05", width: 45 },
                { tag: "59:59", ms: 3599000, text: "59:59", width: 45 },
                { tag: "1:00:05", ms: 3605000, text: "1:00:05", width: 60 }
            ];
        }

        function test_the_running_time(data) {
            const generator = app.stageCapture.mediaGenerator;
            CaptureFixtures.useTestClock(generator);
            CaptureFixtures.setClock(1000000);
            generator.active = true;
            generator.startSession();
            app.stageCapture.isRecording = true;
            const c = chip();
            compare(c.text, "00:00");
            CaptureFixtures.setClock(1000000 + data.ms);
            generator.nextVideoFrame();
            compare(generator.sessionDuration, data.ms);
            compare(c.text, data.text);
            compare(c.minTextContentWidth, data.width);
            compare(c.display, QQC.AbstractButton.TextBesideIcon);
            compare(c.icon.name, Style.featureIcons.recordingStop);
            compare(c.type, ComponentStyle.ButtonType.Danger);
            compare(c.fontFamily, SystemFont.fontFamily);
            generator.stopSession();
            generator.active = false;
            app.stageCapture.isRecording = false;
        }

        function test_the_actions_while_idle_recording_and_streaming() {
            const dialog = openMenu();
            compare(app.stageCapture.observers, 1, "the open menu observes the capture");
            const visibleNames = () => ["ToolMenuChipStageCapture settings", "ToolMenuChipStageCapture live stream",
                                        "ToolMenuChipStageCapture stop stream", "ToolMenuChipStageCapture stop recording",
                                        "ToolMenuChipStageCapture start recording"]
                .filter(name => { const item = findNamed(dialog, name); return item && item.visible; })
                .map(name => name.replace("ToolMenuChipStageCapture ", ""));
            tryVerify(() => visibleNames().length === 3, 2000, JSON.stringify(visibleNames()));
            compare(visibleNames(), ["settings", "live stream", "start recording"]);
            app.stageCapture.isRecording = true;
            compare(visibleNames(), ["settings", "stop recording"]);
            // Clicked once the menu has laid out its new rows, as a user sees them.
            waitForRendering(findNamed(dialog, "ToolMenuChipStageCapture stop recording"));
            mouseClick(findNamed(dialog, "ToolMenuChipStageCapture stop recording"));
            compare(app.stageCapture.calls, ["stop recording"]);
            app.stageCapture.isRecording = false;
            // A stream starting returns the stack to the main view.
            const stack = findNamed(dialog, "ToolMenuChipStageCapture stack");
            findNamed(dialog, "ToolMenuChipStageCapture live stream").clicked(null);
            tryVerify(() => !stack.atRoot);
            app.stageCapture.isStreaming = true;
            tryVerify(() => stack.atRoot);
            compare(visibleNames(), ["settings", "stop stream"]);
            app.stageCapture.isStreaming = false;
            compare(TestHelper.unnamedControls(dialog.panel), []);
            chip().menu.close();
            tryCompare(app.stageCapture, "observers", 0);
        }

        function test_the_stream_key_and_the_start() {
            const dialog = openMenu();
            const stack = findNamed(dialog, "ToolMenuChipStageCapture stack");
            findNamed(dialog, "ToolMenuChipStageCapture live stream").clicked(null);
            tryVerify(() => !stack.atRoot);
            wait(500); // (The page slides in.)
            const start = findNamed(dialog, "ToolMenuChipStageCapture start stream");
            const key = findNamed(dialog, "ToolMenuChipStageCapture stream key");
            const custom = findNamed(dialog, "ToolMenuChipStageCapture provider custom");
            verify(!start.enabled, "no key");
            mouseClick(custom);
            compare(app.stageCapture.settings.streamingProvider.value, RTMPStreamer.Custom);
            const url = findNamed(dialog, "ToolMenuChipStageCapture server url");
            tryVerify(() => url.visible);
            verify(!start.enabled, "no key for the custom server either");
            url.text = "rtmp://127.0.0.1:1935/live";
            compare(app.stageCapture.settings.streamEndpointCustom.value, "rtmp://127.0.0.1:1935/live");
            // Typed with blanks around it: trimmed.
            mouseClick(key);
            for (const ch of "  abc ")
                keyClick(ch === " " ? Qt.Key_Space : ch);
            compare(key.input.echoMode, TextInput.Normal, "in clear while focused");
            compare(app.stageCapture.streamKey, "abc");
            verify(start.enabled);
            // 4 KiB pasted, with line feeds: no control character reaches the controller.
            let big = "";
            for (let i = 0; i < 512; ++i)
                big += "k3y\n\r\t" + String.fromCharCode(1) + "x";
            key.text = " " + big + " ";
            verify(!/[\u0000-\u001f\u007f]/.test(app.stageCapture.streamKey));
            verify(app.stageCapture.streamKey.length > 1000);
            key.text = "  secret-key-42 ";
            mouseClick(start);
            const consent = chip().consentDialog;
            tryVerify(() => consent.dialog && consent.dialog.popup.opened);
            const cont = findNamed(consent.dialog, "DialogRecordingConsentInformation continue");
            verify(!cont.enabled, "Continue waits for the box");
            mouseClick(findNamed(consent.dialog, "DialogRecordingConsentInformation box"));
            verify(cont.enabled);
            mouseClick(cont);
            compare(app.stageCapture.calls, ["start streaming " + RTMPStreamer.Custom + " secret-key-42"]);
            compare(key.input.echoMode, TextInput.Password, "masked once the focus left");
            // The key is in no settings file.
            verify(SettingsFiles.text("feature_settings_recording.ini").indexOf("secret-key-42") < 0);
        }

        function test_the_consent_closed_otherwise_runs_nothing() {
            const dialog = openMenu();
            mouseClick(findNamed(dialog, "ToolMenuChipStageCapture start recording"));
            const consent = chip().consentDialog;
            tryVerify(() => consent.dialog && consent.dialog.popup.opened);
            mouseClick(findNamed(consent.dialog, "DialogRecordingConsentInformation box"));
            mouseClick(findNamed(consent.dialog, "DialogRecordingConsentInformation close"));
            tryVerify(() => !consent.isOpen);
            compare(app.stageCapture.calls, []);
            // Again, with Continue: the recording starts.
            mouseClick(findNamed(dialog, "ToolMenuChipStageCapture start recording"));
            tryVerify(() => consent.dialog && consent.dialog.popup.opened);
            mouseClick(findNamed(consent.dialog, "DialogRecordingConsentInformation box"));
            mouseClick(findNamed(consent.dialog, "DialogRecordingConsentInformation continue"));
            compare(app.stageCapture.calls, ["start recording"]);
        }

        // The menu stays inside the window on every page, with the chip at the
        // window's bottom (as on the stage: the menu above it) or its top, in a
        // tall and a short window; Escape goes back a page, and on the first
        // page closes the menu.
        function test_the_menu_stays_in_the_window_and_escape_walks_back_data() {
            return [{ tag: "chip at the bottom", bottom: true, height: 800 },
                    { tag: "chip at the bottom, short window", bottom: true, height: 560 },
                    { tag: "chip at the top", bottom: false, height: 800 }];
        }

        function test_the_menu_stays_in_the_window_and_escape_walks_back(data) {
            const window = app.Window.window;
            window.height = data.height;
            tryCompare(window, "height", data.height);
            if (data.bottom)
                menu.y = window.height - menu.height - 8;
            app.stageCapture.settings.streamingProvider.value = RTMPStreamer.Custom;
            const c = chip();
            const dialog = openMenu();
            const stack = findNamed(dialog, "ToolMenuChipStageCapture stack");
            // The panel's place in the window.
            const place = () => {
                const top = dialog.panel.mapToItem(null, 0, 0).y;
                return { top: top, bottom: top + dialog.panel.height };
            };
            const settled = () => {
                const first = JSON.stringify(place());
                wait(100);
                return JSON.stringify(place()) === first;
            };
            const inside = page => {
                tryVerify(settled, 3000, page + " settles");
                const p = place();
                verify(p.top >= 0 && p.bottom <= window.height, page + ": " + JSON.stringify(p) + " in " + window.height);
                // On the roomier side of the chip, never over it.
                const chipTop = c.mapToItem(null, 0, 0).y;
                if (data.bottom)
                    verify(p.bottom <= chipTop, page + ": above the chip at " + chipTop + ", " + JSON.stringify(p));
                else
                    verify(p.top >= chipTop + c.height, page + ": below the chip at " + chipTop + ", " + JSON.stringify(p));
                return p;
            };
            const open = (name, index, page) => {
                findNamed(dialog, name).clicked(null);
                tryCompare(stack, "currentIndex", index);
                return inside(page);
            };
            const back = (index, page) => {
                keyClick(Qt.Key_Escape);
                tryCompare(stack, "currentIndex", index);
                inside(page);
            };
            inside("the first page");
            for (const page of ["layoutSettingsItem", "participantSettingsItem", "qualitySettingsItem"]) {
                open("ToolMenuChipStageCapture settings", 1, "the settings");
                open(page, 2, page);
                back(1, "the settings again");
                back(0, "the first page again");
            }
            open("ToolMenuChipStageCapture live stream", 1, "the live stream page");
            verify(findNamed(dialog, "ToolMenuChipStageCapture server url").visible);
            back(0, "the first page from the live stream");
            verify(c.menu.isOpen);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !c.menu.isOpen);
        }

        function test_the_preview_and_its_window() {
            const dialog = openMenu();
            const preview = findNamed(dialog, "ToolMenuChipStageCapture preview");
            const button = findNamed(dialog, "ToolMenuChipStageCapture pop button");
            verify(preview.visible);
            compare(button.text, "Pop out");
            mouseClick(button);
            verify(app.stageCapture.showPreviewWindow);
            verify(!preview.visible, "hidden while the window shows");
            compare(button.text, "Pop in");
        }
    }
}
