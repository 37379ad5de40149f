import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.UIKit
import Corvane.Util
import Corvane.Util.QA
import CorvaneTest
import ruzazu

// The interface fuzzer over a stand-in of the main window: refusal outside
// developer mode, the estimate, the keys it never presses, its warning
// reports and the switches it restores.
TestCase {
    id: testCase

    height: 400
    width: 400
    when: windowShown

    Item {
        id: plainItem
    }
    Item {
        id: labelled

        property string text: "Remove"
    }
    TextLink {
        id: textLink

        text: "Join"
    }

    // What the fuzzer reads and writes of the main window.
    QtObject {
        id: fakeWindow

        property bool active: true
        property var activeFocusItem: null
        property real height: 600
        property real width: 800
        property int dialogCount: 0
        property bool showAFIOverlay: false
        property bool showFPSOverlay: false
        property int shutdowns: 0
        readonly property QtObject analytics: QtObject {
            property bool enabled: true
        }
        readonly property QtObject zentraQA: QtObject {
            property int updateRate: 1000
        }
        readonly property QtObject settings: QtObject {
            readonly property QtObject language: QtObject {
                property string value: "en"
            }
            readonly property QtObject darkTheme: QtObject {
                property bool value: false
            }
            readonly property QtObject fullTabNavigation: QtObject {
                property bool value: false
            }
        }

        function performShutdown() {
            ++shutdowns;
        }
    }
    Component {
        id: fuzzerComponent

        FuzzMonkey {
            mainWindow: fakeWindow
        }
    }

    function init() {
        // A run's switches bind their targets without a loop.
        failOnWarning(/Binding loop/);
        App.devMode = true;
        App.username = "";
        App.password = "";
        App.appState.viewState = AppState.Home;
        App.clearCalls();
        App.systemUtilities.clearCalls();
        fakeWindow.activeFocusItem = null;
        fakeWindow.shutdowns = 0;
    }

    function test_refused_outside_developer_mode() {
        App.devMode = false;
        const fuzzer = createTemporaryObject(fuzzerComponent, testCase);
        // (Logged as an error: "FuzzMonkey run rejected! ...")
        fuzzer.toggle(100, true);
        verify(!fuzzer.active);
        compare(fuzzer.eta, -1);
        compare(fuzzer.actionLog, null);
    }

    function test_estimate_of_a_long_run() {
        const fuzzer = createTemporaryObject(fuzzerComponent, testCase);
        fakeWindow.active = false; // no steps
        fuzzer.toggle(15000);
        verify(fuzzer.active);
        verify(!fuzzer.isInfiniteRun);
        compare(fuzzer.eta, 64);
        compare(fuzzer.progress, 0);
        fuzzer.toggle();
        verify(!fuzzer.active);
        fuzzer.toggle();
        verify(fuzzer.isInfiniteRun);
        compare(fuzzer.eta, 0);
        fuzzer.toggle();
        fakeWindow.active = true;
    }

    function test_interaction_allowed_data() {
        return [
            { "tag": "no label", "item": "plain", "text": undefined, "allowed": true },
            { "tag": "Remove", "item": "labelled", "text": "Remove", "allowed": false },
            { "tag": "Entfernen", "item": "labelled", "text": "Entfernen", "allowed": false },
            { "tag": "in a sentence", "item": "labelled", "text": "Open the Help centre", "allowed": false },
            { "tag": "Tool-Manager", "item": "labelled", "text": "Tool-Manager", "allowed": false },
            { "tag": "harmless", "item": "labelled", "text": "Join room", "allowed": true },
            { "tag": "text link", "item": "link", "text": undefined, "allowed": false },
            { "tag": "logout without credentials", "item": "labelled", "text": "Logout", "allowed": false },
            { "tag": "Abmelden with credentials", "item": "labelled", "text": "Abmelden", "credentials": true,
                "allowed": true }
        ];
    }
    function test_interaction_allowed(data) {
        const fuzzer = createTemporaryObject(fuzzerComponent, testCase);
        if (data.credentials) {
            App.username = "qa";
            App.password = "secret";
        }
        const item = ({ "plain": plainItem, "labelled": labelled, "link": textLink })[data.item];
        if (data.text !== undefined)
            labelled.text = data.text;
        compare(fuzzer.isInteractionAllowed(item), data.allowed);
    }

    function test_key_weights() {
        const fuzzer = createTemporaryObject(fuzzerComponent, testCase);
        const picks = [[0, "up"], [19.99, "up"], [20, "down"], [54.99, "down"], [55, "left"], [67.5, "right"],
            [80, "interact"], [98.99, "interact"], [99, "back"], [99.999, "back"]];
        for (const [r, name] of picks)
            compare(fuzzer.drawKey(r).name, name, "r = " + r);
    }

    // Over a recorded run on an item labelled "Remove" the interact key is never sent; on a harmless one it is.
    function test_recorded_run_never_interacts_with_remove() {
        const interact = ZentraAccessibility.keyInteract[0];
        for (const [label, expectInteract] of [["Remove", false], ["Join room", true]]) {
            App.clearCalls();
            labelled.text = label;
            fakeWindow.activeFocusItem = labelled;
            const fuzzer = createTemporaryObject(fuzzerComponent, testCase, { "interval": 1 });
            fuzzer.toggle(300, true);
            tryVerify(() => !fuzzer.active, 20000);
            const keys = App.callsOf("simulateKeyEvent").map(call => call.arguments[0]);
            compare(keys.length, 300, label);
            compare(keys.indexOf(interact) !== -1, expectInteract, label);
            compare(fakeWindow.shutdowns, 1, "quits after a limited run");
            fakeWindow.shutdowns = 0;
            fuzzer.destroy();
        }
    }

    function test_warning_reported_once_then_without_screenshots() {
        const fuzzer = createTemporaryObject(fuzzerComponent, testCase, { "screenshotCountLimit": 2 });
        fakeWindow.active = false;
        fuzzer.toggle();
        ignoreWarning(/^\[FuzzMonkey QML WARNING\] first \[screenshot: screenshot_QML_WARNING\.png\]$/);
        ignoreWarning("[FuzzMonkey last actions] [Wasn't me!]");
        App.qmlWarning("first");
        App.qmlWarning("first");
        wait(50);
        compare(App.systemUtilities.callsOf("takeScreenshot").length, 1);
        ignoreWarning("[IGNORED: FuzzMonkey QML WARNING] qrc:/x.qml: camera timed out");
        App.qmlWarning("qrc:/x.qml: camera timed out");
        wait(50);
        compare(App.systemUtilities.callsOf("takeScreenshot").length, 1);
        ignoreWarning(/^\[FuzzMonkey QML WARNING\] second \[screenshot: /);
        ignoreWarning("[FuzzMonkey last actions] [Wasn't me!]");
        App.qmlWarning("second");
        wait(50);
        ignoreWarning("[FuzzMonkey QML WARNING] third [no screenshot: limit exceeded]");
        ignoreWarning("[FuzzMonkey last actions] [Wasn't me!]");
        App.qmlWarning("third");
        wait(50);
        compare(App.systemUtilities.callsOf("takeScreenshot").length, 2);
        fuzzer.toggle();
        fakeWindow.active = true;
    }

    // The switches of a run are undone when it stops, and when it fails.
    function test_stopping_restores_switches() {
        const fuzzer = createTemporaryObject(fuzzerComponent, testCase);
        fakeWindow.active = false;
        fuzzer.toggle();
        verify(!ExternalLink.allowExternalLinks);
        verify(!fakeWindow.analytics.enabled);
        compare(fakeWindow.zentraQA.updateRate, 128);
        verify(ZentraDebug.runZentraQA);
        verify(fakeWindow.showAFIOverlay);
        fuzzer.toggle();
        verify(ExternalLink.allowExternalLinks);
        verify(fakeWindow.analytics.enabled);
        compare(fakeWindow.zentraQA.updateRate, 1000);
        verify(!ZentraDebug.runZentraQA);
        verify(!fakeWindow.showAFIOverlay);

        App.appState.viewState = AppState.Stage;
        ignoreWarning("[FuzzMonkey] run failed! message: in room and no company id found!");
        fuzzer.toggle();
        tryVerify(() => !fuzzer.active);
        verify(ExternalLink.allowExternalLinks);
        verify(fakeWindow.analytics.enabled);
        compare(fakeWindow.zentraQA.updateRate, 1000);
        fakeWindow.active = true;
    }
}
