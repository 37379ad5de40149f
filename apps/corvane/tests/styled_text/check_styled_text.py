#!/usr/bin/python3
"""Checks that the documents draw no outside text as markup.

    check_styled_text.py <module folder>...

Walks every document (.qml) below the folders. An element that can draw
styled or rich text (Qt's Text, Label and TextEdit, the controls whose default
look draws their text with Qt's automatic format, and every document of ours
built on them, followed through its properties and aliases) must draw plain
text, or text that is provably ours: a string literal, a catalogue string
(I18n.dTr, qsTr, qsTranslate, qsTrId), Utils.escapeHtml(...), and what .arg(),
+, ?: and the return statements of a binding block make of those. Qt's
automatic format counts as styled, since it renders the markup it detects.
The texts of attached tooltips (ToolTip.text, Tooltip.text) count as texts of
the window's tooltip, Corvane.UIKit's Tooltip. Assignments in script
(`t.text = room.name` or `t.text += ...` in a handler, a function, a Connections
handler) to a property of an element with an id count as further values of that
property, beside its binding. Exits 1 with one line per fault
(file:line, the element, its format, where its text comes from); standard
library only.
"""

import os
import re
import sys

# ---------------------------------------------------------------- tokens

PUNCTUATORS = sorted("""
>>>= ... === !== **= <<= >>= >>> ?. ?? => == != <= >= && || ++ -- += -= *= /= %= &= |= ^= << >> **
{ } ( ) [ ] ; , < > + - * / % & | ^ ! ~ ? : = . @
""".split(), key=len, reverse=True)
REGEX_AFTER = set("( , = : [ ! & | ? { } ; + - * % < > ~ ^ && || ?? => == != === !== return typeof case do else in of new delete void throw".split())


class Token:
    __slots__ = ("kind", "value", "line", "newline")

    def __init__(self, kind, value, line, newline):
        self.kind, self.value, self.line, self.newline = kind, value, line, newline

    def __repr__(self):
        return "%s:%r@%d" % (self.kind, self.value, self.line)


class ParseError(Exception):
    pass


def tokenize(text):
    tokens = []
    i, line, newline, n = 0, 1, True, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            newline = True
            i += 1
            continue
        if c in " \t\r\f\v\ufeff":
            i += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                raise ParseError("line %d: comment without end" % line)
            line += text.count("\n", i, end)
            newline = newline or "\n" in text[i:end]
            i = end + 2
            continue
        start, start_line = i, line
        if c in "\"'":
            i += 1
            while i < n and text[i] != c:
                if text[i] == "\\":
                    i += 1
                elif text[i] == "\n":
                    line += 1
                i += 1
            i += 1
            tokens.append(Token("str", text[start:i], start_line, newline))
        elif c == "`":
            i, line = skip_template(text, i, line)
            tokens.append(Token("tmpl", text[start:i], start_line, newline))
        elif c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            while i < n and (text[i].isalnum() or text[i] in "._"):
                i += 1
            tokens.append(Token("num", text[start:i], start_line, newline))
        elif c.isalpha() or c in "_$":
            while i < n and (text[i].isalnum() or text[i] in "_$"):
                i += 1
            tokens.append(Token("id", text[start:i], start_line, newline))
        elif c == "/" and (not tokens or tokens[-1].value in REGEX_AFTER) and not text.startswith("/=", i):
            i += 1
            in_class = False
            while i < n and (in_class or text[i] != "/"):
                if text[i] == "\\":
                    i += 1
                elif text[i] == "[":
                    in_class = True
                elif text[i] == "]":
                    in_class = False
                elif text[i] == "\n":
                    raise ParseError("line %d: regular expression without end" % line)
                i += 1
            i += 1
            while i < n and text[i].isalpha():
                i += 1
            tokens.append(Token("regex", text[start:i], start_line, newline))
        else:
            for p in PUNCTUATORS:
                if text.startswith(p, i):
                    break
            else:
                raise ParseError("line %d: unexpected %r" % (line, c))
            i += len(p)
            tokens.append(Token("punct", p, start_line, newline))
        newline = False
    return tokens


def skip_template(text, i, line):
    """The end of the template literal starting at i (its back tick)."""
    i += 1
    while i < len(text) and text[i] != "`":
        if text[i] == "\\":
            i += 1
        elif text[i] == "\n":
            line += 1
        elif text.startswith("${", i):
            depth, i = 1, i + 2
            while i < len(text) and depth:
                if text[i] == "`":
                    i, line = skip_template(text, i, line)
                    continue
                if text[i] in "\"'":
                    quote = text[i]
                    i += 1
                    while i < len(text) and text[i] != quote:
                        i += 2 if text[i] == "\\" else 1
                elif text[i] == "{":
                    depth += 1
                elif text[i] == "}":
                    depth -= 1
                elif text[i] == "\n":
                    line += 1
                i += 1
            continue
        i += 1
    return i + 1, line


