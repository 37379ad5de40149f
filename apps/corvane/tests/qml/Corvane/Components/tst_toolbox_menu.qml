import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Components
import CorvaneTest
import ruzazu

// The toolbox options menu over a real option model: translated texts, the
// icon area only for icons the set knows, disabled options, and a choice
// closing the menu.
Item {
    height: 600
    width: 600

    Zentra.ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 600

        InRoomAppStub {
            id: app

            // (The main window's translation of toolbox keys, marked so that
            // the test sees it was asked.)
            function getToolboxTranslation(source) {
                return "«" + source + "»";
            }

            anchors.fill: parent

            Item {
                id: anchorItem

                height: 30
                width: 30
                x: 40
                y: 40

                DialogToolboxContext {
                    id: menu
                }
            }
        }
    }

    TestCase {
        name: "ToolboxMenu"
        when: windowShown

        function rows() {
            const found = [];
            const stack = [menu.panel];
            while (stack.length > 0) {
                const item = stack.pop();
                if (item.objectName === "DialogToolboxContext option")
                    found.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i]);
            }
            return found.sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y);
        }
        function openWith(options) {
            menu.options = AppFixtures.makeToolboxOptions(options);
            menu.open();
            tryVerify(() => menu.isOpen, 5000);
            waitForRendering(menu.panel);
            tryCompare(rows(), "length", options.length, 5000);
        }

        function cleanup() {
            if (menu.isOpen)
                menu.close();
            tryVerify(() => !menu.isOpen, 5000);
        }

        function test_icon_area_only_for_known_icons_data() {
            return [
                { tag: "known icon", icon: "ic_mic_off", shown: true },
                { tag: "no icon", icon: "", shown: false },
                { tag: "unknown icon", icon: "ic_no_such_icon", shown: false },
                { tag: "10,000 characters", icon: "a".repeat(10000), shown: false }
            ];
        }
        function test_icon_area_only_for_known_icons(data) {
            openWith([{ id: "a", icon: data.icon, text: "tr_open_poll", url: "https://example.invalid/poll" }]);
            const row = rows()[0];
            compare(row.displayPrimaryPreferred, data.shown);
            compare(row.iconName, data.shown ? Icons.iconMicOff : "");
        }

        function test_texts_go_through_the_translation() {
            openWith([{ id: "a", text: "tr_first" }, { id: "b", text: "<b>second</b>" }]);
            const texts = rows().map(row => row.text).sort();
            compare(texts, ["«<b>second</b>»", "«tr_first»"]);
            for (const row of rows())
                verify(row.primaryText.textFormat !== Text.StyledText && row.primaryText.textFormat !== Text.RichText,
                       "outside text stays plain");
        }

        function test_disabled_option_is_not_chosen() {
            openWith([{ id: "a", text: "tr_off", enabled: false, url: "https://example.invalid/off" }]);
            const row = rows()[0];
            verify(!row.enabled);
            mouseClick(row);
            verify(menu.isOpen, "the menu stays open");
        }

        function test_a_choice_closes_the_menu() {
            openWith([{ id: "a", text: "tr_on", url: "https://example.invalid/on" }]);
            mouseClick(rows()[0]);
            tryVerify(() => !menu.isOpen, 5000);
        }

        function test_toggle_opens_and_closes() {
            menu.options = AppFixtures.makeToolboxOptions([{ id: "a", text: "tr_on" }]);
            menu.toggle();
            tryVerify(() => menu.isOpen, 5000);
            menu.toggle();
            tryVerify(() => !menu.isOpen, 5000);
        }
    }
}
