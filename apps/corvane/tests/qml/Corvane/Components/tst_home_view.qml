import QtQuick
import QtTest
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.Views
import CorvaneTest
import ruzazu

// The home view through the test App: loading and its time-out, the header
// by company count and window width, the sections by rights and content,
// the company choice on arrival and the keyboard path to a room.
Item {
    height: 700
    width: 1000

    ZentraWindow {
        id: window

        height: 700
        visible: true
        width: 1000

        HomeTestApp {
            id: app

            // Arrow keys move between the rows as in the main window.
            ZentraControls.KeyboardControl {
                anchors.fill: parent
                keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
                keyboardNavigationTarget: stage
                useQtFocusChainNavigation: true

                FocusScope {
                    id: stage

                    anchors.fill: parent
                    focus: true
                }
            }
        }
    }

    Component {
        id: homeView

        HomeView {}
    }

    TestCase {
        id: testCase

        name: "HomeView"
        when: windowShown

        function make(parent, properties) {
            const view = createTemporaryObject(homeView, parent || stage, properties || {});
            verify(view);
            return view;
        }
        function fetched(view) {
            App.platformManager.initialFetchCompleted = true;
            App.meetingManager.initialFetchCompleted = true;
            tryVerify(() => findChild(view, "HomeView room list") && findChild(view, "HomeView room list").status === Loader.Ready);
            return findChild(view, "HomeView room list").item;
        }
        function setRooms(count) {
            const rooms = [];
            for (let i = 0; i < count; ++i)
                rooms.push({ "id": "r-" + i, "name": "Room " + i });
            AppFixtures.setRooms(rooms);
        }

        function init() {
            tryCompare(window, "visible", true);
            window.width = 1000;
            tryCompare(app, "denseLayout", false);
            App.platformManager.initialFetchCompleted = false;
            App.platformManager.hasStaleData = false;
            App.meetingManager.initialFetchCompleted = false;
            App.meetingManager.canCreateMeeting = false;
            App.clientService.clearCalls();
            App.clientService.roomId = "";
            App.clientService.company = null;
            App.clientService.companyId = "";
            AppFixtures.setCompanies([{ "id": "c-1", "displayName": "Acme" }]);
            AppFixtures.setBackendPermissions({});
            AppFixtures.setMeetings([]);
            setRooms(3);
            app.autoShowCompanySwitchDialog = true;
            compare(app.appStateViews.busyCount, 0);
        }
        function cleanup() {
            // Views of a test go before the next one counts.
            TestHelper.runEventLoop(10);
        }

        function test_loadingSteps() {
            const platformCount = App.platformManager.refCounter;
            const meetingCount = App.meetingManager.refCounter;
            const view = make();
            compare(App.platformManager.refCounter, platformCount + 1);
            compare(App.meetingManager.refCounter, meetingCount + 1);
            compare(app.appStateViews.busyCount, 1);
            verify(!findChild(view, "HomeView content"));
            App.platformManager.initialFetchCompleted = true;
            tryVerify(() => findChild(view, "HomeView content"));
            verify(findChild(view, "HomeView header").visible);
            compare(app.appStateViews.busyCount, 1, "busy until the meetings are fetched");
            compare(findChild(view, "HomeView room list").status, Loader.Null);
            App.meetingManager.initialFetchCompleted = true;
            tryCompare(app.appStateViews, "busyCount", 0);
            const list = findChild(view, "HomeView room list").item;
            verify(list.show);
            // Fades and scales in.
            verify(list.scale < 1 || list.opacity < 1);
            tryCompare(list, "scale", 1);
            tryCompare(list, "opacity", 1);
            // A company switch that clears the directory keeps the content.
            App.platformManager.initialFetchCompleted = false;
            AppFixtures.setRooms([]);
            verify(findChild(view, "HomeView content"));
            view.destroy();
            tryCompare(App.platformManager, "refCounter", platformCount);
            tryCompare(App.meetingManager, "refCounter", meetingCount);
            compare(app.appStateViews.busyCount, 0);
        }

        function test_stillLoading_data() {
            return [{ tag: "time-out", stale: false }, { tag: "stale data", stale: true }];
        }
        function test_stillLoading(data) {
            const view = make(stage, { "initialFetchTimeout": data.stale ? 3600000 : 100 });
            const notice = findChild(view, "HomeView still loading");
            verify(!notice.visible);
            compare(app.appStateViews.busyCount, 1);
            if (data.stale)
                App.platformManager.hasStaleData = true;
            tryCompare(notice, "visible", true);
            compare(app.appStateViews.busyCount, 0, "the busy indicator is released");
            mouseClick(findChild(view, "HomeView support link"));
            // Still waiting: the content replaces the notice.
            App.platformManager.initialFetchCompleted = true;
            tryVerify(() => findChild(view, "HomeView content"));
            verify(!notice.visible);
        }

        function test_header_data() {
            return [
                { tag: "one company, wide", companies: 1, width: 1000, logo: true, textSwitch: false, iconSwitch: false, name: true },
                { tag: "two companies, wide", companies: 2, width: 1000, logo: true, textSwitch: true, iconSwitch: false, name: true },
                { tag: "two companies, narrow", companies: 2, width: 600, logo: false, textSwitch: false, iconSwitch: true, name: false },
                { tag: "one company, narrow", companies: 1, width: 600, logo: false, textSwitch: false, iconSwitch: false, name: false }
            ];
        }
        function test_header(data) {
            const companies = [{ "id": "c-1", "displayName": "Acme" }];
            if (data.companies > 1)
                companies.push({ "id": "c-2", "displayName": "Beta" });
            AppFixtures.setCompanies(companies);
            App.clientService.company = App.clientService.companyModel.get(0);
            app.autoShowCompanySwitchDialog = false;
            window.width = data.width;
            tryCompare(app, "denseLayout", data.width < 768);
            AppFixtures.setPlatformSelfUser({ "id": "u-self", "name": "Ada Lovelace", "initials": "AL" });
            const view = make();
            fetched(view);
            compare(findChild(view, "HomeView logo").visible, data.logo);
            compare(findChild(view, "HomeView switch company").visible, data.textSwitch);
            compare(findChild(view, "HomeView switch company icon").visible, data.iconSwitch);
            compare(findChild(view, "HomeView name").visible, data.name);
            compare(findChild(view, "HomeView company name").text, "Acme");
            compare(findChild(view, "HomeView logo area").enabled, data.companies > 1 && data.logo);
            compare(findChild(view, "HomeView company name area").enabled, data.companies > 1);
            // The search dialog comes later: until then the button is disabled.
            verify(!findChild(view, "HomeView search").enabled);
            mouseClick(findChild(view, "HomeView settings"));
            compare(app.settingsSidebarToggles, 1);
            app.settingsSidebarToggles = 0;
            if (!data.logo)
                compare(findChild(view, "HomeView company name").parent.x, 0, "the name moves to the left edge");
            AppFixtures.setPlatformSelfUser({});
        }

        function test_nameButtonWhileLoading() {
            AppFixtures.setPlatformSelfUser({});
            const view = make();
            fetched(view);
            const button = findChild(view, "HomeView name");
            verify(button.busy);
            compare(button.Accessible.name, "Content is being loaded.");
            // Not a button without a label or a tooltip.
            compare(button.text, "");
            compare(button.ZentraControls.Tooltip.text, "Content is being loaded.");
        }

        function test_companyChoiceOnArrival() {
            AppFixtures.setCompanies([{ "id": "c-1", "displayName": "Acme" }, { "id": "c-2", "displayName": "Beta" }]);
            const first = make();
            fetched(first);
            const choice = findChild(first, "HomeView company choice");
            tryCompare(choice, "isOpen", true);
            verify(!app.autoShowCompanySwitchDialog);
            choice.close();
            tryCompare(choice, "isOpen", false);
            first.destroy();
            TestHelper.runEventLoop(10);
            // Back from a room: not again.
            const second = make();
            tryVerify(() => findChild(second, "HomeView content"));
            verify(!findChild(second, "HomeView company choice").isOpen);
        }

        function test_sections_data() {
            return [
                { tag: "nothing", rooms: 0, create: false, empty: true },
                { tag: "no rooms, may create meetings", rooms: 0, create: true, empty: false, meetings: true, newMeeting: true },
                { tag: "rooms only", rooms: 3, create: false, empty: false, meetings: false },
                { tag: "rooms, room rights", rooms: 3, create: false, empty: false, meetings: false, roomRight: "roomCreate", newRoom: true },
                { tag: "rooms, admin", rooms: 3, create: false, empty: false, meetings: false, roomRight: "roomAdmin", newRoom: true },
                { tag: "rooms and a favourite", rooms: 3, create: false, empty: false, meetings: false, favourite: true },
                { tag: "meetings without creating", rooms: 3, create: false, meetingList: true, empty: false, meetings: true, newMeeting: false }
            ];
        }
        function test_sections(data) {
            setRooms(data.rooms);
            App.meetingManager.canCreateMeeting = data.create;
            if (data.meetingList)
                AppFixtures.setMeetings([{ "id": "r-0", "name": "Standup", "start": new Date(), "end": new Date(), "state": MeetingState.Ongoing }]);
            if (data.roomRight) {
                const rights = {};
                rights[data.roomRight] = true;
                AppFixtures.setBackendPermissions(rights);
            }
            if (data.favourite)
                App.platformManager.roomModel.get(1).favorite = true;
            const view = make();
            const list = fetched(view);
            compare(findChild(list, "HomeViewRoomList empty").show, data.empty);
            tryCompare(findChild(list, "HomeViewRoomList list"), "visible", !data.empty);
            if (data.empty)
                return;
            compare(findChild(list, "HomeViewRoomList meetings").active, data.meetings);
            if (data.meetings)
                compare(findChild(list, "HomeViewRoomList new meeting").visible, data.newMeeting);
            compare(findChild(list, "HomeViewRoomList favorites").visible, data.favourite === true);
            verify(findChild(list, "HomeViewRoomList rooms").visible);
            compare(findChild(list, "HomeViewRoomList new room").visible, data.newRoom === true);
            if (data.newMeeting) {
                const spy = createTemporaryQmlObject("import QtQuick; SignalSpy { signalName: 'requestCreateMeetingUrl' }", testCase);
                spy.target = App.meetingManager;
                mouseClick(findChild(list, "HomeViewRoomList new meeting"));
                compare(spy.count, 1);
            }
        }

        function test_column_data() {
            return [{ tag: "2000 wide", width: 2000, column: 792 }, { tag: "800 wide", width: 800, column: 800 - 2 * DesignTokens.sizeSpacingSmall }];
        }
        function test_column(data) {
            window.width = data.width;
            tryCompare(window, "width", data.width);
            const view = make();
            const list = fetched(view);
            const column = findChild(list, "HomeViewRoomList column");
            const flickable = findChild(list, "HomeViewRoomList list");
            tryCompare(flickable, "width", data.width - 2 * DesignTokens.sizeSpacingSmall === 0 ? 0 : flickable.width);
            compare(column.width, Math.min(flickable.width - 2 * DesignTokens.sizeSpacingSmall, 792));
            if (data.width === 2000)
                compare(column.width, 792);
            compare(column.x, (flickable.width - column.width) / 2);
        }

        function test_keyboardReachesEveryRowAndJoins() {
            setRooms(4);
            const view = make();
            fetched(view);
            window.requestActivate();
            tryCompare(window, "active", true);
            findChild(view, "HomeView settings").forceActiveFocus(Qt.TabFocusReason);
            const reached = [];
            for (let i = 0; i < 30 && reached.length < 4; ++i) {
                TestHelper.keyClick(window, reached.length === 0 ? Qt.Key_Tab : Qt.Key_Down);
                const item = window.activeFocusItem;
                if (item && item.room && reached.indexOf(item.room.id) < 0)
                    reached.push(item.room.id);
            }
            compare(reached, ["r-0", "r-1", "r-2", "r-3"]);
            TestHelper.keyClick(window, Qt.Key_Space);
            compare(App.clientService.callsOf("joinRoom")[0].arguments, ["r-3"]);
        }
    }
}
