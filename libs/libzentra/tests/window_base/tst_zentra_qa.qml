import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The QA overlay: what it records for each kind of defect and how it marks it,
// its report, and the run's timing and end.
Item {
    id: root

    // A plain control with an accessible role, named as each case needs.
    component Control: Rectangle {
        color: "grey"
        height: 20
        width: 20

        Accessible.role: Accessible.Button
    }

    ZentraWindow {
        id: window

        height: 400
        title: "qa window"
        visible: true
        width: 600

        ZentraQA {
            id: qa

            // Scans run by the tests themselves unless a test sets a rate.
            updateRate: 600000
        }

        Item {
            id: cases

            anchors.fill: parent
            visible: false

            Control {
                id: missingName
            }
            Control {
                id: keyInName

                x: 30
                Accessible.name: "tr_greeting"
            }
            Control {
                id: markupInName

                x: 60
                Accessible.name: "<b>Bold</b> name"
            }
            Control {
                id: keyAndMarkup

                x: 90
                Accessible.name: "tr_<i>key</i>"
            }
            Button {
                id: namedButton

                height: 30
                width: 30
                x: 120
                Accessible.name: "Close"
            }
            Button {
                id: unnamedButton

                height: 30
                width: 30
                x: 160
            }
            Text {
                id: keyText

                accessible: false
                text: "a tr_missing text"
                x: 200
            }
            Item {
                id: ignoredParent

                height: 40
                width: 40
                y: 100
                Accessible.ignored: true
                Accessible.role: Accessible.Button

                Control {
                    id: childOfIgnored

                    x: 10
                    y: 10
                }
            }
            Item {
                id: hiddenParent

                height: 40
                visible: false
                width: 40
                x: 100
                y: 100

                Control {
                    id: hiddenChild
                }
            }
            Control {
                id: wellNamed

                x: 300
                Accessible.name: "Well named"
            }
            Button {
                id: busyButton

                busy: true
                height: 30
                text: "Saving"
                width: 80
                x: 340
            }
        }

        Control {
            id: lone

            visible: false
            x: 500
            y: 300
        }
    }

    Component {
        id: closingWindowComponent

        ZentraWindow {
            property QtObject marker: null
            readonly property alias qa: closingQa

            height: 100
            title: "closing window"
            visible: true
            width: 100

            ZentraQA {
                id: closingQa

                updateRate: 600000
            }
            Control {}
        }
    }

    SignalSpy {
        id: collectedSpy

        signalName: "collectedIssue"
        target: qa
    }

    TestCase {
        name: "ZentraQA"
        when: windowShown

        function initTestCase() {
            // As with a screen reader running: the controls of Qt Quick Controls
            // give their attached accessible object its role only then.
            TestHelper.accessibleRole(window.contentItem);
            compare(unnamedButton.Accessible.role, Accessible.Button);
        }

        function init() {
            cases.visible = false;
            lone.visible = false;
            ZentraDebug.runZentraQA = false;
            qa.updateRate = 600000;
            collectedSpy.clear();
        }

        function cleanup() {
            init();
            // Markers outlive a run by half the scan rate.
            for (const marker of markers())
                marker.destroy();
        }

        function startRun() {
            ZentraDebug.runZentraQA = true;
            tryVerify(() => qa.item !== null);
            collectedSpy.clear();
        }

        // The crosshairs over the window, each as {x, y, colour}.
        function markers() {
            const found = [];
            for (let i = 0; i < qa.children.length; ++i) {
                const child = qa.children[i];
                if (child.crosshairColor !== undefined)
                    found.push(child);
            }
            return found;
        }

        function markerAt(item) {
            const corner = item.mapToItem(null, 0, 0);
            return markers().filter(m => m.x === corner.x && m.y === corner.y && m.width === item.width && m.height === item.height);
        }

        function record(item) {
            const entry = qa.accumulatedIssues ? qa.accumulatedIssues[String(item)] : undefined;
            return entry === undefined ? undefined : entry;
        }

        // ("Object" is the library's type here, not the JavaScript constructor.)
        function keysOf(map) {
            const keys = [];
            for (const key in map)
                keys.push(key);
            return keys;
        }

        // Only texts, or lists of them, go into a record.
        function onlyTexts(value) {
            if (typeof value === "string")
                return true;
            return Array.isArray(value) && value.every(onlyTexts);
        }

        function test_findings_data() {
            return [
                { tag: "missing name", item: "missingName", collector: "accessible", message: ["accessible name label missing!", "role", String(Accessible.Button)], colour: "orange" },
                { tag: "key in the name", item: "keyInName", collector: "localization", message: ["translation missing", "text", "tr_greeting"], colour: "deepskyblue" },
                { tag: "markup in the name", item: "markupInName", collector: "accessible name", message: ["accessible.name HTML tag contamination", "<b>Bold</b> name"], colour: "orangered" },
                { tag: "key and markup", item: "keyAndMarkup", collector: "localization", message: ["translation missing", "text", "tr_<i>key</i>"], colour: "orangered" },
                { tag: "named button without label", item: "namedButton", collector: "button", message: ["label or tooltip missing", "icon", ""], colour: "mediumvioletred" },
                { tag: "unnamed button", item: "unnamedButton", collector: "accessible", message: ["accessible name label missing!", "role", String(Accessible.Button)], colour: "mediumvioletred" },
                { tag: "text with a key", item: "keyText", collector: "localization", message: ["translation missing", "text", "a tr_missing text"], colour: "deeppink" },
                { tag: "child of an ignored item", item: "childOfIgnored", collector: "accessible", message: ["accessible name label missing!", "role", String(Accessible.Button)], colour: "orange" },
            ];
        }

        function test_findings(data) {
            const items = { missingName, keyInName, markupInName, keyAndMarkup, namedButton, unnamedButton, keyText, childOfIgnored };
            const item = items[data.item];
            cases.visible = true;
            startRun();
            qa.item.checkLabeling(window.contentItem);
            const entry = record(item);
            verify(entry !== undefined, "no record for " + item);
            compare(keysOf(entry), [data.collector]);
            compare(entry[data.collector], [data.message, "item", String(item), "parents", ZentraDebug.getFamilyTree(item), "window", "qa window", String(window)]);
            verify(onlyTexts(entry[data.collector]), JSON.stringify(entry[data.collector]));
            const marks = markerAt(item);
            compare(marks.length, 1);
            verify(Qt.colorEqual(marks[0].crosshairColor, data.colour), String(marks[0].crosshairColor));
            compare(marks[0].lineWidth, 2);
        }

        function test_whatIsNotRecorded() {
            cases.visible = true;
            startRun();
            qa.item.checkLabeling(window.contentItem);
            // (A busy button's spinner is part of the button.)
            verify(busyButton.busyIndicator.visible);
            for (const item of [ignoredParent, hiddenParent, hiddenChild, wellNamed, busyButton, busyButton.busyIndicator])
                compare(record(item), undefined, String(item));
            compare(markerAt(hiddenChild).length, 0);
            compare(markerAt(wellNamed).length, 0);
        }

        function test_eachItemIsRecordedOnceOverManyScans() {
            cases.visible = true;
            startRun();
            qa.item.checkLabeling(window.contentItem);
            const records = keysOf(qa.accumulatedIssues).length;
            verify(records >= 8, records);
            compare(collectedSpy.count, records);
            const marks = markers().length;
            qa.item.checkLabeling(window.contentItem);
            qa.item.checkLabeling(window.contentItem);
            compare(keysOf(qa.accumulatedIssues).length, records);
            compare(collectedSpy.count, records);
            // The markers are drawn again at every scan.
            compare(markers().length, 3 * marks);
        }

        function reportLines(messages) {
            const start = messages.indexOf("info: " + "=".repeat(77) + " ZentraQA Report " + "=".repeat(77));
            verify(start > 0, messages.join("\n"));
            return messages.slice(start - 1, messages.indexOf("info: " + "=".repeat(172), start) + 1);
        }

        function test_theReport() {
            lone.visible = true;
            startRun();
            qa.item._scan();
            const issue = JSON.stringify([["accessible name label missing!", "role", String(Accessible.Button)], "item", String(lone),
                "parents", ZentraDebug.getFamilyTree(lone), "window", "qa window", String(window)]);
            TestHelper.startMessageCapture();
            ZentraDebug.runZentraQA = false;
            compare(reportLines(TestHelper.takeMessages()), [
                "info: ",
                "info: " + "=".repeat(77) + " ZentraQA Report " + "=".repeat(77),
                "warning: \u2022 accessible | " + String(lone),
                "warning: - Issue: " + issue,
                "warning: ZentraQA issues found: 1",
                "info: Instance: " + String(qa),
                "info: " + "=".repeat(172),
            ]);
            compare(qa.accumulatedIssues, null);

            // The next run counts from zero.
            startRun();
            compare(qa.accumulatedIssues, null);
            qa.item._scan();
            compare(collectedSpy.count, 1);
            TestHelper.startMessageCapture();
            ZentraDebug.runZentraQA = false;
            verify(reportLines(TestHelper.takeMessages()).indexOf("warning: ZentraQA issues found: 1") !== -1);
        }

        function test_aCleanRun() {
            TestHelper.startMessageCapture();
            startRun();
            qa.item._scan();
            ZentraDebug.runZentraQA = false;
            const messages = TestHelper.takeMessages();
            verify(messages.indexOf("info: >>> ZentraQA engaged for window qa window " + String(window)) !== -1, messages.join("\n"));
            compare(reportLines(messages), [
                "info: ",
                "info: " + "=".repeat(77) + " ZentraQA Report " + "=".repeat(77),
                "info: ZentraQA passed. No issues found. Good job!",
                "info: Instance: " + String(qa),
                "info: " + "=".repeat(172),
            ]);
        }

        function test_aNewRecordIsAnnounced() {
            lone.visible = true;
            startRun();
            TestHelper.startMessageCapture();
            qa.item._scan();
            qa.item._scan();
            const announced = TestHelper.takeMessages().filter(m => m.indexOf(">>> ZentraQA collected a new issue:") !== -1);
            compare(announced, ["warning: >>> ZentraQA collected a new issue: accessible " + JSON.stringify(record(lone).accessible)]);
        }

        function timerOf(scanner) {
            for (let i = 0; i < scanner.data.length; ++i) {
                if (scanner.data[i] instanceof Timer)
                    return scanner.data[i];
            }
            return null;
        }

        function test_aNewRateActsAtOnce() {
            lone.visible = true;
            qa.updateRate = 200;
            startRun();
            const timer = timerOf(qa.item);
            compare(timer.interval, 200);
            verify(timer.running && timer.repeat);
            // Scans come by themselves now, each with its marker and activity dot.
            tryVerify(() => markerAt(lone).length > 0, 5000);
            const dots = () => Array.from(qa.children).filter(c => c.crosshairColor === undefined && c.width === 4 && c.height === 4);
            tryVerify(() => dots().length > 0, 5000);
            compare([dots()[0].x, dots()[0].y], [qa.width - 6, 2]);
            verify(Qt.colorEqual(dots()[0].color, "#ff00ff"));
            // Markers of the short rate go within half of it.
            tryVerify(() => markerAt(lone).length === 0 || qa.updateRate !== 200, 5000);

            qa.updateRate = 4000;
            compare(timer.interval, 4000);
            tryVerify(() => markerAt(lone).length === 0, 5000);
            qa.item._scan();
            compare(markerAt(lone).length, 1);
            // The lifetime of later markers is half the new rate.
            wait(500);
            compare(markerAt(lone).length, 1);
        }

        function test_aWindowClosedDuringARun() {
            const closing = createTemporaryObject(closingWindowComponent, root);
            tryVerify(() => closing.qa.item === null);
            TestHelper.startMessageCapture();
            ZentraDebug.runZentraQA = true;
            tryVerify(() => closing.qa.item !== null);
            closing.qa.item._scan();
            const scanner = closing.qa.item;
            const timer = timerOf(scanner);
            closing.marker = Array.from(closing.qa.children).filter(c => c.crosshairColor !== undefined)[0];
            verify(closing.marker !== null);
            const guard = Qt.createQmlObject("import QtQuick; QtObject { property QtObject marker; property QtObject timer }", root);
            guard.marker = closing.marker;
            guard.timer = timer;
            closing.close();
            closing.destroy();
            tryVerify(() => guard.marker === null && guard.timer === null, 5000);
            const messages = TestHelper.takeMessages();
            verify(messages.indexOf("warning: ZentraQA issues found: 1") !== -1, messages.join("\n"));
            verify(!messages.some(m => m.indexOf("Error") !== -1 || m.indexOf("TypeError") !== -1), messages.join("\n"));
            guard.destroy();
        }
    }
}
