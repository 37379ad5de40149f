import QtQuick
import QtTest
import Zentra

TestCase {
    id: testCase
    name: "FocusTool"
    when: windowShown

    Window {
        id: window
        width: 400
        height: 400
        visible: true
    }

    // Three candidates in a row, an outsider, a target holding one candidate, an
    // empty target, and a target that is a candidate without candidates inside.
    Component {
        id: rowScene

        Item {
            property var items: ({
                    "f0": f0,
                    "f1": f1,
                    "f2": f2,
                    "outside": outside,
                    "only": only,
                    "lone": lone,
                    "empty": empty,
                    "self": self
                })
            Item {
                id: row
                objectName: "row"
                Item {
                    id: f0
                    objectName: "f0"
                    activeFocusOnTab: true
                }
                Item {
                    id: f1
                    objectName: "f1"
                    activeFocusOnTab: true
                }
                Item {
                    id: f2
                    objectName: "f2"
                    activeFocusOnTab: true
                }
            }
            Item {
                id: outside
                objectName: "outside"
                activeFocusOnTab: true
            }
            Item {
                id: lone
                Item {
                    id: only
                    objectName: "only"
                    activeFocusOnTab: true
                }
            }
            Item {
                id: empty
                Item {
                }
            }
            Item {
                id: self
                objectName: "self"
                activeFocusOnTab: true
                Item {
                }
            }
            function target(name) {
                return name === "row" ? row : name === "null" ? null : items[name];
            }
        }
    }

    // Candidates at every depth, a candidate with candidates inside, and items
    // that are not candidates (disabled, hidden, neither property).
    Component {
        id: treeScene

        Item {
            property var order: [a, deep, keyboardOnly, last]
            property alias inside: insideA
            Item {
                id: a
                objectName: "a"
                activeFocusOnTab: true
                Item {
                    id: insideA
                    objectName: "insideA"
                    activeFocusOnTab: true
                }
            }
            Item {
                Item {
                    Item {
                    }
                    Item {
                        id: deep
                        objectName: "deep"
                        activeFocusOnTab: true
                    }
                }
            }
            Item {
                objectName: "disabled"
                enabled: false
                activeFocusOnTab: true
            }
            Item {
                objectName: "hidden"
                visible: false
                activeFocusOnTab: true
            }
            Item {
                id: keyboardOnly
                objectName: "keyboardOnly"
                property bool activeFocusOnKeyboardNav: true
            }
            Item {
                objectName: "plain"
                property bool activeFocusOnKeyboardNav: false
            }
            Item {
                id: last
                objectName: "last"
                activeFocusOnTab: true
            }
        }
    }

    Component {
        id: listScene

        ListView {
            width: 100
            height: 100
            property alias rows: rowModel
            model: ListModel {
                id: rowModel
                ListElement {
                    name: "r0"
                }
                ListElement {
                    name: "r1"
                }
                ListElement {
                    name: "r2"
                }
            }
            delegate: Item {
                required property string name
                objectName: name
                width: 100
                height: 30
                activeFocusOnTab: true
            }
        }
    }

    function initTestCase() {
        window.requestActivate();
        tryCompare(window, "active", true);
    }

    function init() {
        window.contentItem.forceActiveFocus();
        FocusTool.setLastFocusReason(Qt.NoFocusReason);
    }

    function scene(component) {
        return createTemporaryObject(component, window.contentItem);
    }

    SignalSpy {
        id: reasonSpy
        target: FocusTool
        signalName: "lastFocusReasonChanged"
    }
    SignalSpy {
        id: keyboardSpy
        target: FocusTool
        signalName: "keyboardLastFocusReasonChanged"
    }

    // A row of the reason table: from one reason to another, what is stored and what is emitted.
    function reasonRow(tag, from, to, reason, keyboard, reasonSignals, keyboardSignals) {
        return {
            "tag": tag,
            "from": from,
            "to": to,
            "reason": reason,
            "keyboard": keyboard,
            "reasonSignals": reasonSignals,
            "keyboardSignals": keyboardSignals
        };
    }

    function test_reason_data() {
        const rows = [];
        rows.push(reasonRow("active window is ignored", Qt.TabFocusReason, Qt.ActiveWindowFocusReason, Qt.TabFocusReason, true, 0, 0));
        rows.push(reasonRow("other is ignored", Qt.TabFocusReason, Qt.OtherFocusReason, Qt.TabFocusReason, true, 0, 0));
        rows.push(reasonRow("same reason twice", Qt.TabFocusReason, Qt.TabFocusReason, Qt.TabFocusReason, true, 0, 0));
        rows.push(reasonRow("mouse after tab", Qt.TabFocusReason, Qt.MouseFocusReason, Qt.MouseFocusReason, false, 1, 1));
        rows.push(reasonRow("backtab after tab", Qt.TabFocusReason, Qt.BacktabFocusReason, Qt.BacktabFocusReason, true, 1, 0));
        rows.push(reasonRow("shortcut after mouse", Qt.MouseFocusReason, Qt.ShortcutFocusReason, Qt.ShortcutFocusReason, true, 1, 1));
        rows.push(reasonRow("popup after mouse", Qt.MouseFocusReason, Qt.PopupFocusReason, Qt.PopupFocusReason, false, 1, 0));
        rows.push(reasonRow("unknown reason after tab", Qt.TabFocusReason, 9, 9, false, 1, 1));
        return rows;
    }

    function test_reason(data) {
        FocusTool.setLastFocusReason(data.from);
        reasonSpy.clear();
        keyboardSpy.clear();
        FocusTool.setLastFocusReason(data.to);
        compare(FocusTool.lastFocusReason, data.reason);
        compare(FocusTool.isKeyboardLastFocusReason, data.keyboard);
        compare(reasonSpy.count, data.reasonSignals);
        compare(keyboardSpy.count, data.keyboardSignals);
        if (data.keyboardSignals)
            compare(keyboardSpy.signalArguments[0][0], data.keyboard);
    }

    function test_keyboardReasonAndFocusEvents() {
        FocusTool.setLastFocusReason(Qt.MouseFocusReason);
        FocusTool.setLastFocusReasonAsKeyboard();
        compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
        verify(FocusTool.isKeyboardLastFocusReason);

        // Every focus change of an item in the application is seen.
        const s = scene(rowScene);
        s.items.f1.forceActiveFocus(Qt.ShortcutFocusReason);
        compare(FocusTool.lastFocusReason, Qt.ShortcutFocusReason);
        s.items.f2.forceActiveFocus(Qt.MouseFocusReason);
        compare(FocusTool.lastFocusReason, Qt.MouseFocusReason);
        verify(!FocusTool.isKeyboardLastFocusReason);
    }

    function visitedForward(target, steps) {
        const names = [];
        for (let i = 0; i < steps; ++i) {
            verify(FocusTool.focusNext(target).focusSuccessful);
            names.push(window.activeFocusItem.objectName);
        }
        return names;
    }

    function test_candidateOrder() {
        const s = scene(treeScene);
        compare(visitedForward(s, 5), ["a", "deep", "keyboardOnly", "last", "a"]);
        // Candidates inside a candidate are not reached: focus there counts as none.
        s.inside.forceActiveFocus();
        FocusTool.focusPrev(s);
        compare(window.activeFocusItem.objectName, "last");
    }

    // The delegates among the children of the list's content item, in child order.
    function delegateNames(list) {
        const names = [];
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            if (list.contentItem.children[i].objectName !== "")
                names.push(list.contentItem.children[i].objectName);
        }
        return names;
    }

    function test_listDelegatesInVisualOrder() {
        const list = scene(listScene);
        list.rows.move(0, 2, 1);
        list.rows.move(0, 1, 1);
        list.forceLayout();
        // Rows now r2, r1, r0 from the top, while the delegates' child order is r0, r1, r2.
        compare([0, 1, 2].map(i => list.itemAtIndex(i).objectName), ["r2", "r1", "r0"]);
        compare([0, 1, 2].map(i => list.itemAtIndex(i).y), [0, 30, 60]);
        compare(delegateNames(list), ["r0", "r1", "r2"]);
        compare(visitedForward(list, 4), ["r2", "r1", "r0", "r2"]);
    }

    function test_culledDelegatesAreSkipped() {
        // r2 is made for the cache below the visible rows, and culled.
        const list = createTemporaryObject(listScene, window.contentItem, {
                "height": 50,
                "cacheBuffer": 200
            });
        tryVerify(() => list.itemAtIndex(2) !== null);
        FocusTool.focusPrev(list);
        compare(window.activeFocusItem.objectName, "r1");
        compare(visitedForward(list, 2), ["r0", "r1"]);
    }

    // A row of the step table: the call on a target of the row scene with the focus on
    // one item, its result [focusSuccessful, atStart, atEnd] and where focus is after it.
    function stepRow(tag, call, target, focused, wrap, result, after, options) {
        return {
            "tag": tag,
            "call": call,
            "target": target,
            "focused": focused,
            "wrap": wrap,
            "result": result,
            "after": after,
            "includeTarget": options === "includeTarget",
            "ignoreEmpty": options === "ignoreEmpty"
        };
    }

    function test_step_data() {
        const success = [true, false, false];
        const failure = [false, false, false];
        const atStart = [false, true, false];
        const atEnd = [false, false, true];
        const rows = [];
        rows.push(stepRow("next wraps to the first", "next", "row", "f2", true, success, "f0"));
        rows.push(stepRow("next stops at the last", "next", "row", "f2", false, atEnd, "f2"));
        rows.push(stepRow("prev wraps to the last", "prev", "row", "f0", true, success, "f2"));
        rows.push(stepRow("prev stops at the first", "prev", "row", "f0", false, atStart, "f0"));
        rows.push(stepRow("next inside", "next", "row", "f0", false, success, "f1"));
        rows.push(stepRow("prev inside", "prev", "row", "f1", false, success, "f0"));
        rows.push(stepRow("next without focus takes the first", "next", "row", "outside", false, success, "f0"));
        rows.push(stepRow("prev without focus takes the last", "prev", "row", "outside", false, success, "f2"));
        rows.push(stepRow("only candidate refocused", "next", "lone", "only", true, success, "only"));
        rows.push(stepRow("only candidate at the end", "next", "lone", "only", false, atEnd, "only"));
        rows.push(stepRow("only candidate at the start", "prev", "lone", "only", false, atStart, "only"));
        rows.push(stepRow("empty target", "next", "empty", "outside", true, failure, "outside"));
        rows.push(stepRow("empty target ignored", "prev", "empty", "outside", true, failure, "outside", "ignoreEmpty"));
        rows.push(stepRow("target without includeTarget", "next", "self", "outside", true, failure, "outside"));
        rows.push(stepRow("target with includeTarget", "next", "self", "outside", true, success, "self", "includeTarget"));
        rows.push(stepRow("null target", "prev", "null", "outside", true, failure, "outside"));
        return rows;
    }

    function test_step(data) {
        const s = scene(rowScene);
        s.items[data.focused].forceActiveFocus();
        const target = s.target(data.target);
        const r = data.call === "next" ? FocusTool.focusNext(target, data.wrap, data.includeTarget, data.ignoreEmpty) : FocusTool.focusPrev(target, data.wrap, data.includeTarget, data.ignoreEmpty);
        compare([r.focusSuccessful, r.atStart, r.atEnd], data.result);
        compare(window.activeFocusItem.objectName, data.after);
        if (data.result[0] && data.after !== data.focused)
            compare(FocusTool.lastFocusReason, data.call === "next" ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }

    function test_defaultArguments() {
        const s = scene(rowScene);
        s.items.f2.forceActiveFocus();
        // One argument wraps; two or three fill the rest with false.
        compare(FocusTool.focusNext(s.target("row")).focusSuccessful, true);
        compare(window.activeFocusItem.objectName, "f0");
        compare(FocusTool.focusPrev(s.target("row"), false).atStart, true);
        s.items.outside.forceActiveFocus();
        compare(FocusTool.focusNext(s.target("self"), true, false).focusSuccessful, false);
    }

    function test_focusChain() {
        const s = scene(rowScene);
        s.items.f1.forceActiveFocus(Qt.MouseFocusReason);
        let r = FocusTool.focusPrevInFocusChain(s.items.f1);
        compare([r.focusSuccessful, r.atStart, r.atEnd], [true, false, false]);
        compare(window.activeFocusItem.objectName, "f0");
        // Backwards, and still the Tab reason.
        compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
        r = FocusTool.focusNextInFocusChain(s.items.f0);
        compare(window.activeFocusItem.objectName, "f1");
        r = FocusTool.focusNextInFocusChain(null);
        compare([r.focusSuccessful, r.atStart, r.atEnd], [false, false, false]);
    }

    function test_forceActiveFocusWithLastReason() {
        const s = scene(rowScene);
        s.items.f0.forceActiveFocus(Qt.ShortcutFocusReason);
        verify(!FocusTool.forceActiveFocusWithLastReason(s.items.f1, true));
        compare(window.activeFocusItem, s.items.f0);
        verify(!FocusTool.forceActiveFocusWithLastReason(null));
        verify(FocusTool.forceActiveFocusWithLastReason(s.items.f1));
        compare(window.activeFocusItem, s.items.f1);
        compare(FocusTool.lastFocusReason, Qt.ShortcutFocusReason);
    }

    function test_focusItem() {
        const s = scene(rowScene);
        verify(FocusTool.focusItem(s.items.f1, false));
        compare(window.activeFocusItem, s.items.f1);
        compare(FocusTool.lastFocusReason, Qt.BacktabFocusReason);
        verify(FocusTool.focusItem(s.items.f2, true));
        compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
        verify(!FocusTool.focusItem(null, true));
        compare(window.activeFocusItem, s.items.f2);
    }

    function test_hasChildWithFocus() {
        const s = scene(treeScene);
        s.order[1].forceActiveFocus();
        verify(FocusTool.hasChildWithFocus(s));
        verify(!FocusTool.hasChildWithFocus(s.order[3]));
        verify(!FocusTool.hasChildWithFocus(s.order[0]));
        verify(!FocusTool.hasChildWithFocus(null));
        // The focus item of a scope that has no active focus counts too.
        const scope = scene(scopeScene);
        verify(!scope.activeFocus);
        verify(FocusTool.hasChildWithFocus(scope));
    }

    function test_autoFocusFirst() {
        const s = scene(rowScene);
        s.items.outside.forceActiveFocus(Qt.MouseFocusReason);
        FocusTool.autoFocusFirst(s.target("empty"));
        FocusTool.autoFocusFirst(null);
        compare(window.activeFocusItem, s.items.outside);
        FocusTool.setLastFocusReason(Qt.ShortcutFocusReason);
        FocusTool.autoFocusFirst(s);
        compare(window.activeFocusItem, s.items.f0);
        compare(FocusTool.lastFocusReason, Qt.ShortcutFocusReason);
    }

    Component {
        id: scopeScene
        FocusScope {
            property alias inner: inner
            property alias plain: plain
            Item {
                id: inner
                focus: true
            }
            Item {
                id: plain
                Item {
                }
            }
        }
    }

    function test_resetFocusScope() {
        const s = scene(scopeScene);
        verify(s.inner.focus);
        FocusTool.resetFocusScope(s.plain);
        FocusTool.resetFocusScope(null);
        verify(s.inner.focus);
        FocusTool.resetFocusScope(s);
        verify(!s.inner.focus);
    }

    Component {
        id: plainItem
        Item {
        }
    }

    function test_largeSubtrees() {
        // Wide: ten thousand siblings, the last one a candidate.
        const wide = scene(plainItem);
        for (let i = 0; i < 10000; ++i)
            plainItem.createObject(wide, {
                    "activeFocusOnTab": i === 9999,
                    "objectName": "w" + i
                });
        verify(FocusTool.focusNext(wide).focusSuccessful);
        compare(window.activeFocusItem.objectName, "w9999");

        // Deep: a chain of ten thousand items, a candidate at the bottom.
        const deep = scene(plainItem);
        let parent = deep;
        for (let i = 0; i < 10000; ++i)
            parent = plainItem.createObject(parent);
        parent.objectName = "bottom";
        parent.activeFocusOnTab = true;
        window.contentItem.forceActiveFocus();
        verify(!FocusTool.hasChildWithFocus(deep));
        verify(FocusTool.focusPrev(deep).focusSuccessful);
        compare(window.activeFocusItem.objectName, "bottom");
        verify(FocusTool.hasChildWithFocus(deep));
    }

    function test_delegatesRemovedBetweenCalls() {
        const list = scene(listScene);
        verify(FocusTool.focusNext(list).focusSuccessful);
        compare(window.activeFocusItem.objectName, "r0");
        list.rows.remove(0);
        tryCompare(list, "count", 2);
        verify(FocusTool.focusNext(list).focusSuccessful);
        compare(window.activeFocusItem.objectName, "r1");
        list.rows.clear();
        // What the event loop does between two key presses: the delegates are deleted.
        tryVerify(() => delegateNames(list).length === 0);
        const focused = window.activeFocusItem;
        const r = FocusTool.focusNext(list);
        compare([r.focusSuccessful, r.atStart, r.atEnd], [false, false, false]);
        FocusTool.autoFocusFirst(list);
        compare(window.activeFocusItem, focused);
    }
}
