import QtQuick
import Zentra
import Zentra.Controls

// The scan of ZentraQA, made only while a run is on (the document is compiled
// then, not with every window). Its loader is its parent.
Item {
    id: labelCheck

    // The ZentraQA that loads this scan: it holds the run's records and rate.
    readonly property ZentraQA zentraQA: parent as ZentraQA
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
            // The debugging aids (this scan's own markers among them) are no
            // interface: the focus overlay, for one, prints the focused item
            // with its object name, whatever that holds.
            if (!child || child instanceof OverlayItemLoader)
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
        if (!zentraQA.accumulatedIssues)
            zentraQA.accumulatedIssues = {};
        const issues = zentraQA.accumulatedIssues;
        const key = String(item);
        if (issues.hasOwnProperty(key))
            return;
        const record = [message, "item", key, "parents", ZentraDebug.getFamilyTree(item), "window", window ? String(window.title) : "", String(window)];
        const entry = {};
        entry[collector] = record;
        issues[key] = entry;
        zentraQA.collectedIssue();
        console.warn(">>> ZentraQA collected a new issue:", collector, JSON.stringify(record));
    }

    function isValidTranslation(text) {
        return String(text).indexOf("tr_") === -1;
    }

    // A crosshair over |item| in window coordinates, gone after half a scan
    // interval, so that markers blink at the scan rate.
    function _markItem(item, color) {
        const corner = item.mapToItem(null, 0, 0);
        const marker = Qt.createQmlObject("import Zentra; Crosshair {}", zentraQA, "indicator");
        marker.x = corner.x;
        marker.y = corner.y;
        marker.width = item.width;
        marker.height = item.height;
        marker.crosshairColor = color;
        marker.lineWidth = 2;
        marker.destroy(zentraQA.updateRate / 2 | 0);
    }

    // One scan, and the magenta dot in the top-right corner that shows it.
    function _scan() {
        checkLabeling(window ? window.contentItem : null);
        const dot = Qt.createQmlObject("import QtQuick; Rectangle { width: 4; height: 4; color: \"#ff00ff\" }", zentraQA, "activity_indicator");
        dot.x = zentraQA.width - 6;
        dot.y = 2;
        dot.destroy(zentraQA.updateRate / 2 | 0);
    }

    Component.onCompleted: console.info(">>> ZentraQA engaged for window", window ? window.title : "", window)
    Component.onDestruction: zentraQA.finalizeResults()

    Timer {
        id: checkTimer

        interval: zentraQA.updateRate
        repeat: true
        running: true

        onTriggered: labelCheck._scan()
    }
}
