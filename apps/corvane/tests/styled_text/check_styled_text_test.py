#!/usr/bin/python3
"""The rules of check_styled_text.py on small module trees of their own."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_styled_text  # noqa: E402

# A library and an application cut down to what the rules look at.
LIBRARY = {
    "Zentra/Text.qml": """
        import QtQuick
        import QtQuick as QtQuick
        QtQuick.Text {
            textFormat: QtQuick.Text.PlainText
        }
    """,
    "Zentra/RichText.qml": """
        import QtQuick
        import QtQuick as QtQuick
        import Zentra
        Text {
            id: root
            readonly property string css: "<style>a { color: " + linkColor + "; } " + externalCss + "</style>"
            property string externalCss: ""
            property string richText: ""
            text: css + richText
            textFormat: QtQuick.Text.RichText
        }
    """,
    "Zentra/Controls/Tooltip.qml": """
        import QtQuick
        import QtQuick as QQ
        import QtQuick.Controls as QQC
        import Zentra
        QQC.ToolTip {
            id: root
            property int textFormat: QQ.Text.PlainText
            contentItem: Text {
                text: root.text
                textFormat: root.textFormat
            }
        }
    """,
    "Zentra/ListItemTwoLine.qml": """
        import QtQuick
        import Zentra
        Item {
            property alias description: secondaryText.text
            readonly property alias secondaryText: secondaryText
            property alias text: primaryText.text
            Text { id: primaryText }
            Text { id: secondaryText }
        }
    """,
    "Corvane/UIKit/Tooltip.qml": """
        import Zentra.Controls as ZentraControls
        ZentraControls.Tooltip {
        }
    """,
}


class Rules(unittest.TestCase):
    def faults(self, documents, library=None):
        with tempfile.TemporaryDirectory() as top:
            files = dict(LIBRARY if library is None else library)
            files.update(documents)
            for name, text in files.items():
                path = os.path.join(top, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as file:
                    file.write(textwrap.dedent(text))
            checker = check_styled_text.Checker([os.path.join(top, "Zentra"), os.path.join(top, "Corvane")])
            return [fault.replace(top + os.sep, "") for fault in checker.run()]

    def test_table(self):
        # (what, document in Corvane/Views/Case.qml, fault expected)
        rows = [
            ("Qt's text, automatic, a name", "import QtQuick\nItem { Text { text: room.name } }", "automatic text shows room . name"),
            ("Qt's text, automatic, a catalogue string", "import QtQuick\nItem { Text { text: qsTr(\"a\") } }", "has the automatic format"),
            ("Qt's label, automatic", "import QtQuick.Controls\nItem { Label { text: I18n.dTr(\"a\", \"b\") } }", "has the automatic format"),
            ("Qt's text, plain, a name", "import QtQuick\nItem { Text { text: room.name; textFormat: Text.PlainText } }", None),
            ("Qt's text edit is plain by default", "import QtQuick\nItem { TextEdit { text: room.name } }", None),
            ("the library's text is plain", "import QtQuick\nimport Zentra\nItem { Text { text: room.name } }", None),
            ("an import after the library's takes its names back", "import Zentra\nimport QtQuick\nItem { Text { text: room.name } }",
             "automatic text shows room . name"),
            ("styled, escaped into a catalogue string",
             "import QtQuick\nimport Zentra\nItem { Text { textFormat: Text.StyledText\n"
             "text: I18n.dTr(\"a\", \"b\").arg(Utils.escapeHtml(room.name)) + App.languageChangeMarker } }", None),
            ("styled, not escaped",
             "import QtQuick\nimport Zentra\nItem { Text { textFormat: Text.StyledText\ntext: I18n.dTr(\"a\", \"b\").arg(room.name) } }",
             "styled text shows I18n . dTr"),
            ("styled, chosen by a condition",
             "import QtQuick\nimport Zentra\nItem { Text { textFormat: bold ? Text.StyledText : Text.PlainText\ntext: user.name } }",
             "styled text shows user . name"),
            ("a block whose every return is ours",
             "import QtQuick\nimport Zentra\nItem { Text { textFormat: Text.StyledText\ntext: {\n"
             "const name = Utils.escapeHtml(user.name)\nif (!user)\nreturn \"\"\nreturn qsTr(\"<b>%1</b>\").arg(name)\n} } }", None),
            ("a block with one return not ours",
             "import QtQuick\nimport Zentra\nItem { Text { textFormat: Text.StyledText\ntext: {\n"
             "if (!user)\nreturn qsTr(\"none\")\nreturn user.name\n} } }", "styled text shows {"),
            ("rich text of the library, a name", "import Zentra\nItem { RichText { richText: room.name } }", "rich text shows room . name"),
            ("rich text of the library, its style rules", "import Zentra\nItem { RichText { externalCss: user.css } }", "rich text shows user . css"),
            ("rich text of the library, ours", "import Zentra\nItem { RichText { linkColor: \"red\"; richText: qsTr(\"a\") } }", None),
            ("the library's tooltip is plain", "import Zentra.Controls\nItem { Tooltip { text: user.name } }", None),
            ("a tooltip of its own asking for styled text",
             "import QtQuick\nimport Zentra.Controls\nItem { Tooltip { textFormat: Text.StyledText; text: user.name } }",
             "styled text shows user . name"),
            ("an attached tooltip with a name", "import QtQuick\nimport QtQuick.Controls as QQC\nItem { QQC.ToolTip.text: user.name }", None),
            ("an alias of an inner text and its format",
             "import QtQuick\nimport Zentra\nListItemTwoLine { secondaryText.textFormat: Text.StyledText\ndescription: meeting.name }",
             "styled text shows meeting . name"),
            ("an alias of an inner text, escaped",
             "import QtQuick\nimport Zentra\nListItemTwoLine { secondaryText.textFormat: Text.StyledText\n"
             "description: qsTr(\"<b>%1</b>\").arg(Utils.escapeHtml(meeting.name)) }", None),
            ("a style's button draws its text with the automatic format",
             "import QtQuick.Controls as QQC\nItem { QQC.Button { text: user.name } }", "the style's item) text shows user . name"),
            ("a style's button with a catalogue string", "import QtQuick.Controls as QQC\nItem { QQC.Button { text: qsTr(\"OK\") } }", None),
            ("a style's button with a content item of its own",
             "import QtQuick.Controls as QQC\nimport Zentra\nItem { QQC.Button { id: b; text: user.name\ncontentItem: Text { text: b.text } } }", None),
            ("an assignment in a completion handler",
             "import QtQuick\nimport Zentra\nItem { Text { id: t; textFormat: Text.StyledText }\n"
             "Component.onCompleted: t.text = room.name }", "styled text shows room . name"),
            ("an assignment in a handler of Connections",
             "import QtQuick\nimport Zentra\nItem { Text { id: t; textFormat: Text.RichText; text: qsTr(\"a\") }\n"
             "Connections { target: app\nfunction onRoomChanged() { t.text = room.name } } }", "rich text shows room . name"),
            ("an addition in a block handler",
             "import QtQuick\nimport Zentra\nItem { Text { id: t; textFormat: Text.StyledText }\n"
             "Component.onCompleted: {\nt.text = qsTr(\"a\")\nt.text += user.name\n} }", "styled text shows user . name"),
            ("an assignment in a function to the library's rich text",
             "import Zentra\nItem { RichText { id: r }\nfunction show() { r.richText = room.name } }", "rich text shows room . name"),
            ("an assignment of the format",
             "import QtQuick\nimport Zentra\nItem { Text { id: t; text: room.name; textFormat: Text.PlainText }\n"
             "Component.onCompleted: t.textFormat = Text.RichText }", "rich text shows room . name"),
            ("an assignment, escaped",
             "import QtQuick\nimport Zentra\nItem { Text { id: t; textFormat: Text.StyledText }\n"
             "Component.onCompleted: t.text = Utils.escapeHtml(room.name) + qsTr(\"a\") }", None),
            ("an assignment to plain text",
             "import QtQuick\nimport Zentra\nItem { Text { id: t }\nComponent.onCompleted: t.text = room.name }", None),
            ("a comparison is no assignment",
             "import QtQuick\nimport Zentra\nItem { Text { id: t; textFormat: Text.StyledText }\n"
             "function same() { return t.text === room.name || t.text == user.name } }", None),
            ("an inline component",
             "import QtQuick\nimport Zentra\nItem {\ncomponent Row: Text { textFormat: Text.StyledText }\nRow { text: user.name } }",
             "styled text shows user . name"),
        ]
        for what, document, expected in rows:
            with self.subTest(what):
                faults = self.faults({"Corvane/Views/Case.qml": document})
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(expected in fault for fault in faults), faults)

    def test_a_property_of_ours_carries_the_text(self):
        label = """
            import QtQuick
            import Zentra
            Item {
                id: root
                property string label
                property color tint
                Text {
                    text: root.label + root.tint
                    textFormat: Text.RichText
                }
            }
        """
        self.assertEqual(self.faults({"Corvane/UIKit/Label2.qml": label,
                                      "Corvane/Views/Case.qml": "import Corvane.UIKit\nLabel2 { label: qsTr(\"a\"); tint: user.colour }"}), [])
        faults = self.faults({"Corvane/UIKit/Label2.qml": label,
                              "Corvane/Views/Case.qml": "import Corvane.UIKit\nLabel2 { label: user.name }"})
        self.assertTrue(any("Corvane/UIKit/Label2.qml:8: Text drawn as rich text shows user . name" in f for f in faults), faults)

    def test_the_window_tooltip_asking_for_styled_text_checks_every_attached_one(self):
        library = dict(LIBRARY)
        library["Corvane/UIKit/Tooltip.qml"] = """
            import QtQuick
            import Zentra.Controls as ZentraControls
            ZentraControls.Tooltip {
                textFormat: Text.StyledText
            }
        """
        faults = self.faults({"Corvane/Views/Case.qml": "import QtQuick\nimport Zentra.Controls\nItem { Tooltip.text: user.name }"},
                             library)
        self.assertTrue(any("attached tooltip drawn as styled text shows user . name" in f for f in faults), faults)

    def test_a_document_it_cannot_read_is_a_fault(self):
        faults = self.faults({"Corvane/Views/Case.qml": "import QtQuick\nItem { Text { text: \"a\" }"})
        self.assertTrue(any("cannot read" in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
