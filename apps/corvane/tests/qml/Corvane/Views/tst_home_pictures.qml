import QtQuick
import QtTest
import Corvane.Style.Tokens
import Corvane.Views
import CorvaneTest
import ruzazu

// The home view in the main window under Xvfb, reached through the view
// state as after a sign-in, with a fixture directory: pictures in the three
// themes, wide and narrow, and the name walk over the whole view.
TestCase {
    id: testCase

    property var window: null

    name: "HomePictures"
    when: windowShown

    function init() {
        AppFixtures.setCompanies([{ "id": "c-1", "displayName": "Northwind Studios" }, { "id": "c-2", "displayName": "Acme" }]);
        App.clientService.companyId = "c-1";
        App.clientService.company = App.clientService.companyModel.get(0);
        AppFixtures.setBackendPermissions({ "roomCreate": true });
        AppFixtures.setPlatformSelfUser({ "id": "u-self", "name": "Ada Lovelace", "initials": "AL", "email": "ada@example.invalid", "city": "London" });
        AppFixtures.setRooms([
            { "id": "r-hall", "name": "Main hall", "subrooms": [{ "id": "s-1", "name": "Corner" }] },
            { "id": "r-kitchen", "name": "Kitchen" },
            { "id": "r-vault", "name": "Vault", "joinable": false },
            { "id": "r-lab", "name": "Research lab with a very long name that the row has to elide at its right edge" },
            { "id": "r-standup", "name": "Daily standup", "type": "meeting" }
        ]);
        const now = new Date();
        AppFixtures.setMeetings([
            { "id": "r-standup", "name": "Daily standup", "start": new Date(now.getTime() - 600000), "end": new Date(now.getTime() + 900000), "state": MeetingState.Ongoing }
        ]);
        AppFixtures.setPlatformUsers([
            { "id": "u-1", "name": "Grace", "rooms": [{ "roomId": "r-hall" }] },
            { "id": "u-2", "name": "Linus", "rooms": [{ "roomId": "r-hall" }] },
            { "id": "u-3", "name": "Barbara", "rooms": [{ "roomId": "r-standup" }] }
        ]);
        App.platformManager.initialFetchCompleted = true;
        App.meetingManager.initialFetchCompleted = true;
        App.meetingManager.canCreateMeeting = true;
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null, { width: 1280, height: 800 });
        tryCompare(window, "mainWindowStartupComplete", true);
        window.autoShowCompanySwitchDialog = false;
        App.appState.viewState = AppState.Home;
        tryVerify(() => findNamed(window.contentItem, "HomeView room list") !== null, 10000);
        tryVerify(() => findNamed(window.contentItem, "HomeView room list").item
                  && findNamed(window.contentItem, "HomeView room list").item.opacity === 1, 10000);
    }

    function cleanup() {
        App.appState.viewState = AppState.None;
        window.settings.darkTheme.value = false;
        window.settings.a11yTheme.value = false;
        window.destroy();
        window = null;
        wait(0);
        AppFixtures.removePlatformUsers(["u-1", "u-2", "u-3"]);
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function grab(name) {
        const folder = TestHelper.screenshotFolder("home_pictures");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        waitForRendering(window.contentItem);
        wait(400);
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, path), path);
        return path;
    }

    function test_pictures_data() {
        return [
            { tag: "light_wide", dark: false, a11y: false, width: 1280 },
            { tag: "dark_wide", dark: true, a11y: false, width: 1280 },
            { tag: "accessible_wide", dark: false, a11y: true, width: 1280 },
            { tag: "light_narrow", dark: false, a11y: false, width: 600 },
            { tag: "dark_narrow", dark: true, a11y: false, width: 600 },
            { tag: "accessible_narrow", dark: false, a11y: true, width: 600 }
        ];
    }
    function test_pictures(data) {
        window.settings.darkTheme.value = data.dark;
        window.settings.a11yTheme.value = data.a11y;
        window.width = data.width;
        tryCompare(window, "denseLayout", data.width < 768);
        compare(findNamed(window.contentItem, "HomeView logo").visible, data.width >= 768);
        const path = grab("home_" + data.tag);
        compare(TestHelper.pixel(path, 3, window.height - 3), Qt.color(DesignTokens.colorBackgroundBase).toString().replace("#", "#ff"));
    }

    function test_nameWalk() {
        const unnamed = TestHelper.unnamedControls(window.contentItem);
        compare(unnamed, [], unnamed.join("\n"));
    }
}
