import QtQuick
import Zentra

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

    // (Resolved here: a bare name would be taken relative to the document that
    // makes this loader.)
    source: Qt.resolvedUrl("ZentraQAContent.qml")
}
