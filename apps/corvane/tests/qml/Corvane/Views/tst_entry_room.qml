import QtQuick
import QtTest
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Util
import Corvane.Views
import CorvaneTest
import ruzazu

// The room-entry views against the client service stand-in: the passcode
// view, the connecting view and its time-out, the stage's back key and
// coffee-break sounds, and the room error view.
TestCase {
    id: testCase

    property var window: null

    name: "EntryRoom"
    when: windowShown

    AppStub {
        id: app

        property alias appStateViews: viewsStub
        property var contentPanelManager: panelManager
        property bool platformSupportsNetworkCheck: true
        property QtObject settings: QtObject {
            property QtObject notificationStyle: QtObject {
                property int value: NotificationLevelModel.Normal
            }
        }

        signal toggleAppStateSettingsSidebar

        QtObject {
            id: viewsStub

            property int busyCount: 0

            function registerBusyIndicator() {
                busyCount += 1;
            }
            function unregisterBusyIndicator() {
                busyCount -= 1;
            }
        }
        // The side panel's manager, over feature access that allows the chat.
        uiFeatureAccessManager: QtObject {
            property bool featureGroupChatAvailable: true
            property bool optimizePlatformListItemLoading: false
        }

        ContentPanelManager {
            id: panelManager
        }
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            height: 800
            visible: true
            width: 1200
        }
    }
    Component {
        id: passcodeView

        RoomPasscodeView {
            anchors.fill: parent
        }
    }
    Component {
        id: connectingView

        ConnectingView {
            anchors.fill: parent
        }
    }
    Component {
        id: stageView

        Item {
            property alias stage: stageItem
            property int escapesSeen: 0

            anchors.fill: parent

            Keys.onEscapePressed: escapesSeen += 1

            StageView {
                id: stageItem
            }
        }
    }
    Component {
        id: roomErrorView

        RoomErrorView {
            anchors.fill: parent
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
    SignalSpy {
        id: roomEnterSpy

        signalName: "requestRoomEnter"
        target: App.clientService
    }

    // Items and plain objects (resources) alike.
    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (const list of [item.children, item.resources]) {
            for (let i = 0; list && i < list.length; ++i) {
                const found = findChild(list[i], name);
                if (found)
                    return found;
            }
        }
        return null;
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character);
    }

    function init() {
        App.clientService.errorCode = ServiceError.NoError;
        App.clientService.passcodeBackoffActive = false;
        App.clientService.passcodeBackoffRemainingMs = 0;
        App.clientService.passcodeAutoSubmitted = false;
        App.clientService.loggedIn = true;
        App.clientService.clearCalls();
        App.appState.clearCalls();
        app.platformSupportsNetworkCheck = true;
        app.settings.notificationStyle.value = NotificationLevelModel.Normal;
        app.contentPanelManager = panelManager;
        panelManager.hideContent();
        roomEnterSpy.clear();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
    }

    function passcodeParts(view) {
        return {
            field: findChild(view, "RoomPasscodeView passcode field"),
            button: findChild(view, "RoomPasscodeView join button"),
            error: findChild(view, "RoomPasscodeView error"),
            description: findChild(view, "RoomPasscodeView description")
        };
    }

    function test_passcodeSubmitAndWrongPasscode() {
        const view = createTemporaryObject(passcodeView, window.contentItem);
        const p = passcodeParts(view);
        verify(!p.button.enabled, "disabled while the field is empty");
        p.field.input.forceActiveFocus();
        typeText("4321");
        verify(p.button.enabled);
        keyClick(Qt.Key_Return);
        compare(roomEnterSpy.count, 1);
        compare(roomEnterSpy.signalArguments[0][0], "4321");
        compare(p.field.text, "", "the passcode leaves the field");
        verify(!p.field.input.canUndo, "and its undo history");
        verify(p.button.busy);
        verify(!p.button.enabled);
        App.clientService.errorCode = ServiceError.RoomPasscodeInvalid;
        verify(!p.button.busy, "busy until an error arrives");
        compare(p.error.errorText.richText, "Incorrect passcode. Please try again.");
        verify(p.error.visible, "the message shows");
        verify(p.field.displayError);
        typeText("1");
        compare(App.clientService.callsOf("clearErrorCode").length, 1);
        compare(p.error.text, "", "typing removes the message");
        verify(!p.error.visible);
        verify(!p.field.displayError);
        verify(p.button.enabled);
    }

    function test_storedPasscodeRejected() {
        App.clientService.passcodeAutoSubmitted = true;
        App.clientService.errorCode = ServiceError.RoomPasscodeInvalid;
        const view = createTemporaryObject(passcodeView, window.contentItem);
        compare(passcodeParts(view).error.errorText.richText, "The room passcode has changed. Please enter the new passcode.");
    }

    function test_backoffSeconds_data() {
        return [
            { tag: "1500 ms", remaining: 1500, seconds: 2 },
            { tag: "1 ms", remaining: 1, seconds: 1 },
            { tag: "exactly 3 s", remaining: 3000, seconds: 3 },
            { tag: "negative", remaining: -500, seconds: 1 },
            { tag: "beyond a day", remaining: 1000000000, seconds: 86400 }
        ];
    }

    function test_backoffSeconds(data) {
        const view = createTemporaryObject(passcodeView, window.contentItem);
        const p = passcodeParts(view);
        p.field.text = "1234";
        App.clientService.passcodeBackoffRemainingMs = data.remaining;
        App.clientService.passcodeBackoffActive = true;
        compare(p.description.text, "You can try again in " + data.seconds + " seconds");
        verify(p.button.busy);
        verify(!p.button.enabled);
        keyClick(Qt.Key_Return);
        compare(roomEnterSpy.count, 0, "no submission during the wait");
        App.clientService.passcodeBackoffActive = false;
        compare(p.description.text, "Enter the passcode to join");
        verify(p.button.enabled);
    }

    function test_backClearsTheErrorBeforeLeaving() {
        App.clientService.errorCode = ServiceError.RoomPasscodeInvalid;
        const view = createTemporaryObject(passcodeView, window.contentItem);
        verify(view.backButton.visible);
        tryVerify(() => passcodeParts(view).field.input.activeFocus, 20000);
        keyClick(Qt.Key_Escape);
        compare(App.clientService.calls().map(call => call.method), ["clearErrorCode", "leaveRoom"], "the back key");
        App.clientService.clearCalls();
        App.clientService.errorCode = ServiceError.RoomPasscodeInvalid;
        view.backButton.clicked();
        compare(App.clientService.calls().map(call => call.method), ["clearErrorCode", "leaveRoom"], "the back button");
    }

    function test_connectingTimeout_data() {
        return [
            { tag: "with the network check, signed in", check: true, loggedIn: true,
              primary: "Run network check", secondary: "Back to room list", back: false },
            { tag: "without it, not signed in", check: false, loggedIn: false,
              primary: "Back to login", secondary: "", back: true }
        ];
    }

    function test_connectingTimeout(data) {
        app.platformSupportsNetworkCheck = data.check;
        App.clientService.loggedIn = data.loggedIn;
        const started = Date.now();
        const view = createTemporaryObject(connectingView, window.contentItem);
        compare(viewsStub.busyCount, 1);
        verify(!view.panel.visible);
        verify(!view.helpButton.visible && !view.settingsButton.visible && !view.logo.visible);
        verify(!view.backButton.visible);
        tryVerify(() => view.panel.visible, 20000);
        verify(Date.now() - started >= 4900, "not before five seconds");
        compare(viewsStub.busyCount, 0);
        verify(view.helpButton.visible && view.settingsButton.visible);
        const content = findChild(view, "ConnectingView timeout content").item;
        compare(content.title.text, "This is taking longer\nthan expected");
        verify(content.busyIndicator.visible, "the attempt goes on");
        compare(content.primaryButton.text, data.primary);
        compare(content.secondaryButton.visible, data.secondary !== "");
        if (data.secondary !== "")
            compare(content.secondaryButton.text, data.secondary);
        compare(view.backButton.visible, data.back);
        content.primaryButton.clicked();
        if (data.check) {
            compare(App.appState.callsOf("gotoNetworkCheck").length, 1);
            content.secondaryButton.clicked();
        } else {
            view.backButton.clicked();
        }
        compare(App.clientService.callsOf("leaveRoom").length, data.check ? 1 : 2);
    }

    function test_stageBackKeyClosesThePanelOnly() {
        panelManager.showContentType(ContentPanelManager.Chat);
        compare(panelManager.contentType, ContentPanelManager.Chat);
        const changes = createTemporaryObject(spyComponent, testCase, { target: panelManager, signalName: "contentTypeChanged" });
        const holder = createTemporaryObject(stageView, window.contentItem);
        tryVerify(() => holder.stage.activeFocus, 20000);
        keyClick(Qt.Key_Escape);
        compare(panelManager.contentType, ContentPanelManager.Hidden);
        compare(changes.count, 1);
        keyClick(Qt.Key_Escape);
        compare(changes.count, 1, "a closed panel is not closed again");
        compare(holder.escapesSeen, 0, "the back key never goes further");
        compare(App.clientService.callsOf("leaveRoom").length, 0);
    }

    function test_stageWithoutPanelManager() {
        const holder = createTemporaryObject(stageView, window.contentItem);
        app.contentPanelManager = null;
        tryVerify(() => holder.stage.activeFocus, 20000);
        keyClick(Qt.Key_Escape);
        compare(holder.escapesSeen, 0);
    }

    function test_coffeeBreakSounds_data() {
        return [
            { tag: "notifications off", style: NotificationLevelModel.Off, sounds: false },
            { tag: "discreet", style: NotificationLevelModel.Discreet, sounds: true }
        ];
    }

    function test_coffeeBreakSounds(data) {
        app.settings.notificationStyle.value = data.style;
        const holder = createTemporaryObject(stageView, window.contentItem);
        const enter = findChild(holder.stage, "StageView break enter sound");
        const exit = findChild(holder.stage, "StageView break exit sound");
        compare(enter.filename, "qrc:/qt/qml/Corvane/Assets/Sounds/break_enter.wav");
        compare(exit.filename, "qrc:/qt/qml/Corvane/Assets/Sounds/break_exit.wav");
        App.clientService.coffeeBreakChanged(true);
        compare(enter.cooldownRunning, data.sounds);
        compare(exit.cooldownRunning, false);
        App.clientService.coffeeBreakChanged(false);
        compare(exit.cooldownRunning, data.sounds);
    }

    function test_roomError_data() {
        return [
            { tag: "other client", code: ServiceError.OtherClientConnected, title: "Joined from another device", icon: Icons.iconDevices },
            { tag: "room full", code: ServiceError.QuotaExceeded, title: "Room is full", icon: Icons.iconGroup },
            { tag: "permissions", code: ServiceError.InsufficientPermissions, title: "Insufficient permissions", icon: Icons.iconLock },
            { tag: "token outdated", code: ServiceError.TokenOutdated, title: "Room access expired", icon: Icons.iconLock },
            { tag: "meeting ended", code: ServiceError.MeetingEnded, title: "Meeting ended", icon: Icons.iconMeetingEnded },
            { tag: "room deleted", code: ServiceError.RoomDeleted, title: "Room unavailable", icon: Icons.iconWarning },
            { tag: "invalid room (3)", code: 3, title: "Unexpected error occurred", icon: Icons.iconWarning,
              description: "Please try to restart Corvane or contact the\nCorvane support team. Error code: 3" },
            { tag: "outside the table (977)", code: 977, title: "Unexpected error occurred", icon: Icons.iconWarning,
              description: "Please try to restart Corvane or contact the\nCorvane support team. Error code: 977" }
        ];
    }

    function test_roomError(data) {
        App.clientService.errorCode = data.code;
        const view = createTemporaryObject(roomErrorView, window.contentItem);
        const content = findChild(view, "RoomErrorView content");
        compare(content.title.text, data.title);
        compare(content.icon.source, data.icon);
        if (data.description)
            compare(content.description.text, data.description);
        compare(content.primaryButton.text, "Back to room list");
        content.primaryButton.clicked();
        compare(App.clientService.callsOf("clearErrorCode").length, 1);
        compare(App.clientService.errorCode, ServiceError.NoError);
        compare(content.title.text, data.title, "the texts stay while the view goes");
        compare(TestHelper.unnamedControls(window.contentItem), []);
    }

    function test_roomErrorNotSignedIn() {
        App.clientService.loggedIn = false;
        App.clientService.errorCode = ServiceError.MeetingEnded;
        const view = createTemporaryObject(roomErrorView, window.contentItem);
        compare(findChild(view, "RoomErrorView content").primaryButton.text, "Back to login");
        view.helpButton.forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(App.clientService.callsOf("clearErrorCode").length, 1, "the back key leaves the same way");
    }
}
