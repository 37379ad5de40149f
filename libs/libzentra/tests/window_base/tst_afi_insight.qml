import QtQuick
import QtTest
import Zentra
import ZentraTest

// The active-focus insight: the log of focus changes with its delta colours,
// modes and escaping, the rebuild of its text, the log window with its keys and
// its links that frame an item in the watched window.
Item {
    id: root

    ZentraWindow {
        id: watched

        height: 400
        title: "watched"
        visible: true
        width: 600

        AFIInsight {
            id: insight
        }

        Item {
            id: target

            // The free debug note that the log shows.
            property string _: "note"

            activeFocusOnTab: true
            height: 40
            objectName: "target"
            width: 30
            x: 10
            y: 20

            Accessible.description: "a description"
            Accessible.name: "target name"
            Accessible.role: Accessible.Button
        }

        Item {
            id: container

            property bool allowTabShielding: false

            objectName: "container"
            height: 200
            width: 200
            x: 100
            y: 100

            Item {
                id: nested

                activeFocusOnTab: true
                height: 20
                objectName: "nested"
                width: 20
                x: 5
                y: 5
            }
        }

        Item {
            id: hostile

            activeFocusOnTab: true
            height: 10
            objectName: "<b>&\"'"
            width: 10
            x: 300
        }
    }

    TestCase {
        id: testCase

        name: "AFIInsight"
        when: windowShown

        readonly property var debuggerItem: insight.item
        readonly property string head: "<tr bgcolor='DarkSlateGrey'><th>&nbsp;Delta Time&nbsp;</th><th>&nbsp;Component&nbsp;</th>"
            + "<th>&nbsp;F.OnTab&nbsp;</th><th>&nbsp;F.OnKeyNav&nbsp;</th><th>&nbsp;ActiveFocus&nbsp;</th><th>&nbsp;TabShield&nbsp;</th>"
            + "<th>&nbsp;ObjName&nbsp;</th><th>&nbsp;Debug&nbsp;</th><th>&nbsp;A11Y Role&nbsp;</th><th>&nbsp;A11Y Name&nbsp;</th>"
            + "<th>&nbsp;A11Y Description&nbsp;</th><th>&nbsp;A11Y Checkable&nbsp;</th></tr>"

        function init() {
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            ZentraDebug.loadAFIDebugger = true;
            tryVerify(() => insight.item !== null);
            verify(TestHelper.activateWindow(watched));
        }

        function cleanup() {
            ZentraDebug.loadAFIDebugger = false;
            Platform.forcedUIMode = Platform.UIModeAutomatic;
        }

        function logWindow() {
            const data = insight.item.data;
            for (let i = 0; i < data.length; ++i) {
                if (data[i] instanceof ZentraWindow)
                    return data[i];
            }
            return null;
        }

        // The first item below |item| (depth first) that |predicate| holds for.
        function find(item, predicate) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (predicate(child))
                    return child;
                const found = find(child, predicate);
                if (found)
                    return found;
            }
            return null;
        }

        // The loader of the log text.
        function textLoader(window) {
            return find(window.contentItem, item => item.sourceComponent !== undefined && item.asynchronous !== undefined);
        }

        function press(window, key) {
            TestHelper.sendKey(window, key, 0, true, false);
            TestHelper.sendKey(window, key, 0, false, false);
        }

        // The focus rows of the log, newest first: [colour, seconds].
        function entries() {
            const rows = [];
            const pattern = /<tr><td bgcolor='(\w+)'><b>([0-9.]+)<\/b><\/td>/g;
            let match;
            while ((match = pattern.exec(insight.item.logBuffer)) !== null)
                rows.push([match[1], Number(match[2])]);
            return rows;
        }

        function focusAndSample(item) {
            item.forceActiveFocus();
            tryCompare(insight.item, "activeFocusItem", item);
        }

        // A log with one entry, for the item given the focus last.
        function startLog(item) {
            const d = insight.item;
            verify(TestHelper.activateWindow(watched));
            d.init();
            (item === nested ? target : nested).forceActiveFocus();
            focusAndSample(item);
            compare(entries().length, 1);
        }

        function test_deltaColours() {
            const d = insight.item;
            startLog(target);
            compare(entries()[0], ["Gray", 0]);
            const rows = [
                { delta: 20, colour: "Red" },
                { delta: 120, colour: "DarkOrange" },
                { delta: 300, colour: "DarkGreen" },
            ];
            for (const row of rows) {
                d.lastUpdate = new Date(Date.now() - row.delta);
                d.updateLog();
                const newest = entries()[0];
                compare(newest[0], row.colour, "delta " + row.delta);
                verify(newest[1] >= row.delta / 1000 && newest[1] < row.delta / 1000 + 0.04, "delta " + row.delta + ": " + newest[1]);
            }
            compare(entries().length, 4);
        }

        function test_aLongPauseRestartsTheLogUnlessRetained() {
            const d = insight.item;
            startLog(target);
            d.lastUpdate = new Date(Date.now() - 700);
            d.updateLog();
            compare(entries(), [["Gray", 0]]);

            d.retain = true;
            // The mode change starts a new log with the next focus change.
            compare(d.logOutput, "");
            focusAndSample(nested);
            compare(entries().length, 1);
            d.lastUpdate = new Date(Date.now() - 700);
            d.updateLog();
            const rows = entries();
            compare(rows.length, 2);
            compare(rows[0][0], "DarkGreen");
            verify(rows[0][1] >= 0.7 && rows[0][1] < 0.74, String(rows[0][1]));
            d.retain = false;
        }

        function test_pureLogsTheItemAloneElseItsAncestorsFollow() {
            const d = insight.item;
            d.pure = true;
            startLog(nested);
            verify(d.logBuffer.indexOf("<tr><td></td>") === -1, d.logBuffer);
            compare(d.logBuffer.split("<tr>").length - 1, 1);

            d.pure = false;
            startLog(nested);
            // nested, then container and the content item, nearest first.
            const rows = d.logBuffer.split("<tr>").slice(1);
            compare(rows.length, 3);
            verify(rows[0].indexOf("nested") !== -1, rows[0]);
            for (const [index, ancestor] of [[1, container], [2, watched.contentItem]].values()) {
                verify(rows[index].startsWith("<td></td><td bgcolor='#333'>"), rows[index]);
                verify(rows[index].indexOf(">\u2192 " + Utils.escapeHtml(String(ancestor)) + "</a>") !== -1, rows[index]);
            }
        }

        function test_tabShieldCell_data() {
            return [
                { tag: "no property", item: "target", cell: "<td style='text-align: center;' bgcolor='#222'>-</td>" },
                { tag: "off", item: "container", value: false, cell: "<td style='text-align: center;' bgcolor='Red'>\u00D7</td>" },
                { tag: "on", item: "container", value: true, cell: "<td style='text-align: center;' bgcolor='Green'>\u2714</td>" },
            ];
        }

        function test_tabShieldCell(data) {
            const item = data.item === "target" ? target : container;
            if (data.value !== undefined)
                container.allowTabShielding = data.value;
            const cells = insight.item.composeItemTableData(item, "#333").split("</td>");
            // Component, F.OnTab, F.OnKeyNav, ActiveFocus, then TabShield.
            compare(cells[4] + "</td>", data.cell);
            container.allowTabShielding = false;
        }

        function test_theExactRowsOfOneFocusChange() {
            const d = insight.item;
            d.pure = true;
            startLog(target);
            const entry = "<tr><td bgcolor='Gray'><b>0</b></td><td bgcolor='BlueViolet'>"
                + "<a style='color:#fff;text-decoration: none;' href='marker://{&quot;x&quot;:10,&quot;y&quot;:20,&quot;width&quot;:30,&quot;height&quot;:40}'>"
                + "<b>" + Utils.escapeHtml(String(target)) + "</b></a></td>"
                + "<td style='text-align: center;' bgcolor='Green'>\u2714</td>"
                + "<td style='text-align: center;' bgcolor='#222'>\u00D7</td>"
                + "<td style='text-align: center;' bgcolor='Green'>\u2714</td>"
                + "<td style='text-align: center;' bgcolor='#222'>-</td>"
                + "<td bgcolor='#222'>target</td><td bgcolor='#222'>note</td><td bgcolor='#222'>43</td>"
                + "<td bgcolor='#222'>target name</td><td bgcolor='#222'>a description</td>"
                + "<td style='text-align: center;' bgcolor='#222'>\u00D7</td></tr>";
            compare(d.logOutput, head + entry);
            d.pure = false;
        }

        function test_theTextIsRebuiltAfterAQuietPause() {
            const d = insight.item;
            const window = logWindow();
            const loader = textLoader(window);
            const status = find(window.contentItem, item => item.text === "Waiting for focus lock..." || item.text === "Processing...");
            d.init();
            tryVerify(() => loader.item !== null, 5000);
            compare(status.text, "Waiting for focus lock...");
            verify(status.visible);

            nested.forceActiveFocus();
            tryVerify(() => d.hasLogEntries);
            compare(loader.item, null);
            compare(status.text, "Processing...");
            verify(status.visible);
            wait(200);
            // Another entry within the pause starts it again.
            focusAndSample(target);
            const lastEntry = Date.now();
            compare(status.text, "Processing...");
            tryVerify(() => loader.item !== null, 5000);
            verify(Date.now() - lastEntry >= 450, (Date.now() - lastEntry) + " ms");
            compare(loader.item.text, d.logOutput);
            verify(!status.visible);
            verify(loader.width > 0 && loader.width === loader.item.contentWidth);
        }

        function test_markupInANameAppearsLiterally() {
            const d = insight.item;
            d.pure = true;
            startLog(hostile);
            verify(d.logOutput.indexOf("<td bgcolor='#222'>&lt;b&gt;&amp;&quot;&#39;</td>") !== -1, d.logOutput);
            verify(d.logOutput.indexOf("<b>&") === -1, d.logOutput);
            const loader = textLoader(logWindow());
            tryVerify(() => loader.item !== null, 5000);
            verify(loader.item.rawText.indexOf("<b>&\"'") !== -1, loader.item.rawText);
            // Bold only where the log sets it: the item's name in its own row.
            compare(d.logOutput.split("<b>").length - 1, 2);
            d.pure = false;
        }

        function test_theLogWindowTitleAndKeys() {
            const d = insight.item;
            const window = logWindow();
            verify(window.windowFlagStaysOnTop);
            compare([window.width, window.height], [1600, 320]);
            compare(window.title, "AFI-Insight is watching: watched");
            startLog(target);
            verify(TestHelper.activateWindow(window));
            press(window, Qt.Key_F);
            press(window, Qt.Key_P);
            press(window, Qt.Key_R);
            verify(d.freeze && d.pure && d.retain);
            compare(window.title, "(Frozen) (Pure) (Retain) AFI-Insight is watching: watched");
            press(window, Qt.Key_P);
            press(window, Qt.Key_R);
            compare(window.title, "(Frozen) AFI-Insight is watching: watched");

            press(window, Qt.Key_F);
            compare(window.title, "AFI-Insight is watching: watched");

            // While frozen U adds nothing.
            startLog(target);
            verify(TestHelper.activateWindow(window));
            press(window, Qt.Key_F);
            verify(d.freeze);
            const before = d.logBuffer;
            press(window, Qt.Key_U);
            compare(d.logBuffer, before);
            press(window, Qt.Key_F);
            verify(!d.freeze);
            press(window, Qt.Key_U);
            compare(entries().length, 2);
        }

        function test_unfreezingSamplesAtOnce() {
            const d = insight.item;
            startLog(target);
            d.freeze = true;
            nested.forceActiveFocus();
            wait(50);
            compare(d.activeFocusItem, target);
            d.freeze = false;
            compare(d.activeFocusItem, nested);
            compare(entries().length, 2);
        }

        // The point of the log text where the first link lies.
        function linkPoint(text) {
            for (let y = 2; y < text.height; y += 4) {
                for (let x = 2; x < text.width; x += 8) {
                    if (text.linkAt(x, y).startsWith("marker://"))
                        return Qt.point(x, y);
                }
            }
            return null;
        }

        function markerFrame() {
            const children = insight.item.children;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].border && children[i].border.width === 4)
                    return children[i];
            }
            return null;
        }

        function test_clickingANameFramesTheItem() {
            const d = insight.item;
            d.pure = true;
            startLog(target);
            const window = logWindow();
            const loader = textLoader(window);
            tryVerify(() => loader.item !== null, 5000);
            const point = linkPoint(loader.item);
            verify(point !== null);
            verify(TestHelper.activateWindow(window));
            const frame = markerFrame();
            verify(!frame.visible);
            mouseClick(loader.item, point.x, point.y);
            compare(d.markerRect, Qt.rect(10, 20, 30, 40));
            verify(frame.visible);
            compare([frame.x, frame.y, frame.width, frame.height], [10, 20, 30, 40]);
            compare(String(frame.border.color), "#00ff00");
            mouseClick(loader.item, point.x, point.y);
            compare(d.markerRect, Qt.rect(0, 0, 0, 0));
            verify(!frame.visible);

            // No frame over an empty log.
            d.markerRect = Qt.rect(10, 20, 30, 40);
            verify(frame.visible);
            d.clearLog();
            verify(!frame.visible);
            d.pure = false;
        }

        function test_badLinksAreIgnored_data() {
            return [
                { tag: "not JSON", link: "marker://{x: 1, y: 2}" },
                { tag: "no braces", link: "marker://1,2,3,4" },
                { tag: "a number missing", link: "marker://{\"x\":1,\"y\":2,\"width\":3}" },
                { tag: "a number as text", link: "marker://{\"x\":1,\"y\":2,\"width\":3,\"height\":\"4\"}" },
                { tag: "not an object", link: "marker://{\"x\":1}}" },
                { tag: "unknown scheme", link: "https://{\"x\":1,\"y\":2,\"width\":3,\"height\":4}" },
                { tag: "no scheme", link: "{\"x\":1,\"y\":2,\"width\":3,\"height\":4}" },
            ];
        }

        function test_badLinksAreIgnored(data) {
            const d = insight.item;
            d.markerRect = Qt.rect(5, 6, 7, 8);
            d._activateLink(data.link);
            compare(d.markerRect, Qt.rect(5, 6, 7, 8));
            d.markerRect = Qt.rect(0, 0, 0, 0);
        }

        function test_anItemDestroyedBeforeItsSample() {
            const d = insight.item;
            startLog(target);
            TestHelper.startMessageCapture();
            const doomed = createTemporaryQmlObject("import QtQuick; Item { activeFocusOnTab: true; width: 5; height: 5 }", watched.contentItem);
            doomed.forceActiveFocus();
            doomed.destroy();
            wait(0);
            nested.forceActiveFocus();
            tryCompare(d, "activeFocusItem", nested);
            const messages = TestHelper.takeMessages().filter(m => m.startsWith("warning") || m.startsWith("critical"));
            compare(messages, []);
        }

        function test_theLogWindowComesAndGoesWithTheSwitch() {
            const title = "AFI-Insight is watching: watched";
            verify(TestHelper.shownWindowTitles().indexOf(title) !== -1);
            ZentraDebug.loadAFIDebugger = false;
            compare(insight.item, null);
            tryVerify(() => TestHelper.shownWindowTitles().indexOf(title) === -1);

            Platform.forcedUIMode = Platform.UIModePhone;
            ZentraDebug.loadAFIDebugger = true;
            compare(insight.active, false);
            compare(insight.item, null);
            verify(TestHelper.shownWindowTitles().indexOf(title) === -1);
        }
    }
}
