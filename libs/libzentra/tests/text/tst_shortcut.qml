import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import ZentraTest

// Library shortcuts: several sequences, no auto-repeat, the user's switch,
// empty lists and two shortcuts on one sequence.
Item {
    id: root

    ZentraWindow {
        id: window

        width: 300
        height: 200
        visible: true

        Shortcut {
            id: twoSequences

            shortcut: [ShortcutGlobals.modifier + "K", "F6"]
        }
        Shortcut {
            id: overridden

            enabled: true
            shortcut: ["F7"]
        }
        Shortcut {
            id: empty

            shortcut: []
        }
        Shortcut {
            id: firstTwin

            shortcut: ["F8"]
        }
        Shortcut {
            id: secondTwin

            shortcut: ["F8"]
        }
    }

    SignalSpy {
        id: twoSpy
        signalName: "activated"
        target: twoSequences
    }
    SignalSpy {
        id: overriddenSpy
        signalName: "activated"
        target: overridden
    }
    SignalSpy {
        id: emptySpy
        signalName: "activated"
        target: empty
    }
    SignalSpy {
        id: firstTwinSpy
        signalName: "activated"
        target: firstTwin
    }
    SignalSpy {
        id: secondTwinSpy
        signalName: "activated"
        target: secondTwin
    }

    TestCase {
        name: "Shortcut"
        when: windowShown

        function init() {
            for (const spy of [twoSpy, overriddenSpy, emptySpy, firstTwinSpy, secondTwinSpy])
                spy.clear();
            verify(TestHelper.activateWindow(window));
        }

        function cleanup() {
            ZentraAccessibility.enableShortcuts = true;
        }

        function press(key, modifiers, autoRepeat) {
            TestHelper.sendKey(window, key, modifiers, true, autoRepeat);
        }

        function release(key, modifiers) {
            TestHelper.sendKey(window, key, modifiers, false, false);
        }

        function test_settings() {
            compare(twoSequences.autoRepeat, false);
            compare(twoSequences.context, Qt.ApplicationShortcut);
            compare(twoSequences.sequences, ["Ctrl+K", "F6"]);
            compare(ShortcutGlobals.modifier, "Ctrl+");
            compare(ShortcutGlobals.extModifier, "Ctrl+Shift+");
            compare(ShortcutGlobals.devModifier, "Alt+");
            compare(ShortcutGlobals.windowFullScreenToggleSequence, []);
            compare(ShortcutGlobals.windowTopMostToggleSequence, []);
        }

        // Each press of either sequence fires once; held keys repeat nothing.
        function test_twoSequencesOncePerPress() {
            press(Qt.Key_K, Qt.ControlModifier, false);
            press(Qt.Key_K, Qt.ControlModifier, true);
            press(Qt.Key_K, Qt.ControlModifier, true);
            release(Qt.Key_K, Qt.ControlModifier);
            compare(twoSpy.count, 1);
            press(Qt.Key_F6, 0, false);
            press(Qt.Key_F6, 0, true);
            release(Qt.Key_F6, 0);
            compare(twoSpy.count, 2);
            keyClick(Qt.Key_F6);
            compare(twoSpy.count, 3);
            keyClick(Qt.Key_L, Qt.ControlModifier);
            compare(twoSpy.count, 3);
        }

        function test_switchSilencesShortcutsUnlessOverridden() {
            ZentraAccessibility.enableShortcuts = false;
            keyClick(Qt.Key_F6);
            keyClick(Qt.Key_K, Qt.ControlModifier);
            compare(twoSpy.count, 0);
            keyClick(Qt.Key_F7);
            compare(overriddenSpy.count, 1);
            ZentraAccessibility.enableShortcuts = true;
            keyClick(Qt.Key_F6);
            compare(twoSpy.count, 1);
        }

        function test_emptyListNeverFires() {
            for (const key of [Qt.Key_F6, Qt.Key_F7, Qt.Key_F9, Qt.Key_A, Qt.Key_Escape, Qt.Key_Return])
                keyClick(key);
            compare(emptySpy.count, 0);
            compare(empty.sequences, []);
        }

        // One sequence, two shortcuts: each press runs exactly one, with a warning.
        function test_ambiguousPressesRunOneEach() {
            TestHelper.startMessageCapture();
            for (let i = 1; i <= 4; ++i) {
                keyClick(Qt.Key_F8);
                compare(firstTwinSpy.count + secondTwinSpy.count, i);
            }
            const warnings = TestHelper.takeMessages().filter(line => line.indexOf("ambiguous shortcut activation! sequences:") !== -1);
            compare(warnings.length, 4);
            verify(warnings[0].indexOf("[F8] , sequence: ") !== -1 || warnings[0].indexOf("F8") !== -1, warnings[0]);
            verify(firstTwinSpy.count > 0 && secondTwinSpy.count > 0);
        }
    }
}