# ---------------------------------------------------------------- documents

class Obj:
    """An object declaration: its type, id, bindings (name -> Value) and property declarations."""

    def __init__(self, type_name, line):
        self.type_name, self.line = type_name, line
        self.id = None
        self.bindings = {}
        self.properties = {}  # name -> (type, alias target or None)
        self.children = []


class Value:
    """The right side of a binding: tokens of an expression or block, or an
    object; or the values a property may take in turn (its binding and the
    assignments of script)."""

    def __init__(self, tokens=None, obj=None, objects=None, line=0, forward=None, alternatives=None):
        self.tokens, self.obj, self.objects, self.line = tokens, obj, objects, line
        # The root property whose value this is (an alias's).
        self.forward = forward
        self.alternatives = alternatives


def assignments(tokens):
    """[(id, property, expression tokens, line)] of the assignments `id.property
    = expression` and `id.property += expression` among |tokens| (a whole
    document), the id not itself a member of something else."""
    found = []
    for i in range(3, len(tokens)):
        if tokens[i].value not in ("=", "+=") or tokens[i - 2].value != "." or tokens[i - 1].kind != "id" \
                or tokens[i - 3].kind != "id" or (i >= 4 and tokens[i - 4].value in (".", "?.")):
            continue
        end = statement_end(tokens, i + 1)
        if end > i + 1:
            found.append((tokens[i - 3].value, tokens[i - 1].value, tokens[i + 1:end], tokens[i].line))
    return found


def add_assignments(document, tokens):
    """Adds the assignments of script to the bindings of the elements they name."""
    for target, name, expression, line in assignments(tokens):
        obj = document.ids.get(target)
        if obj is None:
            continue
        assigned = Value(tokens=expression, line=line)
        current = obj.bindings.get(name)
        if current is None:
            obj.bindings[name] = Value(alternatives=[assigned], line=line)
        elif current.alternatives is not None:
            current.alternatives.append(assigned)
        else:
            obj.bindings[name] = Value(alternatives=[current, assigned], line=current.line)


class AliasedBindings:
    """The bindings of an inner object, where an alias of the document's root
    makes a property of it settable from outside: such a property takes the
    value of the root's alias (the object's own binding is that alias's
    default)."""

    def __init__(self, document, obj):
        self.own = obj.bindings
        self.forwards = {}
        self.object_aliases = []
        if obj is document.root or not obj.id:
            return
        for name, (prop_type, alias) in document.root.properties.items():
            if not alias:
                continue
            target = alias.split(".")
            if target[0] != obj.id:
                continue
            if len(target) == 1:
                self.object_aliases.append(name)
            else:
                self.forwards[".".join(target[1:])] = name

    def __contains__(self, name):
        return name in self.forwards or bool(self.object_aliases) or name in self.own

    def __getitem__(self, name):
        if name in self.forwards:
            return Value(forward=self.forwards[name])
        if self.object_aliases:
            return Value(forward=self.object_aliases[0] + "." + name)
        return self.own[name]


CONTINUES_BEFORE = set(". ?. ? : + - * / % && || ?? == != === !== < > <= >= ** & | ^ , => instanceof in ( [".split())
CONTINUES_AFTER = CONTINUES_BEFORE | set("= ! ~ new typeof return".split())


