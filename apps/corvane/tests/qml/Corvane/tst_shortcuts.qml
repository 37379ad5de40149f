import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane
import Corvane.Shortcuts
import CorvaneTest
import ruzazu
import "qrc:/qt/qml/Corvane/KeySequences.js" as KeySequences

// The in-app shortcuts pressed on the test's window: the main window's, the
// stage's and the developer's, with the user's switch for shortcuts on and off.
TestCase {
    id: testCase

    name: "Shortcuts"
    when: windowShown

    ManagersTestApp {
        id: app
    }
    ShortcutsMain {
        id: shortcutsMain
    }
    ShortcutsStage {}
    DeveloperShortcuts {
        id: developerShortcuts
    }
    // The video controller and the device tool as far as the shortcuts use them.
    QtObject {
        id: videoStub

        property var calls: []
        readonly property QtObject regionShareCaptureDeviceProxyModel: QtObject {
            function getFirstAvailable() {
                return regionDevice;
            }
        }
        property var selectedScreenCaptureDevice: null

        function startScreenInput() {
            calls = calls.concat(["start"]);
            app.regionSelectionWindowOpen = true;
        }
        function stopMediaInput() {
            calls = calls.concat(["stop"]);
            app.regionSelectionWindowOpen = false;
        }
    }
    QtObject {
        id: regionDevice

        property string name: "Region"
    }
    QtObject {
        id: deviceCentralStub

        property int rotations: 0

        function toggleRotation() {
            rotations += 1;
        }
    }
    SignalSpy {
        id: notifications

        signalName: "notificationReceived"
        target: App.notificationManager
    }
    SignalSpy {
        id: handRequests

        signalName: "requestHandStateChange"
    }

    function user(id, changes) {
        const entry = { id: id, name: id, subroomId: "s1" };
        for (const key in changes || {})
            entry[key] = changes[key];
        return entry;
    }

    function init() {
        ZentraAccessibility.enableShortcuts = true;
        App.devMode = false;
        // (The build's environment follows its branch.)
        developerShortcuts.productionBuild = false;
        App.clientService.connected = true;
        App.clientService.coffeeBreak = false;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers([user("me", { self: true, screen: true, promote: true }), user("anna")]);
        AppFixtures.addChatMessage({ id: "m1", from: "anna", fromName: "anna", text: "hello", subroomId: "s1" });
        app.video = videoStub;
        app.deviceCentral = deviceCentralStub;
        app.regionSelectionWindowOpen = false;
        videoStub.calls = [];
        handRequests.target = App.userModel.self;
        handRequests.clear();
        app.settings.darkTheme.value = false;
        app.settings.enablePersistentMiniWindow.value = false;
    }

    function cleanup() {
        ZentraAccessibility.enableShortcuts = true;
        App.devMode = false;
        App.clientService.connected = false;
        App.clientService.coffeeBreak = false;
        App.chatModel.clearMsgs();
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
        Platform.forcedUIMode = Platform.UIModeAutomatic;
        App.cloneUsersProvider.clones = 0;
    }

    function ctrlShift(key) {
        keyClick(key, Qt.ControlModifier | Qt.ShiftModifier);
    }

    function test_the_switch_off_silences_all_but_the_stage_actions() {
        ZentraAccessibility.enableShortcuts = false;
        ctrlShift(Qt.Key_T);
        verify(!app.settings.darkTheme.value, "theme");
        ctrlShift(Qt.Key_M);
        verify(!app.settings.enablePersistentMiniWindow.value, "mini window");

        keyClick(Qt.Key_Y, Qt.ControlModifier);
        compare(handRequests.count, 1, "the hand");
        compare(handRequests.signalArguments[0][0], UserHandState.Raised);
        ctrlShift(Qt.Key_R);
        compare(videoStub.calls, ["start"], "region share");
        notifications.clear();
        ctrlShift(Qt.Key_N);
        compare(notifications.count, 1, "the chat copied");
        compare(notifications.signalArguments[0][0].title, "The history of the group chat has been copied to your clipboard");
        keyClick(Qt.Key_X, Qt.AltModifier);
        verify(App.devMode, "the developer-mode toggle");
        keyClick(Qt.Key_X, Qt.AltModifier);
        verify(!App.devMode);
    }

    function test_the_developer_mode_key_does_nothing_in_a_production_build() {
        developerShortcuts.productionBuild = true;
        keyClick(Qt.Key_X, Qt.AltModifier);
        verify(!App.devMode);
        developerShortcuts.productionBuild = false;
        keyClick(Qt.Key_X, Qt.AltModifier);
        verify(App.devMode);
        keyClick(Qt.Key_X, Qt.AltModifier);
        verify(!App.devMode);
    }

    function test_the_switch_on() {
        ctrlShift(Qt.Key_T);
        verify(app.settings.darkTheme.value, "theme");
        ctrlShift(Qt.Key_M);
        verify(app.settings.enablePersistentMiniWindow.value, "mini window");
        shortcutsMain.enabled = false;
        ctrlShift(Qt.Key_T);
        verify(app.settings.darkTheme.value, "the main window's shortcuts switched off alone");
        shortcutsMain.enabled = true;
    }

    function test_raise_hand_data() {
        return [
            { tag: "in the room", raiseHands: true, coffeeBreak: false, requests: 1 },
            { tag: "coffee break", raiseHands: true, coffeeBreak: true, requests: 0 },
            { tag: "no raised hands in the room", raiseHands: false, coffeeBreak: false, requests: 0 }
        ];
    }

    function test_raise_hand(data) {
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: data.raiseHands });
        App.clientService.coffeeBreak = data.coffeeBreak;
        keyClick(Qt.Key_F3);
        compare(handRequests.count, data.requests);
    }

    function test_region_share_twice() {
        ctrlShift(Qt.Key_R);
        verify(app.regionSelectionWindowOpen);
        compare(videoStub.selectedScreenCaptureDevice, regionDevice);
        ctrlShift(Qt.Key_R);
        verify(!app.regionSelectionWindowOpen);
        compare(videoStub.calls, ["start", "stop"]);
    }

    function test_language_toggle_data() {
        return [
            { tag: "from German", from: "de", to: "en" },
            { tag: "from English", from: "en", to: "de" },
            { tag: "from another language", from: "fr", to: "de" }
        ];
    }

    function test_language_toggle(data) {
        app.settings.language.value = data.from;
        ctrlShift(Qt.Key_L);
        compare(app.settings.language.value, data.to);
        app.settings.language.value = "en";
    }

    function test_interface_size_steps_stop_at_the_ends() {
        app.settings.fontScaleFactor.value = 1;
        keyClick(Qt.Key_Minus, Qt.ControlModifier);
        compare(app.settings.fontScaleFactor.value, 1);
        const steps = [];
        for (let i = 0; i < 4; ++i) {
            keyClick(Qt.Key_Plus, Qt.ControlModifier);
            steps.push(app.settings.fontScaleFactor.value);
        }
        compare(steps, [1.2, 1.35, 1.5, 1.5]);
        keyClick(Qt.Key_Minus, Qt.ControlModifier);
        compare(app.settings.fontScaleFactor.value, 1.35);
        app.settings.fontScaleFactor.value = 1;
    }

    function test_held_developer_keys() {
        App.devMode = true;
        AppFixtures.keyHold(testCase.Window.window, Qt.Key_4, Qt.AltModifier, 3);
        compare(App.cloneUsersProvider.clones, 4, "the clone key repeats");
        AppFixtures.keyHold(testCase.Window.window, Qt.Key_5, Qt.AltModifier, 2);
        compare(App.cloneUsersProvider.clones, 1);
        AppFixtures.keyHold(testCase.Window.window, Qt.Key_A, Qt.AltModifier, 3);
        verify(app.settingsDev.showAFIOverlay.value, "once per press");
        app.settingsDev.showAFIOverlay.value = false;
    }

    function test_developer_keys_need_developer_mode() {
        keyClick(Qt.Key_4, Qt.AltModifier);
        compare(App.cloneUsersProvider.clones, 0);
    }

    // Both the interface modes and the rotation sit behind Alt+U.
    function test_the_interface_mode_chord_family() {
        App.devMode = true;
        compare(developerShortcuts.rotateDeviceCentralDevice, ["Alt+U,R"]);
        keyClick(Qt.Key_U, Qt.AltModifier);
        keyClick(Qt.Key_R);
        compare(deviceCentralStub.rotations, 1);
        keyClick(Qt.Key_U, Qt.AltModifier);
        keyClick(Qt.Key_2);
        compare(Platform.forcedUIMode, Platform.UIModeTablet);
        keyClick(Qt.Key_U, Qt.AltModifier);
        keyClick(Qt.Key_0);
        compare(Platform.forcedUIMode, Platform.UIModeAutomatic);
    }

    function test_a_direct_message_to_oneself() {
        App.devMode = true;
        App.clientService.clearCalls();
        keyClick(Qt.Key_R, Qt.AltModifier);
        keyClick(Qt.Key_M);
        compare(App.clientService.callsOf("sendDirectMsgToUser").map(call => call.arguments),
                [["Sample message", App.userModel.self.id, App.userModel.self.id]]);
    }

    // A table text naming an unknown key binds nothing and warns once.
    function test_unknown_key_names() {
        TestHelper.startMessageCapture();
        const texts = ["Ctrl+Bogus", "F9", "Alt+U,R", "Ctrl+,", "Ctrl++", "Hyper+K", "Ctrl+Shift+F35", "F36"];
        compare(KeySequences.known(texts), ["F9", "Alt+U,R", "Ctrl+,", "Ctrl++", "Ctrl+Shift+F35"]);
        compare(KeySequences.known(texts).length, 5);
        const warnings = TestHelper.takeMessages().filter(m => m.indexOf("unknown key") >= 0);
        compare(warnings.length, 3, warnings.join("; "));
        verify(UserShortcuts.regionShareWindowToggle.length === 1);
    }
}
