import QtQuick
import QtTest
import ruzazu
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest

// The group chat and transcription message rows and the meeting-language
// line, over messages of the real chat model and scripted messages.
Item {
    id: root

    height: 700
    width: 600

    RowsTestApp {
        id: app

        Column {
            id: host

            width: 400
            x: 20
            y: 20
        }
    }
    Component {
        id: chatRowComponent

        ListItemGroupChatMessage {
            width: 400
        }
    }
    Component {
        id: transcriptionComponent

        ListItemTranscriptionMessage {
            width: 360
        }
    }
    Component {
        id: headerComponent

        ListItemTranscriptionHeader {}
    }
    // A message as the core would give it, with markup of the test's choosing.
    Component {
        id: scriptedMessage

        QtObject {
            property bool firstInGroup: true
            property string fromDisplayName: "Ben"
            property string fromUserId: "ben"
            property string html: ""
            property string language: "en-US"
            property string sourceLanguage: "en-US"
            property string text: ""
            property date timestamp: new Date(2026, 0, 5, 9, 30)
        }
    }
    TestHttpServer {
        id: server
    }

    TestCase {
        id: testCase

        name: "ChatRows"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function enterRoom() {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout A" }]);
            App.subroomModel.setCurrentSubroomId(lobby);
            AppFixtures.setUsers([{ id: "me", name: "Mia", subroomId: lobby, self: true }]);
        }

        function chatMessage(from, text, extra) {
            const before = App.chatModel.size;
            AppFixtures.addChatMessage(Object.assign({ id: "m" + before, from: from, fromName: from === "me" ? "Mia" : "Ben",
                                                       text: text, subroomId: lobby }, extra || {}));
            return App.chatModel.get(App.chatModel.size - 1);
        }

        function makeRow(message, width) {
            const row = createTemporaryObject(chatRowComponent, host, { chatMsg: message, width: width || 400 });
            verify(row);
            waitForRendering(row);
            return row;
        }

        function part(row, name) {
            return findChild(row, "ListItemGroupChatMessage " + name);
        }

        function cleanup() {
            app.settings.fontScaleFactorChat.value = -1;
            app.settings.fontScaleFactor.value = 1;
            app.accessibleAnnouncements.clear();
            App.chatModel.clearMsgs();
            AppFixtures.setUsers([]);
            AppFixtures.setSubrooms([]);
            AppFixtures.setCurrentRoom({});
        }

        function test_header_of_a_group_data() {
            return [
                { tag: "first message of another", from: "ben", first: true, header: true, name: true },
                { tag: "later message of another", from: "ben", first: false, header: false, name: false },
                { tag: "own first message", from: "me", first: true, header: true, name: false }
            ];
        }

        function test_header_of_a_group(data) {
            enterRoom();
            const message = createTemporaryObject(scriptedMessage, root, {
                firstInGroup: data.first, fromUserId: data.from, text: "hello", html: "hello" });
            const row = makeRow(message);
            compare(part(row, "header").visible, data.header);
            compare(part(row, "name").visible && part(row, "header").visible, data.name);
            compare(part(row, "gap").height, data.header ? DesignTokens.sizeSpacingXSmall : DesignTokens.sizeSpacingXxSmall);
            const bubble = part(row, "bubble");
            if (data.from === "me") {
                compare(bubble.x + bubble.width, row.width, "own messages on the right");
                verify(Qt.colorEqual(bubble.color, DesignTokens.colorBackgroundPanelChatBubbleSelfBase));
            } else {
                compare(bubble.x, 0);
            }
            compare(bubble.Accessible.name, "Chat message from Ben at " + row.timeText + ", hello");
        }

        // A row a list reuses for another message: from an own message (on
        // the right) to another's, the bubble and the header go back to the
        // left, and the other way round.
        function test_a_reused_row_moves_with_its_sender() {
            enterRoom();
            const own = chatMessage("me", "Thanks, looking at it now.");
            const other = chatMessage("ben", "hello");
            const row = makeRow(own);
            const bubble = part(row, "bubble");
            const header = part(row, "header");
            compare(bubble.x + bubble.width, row.width);
            row.chatMsg = other;
            compare(bubble.x, 0, "another's message on the left");
            compare(header.x, 0);
            row.chatMsg = own;
            compare(bubble.x + bubble.width, row.width, "own again on the right");
            compare(header.x + header.width, row.width);
        }

        function test_bubble_width_data() {
            return [
                { tag: "wide row", width: 400, room: 400 - DesignTokens.sizeSpacingMedium },
                { tag: "narrow row", width: 300, room: 300 }
            ];
        }

        function test_bubble_width(data) {
            enterRoom();
            const row = makeRow(chatMessage("ben", "a long message that certainly needs more than one line in the bubble"), data.width);
            const bubble = part(row, "bubble");
            compare(bubble.width, data.room);
            verify(part(row, "text").lineCount > 1);
            const brief = makeRow(chatMessage("ben", "hi"), data.width);
            verify(part(brief, "bubble").width < 80, "as wide as its text");
            compare(part(brief, "bubble").width, Math.ceil(part(brief, "bubble").width));
        }

        function test_chat_font_factor_data() {
            return [
                { tag: "automatic: the interface factor", chat: -1, ui: 1.25, factor: 1.25 },
                { tag: "a chat factor of its own", chat: 1.5, ui: 1, factor: 1.5 },
                { tag: "a chat factor over the interface's", chat: 1.5, ui: 1.25, factor: 1.5 }
            ];
        }

        function test_chat_font_factor(data) {
            enterRoom();
            app.settings.fontScaleFactorChat.value = data.chat;
            app.settings.fontScaleFactor.value = data.ui;
            const row = makeRow(chatMessage("ben", "hello"));
            compare(row.fontScaleFactor, data.factor);
            // (Sizes are whole pixels.)
            compare(part(row, "text").size, Math.trunc(DesignTokens.sizeFontMedium * data.factor));
            compare(part(row, "name").size, Math.trunc(DesignTokens.sizeFontSmall * data.factor));
            compare(part(row, "time").size, Math.trunc(DesignTokens.sizeFontXSmall * data.factor));
        }

        // Messages from others that try to break the row.
        function test_hostile_messages_data() {
            let longText = "";
            while (longText.length < 100000)
                longText += "word" + longText.length + " ";
            let links = "";
            for (let i = 0; i < 1000; ++i)
                links += "https://example.org/" + i + " ";
            return [
                { tag: "100,000 characters", text: longText.substring(0, 100000) },
                { tag: "1,000 links", text: links },
                { tag: "markup against the bubble", text: "</div></td></table><table width=2000><tr><td>x</td></tr></table><p style=\"margin-left:-900px\">y" },
                { tag: "right to left and combining", text: "\u202eabc \u05e9\u05dc\u05d5\u05dd e\u0301\u0301\u0301\u0301\u0301 \u0627\u0644\u0633\u0644\u0627\u0645" },
                { tag: "a name of 1,000 characters", text: "hello", name: "N".repeat(1000) },
                { tag: "a name with line breaks", text: "hello", name: "Ben\nthe\r\nSecond\u2028" }
            ];
        }

        function test_hostile_messages(data) {
            enterRoom();
            const message = chatMessage("ben", data.text, data.name ? { fromName: data.name } : {});
            const row = makeRow(message, 360);
            const bubble = part(row, "bubble");
            verify(bubble.width <= 360 - DesignTokens.sizeSpacingMedium, "the bubble keeps to the row: " + bubble.width);
            verify(part(row, "header").width <= 360);
            const name = part(row, "name");
            verify(name.x + name.width <= part(row, "time").x, "the name leaves room for the time");
            compare(name.lineCount, 1);
            if (data.name && data.name.length >= 1000)
                verify(name.truncated, "a long name is elided");
            compare(name.textFormat, Text.PlainText);
            verify(part(row, "text").getText(0, part(row, "text").length).length > 0);
        }

        // Pictures of the markup are never fetched: their alternative text stands in.
        function test_pictures_are_not_fetched_data() {
            return [
                { tag: "an image", html: "before <img src=\"%1\" alt=\"a <b>cat</b>\"> after", shown: "before a <b>cat</b> after" },
                { tag: "an image without alternative", html: "<img src='%1'>x", shown: "x" },
                { tag: "a table background", html: "<table background=\"%1\"><tr><td>cell</td></tr></table>", shown: "cell" },
                { tag: "a style's url", html: "<p style=\"background-image: url(%1)\">styled</p>", shown: "styled" }
            ];
        }

        function test_pictures_are_not_fetched(data) {
            enterRoom();
            server.setResponse("/picture.png", 200, "not a picture", "image/png");
            const address = server.url("/picture.png").toString();
            const message = createTemporaryObject(scriptedMessage, root, {
                html: data.html.replace("%1", address), text: "scripted" });
            const row = makeRow(message);
            wait(200);
            compare(server.requestCount(), 0, "nothing fetched");
            const text = part(row, "text");
            // (A table's cells read with object marks around them.)
            compare(text.getText(0, text.length).replace(/[^\x20-\x7e]/g, "").trim(), data.shown);
        }

        // A real message: the core escapes its markup, so it shows as typed.
        function test_markup_in_a_message_shows_as_typed() {
            enterRoom();
            const address = server.url("/picture.png").toString();
            const typed = "<b>bold</b> <img src=\"" + address + "\">";
            const row = makeRow(chatMessage("ben", typed));
            wait(200);
            compare(server.requestCount(), 0);
            const text = part(row, "text");
            compare(text.getText(0, text.length), typed);
        }

        function test_copy_key() {
            enterRoom();
            const row = makeRow(chatMessage("ben", "copy <this>"));
            const bubble = part(row, "bubble");
            bubble.forceActiveFocus();
            keySequence(StandardKey.Copy);
            compare(TestHelper.clipboardText(), "copy <this>");
        }

        function test_the_transcription_row() {
            enterRoom();
            const message = createTemporaryObject(scriptedMessage, root, { text: "Good morning", fromDisplayName: "<i>Ben</i>" });
            const row = createTemporaryObject(transcriptionComponent, host, { chat: message });
            compare(findChild(row, "ListItemTranscriptionMessage name").text, "<i>Ben</i>");
            compare(findChild(row, "ListItemTranscriptionMessage name").textFormat, Text.PlainText);
            compare(row.Accessible.name, "Transcription from <i>Ben</i> at " + row.timeText);
            compare(row.Accessible.description, "Good morning");
            verify(!findChild(row, "ListItemTranscriptionMessage refined dot").visible, "no dot on arrival");
            app.enableDebugTranscriptions = true;
            message.language = "de-DE";
            compare(row.displayName, "<i>Ben</i> (t)");
            compare(row.message, "de-DE: Good morning");
            app.enableDebugTranscriptions = false;
        }

        // Three refinements: the dot after the second and the third, 3 s each,
        // and one read-out 5 s after the third.
        function test_refinements_and_the_read_out() {
            enterRoom();
            const message = createTemporaryObject(scriptedMessage, root, { text: "Good" });
            const row = createTemporaryObject(transcriptionComponent, host, { chat: message });
            const dot = findChild(row, "ListItemTranscriptionMessage refined dot");
            const announced = app.accessibleAnnouncements.announced;
            message.text = "Good mor";
            tryVerify(() => dot.visible, 1000, "the dot after the second change");
            wait(1000);
            message.text = "Good morning";
            wait(2500);
            verify(dot.opacity === 1, "the third change restarts the 3 s");
            message.text = "Good morning all";
            wait(2500);
            compare(app.accessibleAnnouncements.announced.length, 0, "nothing read while refined");
            tryVerify(() => dot.opacity === 0, 2000, "the dot goes 3 s after the last change");
            tryVerify(() => app.accessibleAnnouncements.announced.length === 1, 3500);
            compare(app.accessibleAnnouncements.announced[0], "Transcription from Ben at " + row.timeText + ": Good morning all");
            wait(600);
            compare(app.accessibleAnnouncements.announced.length, 1);
        }

        function test_a_hundred_refinements_in_a_second() {
            enterRoom();
            const message = createTemporaryObject(scriptedMessage, root, { text: "0" });
            const row = createTemporaryObject(transcriptionComponent, host, { chat: message });
            for (let i = 1; i <= 100; ++i) {
                message.text = "refined " + i;
                wait(10);
            }
            wait(4000);
            compare(app.accessibleAnnouncements.announced.length, 0);
            tryVerify(() => app.accessibleAnnouncements.announced.length === 1, 2500);
            compare(app.accessibleAnnouncements.announced[0], "Transcription from Ben at " + row.timeText + ": refined 100");
        }

        function test_no_read_out_without_the_option() {
            enterRoom();
            app.accessibleAnnouncements.includeTranscriptionMessageLiveReadout = false;
            const message = createTemporaryObject(scriptedMessage, root, { text: "quiet" });
            createTemporaryObject(transcriptionComponent, host, { chat: message });
            wait(5500);
            compare(app.accessibleAnnouncements.announced.length, 0);
            app.accessibleAnnouncements.includeTranscriptionMessageLiveReadout = true;
        }

        function test_the_meeting_language_line_data() {
            return [
                { tag: "in the lobby", subroom: "lobby", code: "de-DE", visible: true, name: "German" },
                { tag: "a code the catalogue lacks", subroom: "lobby", code: "xx-YY", visible: true, name: "tr_xx-YY" },
                { tag: "in a subroom", subroom: "s1", code: "de-DE", visible: false, name: "German" }
            ];
        }

        function test_the_meeting_language_line(data) {
            enterRoom();
            App.transcriptionManager.roomSpokenLanguage = data.code;
            App.subroomModel.setCurrentSubroomId(data.subroom === "lobby" ? lobby : data.subroom);
            const header = createTemporaryObject(headerComponent, host);
            compare(header.visible, data.visible);
            compare(findChild(header, "ListItemTranscriptionHeader language").text, data.name);
            App.transcriptionManager.roomSpokenLanguage = "";
        }
    }
}