class Parser:
    def __init__(self, tokens):
        self.t, self.i = tokens, 0

    def peek(self, k=0):
        j = self.i + k
        return self.t[j] if j < len(self.t) else Token("eof", "", self.t[-1].line if self.t else 0, True)

    def next(self):
        tok = self.peek()
        self.i += 1
        return tok

    def expect(self, value):
        tok = self.next()
        if tok.value != value:
            raise ParseError("line %d: expected %r, found %r" % (tok.line, value, tok.value))
        return tok

    def dotted(self):
        parts = [self.next().value]
        while self.peek().value == "." and self.peek(1).kind == "id":
            self.i += 1
            parts.append(self.next().value)
        return ".".join(parts)

    def document(self):
        imports, components = [], {}
        while self.peek().value in ("import", "pragma"):
            keyword = self.next()
            words = []
            while self.peek().kind != "eof" and not self.peek().newline and self.peek().value != ";":
                words.append(self.next().value)
            if self.peek().value == ";":
                self.i += 1
            if keyword.value == "import":
                imports.append(parse_import(words))
        root = self.object(components)
        return imports, root, components

    def object(self, components):
        start = self.peek()
        type_name = self.dotted()
        if self.peek().value == "on":
            self.i += 1
            self.dotted()
        obj = Obj(type_name, start.line)
        self.expect("{")
        self.members(obj, "", components)
        self.expect("}")
        return obj

    def members(self, obj, prefix, components):
        while self.peek().value not in ("}", ""):
            tok = self.peek()
            if tok.value == ";":
                self.i += 1
            elif tok.value in ("readonly", "required", "default", "property") and self.is_property():
                self.property(obj, components)
            elif tok.value == "required" and self.peek(1).kind == "id" and not self.peek(1).newline \
                    and self.peek(2).value != ":":
                self.i += 2
            elif tok.value == "signal":
                self.skip_line()
            elif tok.value == "function" or (tok.value == "async" and self.peek(1).value == "function"):
                self.skip_function()
            elif tok.value == "enum" and self.peek(2).value == "{":
                self.i += 2
                self.skip_balanced()
            elif tok.value == "component" and self.peek(2).value == ":":
                name = self.peek(1).value
                self.i += 3
                components[name] = self.object(components)
            elif tok.kind == "id":
                save = self.i
                name = self.dotted()
                if self.peek().value == ":":
                    self.i += 1
                    self.binding(obj, prefix + name, components)
                elif self.peek().value == "{" and name.split(".")[-1][:1].islower():
                    self.i += 1
                    self.members(obj, prefix + name + ".", components)
                    self.expect("}")
                else:
                    self.i = save
                    obj.children.append(self.object(components))
            else:
                raise ParseError("line %d: unexpected %r" % (tok.line, tok.value))

    def is_property(self):
        k = 0
        while self.peek(k).value in ("readonly", "required", "default"):
            k += 1
        return self.peek(k).value == "property" and self.peek(k + 1).kind == "id"

    def property(self, obj, components):
        while self.next().value != "property":
            pass
        type_tokens = [self.next().value]
        if self.peek().value == "<":
            while self.peek().value != ">":
                type_tokens.append(self.next().value)
            type_tokens.append(self.next().value)
        while self.peek().value == "." and self.peek(1).kind == "id":
            type_tokens += [self.next().value, self.next().value]
        prop_type = "".join(type_tokens)
        name = self.next().value
        alias = None
        if self.peek().value == ":":
            self.i += 1
            if prop_type == "alias":
                alias = self.dotted()
            else:
                self.binding(obj, name, components, declared=True)
        obj.properties[name] = (prop_type, alias)

    def binding(self, obj, name, components, declared=False):
        tok = self.peek()
        if name == "id" and not declared:
            obj.id = self.next().value
            return
        if tok.kind == "id" and tok.value[:1].isupper() and self.object_ahead():
            value = Value(obj=self.object(components), line=tok.line)
            obj.children.append(value.obj)
        elif tok.value == "[" and self.peek(1).kind == "id" and self.peek(1).value[:1].isupper() and self.object_ahead(1):
            self.i += 1
            objects = []
            while self.peek().value != "]":
                objects.append(self.object(components))
                if self.peek().value == ",":
                    self.i += 1
            self.i += 1
            value = Value(objects=objects, line=tok.line)
            obj.children.extend(objects)
        else:
            value = Value(tokens=self.expression(), line=tok.line)
        obj.bindings[name] = value

    def object_ahead(self, k=0):
        """Whether a dotted name followed by '{' (or 'on name {') starts at peek(k)."""
        while self.peek(k).kind == "id" and self.peek(k + 1).value == "." and self.peek(k + 2).kind == "id":
            k += 2
        if self.peek(k + 1).value == "on" and self.peek(k + 2).kind == "id":
            k += 2
            while self.peek(k + 1).value == "." and self.peek(k + 2).kind == "id":
                k += 2
        return self.peek(k).kind == "id" and self.peek(k + 1).value == "{"

    def expression(self):
        start = self.i
        if self.peek().value == "{":
            self.skip_balanced()
            return self.t[start:self.i]
        depth = 0
        while True:
            tok = self.peek()
            if tok.kind == "eof":
                break
            if depth == 0 and self.i > start:
                if tok.value in (";", "}"):
                    break
                if tok.newline and self.t[self.i - 1].value not in CONTINUES_AFTER and tok.value not in CONTINUES_BEFORE:
                    break
            if tok.value in "([{":
                depth += 1
            elif tok.value in ")]}":
                depth -= 1
            self.i += 1
        end = self.i
        if self.peek().value == ";":
            self.i += 1
        return self.t[start:end]

    def skip_balanced(self):
        """Skips from an opening bracket to its partner."""
        depth = 0
        while True:
            tok = self.next()
            if tok.kind == "eof":
                raise ParseError("unbalanced brackets")
            if tok.value in "([{":
                depth += 1
            elif tok.value in ")]}":
                depth -= 1
                if depth == 0:
                    return

    def skip_function(self):
        while self.peek().value != "(":
            self.i += 1
        self.skip_balanced()
        while self.peek().value != "{":
            self.i += 1
        self.skip_balanced()

    def skip_line(self):
        self.i += 1
        while not self.peek().newline and self.peek().value not in (";", "}", ""):
            if self.peek().value == "(":
                self.skip_balanced()
            else:
                self.i += 1


