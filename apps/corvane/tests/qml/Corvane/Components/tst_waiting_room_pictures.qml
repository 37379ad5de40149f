import QtQuick
import QtQuick.Window
import QtTest
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures under Xvfb to screenshots/tst_waiting_room_pictures/ of the build
// tree, in the light and the dark theme: the admission page with three
// waiting users (one timed out, two selected), dense and normal; the
// current-room panel with its tabs and the waiting chip, and wide with both
// sub-panels side by side; the three kinds of direct-message card, one
// expanded; the welcome-note page with its preview while editing; the
// toolbox with three cards and the tool manager, and with its empty state.
// Each scene also passes the accessible-name walk.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 640
        visible: true
        width: 1200

        InRoomAppStub {
            id: app

            readonly property var toolboxCardProxyModel: toolboxCards

            function getToolboxTranslation(source) {
                return ({ "tr_whiteboard": "Whiteboard", "tr_poll": "Poll / Vote", "tr_open": "Open" })[source] || source;
            }

            anchors.fill: parent

            ToolboxCardProxyModel {
                id: toolboxCards

                sourceModel: App.toolboxManager.cardModel
            }
            Row {
                id: customizeAndToolbox

                spacing: 10
                visible: false
                x: 10
                y: 10

                ListSubViewWaitingRoomCustomize {
                    id: customizePage

                    active: customizeAndToolbox.visible
                    height: 620
                    visible: true
                    width: 380
                }
                PanelSidebarToolbox {
                    id: toolboxFull

                    height: 620
                    width: 360
                }
            }

            Row {
                id: admitPages

                spacing: 10
                visible: false
                x: 10
                y: 10

                ListSubViewWaitingUserAdmit {
                    id: normalPage

                    active: admitPages.visible
                    height: 520
                    visible: true
                    width: 380
                }
                ListSubViewWaitingUserAdmit {
                    id: densePage

                    active: admitPages.visible
                    height: 420
                    visible: true
                    width: 380
                }
            }
            Row {
                id: currentRoom

                spacing: 10
                visible: false
                x: 10
                y: 10

                PanelSidebarResponsiveCurrentRoom {
                    id: narrowPanel

                    height: 600
                    width: 408
                }
                PanelSidebarResponsiveCurrentRoom {
                    id: widePanel

                    contentPanelManager: app.contentPanelManager
                    height: 600
                    width: 620
                }
            }
            Row {
                id: cards

                spacing: 10
                visible: false
                x: 10
                y: 10

                Repeater {
                    id: cardRepeater

                    model: []

                    PanelDirectMessagePreview {
                        required property var modelData

                        expanded: modelData.expanded
                        message: modelData.message
                    }
                }
            }
        }
    }

    TestCase {
        name: "WaitingRoomPictures"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function person(id, name, changes) {
            return Object.assign({ id: id, name: name, subroomId: lobby }, changes || {});
        }
        function enter(others) {
            AppFixtures.setSubrooms([{ id: "s1", name: "Design review" }]);
            const self = person("me", "Mia Lund", { self: true, promote: true });
            AppFixtures.setUsers([self].concat(others));
            AppFixtures.updateUsers([self]);
            App.subroomModel.setCurrentSubroomId(lobby);
            App.clientService.connected = true;
            AppFixtures.reportWaitingRoomEnabled(true);
        }
        function waiting(id, name, changes) {
            return person(id, name, Object.assign({ inWaitingRoom: true, subroomId: "w-" + id }, changes || {}));
        }
        function grab(name) {
            // Past the colour transitions of the controls.
            wait(400);
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("tst_waiting_room_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
        }

        function cleanup() {
            app.darkTheme = false;
            customizeAndToolbox.visible = false;
            AppFixtures.removeToolboxCards(["board", "poll", "notes"]);
            AppFixtures.removeToolboxControls(["manage"]);
            App.clientService.waitingRoomWelcomeNote = "";
            admitPages.visible = false;
            currentRoom.visible = false;
            cards.visible = false;
            cardRepeater.model = [];
            App.directMessageModel.clearMsgs();
            app.contentPanelManager.hideContent();
            AppFixtures.reportWaitingRoomEnabled(false);
            App.clientService.connected = false;
            AppFixtures.setUsers([]);
            AppFixtures.setSubrooms([]);
        }

        function test_admission_pages() {
            enter([waiting("ana", "Ana Costa"), waiting("ben", "Ben Okafor", { state: UserState.TimedOut }),
                   waiting("cho", "Cho Min")]);
            admitPages.visible = true;
            for (const page of [normalPage, densePage]) {
                tryVerify(() => !!page.contentItem, 5000);
                waitForRendering(page);
                page.selectAllUsers();
                compare(page.selectedUsersIds.length, 2);
            }
            verify(densePage.denseLayout && !normalPage.denseLayout);
            compare(TestHelper.unnamedControls(admitPages), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("admission_" + (dark ? "dark" : "light"));
            }
        }

        function test_current_room_panel() {
            enter([waiting("ana", "Ana Costa"), waiting("ben", "Ben Okafor"), waiting("cho", "Cho Min"),
                   person("dev", "Devi Rao"), person("eli", "Eli Berg", { subroomId: "s1" })]);
            app.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
            currentRoom.visible = true;
            tryVerify(() => !!narrowPanel.participantListPanel && !!widePanel.waitingRoomControlPanel, 10000);
            tryVerify(() => narrowPanel.headerItem.visible && !widePanel.headerItem.visible, 5000);
            tryVerify(() => !!widePanel.waitingRoomControlPanel.contentItem, 5000);
            wait(500);
            compare(TestHelper.unnamedControls(currentRoom), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("current_room_" + (dark ? "dark" : "light"));
            }
        }

        function test_direct_message_cards() {
            AppFixtures.setUsers([person("me", "Mia Lund", { self: true, chat: true })]);
            const kinds = [ChatMsgType.ToUser, ChatMsgType.ToGroup, ChatMsgType.ToRoom];
            const shown = [];
            for (let i = 0; i < kinds.length; ++i) {
                AppFixtures.addChatMessage({ direct: true, id: "dm" + i, from: "gone" + i, fromName: ["<b>Ben</b> Okafor", "Ada Park", "Cho Min"][i],
                                             text: ["Can you share your screen?", "Lunch at 12:30 in the lobby, see https://example.org/menu", "Five minutes left."][i],
                                             subType: kinds[i] });
            }
            for (let i = 0; i < App.directMessageModel.size; ++i)
                shown.push({ message: App.directMessageModel.get(i), expanded: i === 0 });
            cardRepeater.model = shown;
            cards.visible = true;
            wait(400);
            compare(TestHelper.unnamedControls(cards), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("direct_message_cards_" + (dark ? "dark" : "light"));
            }
        }

        function test_welcome_note_page_and_toolbox() {
            App.clientService.waitingRoomWelcomeNote = "Welcome! We start at ten.";
            customizeAndToolbox.visible = true;
            tryVerify(() => !!customizePage.contentItem && !!toolboxFull.contentItem, 5000);
            waitForRendering(customizePage);
            const editor = findChild(customizePage, "ListSubViewWaitingRoomCustomize editor");
            // (The editor opens with the keyboard focus, which an active window gives.)
            window.requestActivate();
            tryVerify(() => window.active, 5000);
            mouseClick(editor.field);
            tryVerify(() => !editor.previewMode, 2000);
            editor.field.text = "Welcome! We start at ten. <b>Bring</b> your notes.";
            AppFixtures.updateToolboxCards([
                { id: "board", title: "tr_whiteboard", description: "Sketches of the week", icon: "ic_draw",
                  options: [{ id: "b", text: "tr_open", url: "https://127.0.0.1/board", external: true }] },
                { id: "poll", title: "tr_poll", description: "Lunch vote", icon: "ic_poll",
                  options: [{ id: "p", text: "tr_open", url: "https://127.0.0.1/poll", external: true },
                            { id: "p2", text: "Results", url: "https://127.0.0.1/poll/r", type: ToolboxOptionType.Context }] },
                { id: "notes", title: "tr_shared_notes", description: "No address yet", icon: "ic_no_such_icon",
                  options: [{ id: "n", text: "tr_open" }] }]);
            AppFixtures.updateToolboxControls([{ id: "manage", text: "tr_manage", url: "manage" }]);
            wait(600);
            compare(TestHelper.unnamedControls(customizeAndToolbox), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("welcome_note_and_toolbox_" + (dark ? "dark" : "light"));
            }
            AppFixtures.removeToolboxCards(["board", "poll", "notes"]);
            wait(600);
            compare(TestHelper.unnamedControls(customizeAndToolbox), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("toolbox_empty_" + (dark ? "dark" : "light"));
            }
        }
    }
}
