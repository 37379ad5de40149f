#!/usr/bin/python3
"""Checks the translation catalogues against the application's QML.

    check_catalogues.py --qml <folder>... <catalogue.ts>...

Every literal I18n.dTr("context", "key", ...) of the documents below the
folders must have an entry in every catalogue; every catalogue holds the same
entries, none unfinished or vanished, each key once per context; an entry
called with a count is a plural entry, and a plural entry has two forms, each
with %n; every catalogue uses the same %1, %2 ... placeholders in an entry;
markup tags are balanced; an image or background of an entry's markup comes
from qrc: or a relative path (which the styled and rich texts resolve into
qrc:), never from elsewhere; the composed keys are complete: setting/
tr_language_<code> for the language of every catalogue, and language/tr_<tag>
for every spoken-language tag a catalogue names. Prints the entries per
context and their total; exits 1 with one line per fault (file, context, key,
rule) when any rule is broken. Standard library only.
"""

import argparse
import collections
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

CALL = re.compile(r"""I18n\.dTr\(\s*(?P<q1>["'])(?P<context>[^"'\\]*)(?P=q1)\s*,\s*(?P<q2>["'])(?P<key>[^"'\\]*)(?P=q2)(?=\s*[,)])"""
                  r"""(?P<count>\s*,\s*(?P<q3>["'])[^"'\\]*(?P=q3)\s*,)?""")
PLACEHOLDER = re.compile(r"%(\d+)")
TAG = re.compile(r"<(/?)([A-Za-z][A-Za-z0-9]*)\b[^>]*?(/?)>")
VOID_TAGS = {"br", "img", "hr"}
# Where markup names a picture to fetch: an img source, a background attribute
# or a style's url(...).
PICTURE = re.compile(r"""<[^>]*\b(?:src|background)\s*=\s*["']?([^"'\s>]*)|url\(\s*["']?([^"')\s]*)""", re.IGNORECASE)


def far_pictures(text):
    """The picture addresses of |text| that lie outside qrc: and relative paths."""
    found = []
    for match in PICTURE.finditer(text):
        address = match.group(1) if match.group(1) is not None else match.group(2)
        scheme = re.match(r"^([A-Za-z][A-Za-z0-9+.\-]*):", address)
        if address.startswith("//") or (scheme and scheme.group(1).lower() != "qrc"):
            found.append(address)
    return found
LANGUAGE_TAG = re.compile(r"^tr_[a-z]{2,3}(-[A-Za-z0-9]+)+$")


class Entry:
    def __init__(self, context, key, texts, numerus, kind):
        self.context, self.key, self.texts, self.numerus, self.kind = context, key, texts, numerus, kind


class Catalogue:
    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        root = ElementTree.parse(path).getroot()
        self.language = root.get("language", "")
        self.entries = collections.OrderedDict()
        self.duplicates = []
        for context in root.findall("context"):
            context_name = context.findtext("name", "")
            for message in context.findall("message"):
                key = message.findtext("source", "")
                translation = message.find("translation")
                numerus = message.get("numerus") == "yes"
                if translation is None:
                    texts, kind = [], "unfinished"
                else:
                    kind = translation.get("type", "")
                    if numerus:
                        texts = [form.text or "" for form in translation.findall("numerusform")]
                    else:
                        texts = [translation.text or ""]
                entry = Entry(context_name, key, texts, numerus, kind)
                if (context_name, key) in self.entries:
                    self.duplicates.append(entry)
                else:
                    self.entries[(context_name, key)] = entry


