pragma Singleton
import QtQuick
import Zentra
import Zentra.Controls
import CorvaneTest

// What a screen reader, a pointer or the interface self-test meets while the
// engine makes something asynchronously. A test holds the engine's creation
// and lets it go on one step at a time (see TestHelper.holdIncubation), and
// reads after every step what shows by the self-test's rules.
QtObject {
    // What shows below |item| that the interface self-test reports: an item
    // with a role other than none, list row or dialog that is not ignored and
    // has an empty name, and a button with neither text nor tooltip.
    function unlabeledShown(item) {
        const found = [];
        const visit = parent => {
            const children = parent.visibleChildren;
            for (let i = 0; i < children.length; ++i) {
                const child = children[i];
                const accessible = child.Accessible;
                const role = accessible.role;
                if (!accessible.ignored && role !== Accessible.NoRole && role !== Accessible.ListItem
                        && role !== Accessible.Dialog && !accessible.name)
                    found.push(String(child) + " (role " + role + ")");
                if (child instanceof Button && !child.text && !child.Tooltip.text)
                    found.push(String(child) + " (button without text)");
                visit(child);
            }
        };
        visit(item);
        return found;
    }

    // Holds the creation of |context|'s engine and calls |start|, which makes
    // or switches on what is made asynchronously and returns the item below
    // which to read; then lets the creation go on step by step until nothing
    // is left, reading after every step what shows unlabeled there and
    // calling |onStep| (if given) with the item and the step's number, up to
    // the first step with a finding. The engine then finishes the rest and
    // has its own controller back. Returns the item, the steps made and the
    // first findings with the step they were met at (none: an empty list).
    function watch(context, start, onStep) {
        const result = { item: null, steps: 0, findings: [] };
        if (!TestHelper.holdIncubation(context))
            return result;
        try {
            result.item = start();
            while (result.steps < 100000 && TestHelper.stepIncubation() > 0) {
                ++result.steps;
                if (onStep)
                    onStep(result.item, result.steps);
                const findings = unlabeledShown(result.item);
                if (findings.length > 0) {
                    result.findings = findings.map(finding => finding + " at step " + result.steps);
                    break;
                }
            }
        } finally {
            TestHelper.releaseIncubation();
        }
        return result;
    }
}
