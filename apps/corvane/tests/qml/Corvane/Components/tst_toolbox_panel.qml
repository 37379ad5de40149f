import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Components
import CorvaneTest
import ruzazu

// The toolbox side panel over the test App's toolbox manager, whose real card
// and control models the fixtures fill as the service's updates would: the
// empty state and the list that replaces it, the footer with the tool
// manager's menu, and the cards' first buttons and icons.
Item {
    height: 700
    width: 500

    Zentra.ZentraWindow {
        id: window

        height: 700
        visible: true
        width: 500

        InRoomAppStub {
            id: app

            readonly property var toolboxCardProxyModel: cardProxy

            // (The main window's translation of toolbox keys, marked so that
            // the test sees it was asked.)
            function getToolboxTranslation(source) {
                return "«" + source + "»";
            }

            anchors.fill: parent

            ToolboxCardProxyModel {
                id: cardProxy

                sourceModel: App.toolboxManager.cardModel
            }
            PanelSidebarToolbox {
                id: panel

                height: 600
                width: 360
            }
        }
    }

    TestCase {
        id: testCase

        name: "ToolboxPanel"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        function findAll(item, name, found) {
            found = found || [];
            if (!item)
                return found;
            if (item.objectName === name && item.visible)
                found.push(item);
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], name, found);
            return found;
        }
        function card(id, extra) {
            return Object.assign({ id: id, title: "tr_" + id, description: id + " description", icon: "ic_poll",
                                   options: [{ id: id + "-open", text: "tr_open", url: "https://127.0.0.1/" + id, external: true }] },
                                 extra || {});
        }
        function emptyState() {
            return find(panel.contentItem, "PanelSidebarToolbox empty state");
        }
        function cards() {
            return findAll(panel.contentItem, "ListItemToolboxCard")
                .sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y);
        }
        function initTestCase() {
            tryVerify(() => !!panel.contentItem, 5000, "the content loads");
        }
        function cleanup() {
            const ids = [];
            for (let i = 0; i < App.toolboxManager.cardModel.size; ++i)
                ids.push(App.toolboxManager.cardModel.get(i).id);
            AppFixtures.removeToolboxCards(ids);
            AppFixtures.removeToolboxControls(["manage", "settings"]);
            App.toolboxManager.clearCalls();
            AppFixtures.setToolboxLinksOpen(false);
            tryVerify(() => emptyState().show, 2000);
        }

        function test_empty_state_then_cards_then_empty_again() {
            const loader = find(panel.contentItem, "PanelSidebarToolbox list loader");
            verify(emptyState().show);
            compare(emptyState().text, "Toolbox");
            compare(emptyState().description, "Nothing has been shared yet");
            verify(!loader.active);
            AppFixtures.updateToolboxCards([card("whiteboard")]);
            verify(!emptyState().show, "the first card replaces the empty state");
            verify(loader.active);
            tryCompare(loader, "opacity", 1, 2000, "the list fades in");
            tryVerify(() => cards().length === 1, 2000);
            AppFixtures.updateToolboxCards([card("poll", { sort: 5 })]);
            tryVerify(() => cards().length === 2, 2000);
            AppFixtures.removeToolboxCards(["whiteboard", "poll"]);
            verify(emptyState().show, "the last card leaving brings it back");
            verify(!loader.active, "and destroys the list");
        }

        function test_card_rows_show_the_translated_title_and_act_through_the_manager() {
            AppFixtures.updateToolboxCards([card("poll"),
                                            card("notes", { sort: 1, icon: "ic_no_such_icon", options: [{ id: "n", text: "tr_open" }] })]);
            tryVerify(() => cards().length === 2, 2000);
            const rows = cards();
            compare(rows[0].text, "«tr_poll»");
            compare(rows[0].description, "poll description", "plain text");
            const pollButton = find(rows[0], "ListItemToolboxCard first button");
            verify(pollButton.enabled);
            mouseClick(pollButton);
            const calls = App.toolboxManager.callsOf("processAction");
            compare(calls.length, 1);
            compare(calls[0].arguments[0].url, "https://127.0.0.1/poll");
            const notesButton = find(rows[1], "ListItemToolboxCard first button");
            verify(notesButton.visible);
            verify(!notesButton.enabled, "a first button without address is disabled");
            compare(rows[1].primary.children[0].name, "", "an unknown icon id shows no icon");
            compare(rows[0].primary.children[0].name, Icons.iconPoll);
        }

        // The first button of a card opens only web addresses: the manager
        // refuses the client's own scheme and local files.
        function test_first_buttons_open_only_web_addresses_data() {
            return [
                { tag: "https", url: "https://127.0.0.1/poll", opened: ["https://127.0.0.1/poll"] },
                { tag: "corvane", url: "corvane://join?room=1", opened: [] },
                { tag: "file", url: "file:///etc/passwd", opened: [] },
            ];
        }
        function test_first_buttons_open_only_web_addresses(data) {
            OpenedUrls.install(["https", "corvane", "file"]);
            OpenedUrls.clear();
            AppFixtures.setToolboxLinksOpen(true);
            AppFixtures.updateToolboxCards([card("poll", { options: [{ id: "o", text: "tr_open", url: data.url, external: true }] })]);
            tryVerify(() => cards().length === 1, 2000);
            const button = find(cards()[0], "ListItemToolboxCard first button");
            verify(button.enabled);
            mouseClick(button);
            compare(App.toolboxManager.callsOf("processAction").length, 1);
            compare(OpenedUrls.urls(), data.opened);
        }

        function test_markup_in_titles_and_descriptions_shows_literally() {
            AppFixtures.updateToolboxCards([card("x", { title: "<b>Bold</b>", description: "<img src=\"http://127.0.0.1:1/x.png\">" })]);
            tryVerify(() => cards().length === 1, 2000);
            const row = cards()[0];
            compare(row.primaryText.textFormat, Text.PlainText);
            compare(row.secondaryText.textFormat, Text.PlainText);
            compare(row.description, "<img src=\"http://127.0.0.1:1/x.png\">");
        }

        function test_footer_follows_the_room_wide_controls() {
            const footer = find(panel.contentItem, "PanelSidebarToolbox footer");
            const button = find(panel.contentItem, "PanelSidebarToolbox tool manager");
            verify(!footer.visible, "no footer without room-wide controls");
            AppFixtures.updateToolboxControls([{ id: "manage", text: "tr_manage", url: "manage" }]);
            verify(footer.visible);
            compare(button.text, "Tool manager");
            mouseClick(button);
            tryVerify(() => menuOpen(), 3000, "the click opens the tool manager menu");
            AppFixtures.removeToolboxControls(["manage"]);
            verify(!footer.visible);
            tryVerify(() => !menuOpen(), 3000, "the menu closes with the footer");
        }

        // The list makes only the rows in view.
        function test_many_cards_make_only_the_rows_in_view() {
            const many = [];
            for (let i = 0; i < 500; ++i)
                many.push(card("tool" + i, { sort: i }));
            AppFixtures.updateToolboxCards(many);
            const list = find(panel.contentItem, "PanelSidebarToolbox cards");
            tryVerify(() => !!list && list.count === 500, 5000);
            verify(cards().length < 40, "made: " + cards().length);
            list.positionViewAtEnd();
            tryVerify(() => cards().some(row => row.text === "«tr_tool499»"), 3000);
        }

        function menuOpen() {
            const stack = [window.contentItem];
            while (stack.length > 0) {
                const item = stack.pop();
                if (item.objectName === "DialogToolboxContext option" && item.visible)
                    return true;
                for (let i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i]);
            }
            return false;
        }
    }
}