def calls_in(folders):
    """(file, line, context, key, with count) of every literal dTr call."""
    found = []
    for folder in folders:
        for directory, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                if not name.endswith((".qml", ".js", ".mjs")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as file:
                    text = file.read()
                for match in CALL.finditer(text):
                    line = text.count("\n", 0, match.start()) + 1
                    found.append((path, line, match.group("context"), match.group("key"), bool(match.group("count"))))
    return found


def balanced(text):
    stack = []
    for match in TAG.finditer(text):
        closing, name, self_closing = match.group(1), match.group(2).lower(), match.group(3)
        if self_closing or name in VOID_TAGS:
            continue
        if closing:
            if not stack or stack.pop() != name:
                return False
        else:
            stack.append(name)
    return not stack


def check(folders, paths):
    """The faults, one line each."""
    faults = []
    catalogues = [Catalogue(path) for path in paths]

    def fault(catalogue, context, key, rule):
        faults.append("%s: %s/%s: %s" % (catalogue.name if catalogue else "-", context, key, rule))

    for catalogue in catalogues:
        expected = os.path.basename(catalogue.path).rsplit("-", 1)[-1].split(".")[0]
        if catalogue.language != expected:
            fault(catalogue, "-", "-", "language attribute '%s', not '%s'" % (catalogue.language, expected))
        for entry in catalogue.duplicates:
            fault(catalogue, entry.context, entry.key, "key twice in its context")
        for entry in catalogue.entries.values():
            if entry.kind in ("unfinished", "vanished", "obsolete"):
                fault(catalogue, entry.context, entry.key, "entry %s" % entry.kind)
            if entry.numerus:
                if len(entry.texts) != 2 or not all("%n" in text for text in entry.texts):
                    fault(catalogue, entry.context, entry.key, "plural entry without two forms with %n")
            for text in entry.texts:
                if not balanced(text):
                    fault(catalogue, entry.context, entry.key, "markup not balanced")
                for address in far_pictures(text):
                    fault(catalogue, entry.context, entry.key, "picture not from qrc: %s" % address)

    # The same entries everywhere, with the same placeholders.
    keys = collections.OrderedDict()
    for catalogue in catalogues:
        for key in catalogue.entries:
            keys[key] = True
    for key in keys:
        present = [catalogue for catalogue in catalogues if key in catalogue.entries]
        for catalogue in catalogues:
            if catalogue not in present:
                fault(catalogue, key[0], key[1], "entry missing (in %s)" % ", ".join(c.name for c in present))
        placeholders = {catalogue.name: sorted({p for text in catalogue.entries[key].texts for p in PLACEHOLDER.findall(text)})
                        for catalogue in present}
        if len({tuple(value) for value in placeholders.values()}) > 1:
            fault(present[0], key[0], key[1], "placeholders differ: %s" % placeholders)

    # What the documents call.
    for path, line, context, key, with_count in calls_in(folders):
        for catalogue in catalogues:
            entry = catalogue.entries.get((context, key))
            if entry is None:
                fault(catalogue, context, key, "no entry for %s:%d" % (path, line))
            elif with_count and not entry.numerus:
                fault(catalogue, context, key, "called with a count at %s:%d but no plural entry" % (path, line))

    # The composed keys.
    for code in sorted({catalogue.language for catalogue in catalogues}):
        for catalogue in catalogues:
            if ("setting", "tr_language_" + code) not in catalogue.entries:
                fault(catalogue, "setting", "tr_language_" + code, "composed key missing")
    for catalogue in catalogues:
        for (context, key) in catalogue.entries:
            if context == "language" and not LANGUAGE_TAG.match(key):
                fault(catalogue, context, key, "no spoken-language tag")
    return faults, catalogues


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--qml", action="append", default=[], help="a folder of QML documents")
    parser.add_argument("catalogues", nargs="+")
    arguments = parser.parse_args()
    faults, catalogues = check(arguments.qml, arguments.catalogues)
    counts = collections.Counter(context for context, _ in catalogues[0].entries)
    for context in sorted(counts):
        print("%-24s %4d" % (context, counts[context]))
    print("%-24s %4d entries in %d contexts" % ("total", sum(counts.values()), len(counts)))
    for line in faults:
        print("FAULT " + line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
