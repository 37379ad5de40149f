import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The context menus over the test App's real participants, groups and
// directory: one menu of a kind at a time, which rows show for which rights,
// rights withdrawn while open, the removal's order, and the room, meeting
// and waiting-room menus.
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

            Rectangle {
                id: tileA

                height: 120
                width: 200
                x: 20
                y: 20
            }
            Rectangle {
                id: tileB

                height: 120
                width: 200
                x: 400
                y: 300
            }
            DialogUserContext {
                id: userMenu
            }
            DialogSubroomContext {
                id: subroomMenu
            }
            DialogRoomContext {
                id: roomMenu
            }
            DialogMeetingContext {
                id: meetingMenu
            }
            DialogRemoveUser {
                id: removeDialog
            }
            Item {
                id: waitingAnchor

                height: 30
                width: 30
                x: 600
                y: 20

                DialogWaitingRoomContext {
                    id: waitingMenu
                }
            }
        }
    }

    SignalSpy {
        id: permissionSpy

        signalName: "permissionChangeDesired"
    }

    TestCase {
        id: testCase

        name: "ContextMenus"
        when: windowShown

        function person(id, extra) {
            const entry = { id: id, name: id === "me" ? "Mia" : id.charAt(0).toUpperCase() + id.slice(1), subroomId: "s1", audio: true, video: true };
            for (const key in extra)
                entry[key] = extra[key];
            return entry;
        }
        function enter(selfExtra, others) {
            const self = { self: true };
            for (const key in selfExtra)
                self[key] = selfExtra[key];
            AppFixtures.setUsers([person("me", self)].concat(others || []));
            App.subroomModel.setCurrentSubroomId("s1");
        }
        function userById(id) {
            return App.userModel.getUserById(id);
        }
        function openUserMenu(id) {
            verify(userMenu.openAtPoint(userById(id), tileA, Qt.point(50, 40)), "the menu opens for " + id);
            tryVerify(() => !!userMenu.dialog && userMenu.dialog.isOpen, 5000);
            // (The rows are placed with the next frame.)
            waitForRendering(userMenu.dialog.panel);
            return userMenu.dialog;
        }
        function shownRows(menu, prefix, names) {
            const shown = [];
            for (const name of names) {
                const row = findChild(menu.panel, prefix + " " + name);
                if (row && row.visible)
                    shown.push(name);
            }
            return shown;
        }
        readonly property var userRows: ["interpreter", "message", "lower hand", "audioAllowed", "videoAllowed", "canScreenshare",
            "chatAllowed", "fileUploadAllowed", "vip", "mute for me", "pop out", "remove", "copy debug info"]

        function init() {
            App.fileShareManager.enabled = false;
            AppFixtures.setSubrooms([{ id: "s1", name: "Table one" }, { id: "s2", name: "Table two" }]);
            AppFixtures.setCurrentRoom({ id: "r-hall", name: "Main hall", raiseHands: true });
        }
        function cleanup() {
            for (const menu of [userMenu, subroomMenu, roomMenu, meetingMenu, removeDialog])
                menu.close();
            waitingMenu.close();
            tryVerify(() => !userMenu.active && !subroomMenu.active && !roomMenu.active && !meetingMenu.active && !removeDialog.active, 5000);
            App.clientService.connected = false;
            permissionSpy.clear();
            app.removeRequests = [];
            app.roomDetailRequests = [];
        }

        function test_one_menu_at_a_time() {
            enter({ promote: true }, [person("ben"), person("cleo")]);
            verify(userMenu.openAtPoint(userById("ben"), tileA, Qt.point(50, 40), "userlist"));
            tryVerify(() => userMenu.isOpen);
            const first = userMenu.dialog;
            compare(userMenu.category, "userlist");
            verify(userMenu.openAtPoint(userById("cleo"), tileB, Qt.point(100, 60)));
            tryVerify(() => userMenu.isOpen);
            verify(userMenu.dialog !== first, "a new menu");
            compare(userMenu.user, userById("cleo"));
            compare(userMenu.targetItem, tileB);
            compare(userMenu.offset, Qt.point(0.5, 0.5));
            compare(userMenu.category, "default");
            verify(userMenu.pointMode);
            compare(userMenu.dialog.title, "Context menu of participant Cleo");
            // A null target closes it; the placement is cleared.
            userMenu.updateTargetItem(null);
            tryVerify(() => !userMenu.active, 5000);
            compare(userMenu.category, "");
            compare(userMenu.targetItem, null);
            compare(userMenu.user, userById("cleo"), "the subject stays");
            // Without a target or a subject nothing opens.
            verify(!userMenu.openAtItem(userById("ben"), null));
            verify(!userMenu.openAtPoint(null, tileA));
            verify(!subroomMenu.openAtItem(App.subroomModel.currentSubroom, null));
            verify(!subroomMenu.openAtPoint(App.subroomModel.currentSubroom, null));
            verify(!userMenu.active && !subroomMenu.active);
            // At the item: below its lower right corner, hanging left.
            verify(userMenu.openAtItem(userById("ben"), tileA));
            compare(userMenu.offset, Qt.point(1, (tileA.height + DesignTokens.sizeSpacingXSmall) / tileA.height));
            verify(userMenu.preferLeftPlacement);
        }

        function test_user_menu_rows_data() {
            return [
                { tag: "moderator on self", self: { promote: true }, others: [], subject: "me",
                  rows: ["audioAllowed", "videoAllowed", "canScreenshare", "chatAllowed", "vip", "pop out"] },
                { tag: "moderator on another", self: { promote: true }, others: [person("ben")], subject: "ben",
                  rows: ["message", "audioAllowed", "videoAllowed", "canScreenshare", "chatAllowed", "vip", "mute for me", "remove"] },
                { tag: "moderator, file sharing on", self: { promote: true }, others: [person("ben")], subject: "ben", files: true,
                  rows: ["message", "audioAllowed", "videoAllowed", "canScreenshare", "chatAllowed", "fileUploadAllowed", "vip", "mute for me", "remove"] },
                { tag: "moderator on a dial-in", self: { promote: true }, others: [person("dora", { source: UserSource.DialIn })], subject: "dora",
                  rows: ["audioAllowed", "vip", "mute for me", "remove"] },
                { tag: "participant, same group", self: {}, others: [person("ben")], subject: "ben", rows: ["message", "mute for me"] },
                { tag: "participant without chat, same group", self: { chat: false }, others: [person("ben")], subject: "ben", rows: ["mute for me"] },
                { tag: "moderator, raised hand", self: { promote: true }, others: [person("ben", { handRaised: true })], subject: "ben",
                  rows: ["message", "lower hand", "audioAllowed", "videoAllowed", "canScreenshare", "chatAllowed", "vip", "mute for me", "remove"] },
                { tag: "participant, interpreter", self: {}, others: [person("ivo", { interpreter: true })], subject: "ivo",
                  rows: ["interpreter", "message", "mute for me"] }
            ];
        }
        function test_user_menu_rows(data) {
            App.fileShareManager.enabled = data.files === true;
            enter(data.self, data.others);
            const menu = openUserMenu(data.subject);
            compare(shownRows(menu, "DialogUserContext", userRows), data.rows);
        }

        function test_no_menu_for_a_participant_out_of_reach() {
            enter({ chat: false }, [person("olga", { subroomId: "s2" })]);
            verify(!app.helpers.canShowUserContextDialog(userById("olga")));
            verify(!userMenu.openAtPoint(userById("olga"), tileA, Qt.point(10, 10)));
            verify(!userMenu.active);
        }

        function test_interpreter_mute_is_unchecked_and_disabled() {
            enter({}, [person("ivo", { interpreter: true })]);
            userById("ivo").locallyMuted = true;
            const row = findChild(openUserMenu("ivo").panel, "DialogUserContext mute for me");
            verify(row.visible);
            verify(!row.enabled);
            verify(!row.checked);
        }

        function test_hand_row_goes_with_the_echo() {
            enter({ promote: true }, [person("ben", { handRaised: true })]);
            const row = findChild(openUserMenu("ben").panel, "DialogUserContext lower hand");
            verify(row.visible);
            mouseClick(row);
            verify(userMenu.isOpen, "the menu stays open");
            AppFixtures.updateUsers([person("ben", { handState: UserHandState.Lowered })]);
            tryVerify(() => !row.visible, 5000, "gone once the room reports the lowered hand");
        }

        function test_flags_ask_the_room_and_stay_open() {
            enter({ promote: true }, [person("ben")]);
            permissionSpy.target = userById("ben");
            const menu = openUserMenu("ben");
            const audioRow = findChild(menu.panel, "DialogUserContext audioAllowed");
            mouseClick(audioRow);
            mouseClick(findChild(menu.panel, "DialogUserContext vip"));
            compare(permissionSpy.count, 2);
            compare(permissionSpy.signalArguments[0][1], false, "the microphone taken");
            compare(permissionSpy.signalArguments[1][1], true, "made a VIP");
            verify(userMenu.isOpen);
        }

        function test_withdrawn_rights_hide_rows_and_close() {
            enter({ promote: true }, [person("olga", { subroomId: "s2" })]);
            const menu = openUserMenu("olga");
            const vip = findChild(menu.panel, "DialogUserContext vip");
            verify(vip.visible);
            AppFixtures.updateUsers([person("me", { self: true, promote: false, chat: true })]);
            verify(!vip.visible, "the moderator rows go at once");
            verify(userMenu.isOpen, "chat still offers a message");
            AppFixtures.updateUsers([person("me", { self: true, promote: false, chat: false })]);
            tryVerify(() => !userMenu.active, 5000, "closed with no row left");
        }

        function test_removal() {
            enter({ promote: true }, [person("ben")]);
            const ben = userById("ben");
            permissionSpy.target = ben;
            const menu = openUserMenu("ben");
            mouseClick(findChild(menu.panel, "DialogUserContext remove"));
            tryVerify(() => app.removeRequests.length === 1, 5000);
            verify(!userMenu.isOpen, "the menu closed before the request");
            compare(app.removeRequests[0], ben);
            removeDialog.userToBeRemoved = ben;
            removeDialog.open();
            tryVerify(() => !!removeDialog.dialog && removeDialog.dialog.isOpen, 5000);
            waitForRendering(removeDialog.dialog.panel);
            compare(removeDialog.dialog.title.text, "Remove \"Ben\"?");
            compare(removeDialog.dialog.description.text, "\u200eBen will not be able to rejoin this room.");
            mouseClick(findChild(removeDialog.dialog.panel, "DialogRemoveUser cancel"));
            tryVerify(() => !removeDialog.active, 5000);
            compare(permissionSpy.count, 0, "Cancel sends nothing");
            removeDialog.open();
            tryVerify(() => !!removeDialog.dialog && removeDialog.dialog.isOpen, 5000);
            waitForRendering(removeDialog.dialog.panel);
            mouseClick(findChild(removeDialog.dialog.panel, "DialogRemoveUser remove"));
            tryVerify(() => !removeDialog.active, 5000);
            compare(permissionSpy.count, 1, "Remove sends one request");
            compare(permissionSpy.signalArguments[0][1], false);
            // No participant closes the dialog.
            removeDialog.open();
            tryVerify(() => removeDialog.active);
            removeDialog.userToBeRemoved = null;
            tryVerify(() => !removeDialog.active, 5000);
        }

        function test_message_pages_take_the_keyboard_data() {
            return [
                { tag: "participant", prefix: "DialogUserContext", row: "message", args: ["hi there", "me", "ben"] },
                { tag: "group", prefix: "DialogSubroomContext", row: "message group", args: ["hi there", "me", "s1"] }
            ];
        }
        // What a user types after choosing the message row goes into the field
        // (a blank on the back button would leave the page), Enter sends, and
        // Enter on the confirmation closes the menu.
        function test_message_pages_take_the_keyboard(data) {
            App.clientService.connected = true;
            enter({ promote: true }, [person("ben")]);
            window.requestActivate();
            tryVerify(() => window.active, 5000);
            const userPage = data.prefix === "DialogUserContext";
            const loader = userPage ? userMenu : subroomMenu;
            if (userPage) {
                openUserMenu("ben");
            } else {
                verify(subroomMenu.openAtPoint(App.subroomModel.currentSubroom, tileA, Qt.point(10, 10)));
                tryVerify(() => !!subroomMenu.dialog && subroomMenu.dialog.isOpen, 5000);
                waitForRendering(subroomMenu.dialog.panel);
            }
            const panel = loader.dialog.panel;
            const sendsBefore = App.clientService.calls().filter(call => call.method.indexOf("sendDirectMsg") === 0).length;
            mouseClick(findChild(panel, data.prefix + " " + data.row));
            const page = findChild(panel, data.prefix + " compose page");
            tryVerify(() => page.visible, 5000);
            const compose = page.children[0];
            tryVerify(() => compose.textField.input.activeFocus, 2000, "the field has the focus");
            for (const key of [Qt.Key_H, Qt.Key_I, Qt.Key_Space, Qt.Key_T, Qt.Key_H, Qt.Key_E, Qt.Key_R, Qt.Key_E])
                AppFixtures.keyClick(window, key);
            compare(compose.textField.text, "hi there");
            verify(page.visible, "still on the page");
            AppFixtures.keyClick(window, Qt.Key_Return);
            const status = findChild(panel, data.prefix + " status page");
            tryVerify(() => status.visible, 5000);
            const sends = App.clientService.calls().filter(call => call.method.indexOf("sendDirectMsg") === 0);
            compare(sends.length, sendsBefore + 1);
            compare(sends[sends.length - 1].arguments, data.args);
            AppFixtures.keyClick(window, Qt.Key_Return);
            tryVerify(() => !loader.active, 5000, "Enter on the confirmation closes the menu");
        }

        function test_subroom_menu_rows_data() {
            return [
                { tag: "group, moderator who chats", self: { promote: true }, group: "s1", rows: ["message group"] },
                { tag: "lobby, moderator who chats", self: { promote: true }, group: "", rows: ["message group", "message all groups"] }
            ];
        }
        function test_subroom_menu_rows(data) {
            enter(data.self, []);
            const id = data.group === "" ? App.subroomModel.lobbyId : data.group;
            let subroom = null;
            for (let i = 0; i < App.subroomModel.size; ++i) {
                if (App.subroomModel.get(i).id === id)
                    subroom = App.subroomModel.get(i);
            }
            verify(subroom, "the group");
            verify(subroomMenu.openAtPoint(subroom, tileA, Qt.point(10, 10)));
            tryVerify(() => !!subroomMenu.dialog && subroomMenu.dialog.isOpen, 5000);
            const menu = subroomMenu.dialog;
            compare(shownRows(menu, "DialogSubroomContext", ["join", "message group", "message all groups", "details"]), data.rows);
            if (data.rows.indexOf("message all groups") !== -1) {
                const row = findChild(menu.panel, "DialogSubroomContext message all groups");
                compare(row.text, "Short message to <b>all groups</b>");
                compare(row.primaryText.textFormat, Text.StyledText);
            }
        }

        function openSubroomMenuOf(id) {
            let subroom = null;
            for (let i = 0; i < App.subroomModel.size; ++i) {
                if (App.subroomModel.get(i).id === id)
                    subroom = App.subroomModel.get(i);
            }
            verify(subroom, "the group");
            verify(subroomMenu.openAtPoint(subroom, tileA, Qt.point(10, 10)));
            tryVerify(() => !!subroomMenu.dialog && subroomMenu.dialog.isOpen, 5000);
            waitForRendering(subroomMenu.dialog.panel);
            return subroomMenu.dialog;
        }

        function test_subroom_menu_management_rows_data() {
            return [
                { tag: "lobby, administrator", group: "", shown: true },
                { tag: "group, administrator", group: "s1", shown: false }
            ];
        }
        function test_subroom_menu_management_rows(data) {
            enter({ promote: true, admin: true }, []);
            const menu = openSubroomMenuOf(data.group === "" ? App.subroomModel.lobbyId : data.group);
            const rows = findChild(menu.panel, "DialogSubroomContext management");
            compare(rows.visible, data.shown);
            compare(findChild(menu.panel, "DialogSubroomContext management divider").visible, data.shown);
            if (!data.shown)
                return;
            mouseClick(findChild(rows, "ListItemsManageRoom copy attendance list"));
            tryVerify(() => !subroomMenu.dialog || !subroomMenu.dialog.isOpen, 5000, "an entry closes the menu");
        }

        function test_room_and_meeting_menus_need_their_object() {
            TestHelper.startMessageCapture();
            roomMenu.open(null, tileA);
            meetingMenu.open(null, tileA);
            const messages = TestHelper.takeMessages().join("\n");
            verify(messages.indexOf("no room provided") !== -1, messages);
            verify(messages.indexOf("no meeting provided") !== -1, messages);
            verify(!roomMenu.active && !meetingMenu.active);
        }

        function test_room_menu_shows_the_details() {
            AppFixtures.setRooms([{ id: "r-hall", name: "Main hall" }]);
            const room = App.platformManager.roomModel.get(0);
            roomMenu.open(room, tileA);
            tryVerify(() => roomMenu.isOpen, 5000);
            waitForRendering(roomMenu.item.panel);
            compare(roomMenu.targetItem, tileA);
            mouseClick(findChild(roomMenu.item.panel, "DialogRoomContext details"));
            compare(app.roomDetailRequests.length, 1);
            compare(app.roomDetailRequests[0].room, room);
            compare(app.roomDetailRequests[0].contentType, ContentRoomDetail.Subrooms);
            tryVerify(() => !roomMenu.active, 5000, "closed");
            compare(roomMenu.targetItem, null, "cleared");
        }

        function test_room_menu_goes_with_its_button() {
            AppFixtures.setRooms([{ id: "r-hall", name: "Main hall" }]);
            const button = Qt.createQmlObject("import QtQuick; Item { width: 30; height: 30 }", app);
            roomMenu.open(App.platformManager.roomModel.get(0), button);
            tryVerify(() => roomMenu.isOpen, 5000);
            button.destroy();
            tryVerify(() => !roomMenu.active, 5000, "the menu closes when its button goes");
        }

        function test_waiting_room_menu() {
            const model = app.waitingNonAdminProxyModel;
            model.sortType = UserProxyModel.SortName;
            waitingMenu.open();
            tryVerify(() => waitingMenu.isOpen, 5000);
            waitForRendering(waitingMenu.panel);
            const arrival = findChild(waitingMenu.panel, "DialogWaitingRoomContext sort arrival");
            const byName = findChild(waitingMenu.panel, "DialogWaitingRoomContext sort name");
            verify(byName.checked && !arrival.checked);
            mouseClick(arrival);
            compare(model.sortType, UserProxyModel.SortStageAppearanceTime);
            verify(arrival.checked && !byName.checked);
            const spy = Qt.createQmlObject("import QtTest; SignalSpy { signalName: \"goToWaitingUserJoin\" }", testCase);
            spy.target = waitingMenu;
            mouseClick(findChild(waitingMenu.panel, "DialogWaitingRoomContext join waiting"));
            compare(spy.count, 1);
            spy.destroy();
        }
    }
}
