import QtQuick
import QtTest
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The advanced audio page in the product's main window over the test App's
// device manager stand-in: diagnostics only with extended diagnostics and a
// fresh snapshot on every expansion, its own accordion group, the
// push-to-talk rows, the headset switch, the noise suppression levels, the
// reset of the chosen devices, the devices it keeps open, names and pictures.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager
    property var page: null

    name: "ExpertAudioPage"
    when: windowShown

    function devices(headsetLikely) {
        AppFixtures.setAudioDevices([{ id: "mic", name: "Headset Microphone", isLikelyHeadset: headsetLikely }],
                                    [{ id: "spk", name: "Headset", isLikelyHeadset: headsetLikely }]);
    }
    function makeWindow() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
    }
    function select(inputId, outputId) {
        if (inputId !== "") {
            app.audio.setInputDevice(manager.inputDeviceModel.findDevice(inputId, ""));
            tryVerify(() => app.settingsAudioInputDevice.isReady && app.settingsAudioInputDevice.deviceId === inputId, 3000);
        }
        if (outputId !== "") {
            app.audio.setOutputDevice(manager.outputDeviceModel.findDevice(outputId, ""));
            tryVerify(() => app.settingsAudioOutputDevice.isReady && app.settingsAudioOutputDevice.deviceId === outputId, 3000);
        }
    }
    function init() {
        App.devMode = false;
        AppFixtures.setGlobalKeyTapsAvailable(true);
        devices(false);
        makeWindow();
        select("mic", "spk");
    }
    function cleanup() {
        if (page)
            page.destroy();
        page = null;
        if (app) {
            app.settings.pushToTalk.value = false;
            app.settings.darkTheme.value = false;
            // The key listener is the process's: it stops before the next case starts one.
            tryVerify(() => app.audio.pttListenerStatus !== GlobalKeyListener.Listening, 5000);
        }
        App.devMode = false;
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
            app.destroy();
        }
        wait(0);
        app = null;
        AppFixtures.setGlobalKeyTapsAvailable(true);
    }

    function show() {
        page = pageComponent.createObject(host, { width: 400, height: host.height });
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
    function expand(accordion) {
        accordion.open();
        tryVerify(() => accordion.expanded);
        waitForRendering(page);
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("expert_audio_page");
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
        id: pageComponent

        ListSubViewExpertAudioSettings {}
    }
    SignalSpy {
        id: notified

        signalName: "notificationReceived"
        target: App.notificationManager
    }
    SignalSpy {
        id: processingSpy

        signalName: "goToAudioProcessingSettings"
    }

    // Without developer mode outside the insider and staging builds there
    // is no diagnostics accordion.
    function test_diagnostics_only_with_extended_diagnostics_data() {
        return [
            { tag: "developer mode off", devMode: false },
            { tag: "developer mode on", devMode: true }
        ];
    }
    function test_diagnostics_only_with_extended_diagnostics(data) {
        App.devMode = data.devMode;
        verify(App.appInfo.buildEnv !== BuildEnv.ProductionInsider && App.appInfo.buildEnv !== BuildEnv.StagingInternal
               && App.appInfo.buildEnv !== BuildEnv.StagingBeta, "a build without extended diagnostics of its own");
        show();
        compare(named("ListSubViewExpertAudioSettings diagnostics").visible, data.devMode);
    }

    // The snapshot is taken when the rows are made: collapsing destroys them,
    // and the next expansion shows what the audio is now.
    function test_each_expansion_takes_a_new_snapshot() {
        App.devMode = true;
        app.settings.autoActivateMic.value = false;
        show();
        const diagnostics = named("ListSubViewExpertAudioSettings diagnostics");
        expand(diagnostics);
        // The rows are made asynchronously: the snapshot is in once the log is complete.
        const written = () => {
            const made = findChild(page, "ListSubViewExpertAudioSettings log");
            return made !== null && made.text !== "";
        };
        tryVerify(written, 5000);
        let log = findChild(page, "ListSubViewExpertAudioSettings log");
        verify(log.text.indexOf(" [REF] 2\n") === 0, log.text);
        verify(log.text.indexOf(" [AAM] false\n") > 0, log.text);
        verify(findChild(page, "ListSubViewExpertAudioSettings gauges") !== null);
        verify(findChild(page, "ListSubViewExpertAudioSettings graph") !== null);
        compare(TestHelper.unnamedControls(page), [], "the diagnostics rows are named");
        diagnostics.close();
        tryVerify(() => findChild(page, "ListSubViewExpertAudioSettings log") === null, 5000, "gone when collapsed");
        app.settings.autoActivateMic.value = true;
        expand(diagnostics);
        tryVerify(written, 5000);
        log = findChild(page, "ListSubViewExpertAudioSettings log");
        verify(log.text.indexOf(" [AAM] true\n") > 0, log.text);
        const copy = findChild(page, "ListSubViewExpertAudioSettings copy to clipboard");
        compare(copy.text, "Copy to clipboard");
        clickRow(copy);
        compare(TestHelper.clipboardText(), log.text);
        app.settings.autoActivateMic.value = false;
        grab("diagnostics");
    }

    // The diagnostics accordion has its own group: opening noise suppression
    // leaves it open; opening microphone optimization closes noise suppression.
    function test_accordion_groups() {
        App.devMode = true;
        show();
        const diagnostics = named("ListSubViewExpertAudioSettings diagnostics");
        const suppression = named("ListSubViewExpertAudioSettings noise suppression");
        const optimization = named("ListItemAccordionVoiceActivationSettings");
        expand(diagnostics);
        expand(suppression);
        verify(diagnostics.expanded, "diagnostics stays open");
        expand(optimization);
        verify(!suppression.expanded, "noise suppression closes");
        verify(diagnostics.expanded);
        compare(optimization.text, "Microphone optimization");
        compare(optimization.description, "Manual adjustment");
        tryVerify(() => findChild(page, "ListItemAccordionVoiceActivationSettings slider") !== null);
        // From the keyboard: Space opens an accordion, Enter closes it again.
        app.requestActivate();
        tryVerify(() => app.active, 5000, "the window has the keyboard");
        suppression.titleListItem.forceActiveFocus(Qt.TabFocusReason);
        tryVerify(() => suppression.titleListItem.activeFocus);
        AppFixtures.keyClick(app, Qt.Key_Space);
        tryVerify(() => suppression.expanded, 2000, "Space opens it");
        verify(!optimization.expanded);
        AppFixtures.keyClick(app, Qt.Key_Return);
        tryVerify(() => !suppression.expanded, 2000, "Enter closes it");
    }

    function test_noise_suppression_levels_data() {
        return [
            { tag: "low", stored: 1, row: "low", level: 0, text: "Low" },
            { tag: "standard", stored: 0, row: "moderate", level: 1, text: "Standard" },
            { tag: "strong", stored: 1, row: "high", level: 2, text: "Strong" },
            { tag: "very strong from out of range", stored: 7, row: "very high", level: 3, text: "Very strong" }
        ];
    }
    function test_noise_suppression_levels(data) {
        const setting = app.settingsAudioInputDevice.webRTCAudioNoiseSuppressionLevel;
        setting.value = data.stored;
        show();
        const applied = App.audioDeviceManager.webRTCAudioProcessor.noiseSuppressionLevel;
        verify(applied >= 0 && applied <= 3, "the processor gets a level it has: " + applied);
        expand(named("ListSubViewExpertAudioSettings noise suppression"));
        const names = ["low", "moderate", "high", "very high"];
        const rows = names.map(n => named("ListSubViewExpertAudioSettings noise suppression " + n));
        compare(rows.filter(r => r.checked).length, data.stored >= 0 && data.stored <= 3 ? 1 : 0,
                "one row checked, none for a level out of range");
        const row = named("ListSubViewExpertAudioSettings noise suppression " + data.row);
        compare(row.text, data.text);
        clickRow(row);
        compare(setting.value, data.level);
        tryVerify(() => row.checked);
        compare(rows.filter(r => r.checked).length, 1);
        setting.value = 1;
    }

    // Push-to-talk off: neither the prompt nor the key recorder; on with a
    // listener that failed (a session without global keys): the prompt and no
    // recorder; on with a listener that runs: the recorder. The process keeps
    // a key tap once made, so the failing row comes before any case that
    // makes one (the pictures run after these).
    function test_push_to_talk_rows_data() {
        return [
            { tag: "off", ptt: false, taps: true, prompt: false, keys: false },
            { tag: "on without global keys", ptt: true, taps: false, prompt: true, keys: false },
            { tag: "on", ptt: true, taps: true, prompt: false, keys: true }
        ];
    }
    function test_push_to_talk_rows(data) {
        AppFixtures.setGlobalKeyTapsAvailable(data.taps);
        show();
        const toggle = named("ListSubViewExpertAudioSettings push to talk");
        compare(toggle.text, "Enable Push-to-talk");
        verify(toggle.visible);
        if (data.ptt)
            clickRow(toggle);
        compare(app.settings.pushToTalk.value, data.ptt);
        tryCompare(named("ListSubViewExpertAudioSettings push to talk prompt"), "visible", data.prompt, 5000);
        tryCompare(named("ListSubViewExpertAudioSettings push to talk keys"), "visible", data.keys, 5000);
        if (data.prompt)
            grab("push-to-talk-unavailable");
        else if (data.keys)
            grab("push-to-talk-on");
    }

    // Hidden while the system takes both devices for a headset; otherwise a
    // click writes Headset to both, and the next Auto to both.
    function test_headset_switch_data() {
        return [
            { tag: "detected as a headset", likely: true },
            { tag: "not detected", likely: false }
        ];
    }
    function test_headset_switch(data) {
        if (data.likely) {
            manager.inputDevice = null;
            manager.outputDevice = null;
            devices(true);
            select("mic", "spk");
        }
        const input = app.settingsAudioInputDevice.userDeviceType;
        const output = app.settingsAudioOutputDevice.userDeviceType;
        input.value = DynSettingsAudioDeviceBase.Auto;
        output.value = DynSettingsAudioDeviceBase.Auto;
        show();
        const toggle = named("ListSubViewExpertAudioSettings headset");
        compare(toggle.visible, !data.likely);
        if (data.likely)
            return;
        compare(toggle.text, "Treat current devices as a headset");
        verify(!toggle.checked);
        clickRow(toggle);
        compare(input.value, DynSettingsAudioDeviceBase.Headset);
        compare(output.value, DynSettingsAudioDeviceBase.Headset);
        tryVerify(() => toggle.checked);
        clickRow(toggle);
        compare(input.value, DynSettingsAudioDeviceBase.Auto);
        compare(output.value, DynSettingsAudioDeviceBase.Auto);
        // Only one of the two marked: unchecked, and a click marks both.
        input.value = DynSettingsAudioDeviceBase.Headset;
        tryVerify(() => !toggle.checked);
        clickRow(toggle);
        compare(output.value, DynSettingsAudioDeviceBase.Headset);
        input.value = DynSettingsAudioDeviceBase.Auto;
        output.value = DynSettingsAudioDeviceBase.Auto;
    }

    // "Set default values" resets the loaded device files and says so; with
    // no speaker only the microphone resets, and the notice still comes.
    function test_set_default_values_data() {
        return [
            { tag: "both devices", speaker: true },
            { tag: "no speaker settings", speaker: false }
        ];
    }
    function test_set_default_values(data) {
        const input = app.settingsAudioInputDevice;
        input.enableDenoiser.value = false;
        input.modesVAD.value = 5;
        input.webRTCAudioNoiseSuppressionLevel.value = 3;
        app.settingsAudioOutputDevice.enableAEC.value = false;
        if (!data.speaker) {
            manager.outputDevice = null;
            tryVerify(() => !app.settingsAudioOutputDevice.isReady, 3000);
        }
        show();
        const button = named("ListSubViewExpertAudioSettings set default values");
        compare(button.text, "Set default values");
        compare(named("ListSubViewExpertAudioSettings current devices").text, "Current audio devices");
        notified.clear();
        clickRow(button);
        compare(input.enableDenoiser.value, true);
        compare(input.webRTCAudioNoiseSuppressionLevel.value, 1);
        verify(input.modesVAD.value !== 5);
        compare(notified.count, 1);
        compare(notified.signalArguments[0][0].title,
                "The default settings have been restored for the current audio devices.");
        if (data.speaker) {
            compare(app.settingsAudioOutputDevice.enableAEC.value, true);
        } else {
            select("", "spk");
            compare(app.settingsAudioOutputDevice.enableAEC.value, false, "the speaker's file was not loaded");
            app.settingsAudioOutputDevice.enableAEC.value = true;
        }
    }

    // While the page is shown the microphone and speaker are open; leaving
    // the page lets them go.
    function test_devices_open_while_shown() {
        tryCompare(manager, "inputOpen", false, 3000);
        show();
        tryCompare(manager, "inputOpen", true, 3000);
        tryCompare(manager, "outputOpen", true, 3000);
        page.active = false;
        tryCompare(manager, "inputOpen", false, 3000);
    }

    function test_rows_named_and_the_way_on() {
        App.devMode = true;
        show();
        compare(page.title, "Advanced settings");
        verify(page.showFooter);
        const texts = {
            "ListSubViewExpertAudioSettings diagnostics": "Diagnostics",
            "ListSubViewExpertAudioSettings noise suppression": "Noise suppression",
            "ListSubViewExpertAudioSettings signal processing": "Signal processing",
            "ListSubViewExpertAudioSettings microphone on join": "Turn on microphone on join",
            "ListSubViewExpertAudioSettings speaker status": "Show speaker status"
        };
        for (const name in texts)
            compare(named(name).text, texts[name]);
        compare(TestHelper.unnamedControls(page), []);
        compare(TestHelper.unnamedControls(page.footerItem), []);
        processingSpy.target = page;
        processingSpy.clear();
        clickRow(named("ListSubViewExpertAudioSettings signal processing"));
        compare(processingSpy.count, 1);
    }

    function test_shown_with_push_to_talk_pictures_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true }
        ];
    }
    function test_shown_with_push_to_talk_pictures(data) {
        app.settings.darkTheme.value = data.dark;
        tryCompare(DesignTokens, "darkTheme", data.dark);
        app.settings.pushToTalk.value = true;
        show();
        tryCompare(named("ListSubViewExpertAudioSettings push to talk keys"), "visible", true, 5000);
        grab("expert-ptt-" + data.tag);
    }
}
