import QtQuick
import QtQuick.Window
import QtTest
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures under Xvfb to screenshots/tst_sidebar_pictures/ of the build tree,
// in the light and the dark theme: the chat with messages of two senders and a
// multi-line draft beside the empty chat of a subroom and the participant list
// with two subroom groups; the two-part panel with tabs at 571 and side by side
// at 572. Each scene also passes the accessible-name walk.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 620
        visible: true
        width: 1120

        InRoomAppStub {
            id: app

            Row {
                id: panels

                spacing: 10
                visible: false
                x: 10
                y: 10

                PanelSidebarGroupChat {
                    id: chat

                    height: 600
                    width: 360
                }
                Item {
                    id: emptyChatSlot

                    height: 600
                    width: 360
                }
                PanelSidebarParticipantListRoom {
                    id: participants

                    height: 600
                    width: 360
                }
            }
            PanelSidebarResponsiveTestPanel {
                id: responsive

                height: 400
                visible: false
                x: 10
                y: 10
            }
        }
    }
    Component {
        id: emptyChatComponent

        // In a subroom of its own, with nobody writing.
        PanelSidebarGroupChat {
            height: 600
            width: 360
        }
    }

    TestCase {
        name: "SidebarPictures"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function participant(id, name, subroomId, changes) {
            const entry = { id: id, name: name, subroomId: subroomId, audio: true };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }

        function enterRoom(selfSubroom, moderator) {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Design" }, { id: "s2", name: "Backend" }]);
            App.subroomModel.setCurrentSubroomId(selfSubroom);
            const users = [participant("me", "Mia Lund", selfSubroom, { self: true, promote: moderator }),
                           participant("ben", "Ben Okafor", "s1"), participant("ada", "Ada Park", "s1"),
                           participant("cho", "Cho Min", "s2"), participant("dev", "Devi Rao", "s2")];
            AppFixtures.setUsers(users);
            AppFixtures.updateUsers(users);
            App.clientService.roomId = "r1";
            App.clientService.connected = true;
        }

        function grab(name) {
            // Past the colour transitions of the controls.
            wait(400);
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("tst_sidebar_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
        }

        function cleanup() {
            app.darkTheme = false;
            App.clientService.connected = false;
            App.chatModel.clearMsgs();
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
        }

        function test_chat_and_participants() {
            enterRoom("s1", false);
            const texts = [["ben", "Ben Okafor", "Morning! The new header is up for review."],
                           ["ben", "Ben Okafor", "Link: https://example.org/review/42"],
                           ["me", "Mia Lund", "Thanks, looking at it now."],
                           ["ada", "Ada Park", "The spacing looks a bit tight on small screens, <b>not</b> bold though."],
                           ["me", "Mia Lund", "Agreed. I'll try 16 px."]];
            for (let i = 0; i < texts.length; ++i) {
                AppFixtures.addChatMessage({ id: "m" + i, from: texts[i][0], fromName: texts[i][1], text: texts[i][2],
                                             subroomId: "s1" });
                wait(5);
            }
            panels.visible = true;
            tryVerify(() => !!chat.contentItem && !!participants.contentItem, 10000);
            const field = findChild(chat, "PanelSidebarGroupChat field");
            field.input.text = "A draft over\ntwo lines";
            verify(findChild(chat, "PanelSidebarGroupChat send button").enabled);
            compare(TestHelper.unnamedControls(panels), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("chat_and_participants_" + (dark ? "dark" : "light"));
            }
            panels.visible = false;
        }

        function test_empty_chat_in_a_subroom() {
            enterRoom("s2", false);
            const empty = createTemporaryObject(emptyChatComponent, emptyChatSlot);
            panels.visible = true;
            tryVerify(() => !!empty.contentItem, 10000);
            const texts = TestHelper.accessibleTexts(empty);
            verify(texts.indexOf("Daily standup \u2022 Backend") !== -1, texts.join(" | "));
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("empty_chat_and_participants_" + (dark ? "dark" : "light"));
            }
            panels.visible = false;
        }

        function test_two_part_panel_data() {
            return [{ tag: "571", width: 571 }, { tag: "572", width: 572 }];
        }

        function test_two_part_panel(data) {
            enterRoom(lobby, true);
            app.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
            responsive.width = data.width;
            responsive.visible = true;
            tryVerify(() => !!responsive.contentItem, 10000);
            compare(responsive.layoutState, data.width > 571 ? "responsive" : "primary_content");
            compare(TestHelper.unnamedControls(responsive), []);
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                grab("two_part_panel_" + data.width + "_" + (dark ? "dark" : "light"));
            }
            responsive.visible = false;
            app.contentPanelManager.hideContent();
        }
    }
}
