import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The waiting-room switch row and the footer that places it under the
// admission list: the switch follows the room's report only, the options
// menu opens and closes from its button and its page requests come out of
// the row and the footer.
Item {
    height: 600
    width: 500

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 500

        InRoomAppStub {
            id: app

            anchors.fill: parent

            FooterWaitingRoomAdmit {
                id: footer

                width: 400
                y: 40
            }
        }
    }
    SignalSpy {
        id: customMessageSpy

        signalName: "goToWaitingRoomCustomMessage"
        target: footer
    }
    SignalSpy {
        id: joinSpy

        signalName: "goToWaitingUserJoin"
        target: footer
    }

    TestCase {
        name: "WaitingRoomControls"
        when: windowShown

        readonly property var row: footer.controls

        function initTestCase() {
            window.requestActivate();
            tryVerify(() => window.active, 5000);
        }
        function cleanup() {
            if (row.optionsMenu.isOpen)
                row.optionsMenu.close();
            tryVerify(() => !row.optionsMenu.isOpen, 5000);
            footer.denseLayout = false;
            AppFixtures.reportWaitingRoomEnabled(false);
            App.clientService.clearCalls();
            customMessageSpy.clear();
            joinSpy.clear();
        }

        function test_switch_asks_and_waits_for_the_room_data() {
            return [{ tag: "turning on", before: false }, { tag: "turning off", before: true }];
        }

        function test_switch_asks_and_waits_for_the_room(data) {
            AppFixtures.reportWaitingRoomEnabled(data.before);
            compare(row.checked, data.before);
            compare(row.switchIndicator.checked, data.before);
            mouseClick(row, 40, row.height / 2);
            const calls = App.clientService.callsOf("requestWaitingRoomEnabledChange");
            compare(calls.length, 1, "one request");
            compare(calls[0].arguments, [!data.before]);
            compare(row.checked, data.before, "unchanged until the room reports it");
            compare(row.switchIndicator.checked, data.before);
            AppFixtures.reportWaitingRoomEnabled(!data.before);
            compare(row.checked, !data.before);
            compare(row.switchIndicator.checked, !data.before);
            compare(row.boldLabel, !data.before, "bold while the waiting room is on");
        }

        function test_reads_as_a_named_check_box() {
            compare(row.Accessible.role, Accessible.CheckBox);
            compare(row.Accessible.name, "Waiting room");
            verify(!row.Accessible.checked);
            AppFixtures.reportWaitingRoomEnabled(true);
            verify(row.Accessible.checked);
            compare(row.optionsButton.Accessible.name, "Waiting room options");
        }

        function test_the_key_asks_as_a_click_does() {
            row.forceActiveFocus(Qt.TabFocusReason);
            verify(row.activeFocus);
            AppFixtures.keyClick(window, Qt.Key_Space);
            compare(App.clientService.callsOf("requestWaitingRoomEnabledChange").length, 1);
        }

        function test_dense_layout_data() {
            return [
                { tag: "normal", dense: false, height: DesignTokens.sizeHeightListItemXSmall,
                  button: DesignTokens.sizeHeightButtonLarge, icon: DesignTokens.sizeIconSmall },
                { tag: "dense", dense: true, height: DesignTokens.sizeHeightListItemXxxSmall,
                  button: DesignTokens.sizeHeightButtonMedium, icon: DesignTokens.sizeIconXSmall }
            ];
        }

        function test_dense_layout(data) {
            footer.denseLayout = data.dense;
            compare(row.height, data.height);
            compare(row.optionsButton.height, data.button);
            compare(row.optionsButton.iconSize, data.icon);
        }

        function test_options_button_toggles_the_menu() {
            verify(row.optionsButton.flat);
            mouseClick(row.optionsButton);
            tryVerify(() => row.optionsMenu.isOpen, 5000);
            verify(!row.optionsButton.flat, "not flat while its menu is open");
            compare(App.clientService.callsOf("requestWaitingRoomEnabledChange").length, 0,
                    "the button does not switch the waiting room");
            mouseClick(row.optionsButton);
            tryVerify(() => !row.optionsMenu.isOpen, 5000);
            verify(row.optionsButton.flat);
        }

        function test_menu_pages_come_out_of_the_footer_data() {
            return [
                { tag: "welcome note", entry: "DialogWaitingRoomContext welcome note", spy: customMessageSpy },
                { tag: "join waiting users", entry: "DialogWaitingRoomContext join waiting", spy: joinSpy }
            ];
        }

        function test_menu_pages_come_out_of_the_footer(data) {
            mouseClick(row.optionsButton);
            tryVerify(() => row.optionsMenu.isOpen, 5000);
            waitForRendering(row.optionsMenu.panel);
            mouseClick(findChild(row.optionsMenu.panel, data.entry));
            compare(data.spy.count, 1);
            compare(customMessageSpy.count + joinSpy.count, 1, "only that page");
        }
    }
}
