import QtQuick
import QtTest
import Zentra
import ZentraTest
import ruzazu

// The window base: the focus fallback, one screenshot per burst of QA findings
// taken of the main window (the one with the id app), and the two window
// shortcuts.
Item {
    id: root

    ZentraWindowBase {
        id: app

        height: 480
        title: "main window"
        visible: true
        width: 640
        windowUtils.windowInitialSize: Qt.size(640, 480)

        Item {
            id: firstChild

            objectName: "firstChild"
            width: 100
            height: 100
        }
        Item {
            id: secondChild

            objectName: "secondChild"
            width: 100
            height: 100
        }
    }

    Component {
        id: emptyWindowComponent

        ZentraWindowBase {
            height: 200
            visible: true
            width: 200
            windowUtils.windowInitialSize: Qt.size(200, 200)
        }
    }

    Component {
        id: twoItemWindowComponent

        ZentraWindowBase {
            readonly property alias first: firstItem

            height: 200
            visible: true
            width: 200
            windowUtils.windowInitialSize: Qt.size(200, 200)

            Item {
                id: firstItem

                width: 50
                height: 50
            }
            Item {
                width: 50
                height: 50
            }
        }
    }

    // An item that gives the focus up as soon as it has it.
    component Bouncer: Item {
        property int focusGains: 0

        objectName: "bouncer"
        width: 50
        height: 50

        onActiveFocusChanged: {
            if (!activeFocus)
                return;
            ++focusGains;
            focus = false;
        }
    }

    // A window whose first item bounces the focus, so that it falls back to the
    // content item during the fallback's own call.
    Component {
        id: bouncingWindowComponent

        ZentraWindowBase {
            readonly property alias bouncer: bouncerItem
            readonly property alias other: otherItem

            height: 200
            visible: true
            width: 200
            windowUtils.windowInitialSize: Qt.size(200, 200)

            Bouncer {
                id: bouncerItem
            }
            Item {
                id: otherItem

                objectName: "other"
                width: 50
                height: 50
            }
        }
    }

    // The same item in a window without a fallback: what one focus call gives.
    Component {
        id: plainWindowComponent

        ZentraWindow {
            readonly property alias bouncer: bouncerItem

            height: 200
            visible: true
            width: 200

            Bouncer {
                id: bouncerItem
            }
        }
    }

    TestCase {
        name: "WindowBase"
        when: windowShown

        function init() {
            App.systemUtilities.takeScreenshotCalls();
            ShortcutGlobals.windowTopMostToggleSequence = [];
            ShortcutGlobals.windowFullScreenToggleSequence = [];
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            verify(TestHelper.activateWindow(app));
        }

        function cleanup() {
            init();
            if (app.isFullscreen())
                app.windowUtils.toggleFullscreen();
            app.windowFlagStaysOnTop = false;
        }

        function test_focusOnTheContentItemMovesToTheFirstDeclaredItem() {
            // A window shown as it is created: its items are in place by the time
            // the focus moves on.
            const window = createTemporaryObject(twoItemWindowComponent, root);
            compare(window.activeFocusItem, window.first);

            verify(TestHelper.activateWindow(app));
            secondChild.forceActiveFocus();
            compare(app.activeFocusItem, secondChild);
            secondChild.focus = false;
            compare(app.activeFocusItem, firstChild);
        }

        function test_withoutItemsTheContentItemKeepsTheFocus() {
            const window = createTemporaryObject(emptyWindowComponent, root);
            verify(TestHelper.activateWindow(window));
            window.contentItem.forceActiveFocus();
            compare(window.activeFocusItem, window.contentItem);
        }

        function test_aReenteredFallbackWarnsOnceAndStops() {
            const plain = createTemporaryObject(plainWindowComponent, root);
            verify(TestHelper.activateWindow(plain));
            plain.bouncer.forceActiveFocus();
            const gainsOfOneCall = plain.bouncer.focusGains;
            verify(gainsOfOneCall > 0);

            const window = createTemporaryObject(bouncingWindowComponent, root);
            verify(TestHelper.activateWindow(window));
            window.other.forceActiveFocus();
            const gainsBefore = window.bouncer.focusGains;
            TestHelper.startMessageCapture();
            // An item giving its focus up leaves it on the content item.
            window.other.focus = false;
            const messages = TestHelper.takeMessages().filter(m => m.indexOf("already in the process of changing the focus item") !== -1);
            compare(messages.length, 1, messages.join("\n"));
            verify(messages[0].startsWith("warning: activeFocusItemChanged but we're already in the process of changing the focus item "), messages[0]);
            verify(messages[0].indexOf("bouncer") !== -1 && messages[0].indexOf(" window: ") !== -1, messages[0]);
            compare(window.bouncer.focusGains - gainsBefore, gainsOfOneCall);
            compare(window.activeFocusItem, window.contentItem);
        }

        function test_aBurstOfFindingsGivesOneScreenshotOfTheMainWindow() {
            compare(app.zentraQA.updateRate, 500);
            const findings = [];
            for (let i = 0; i < 3; ++i) {
                if (i > 0)
                    wait(50);
                findings.push(Date.now());
                app.zentraQA.collectedIssue();
            }
            tryVerify(() => App.systemUtilities.screenshotCount > 0, 5000);
            // Nothing else comes: the timer has not been restarted since.
            wait(300);
            const calls = App.systemUtilities.takeScreenshotCalls();
            compare(calls.length, 1);
            verify(calls[0].window === app, String(calls[0].window));
            const afterLast = calls[0].time.getTime() - findings[2];
            // A quarter of the scan rate after the last finding (timers may fire a
            // few milliseconds early).
            verify(afterLast >= 115, "taken " + afterLast + " ms after the last finding");
            verify(calls[0].time.getTime() - findings[0] >= 215, "taken " + (calls[0].time.getTime() - findings[0]) + " ms after the first");
        }

        function test_theWindowShortcuts() {
            ShortcutGlobals.windowTopMostToggleSequence = ["Ctrl+T"];
            ShortcutGlobals.windowFullScreenToggleSequence = ["Ctrl+Shift+F"];
            const first = app.windowFlagStaysOnTop;
            const press = (key, modifiers) => {
                TestHelper.sendKey(app, key, modifiers, true, false);
                TestHelper.sendKey(app, key, modifiers, false, false);
            };
            press(Qt.Key_T, Qt.ControlModifier);
            compare(app.windowFlagStaysOnTop, !first);
            press(Qt.Key_T, Qt.ControlModifier);
            compare(app.windowFlagStaysOnTop, first);

            const visibility = app.visibility;
            press(Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier);
            tryCompare(app, "visibility", Window.FullScreen);
            press(Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier);
            tryCompare(app, "visibility", visibility);
        }

        function test_aPhoneHasNoWindowShortcuts() {
            ShortcutGlobals.windowTopMostToggleSequence = ["Ctrl+T"];
            ShortcutGlobals.windowFullScreenToggleSequence = ["Ctrl+Shift+F"];
            Platform.forcedUIMode = Platform.UIModePhone;
            verify(!Platform.osSupportsMultiWindow);
            const onTop = app.windowFlagStaysOnTop;
            const visibility = app.visibility;
            TestHelper.sendKey(app, Qt.Key_T, Qt.ControlModifier, true, false);
            TestHelper.sendKey(app, Qt.Key_T, Qt.ControlModifier, false, false);
            TestHelper.sendKey(app, Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier, true, false);
            TestHelper.sendKey(app, Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier, false, false);
            compare(app.windowFlagStaysOnTop, onTop);
            compare(app.visibility, visibility);
        }
    }
}