def parse_import(words):
    alias = None
    if "as" in words:
        at = words.index("as")
        alias, words = words[at + 1], words[:at]
    target = "".join(w for w in words if not re.match(r"^\d", w))
    # A version after the URI is no part of it.
    target = re.sub(r"\.?\d+(\.\d+)*$", "", target) if not target.startswith(("'", '"')) else target
    return (target, alias)


# ---------------------------------------------------------------- types

AUTO, PLAIN, STYLED, RICH, MARKDOWN, UNKNOWN = "automatic", "plain", "styled", "rich", "Markdown", "unknown"
# The automatic format of an item a control's style makes, which has no
# format to set: only texts of ours may go there.
STYLE_AUTO = "automatic (the style's item)"
FORMAT_NAMES = {"PlainText": PLAIN, "StyledText": STYLED, "RichText": RICH, "AutoText": AUTO, "MarkdownText": MARKDOWN}
OBJECT_VALUE = "<object>"


class Builtin:
    """A type of Qt's: the properties its text and its format come from, and their defaults."""

    def __init__(self, text, fmt, defaults):
        self.obligations = [({fmt}, {text})]
        self.defaults = defaults


def qt_text(default_format):
    return Builtin("text", "textFormat", {"textFormat": ("format", default_format)})


def drawn_by(item, text):
    # The style's own item draws |text| with Qt's automatic format unless the
    # user replaces |item|.
    return Builtin(text, item, {item: ("format", STYLE_AUTO)})


QT_MODULES = {
    "QtQuick": {"Text": qt_text(AUTO), "TextEdit": qt_text(PLAIN)},
    "QtQuick.Templates": {"Label": qt_text(AUTO), "TextArea": qt_text(PLAIN)},
    "QtQuick.Controls": dict({"Label": qt_text(AUTO), "TextArea": qt_text(PLAIN), "ToolTip": drawn_by("contentItem", "text"),
                              "Dialog": drawn_by("header", "title"), "GroupBox": drawn_by("label", "title")},
                             **{name: drawn_by("contentItem", "text") for name in (
                                 "Button", "CheckBox", "CheckDelegate", "DelayButton", "ItemDelegate", "MenuItem",
                                 "RadioButton", "RadioDelegate", "RoundButton", "Switch", "SwitchDelegate", "TabButton",
                                 "ToolButton", "MenuBarItem")}),
}
QT_MODULES["QtQuick.Controls.Basic"] = QT_MODULES["QtQuick.Controls"]
SHARED_TOOLTIP = ("Corvane.UIKit", "Tooltip")
CATALOGUE_CALLS = {"I18n.dTr", "qsTr", "qsTranslate", "qsTrId"}
# The release notes' rich text is made by Qt's Markdown parser: the
# document's own HTML shown as text, pictures of other hosts dropped.
ESCAPING_CALLS = {"Utils.escapeHtml", "NewsFeedMarkup.shownHtml"}
# Functions of ours that only take markup away (a chat row drops the pictures
# of a message's markup, as the shared chat markup filter does): their result is as
# much ours as their argument. The name rules for messages (Utils.shownMarkup)
# only take characters away.
FILTER_CALLS = {"root.withoutPictures", "ChatHtml.withoutPictures", "root.shownMarkup", "Utils.shownMarkup",
                "Zentra.Utils.shownMarkup"}
SAFE_NAMES = {"App.languageChangeMarker"}
# Properties of Qt's text elements that hold no text.
NOT_TEXT_NAMES = {"color", "linkColor", "styleColor", "selectionColor", "selectedTextColor"}
# Functions and values of ours that give no markup (colours, weights).
SAFE_CALLS = {"SystemFont.getSystemTextAnchorOrSelectionColor"}
SAFE_NAMES |= {"SystemFont.textAnchorFontWeight"}
NOT_TEXT_TYPES = {"bool", "int", "real", "double", "color", "date", "font", "point", "size", "rect", "enumeration"}


class Document:
    def __init__(self, path, module, name, imports, root, components, parent=None):
        self.path, self.module, self.name = path, module, name
        self.imports, self.root, self.components, self.parent = imports, root, components, parent
        self.obligations = None
        self.ids = {}

        def collect(obj):
            if obj.id:
                self.ids[obj.id] = obj
            for child in obj.children:
                collect(child)
        collect(root)

    def key(self):
        return (self.module, self.name)


