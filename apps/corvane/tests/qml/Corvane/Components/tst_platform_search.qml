import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The platform search over the test App's real directory and its proxies:
// when a query searches, what it finds and never finds, the states and their
// texts, the room details inside the search and the closing rules.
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

            DialogPlatformSearch {
                id: search
            }
        }
    }

    TestCase {
        id: testCase

        name: "PlatformSearch"
        when: windowShown

        function content() {
            return search.dialog ? findChild(search.dialog.panel, "DialogPlatformSearch search").item : null;
        }
        function open() {
            search.open();
            tryVerify(() => !!search.dialog && search.dialog.isOpen && !!content(), 5000, "the search opens");
            return content();
        }
        function setQuery(text) {
            content().searchInput.text = text;
        }
        function group(name) {
            return findChild(content(), "ContentPlatformSearch " + name);
        }
        function names(groupName) {
            const results = group(groupName);
            if (!results.visible)
                return [];
            const found = [];
            const repeater = results.repeater;
            for (let i = 0; i < repeater.count; ++i) {
                const loader = repeater.itemAt(i);
                found.push(groupName === "users" ? loader.userWithRoom.user.name : loader.room.name);
            }
            return found;
        }
        // The directory row loaded inside a result's placeholder.
        function roomRowIn(item) {
            const stack = [item];
            while (stack.length > 0) {
                const next = stack.pop();
                if (next.moreOptionsButton !== undefined)
                    return next;
                for (let i = 0; i < next.children.length; ++i)
                    stack.push(next.children[i]);
            }
            return null;
        }
        function emptyText() {
            return findChild(content(), "ContentPlatformSearch empty text");
        }

        function initTestCase() {
            window.requestActivate();
            tryVerify(() => window.active, 5000, "the window is active");
        }
        function init() {
            App.appState.viewState = AppState.Home;
            App.clientService.loggedIn = true;
            AppFixtures.setSubrooms([{ id: "s-x", name: "Other" }]);
            App.subroomModel.setCurrentSubroomId("");
            AppFixtures.setRooms([
                { id: "r-hall", name: "Main hall" },
                { id: "r-lab", name: "Plan a.b" },
                { id: "r-meet", name: "Hall meeting", type: "meeting" },
                { id: "r-dept", name: "Hall department", type: "department" }
            ]);
            AppFixtures.setPlatformSelfUser({ id: "u-self", name: "Annabel Self", city: "Bern" });
            AppFixtures.setPlatformUsers([
                { id: "u-anna", name: "Anna Test", city: "Vienna", rooms: [{ roomId: "r-hall" }] },
                { id: "u-mary", name: "Mary-Ann Test", city: "Graz", rooms: [{ roomId: "r-hall" }] },
                { id: "u-joanna", name: "Joanna Test", city: "Linz", rooms: [{ roomId: "r-hall" }] },
                { id: "u-bob", name: "Bob Other", city: "Berlin", rooms: [{ roomId: "r-hall" }] },
                { id: "u-rtl", name: "\u05e9\u05dc\u05d5\u05dd Cafe\u0301", city: "Haifa", rooms: [{ roomId: "r-hall" }] }
            ]);
        }
        function cleanup() {
            search.close();
            tryVerify(() => !search.active, 5000);
        }

        function test_one_character_searches_nothing() {
            const view = open();
            compare(view.searchInput.text, "", "every opening starts empty");
            verify(view.searchInput.input.activeFocus, "the field has the focus");
            AppFixtures.keyClick(window, Qt.Key_A);
            compare(view.searchString, "");
            verify(findChild(view, "ContentPlatformSearch empty state").visible);
            compare(emptyText().text, "Search for users and rooms");
            verify(!findChild(view, "ContentPlatformSearch clear").visible, "no Clear for one character");
            AppFixtures.keyClick(window, Qt.Key_N);
            compare(view.searchString, "an");
            verify(view.hasSearchResults);
            tryVerify(() => findChild(view, "ContentPlatformSearch clear").visible);
            mouseClick(findChild(view, "ContentPlatformSearch clear"));
            compare(view.searchInput.text, "");
            verify(view.searchInput.input.activeFocus, "the field keeps the focus");
        }

        function test_what_a_query_finds_data() {
            return [
                { tag: "ann", query: "ann", users: ["Anna Test", "Mary-Ann Test"], rooms: [] },
                { tag: "two words", query: "test an", users: ["Anna Test", "Mary-Ann Test"], rooms: [] },
                { tag: "two words, no match", query: "test jo an", users: [], rooms: [] },
                { tag: "city", query: "be", users: ["Bob Other"], rooms: [] },
                { tag: "static rooms only", query: "hall", users: [], rooms: ["Main hall"] },
                { tag: "dots literally", query: "a.b", users: [], rooms: ["Plan a.b"] },
                { tag: "wildcards literally", query: ".*", users: [], rooms: [] },
                { tag: "regular expression", query: "[a-z]+", users: [], rooms: [] },
                { tag: "right to left", query: "\u05e9\u05dc", users: ["\u05e9\u05dc\u05d5\u05dd Cafe\u0301"], rooms: [] },
                { tag: "combining character", query: "cafe\u0301", users: ["\u05e9\u05dc\u05d5\u05dd Cafe\u0301"], rooms: [] }
            ];
        }
        function test_what_a_query_finds(data) {
            open();
            setQuery(data.query);
            compare(names("users"), data.users);
            compare(names("rooms"), data.rooms);
            compare(content().hasSearchResults, data.users.length + data.rooms.length > 0);
            if (data.users.length > 0)
                verify(names("users").indexOf("Annabel Self") === -1, "never the self user");
        }

        function test_no_result_shows_the_query_as_typed_data() {
            return [
                { tag: "two blanks", query: "  ", shown: "<b>\u00a0\u00a0</b>" },
                { tag: "markup", query: "<b>x</b> & y", shown: "<b>&lt;b&gt;x&lt;/b&gt;\u00a0&amp;\u00a0y</b>" },
                { tag: "very long", query: "q".repeat(10000), shown: "<b>" + "q".repeat(10000) + "</b>" }
            ];
        }
        function test_no_result_shows_the_query_as_typed(data) {
            const view = open();
            setQuery(data.query);
            compare(view.searchString, data.query);
            verify(!view.hasSearchResults);
            const text = emptyText();
            compare(text.textFormat, Text.StyledText);
            compare(text.text, "No results found for " + data.shown + ".");
            verify(findChild(view, "ContentPlatformSearch empty picture").visible, "the picture, not the icon");
        }

        function test_not_logged_in() {
            App.clientService.loggedIn = false;
            const view = open();
            verify(!findChild(view, "ContentPlatformSearch header").enabled);
            compare(emptyText().text, "You have to be logged in to use the search across rooms.");
            compare(emptyText().textFormat, Text.PlainText);
        }

        function test_room_details_inside_and_escape_back() {
            open();
            setQuery("main");
            const rooms = group("rooms");
            // (A row loads asynchronously: only a loaded one is complete.)
            tryVerify(() => rooms.repeater.count === 1 && !rooms.repeater.itemAt(0).activeFocusOnKeyboardNav
                      && !!roomRowIn(rooms.repeater.itemAt(0)), 5000, "the room's row is loaded");
            const row = roomRowIn(rooms.repeater.itemAt(0));
            row.moreOptionsButton.clicked();
            const details = findChild(search.dialog.panel, "DialogPlatformSearch details");
            tryVerify(() => !!details.item && details.opacity === 1, 5000, "the details show");
            compare(findChild(details.item, "HeaderRoomDetail title").text, "Main hall");
            verify(findChild(details.item, "HeaderRoomDetail back").visible);
            verify(!findChild(details.item, "HeaderRoomDetail close").visible);
            tryVerify(() => !content(), 5000, "the results are gone meanwhile");
            AppFixtures.keyClick(window, Qt.Key_Escape);
            tryVerify(() => !!content() && !details.item, 5000, "back to the results");
            compare(content().searchInput.text, "main", "the query is kept");
            tryVerify(() => content().searchInput.input.activeFocus);
            AppFixtures.keyClick(window, Qt.Key_Escape);
            tryVerify(() => !search.active, 5000, "Escape on the results closes");
            open();
            compare(content().searchInput.text, "", "reopening starts empty");
        }

        function test_closing_rules_data() {
            return [
                { tag: "entering a room", act: () => App.appState.viewState = AppState.Stage },
                { tag: "switching the group", act: () => App.subroomModel.setCurrentSubroomId("s-x") },
                { tag: "toggle", act: () => search.toggle() }
            ];
        }
        function test_closing_rules(data) {
            open();
            data.act();
            tryVerify(() => !search.active, 5000);
        }
    }
}
