import QtQuick
import Zentra
import Zentra.Controls

// A self-test of the running interface. While ZentraDebug.runZentraQA is on it
// scans the visible items of its window every updateRate milliseconds for
// controls without an accessible name, accessible names that hold a message key
// or markup, buttons with neither label nor tool tip, and texts that still show
// a message key. Each offending item blinks under a short-lived crosshair, is
// recorded once per run (collectedIssue announces each record) and appears in
// the report printed when the run ends.
OverlayItemLoader {
    id: root

    // Item string form -> collector name -> issue record; null after a report.
    property var accumulatedIssues
    property int updateRate: ZentraDebug.zentraQADefaultUpdateRate

    signal collectedIssue

    function finalizeResults() {
        let count = 0;
        console.info("");
        console.info("=".repeat(77) + " ZentraQA Report " + "=".repeat(77));
        const issues = accumulatedIssues;
        if (issues) {
            for (const key in issues) {
                for (const collector in issues[key]) {
                    ++count;
                    console.warn("\u2022", collector, "|", key);
                    console.warn("- Issue:", JSON.stringify(issues[key][collector]));
                }
            }
            console.warn("ZentraQA issues found:", count);
        } else {
            console.info("ZentraQA passed. No issues found. Good job!");
        }
        console.info("Instance:", root);
        console.info("=".repeat(172));
        accumulatedIssues = null;
    }

    active: ZentraDebug.runZentraQA
    height: parent ? parent.height : 0
    width: parent ? parent.width : 0

    sourceComponent: Item {
        id: labelCheck

        readonly property ZentraWindow window: Window.window as ZentraWindow

        function checkForHTMLContamination(target, inputText) {
            if (!/<\/?[a-z][\s\S]*>/i.test(inputText))
                return true;
            collectIssue(target, "accessible name", ["accessible.name HTML tag contamination", String(inputText)]);
            return false;
        }

        function checkLabeling(target) {
            if (!target || !target.visibleChildren || target.visibleChildren.length === 0)
                return;
            const children = target.visibleChildren;
            for (let i = 0; i < children.length; ++i) {
                const child = children[i];
                if (!child)
                    continue;
                let color = "orange";
                let mark = false;
                const accessible = child.Accessible;
                const role = accessible.role;
                if (!accessible.ignored && role !== Accessible.NoRole && role !== Accessible.ListItem && role !== Accessible.Dialog) {
                    const name = accessible.name;
                    if (!name) {
                        mark = true;
                        collectIssue(child, "accessible", ["accessible name label missing!", "role", String(role)]);
                    } else {
                        if (!checkWording(child, name)) {
                            color = "deepskyblue";
                            mark = true;
                        }
                        if (!checkForHTMLContamination(child, name)) {
                            color = "orangered";
                            mark = true;
                        }
                    }
                }
                if (child instanceof Button && !child.text && !child.Tooltip.text) {
                    color = "mediumvioletred";
                    mark = true;
                    collectIssue(child, "button", ["label or tooltip missing", "icon", String(child.icon.source)]);
                }
                if (typeof child.text === "string" && !checkWording(child, child.text)) {
                    color = "deeppink";
                    mark = true;
                }
                if (mark)
                    _markItem(child, color);
                checkLabeling(child);
            }
        }

        function checkWording(target, text) {
            if (isValidTranslation(text))
                return true;
            collectIssue(target, "localization", ["translation missing", "text", String(text)]);
            return false;
        }

        // Records the first finding for |item| of this run and announces it;
        // later findings for the same item are dropped.
        function collectIssue(item, collector, message) {
            if (!root.accumulatedIssues)
                root.accumulatedIssues = {};
            const issues = root.accumulatedIssues;
            const key = String(item);
            if (issues.hasOwnProperty(key))
                return;
            const record = [message, "item", key, "parents", ZentraDebug.getFamilyTree(item), "window", window ? String(window.title) : "", String(window)];
            const entry = {};
            entry[collector] = record;
            issues[key] = entry;
            root.collectedIssue();
            console.warn(">>> ZentraQA collected a new issue:", collector, JSON.stringify(record));
        }

        function isValidTranslation(text) {
            return String(text).indexOf("tr_") === -1;
        }

        // A crosshair over |item| in window coordinates, gone after half a scan
        // interval, so that markers blink at the scan rate.
        function _markItem(item, color) {
            const corner = item.mapToItem(null, 0, 0);
            const marker = Qt.createQmlObject("import Zentra; Crosshair {}", root, "indicator");
            marker.x = corner.x;
            marker.y = corner.y;
            marker.width = item.width;
            marker.height = item.height;
            marker.crosshairColor = color;
            marker.lineWidth = 2;
            marker.destroy(root.updateRate / 2 | 0);
        }

        // One scan, and the magenta dot in the top-right corner that shows it.
        function _scan() {
            checkLabeling(window ? window.contentItem : null);
            const dot = Qt.createQmlObject("import QtQuick; Rectangle { width: 4; height: 4; color: \"#ff00ff\" }", root, "activity_indicator");
            dot.x = root.width - 6;
            dot.y = 2;
            dot.destroy(root.updateRate / 2 | 0);
        }

        Component.onCompleted: console.info(">>> ZentraQA engaged for window", window ? window.title : "", window)
        Component.onDestruction: root.finalizeResults()

        Timer {
            id: checkTimer

            interval: root.updateRate
            repeat: true
            running: true

            onTriggered: labelCheck._scan()
        }
    }
}
