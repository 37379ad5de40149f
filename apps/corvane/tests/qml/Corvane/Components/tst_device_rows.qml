import QtQuick
import QtTest
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Models
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The voice activation rows and the optimization wizard with scripted level
// series, the microphone test, the reaction and rating rows, the small
// components and the headers of the sidebars and the waiting room, over a
// small main window with recorded calls.
AppStub {
    id: app

    readonly property QtObject analytics: QtObject {
        property var events: []

        function trackUsageEvent(name, properties) {
            events = events.concat([{ "name": name, "properties": properties }]);
        }
    }
    readonly property QtObject audio: QtObject {
        property int decibelUpdates: 0
        property int inputs: 0
        property int outputs: 0

        function registerDecibelUpdates() {
            ++decibelUpdates;
        }
        function registerInput() {
            ++inputs;
        }
        function registerOutput() {
            ++outputs;
        }
        function unregisterDecibelUpdates() {
            --decibelUpdates;
        }
        function unregisterInput() {
            --inputs;
        }
        function unregisterOutput() {
            --outputs;
        }
    }
    property QtObject currentRoom: QtObject {
        property bool hideCameraOffOption: false
    }
    readonly property QtObject helpers: QtObject {
        property bool raisedHandsAllowed: true

        function localUserIsAllowedToDisplayRaisedHands() {
            return raisedHandsAllowed;
        }
        property var toggled: []

        // A request, as the real rule's: the state changes with the next update of the user.
        function toggleUserHandState(user) {
            toggled = toggled.concat([user]);
        }
    }
    readonly property RaisedHandsProxyModelAll raisedHandsProxyModelAll: models.raisedHandsProxyModelAll
    readonly property var selfUser: App.userModel.self
    readonly property QtObject settingsAudioInputDevice: QtObject {
        readonly property QtObject levelVAD: QtObject {
            property real value: 0.4
        }
    }
    readonly property QtObject video: QtObject {
        readonly property QtObject faceCameraModeHandler: QtObject {
            property var calls: []

            function turnCameraOff() {
                calls = calls.concat(["off"]);
            }
            function turnCameraOn() {
                calls = calls.concat(["on"]);
            }
            function turnCameraToVIPOnly() {
                calls = calls.concat(["vip"]);
            }
        }
    }
    readonly property var waitingNonAdminProxyModel: models.waitingNonAdminProxyModel

    SharedModels {
        id: models
    }
    Column {
        id: column

        width: 420
    }

    Component {
        id: wizardComponent

        ListItemVadWizard {
            samplingTimeFactor: 0.02
        }
    }
    Component {
        id: sliderComponent

        ListItemVadSlider {
            width: 400
        }
    }
    Component {
        id: microphoneTestComponent

        ListItemMicrophoneTest {
            width: 400
        }
    }
    Component {
        id: reactionsComponent

        ColumnReactionOptions {}
    }
    Component {
        id: ratingComponent

        CustomerRatingScale {}
    }
    Component {
        id: progressComponent

        ButtonAccent {
            id: button

            property alias bar: barItem

            text: "Downloading"
            width: 200

            ButtonProgressBar {
                id: barItem

                parent: button.backgroundRectangle
                parentButton: button
            }
        }
    }
    Component {
        id: cameraOptionsComponent

        ColumnFaceCameraShareOptions {}
    }
    Component {
        id: benchmarkComponent

        BenchmarkBackground {
            count: 30
            height: 200
            width: 300
        }
    }
    Component {
        id: waveComponent

        EmojiHandWave {}
    }
    Component {
        id: toggleComponent

        Item {
            property alias toggle: toggleItem

            height: 48
            width: 48

            ButtonRoundMenuButtonDropdownToggle {
                id: toggleItem
            }
        }
    }
    Component {
        id: transcriptionStateComponent

        EmptyStateTranscription {}
    }
    Component {
        id: roomHeaderComponent

        HeaderResponsivePanelSidebarCurrentRoom {
            width: 400
        }
    }
    Component {
        id: transcriptionHeaderComponent

        HeaderResponsivePanelSidebarTranscriptionTranslation {
            width: 400
        }
    }
    Component {
        id: admitHeaderComponent

        HeaderWaitingUserAdmit {}
    }
    QtObject {
        id: panelManager

        property var shown: []
        property int visibleContentType: ContentPanelManager.Chat

        function showContentType(type) {
            shown = shown.concat([type]);
            visibleContentType = type;
        }
    }

    TestCase {
        id: testCase

        readonly property var manager: App.audioDeviceManager

        name: "DeviceRows"
        when: windowShown

        function init() {
            app.settingsAudioInputDevice.levelVAD.value = 0.4;
            app.analytics.events = [];
            manager.decibel = 0;
            App.clientService.connected = false;
            App.clientService.clearCalls();
            app.helpers.toggled = [];
            app.helpers.raisedHandsAllowed = true;
            AppFixtures.setUsers([{ id: "me", name: "me", self: true, subroomId: "s1", handState: UserHandState.Lowered }]);
        }
        function cleanup() {
            for (let i = column.children.length - 1; i >= 0; --i)
                column.children[i].destroy();
            wait(0);
        }
        function make(component, properties) {
            const item = createTemporaryObject(component, column, properties || {});
            verify(item, "made");
            return item;
        }
        function find(item, name) {
            if (item.objectName === name)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        // Feeds |levels| (0 … 1 of the wizard's scale) as decibel changes.
        function feed(levels) {
            for (const level of levels) {
                const before = manager.decibel;
                manager.decibel = level * manager.vadLevelMaximum;
                // The manager notifies changes only; a repeated level is told again by hand.
                if (manager.decibel === before)
                    manager.decibelChanged(manager.decibel);
            }
        }
        function series(high, low, count) {
            const list = [];
            for (let i = 0; i < count; ++i)
                list.push(i % 2 === 0 ? high : low);
            return list;
        }

        // Analysis figures of hand-made series.
        function test_analysis_data() {
            const exact = [];
            // Median exactly 0.3: ten at 0.35 and ten at 0.25 sorted give 0.3 in the middle;
            // the top average 0.35 and the lower 0.25 give an SNR of exactly 0.1.
            for (let i = 0; i < 10; ++i)
                exact.push(0.35, 0.25);
            const odd = [];
            for (let i = 0; i < 21; ++i)
                odd.push(i / 20);
            return [
                { tag: "median 0.3, SNR 0.1", samples: exact, median: 0.3, snr: 0.1, top: 10, lower: 10 },
                { tag: "21 samples", samples: odd, median: 0.5, top: 11, lower: 10 },
                { tag: "19 samples", samples: odd.slice(2), failed: true },
            ];
        }
        function test_analysis(data) {
            const wizard = make(wizardComponent);
            const result = wizard.analyse(data.samples);
            if (data.failed) {
                compare(result, null);
                return;
            }
            fuzzyCompare(result.median, data.median, 1e-9);
            compare(result.topCount, data.top);
            compare(result.lowerCount, data.lower);
            if (data.snr !== undefined)
                fuzzyCompare(result.snr, data.snr, 1e-9);
        }

        function test_a_run_at_both_bounds_succeeds() {
            const wizard = make(wizardComponent);
            mouseClick(wizard.runButton);
            verify(wizard.inProgress);
            compare(wizard.runButton.busy, true);
            compare(manager.testModeRefCounter.isZero, false, "the test mode is held");
            // Ten at 0.35 and ten at 0.25: the median 0.3 and the signal-to-noise 0.1.
            const levels = [];
            for (let i = 0; i < 10; ++i)
                levels.push(0.35, 0.25);
            const figures = wizard.analyse(levels);
            fuzzyCompare(figures.median, 0.3, 1e-9);
            fuzzyCompare(figures.snr, 0.1, 1e-9);
            feed(levels);
            tryCompare(wizard, "hasFinished", true, 3000);
            compare(wizard.runWasSuccessful, true);
            fuzzyCompare(wizard.resultSNR, 0.1, 1e-6);
            // Low dynamics (no step above 0.23): 0.8 × the top average 0.35.
            compare(wizard.resultLowDecibelDynamics, true);
            fuzzyCompare(app.settingsAudioInputDevice.levelVAD.value, 0.28 * manager.vadLevelMaximum, 1e-6);
            compare(wizard.feedbackText.feedbackState, "adaptation_incomplete");
            tryCompare(manager.testModeRefCounter, "isZero", true, 2000, "released at the end");
        }

        function test_low_snr_stores_the_level_with_its_message() {
            const wizard = make(wizardComponent);
            wizard.start();
            const levels = [];
            for (let i = 0; i < 10; ++i)
                levels.push(0.65, 0.5);
            feed(levels);
            tryCompare(wizard, "hasFinished", true, 3000);
            compare(wizard.runWasSuccessful, true);
            fuzzyCompare(wizard.resultSNR, 0.15, 1e-6);
            compare(wizard.feedbackText.feedbackState, "adaptation_incomplete");
            verify(wizard.feedbackText.text.indexOf("It seems like your microphone is a bit quiet") >= 0);
            verify(wizard.feedbackText.text.indexOf("Rerun the optimization") >= 0);
            fuzzyCompare(app.settingsAudioInputDevice.levelVAD.value, 0.8 * 0.65 * manager.vadLevelMaximum, 1e-6);
        }

        function test_a_failed_attempt_repeats_with_the_samples_in_arrival_order() {
            const wizard = make(wizardComponent);
            wizard.start();
            compare(wizard.calibrationText, "Early in the morning, I began my hike on a sunny mountain trail.");
            compare(wizard.samplingTime, Math.round(64 * 120 * 0.02));
            // Too quiet: a median below 0.3, in steps above 0.23.
            const first = [];
            for (let i = 0; i < 10; ++i)
                first.push(0.28, 0.02);
            feed(first);
            tryCompare(wizard, "retryCount", 1, 3000);
            verify(wizard.inProgress, "the repetition runs");
            compare(wizard.calibrationText, "The clear sky offered a perfect view of the surrounding peaks.");
            compare(wizard.samples.length, 20, "the first attempt's samples are kept");
            const firstFour = [0.28, 0.02, 0.28, 0.02];
            for (let i = 0; i < 4; ++i)
                fuzzyCompare(wizard.samples[i], firstFour[i], 1e-6, "in the order they came");
            const second = [];
            for (let i = 0; i < 10; ++i)
                second.push(0.9, 0.6);
            feed(second);
            tryCompare(wizard, "hasFinished", true, 3000);
            // Dynamics over both attempts as they came: 19 + the step 0.02→0.9 + 19.
            compare(wizard.resultDecibelDynamicsCount, 39);
            compare(wizard.resultLowDecibelDynamics, false);
            compare(wizard.runWasSuccessful, true);
        }

        function test_bad_series_data() {
            return [
                { tag: "not a number", levels: Array(30).fill(NaN) },
                { tag: "negative", levels: Array(30).fill(-0.5) },
                { tag: "above the maximum", levels: Array(30).fill(7) },
                { tag: "one repeated value", levels: Array(30).fill(0.6), repeated: true },
                { tag: "mixed", levels: [NaN, -1, 3, 0.5, NaN, 0.4].concat(Array(24).fill(0.45)) },
            ];
        }
        function test_bad_series(data) {
            const wizard = make(wizardComponent);
            wizard.start();
            for (let repetition = 0; repetition < 2; ++repetition) {
                feed(data.levels);
                if (!wizard.hasFinished)
                    tryVerify(() => wizard.hasFinished || wizard.retryCount > repetition, 3000);
                if (wizard.hasFinished)
                    break;
            }
            tryCompare(wizard, "hasFinished", true, 3000);
            const stored = app.settingsAudioInputDevice.levelVAD.value;
            verify(Number.isFinite(stored), "stored " + stored);
            verify(stored >= 0 && stored <= manager.vadLevelMaximum, "stored " + stored);
            verify(Number.isFinite(wizard.resultSNR));
            for (const sample of wizard.samples)
                verify(Number.isFinite(sample) && sample >= 0 && sample <= 1, "sample " + sample);
            if (data.repeated)
                compare(wizard.runWasSuccessful, false, "no signal above the noise");
        }

        function test_an_input_device_change_stops_the_run_without_a_result() {
            const wizard = make(wizardComponent, { samplingTimeFactor: 1 });
            wizard.start();
            feed(series(0.9, 0.2, 30));
            manager.inputDeviceChanged(null);
            compare(wizard.inProgress, false);
            compare(wizard.hasStarted, false);
            compare(wizard.hasFinished, false);
            compare(app.settingsAudioInputDevice.levelVAD.value, 0.4);
            tryCompare(manager.testModeRefCounter, "isZero", true);
            const feedback = find(wizard, "ListItemVadWizard feedback");
            compare(feedback.visible, false);
        }

        function test_the_diagnostic_log_only_in_developer_mode() {
            const quiet = make(wizardComponent);
            quiet.start();
            quiet.stop();
            compare(quiet.adaptationLog, "");
            App.devMode = true;
            const wizard = make(wizardComponent);
            wizard.start();
            feed(series(0.9, 0.5, 20));
            tryCompare(wizard, "hasFinished", true, 3000);
            App.devMode = false;
            verify(wizard.adaptationLog.indexOf("[VadWizard] start VAD adaptation") === 0, wizard.adaptationLog);
            verify(wizard.adaptationLog.indexOf("[VadWizard] result") > 0, "the result logged");
        }

        function test_the_run_button_toggles_and_hiding_stops() {
            const wizard = make(wizardComponent, { samplingTimeFactor: 1 });
            mouseClick(wizard.runButton);
            compare(wizard.inProgress, true);
            compare(app.audio.decibelUpdates, 1, "decibel updates while running");
            mouseClick(wizard.runButton);
            compare(wizard.inProgress, false);
            compare(app.audio.decibelUpdates, 0);
            wizard.start();
            wizard.visible = false;
            compare(wizard.inProgress, false);
        }

        function test_the_vad_slider_follows_the_setting_and_the_level() {
            const slider = make(sliderComponent);
            fuzzyCompare(slider.value, 0.4, 1e-6);
            slider.setValue(0.55);
            fuzzyCompare(app.settingsAudioInputDevice.levelVAD.value, 0.55, 1e-6);
            app.settingsAudioInputDevice.levelVAD.value = 0.2;
            fuzzyCompare(slider.value, 0.2, 1e-6);
            compare(slider.slider.Accessible.name, "Microphone activation");
            compare(slider.atVAL, false);
            manager.decibel = 0.5 * manager.vadLevelMaximum;
            compare(slider.atVAL, true);
            verify(Qt.colorEqual(slider.slider.colorHandle, DesignTokens.colorBackgroundSliderHandleInfo));
            manager.decibel = 0.1 * manager.vadLevelMaximum;
            verify(Qt.colorEqual(slider.slider.colorHandle, DesignTokens.colorIconSecondary));
            compare(app.audio.decibelUpdates, 1);
        }

        function test_microphone_test_records_then_stops() {
            const row = make(microphoneTestComponent);
            const button = find(row, "ListItemMicrophoneTest button");
            compare(button.text, "Test mic");
            compare(app.audio.outputs, 1, "the speaker stays open");
            verify(row.testCall, "a test call while the button shows");
            tryVerify(() => app.audio.inputs > 0, 2000, "the level indicator's microphone");
            const inputsBefore = app.audio.inputs;
            mouseClick(button);
            compare(row.isRecording, true);
            compare(button.text, "Recording");
            compare(button.type, ComponentStyle.ButtonType.Danger);
            tryCompare(app.audio, "inputs", inputsBefore + 1, 2000, "the microphone while recording");
            // Without a sound backend nothing was recorded: the next click plays nothing and stops.
            mouseClick(button);
            compare(row.isRecording, false);
            compare(row.isPlaying, false);
            compare(button.text, "Test mic");
            mouseClick(button);
            compare(row.isRecording, true);
            row.visible = false;
            compare(row.testCall, null, "hiding ends the recording");
            row.visible = true;
            verify(row.testCall);
            compare(row.isRecording, false);
        }

        function test_a_reaction_without_a_connection_is_counted_and_closes() {
            const menu = make(reactionsComponent);
            const closes = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"itemSelected\" }", testCase);
            closes.target = menu;
            const first = AvailableReactionsModel.get(0);
            const button = find(menu, "ColumnReactionOptions reaction " + first.type);
            verify(button, "the first reaction");
            for (let i = 0; i < 100; ++i)
                mouseClick(button);
            compare(closes.count, 100);
            compare(App.clientService.callsOf("sendReaction").length, 100, "each click asks once");
            compare(App.clientService.callsOf("sendReaction")[0].arguments[0], ReactionRegistry.toReactionId(first.type));
            compare(app.analytics.events.length, 100);
            compare(app.analytics.events[0].name, "MeetingReaction");
            compare(app.analytics.events[0].properties.ReactionType, first.type);
            App.clientService.clearCalls();
            App.clientService.connected = true;
            wait(50);
            compare(JSON.stringify(App.clientService.callsOf("sendReaction")), "[]", "nothing was kept for later");
            const hand = find(menu, "ColumnReactionOptions hand");
            compare(hand.text, "Raise hand");
            mouseClick(hand);
            compare(app.helpers.toggled.length, 1);
            compare(app.helpers.toggled[0], app.selfUser);
            compare(closes.count, 101);
            AppFixtures.updateUsers([{ id: "me", name: "me", self: true, subroomId: "s1", handState: UserHandState.Raised }]);
            compare(hand.text, "Lower hand");
            compare(menu.Accessible.name, "Reactions");
        }

        function test_rating_faces_and_colours() {
            const scale = make(ratingComponent);
            const three = find(scale, "CustomerRatingScale 3");
            compare(three.text, "3");
            compare(scale.contentWidth, 5 * scale.buttonSize + 4 * scale.spacing);
            mouseMove(three);
            tryCompare(three, "text", "\u{1F610}");
            compare(three.type, ComponentStyle.ButtonType.Warning);
            mouseMove(scale, scale.width + 50, scale.height + 50);
            tryCompare(three, "text", "3");
            compare(three.type, ComponentStyle.ButtonType.Base);
            const chosen = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"userSelection\" }", testCase);
            chosen.target = scale;
            mouseClick(three);
            compare(chosen.signalArguments[0][0], 3);
            mouseMove(scale, scale.width + 50, scale.height + 50);
            tryCompare(three, "text", "\u{1F610}", 2000, "the chosen one keeps its face");
            const one = find(scale, "CustomerRatingScale 1");
            mouseMove(one);
            tryCompare(one, "type", ComponentStyle.ButtonType.Danger);
            const five = find(scale, "CustomerRatingScale 5");
            mouseMove(five);
            tryCompare(five, "type", ComponentStyle.ButtonType.Accent);
        }

        function test_progress_bar_widths_data() {
            return [
                { tag: "0", progress: 0, fraction: 0 },
                { tag: "half", progress: 0.5, fraction: 0.5 },
                { tag: "full", progress: 1, fraction: 1 },
                { tag: "beyond", progress: 3, fraction: 1 },
                { tag: "not a number", progress: NaN, fraction: 0 },
            ];
        }
        function test_progress_bar_widths(data) {
            const button = make(progressComponent);
            button.bar.progress = data.progress;
            const bar = find(button.bar, "ButtonProgressBar bar");
            const h = button.bar.height;
            verify(h > 0);
            compare(bar.width, Math.round(h + (button.bar.width - h) * data.fraction));
            compare(bar.height, h);
            compare(bar.radius, button.bar.radius);
            if (data.progress === 0)
                compare(bar.width, h, "a circle of the button's height");
        }

        function test_a_room_that_hides_camera_off_leaves_two_options() {
            const options = make(cameraOptionsComponent);
            const off = find(options, "ColumnFaceCameraShareOptions off");
            compare(off.visible, true);
            app.currentRoom.hideCameraOffOption = true;
            compare(off.visible, false);
            let shown = 0;
            for (let i = 0; i < options.children.length; ++i)
                shown += options.children[i].visible && options.children[i].text !== undefined ? 1 : 0;
            compare(shown, 2);
            const selected = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"itemSelected\" }", testCase);
            selected.target = options;
            App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Normal;
            mouseClick(find(options, "ColumnFaceCameraShareOptions vip"));
            compare(app.video.faceCameraModeHandler.calls, ["vip"]);
            compare(selected.count, 1);
            // The marks follow the room's mode, not the click.
            compare(find(options, "ColumnFaceCameraShareOptions vip").checked, false);
            App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Reduced;
            compare(find(options, "ColumnFaceCameraShareOptions vip").checked, true);
            app.currentRoom.hideCameraOffOption = false;
            App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Minimum;
            verify(Qt.colorEqual(off.colorBackground.up, DesignTokens.colorBackgroundButtonDangerBase), "off is a danger option");
            compare(off.Accessible.description, "You are not seen\nYou also can't see any participants");
            app.currentRoom.hideCameraOffOption = true;
            App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Normal;
            compare(find(options, "ColumnFaceCameraShareOptions on").checked, true);
            options.parentMenuIsOpen = false;
            compare(find(options, "ColumnFaceCameraShareOptions on").checked, false);
            app.currentRoom.hideCameraOffOption = false;
        }

        function test_hiding_the_benchmark_background_renews_its_elements() {
            const background = make(benchmarkComponent);
            compare(background.elementCount, 30);
            const first = () => find(background, "BenchmarkBackground element");
            // Each element fades in over a second once made.
            tryVerify(() => first() && first().opacity === 1, 5000, "the first set has appeared");
            background.running = false;
            compare(background.elementCount, 0);
            compare(first(), null, "destroyed");
            background.running = true;
            compare(background.elementCount, 30);
            verify(first().opacity < 1, "a new set, still fading in");
            background.animationStyle = BenchmarkBackground.PropertyAnimation;
            background.animationType = BenchmarkBackground.Bubbles;
            wait(50);
        }

        function test_the_hand_waves_once() {
            const hand = make(waveComponent);
            compare(hand.text, "\u{1F44B}");
            verify(hand.animation.running);
            tryCompare(hand.animation, "running", false, 3000);
            compare(hand.rotation, 0);
            hand.wave();
            verify(hand.animation.running);
        }

        function test_the_dropdown_toggle() {
            const holder = make(toggleComponent);
            const toggle = holder.toggle;
            compare(toggle.text, "Open menu");
            compare(toggle.icon.name, Icons.iconArrowDropDown);
            toggle.targetIsOpen = true;
            compare(toggle.text, "Close menu");
            compare(toggle.icon.name, Icons.iconArrowDropUp);
            compare(toggle.width, DesignTokens.sizeHeightButtonXSmall - 6);
            compare(toggle.x + toggle.width, holder.width + Math.floor(toggle.width / 8));
            verify(Qt.colorEqual(toggle.backdropRectangle.color, DesignTokens.colorBackgroundBase));
            toggle.inDialog = true;
            verify(Qt.colorEqual(toggle.backdropRectangle.color, DesignTokens.colorBackgroundPanelBase));
        }

        function test_transcription_empty_states_data() {
            return [
                { tag: "breakout, transcription", lobby: false, type: 0, active: true, moderator: true,
                  text: "Transcription is currently not available in breakout groups" },
                { tag: "breakout, interpreter", lobby: false, type: 1, active: false, moderator: false,
                  text: "Transcription is currently not available in breakout groups" },
                { tag: "breakout, translation", lobby: false, type: 2, active: true, moderator: false,
                  text: "Transcription is currently not available in breakout groups" },
                { tag: "interpreter stopped, moderator", lobby: true, type: 1, active: false, moderator: true,
                  text: "Press \"Start\" to enable the digital interpreter in this meeting. For accurate results, everyone should speak in their selected language." },
                { tag: "interpreter stopped, participant", lobby: true, type: 1, active: false, moderator: false,
                  text: "Digital interpreter is disabled." },
                { tag: "translation running", lobby: true, type: 2, active: true, moderator: false,
                  text: "Translation is now enabled in this meeting. Please select the language you prefer.", badge: true },
            ];
        }
        function test_transcription_empty_states(data) {
            AppFixtures.setSubrooms([{ id: "s1", name: "Group 1" }]);
            const subroom = data.lobby ? App.subroomModel.lobbyId : "s1";
            AppFixtures.setUsers([{ id: "me", name: "me", self: true, subroomId: subroom, promote: data.moderator }]);
            App.subroomModel.setCurrentSubroomId(subroom);
            App.transcriptionManager.serviceAvailable = true;
            App.transcriptionManager.active = data.active;
            const state = make(transcriptionStateComponent, { viewType: data.type });
            compare(App.subroomModel.isInLobby, data.lobby);
            compare(state.description, data.text);
            compare(state.showNotificationBadge, data.badge === true);
            App.transcriptionManager.active = false;
            App.transcriptionManager.serviceAvailable = false;
        }

        function test_waiting_room_chip_counts_waiting_non_administrators() {
            AppFixtures.setUsers([{ id: "me", name: "me", self: true, subroomId: "s1" },
                                  { id: "w1", name: "Waiting 1", inWaitingRoom: true },
                                  { id: "w2", name: "Waiting 2", inWaitingRoom: true },
                                  { id: "a1", name: "Waiting admin", inWaitingRoom: true, admin: true }]);
            const header = make(roomHeaderComponent, { contentPanelManager: panelManager });
            const chip = find(header.waitingRoomTab, "HeaderResponsivePanelSidebarCurrentRoom waiting");
            verify(chip, "the chip");
            compare(chip.count, 2);
            compare(chip.visible, true);
            AppFixtures.setUsers([{ id: "me", name: "me", self: true, subroomId: "s1" },
                                  { id: "a1", name: "Waiting admin", inWaitingRoom: true, admin: true }]);
            compare(chip.count, 0);
            compare(chip.visible, false);
            mouseClick(header.waitingRoomTab);
            compare(panelManager.visibleContentType, ContentPanelManager.WaitingRoomControl);
            compare(header.waitingRoomTab.checked, true);
            compare(header.Accessible.name, "Room sidebar menu");
            header.width = 100;
            compare(header.textOnly, true);
        }

        // The room tab's chip counts the raised hands only while the rules
        // let the user see them (a room that hides them from participants).
        function test_raised_hands_chip_only_where_hands_may_be_seen() {
            AppFixtures.setUsers([{ id: "me", name: "me", self: true, subroomId: "s1", handState: UserHandState.Lowered },
                                  { id: "u1", name: "Ann", subroomId: "s1", handState: UserHandState.Raised },
                                  { id: "u2", name: "Ben", subroomId: "s1", handState: UserHandState.Raised }]);
            const header = make(roomHeaderComponent, { contentPanelManager: panelManager });
            const chip = find(header.roomTab, "HeaderResponsivePanelSidebarCurrentRoom hands");
            verify(chip, "the chip");
            compare(chip.count, 2);
            compare(chip.visible, true);
            app.helpers.raisedHandsAllowed = false;
            compare(chip.visible, false);
            app.helpers.raisedHandsAllowed = true;
            compare(chip.visible, true);
            // No hand up: no chip, though the hands may be seen.
            AppFixtures.updateUsers([{ id: "u1", name: "Ann", subroomId: "s1", handState: UserHandState.Lowered },
                                     { id: "u2", name: "Ben", subroomId: "s1", handState: UserHandState.Lowered }]);
            compare(chip.count, 0);
            compare(chip.visible, false);
        }

        function test_transcription_header_and_admit_bar() {
            const header = make(transcriptionHeaderComponent, { contentPanelManager: panelManager });
            compare(header.transcriptionTab.text, "Transcription");
            mouseClick(header.translationTab);
            compare(panelManager.visibleContentType, ContentPanelManager.Translation);
            compare(header.translationTab.checked, true);
            const admit = make(admitHeaderComponent);
            compare(admit.admitButton.enabled, false);
            compare(admit.admitButton.text, "Admit selected");
            const clicks = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"buttonAdmitClicked\" }", testCase);
            clicks.target = admit;
            admit.isAdmitPossible = true;
            mouseClick(admit.admitButton);
            compare(clicks.count, 1);
        }
    }
}
