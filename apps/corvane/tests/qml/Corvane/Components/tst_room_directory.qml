import QtQuick
import QtTest
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The home view's meeting list and the platform search's result groups over
// the test App's real meeting model: folding, ordering, the empty state, the
// heading's role and height, and pictures in both themes.
Item {
    height: 700
    width: 900

    // Key presses reach the test's own window.
    Item {
        id: keyStage

        anchors.fill: parent
    }

    ZentraWindow {
        id: window

        height: 700
        visible: true
        width: 900

        HomeTestApp {
            id: app

            Rectangle {
                id: stage

                anchors.fill: parent
                color: DesignTokens.colorBackgroundBase
            }
        }
    }

    Component {
        id: meetingList

        Flickable {
            id: flickable

            property alias list: panel

            contentHeight: panel.height
            height: 600
            width: 500
            x: 20
            y: 20

            PanelMeetingList {
                id: panel

                containingFlickable: flickable
                width: flickable.width
            }
        }
    }
    Component {
        id: searchGroup

        PlatformSearchCategoryResults {
            width: 400

            delegate: Rectangle {
                required property string modelData

                height: 30
                objectName: "result " + modelData
                width: 400
            }
        }
    }

    Component {
        id: smallTitle

        Item {
            id: view

            property alias title: titleLoader
            readonly property alias backButton: back
            readonly property alias helpButton: help
            readonly property alias settingsButton: settings

            height: 100
            width: 400

            ButtonRound { id: back; property int clicks: 0; text: "Back"; visible: false; onClicked: clicks += 1 }
            ButtonRound { id: help; property int clicks: 0; icon.name: Icons.iconHelp; text: "Help"; visible: false; onClicked: clicks += 1 }
            ButtonRound { id: settings; property int clicks: 0; icon.name: Icons.iconSettings; text: "Settings"; visible: false; onClicked: clicks += 1 }

            PanelAppStateViewSmallScreenTitle {
                id: titleLoader

                parentBaseAppStateView: view
                text: "Sign in"
            }
        }
    }

    TestCase {
        id: testCase

        name: "RoomDirectory"
        when: windowShown

        function meetings(count, extra) {
            const list = [];
            const start = new Date(2030, 0, 1, 9, 0);
            for (let i = 0; i < count; ++i)
                list.push({ "id": "m-" + i, "name": "Meeting " + i, "start": new Date(start.getTime() + i * 3600000),
                            "end": new Date(start.getTime() + (i + 1) * 3600000), "state": MeetingState.Scheduled });
            return list.concat(extra || []);
        }
        function makeList(count) {
            AppFixtures.setMeetings(meetings(count));
            const holder = createTemporaryObject(meetingList, stage);
            verify(holder);
            return holder.list;
        }
        function rowNames(list) {
            const names = [];
            const rows = findChild(list, "PanelMeetingList rows");
            const column = rows.children[0];
            for (let i = 0; i < column.children.length; ++i) {
                const loader = column.children[i];
                if (loader.meeting !== undefined)
                    names.push(loader.meeting.name);
            }
            return names;
        }
        function visibleRowCount(list) {
            const rows = findChild(list, "PanelMeetingList rows");
            const column = rows.children[0];
            let count = 0;
            for (let i = 0; i < column.children.length; ++i) {
                const loader = column.children[i];
                if (loader.meeting !== undefined && loader.y + loader.height <= rows.height + 0.5)
                    ++count;
            }
            return count;
        }
        function allRowsLoaded(list, count) {
            tryVerify(() => {
                const column = findChild(list, "PanelMeetingList rows").children[0];
                let loaded = 0;
                for (let i = 0; i < column.children.length; ++i)
                    if (column.children[i].meeting !== undefined && column.children[i].implicitHeight > 0)
                        ++loaded;
                return loaded === count;
            });
        }
        function toggleText(list) {
            const toggle = findChild(list, "PanelMeetingList toggle");
            return toggle.Accessible.name;
        }

        function init() {
            tryCompare(window, "visible", true);
            DesignTokens.darkTheme = false;
            AppFixtures.setMeetings([]);
        }
        function cleanup() {
            TestHelper.runEventLoop(10);
        }

        function test_foldTable_data() {
            return [
                { tag: "three", count: 3, toggle: false, shown: 3 },
                { tag: "four", count: 4, toggle: true, shown: 3 },
                { tag: "one", count: 1, toggle: false, shown: 1 }
            ];
        }
        function test_foldTable(data) {
            const list = makeList(data.count);
            allRowsLoaded(list, data.count);
            const rows = findChild(list, "PanelMeetingList rows");
            const toggleColumn = findChild(list, "PanelMeetingList toggle column");
            compare(toggleColumn.visible, data.toggle);
            compare(findChild(list, "PanelMeetingList empty").visible, false);
            tryCompare(rows, "height", data.shown * DesignTokens.sizeHeightListItemMedium);
            compare(visibleRowCount(list), data.shown);
            if (data.toggle)
                compare(toggleText(list), "Show more");
            const content = findChild(list, "PanelMeetingList content");
            compare(content.height, rows.height + toggleColumn.height + 2 * DesignTokens.sizeSpacingXSmall);
        }

        // Records each height of the rows column and each change of the
        // toggle's label, with the other value at that moment.
        function recorder(list) {
            const rows = findChild(list, "PanelMeetingList rows");
            const label = findChild(list, "PanelMeetingList toggle label");
            const log = { heights: [], labels: [] };
            rows.heightChanged.connect(() => log.heights.push({ height: rows.height, text: label.text }));
            label.textChanged.connect(() => log.labels.push({ height: rows.height, text: label.text }));
            return log;
        }

        function test_unfoldAndFold() {
            const list = makeList(5);
            allRowsLoaded(list, 5);
            const rows = findChild(list, "PanelMeetingList rows");
            const toggle = findChild(list, "PanelMeetingList toggle");
            const icon = findChild(list, "PanelMeetingList toggle icon");
            const row = DesignTokens.sizeHeightListItemMedium;
            tryCompare(rows, "height", 3 * row);
            compare(icon.name, Icons.iconExpandMore);
            let log = recorder(list);
            mouseClick(toggle);
            // The label changes only once the list has grown to its full height.
            tryCompare(rows, "height", 5 * row);
            tryCompare(toggle.Accessible, "name", "Show less");
            compare(icon.name, Icons.iconExpandLess);
            verify(log.heights.length >= 1);
            for (const entry of log.heights)
                compare(entry.text, "Show more", "label while " + entry.height + " high");
            compare(log.labels, [{ height: 5 * row, text: "Show less" }]);
            compare(visibleRowCount(list), 5);

            // Added while unfolded: at once, without animation.
            log = recorder(list);
            AppFixtures.setMeetings(meetings(6));
            allRowsLoaded(list, 6);
            compare(rows.height, 6 * row);
            for (const entry of log.heights)
                verify(entry.height % row === 0, "no step between whole rows: " + entry.height);

            log = recorder(list);
            mouseClick(toggle);
            tryCompare(rows, "height", 3 * row);
            tryCompare(toggle.Accessible, "name", "Show more");
            compare(icon.name, Icons.iconExpandMore);
            verify(log.heights.length >= 1);
            for (const entry of log.heights)
                compare(entry.text, "Show less", "label while " + entry.height + " high");
            compare(log.labels, [{ height: 3 * row, text: "Show more" }]);
        }

        function test_toggleByKeys_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }, { tag: "enter", key: Qt.Key_Enter }];
        }
        function test_toggleByKeys(data) {
            AppFixtures.setMeetings(meetings(4));
            const holder = createTemporaryObject(meetingList, keyStage);
            const list = holder.list;
            allRowsLoaded(list, 4);
            const toggle = findChild(list, "PanelMeetingList toggle");
            toggle.forceActiveFocus();
            verify(toggle.activeFocus);
            keyClick(data.key);
            tryCompare(findChild(list, "PanelMeetingList rows"), "height", 4 * DesignTokens.sizeHeightListItemMedium);
            tryCompare(toggle.Accessible, "name", "Show less");
        }

        function test_fourthAddedWhileFolded() {
            const list = makeList(3);
            allRowsLoaded(list, 3);
            const toggleColumn = findChild(list, "PanelMeetingList toggle column");
            compare(toggleColumn.visible, false);
            AppFixtures.setMeetings(meetings(4));
            allRowsLoaded(list, 4);
            compare(toggleColumn.visible, true);
            compare(findChild(list, "PanelMeetingList rows").height, 3 * DesignTokens.sizeHeightListItemMedium);
            compare(visibleRowCount(list), 3);
        }

        function test_orderAndFilter() {
            const start = new Date(2030, 0, 1, 9, 0);
            const end = new Date(2030, 0, 1, 10, 0);
            const past = new Date(2020, 0, 1, 9, 0);
            AppFixtures.setMeetings([
                { "id": "a", "name": "Zeta", "start": start, "end": end, "state": MeetingState.Scheduled },
                { "id": "b", "name": "Alpha", "start": start, "end": end, "state": MeetingState.Scheduled },
                { "id": "c", "name": "Early", "start": new Date(2030, 0, 1, 8, 0), "end": end, "state": MeetingState.Scheduled },
                { "id": "d", "name": "Canceled", "start": past, "end": past, "state": MeetingState.Canceled },
                { "id": "e", "name": "Ended, joinable", "start": past, "end": past, "state": MeetingState.Ended, "joinable": true },
                { "id": "f", "name": "Ended, gone", "start": past, "end": past, "state": MeetingState.Ended, "joinable": false }
            ]);
            const holder = createTemporaryObject(meetingList, stage);
            allRowsLoaded(holder.list, 4);
            compare(rowNames(holder.list), ["Ended, joinable", "Early", "Alpha", "Zeta"]);
        }

        function test_tallRowCounts() {
            const longName = "A meeting whose name is long enough to wrap onto a second line of its row in a panel of this width, and then some more";
            const list = makeList(0);
            list.width = 300;
            AppFixtures.setMeetings(meetings(0, [{ "id": "long", "name": longName, "start": new Date(2029, 0, 1, 9, 0),
                                                   "end": new Date(2029, 0, 1, 10, 0), "state": MeetingState.Scheduled }])
                                    .concat(meetings(3)));
            allRowsLoaded(list, 4);
            const column = findChild(list, "PanelMeetingList rows").children[0];
            let first = null;
            for (let i = 0; i < column.children.length; ++i)
                if (column.children[i].meeting !== undefined && column.children[i].index === 0)
                    first = column.children[i];
            verify(first);
            verify(first.height >= DesignTokens.sizeHeightListItemMedium);
            let expected = 0;
            for (let i = 0; i < column.children.length; ++i)
                if (column.children[i].meeting !== undefined && column.children[i].index < 3)
                    expected += column.children[i].height;
            tryCompare(findChild(list, "PanelMeetingList rows"), "height", expected);
        }

        function test_emptyState() {
            const list = makeList(0);
            const empty = findChild(list, "PanelMeetingList empty");
            const row = findChild(list, "PanelMeetingList empty row");
            const text = findChild(list, "PanelMeetingList empty text");
            compare(empty.visible, true);
            compare(empty.height, DesignTokens.sizeHeightListItemMedium);
            compare(findChild(list, "PanelMeetingList rows").visible, false);
            compare(row.opacity, 1);
            compare(text.visible, false);
            list.width = 120;
            tryCompare(row, "opacity", 0);
            compare(text.visible, true);
            verify(text.truncated);
            compare(text.Accessible.name, "No upcoming meetings");
        }

        function test_searchGroup() {
            const group = createTemporaryObject(searchGroup, stage, { "model": ["a", "b", "c"] });
            verify(group);
            const heading = findChild(group, "PlatformSearchCategoryResults heading");
            group.categoryText.text = "Rooms";
            compare(heading.Accessible.role, Accessible.Heading);
            compare(heading.Accessible.name, "Rooms");
            compare(heading.height, 44);
            compare(group.repeater.count, 3);
            compare(group.height, 44 + 3 * 30);
            // The rows in model order below the heading.
            verify(findChild(group, "result a").mapToItem(group, 0, 0).y < findChild(group, "result c").mapToItem(group, 0, 0).y);
            verify(findChild(group, "result a").mapToItem(group, 0, 0).y >= 44);
            group.categoryText.text = "";
            compare(heading.height, 44);
            group.model = [];
            compare(group.repeater.count, 0);
            tryCompare(group, "height", 44);
            // Markup in a heading stays literal.
            group.categoryText.text = "<b>Rooms</b>";
            compare(heading.primaryText.textFormat, Text.PlainText);
        }

        function test_smallScreenTitle() {
            const view = createTemporaryObject(smallTitle, stage);
            verify(view);
            const loader = view.title;
            compare(loader.visible, false);
            compare(loader.item, null);
            loader.active = true;
            tryCompare(loader, "status", Loader.Ready);
            compare(loader.visible, true);
            compare(loader.item.height, DesignTokens.sizeHeightListItemSmall);
            const settings = findChild(loader.item, "PanelAppStateViewSmallScreenTitle settings");
            const help = findChild(loader.item, "PanelAppStateViewSmallScreenTitle help");
            compare(settings.text, "Settings");
            compare(help.text, "Help");
            compare(settings.icon.name, Icons.iconSettings);
            // Settings at the right edge, help to its left.
            verify(settings.mapToItem(loader.item, 0, 0).x > help.mapToItem(loader.item, 0, 0).x);
            verify(settings.visible && help.visible);
            // The back button follows the property, not the view's hidden button.
            compare(loader.item.buttonBack.visible, false);
            loader.showBackButton = true;
            compare(loader.item.buttonBack.visible, true);
            mouseClick(settings);
            mouseClick(help);
            mouseClick(loader.item.buttonBack);
            compare([view.settingsButton.clicks, view.helpButton.clicks, view.backButton.clicks], [1, 1, 1]);
            loader.active = false;
            compare(loader.item, null);
            compare(loader.visible, false);
        }

        function test_pictures_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
        }
        function test_pictures(data) {
            DesignTokens.darkTheme = data.dark;
            const folder = TestHelper.screenshotFolder("room_directory");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            for (const count of [4, 0]) {
                const list = makeList(count);
                allRowsLoaded(list, count);
                waitForRendering(window.contentItem);
                wait(300);
                const path = folder + "/meetings_" + (count ? "folded_four_" : "empty_") + data.tag + ".png";
                verify(TestHelper.grabWindow(window, path), path);
                // The next list takes its place.
                list.parent.visible = false;
            }
            const unnamed = TestHelper.unnamedControls(window.contentItem);
            compare(unnamed, [], unnamed.join("\n"));
        }
    }
}
