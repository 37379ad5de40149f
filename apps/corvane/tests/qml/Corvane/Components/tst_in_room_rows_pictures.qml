import QtQuick
import QtQuick.Window
import QtTest
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures under Xvfb to screenshots/tst_in_room_rows_pictures/ of the build
// tree, in the light, dark and accessible themes: the participant list with
// two subroom groups (a raised hand, a muted participant, names with markup),
// a chat feed of two senders with markup and a long message, and a drawn
// stroke with a pointer beside it. Each scene also passes the accessible-name walk.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 620
        visible: true
        width: 1120

        RowsTestApp {
            id: app

            Row {
                id: panels

                spacing: 10
                visible: false
                x: 10
                y: 10

                PanelSidebarParticipantListRoom {
                    id: participants

                    height: 600
                    width: 360
                }
                PanelSidebarGroupChat {
                    id: chat

                    height: 600
                    width: 360
                }
                Rectangle {
                    color: DesignTokens.colorBackgroundPanelBase
                    height: 600
                    radius: DesignTokens.sizeRadiusPanelBase
                    width: 360

                    DrawOverlay {
                        id: overlay

                        anchors.fill: parent
                        drawColor: "#e53935"
                        lineWidth: 6
                    }
                }
            }
        }
    }

    TestCase {
        name: "InRoomRowsPictures"
        when: windowShown

        function themes() {
            return [{ tag: "light", dark: false, accessible: false }, { tag: "dark", dark: true, accessible: false },
                    { tag: "accessible", dark: false, accessible: true }];
        }

        function participant(id, name, subroomId, changes) {
            const entry = { id: id, name: name, subroomId: subroomId, audio: true };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }

        function enterRoom() {
            const lobby = App.subroomModel.lobbyId;
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup", raiseHands: true });
            AppFixtures.setSubrooms([{ id: "s1", name: "Design <b>team</b>" }, { id: "s2", name: "Backend" }]);
            App.subroomModel.setCurrentSubroomId("s1");
            const users = [participant("me", "Mia Lund", "s1", { self: true, promote: true }),
                           participant("ben", "Ben <i>Okafor</i>", "s1", { handRaised: true }),
                           // (Without audio and video she would be a spectator, whom the list leaves out.)
                           participant("ada", "Ada Park", "s1", { audio: false, video: true }),
                           participant("cho", "Cho Min", "s2"), participant("dev", "Devi Rao", "s2")];
            AppFixtures.setUsers(users);
            AppFixtures.updateUsers(users);
            App.clientService.roomId = "r1";
            App.clientService.connected = true;
            const texts = [["ben", "Ben <i>Okafor</i>", "Morning! The new header is up for review."],
                           ["ben", "Ben <i>Okafor</i>", "<b>Bold?</b> No, this shows as typed."],
                           ["me", "Mia Lund", "Thanks, looking at it now."],
                           ["ada", "Ada Park", "The spacing looks a bit tight on small screens. " .repeat(4)]];
            for (let i = 0; i < texts.length; ++i) {
                AppFixtures.addChatMessage({ id: "m" + i, from: texts[i][0], fromName: texts[i][1], text: texts[i][2],
                                             subroomId: "s1" });
                wait(5);
            }
        }

        function rowsShown(item, found) {
            found = found || [];
            if (item.objectName === "ListItemRoomUser" && item.visible && item.height > 0)
                found.push(item);
            for (let i = 0; i < item.children.length; ++i)
                rowsShown(item.children[i], found);
            return found;
        }

        function drawStroke() {
            overlay.clear();
            const points = [];
            for (let i = 0; i < 120; ++i)
                points.push(Qt.point(40 + 2.4 * i, 300 + 120 * Math.sin(i / 12)));
            mousePress(overlay, points[0].x, points[0].y, Qt.LeftButton);
            for (let i = 1; i < points.length; ++i)
                mouseMove(overlay, points[i].x, points[i].y, -1, Qt.LeftButton);
            mouseRelease(overlay, points[points.length - 1].x, points[points.length - 1].y, Qt.LeftButton);
            mouseClick(overlay, 250, 150, Qt.RightButton);
        }

        function grab(name) {
            wait(400);
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("tst_in_room_rows_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
        }

        function cleanup() {
            app.darkTheme = false;
            app.accessibleTheme = false;
            App.clientService.connected = false;
            App.chatModel.clearMsgs();
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
        }

        function test_rows_data() {
            return themes();
        }
        function test_rows(data) {
            enterRoom();
            panels.visible = true;
            tryVerify(() => !!chat.contentItem && !!participants.contentItem, 10000);
            // (Each row comes after its own short delay.)
            tryVerify(() => rowsShown(participants).length === 5, 10000, "the five participants' rows: " + rowsShown(participants).length);
            app.darkTheme = data.dark;
            app.accessibleTheme = data.accessible;
            drawStroke();
            // (The pointer pulses for about a second and a half: the picture shows it.)
            tryVerify(() => TestHelper.unnamedControls(panels).length === 0, 5000,
                      TestHelper.unnamedControls(panels).join("; "));
            grab("rows_" + data.tag);
            panels.visible = false;
        }
    }
}
