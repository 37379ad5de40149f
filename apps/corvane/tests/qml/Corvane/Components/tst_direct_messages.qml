import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The direct-message pages over the test App's client service, whose calls
// are recorded and whose answer a test scripts: limits, blanks, the repeated
// Enter, the composition text, the types' calls and titles, and a refusal.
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

            Item {
                height: 400
                width: 340
                x: 20
                y: 20

                DirectMessageComposeView {
                    id: compose

                    user: App.userModel.getUserById("ben")
                }
            }
            Item {
                height: 300
                width: 340
                x: 420
                y: 20

                DirectMessageSendStatusView {
                    id: status
                }
            }
        }
    }

    SignalSpy {
        id: sentSpy

        signalName: "messageSent"
        target: compose
    }

    TestCase {
        id: testCase

        name: "DirectMessages"
        when: windowShown

        function sends() {
            const calls = App.clientService.calls();
            return calls.filter(call => call.method.indexOf("sendDirectMsg") === 0);
        }
        function type(text) {
            compose.textField.input.forceActiveFocus();
            compose.textField.text = text;
            compose.textField.input.cursorPosition = text.length;
        }
        function pressEnter() {
            AppFixtures.keyClick(window, Qt.Key_Return);
        }

        function initTestCase() {
            window.requestActivate();
            tryVerify(() => window.active, 5000);
        }
        function init() {
            App.clientService.connected = true;
            AppFixtures.setDirectMessageResult(true);
            AppFixtures.setUsers([{ id: "me", name: "Mia", self: true, subroomId: "s1" },
                                  { id: "ben", name: "Ben <b>&</b>", subroomId: "s1" }]);
            compose.user = App.userModel.getUserById("ben");
            compose.messageType = DirectMessageContentLayout.SendMsgToUser;
            compose.clearTextField();
            wait(150);
            App.clientService.clearCalls();
            sentSpy.clear();
        }

        function test_limits_data() {
            const emoji = "\ud83d\ude00";
            return [
                { tag: "5000 bytes", text: "a".repeat(5000), valid: true, warning: true },
                { tag: "5001 bytes", text: "a".repeat(5001), valid: false, warning: true },
                { tag: "4996 bytes and a four-byte emoji", text: "a".repeat(4996) + emoji, valid: true, warning: true },
                { tag: "4999 bytes and a four-byte emoji", text: "a".repeat(4999) + emoji, valid: false, warning: true },
                { tag: "160 characters", text: "b".repeat(160), valid: true, warning: false },
                { tag: "161 characters", text: "b".repeat(161), valid: true, warning: true }
            ];
        }
        function test_limits(data) {
            type(data.text);
            compare(compose.validText, data.valid);
            compare(compose.showWarning, data.warning);
            compare(compose.footerButton.enabled, data.valid);
            compare(compose.textField.displayError, !data.valid || data.warning);
            verify(Qt.colorEqual(compose.textField.colorError, data.valid ? DesignTokens.colorFeedbackWarningBase : DesignTokens.colorFeedbackDangerBase));
            pressEnter();
            wait(150);
            compare(sends().length, data.valid ? 1 : 0);
        }

        function test_pre_edit_text_is_counted_and_sent() {
            type("a".repeat(4999));
            verify(compose.validText);
            TestHelper.inputMethodEvent(window, "\ud83d\ude00");
            compare(compose.chatText.length, 5001);
            verify(!compose.validText, "the composition pushes it over");
            TestHelper.inputMethodEvent(window, "");
            type("Hello ");
            TestHelper.inputMethodEvent(window, "w\u00f6rld");
            compare(compose.trimmedText, "Hello w\u00f6rld");
            compose.footerButton.clicked();
            wait(150);
            compare(sends().length, 1);
            compare(sends()[0].arguments, ["Hello w\u00f6rld", "me", "ben"]);
        }

        function test_blanks_send_nothing() {
            type("   \t ");
            verify(!compose.footerButton.enabled);
            pressEnter();
            compare(compose.textField.text, "", "cleared");
            wait(150);
            compare(sends().length, 0);
            compare(sentSpy.count, 0);
        }

        function test_enter_twice_sends_once() {
            type("  Hi there  ");
            pressEnter();
            pressEnter();
            tryCompare(sentSpy, "count", 1, 2000);
            compare(sends().length, 1);
            compare(sends()[0].arguments[0], "Hi there", "trimmed");
            compare(compose.textField.text, "", "cleared after sending");
            compare(sentSpy.signalArguments[0][0], null);
        }

        function test_a_refusal_keeps_the_text() {
            AppFixtures.setDirectMessageResult(false);
            type("Are you there?");
            pressEnter();
            tryVerify(() => compose.sendFailed, 2000);
            compare(sentSpy.count, 0, "no confirmation");
            compare(compose.textField.text, "Are you there?");
            verify(compose.textField.displayError);
            compare(compose.textField.error.text, "The message could not be sent. Please try again.");
            AppFixtures.setDirectMessageResult(true);
            pressEnter();
            tryCompare(sentSpy, "count", 1, 2000);
            verify(!compose.sendFailed);
        }

        function test_types_data() {
            return [
                { tag: "to a user", type: DirectMessageContentLayout.SendMsgToUser, method: "sendDirectMsgToUser",
                  args: ["Hi", "me", "ben"], title: "Short message to<br>Ben &lt;b&gt;&amp;&lt;/b&gt;", button: "Send" },
                { tag: "to all groups", type: DirectMessageContentLayout.SendMsgToCurrentRoom, method: "sendDirectMsgToCurrentRoom",
                  args: ["Hi", "me"], title: "Short message to <b>all groups</b>", button: "Send" }
            ];
        }
        function test_types(data) {
            compose.messageType = data.type;
            compare(compose.title.text, data.title);
            compare(compose.title.textFormat, Text.StyledText);
            compare(compose.footerButton.text, data.button);
            type("Hi");
            pressEnter();
            tryCompare(sentSpy, "count", 1, 2000);
            compare(sends().length, 1);
            compare(sends()[0].method, data.method);
            compare(sends()[0].arguments, data.args);
        }

        function test_chat_disallowed() {
            type("Draft");
            AppFixtures.updateUsers([{ id: "me", name: "Mia", self: true, subroomId: "s1", chat: false }]);
            verify(!compose.textField.enabled);
            compare(compose.textField.text, "", "emptied");
            compare(compose.textField.placeholder.text, "Chat is disabled");
            verify(!compose.footerButton.enabled);
        }

        function test_status_page() {
            compare(status.title.text, "Your message was sent");
            verify(status.backButton.visible);
            verify(status.footer.visible);
            compare(status.footerButton.text, "Close");
            status.messageType = DirectMessageContentLayout.ReplyToUser;
            compare(status.title.text, "Your reply was sent");
            verify(!status.backButton.visible);
            verify(!status.footer.visible);
            status.messageType = DirectMessageContentLayout.SendMsgToUser;
        }
    }
}
