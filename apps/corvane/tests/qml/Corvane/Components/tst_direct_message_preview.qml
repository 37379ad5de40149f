import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The card of one received direct message, over real messages of the test
// App's direct-message model: the sender line by addressee, plain names,
// the reply mark, the reply area's animation and the chat permission, the
// font scale, and messages that are long, empty or undated.
TestCase {
    id: testCase

    height: 700
    name: "DirectMessagePreview"
    visible: true
    when: windowShown
    width: 600

    InRoomAppStub {
        id: app

        anchors.fill: parent
    }
    Component {
        id: cardComponent

        PanelDirectMessagePreview {
            x: 20
            y: 20
        }
    }
    SignalSpy {
        id: heightSpy

        signalName: "heightAnimationFinished"
    }

    property int messageCount: 0

    function receive(changes) {
        const id = "dm" + (++messageCount);
        AppFixtures.addChatMessage(Object.assign({ direct: true, id: id, from: "ben", fromName: "Ben", text: "Hello there",
                                                   subType: ChatMsgType.ToUser }, changes || {}));
        for (let i = 0; i < App.directMessageModel.size; ++i) {
            const message = App.directMessageModel.get(i);
            if (message.id === id)
                return message;
        }
        return null;
    }
    function card(message, properties) {
        const made = createTemporaryObject(cardComponent, app, Object.assign({ message: message }, properties || {}));
        waitForRendering(made);
        return made;
    }
    function part(card, name) {
        return findChild(card, "PanelDirectMessagePreview " + name);
    }

    function init() {
        AppFixtures.setUsers([{ id: "me", name: "Mia", self: true, chat: true }, { id: "ben", name: "Ben" }]);
        app.settings.fontScaleFactorChat.value = -1;
        app.settings.fontScaleFactor.value = 1;
    }
    function cleanup() {
        App.directMessageModel.clearMsgs();
        heightSpy.target = null;
        heightSpy.clear();
        AppFixtures.setUsers([]);
    }

    function test_sender_line_data() {
        return [
            { tag: "to the user", subType: ChatMsgType.ToUser, text: "<b>Ben</b>" },
            { tag: "to the group", subType: ChatMsgType.ToGroup, text: "<b>Ben</b> to your group" },
            { tag: "to all groups", subType: ChatMsgType.ToRoom, text: "<b>Ben</b> to all groups" }
        ];
    }
    function test_sender_line(data) {
        // (A sender no longer in the room is named as the message says.)
        const made = card(receive({ from: "gone", fromName: "<b>Ben</b>", subType: data.subType }));
        const sender = part(made, "sender");
        compare(sender.text, data.text);
        compare(sender.textFormat, Text.PlainText, "the name shows literally");
        compare(sender.horizontalAlignment, Text.AlignLeft);
    }

    function test_without_message_the_card_shows_no_name_and_the_present_time() {
        const format = Qt.locale().timeFormat(Locale.ShortFormat);
        const before = Qt.formatTime(new Date(), format);
        const made = card(null);
        const after = Qt.formatTime(new Date(), format);
        compare(part(made, "sender").text, "");
        verify([before, after].indexOf(part(made, "time").text) !== -1, part(made, "time").text);
    }

    function test_time_data() {
        const noon = new Date(2024, 4, 17, 12, 34, 0);
        return [
            { tag: "a time", timestamp: noon.getTime(), expected: Qt.formatTime(noon, Qt.locale().timeFormat(Locale.ShortFormat)) },
            { tag: "not a valid time", timestamp: null, expected: "now" },
            { tag: "zero", timestamp: 0, expected: Qt.formatTime(new Date(0), Qt.locale().timeFormat(Locale.ShortFormat)) }
        ];
    }
    function test_time(data) {
        const format = Qt.locale().timeFormat(Locale.ShortFormat);
        const before = Qt.formatTime(new Date(), format);
        const made = card(receive({ timestamp: data.timestamp }));
        const after = Qt.formatTime(new Date(), format);
        const expected = data.expected === "now" ? [before, after] : [data.expected];
        verify(expected.indexOf(part(made, "time").text) !== -1, part(made, "time").text);
    }

    function test_long_name_wraps_alike_with_and_without_the_close_button() {
        const made = card(receive({ from: "gone", fromName: "Bartholomew ".repeat(25) }));
        const sender = part(made, "sender");
        const close = part(made, "close");
        verify(!close.visible);
        const width = sender.width;
        const lines = sender.lineCount;
        verify(lines > 1, "the name wraps");
        mouseMove(made, made.width / 2, made.height - 10);
        tryVerify(() => close.visible, 5000, "the close button shows on hover");
        compare(sender.width, width);
        compare(sender.lineCount, lines);
        verify(sender.x + sender.width <= close.mapToItem(made, 0, 0).x, "the name keeps clear of the row");
    }

    function test_reply_mark_keeps_the_time_in_place() {
        const message = receive();
        const made = card(message);
        const mark = part(made, "replied");
        const time = part(made, "time");
        compare(mark.opacity, 0);
        const x = time.mapToItem(made, 0, 0).x;
        message.replied = true;
        compare(mark.opacity, 1);
        compare(time.mapToItem(made, 0, 0).x, x);
    }

    function test_expanding_and_collapsing_each_finish_once() {
        const made = card(receive());
        heightSpy.target = made;
        const area = part(made, "reply area");
        const reply = part(made, "reply");
        compare(area.height, 0);
        verify(!reply.enabled);
        made.expanded = true;
        tryCompare(heightSpy, "count", 1, 5000);
        verify(area.height > 0);
        verify(reply.enabled);
        compare(reply.opacity, 1);
        wait(300);
        compare(heightSpy.count, 1, "once");
        made.expanded = false;
        tryCompare(heightSpy, "count", 2, 5000);
        compare(area.height, 0);
        wait(300);
        compare(heightSpy.count, 2);
        verify(!reply.enabled);
    }

    function test_without_chat_permission_no_reply_area() {
        AppFixtures.setUsers([{ id: "me", name: "Mia", self: true, chat: false }]);
        const made = card(receive(), { expanded: true });
        verify(!made.allowReply);
        wait(300);
        compare(part(made, "reply area").height, 0);
        compare(made.cursorShape, Qt.ArrowCursor);
        AppFixtures.updateUsers([{ id: "me", name: "Mia", self: true, chat: true }]);
        compare(made.cursorShape, Qt.PointingHandCursor);
        tryVerify(() => part(made, "reply area").height > 0, 5000);
    }

    function test_font_scale_data() {
        return [
            { tag: "chat scale", chat: 1.5, general: 1, factor: 1.5 },
            { tag: "chat scale 0 follows the general one", chat: 0, general: 1.25, factor: 1.25 },
            { tag: "chat scale unset", chat: -1, general: 2, factor: 2 }
        ];
    }
    function test_font_scale(data) {
        app.settings.fontScaleFactorChat.value = data.chat;
        app.settings.fontScaleFactor.value = data.general;
        const made = card(receive());
        compare(part(made, "text").size, Math.trunc(DesignTokens.sizeFontMedium * data.factor));
    }

    function test_long_and_empty_messages_data() {
        return [
            { tag: "5000 bytes without a break", text: "x".repeat(5000) },
            { tag: "no text", text: "" },
            { tag: "a name of 300 characters", text: "Hi", fromName: "N".repeat(300) }
        ];
    }
    function test_long_and_empty_messages(data) {
        const made = card(receive({ from: "gone", text: data.text, fromName: data.fromName || "Ben" }));
        compare(made.width, DesignTokens.sizeWidthMessageCardBase, "the card keeps its width");
        const text = part(made, "text");
        verify(text.width <= made.width);
        verify(text.contentWidth <= text.width - text.leftPadding - text.rightPadding + 1, "the text wraps inside the card");
        verify(part(made, "sender").contentWidth <= part(made, "sender").width + 1);
    }

    function test_text_fetches_no_picture_and_reads_as_plain_text() {
        const made = card(receive({ text: "see <img src=\"http://127.0.0.1:9/x.png\" alt=\"pic\"> now" }));
        const text = part(made, "text");
        verify(text.text.indexOf("<img") === -1, "no picture in the markup");
        compare(text.Accessible.name, "see <img src=\"http://127.0.0.1:9/x.png\" alt=\"pic\"> now");
    }

    function test_overrides_and_controls_are_not_drawn() {
        const made = card(receive({ text: "evil \u202Egnp.exe and\u0007 \u2066x\u2069" }));
        const text = part(made, "text");
        verify(!/[\u202E\u2066\u2069\u0007]/.test(text.text), JSON.stringify(text.text));
        verify(text.text.indexOf("evil gnp.exe and  x") !== -1, JSON.stringify(text.text));
        compare(text.Accessible.name, "evil gnp.exe and  x");
        compare(made.Accessible.description, "evil gnp.exe and  x");
    }

    function test_a_click_takes_the_focus() {
        const made = card(receive());
        const spy = Qt.createQmlObject("import QtTest; SignalSpy { signalName: \"clicked\" }", testCase);
        spy.target = made;
        mouseClick(part(made, "text"));
        compare(spy.count, 1);
        verify(made.activeFocus);
        spy.destroy();
    }
}
