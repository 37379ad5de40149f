#!/usr/bin/python3
"""Checks that nothing in the documents loops or repeats while it is hidden.

    check_idle_animations.py [--allowed <file>] <module folder>...

Walks every document (.qml) below the folders. Each looping animation (an
animation or animator whose loops, or those of an animation inside it, are
not a plain number, one that starts itself again when it ends, and
FrameAnimation, AnimatedSprite and AnimatedImage, which loop by nature) and
each repeating Timer must run only while what it serves is shown: its
running (or, negated, its paused) binding depends on a visibility (an item's
visible, a window's visibility or visible, a pop-up's visible or opened),
directly or through properties and running bindings of the same document. An
object whose running is false and that nothing in its document starts is at
rest. Animations inside a group animation, a Behavior or a Transition follow
that and are not looked at alone.

What must run regardless (a poll the protocol asks for, a developer's tool)
is named in the allowed file (allowed.txt beside this script unless given),
each entry after the comment that gives its reason:

    # <why it runs while nothing shows it>
    <path below the module folders' parent> <id, or the type of an object without one>

Exits 1 with one line per fault (file:line, the object, why), and for an
entry that names no object or has no reason; standard library only.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "styled_text"))
from check_styled_text import ParseError, Parser, tokenize  # noqa: E402

# Names that make a running binding follow what is shown.
VISIBILITY = {"visible", "visibility", "opened"}
# Types that loop by nature, and the property that runs them (true by default).
LOOPING_TYPES = {"FrameAnimation": "running", "AnimatedSprite": "running", "AnimatedImage": "playing"}
GROUPS = {"SequentialAnimation", "ParallelAnimation"}
CONTROLLERS = {"Behavior", "Transition"}
STARTS = {"start", "restart", "resume"}


def short_type(obj):
    return obj.type_name.split(".")[-1]


def is_animation(obj):
    name = short_type(obj)
    return name.endswith("Animation") or name.endswith("Animator") or name in LOOPING_TYPES


class OnParser(Parser):
    """The shared document parser, keeping the property an object is set on
    ("NumberAnimation on x": a value source, running unless told otherwise)."""

    def object(self, components):
        value_source = self.peek(1).value == "on" or (self.peek(1).value == "." and self._on_after_dotted())
        obj = super().object(components)
        obj.value_source = value_source
        return obj

    def _on_after_dotted(self):
        k = 1
        while self.peek(k).value == "." and self.peek(k + 1).kind == "id":
            k += 2
        return self.peek(k).value == "on"


class Document:
    def __init__(self, path, key, tokens, root, components):
        self.path, self.key, self.root = path, key, root
        self.tops = [root] + list(components.values())
        self.ids = {}
        self.parents = {}
        # Every token, functions' included: where the document starts what.
        self.tokens = tokens
        for top in self.tops:
            self._collect(top, None)

    def _collect(self, obj, parent):
        self.parents[id(obj)] = parent
        if obj.id:
            self.ids[obj.id] = obj
        for child in obj.children:
            self._collect(child, obj)

    def objects(self):
        stack = list(reversed(self.tops))
        while stack:
            obj = stack.pop()
            yield obj
            stack.extend(reversed(obj.children))

    def parent(self, obj):
        return self.parents.get(id(obj))

    def started(self, obj):
        """Whether a script of the document starts |obj| (by its id)."""
        if not obj.id:
            return False
        t = self.tokens
        for i in range(len(t) - 2):
            if t[i].value == obj.id and t[i + 1].value in (".", "?.") and (
                    t[i + 2].value in STARTS or (t[i + 2].value == "running" and i + 3 < len(t) and t[i + 3].value == "=")):
                return True
        return False


class Checker:
    def __init__(self, folders, allowed_path):
        self.documents = []
        self.faults = []
        for folder in folders:
            base = os.path.dirname(os.path.abspath(folder))
            for directory, _, files in sorted(os.walk(folder)):
                for name in sorted(files):
                    if name.endswith(".qml"):
                        path = os.path.join(directory, name)
                        self.load(path, os.path.relpath(path, base).replace(os.sep, "/"))
        self.allowed = self.read_allowed(allowed_path)

    def load(self, path, key):
        with open(path, encoding="utf-8") as file:
            text = file.read()
        try:
            tokens = tokenize(text)
            _, root, components = OnParser(tokens).document()
        except (ParseError, IndexError) as error:
            self.faults.append("%s: cannot read the document: %s" % (path, error))
            return
        self.documents.append(Document(path, key, tokens, root, components))

    def read_allowed(self, path):
        """(document key, id or type) -> [line, used] of the allowed file."""
        allowed = {}
        if not path:
            return allowed
        with open(path, encoding="utf-8") as file:
            lines = file.read().splitlines()
        reason = False
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line:
                reason = False
            elif line.startswith("#"):
                reason = True
            elif not reason:
                self.faults.append("%s:%d: allowed without a reason (a comment line before it): %s" % (path, number, line))
            else:
                words = line.split()
                if len(words) != 2:
                    self.faults.append("%s:%d: expected '<document> <id or type>': %s" % (path, number, line))
                    continue
                allowed[tuple(words)] = [number, False]
        self.allowed_path = path
        return allowed

    def run(self):
        for document in self.documents:
            for obj in document.objects():
                fault = self.check(document, obj)
                if not fault:
                    continue
                entry = self.allowed.get((document.key, obj.id or short_type(obj)))
                if entry:
                    entry[1] = True
                    continue
                self.faults.append("%s:%d: %s%s %s" % (document.path, obj.line, short_type(obj),
                                                       " " + obj.id if obj.id else "", fault))
        for (key, name), (number, used) in sorted(self.allowed.items(), key=lambda item: item[1][0]):
            if not used:
                self.faults.append("%s:%d: allowed, but %s in %s loops or repeats nowhere (or follows visibility now): "
                                   "remove the entry" % (self.allowed_path, number, name, key))
        return self.faults

    # -- one object --------------------------------------------------------------

    def check(self, document, obj):
        """Why |obj| may run while hidden, or None."""
        kind = self.repeats(document, obj)
        if not kind:
            return None
        running = obj.bindings.get("playing" if short_type(obj) == "AnimatedImage" else "running")
        paused = obj.bindings.get("paused")
        for value in (running, paused):
            if value is not None and self.follows_visibility(document, obj, value.tokens or [], set()):
                return None
        by_default = getattr(obj, "value_source", False) or short_type(obj) in LOOPING_TYPES
        if running is None and not by_default and not document.started(obj):
            return None  # never started: an animation that nothing runs
        if running is not None and [t.value for t in running.tokens or []] == ["false"] and not document.started(obj):
            return None
        how = "runs from its creation" if running is None and by_default else \
            "is started from a script" if running is None else "runs while"
        if running is not None:
            how += " " + " ".join(t.value for t in running.tokens or [])[:80]
        return "%s and %s, whether shown or not: bind its running to a visibility (or allow it with a reason)" % (
            kind, how)

    def repeats(self, document, obj):
        """"loops" or "repeats" where |obj| is a top-level looping animation or a repeating timer."""
        name = short_type(obj)
        if name == "Timer":
            repeat = obj.bindings.get("repeat")
            return "repeats" if repeat is not None and [t.value for t in repeat.tokens or []] != ["false"] else None
        if not is_animation(obj):
            return None
        parent = document.parent(obj)
        while parent is not None:
            if is_animation(parent) and short_type(parent) in GROUPS or short_type(parent) in CONTROLLERS:
                return None  # run by its group, Behavior or Transition
            parent = document.parent(parent)
        if name in LOOPING_TYPES:
            return "loops"
        return "loops" if self.loops(document, obj) else None

    def loops(self, document, obj):
        loops = obj.bindings.get("loops")
        if loops is not None:
            values = [t.value for t in loops.tokens or []]
            if not (len(values) == 1 and values[0].isdigit()):
                return True
        for handler in ("onFinished", "onStopped"):
            value = obj.bindings.get(handler)
            if value is not None and self.starts_itself(obj, value.tokens or []):
                return True
        return any(self.loops(document, child) for child in obj.children if is_animation(child))

    @staticmethod
    def starts_itself(obj, tokens):
        for i, tok in enumerate(tokens):
            if tok.value in STARTS and i + 1 < len(tokens) and tokens[i + 1].value == "(":
                before = tokens[i - 1].value if i else ""
                if before not in (".", "?.") or (i >= 2 and tokens[i - 2].value == obj.id):
                    return True
        return False

    def follows_visibility(self, document, scope, tokens, seen):
        """Whether |tokens| (a binding of |scope|) read a visibility, directly or
        through properties and running bindings of the document."""
        i = 0
        while i < len(tokens):
            tok = tokens[i]
            if tok.kind != "id" or (i and tokens[i - 1].value in (".", "?.")):
                i += 1
                continue
            path = [tok.value]
            j = i + 1
            while j + 1 < len(tokens) and tokens[j].value in (".", "?.") and tokens[j + 1].kind == "id":
                path.append(tokens[j + 1].value)
                j += 2
            i = j
            if any(part in VISIBILITY for part in path):
                return True
            for target, name in self.resolve(document, scope, path):
                key = (id(target), name)
                if key in seen:
                    continue
                seen.add(key)
                value = target.bindings.get(name)
                if value is not None and value.tokens and self.follows_visibility(document, target, value.tokens, seen):
                    return True
        return False

    @staticmethod
    def resolve(document, scope, path):
        """The (object, property) pairs of the document that |path| may read."""
        found = []
        if path[0] in document.ids:
            obj, rest = document.ids[path[0]], path[1:]
        else:
            # An unqualified name: the object's own property, else the document root's.
            obj, rest = None, path
            for candidate in (scope, document.root):
                if path[0] in candidate.bindings:
                    obj = candidate
                    break
            if obj is None:
                return found
        while rest:
            value = obj.bindings.get(rest[0])
            if value is None:
                return found
            if value.obj is not None and len(rest) > 1:
                obj, rest = value.obj, rest[1:]
                continue
            found.append((obj, rest[0]))
            return found
        return found


def main(arguments):
    allowed = os.path.join(os.path.dirname(os.path.abspath(__file__)), "allowed.txt")
    if arguments[:1] == ["--allowed"]:
        allowed, arguments = arguments[1], arguments[2:]
    if not arguments:
        print(__doc__.strip())
        return 2
    checker = Checker(arguments, allowed)
    faults = checker.run()
    print("\n".join(faults + ["%d documents, %d faults" % (len(checker.documents), len(faults))]))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
