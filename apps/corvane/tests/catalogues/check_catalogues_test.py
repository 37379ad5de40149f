#!/usr/bin/python3
"""The catalogue check on a small fixture: the good one passes, and each
broken variant fails on its one rule alone, each fault naming the file, the
context and the key."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_catalogues  # noqa: E402

ENTRIES = {
    "en": [
        ("app", "tr_x_users_online", ["%n user online", "%n users online"]),
        ("control", "tr_close", "Close"),
        ("dialog", "tr_hello", "Hello %1, <b>welcome</b>"),
        ("language", "tr_de-DE", "German"),
        ("setting", "tr_language_de", "Deutsch"),
        ("setting", "tr_language_en", "English"),
    ],
    "de": [
        ("app", "tr_x_users_online", ["%n Person online", "%n Personen online"]),
        ("control", "tr_close", "Schließen"),
        ("dialog", "tr_hello", "Hallo %1, <b>willkommen</b>"),
        ("language", "tr_de-DE", "Deutsch"),
        ("setting", "tr_language_de", "Deutsch"),
        ("setting", "tr_language_en", "English"),
    ],
}
DOCUMENT = """import QtQuick
import Corvane.UIKit
Item {
    property string a: I18n.dTr("control", "tr_close")
    property string b: I18n.dTr('app', 'tr_x_users_online', "", 3)
    property string c: I18n.dTr("dialog", "tr_hello").arg("Ada")
    property string d: I18n.dTr("setting", "tr_language_" + code)
}
"""


def write_catalogue(path, language, entries, attributes=None):
    attributes = attributes or {}
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             '<TS version="2.1" language="%s">' % attributes.get("language", language)]
    contexts = {}
    for context, key, text in entries:
        contexts.setdefault(context, []).append((key, text))
    for context in contexts:
        lines += ["<context>", "    <name>%s</name>" % context]
        for key, text in contexts[context]:
            kind = attributes.get((context, key), "")
            kind = ' type="%s"' % kind if kind else ""
            if isinstance(text, list):
                lines += ['    <message numerus="yes">', "        <source>%s</source>" % key,
                          "        <translation%s>" % kind]
                lines += ["            <numerusform>%s</numerusform>" % form for form in text]
                lines += ["        </translation>", "    </message>"]
            else:
                escaped = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                lines += ["    <message>", "        <source>%s</source>" % key,
                          "        <translation%s>%s</translation>" % (kind, escaped), "    </message>"]
        lines.append("</context>")
    lines.append("</TS>")
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


def replace(entries, context, key, text):
    return [(c, k, text if (c, k) == (context, key) else t) for c, k, t in entries]


# name: (change to the English entries, to the German ones, the document, attributes per language, what the fault says)
BROKEN = {
    "call without entry": (None, None, DOCUMENT + '// I18n.dTr("control", "tr_open")\n', {}, "control/tr_open: no entry"),
    "entry missing in one": (None, lambda e: [x for x in e if x[1] != "tr_de-DE"], DOCUMENT, {},
                             "corvane-de.ts: language/tr_de-DE: entry missing"),
    "unfinished": (None, None, DOCUMENT, {"de": {("control", "tr_close"): "unfinished"}},
                   "corvane-de.ts: control/tr_close: entry unfinished"),
    "vanished": (None, None, DOCUMENT, {"en": {("dialog", "tr_hello"): "vanished"}},
                 "corvane-en.ts: dialog/tr_hello: entry vanished"),
    "key twice": (lambda e: e + [("control", "tr_close", "Close it")], None, DOCUMENT, {},
                  "corvane-en.ts: control/tr_close: key twice in its context"),
    "one plural form": (lambda e: replace(e, "app", "tr_x_users_online", ["%n users online"]), None, DOCUMENT, {},
                        "corvane-en.ts: app/tr_x_users_online: plural entry without two forms"),
    "plural without %n": (None, lambda e: replace(e, "app", "tr_x_users_online", ["eine Person", "%n Personen"]),
                          DOCUMENT, {}, "corvane-de.ts: app/tr_x_users_online: plural entry without two forms"),
    "count on a plain entry": (None, None, DOCUMENT + 'Text { text: I18n.dTr("control", "tr_close", "", 2) }\n', {},
                               "control/tr_close: called with a count"),
    "placeholders differ": (None, lambda e: replace(e, "dialog", "tr_hello", "Hallo, <b>willkommen</b>"), DOCUMENT, {},
                            "dialog/tr_hello: placeholders differ"),
    "markup not balanced": (lambda e: replace(e, "dialog", "tr_hello", "Hello %1, <b>welcome"), None, DOCUMENT, {},
                            "corvane-en.ts: dialog/tr_hello: markup not balanced"),
    "picture from the network": (lambda e: replace(e, "dialog", "tr_hello", "Hello %1, <img src=\"http://127.0.0.1/x.png\">"),
                                 None, DOCUMENT, {}, "corvane-en.ts: dialog/tr_hello: picture not from qrc: http://127.0.0.1/x.png"),
    "background from elsewhere": (None, lambda e: replace(e, "dialog", "tr_hello", "<table background='//host/b.png'>%1</table>"),
                                  DOCUMENT, {}, "corvane-de.ts: dialog/tr_hello: picture not from qrc: //host/b.png"),
    "style picture from a file": (lambda e: replace(e, "dialog", "tr_hello", "<p style=\"background-image: url(file:///etc/x)\">%1</p>"),
                                  None, DOCUMENT, {}, "corvane-en.ts: dialog/tr_hello: picture not from qrc: file:///etc/x"),
    "composed key missing": (lambda e: [x for x in e if x[1] != "tr_language_de"],
                             lambda e: [x for x in e if x[1] != "tr_language_de"], DOCUMENT, {},
                             "setting/tr_language_de: composed key missing"),
    "wrong language": (None, None, DOCUMENT, {"de": {"language": "en"}}, "corvane-de.ts: -/-: language attribute"),
}


class CatalogueCheck(unittest.TestCase):
    def run_check(self, english=None, german=None, document=DOCUMENT, attributes=None):
        attributes = attributes or {}
        folder = tempfile.mkdtemp(prefix="catalogues-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", folder], check=True))
        os.makedirs(os.path.join(folder, "qml"))
        with open(os.path.join(folder, "qml", "View.qml"), "w", encoding="utf-8") as file:
            file.write(document)
        paths = []
        for language, change in (("en", english), ("de", german)):
            entries = ENTRIES[language]
            if change:
                entries = change(list(entries))
            path = os.path.join(folder, "corvane-%s.ts" % language)
            write_catalogue(path, language, entries, attributes.get(language))
            paths.append(path)
        faults, _ = check_catalogues.check([os.path.join(folder, "qml")], paths)
        return faults, folder, paths

    def test_the_good_fixture_passes(self):
        faults, _, _ = self.run_check()
        self.assertEqual(faults, [])

    def test_each_rule_fails_once(self):
        for name, (english, german, document, attributes, expected) in BROKEN.items():
            with self.subTest(rule=name):
                faults, _, _ = self.run_check(english, german, document, attributes)
                # The one broken rule, in each catalogue it concerns, and nothing else.
                self.assertTrue(faults)
                for fault in faults:
                    self.assertIn(expected, fault)

    def test_the_program_prints_counts_and_exits_1_on_a_fault(self):
        _, folder, paths = self.run_check()
        good = subprocess.run([sys.executable, os.path.join(HERE, "check_catalogues.py"), "--qml",
                               os.path.join(folder, "qml")] + paths, capture_output=True, text=True)
        self.assertEqual(good.returncode, 0, good.stdout + good.stderr)
        self.assertIn("setting                     2", good.stdout)
        self.assertIn("6 entries in 5 contexts", good.stdout)
        with open(os.path.join(folder, "qml", "View.qml"), "a", encoding="utf-8") as file:
            file.write('// I18n.dTr("control", "tr_open")\n')
        bad = subprocess.run([sys.executable, os.path.join(HERE, "check_catalogues.py"), "--qml",
                              os.path.join(folder, "qml")] + paths, capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1)
        self.assertIn("FAULT corvane-en.ts: control/tr_open: no entry", bad.stdout)


if __name__ == "__main__":
    unittest.main()
