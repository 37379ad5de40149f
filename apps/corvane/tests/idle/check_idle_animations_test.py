#!/usr/bin/python3
"""The rules of check_idle_animations.py on small module trees of their own."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_idle_animations  # noqa: E402

# Documents that pass: each loop or repeat follows a visibility, or never runs.
PASSING = {
    "Zentra/Spinner.qml": """
        import QtQuick
        Item {
            id: root
            RotationAnimator on rotation {
                from: 0; to: 360
                loops: Animation.Infinite
                running: root.visible
            }
        }
    """,
    "Zentra/Pulse.qml": """
        import QtQuick
        Item {
            id: root
            property bool busy: false
            // Through a property of the document.
            readonly property bool pulsing: busy && shown
            readonly property bool shown: visible && opacity > 0
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                running: root.pulsing
                NumberAnimation { to: 0.5 }
                NumberAnimation { to: 1 }
            }
        }
    """,
    "Zentra/Poll.qml": """
        import QtQuick
        Item {
            id: root
            Timer { id: outer; interval: 100; repeat: true; running: root.visible }
            // Through another timer's running.
            Timer { interval: 1000; repeat: true; running: outer.running }
            Timer { interval: 50; repeat: true; paused: false; running: popup.opened }
            Timer { interval: 50; repeat: false; running: true }
            QtObject { id: popup; property bool opened: false }
        }
    """,
    "Zentra/Rest.qml": """
        import QtQuick
        Item {
            // Never started.
            RotationAnimation { id: idle; loops: Animation.Infinite; running: false }
            NumberAnimation { loops: 3; running: true }
            Behavior on x { NumberAnimation { loops: Animation.Infinite } }
            SequentialAnimation {
                id: group
                loops: Animation.Infinite
                paused: !Window.window || Window.window.visibility === Window.Minimized
                NumberAnimation { loops: Animation.Infinite }
            }
            Component.onCompleted: group.start()
        }
    """,
}

# Each document with the faults it makes, by line (of the dedented text).
FAILING = {
    # The one of the shared busy indicator: running from the start, in a view that may be hidden.
    "Zentra/Busy.qml": ("""
        import QtQuick
        Loader {
            id: root
            active: visible
            sourceComponent: Item {
                RotationAnimator {
                    loops: Animation.Infinite
                    running: true
                }
            }
        }
    """, [6]),
    "Corvane/Gauge.qml": ("""
        import QtQuick
        Item {
            id: root
            Timer { interval: 66; repeat: true; running: true }
            Timer {
                interval: 66
                repeat: true
                running: root.enabled
            }
            Timer { id: started; interval: 66; repeat: true }
            function go() { started.start(); }
        }
    """, [4, 5, 10]),
    "Corvane/Loops.qml": ("""
        import QtQuick
        Item {
            id: root
            property bool recording: false
            // A value source runs from its creation.
            NumberAnimation on x { loops: Animation.Infinite }
            SequentialAnimation on opacity {
                running: root.recording
                NumberAnimation { loops: Animation.Infinite }
            }
            SequentialAnimation {
                id: pulse
                onFinished: pulse.start()
                NumberAnimation {}
            }
            FrameAnimation { onTriggered: root.x += 1 }
            Component.onCompleted: pulse.start()
        }
    """, [6, 7, 11, 16]),
}


def write_tree(folder, documents):
    for name, text in documents.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(textwrap.dedent(text).lstrip("\n"))


class Rules(unittest.TestCase):
    def check(self, documents, allowed=None):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, documents)
            allowed_path = None
            if allowed is not None:
                allowed_path = os.path.join(folder, "allowed.txt")
                with open(allowed_path, "w", encoding="utf-8") as file:
                    file.write(textwrap.dedent(allowed))
            checker = check_idle_animations.Checker(
                [os.path.join(folder, "Zentra"), os.path.join(folder, "Corvane")], allowed_path)
            return [fault.replace(folder + os.sep, "") for fault in checker.run()]

    def test_visibility_and_rest_pass(self):
        self.assertEqual(self.check(PASSING), [])

    def test_loops_and_repeats_without_visibility_fail(self):
        for name, (text, lines) in FAILING.items():
            with self.subTest(name):
                faults = self.check({name: text})
                self.assertEqual([int(fault.split(":")[1]) for fault in faults], lines, faults)
                for fault in faults:
                    self.assertTrue(fault.startswith(name + ":"), fault)
                    self.assertIn("visibility", fault)

    def test_allowed_entries_need_a_reason_and_an_object(self):
        documents = {"Corvane/Gauge.qml": FAILING["Corvane/Gauge.qml"][0]}
        self.assertEqual(self.check(documents, """
            # The meter polls the engine whatever is shown.
            Corvane/Gauge.qml Timer
            Corvane/Gauge.qml started
        """), [])
        faults = self.check(documents, """
            Corvane/Gauge.qml Timer

            # Gone.
            Corvane/Gone.qml root
        """)
        # The entry without a reason, the three timers it would have allowed, the stale entry.
        self.assertEqual(len(faults), 5, faults)
        self.assertIn("without a reason", faults[0])
        self.assertTrue(any("Gauge.qml:10: Timer started" in fault for fault in faults), faults)
        self.assertIn("remove the entry", faults[-1])

    def test_unreadable_document_is_a_fault(self):
        faults = self.check({"Corvane/Broken.qml": "Item {\n    Timer { repeat: true\n"})
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("cannot read", faults[0])


if __name__ == "__main__":
    unittest.main()
