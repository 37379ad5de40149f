import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The leave dialog (cancelling, a lost connection, and the application's end
// after a leave asked for by closing the window), the microphone alert (its
// delay, its dismissals and the push-to-talk variant) and the developer
// dialog.
Item {
    height: 700
    width: 900

    ZentraWindow {
        id: window

        height: 700
        visible: true
        width: 900

        RoomDialogsTestApp {
            id: app

            DialogLeaveRoom {
                id: leave
            }
            DialogDeveloperSettings {
                id: developer
            }
            Rectangle {
                id: menuRow

                height: 48
                width: 300
                x: 300
                y: 600
            }
        }
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
    Component {
        id: alertComponent

        DialogMicrophoneAlert {
            attachedTarget: menuRow
        }
    }

    TestCase {
        id: testCase

        name: "RoomDialogs"
        when: windowShown

        function openLeave(fromClose) {
            if (fromClose)
                leave.closeMainWindowAfterRoomLeave = true;
            leave.open();
            tryVerify(() => !!leave.dialog && leave.dialog.isOpen, 5000);
            waitForRendering(leave.dialog.panel);
            return leave.dialog;
        }
        function initTestCase() {
            window.requestActivate();
            tryVerify(() => window.active, 5000);
        }
        function init() {
            App.clientService.connected = true;
            App.clientService.clearCalls();
            AppFixtures.setUsers([{ id: "me", name: "Mia", self: true, audio: true, subroomId: "s1" }]);
            app.shutdowns = 0;
            app.allowMicrophoneAlertDialog = true;
            app.audio.inputEnabled = false;
            app.audio.inputPossible = true;
            app.settings.pushToTalk.value = false;
            app.macOSProcessTrustChecker.isUntrusted = false;
        }
        function cleanup() {
            leave.close();
            developer.close();
            tryVerify(() => !leave.active && !developer.active, 5000);
            leave.shutdownWaitMs = 5000;
        }

        function test_cancel_keeps_the_window_and_resets_the_flag() {
            const dialog = openLeave(true);
            compare(dialog.title.text, "Leave room?");
            mouseClick(findChild(dialog.panel, "DialogLeaveRoom cancel"));
            tryVerify(() => !leave.active, 5000);
            verify(!leave.closeMainWindowAfterRoomLeave, "a later leave does not close the window");
            compare(App.clientService.callsOf("leaveRoom").length, 0);
            compare(app.shutdowns, 0);
        }

        function test_connection_loss_closes_it() {
            openLeave(false);
            App.clientService.connected = false;
            tryVerify(() => !leave.active, 5000);
            compare(app.shutdowns, 0, "no shutdown without a close request");
        }

        // No survey is offered on leaving: the row sits below the
        // description, stays hidden and reports nothing.
        function test_leave_dialog_never_shows_the_survey_row() {
            const dialog = openLeave(false);
            const survey = findChild(dialog.panel, "DialogLeaveRoom survey");
            verify(!!survey, "the survey row is in the dialog");
            compare(survey.activeSurvey, ListItemSurveyDisruptor.SurveyType.None);
            verify(!survey.visible);
            compare(survey.parent.height, 0, "it takes no room");
            const surveySpy = createTemporaryObject(signalSpyComponent, testCase, { target: survey, signalName: "clicked" });
            mouseClick(dialog.panel);
            compare(surveySpy.count, 0);
            compare(App.clientService.callsOf("leaveRoom").length, 0);
        }

        function test_leave_from_the_stage_keeps_the_application() {
            const dialog = openLeave(false);
            mouseClick(findChild(dialog.panel, "DialogLeaveRoom leave"));
            compare(App.clientService.callsOf("leaveRoom").length, 1);
            App.clientService.connected = false;
            tryVerify(() => !leave.active, 5000);
            wait(50);
            compare(app.shutdowns, 0);
        }

        // The connection ends through queued signals after the leave: the
        // application ends once it has, without asking again.
        function test_leave_after_close_ends_once_disconnected() {
            const dialog = openLeave(true);
            mouseClick(findChild(dialog.panel, "DialogLeaveRoom leave"));
            compare(App.clientService.callsOf("leaveRoom").length, 1);
            verify(leave.waitingForShutdown);
            compare(app.shutdowns, 0, "not while still connected");
            tryVerify(() => !leave.active, 5000);
            App.clientService.connected = false;
            compare(app.shutdowns, 1);
            verify(!leave.waitingForShutdown);
            wait(100);
            compare(app.shutdowns, 1, "once");
            verify(!leave.active, "not asked again");
        }

        function test_leave_after_close_ends_after_the_bound() {
            leave.shutdownWaitMs = 300;
            const dialog = openLeave(true);
            TestHelper.startMessageCapture();
            mouseClick(findChild(dialog.panel, "DialogLeaveRoom leave"));
            tryCompare(app, "shutdowns", 1, 5000, "the application ends without the disconnection");
            const messages = TestHelper.takeMessages().join("\n");
            verify(messages.indexOf("did not end in time") !== -1, messages);
        }

        // Without a developer panel at its path the dialog opens empty, sized
        // for one: the host as wide as the panel and as high as its room.
        function test_developer_dialog_opens_empty_and_sized_for_a_panel() {
            verify(!developer.active, "nothing before it opens");
            developer.toggle();
            tryVerify(() => !!developer.dialog && developer.dialog.isOpen, 5000);
            const dialog = developer.dialog;
            waitForRendering(dialog.panel);
            compare(dialog.preferredWidth, 640);
            compare(dialog.panel.width, 640);
            const host = findChild(dialog.panel, "DialogDeveloperSettings panel");
            verify(host, "the panel's host");
            compare(host.source, "qrc:/qt/qml/Dev/PanelSidebarDevSettings.qml");
            compare(host.item, null, "no panel: the dialog is empty");
            verify(host.status !== Loader.Ready);
            compare(host.width, host.parent.width);
            verify(host.width > 0);
            compare(host.height, dialog.panel.maximumContentHeight);
            verify(host.height > 0);
        }

        function test_developer_dialog_toggles_and_goes_when_closed() {
            developer.toggle();
            tryVerify(() => developer.isOpen, 5000);
            const first = developer.dialog;
            developer.toggle();
            tryVerify(() => !developer.active, 5000, "closing destroys it");
            compare(developer.dialog, null);
            developer.open();
            tryVerify(() => developer.isOpen, 5000);
            verify(developer.dialog !== first, "opened afresh");
            waitForRendering(developer.dialog.panel);
            // A click beside the empty dialog closes it.
            mouseClick(window.contentItem, 10, 10);
            tryVerify(() => !developer.active, 5000, "a click outside closes it");
        }

        function test_alert_never_with_the_microphone_on() {
            app.audio.inputEnabled = true;
            const alert = createTemporaryObject(alertComponent, app);
            verify(!app.allowMicrophoneAlertDialog, "dismissed at once");
            wait(2200);
            verify(!alert.isOpen);
        }

        function test_alert_after_its_delay() {
            const started = Date.now();
            const alert = createTemporaryObject(alertComponent, app);
            verify(alert.active);
            tryVerify(() => alert.isOpen, 5000, "the alert shows");
            verify(Date.now() - started >= 1790, "not before 1800 ms: " + (Date.now() - started));
            const primary = findChild(alert.dialogLoader.dialog.panel, "DialogMicrophoneAlert primary");
            compare(primary.text, "Turn on my microphone");
            // The microphone coming on (a shortcut) dismisses it for the room.
            app.audio.inputEnabled = true;
            tryVerify(() => !alert.isOpen, 5000);
            verify(!app.allowMicrophoneAlertDialog);
            verify(!alert.active);
        }

        function test_shortcut_before_the_delay_dismisses() {
            const alert = createTemporaryObject(alertComponent, app);
            wait(300);
            app.audio.inputEnabled = true;
            verify(!app.allowMicrophoneAlertDialog);
            wait(2000);
            verify(!alert.isOpen);
        }

        function test_click_outside_dismisses() {
            const alert = createTemporaryObject(alertComponent, app);
            tryVerify(() => alert.isOpen, 5000);
            waitForRendering(alert.dialogLoader.dialog.panel);
            mouseClick(app, 20, 20);
            tryVerify(() => !alert.isOpen, 5000);
            verify(!app.allowMicrophoneAlertDialog);
        }

        function test_primary_turns_the_microphone_on() {
            const alert = createTemporaryObject(alertComponent, app);
            tryVerify(() => alert.isOpen, 5000);
            waitForRendering(alert.dialogLoader.dialog.panel);
            mouseClick(findChild(alert.dialogLoader.dialog.panel, "DialogMicrophoneAlert primary"));
            verify(app.audio.inputEnabled);
            tryVerify(() => !alert.isOpen, 5000);
            verify(!app.allowMicrophoneAlertDialog);
        }

        function test_untrusted_push_to_talk_at_once() {
            app.settings.pushToTalk.value = true;
            app.macOSProcessTrustChecker.isUntrusted = true;
            app.audio.inputPossible = false;
            const alert = createTemporaryObject(alertComponent, app);
            tryVerify(() => alert.isOpen, 1000, "without the delay");
            const primary = findChild(alert.dialogLoader.dialog.panel, "DialogMicrophoneAlert primary");
            compare(primary.text, "Configure Push-to-Talk");
            verify(Qt.colorEqual(primary.colorBackground.up, DesignTokens.colorBackgroundButtonWarningBase), "warning colours");
        }
    }
}
