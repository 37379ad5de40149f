import QtQuick
import QtTest
import Corvane.Components
import CorvaneTest
import ruzazu

// The notice before the first whole-screen share, over a recording double of
// the video controller: "Start sharing" (by click, Enter or Return) stores the
// answer and shares; Escape, the close button, a press outside, a view change
// and a lost share right close it, keep the setting and drop the pending screen.
Item {
    id: root

    height: 700
    width: 900

    InRoomAppStub {
        id: app

        anchors.fill: parent
        video: videoDouble

        DialogScreenShareSensitiveInformation {
            id: notice
        }
    }
    QtObject {
        id: videoDouble

        property var calls: []
        property bool enableScreenInput: false

        function startScreenInput() {
            calls = calls.concat(["startScreenInput"]);
            enableScreenInput = true;
        }
        function stopAndResetMediaInput() {
            calls = calls.concat(["stopAndResetMediaInput"]);
            enableScreenInput = false;
        }
    }

    TestCase {
        name: "ScreenShareNotice"
        when: windowShown

        function openNotice() {
            notice.open();
            tryVerify(() => !!notice.dialog && notice.dialog.isOpen, 3000, "the notice opens");
            // Past the opening transition.
            wait(300);
            return notice.dialog;
        }

        function closed() {
            tryVerify(() => !notice.active, 3000, "the notice unloads");
        }

        function init() {
            AppFixtures.setUsers([{ id: "me", name: "Mia", self: true }]);
            AppFixtures.updateUsers([{ id: "me", name: "Mia", self: true, screen: true }]);
            app.settings.showFullScreenShareInfo.value = true;
            videoDouble.calls = [];
            videoDouble.enableScreenInput = false;
        }

        function cleanup() {
            notice.close();
            closed();
            AppFixtures.setUsers([]);
        }

        function test_the_notice() {
            const dialog = openNotice();
            compare(dialog.title.text, "Full-screen sharing");
            compare(dialog.description.text, "Make sure you don't share any sensitive data.");
            compare(dialog.preferredWidth, 388);
            const start = findChild(dialog.panel, "DialogScreenShareSensitiveInformation start");
            verify(start);
            compare(start.text, "Start sharing");
            compare(TestHelper.unnamedControls(dialog.panel), []);
            // The one action sits in the middle, under the centred title and text.
            tryVerify(() => start.width > 0 && dialog.panel.width > 0);
            const centre = start.mapToItem(dialog.panel, start.width / 2, 0).x;
            verify(Math.abs(centre - dialog.panel.width / 2) <= 1,
                   "the button's centre at " + centre + " of a panel " + dialog.panel.width + " wide");
        }

        function test_starting_data() {
            return [
                { tag: "click" },
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter }
            ];
        }
        function test_starting(data) {
            const dialog = openNotice();
            if (data.key)
                keyClick(data.key);
            else
                mouseClick(findChild(dialog.panel, "DialogScreenShareSensitiveInformation start"));
            closed();
            compare(videoDouble.calls, ["startScreenInput"], "shared, and not dropped afterwards");
            compare(app.settings.showFullScreenShareInfo.value, false, "not asked again");
        }

        function test_every_other_way_out_drops_the_pending_screen_data() {
            return [
                { tag: "Escape" },
                { tag: "close button" },
                { tag: "a press outside" },
                { tag: "a view change" },
                { tag: "the share right lost" }
            ];
        }
        function test_every_other_way_out_drops_the_pending_screen(data) {
            const dialog = openNotice();
            switch (data.tag) {
            case "Escape":
                keyClick(Qt.Key_Escape);
                break;
            case "close button":
                mouseClick(findChild(dialog.panel, "DialogScreenShareSensitiveInformation close"));
                break;
            case "a press outside":
                mouseClick(root, 5, 5);
                break;
            case "a view change":
                App.appState.viewState = App.appState.viewState === AppState.Stage ? AppState.Home : AppState.Stage;
                break;
            default:
                AppFixtures.updateUsers([{ id: "me", name: "Mia", self: true, screen: false }]);
            }
            closed();
            compare(videoDouble.calls, ["stopAndResetMediaInput"]);
            compare(app.settings.showFullScreenShareInfo.value, true, "asked again next time");
        }
    }
}