class Checker:
    def __init__(self, folders):
        self.modules = {}  # uri -> {name: path}
        self.documents = {}  # path -> Document
        self.types = {}  # (module, name) -> Document
        self.faults = []
        self.errors = []
        for folder in folders:
            base = os.path.dirname(os.path.abspath(folder))
            for directory, _, files in sorted(os.walk(folder)):
                uri = os.path.relpath(directory, base).replace(os.sep, ".")
                for name in sorted(files):
                    if name.endswith(".qml"):
                        self.modules.setdefault(uri, {})[name[:-4]] = os.path.join(directory, name)
        for uri, names in sorted(self.modules.items()):
            for name, path in sorted(names.items()):
                self.load(path, uri, name)

    def load(self, path, uri, name):
        try:
            with open(path, encoding="utf-8") as file:
                tokens = tokenize(file.read())
            imports, root, components = Parser(tokens).document()
        except ParseError as error:
            self.errors.append("%s: cannot read: %s" % (path, error))
            return
        document = Document(path, uri, name, imports, root, components)
        self.documents[path] = document
        self.types[(uri, name)] = document
        add_assignments(document, tokens)
        for component, obj in components.items():
            inline = Document(path, uri, name + "." + component, imports, obj, {}, parent=document)
            self.types[(uri, inline.name)] = inline
            add_assignments(inline, tokens)

    # ---- resolution of type names

    def provides(self, target, name, document):
        """The type |target| (a module URI or a quoted folder) gives |name|, or None."""
        if target in QT_MODULES:
            return QT_MODULES[target].get(name)
        if target.startswith(("'", '"')):
            folder = os.path.normpath(os.path.join(os.path.dirname(document.path), target.strip("'\"")))
            for uri, names in self.modules.items():
                if name in names and os.path.dirname(names[name]) == folder:
                    return self.types.get((uri, name))
            return None
        if name in self.modules.get(target, {}):
            return self.types.get((target, name))
        return None

    def resolve(self, type_name, document):
        top = document.parent or document
        if type_name in top.components:
            return self.types.get((top.module, top.name + "." + type_name))
        parts = type_name.split(".")
        for target, alias in reversed(top.imports):
            if alias is not None:
                if len(parts) > 1 and parts[0] == alias:
                    found = self.provides(target, ".".join(parts[1:]), top)
                    if found is not None:
                        return found
                continue
            if len(parts) == 1:
                found = self.provides(target, type_name, top)
                if found is not None:
                    return found
        if len(parts) == 1:
            return self.provides(top.module, type_name, top)
        # A fully qualified name such as QtQuick.Text.
        return self.provides(".".join(parts[:-1]), parts[-1], top)

    # ---- what a type asks of the texts given to it

    def obligations_of(self, kind):
        """[(formats, texts, origin)]: the formats (a set of formats and property
        names) an element of |kind| may draw, the texts it draws then (a set of
        property names, or UNSAFE), in terms of the properties of |kind|."""
        if kind is None:
            return []
        if isinstance(kind, Builtin):
            return [(fmt, text, None) for fmt, text in kind.obligations]
        if kind.obligations is not None:
            return kind.obligations
        kind.obligations = []  # a cycle finds none
        found = []
        root_kind = self.resolve(kind.root.type_name, kind)
        for fmt, text, origin in self.obligations_of(root_kind):
            found.append((fmt, text, origin or (kind.path, kind.root.line, kind.root.type_name)))
        for obj in walk(kind.root):
            if obj is kind.root:
                continue
            for fmt, text, origin in self.obligations_of(self.resolve(obj.type_name, kind)):
                item = self.apply(kind, obj, fmt, text, (kind.path, obj.line, obj.type_name))
                if item is not None:
                    found.append(item)
            for name, value in obj.bindings.items():
                if is_attached_tooltip(name):
                    item = self.tooltip_obligation(kind, obj, value)
                    if item is not None:
                        found.append(item)
        for name, value in kind.root.bindings.items():
            if is_attached_tooltip(name):
                item = self.tooltip_obligation(kind, kind.root, value)
                if item is not None:
                    found.append(item)
        kind.obligations = found
        return found

    def tooltip_obligation(self, document, obj, value):
        shared = self.types.get(SHARED_TOOLTIP)
        if shared is None:
            return None
        for fmt, text, origin in self.obligations_of(shared):
            formats = self.formats_in(shared, fmt, {}, None)
            formats = {f for f in formats if f in FORMAT_NAMES.values() or f in (UNKNOWN, STYLE_AUTO)}
            if formats <= {PLAIN}:
                continue
            texts = self.texts_of_value(document, obj, value)
            return self.settle(document, formats, texts, (document.path, value.line, "attached tooltip"))
        return None

    def apply(self, document, obj, fmt, text, origin):
        """An obligation of |obj|'s type, with the bindings |obj| gives, in terms
        of |document|'s root properties; None when it holds, a fault recorded
        when it cannot."""
        kind = self.resolve(obj.type_name, document)
        bindings = AliasedBindings(document, obj)
        formats = self.formats_in(kind, fmt, bindings, (document, obj))
        if formats <= {PLAIN}:
            return None
        texts = self.texts_in(kind, text, bindings, (document, obj))
        return self.settle(document, formats, texts, origin)

    def settle(self, document, formats, texts, origin):
        names = {f for f in formats if f not in FORMAT_NAMES.values() and f not in (UNKNOWN, STYLE_AUTO)}
        concrete = formats - names
        if AUTO in concrete and "UNSAFE" not in texts:
            self.automatic(origin)
            concrete.discard(AUTO)
            formats = concrete | names
            if formats <= {PLAIN}:
                return None
        if "UNSAFE" in texts:
            if concrete - {PLAIN}:
                self.fault(origin, concrete - {PLAIN}, texts["UNSAFE"])
                return None
            return (names, {"UNSAFE": texts["UNSAFE"]}, origin) if names else None
        if not texts:
            return None
        return (formats, set(texts), origin)

    def automatic(self, origin):
        # Qt's automatic format decides by the text itself: whatever the text,
        # the element states its format.
        path, line, what = origin
        entry = "%s:%d: %s has the automatic format: set textFormat" % (path, line, what)
        if entry not in self.faults:
            self.faults.append(entry)

    def fault(self, origin, formats, where):
        path, line, what = origin
        entry = "%s:%d: %s drawn as %s text shows %s" % (path, line, what, " or ".join(sorted(formats)), where)
        if entry not in self.faults:
            self.faults.append(entry)

    # ---- values

    def default_of(self, kind, name, seen):
        """The value of |name| on an element of |kind| that does not bind it:
        ("format", f), ("value", document, obj, Value) or None."""
        if kind is None or (id(kind), name) in seen:
            return None
        seen = seen | {(id(kind), name)}
        if isinstance(kind, Builtin):
            return kind.defaults.get(name)
        root = kind.root
        head, _, rest = name.partition(".")
        if name in root.bindings:
            return ("value", kind, root, root.bindings[name])
        prop = root.properties.get(head)
        if prop and prop[1]:
            target = prop[1].split(".")
            obj = kind.ids.get(target[0])
            if obj is not None:
                inner = ".".join(target[1:] + ([rest] if rest else []))
                if inner:
                    if inner in obj.bindings:
                        return ("value", kind, obj, obj.bindings[inner])
                    return ("inner", self.resolve(obj.type_name, kind), inner)
        if prop and not prop[1] and not rest:
            return ("declared", prop[0])
        return self.default_of(self.resolve(root.type_name, kind), name, seen)

    def formats_in(self, kind, fmt, bindings, where, seen=frozenset()):
        """The formats |fmt| (formats and property names of |kind|) may be on an
        element of |kind| with |bindings| given in |where| (document, object):
        concrete formats, and property names of where's document."""
        result = set()
        for f in fmt:
            if f in FORMAT_NAMES.values() or f in (UNKNOWN, STYLE_AUTO):
                result.add(f)
            elif f in bindings and where is not None:
                result |= self.format_of_value(where[0], where[1], bindings[f])
            elif (id(kind), f) in seen:
                result.add(UNKNOWN)
            else:
                result |= self.format_of_default(kind, self.default_of(kind, f, frozenset()), bindings, where,
                                                 seen | {(id(kind), f)})
        return result

    def format_of_default(self, kind, default, bindings, where, seen):
        if default is None or default[0] == "declared":
            return {PLAIN}
        if default[0] == "format":
            return {default[1]}
        if default[0] == "value":
            _, document, obj, value = default
            # Its names are properties of the same element: the usage may bind them.
            return self.formats_in(kind, self.format_of_value(document, obj, value), bindings, where, seen)
        return self.format_of_default(kind, self.default_of(default[1], default[2], frozenset()), bindings, where, seen)

    def format_of_value(self, document, obj, value):
        if value.alternatives is not None:
            formats = set()
            for alternative in value.alternatives:
                formats |= self.format_of_value(document, obj, alternative)
            return formats
        if value.forward is not None:
            return {value.forward}
        if value.tokens is None:
            return {PLAIN} if value.obj is not None else {UNKNOWN}
        expression = Expression(value.tokens)
        return expression.formats(lambda name: self.root_name(document, obj, name))

    def texts_in(self, kind, text, bindings, where, seen=frozenset()):
        """{"UNSAFE": where} or {property names of where's document: True}."""
        result = {}
        for t in text:
            if t == "UNSAFE":
                result["UNSAFE"] = text["UNSAFE"] if isinstance(text, dict) else "a text not ours"
            elif t in bindings and where is not None:
                result.update(self.texts_of_value(where[0], where[1], bindings[t]))
            elif (id(kind), t) in seen:
                continue
            else:
                result.update(self.text_of_default(kind, self.default_of(kind, t, frozenset()), bindings, where,
                                                   seen | {(id(kind), t)}))
        return result

    def text_of_default(self, kind, default, bindings, where, seen):
        if default is None or default[0] in ("format", "declared"):
            return {}
        if default[0] == "value":
            _, document, obj, value = default
            names = self.texts_of_value(document, obj, value)
            if "UNSAFE" in names:
                return names
            return self.texts_in(kind, set(names), bindings, where, seen)
        return self.text_of_default(kind, self.default_of(default[1], default[2], frozenset()), bindings, where, seen)

    def texts_of_value(self, document, obj, value):
        if value.alternatives is not None:
            result = {}
            for alternative in value.alternatives:
                texts = self.texts_of_value(document, obj, alternative)
                if "UNSAFE" in texts:
                    return texts
                result.update(texts)
            return result
        if value.forward is not None:
            return {value.forward: True}
        where = "%s (%s:%d)" % (describe(value), document.path, value.line)
        if value.tokens is None:
            return {"UNSAFE": where}
        names = Expression(value.tokens).texts(lambda name: self.root_name(document, obj, name))
        if names is None:
            return {"UNSAFE": where}
        result = {}
        for name in names:
            prop = document.root.properties.get(name)
            if (prop and not prop[1] and prop[0] in NOT_TEXT_TYPES) or (not prop and name in NOT_TEXT_NAMES):
                continue
            result[name] = True
        return result

    def root_name(self, document, obj, reference):
        """The root property |reference| (a name or root.name) names, or None."""
        parts = reference.split(".")
        root = document.root
        if root.id and parts[0] == root.id and len(parts) >= 2:
            return ".".join(parts[1:])
        if len(parts) == 1:
            if obj is root:
                return parts[0]
            if parts[0] in root.properties:
                return parts[0]
        return None

    def run(self):
        for document in self.documents.values():
            for kind in [document] + [self.types[(document.module, document.name + "." + c)] for c in document.components]:
                for fmt, text, origin in self.obligations_of(kind):
                    formats = self.formats_in(kind, fmt, {}, None)
                    if formats <= {PLAIN}:
                        continue
                    texts = text if isinstance(text, dict) else self.texts_in(kind, text, {}, None)
                    if "UNSAFE" in texts:
                        self.fault(origin, formats - {PLAIN}, texts["UNSAFE"])
                    elif AUTO in formats:
                        self.automatic(origin)
        return self.errors + self.faults


