import QtQuick
import QtTest
import Corvane.Components
import CorvaneTest
import ruzazu

// The group chat panel over the real chat model and its proxy: what is sent
// (trimmed, counted in UTF-8 with the input method's text), when sending
// waits, the disabled field, the empty state, the context menu, messages shown
// as the core escaped them, and two panels on one service.
Item {
    id: root

    height: 700
    width: 900

    InRoomAppStub {
        id: app
    }
    Component {
        id: chatComponent

        PanelSidebarGroupChat {
            height: 600
            width: 360
        }
    }

    TestCase {
        id: testCase

        name: "GroupChat"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function user(id, changes) {
            const entry = { id: id, name: id === "me" ? "Mia" : "Ben", subroomId: "s1" };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }

        function enterRoom(self) {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout" }]);
            App.subroomModel.setCurrentSubroomId(self && self.subroomId !== undefined ? self.subroomId : "s1");
            AppFixtures.setUsers([user("me", Object.assign({ self: true }, self || {})), user("ben")]);
            AppFixtures.updateUsers([user("me", Object.assign({ self: true }, self || {}))]);
            App.clientService.roomId = "r1";
            App.clientService.connected = true;
        }

        function makeChat(properties) {
            const panel = createTemporaryObject(chatComponent, app, properties || {});
            verify(panel);
            tryVerify(() => !!panel.contentItem, 10000, "the chat is built");
            // (Past the panel's focus delay, which would move the focus later.)
            wait(200);
            return panel;
        }

        function field(panel) {
            return findChild(panel, "PanelSidebarGroupChat field");
        }

        function sendButton(panel) {
            return findChild(panel, "PanelSidebarGroupChat send button");
        }

        function sent() {
            return App.clientService.callsOf("sendChat").map(call => call.arguments);
        }

        function typeInto(panel, text) {
            const input = field(panel).input;
            input.forceActiveFocus();
            input.text = text;
            input.cursorPosition = text.length;
        }

        function pressEnter() {
            keyClick(Qt.Key_Return);
        }

        function init() {
            App.chatModel.clearMsgs();
            App.clientService.clearCalls();
            TestHelper.setDynamicProperty(App.clientService, "sendChatResult", undefined);
            enterRoom();
        }

        function cleanup() {
            App.clientService.connected = false;
            App.clientService.roomId = "";
            App.chatModel.clearMsgs();
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
        }

        function test_sending_data() {
            const family = "\u{1F469}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}";
            return [
                { tag: "blank text", text: "  \n\t \n ", sent: null, left: "" },
                { tag: "trimmed, inner breaks kept", text: "  hello\n\nworld \n", sent: "hello\n\nworld", left: "" },
                { tag: "5000 ASCII bytes", text: "a".repeat(5000), sent: "a".repeat(5000), left: "" },
                { tag: "5001 ASCII bytes", text: "a".repeat(5001), sent: null, left: "a".repeat(5001), invalid: true },
                { tag: "2500 two-byte characters", text: "\u00e4".repeat(2500), sent: "\u00e4".repeat(2500), left: "" },
                { tag: "1667 three-byte characters", text: "\u20ac".repeat(1667), sent: null,
                    left: "\u20ac".repeat(1667), invalid: true },
                { tag: "joined emoji at the limit", text: family.repeat(200), sent: family.repeat(200), left: "" },
                { tag: "joined emoji beyond it", text: family.repeat(200) + "a", sent: null,
                    left: family.repeat(200) + "a", invalid: true },
                { tag: "right to left and overrides", text: "\u202E\u05e9\u05dc\u05d5\u05dd abc\u202C",
                    sent: "\u202E\u05e9\u05dc\u05d5\u05dd abc\u202C", left: "" },
                { tag: "half a surrogate pair", text: "\u20ac".repeat(1665) + "\uD800", sent: "\u20ac".repeat(1665) + "\uFFFD",
                    left: "" },
                { tag: "half a surrogate pair beyond", text: "\u20ac".repeat(1666) + "a" + "\uDC00", sent: null,
                    left: "\u20ac".repeat(1666) + "a" + "\uDC00", invalid: true }
            ];
        }

        function test_sending(data) {
            const panel = makeChat();
            typeInto(panel, data.text);
            compare(field(panel).displayError, data.invalid === true);
            compare(sendButton(panel).enabled, data.sent !== null);
            TestHelper.startMessageCapture();
            pressEnter();
            const messages = TestHelper.takeMessages();
            if (data.sent === null) {
                compare(sent(), []);
            } else {
                compare(sent(), [[data.sent, "me", "s1"]]);
                verify(panel.contentItem.isSending);
                App.clientService.sendChatStatus(true);
                verify(!panel.contentItem.isSending);
            }
            compare(field(panel).input.text, data.left);
            if (data.invalid) {
                verify(messages.some(m => m.indexOf("the text is too long and cannot be sent") !== -1), messages.join("\n"));
                compare(field(panel).error.text, "The message is too long");
            }
        }

        // A paste of a megabyte: refused at once, nothing sent, the text kept.
        function test_a_megabyte_paste() {
            const panel = makeChat();
            const text = "word ".repeat(200000);
            const started = Date.now();
            typeInto(panel, text);
            verify(field(panel).displayError, "the error shows at once");
            compare(field(panel).error.text, "The message is too long");
            verify(!sendButton(panel).enabled);
            console.info("a megabyte pasted and checked in", Date.now() - started, "ms");
            TestHelper.startMessageCapture();
            pressEnter();
            TestHelper.takeMessages();
            compare(sent(), []);
            compare(field(panel).input.text.length, text.length);
            field(panel).input.clear();
        }

        // The input method's uncommitted text counts and goes with the message.
        function test_the_composed_text() {
            const panel = makeChat();
            typeInto(panel, "Gr");
            TestHelper.inputMethodEvent(root.Window.window, "\u00fc\u00df");
            compare(panel.contentItem.chatText, "Gr\u00fc\u00df");
            verify(sendButton(panel).enabled);
            pressEnter();
            compare(sent(), [["Gr\u00fc\u00df", "me", "s1"]]);
            App.clientService.sendChatStatus(true);
            TestHelper.inputMethodEvent(root.Window.window, "");
            compare(field(panel).input.text, "");
            // The composition alone crosses the limit.
            typeInto(panel, "a".repeat(4999));
            TestHelper.inputMethodEvent(root.Window.window, "bc");
            verify(!panel.contentItem.validText);
            verify(field(panel).displayError);
            TestHelper.inputMethodEvent(root.Window.window, "");
            verify(panel.contentItem.validText);
        }

        function test_enter_twice_sends_once() {
            const panel = makeChat();
            typeInto(panel, "once");
            pressEnter();
            pressEnter();
            mouseClick(sendButton(panel));
            compare(sent().length, 1);
            // The failure keeps the text for another try.
            App.clientService.sendChatStatus(false);
            compare(field(panel).input.text, "once");
            verify(!panel.contentItem.isSending);
            pressEnter();
            compare(sent().length, 2);
            // A reconnection ends the wait: the request never reports.
            App.clientService.connected = false;
            verify(panel.contentItem.isSending);
            App.clientService.connected = true;
            verify(!panel.contentItem.isSending);
            compare(field(panel).input.text, "");
        }

        function test_shift_enter_breaks_the_line() {
            const panel = makeChat();
            typeInto(panel, "one");
            keyClick(Qt.Key_Return, Qt.ShiftModifier);
            keyClick("t");
            compare(field(panel).input.text, "one\nt");
            compare(sent(), []);
            verify(panel.contentItem.multiLine);
            compare(field(panel).background.radius, 20);
        }

        function test_refusals_data() {
            return [
                { tag: "no subroom id", self: { subroomId: "" }, warning: "cannot send message yet because we have no subroomId",
                    calls: 0 },
                { tag: "the service refuses", result: false, warning: "failed to sendChat message", calls: 1 },
                { tag: "no room joined", roomId: "", warning: "failed to sendChat message", calls: 1 },
                { tag: "no self user", noSelf: true, warning: "cannot send message yet because we have no selfUser",
                    calls: 0 }
            ];
        }

        function test_refusals(data) {
            if (data.self)
                enterRoom(data.self);
            if (data.result !== undefined)
                TestHelper.setDynamicProperty(App.clientService, "sendChatResult", data.result);
            if (data.roomId !== undefined)
                App.clientService.roomId = data.roomId;
            const panel = makeChat();
            if (data.noSelf)
                AppFixtures.setUsers([user("ben")]);
            // (Without a self user chat is not allowed: the field shows nothing.)
            if (data.noSelf)
                verify(!field(panel).enabled);
            typeInto(panel, "kept");
            TestHelper.startMessageCapture();
            panel.contentItem.send();
            const messages = TestHelper.takeMessages();
            verify(messages.some(m => m.indexOf(data.warning) !== -1), messages.join("\n"));
            compare(sent().length, data.calls);
            compare(field(panel).input.text, "kept");
            verify(!panel.contentItem.isSending);
        }

        function test_chat_disabled() {
            const panel = makeChat();
            AppFixtures.addChatMessage({ id: "m1", from: "ben", fromName: "Ben", text: "Still here", subroomId: "s1" });
            typeInto(panel, "draft");
            AppFixtures.updateUsers([user("me", { self: true, chat: false })]);
            verify(!field(panel).enabled);
            compare(field(panel).input.text, "");
            compare(field(panel).placeholder.text, "Chat is disabled");
            verify(!sendButton(panel).enabled);
            const list = findChild(panel, "PanelSidebarGroupChat messages");
            verify(list.visible);
            compare(list.count, 1);
            AppFixtures.updateUsers([user("me", { self: true, chat: true })]);
            verify(field(panel).enabled);
            compare(field(panel).input.text, "draft");
            compare(field(panel).placeholder.text, "Write message to group");
        }

        function test_the_empty_state_data() {
            return [
                { tag: "lobby", subroomId: lobby, description: "Daily standup" },
                { tag: "subroom", subroomId: "s1", description: "Daily standup \u2022 Breakout" }
            ];
        }

        function test_the_empty_state(data) {
            enterRoom({ subroomId: data.subroomId });
            const panel = makeChat();
            const list = findChild(panel, "PanelSidebarGroupChat messages");
            verify(!list.visible);
            const texts = TestHelper.accessibleTexts(panel);
            verify(texts.indexOf("Group chat") !== -1, texts.join(" | "));
            verify(texts.indexOf(data.description) !== -1, texts.join(" | "));
            AppFixtures.addChatMessage({ id: "m1", from: "ben", fromName: "Ben", text: "Hi", subroomId: data.subroomId });
            verify(list.visible);
        }

        function test_the_context_menu_data() {
            return [
                { tag: "moderator with messages", promote: true, messages: true, opens: true },
                { tag: "moderator without messages", promote: true, messages: false, opens: false },
                { tag: "participant with messages", promote: false, messages: true, opens: false }
            ];
        }

        function test_the_context_menu(data) {
            enterRoom({ promote: data.promote });
            const panel = makeChat();
            if (data.messages) {
                AppFixtures.addChatMessage({ id: "m1", from: "ben", fromName: "Ben", text: "First", subroomId: "s1" });
                // (A later time: the history is in the order of the times.)
                wait(20);
                AppFixtures.addChatMessage({ id: "m2", from: "me", fromName: "Mia", text: "Second", subroomId: "s1" });
            }
            mouseClick(panel, 180, 60, Qt.RightButton);
            const opened = contextMenuOf(panel);
            verify(opened);
            compare(opened.isOpen, data.opens);
            if (!data.opens)
                return;
            tryVerify(() => !!opened.dialog && opened.dialog.isOpen, 5000, "the menu shows");
            TestHelper.startMessageCapture();
            mouseClick(findChild(opened.dialog.panel, "DialogChatContext copy"));
            TestHelper.takeMessages();
            tryVerify(() => !opened.isOpen, 10000, "the menu closes");
            const copied = TestHelper.clipboardText();
            verify(copied.indexOf("First") !== -1 && copied.indexOf("Second") !== -1, copied);
            verify(copied.indexOf("First") < copied.indexOf("Second"), "oldest first");
            // Losing the right closes it.
            mouseClick(panel, 180, 60, Qt.RightButton);
            tryVerify(() => opened.isOpen, 5000);
            AppFixtures.updateUsers([user("me", { self: true, promote: false })]);
            tryVerify(() => !opened.isOpen, 10000, "closed when no longer allowed");
        }

        function contextMenuOf(panel) {
            const stack = [panel.contentItem];
            while (stack.length > 0) {
                const item = stack.pop();
                if (item.hasOwnProperty("localUserIsAllowedToOpen"))
                    return item;
                for (let i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i]);
            }
            return null;
        }

        // The core escapes the text and links only web and mail addresses;
        // every link goes through the one path that opens https only.
        function test_messages_show_their_characters() {
            OpenedUrls.install(["https", "http", "mailto", "file", "corvane"]);
            OpenedUrls.clear();
            const panel = makeChat();
            const texts = ["<img src=http://127.0.0.1:1/>", "<a href=\"corvane:join\">join</a>", "file:///etc/passwd",
                           "see https://example.org/page now"];
            for (let i = 0; i < texts.length; ++i)
                AppFixtures.addChatMessage({ id: "m" + i, from: "ben", fromName: "Ben", text: texts[i], subroomId: "s1" });
            const list = findChild(panel, "PanelSidebarGroupChat messages");
            compare(list.count, 4);
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(3) !== null, 10000);
            const shown = [];
            for (let i = 0; i < 4; ++i) {
                const row = list.itemAtIndex(i);
                const message = findChild(row, "ListItemGroupChatMessage text");
                shown.push(message.getText(0, message.length));
                // Links only for web addresses of the text itself.
                const links = (row.chatMsg.html.match(/href="[^"]*"/g) || []).map(h => h.slice(6, -1));
                verify(links.every(link => /^https?:\/\//.test(link)), links.join(" "));
                for (const link of ["https://example.org/page", "corvane:join", "file:///etc/passwd"])
                    message.linkActivated(link);
            }
            compare(shown.sort(), texts.slice().sort());
            compare(OpenedUrls.urls(), ["https://example.org/page", "https://example.org/page", "https://example.org/page",
                                        "https://example.org/page"]);
            OpenedUrls.install([]);
        }

        // Overrides, embeddings and isolates of a message are not drawn (the
        // words after them keep their order), controls other than line breaks
        // and tabs are drawn as blanks; the copy keeps what was sent except
        // the controls.
        function test_overrides_and_controls_are_not_drawn() {
            const panel = makeChat();
            const sent = "evil \u202Egnp.exe and \u202Bx\u202C \u2067y\u2069 ctl\u0001\u0005\u001b[31mRED\u001b[0m\u0085";
            AppFixtures.addChatMessage({ id: "o1", from: "ben", fromName: "Ben", text: sent, subroomId: "s1" });
            const list = findChild(panel, "PanelSidebarGroupChat messages");
            tryVerify(() => list.itemAtIndex(0) !== null, 10000);
            const row = list.itemAtIndex(0);
            const message = findChild(row, "ListItemGroupChatMessage text");
            const drawn = message.getText(0, message.length);
            // (Rich text draws a run of blanks as one.)
            compare(drawn, "evil gnp.exe and x y ctl [31mRED [0m ");
            verify(!/[\u202A-\u202E\u2066-\u2069\u0000-\u0008\u000b-\u001f\u007f-\u009f]/.test(message.htmlText),
                   JSON.stringify(message.htmlText));
            const bubble = findChild(row, "ListItemGroupChatMessage bubble");
            const named = "evil gnp.exe and x y ctl   [31mRED [0m ";
            compare(bubble.Accessible.name.slice(-named.length), named);
            bubble.forceActiveFocus();
            TestHelper.startMessageCapture();
            keySequence(StandardKey.Copy);
            TestHelper.takeMessages();
            compare(TestHelper.clipboardText(), "evil \u202Egnp.exe and \u202Bx\u202C \u2067y\u2069 ctl[31mRED[0m");
        }

        // A successful send or a reconnection in one panel leaves the other's draft.
        function test_two_panels_keep_their_drafts() {
            const sidebar = makeChat();
            const popout = makeChat({ x: 400, radius: 0 });
            typeInto(popout, "my draft");
            typeInto(sidebar, "sent from the sidebar");
            pressEnter();
            compare(sent(), [["sent from the sidebar", "me", "s1"]]);
            App.clientService.sendChatStatus(true);
            compare(field(sidebar).input.text, "");
            compare(field(popout).input.text, "my draft");
            typeInto(sidebar, "another");
            pressEnter();
            App.clientService.connected = false;
            App.clientService.connected = true;
            compare(field(sidebar).input.text, "");
            compare(field(popout).input.text, "my draft");
            // A failed direct message's status reaches a panel that does not wait: nothing.
            App.clientService.sendChatStatus(false);
            compare(field(popout).input.text, "my draft");
        }

        // Many messages, and messages going while scrolled or selected: no stale row, no error.
        function test_ten_thousand_messages() {
            for (let i = 0; i < 10000; ++i)
                AppFixtures.addChatMessage({ id: "m" + i, from: i % 3 === 0 ? "me" : "ben", fromName: i % 3 === 0 ? "Mia" : "Ben",
                                             text: "message " + i, subroomId: "s1" });
            const started = Date.now();
            const panel = makeChat();
            console.info("the panel over 10000 messages built in", Date.now() - started, "ms");
            const list = findChild(panel, "PanelSidebarGroupChat messages");
            compare(list.count, 10000);
            TestHelper.startMessageCapture();
            list.positionViewAtIndex(5000, ListView.Center);
            wait(50);
            const row = list.itemAtIndex(5000);
            verify(row);
            const message = findChild(row, "ListItemGroupChatMessage text");
            message.selectAll();
            verify(message.selectedText !== "");
            App.chatModel.deleteMsg("m4999");
            App.chatModel.deleteMsg("m5000");
            wait(50);
            compare(list.count, 9998);
            App.chatModel.clearMsgs();
            wait(50);
            compare(list.count, 0);
            verify(!list.visible);
            compare(TestHelper.takeMessages().filter(m => m.indexOf("warning") === 0 || m.indexOf("critical") === 0), []);
        }

        function test_names_and_keys() {
            const panel = makeChat();
            AppFixtures.addChatMessage({ id: "m1", from: "ben", fromName: "Ben", text: "Hi", subroomId: "s1" });
            typeInto(panel, "x");
            // (A disabled button is left out of the accessible tree.)
            compare(TestHelper.accessibleName(sendButton(panel)), "Send message");
            verify(TestHelper.accessibleName(panel).endsWith("Group chat"));
            compare(TestHelper.unnamedControls(panel), []);
            verify(field(panel).input.activeFocus);
            keyClick(Qt.Key_Tab);
            verify(sendButton(panel).activeFocus, "Tab reaches the send button");
        }
    }
}
