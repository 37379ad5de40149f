import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Corvane
import Corvane.Components
import Corvane.Style
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The in-room sidebar in a window on the Xvfb screen (the grip reads the
// pointer's desktop position, which the test moves for real): which panel the
// content type shows, which panels are built when and kept, the width from
// the setting and the grip, the flap, the clicks it keeps from the stage, and
// pictures in the light and dark theme.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 640
        visible: true
        width: 1200
        x: 0
        y: 0

        // As wide as the tests make it (the window's own resizes arrive later on X11).
        InRoomAppStub {
            id: app

            // The main window's colour, as the pop-out windows read it.
            property color color: DesignTokens.colorBackgroundBase

            anchors.fill: undefined
            height: 640
            width: 1200

            // The stage below the sidebar, counting the clicks that reach it.
            MouseArea {
                id: stage

                property int clicks: 0

                acceptedButtons: Qt.LeftButton | Qt.RightButton
                anchors.fill: parent

                onPressed: ++clicks
            }
        }
    }
    Component {
        id: sidebarComponent

        Sidebar {
            anchors.bottom: parent ? parent.bottom : undefined
            anchors.right: parent ? parent.right : undefined
            anchors.top: parent ? parent.top : undefined
            width: implicitWidth
        }
    }

    Component {
        id: popoutsComponent

        PopoutWindows {}
    }

    TestCase {
        id: testCase

        name: "RoomSidebar"
        when: windowShown

        readonly property var panelNames: ["current room", "chat", "transcription", "file share", "toolbox", "settings",
            "room list"]

        function panel(sidebar, name) {
            return findChild(sidebar, "Sidebar " + name + " panel");
        }

        function shownPanels(sidebar) {
            return panelNames.filter(name => panel(sidebar, name).visible);
        }

        function loadedPanels(sidebar) {
            return panelNames.filter(name => panel(sidebar, name).load);
        }

        // The self user, a moderator, in the group "s1" with Ben; signed in,
        // with file sharing on, so that every content type is available.
        function enterRoom() {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Design" }]);
            App.subroomModel.setCurrentSubroomId("s1");
            const users = [{ id: "me", name: "Mia Lund", subroomId: "s1", self: true, promote: true },
                           { id: "ben", name: "Ben Okafor", subroomId: "s1" }];
            AppFixtures.setUsers(users);
            AppFixtures.updateUsers(users);
            App.clientService.roomId = "r1";
            App.clientService.loggedIn = true;
            App.clientService.connected = true;
            App.fileShareManager.enabled = true;
            App.transcriptionManager.serviceAvailable = true;
        }

        function make(properties) {
            const sidebar = createTemporaryObject(sidebarComponent, app, properties || {});
            verify(sidebar);
            return sidebar;
        }

        function show(type) {
            app.contentPanelManager.showContentType(type);
            compare(app.contentPanelManager.visibleContentType, type);
        }

        function init() {
            app.width = 1200;
            app.settings.sidebarWidth.value = Style.defaultSidebarWidth;
            enterRoom();
        }

        function cleanup() {
            app.darkTheme = false;
            app.contentPanelManager.hideContent();
            app.contentPanelManager.contentPanelVisible = false;
            App.clientService.connected = false;
            App.clientService.loggedIn = false;
            App.fileShareManager.enabled = false;
            App.transcriptionManager.serviceAvailable = false;
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
            app.settings.sidebarWidth.value = Style.defaultSidebarWidth;
            stage.clicks = 0;
        }

        function test_one_panel_per_content_type_data() {
            return [
                { tag: "participants and groups", type: ContentPanelManager.RoomSubrooms, shown: "current room",
                  state: "multi_panel_sidebar_room" },
                { tag: "waiting room control", type: ContentPanelManager.WaitingRoomControl, shown: "current room",
                  state: "multi_panel_sidebar_room" },
                { tag: "chat", type: ContentPanelManager.Chat, shown: "chat", state: "chat" },
                { tag: "transcription", type: ContentPanelManager.Transcription, shown: "transcription",
                  state: "multi_panel_sidebar_transcription" },
                { tag: "translation", type: ContentPanelManager.Translation, shown: "transcription",
                  state: "multi_panel_sidebar_transcription" },
                { tag: "moderators' files", type: ContentPanelManager.ModeratorFiles, shown: "file share",
                  state: "file_share" },
                { tag: "participants' files", type: ContentPanelManager.ParticipantsFiles, shown: "file share",
                  state: "file_share" },
                { tag: "toolbox", type: ContentPanelManager.Toolbox, shown: "toolbox", state: "toolbox" },
                { tag: "settings", type: ContentPanelManager.Settings, shown: "settings", state: "settings" },
                { tag: "rooms", type: ContentPanelManager.Rooms, shown: "room list", state: "rooms" },
            ];
        }
        function test_one_panel_per_content_type(data) {
            const sidebar = make();
            compare(shownPanels(sidebar), []);
            compare(sidebar.state, "");
            show(data.type);
            compare(shownPanels(sidebar), [data.shown]);
            compare(sidebar.state, data.state);
            app.contentPanelManager.hideContent();
            compare(shownPanels(sidebar), []);
        }

        function test_panels_built_after_the_interval_or_when_first_shown() {
            const sidebar = make({ preloadInterval: 300 });
            compare(loadedPanels(sidebar), []);
            verify(!sidebar.preloadPrimaryPanels);
            tryCompare(sidebar, "preloadPrimaryPanels", true, 5000);
            compare(loadedPanels(sidebar), ["current room", "chat", "transcription", "file share"]);
            // The room list waits for its first showing, and stays built after it (as the toolbox and
            // the settings do, which are not preloaded either).
            const builtOnceShown = panelNames.filter(n => n !== "toolbox" && n !== "settings");
            show(ContentPanelManager.Rooms);
            compare(loadedPanels(sidebar), builtOnceShown);
            app.contentPanelManager.hideContent();
            compare(loadedPanels(sidebar), builtOnceShown);
            verify(!panel(sidebar, "room list").visible);
        }

        function test_first_showing_before_the_interval_builds_and_keeps() {
            const sidebar = make();
            show(ContentPanelManager.Chat);
            compare(loadedPanels(sidebar), ["chat"]);
            tryVerify(() => !!panel(sidebar, "chat").contentItem, 10000, "the chat is built");
            const content = panel(sidebar, "chat").contentItem;
            app.contentPanelManager.hideContent();
            compare(loadedPanels(sidebar), ["chat"]);
            compare(panel(sidebar, "chat").contentItem, content);
            verify(!sidebar.preloadPrimaryPanels);
        }

        function test_the_settings_back_path_closes_the_sidebar() {
            const sidebar = make();
            show(ContentPanelManager.Settings);
            compare(shownPanels(sidebar), ["settings"]);
            panel(sidebar, "settings").goBack();
            compare(app.contentPanelManager.visibleContentType, ContentPanelManager.Hidden);
            compare(shownPanels(sidebar), []);
        }

        function test_chat_draft_survives_another_panel() {
            const sidebar = make();
            show(ContentPanelManager.Chat);
            const chat = panel(sidebar, "chat");
            tryVerify(() => !!chat.contentItem, 10000, "the chat is built");
            const field = findChild(chat, "PanelSidebarGroupChat field");
            field.input.text = "Half a thought";
            show(ContentPanelManager.Rooms);
            compare(shownPanels(sidebar), ["room list"]);
            verify(!chat.visible);
            show(ContentPanelManager.Chat);
            compare(findChild(chat, "PanelSidebarGroupChat field").input.text, "Half a thought");
        }

        // The current-room panel as the sidebar shows it: a moderator's tabs
        // (text only below 0.9 of the default width), both sub-panels side by
        // side above 571, only the participant list for others; a click on the
        // "Waiting room" tab shows the waiting-room control with its chip.
        function test_current_room_panel_in_the_sidebar_data() {
            return [
                { tag: "moderator at 408", width: 408, promote: true, tabs: true, textOnly: false },
                { tag: "moderator at 360", width: 360, promote: true, tabs: true, textOnly: true },
                { tag: "moderator at 572", width: 572, promote: true, tabs: false, sideBySide: true },
                { tag: "participant at 408", width: 408, promote: false, tabs: false },
                { tag: "participant at 700", width: 700, promote: false, tabs: false },
            ];
        }
        function test_current_room_panel_in_the_sidebar(data) {
            const lobby = "00000000-0000-0000-0000-000000000000";
            const users = [{ id: "me", name: "Mia Lund", subroomId: lobby, self: true, promote: data.promote },
                           { id: "ana", name: "Ana Waits", subroomId: "w-ana", inWaitingRoom: true },
                           { id: "cho", name: "Cho Waits", subroomId: "w-cho", inWaitingRoom: true }];
            AppFixtures.setUsers(users);
            AppFixtures.updateUsers(users);
            App.subroomModel.setCurrentSubroomId(lobby);
            app.settings.sidebarWidth.value = data.width;
            const sidebar = make();
            show(ContentPanelManager.RoomSubrooms);
            const current = panel(sidebar, "current room");
            tryVerify(() => !!current.participantListPanel && current.participantListPanel.visible, 5000,
                      "the participant list shows");
            compare(current.width, data.width);
            compare(current.headerItem.visible, data.tabs, "the tab header");
            compare(!!current.waitingRoomControlPanel && current.waitingRoomControlPanel.load, data.promote,
                    "the waiting-room control is built for moderators only");
            if (data.sideBySide) {
                waitForRendering(current);
                verify(current.waitingRoomControlPanel.visible, "both at once");
                verify(current.participantListPanel.x + current.participantListPanel.width
                       <= current.waitingRoomControlPanel.x, "side by side");
            }
            if (!data.tabs)
                return;
            const header = current.tabHeader;
            compare(header.Accessible.name, "Room sidebar menu");
            compare(header.textOnly, data.textOnly);
            const tab = header.waitingRoomTab;
            const chip = findChild(header, "HeaderResponsivePanelSidebarCurrentRoom waiting");
            tryVerify(() => !!chip && chip.visible && chip.count === 2, 5000, "the chip counts the two who wait");
            waitForRendering(current);
            mouseClick(tab);
            compare(app.contentPanelManager.visibleContentType, ContentPanelManager.WaitingRoomControl);
            compare(shownPanels(sidebar), ["current room"]);
            tryVerify(() => current.waitingRoomControlPanel.visible && !current.participantListPanel.visible, 5000,
                      "the tab shows the waiting-room control instead");
            verify(tab.checked);
        }

        // The participants' pop-out window starts on the participant list each
        // time it opens, whatever it or the main sidebar showed before.
        function test_current_room_popout_opens_on_the_participant_list() {
            const popouts = createTemporaryObject(popoutsComponent, testCase);
            const sidebar = make();
            show(ContentPanelManager.WaitingRoomControl);
            const manager = popouts.contentPanelManager;
            for (let round = 0; round < 2; ++round) {
                popouts.currentRoom.open();
                tryVerify(() => !!popouts.currentRoom.window && popouts.currentRoom.window.visible, 5000);
                compare(manager.visibleContentType, ContentPanelManager.RoomSubrooms, "round " + round);
                const inside = findChild(popouts.currentRoom.window.contentItem, "PanelSidebarResponsiveCurrentRoom");
                verify(!!inside, "the panel is in the window");
                tryVerify(() => !!inside.participantListPanel && inside.participantListPanel.visible, 5000);
                compare(inside.radius, 0);
                compare(app.contentPanelManager.visibleContentType, ContentPanelManager.WaitingRoomControl,
                        "the main sidebar keeps its own");
                manager.showContentType(ContentPanelManager.WaitingRoomControl);
                tryVerify(() => inside.waitingRoomControlPanel.visible, 5000);
                popouts.currentRoom.close();
                verify(!popouts.currentRoom.isOpen);
            }
            verify(panel(sidebar, "current room").visible);
        }

        function test_stored_width_is_taken_within_its_range_data() {
            return [
                { tag: "negative", stored: -50, width: 264 },
                { tag: "zero", stored: 0, width: 264 },
                { tag: "no number", stored: NaN, width: 408 },
                { tag: "ten million", stored: 1e7, width: 960 },
                { tag: "in range", stored: 500.5, width: 500.5 },
                { tag: "in range, wider than the window", stored: 900, window: 700, width: 700 - 48 },
            ];
        }
        function test_stored_width_is_taken_within_its_range(data) {
            if (data.window)
                app.width = data.window;
            const sidebar = make();
            app.settings.sidebarWidth.value = data.stored;
            compare(sidebar.availableWidth, app.width - DesignTokens.sizeHeightButtonXxLarge);
            compare(sidebar.implicitWidth, data.width);
            // The setting is left as it is.
            if (isNaN(data.stored))
                verify(isNaN(Number(app.settings.sidebarWidth.value)));
            else
                compare(Number(app.settings.sidebarWidth.value), data.stored);
        }

        function test_narrower_than_the_flap() {
            app.width = 30;
            const sidebar = make();
            compare(sidebar.availableWidth, 0);
            compare(sidebar.implicitWidth, 0);
            verify(sidebar.horizontallySqueezed);
        }

        function test_squeezed_window_shows_the_flap_without_hovering() {
            const sidebar = make();
            show(ContentPanelManager.Chat);
            verify(!sidebar.horizontallySqueezed);
            tryCompare(sidebar.flap, "flapShown", false, 2000);
            app.width = 380;
            verify(sidebar.horizontallySqueezed);
            compare(sidebar.width, 380 - DesignTokens.sizeHeightButtonXxLarge);
            tryCompare(sidebar.flap, "flapShown", true, 2000);
            // The flap closes the sidebar.
            const control = findChild(sidebar.flap, "SidebarFlap control");
            tryCompare(control, "visible", true, 2000);
            mouseClick(control);
            compare(app.contentPanelManager.visibleContentType, ContentPanelManager.Hidden);
        }

        function test_floating_sidebar_shows_the_flap() {
            const sidebar = make({ floatingSidebar: true });
            verify(sidebar.enableDropShadow);
            tryCompare(sidebar.flap, "flapShown", true, 2000);
            show(ContentPanelManager.Chat);
            verify(panel(sidebar, "chat").enableDropShadow);
        }

        SignalSpy {
            id: cursorPolls

            signalName: "cursorPosChanged"
            target: ZentraUtils
        }

        // The X server's pointer, moved, pressed and released through XTest
        // as a hand does; each step waits until the window has taken it.
        function pointer(action, x, y) {
            verify(TestHelper.xtestPointer(action, Math.round(x), Math.round(y)), action);
            wait(30);
        }

        // The pointer onto the grip from the stage beside the sidebar, once the
        // window is active (the sidebar's hover reading waits for that): the
        // last row's pointer may already rest where the new grip lies, and a
        // move to where the pointer is brings no hover.
        // The sidebar polls the pointer's position (every 160 ms) and reads
        // it again only when it has changed since the last poll: the move away
        // is seen by a poll before the move back, or a grip that comes up under
        // the resting pointer sees it where it was and never takes the hover.
        function enterGrip(sidebar, at) {
            tryVerify(() => !!sidebar.Window.window && sidebar.Window.window.active, 5000, "the window active");
            cursorPolls.clear();
            pointer("move", at.x - 300, at.y);
            tryVerify(() => cursorPolls.count > 0, 5000, "a poll of the pointer away from the grip");
            pointer("move", at.x, at.y);
        }

        // The grip's centre, where the flap hangs over the same edge.
        function gripCentre(sidebar) {
            const grip = findChild(sidebar, "Sidebar resize grip");
            return grip.mapToGlobal(grip.width / 2, grip.height / 2);
        }

        function test_grip_data() {
            return [
                { tag: "to the left", moves: [-100], width: 508 },
                { tag: "to the right", moves: [50], width: 358 },
                { tag: "far right stops at the minimum", moves: [300], width: 264 },
                { tag: "beyond the window's left edge stops at the available width", window: 800, moves: [-2000],
                  width: 800 - 48 },
                { tag: "never beyond the maximum", moves: [-900], width: 960 },
                { tag: "back and forth", moves: [-100, -60], width: 468 },
                // The pointer already on its way when the window takes the press.
                { tag: "moved before the press is taken", early: -40, moves: [-100], width: 508 },
            ];
        }
        function test_grip(data) {
            if (data.window)
                app.width = data.window;
            const sidebar = make();
            show(ContentPanelManager.Chat);
            waitForRendering(sidebar);
            const at = gripCentre(sidebar);
            enterGrip(sidebar, at);
            // The pointer on the edge brings the flap over the grip's middle.
            // (Each step below reaches the window through the X server: on a
            // loaded machine seconds after the pointer's own short wait.)
            tryCompare(sidebar.flap, "flapShown", true, 10000);
            // (So that the press is no double click with the last row's.)
            wait(Qt.styleHints.mouseDoubleClickInterval + 50);
            if (data.early) {
                // (No wait between the two: the window reads both only afterwards.)
                verify(TestHelper.xtestPointer("press", Math.round(at.x), Math.round(at.y)));
                verify(TestHelper.xtestPointer("move", Math.round(at.x + data.early), Math.round(at.y)));
            } else {
                pointer("press", at.x, at.y);
            }
            tryVerify(() => sidebar.isResizing, 10000, "the press starts the resize");
            const written = [];
            const record = () => written.push(Number(app.settings.sidebarWidth.value));
            app.settings.sidebarWidth.valueChanged.connect(record);
            for (const dx of data.moves)
                pointer("move", Math.max(0, at.x + dx), at.y);
            tryCompare(sidebar, "width", data.width, 10000);
            pointer("release", Math.max(0, at.x + data.moves[data.moves.length - 1]), at.y);
            tryVerify(() => !sidebar.isResizing, 10000, "the release ends the resize");
            app.settings.sidebarWidth.valueChanged.disconnect(record);
            compare(Number(app.settings.sidebarWidth.value), data.width);
            verify(written.length > 0);
            verify(written.every(w => w >= Math.min(264, sidebar.availableWidth) && w <= 960
                                 && w <= sidebar.availableWidth && w === Math.round(w)), written.join(" "));
        }

        function test_grip_double_click_restores_the_default() {
            app.settings.sidebarWidth.value = 700;
            const sidebar = make();
            show(ContentPanelManager.Chat);
            waitForRendering(sidebar);
            const at = gripCentre(sidebar);
            pointer("move", at.x, at.y);
            // (So that the press is no double click with the last row's.)
            wait(Qt.styleHints.mouseDoubleClickInterval + 50);
            pointer("press", at.x, at.y);
            pointer("release", at.x, at.y);
            pointer("press", at.x, at.y);
            verify(!sidebar.isResizing);
            compare(Number(app.settings.sidebarWidth.value), 408);
            // A movement of the same gesture writes nothing.
            pointer("move", at.x - 150, at.y);
            pointer("move", at.x - 200, at.y);
            compare(Number(app.settings.sidebarWidth.value), 408);
            pointer("release", at.x - 200, at.y);
            compare(Number(app.settings.sidebarWidth.value), 408);
        }

        function test_clicks_on_empty_parts_stay_in_the_sidebar_data() {
            return [
                { tag: "right button, nothing shown", button: Qt.RightButton },
                { tag: "left button, nothing shown", button: Qt.LeftButton },
                { tag: "right button on the chat's empty state", button: Qt.RightButton, type: ContentPanelManager.Chat },
            ];
        }
        function test_clicks_on_empty_parts_stay_in_the_sidebar(data) {
            const sidebar = make();
            if (data.type !== undefined) {
                show(data.type);
                tryVerify(() => !!panel(sidebar, "chat").contentItem, 10000);
            }
            waitForRendering(sidebar);
            mouseClick(sidebar, sidebar.width / 2, 40, data.button);
            compare(stage.clicks, 0);
            // Beside the sidebar, the stage takes them.
            mouseClick(app, 20, 40, data.button);
            compare(stage.clicks, 1);
        }

        function test_pictures() {
            const sidebar = make();
            AppFixtures.addChatMessage({ id: "m1", from: "ben", fromName: "Ben Okafor", text: "Morning! Notes are in the doc.",
                                         subroomId: "s1" });
            show(ContentPanelManager.Chat);
            tryVerify(() => !!panel(sidebar, "chat").contentItem, 10000);
            findChild(panel(sidebar, "chat"), "PanelSidebarGroupChat field").input.text = "A draft";
            // Hovering the sidebar's edge brings the flap.
            const edge = sidebar.mapToGlobal(4, sidebar.height / 2);
            TestHelper.setCursorPos(Math.round(edge.x), Math.round(edge.y));
            tryCompare(sidebar.flap, "flapShown", true, 3000);
            compare(TestHelper.unnamedControls(sidebar), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                wait(400);
                waitForRendering(window.contentItem);
                const folder = TestHelper.screenshotFolder("tst_room_sidebar");
                verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
                const path = folder + "/sidebar_chat_with_flap_" + (dark ? "dark" : "light") + ".png";
                verify(TestHelper.grabWindow(window, path), path);
            }
            App.chatModel.clearMsgs();
        }
    }
}
