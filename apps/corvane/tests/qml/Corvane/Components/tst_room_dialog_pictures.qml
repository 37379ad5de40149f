import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures of the room details, the search with results and the participant
// menu in the light, dark and accessible themes, each with the walk for
// controls without an accessible name. Names with markup show literally.
Item {
    height: 720
    width: 1000

    ZentraWindow {
        id: window

        height: 720
        visible: true
        width: 1000

        RoomDialogsTestApp {
            id: app

            Rectangle {
                anchors.fill: parent
                color: DesignTokens.colorBackgroundBase
            }
            Rectangle {
                id: tile

                color: DesignTokens.colorBackgroundPanelBase
                height: 200
                width: 300
                x: 40
                y: 40
            }
            DialogRoomDetail {
                id: details
            }
            DialogPlatformSearch {
                id: search
            }
            DialogUserContext {
                id: userMenu
            }
        }
    }

    TestCase {
        id: testCase

        name: "RoomDialogPictures"
        when: windowShown

        function grab(name) {
            // Past the fades and the colour transitions.
            wait(400);
            const folder = TestHelper.screenshotFolder("tst_room_dialog_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
        }
        function themes() {
            return [{ tag: "light", dark: false, accessible: false }, { tag: "dark", dark: true, accessible: false },
                    { tag: "accessible", dark: false, accessible: true }];
        }
        function setTheme(theme) {
            app.darkTheme = theme.dark;
            app.accessibleTheme = theme.accessible;
        }

        function initTestCase() {
            App.appState.viewState = AppState.Home;
            App.clientService.loggedIn = true;
            AppFixtures.setBackendPermissions({ userList: true, roomAdmin: true });
            AppFixtures.setRooms([
                { id: "r-hall", name: "Main hall <b>&</b> annex", subrooms: [{ id: "s-1", name: "Table one" }, { id: "s-2", name: "<i>Table</i> two" }] },
                { id: "r-annex", name: "Annex" }
            ]);
            AppFixtures.setPlatformUsers([
                { id: "u-anna", name: "Anna <b>Test</b>", city: "Berlin", rooms: [{ roomId: "r-hall", subroomId: "s-1" }] },
                { id: "u-ann2", name: "Annika Test", city: "Graz", rooms: [{ roomId: "r-annex" }] }
            ]);
            AppFixtures.setUsers([{ id: "me", name: "Mia", self: true, promote: true, subroomId: "s1" },
                                  { id: "ben", name: "Ben <b>Okafor</b>", subroomId: "s1" }]);
        }
        function cleanup() {
            details.close();
            search.close();
            userMenu.close();
            tryVerify(() => !details.active && !search.active && !userMenu.active, 5000);
            setTheme(themes()[0]);
        }

        function test_details_data() { return themes(); }
        function test_details(data) {
            setTheme(data);
            details.room = App.platformManager.roomModel.get(0);
            details.openAndShow(ContentRoomDetail.Subrooms);
            tryVerify(() => !!details.dialog && details.dialog.isOpen, 5000);
            compare(TestHelper.unnamedControls(details.dialog.panel), []);
            grab("details-groups-" + data.tag);
            details.contentType = ContentRoomDetail.Userlist;
            grab("details-participants-" + data.tag);
            compare(TestHelper.unnamedControls(details.dialog.panel), []);
        }

        function test_search_data() { return themes(); }
        function test_search(data) {
            setTheme(data);
            search.open();
            tryVerify(() => !!search.dialog && search.dialog.isOpen, 5000);
            const content = findChild(search.dialog.panel, "DialogPlatformSearch search").item;
            content.searchInput.text = "ann";
            compare(TestHelper.unnamedControls(search.dialog.panel), []);
            grab("search-" + data.tag);
            content.searchInput.text = "<b>no</b> such";
            grab("search-nothing-" + data.tag);
        }

        function test_user_menu_data() { return themes(); }
        function test_user_menu(data) {
            setTheme(data);
            verify(userMenu.openAtPoint(App.userModel.getUserById("ben"), tile, Qt.point(150, 60)));
            tryVerify(() => !!userMenu.dialog && userMenu.dialog.isOpen, 5000);
            compare(TestHelper.unnamedControls(userMenu.dialog.panel), []);
            grab("user-menu-" + data.tag);
            findChild(userMenu.dialog.panel, "DialogUserContext message").clicked(null);
            grab("user-menu-compose-" + data.tag);
        }
    }
}