def walk(obj):
    yield obj
    for child in obj.children:
        yield from walk(child)


def is_attached_tooltip(name):
    return re.match(r"^(\w+\.)?(ToolTip|Tooltip)\.text$", name) is not None


def describe(value):
    text = " ".join(t.value for t in value.tokens) if value.tokens else "an object"
    return text if len(text) <= 60 else text[:57] + "..."


# ---------------------------------------------------------------- expressions

class Expression:
    """The few forms a text of ours takes, read from tokens."""

    def __init__(self, tokens):
        self.t = [t for t in tokens]

    def formats(self, root_name):
        if self.t and self.t[0].value == "{":
            return {UNKNOWN}
        self.root_name = root_name
        try:
            self.i = 0
            result = self.format_expression()
            if self.i != len(self.t):
                return {UNKNOWN}
            return result
        except (IndexError, ParseError):
            return {UNKNOWN}

    def format_expression(self):
        start = self.i
        depth = 0
        while self.i < len(self.t) and not (depth == 0 and self.t[self.i].value == "?"):
            depth += self.t[self.i].value in "([" and 1 or 0
            depth -= self.t[self.i].value in ")]" and 1 or 0
            self.i += 1
        if self.i < len(self.t):
            self.i += 1
            yes = self.format_branch()
            if self.i >= len(self.t) or self.t[self.i].value != ":":
                raise ParseError("no ':'")
            self.i += 1
            return yes | self.format_expression()
        self.i = start
        return self.format_branch(last=True)

    def format_branch(self, last=False):
        start = self.i
        depth = 0
        while self.i < len(self.t):
            value = self.t[self.i].value
            if depth == 0 and value in (":", "?") and not last:
                break
            if value in "([":
                depth += 1
            elif value in ")]":
                depth -= 1
            self.i += 1
        words = [t.value for t in self.t[start:self.i]]
        text = "".join(words)
        if words and words[0] == "(" and words[-1] == ")":
            return Expression(self.t[start + 1:self.i - 1]).formats(self.root_name)
        if re.match(r"^[\w.]+$", text):
            last_word = text.split(".")[-1]
            if last_word in FORMAT_NAMES and len(text.split(".")) >= 2:
                return {FORMAT_NAMES[last_word]}
            name = self.root_name(text)
            if name is not None:
                return {name}
        return {UNKNOWN}

    def texts(self, root_name):
        """The root property names the text comes from, or None when some part is not ours."""
        self.root_name = root_name
        self.locals = {}
        try:
            if self.t and self.t[0].value == "{":
                return self.block(self.t[1:-1])
            self.i = 0
            result = self.conditional()
            return result if self.i == len(self.t) else None
        except (IndexError, ParseError):
            return None

    def block(self, tokens):
        """Every return of the block must give a text of ours; locals declared
        with a text of ours count as one."""
        result = set()
        found = False
        i = 0
        while i < len(tokens):
            tok = tokens[i]
            if tok.value in ("const", "let", "var") and i + 2 < len(tokens) and tokens[i + 2].value == "=":
                end = statement_end(tokens, i + 3)
                value = Expression(tokens[i + 3:end])
                value.locals = self.locals
                self.locals[tokens[i + 1].value] = value.texts_with(self.root_name, self.locals)
                i = end
                continue
            if tok.value == "return":
                found = True
                end = statement_end(tokens, i + 1)
                if end == i + 1:
                    return None
                part = Expression(tokens[i + 1:end]).texts_with(self.root_name, self.locals)
                if part is None:
                    return None
                result |= part
                i = end
                continue
            i += 1
        return result if found else None

    def texts_with(self, root_name, locals_):
        self.root_name, self.locals = root_name, locals_
        try:
            self.i = 0
            result = self.conditional()
            return result if self.i == len(self.t) else None
        except (IndexError, ParseError):
            return None

    def peek(self):
        return self.t[self.i].value if self.i < len(self.t) else ""

    def conditional(self):
        start = self.i
        j = scan(self.t, self.i, ("?", ":", ","))
        if j < len(self.t) and self.t[j].value == "?":
            self.i = j + 1
            yes = self.conditional()
            if self.peek() != ":":
                raise ParseError("no ':'")
            self.i += 1
            no = self.conditional()
            return None if yes is None or no is None else yes | no
        self.i = start
        return self.sum()

    def sum(self):
        result = self.term()
        while self.peek() == "+":
            self.i += 1
            other = self.term()
            result = None if result is None or other is None else result | other
        return result

    def term(self):
        tok = self.t[self.i]
        result = None
        if tok.kind == "str" or tok.kind == "num" or tok.value in ("true", "false", "null", "undefined"):
            self.i += 1
            result = set()
        elif tok.kind == "tmpl":
            self.i += 1
            result = set() if "${" not in tok.value else None
        elif tok.value == "(":
            self.i += 1
            result = self.conditional()
            if self.peek() != ")":
                raise ParseError("no ')'")
            self.i += 1
        elif tok.kind == "id":
            name = self.name()
            if self.peek() == "(":
                arguments_safe = self.arguments()
                if name in CATALOGUE_CALLS or name in SAFE_CALLS or name.split(".", 1)[-1] in ESCAPING_CALLS \
                        or name in ESCAPING_CALLS:
                    result = set()
                elif (name == "String" or name in FILTER_CALLS) and arguments_safe is not None:
                    result = arguments_safe
                else:
                    result = None
            elif name in SAFE_NAMES:
                result = set()
            elif name in self.locals:
                result = self.locals[name]
            else:
                root = self.root_name(name)
                result = {root} if root is not None else None
        else:
            raise ParseError("unexpected %r" % tok.value)
        # .arg(...) on a text of ours keeps it ours when every argument is.
        while self.peek() == "." and self.i + 2 < len(self.t) and self.t[self.i + 1].value == "arg" \
                and self.t[self.i + 2].value == "(":
            self.i += 2
            arguments = self.arguments()
            result = None if result is None or arguments is None else result | arguments
        if self.peek() in (".", "[", "(", "?."):
            return None
        return result

    def name(self):
        parts = [self.t[self.i].value]
        self.i += 1
        while self.peek() == "." and self.i + 1 < len(self.t) and self.t[self.i + 1].kind == "id" \
                and not (self.t[self.i + 1].value == "arg" and self.i + 2 < len(self.t) and self.t[self.i + 2].value == "("):
            parts.append(self.t[self.i + 1].value)
            self.i += 2
        return ".".join(parts)

    def arguments(self):
        """Skips a parenthesised argument list; the names the arguments' texts
        come from, or None when one is not ours."""
        assert self.peek() == "("
        self.i += 1
        result = set()
        if self.peek() == ")":
            self.i += 1
            return result
        while True:
            part = self.conditional()
            result = None if result is None or part is None else result | part
            if self.peek() == ",":
                self.i += 1
                continue
            if self.peek() != ")":
                # An argument of another form: skip to the closing parenthesis.
                self.i = scan(self.t, self.i, ())
                result = None
            self.i += 1
            return result


def scan(tokens, i, stops):
    """The index of the first token from |i| on that closes a bracket opened
    before |i|, or that is one of |stops| outside brackets; the end if none."""
    depth = 0
    while i < len(tokens):
        value = tokens[i].value
        if value in "([{":
            depth += 1
        elif value in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0 and value in stops:
            return i
        i += 1
    return i


def statement_end(tokens, i):
    depth = 0
    start = i
    while i < len(tokens):
        value = tokens[i].value
        if value in "([{":
            depth += 1
        elif value in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0 and value == ";":
            return i
        elif depth == 0 and i > start and tokens[i].newline and tokens[i - 1].value not in CONTINUES_AFTER \
                and value not in CONTINUES_BEFORE:
            return i
        i += 1
    return i


def main(arguments):
    if not arguments:
        print(__doc__.strip())
        return 2
    checker = Checker(arguments)
    faults = checker.run()
    for fault in faults:
        print(fault)
    print("%d documents, %d faults" % (len(checker.documents), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
