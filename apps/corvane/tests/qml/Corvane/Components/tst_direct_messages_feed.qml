import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The feed of unread direct messages over the test App's direct-message
// model: selection and reply, the confirmation, removal by button and key,
// and a feed of 500 messages.
Item {
    height: 800
    width: 600

    Zentra.ZentraWindow {
        id: window

        height: 800
        visible: true
        width: 600

        InRoomAppStub {
            id: app

            anchors.fill: parent

            DirectMessageFeed {
                id: feed

                height: 700
                x: 20
                y: 20
            }
        }
    }

    TestCase {
        id: testCase

        name: "DirectMessageFeed"
        when: windowShown

        property int messageCount: 0

        function receive(changes) {
            const id = "dm" + (++messageCount);
            AppFixtures.addChatMessage(Object.assign({ direct: true, id: id, from: "ben", fromName: "Ben", text: "Hello " + id,
                                                       subType: ChatMsgType.ToUser }, changes || {}));
            return id;
        }
        function cards() {
            const list = feed.listView;
            // (The list lays its cards out once it shows.)
            tryCompare(list, "opacity", 1, 5000);
            list.forceLayout();
            const found = [];
            for (let i = 0; i < list.count; ++i) {
                const card = list.itemAtIndex(i);
                if (card)
                    found.push(card);
            }
            return found;
        }
        function cardOf(id) {
            return cards().find(card => !!card.message && card.message.id === id);
        }
        // What the list holds, for a failure's message.
        function listState() {
            const list = feed.listView;
            const rows = [];
            for (let i = 0; i < list.count; ++i) {
                const card = list.itemAtIndex(i);
                rows.push(!card ? "no card" : (card.message ? card.message.id : "no message") + " at " + card.y);
            }
            return "rows " + list.count + " of " + App.directMessageModel.size + ", view " + feed.viewState + ", contentY "
                + list.contentY + " from " + list.originY + ", contentHeight " + list.contentHeight + ": " + rows.join(", ");
        }
        // The card of |id| once the list shows it.
        function shownCard(id) {
            const end = Date.now() + 5000;
            while (!cardOf(id) && Date.now() < end)
                wait(50);
            if (!cardOf(id))
                fail("the card of " + id + " (" + listState() + ")");
            return cardOf(id);
        }
        function compose() {
            return findChild(feed, "DirectMessageFeed compose");
        }
        function openReply(id) {
            // (The list may be laying its cards out anew.)
            const card = shownCard(id);
            // (A left click as the card reports it; the real click on a card
            // is test_click_selects_and_a_second_click_deselects.)
            if (!card.expanded)
                card.clicked({ button: Qt.LeftButton });
            const area = findChild(card, "PanelDirectMessagePreview reply area");
            tryVerify(() => card.actionButton.enabled && area.height === area.implicitHeight, 5000, "the card shows its reply button");
            // (The button's own click is the preview's test; here the feed's
            // answer to it, while the list may still scroll the card into view.)
            card.actionButton.clicked();
            tryVerify(() => !!compose() && compose().visible, 5000, "the reply composer opens");
            return compose();
        }

        function initTestCase() {
            window.requestActivate();
            tryVerify(() => window.active, 5000);
        }
        function init() {
            AppFixtures.setUsers([{ id: "me", name: "Mia", self: true, chat: true }, { id: "ben", name: "Ben" }]);
            AppFixtures.setDirectMessageResult(true);
            App.clientService.connected = true;
            App.clientService.clearCalls();
        }
        function cleanup() {
            App.directMessageModel.clearMsgs();
            tryCompare(feed, "viewState", "", 5000);
            AppFixtures.setUsers([]);
        }

        function test_messages_stack_from_the_bottom() {
            receive();
            receive();
            tryCompare(feed.listView, "count", 2, 5000);
            compare(feed.viewState, "show_message_list");
            compare(feed.listView.verticalLayoutDirection, ListView.BottomToTop);
            compare(cards().length, 2);
            const first = feed.listView.itemAtIndex(0);
            const second = feed.listView.itemAtIndex(1);
            verify(first.y > second.y, "the model's first row lies at the bottom");
        }

        function test_click_selects_and_a_second_click_deselects() {
            const id = receive();
            tryVerify(() => !!cardOf(id), 5000);
            const card = cardOf(id);
            mouseClick(card, card.width / 2, 30);
            verify(card.expanded);
            mouseClick(card, card.width / 2, 30);
            verify(!card.expanded);
            mouseClick(card, card.width / 2, 30, Qt.RightButton);
            verify(!card.expanded, "other buttons are ignored");
        }

        function test_a_sent_reply_confirms_then_closes() {
            const id = receive();
            tryVerify(() => !!cardOf(id), 5000);
            const view = openReply(id);
            view.textField.text = "On my way";
            mouseClick(view.footerButton);
            const status = findChild(feed, "DirectMessageFeed status");
            tryVerify(() => !!status && status.visible, 5000, "the confirmation shows");
            const sends = App.clientService.callsOf("sendDirectMsgToUser");
            compare(sends.length, 1);
            compare(sends[0].arguments[0], "On my way");
            compare(sends[0].arguments[2], "ben");
            wait(700);
            verify(status.visible && feed.viewState === "show_reply", "the confirmation stays a while (1300 ms)");
            tryCompare(feed, "viewState", "show_message_list", 5000);
            tryVerify(() => !!cardOf(id), 5000);
            verify(!cardOf(id).expanded, "nothing selected");
            verify(cardOf(id).message.replied);
        }

        function closeReply(view) {
            view.backButton.clicked();
            tryCompare(feed, "viewState", "show_message_list", 5000);
        }

        function test_the_reply_draft_belongs_to_its_message() {
            const first = receive();
            const second = receive();
            let view = openReply(first);
            view.textField.text = "Draft for the first";
            closeReply(view);
            // Once the panel has gone, a new one is made for the same message.
            tryCompare(feed.replyLoader, "active", false, 5000);
            view = openReply(first);
            compare(view.textField.text, "Draft for the first", "reopened for the same message");
            closeReply(view);
            // Selecting another message drops the draft, even while the panel still fades out.
            shownCard(second).clicked({ button: Qt.LeftButton });
            verify(cardOf(second).expanded && !cardOf(first).expanded);
            view = openReply(second);
            compare(view.textField.text, "", "another message's reply starts empty");
            view.textField.text = "Draft for the second";
            closeReply(view);
            // So does deselecting.
            shownCard(second).clicked({ button: Qt.LeftButton });
            verify(!cardOf(second).expanded);
            tryCompare(feed.replyLoader, "active", false, 5000);
            view = openReply(second);
            compare(view.textField.text, "", "the draft went with the selection");
            closeReply(view);
            shownCard(first).clicked({ button: Qt.LeftButton });
            view = openReply(first);
            compare(view.textField.text, "", "the first draft went when the second message was selected");
        }

        function test_enter_opens_the_reply_and_delete_removes() {
            const keep = receive();
            const gone = receive();
            tryVerify(() => !!cardOf(gone), 5000);
            const card = cardOf(keep);
            card.forceActiveFocus(Qt.TabFocusReason);
            AppFixtures.keyClick(window, Qt.Key_Return);
            tryVerify(() => !!compose() && compose().visible, 5000, "Enter opens the reply composer");
            compose().backButton.clicked();
            tryCompare(feed, "viewState", "show_message_list", 5000);
            tryVerify(() => !!cardOf(gone) && cardOf(gone).visible, 5000);
            cardOf(gone).forceActiveFocus(Qt.TabFocusReason);
            AppFixtures.keyClick(window, Qt.Key_Delete);
            tryCompare(App.directMessageModel, "size", 1, 5000);
            verify(!!cardOf(keep));
        }

        function test_close_button_slides_the_card_away_before_removing_it() {
            const id = receive();
            tryVerify(() => !!cardOf(id), 5000);
            const card = cardOf(id);
            card.closeButton.clicked();
            compare(App.directMessageModel.size, 1, "not at once");
            tryVerify(() => card.opacity < 1 && card.transform[0].y > 0, 5000, "it fades and moves down");
            tryCompare(App.directMessageModel, "size", 0, 5000);
            tryCompare(feed, "viewState", "", 5000);
            tryVerify(() => !feed.listView.visible, 5000, "removing the last message empties the feed: " + feed.listView.opacity + " " + feed.viewState);
        }

        function test_five_hundred_messages_reuse_their_cards() {
            for (let i = 0; i < 500; ++i)
                receive({ text: "Message " + i });
            tryCompare(feed.listView, "count", 500, 10000);
            const made = cards().length;
            verify(made > 0);
            verify(made < 100, "only the cards in view are made (" + made + ")");
            for (let i = 0; i < 3; ++i) {
                const before = App.directMessageModel.size;
                // (The list lays out its cards again after each removal.)
                tryVerify(() => cards().length > 0, 5000, "cards after a removal");
                cards()[0].closeButton.clicked();
                tryCompare(App.directMessageModel, "size", before - 1, 5000, "one row at a time");
            }
        }
    }
}
