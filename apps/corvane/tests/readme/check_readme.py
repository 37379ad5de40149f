#!/usr/bin/python3
"""Checks that what the README names exists.

    check_readme.py [--root <source tree>] [--readme <file>] [--benchmarks <file>]
                    [--ctest <program> --ctest-dir <build tree>]

Read from the README's code spans (`...`) and, for the environment switches,
from its whole text:
- a `scripts/dev <mode> ...` command: the mode is one of the modes scripts/dev
  accepts (its `case "$mode" in ...` list); the options after `run` are the
  client's; the options after other modes appear in scripts/dev itself, except
  those that scripts/dev hands on (ctest's after test, tsan and e2e, Google
  Benchmark's after bench);
- a client command (`corvane`, `corvane-testtrust` or a path ending in them)
  or a span that is one option alone (`--verbose`, `--loglevel <name>`): each
  option is one the client's command-line definition
  (libs/libkelo/src/shell/command_line_options.cpp) or Qt's parser adds;
- a path whose first folder is one of the tree's own (libs/..., scripts/...,
  fuzz/...) exists; a `<placeholder>` in it stands for one name; a path in a
  build tree (build/<tree>/...) names a tree scripts/dev builds;
- a bare file name with a source file's extension is some file of the tree;
- every CORVANE_* and RUZAZU_* name appears in the sources outside the README;
- with --benchmarks <benchmarks.txt of a build tree>: the benchmark table (the
  table whose first column is headed "program") lists exactly the programs the
  build registers, and every benchmark named elsewhere is one of them;
- a test named alone (`corvane_...`, `kelo_...`, `zentra_...`) is one ctest lists
  in the tree given with --ctest-dir (through --ctest, the ctest program), or one
  the build files name (a test of another configuration, such as the thread
  sanitizer's).
Every fault is printed with its line number; the exit code is 1 if there is any.
"""

import argparse
import fnmatch
import os
import re
import shlex
import subprocess
import sys

# The options Qt's command-line parser adds to every definition.
QT_PARSER_OPTIONS = {"help", "help-all", "version", "h", "v"}
# Modes whose remaining arguments scripts/dev hands to ctest.
CTEST_MODES = {"test", "tsan", "e2e"}
# Source file extensions a bare file name is looked up by.
SOURCE_EXTENSIONS = (".cpp", ".h", ".py", ".qml", ".json", ".cmake", ".txt", ".md", ".supp", ".sh", ".in", ".lock")
# Where environment switches and build settings are looked for.
SOURCE_FOLDERS = ("apps", "libs", "cmake", "scripts", "fuzz", "protos", ".ci")
SOURCE_FILES = ("CMakeLists.txt",)
CLIENT_PROGRAMS = ("corvane", "corvane-testtrust")
# Files that hold no source text (pictures, sounds, fonts, models, fuzz inputs).
BINARY_EXTENSIONS = (".png", ".jpg", ".jpeg", ".wav", ".ttf", ".otf", ".onnx", ".tflite", ".ico", ".bin", ".gz")

CODE_SPAN = re.compile(r"(`+)(.+?)\1")
# A test or benchmark program of the project, named alone.
PROJECT_NAME = re.compile(r"^(?:corvane|kelo|kelobase|zentra|appcore|testsupport|audio|screen)_[a-z0-9_]+$")
SWITCH = re.compile(r"\b(?:CORVANE|RUZAZU)_[A-Z0-9_]*[A-Z0-9]\b")


def tracked_files(root):
    """The tree's files, relative to its top: git's list (new files included, ignored and
    deleted ones left out) where there is one, else a walk."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True).stdout
        files = [name for name in out.decode("utf-8", "replace").split("\0")
                 if name and os.path.lexists(os.path.join(root, name))]
        if files:
            return sorted(set(files))
    except (OSError, subprocess.CalledProcessError):
        pass
    files = []
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if d not in (".git", "build")]
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), root))
    return files


def client_options(root):
    """The long option names of the client's command-line definition."""
    path = os.path.join(root, "libs/libkelo/src/shell/command_line_options.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"kOptions\[\]\s*=\s*\{(.*?)\n\};", text, re.S)
    if not table:
        raise SystemExit("check_readme: no option table (kOptions) in %s" % path)
    names = set(re.findall(r'\{\s*"([A-Za-z0-9-]+)"\s*,', table.group(1)))
    if not names:
        raise SystemExit("check_readme: the option table of %s names no option" % path)
    return names | QT_PARSER_OPTIONS


def dev_script(root):
    """scripts/dev's text and the modes of its `case "$mode" in a|b|c) ;;` line."""
    path = os.path.join(root, "scripts/dev")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r'case\s+"\$mode"\s+in\s+([A-Za-z0-9_|-]+)\)', text)
    if not match:
        raise SystemExit("check_readme: no mode list (case \"$mode\" in ...) in %s" % path)
    return text, set(match.group(1).split("|"))


def build_trees(dev_text):
    """The build trees scripts/dev names (build/<tree>)."""
    return set(re.findall(r"\bbuild/([A-Za-z0-9_-]+)", dev_text))


def source_text(root, files):
    """The sources' text outside the README, for the environment switches."""
    parts = []
    for name in files:
        top = name.split("/", 1)[0]
        if name.lower().endswith(BINARY_EXTENSIONS):
            continue
        if name in SOURCE_FILES or (top in SOURCE_FOLDERS and "/" in name):
            try:
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    parts.append(f.read())
            except OSError:
                continue
    return "\n".join(parts)


def ctest_names(ctest, tree):
    """The tests ctest lists in a build tree."""
    out = subprocess.run([ctest, "--test-dir", tree, "-N"], check=True, capture_output=True, text=True).stdout
    names = set(re.findall(r"^\s*Test\s+#\d+:\s+(\S+)", out, re.M))
    if not names:
        raise SystemExit("check_readme: ctest lists no test in %s" % tree)
    return names


def build_file_names(root, files):
    """Every identifier the build files (CMakeLists.txt, *.cmake) hold."""
    names = set()
    for name in files:
        if os.path.basename(name) == "CMakeLists.txt" or name.endswith(".cmake"):
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                names.update(re.findall(r"[A-Za-z0-9_]+", f.read()))
    return names


def option_name(word):
    """`--name=value` and `--name` give "name"; anything else None."""
    match = re.match(r"^--?([A-Za-z][A-Za-z0-9_-]*)(?:=.*)?$", word)
    return match.group(1) if match else None


def split_words(span):
    try:
        return shlex.split(span)
    except ValueError:
        return span.split()


def path_pattern(path):
    """A README path as a glob: <placeholder> for one name, a trailing slash for a folder."""
    folder = path.endswith("/")
    pattern = re.sub(r"<[^>/]*>", "*", path.rstrip("/"))
    return pattern, folder


class Checker:
    def __init__(self, root, readme, benchmarks=None, tests=None):
        self.root = root
        self.readme = readme
        self.benchmarks = benchmarks
        self.tests = tests or set()
        self.benchmark_names = set()
        self.files = tracked_files(root)
        self.folders = set()
        for name in self.files:
            parts = name.split("/")[:-1]
            for i in range(1, len(parts) + 1):
                self.folders.add("/".join(parts[:i]))
        self.tops = {name.split("/", 1)[0] for name in self.files if "/" in name}
        self.basenames = {os.path.basename(name) for name in self.files}
        self.options = client_options(root)
        self.dev_text, self.modes = dev_script(root)
        self.trees = build_trees(self.dev_text)
        self.source_switches = set(SWITCH.findall(source_text(root, self.files)))
        self.build_names = build_file_names(root, self.files)
        self.faults = []

    def fault(self, line, message):
        self.faults.append("%s:%d: %s" % (self.readme, line, message))

    def exists(self, path):
        pattern, folder = path_pattern(path)
        if "*" not in pattern:
            return pattern in self.folders if folder else (pattern in self.folders or pattern in self.files)
        candidates = self.folders if folder else self.folders | set(self.files)
        depth = pattern.count("/")
        return any(c.count("/") == depth and fnmatch.fnmatchcase(c, pattern) for c in candidates)

    def check_client_words(self, line, words, what):
        for word in words:
            if not word.startswith("-"):
                continue
            name = option_name(word)
            if name is None or name not in self.options:
                self.fault(line, "%s: the client has no option %s" % (what, word))

    def check_dev(self, line, span, words):
        if len(words) < 2 or words[1].startswith("-"):
            return  # `scripts/dev` alone names the script
        mode = words[1]
        if mode not in self.modes:
            self.fault(line, "`%s`: scripts/dev has no mode %s (its modes: %s)" % (span, mode,
                                                                                  ", ".join(sorted(self.modes))))
            return
        rest = words[2:]
        if mode == "run":
            self.check_client_words(line, rest, "`%s`" % span)
            return
        for word in rest:
            word = word.strip("[]")  # an optional argument of a usage line: [-j N]
            if not word.startswith("-") or word == "--":
                continue
            name = option_name(word)
            if mode in CTEST_MODES or (mode == "bench" and name and name.startswith("benchmark_")):
                continue  # handed on to ctest or to the benchmark programs
            flag = word.split("=", 1)[0]
            # An option scripts/dev reads is compared ("--corpus") or a case pattern (-j) there.
            if not re.search(r"""(?:["'|(]|^\s*)%s(?:["'|)]|\*\))""" % re.escape(flag), self.dev_text, re.M):
                self.fault(line, "`%s`: scripts/dev knows no option %s" % (span, flag))

    def check_path(self, line, path):
        top = path.split("/", 1)[0]
        if top == "build":
            parts = path.split("/")
            if len(parts) > 1 and parts[1] and not re.search(r"[<*]", parts[1]) and parts[1] not in self.trees:
                self.fault(line, "%s: scripts/dev builds no tree build/%s" % (path, parts[1]))
            return
        if top in self.tops and not self.exists(path):
            self.fault(line, "%s: no such %s in the tree" % (path, "folder" if path.endswith("/") else "file"))

    def check_span(self, line, span):
        span = span.strip()
        words = split_words(span)
        # A command's environment (`QT_QPA_PLATFORM=offscreen scripts/dev run --version`).
        while words and re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", words[0]):
            words.pop(0)
        if not words:
            return
        first = words[0]
        if first in ("scripts/dev", "./scripts/dev"):
            self.check_dev(line, span, words)
            return
        if os.path.basename(first) in CLIENT_PROGRAMS and len(words) > 1:
            if "/" in first:
                self.check_path(line, first)
            self.check_client_words(line, words[1:], "`%s`" % span)
            return
        if first.startswith("--") and (len(words) == 1 or all(not w.startswith("-") for w in words[1:])):
            self.check_client_words(line, words[:1], "`%s`" % span)
            return
        if len(words) == 1 and PROJECT_NAME.match(first):
            self.check_project_name(line, first)
            return
        if len(words) == 1 and not re.search(r"[*$~]", first) and "://" not in first:
            if "/" in first:
                self.check_path(line, first)
            elif first.endswith(SOURCE_EXTENSIONS) and "<" not in first and first not in self.basenames:
                self.fault(line, "%s: no file of that name in the tree" % first)

    def check_project_name(self, line, name):
        if name.endswith("_benchmark"):
            known = self.benchmark_names if self.benchmarks else self.build_names
            if name not in known:
                self.fault(line, "%s: the build registers no such benchmark" % name)
        elif name not in self.tests and name not in self.build_names:
            self.fault(line, "%s: no such test (not listed by ctest, named by no build file)" % name)

    def check_switches(self, number, text):
        for name in SWITCH.findall(text):
            if name not in self.source_switches:
                self.fault(number, "%s: named nowhere in the sources" % name)

    def check_benchmark_table(self, lines):
        # Each line: the program's name and its path; the table may give either the
        # name or the path below the build tree.
        tree = os.path.dirname(os.path.abspath(self.benchmarks))
        spellings = {}
        with open(self.benchmarks, encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if not fields:
                    continue
                spellings[fields[0]] = fields[0]
                if len(fields) > 1:
                    spellings[os.path.relpath(fields[1], tree)] = fields[0]
        registered = set(spellings.values())
        self.benchmark_names = registered
        listed = {}
        in_table = False
        for number, text in enumerate(lines, 1):
            if re.match(r"^\|\s*program\b", text):
                in_table = True
                continue
            if in_table and not text.startswith("|"):
                in_table = False
            if in_table and not re.match(r"^\|\s*-", text):
                cell = text.split("|")[1].strip().strip("`")
                listed[cell] = number
        if not listed:
            self.fault(0, "no benchmark table (a table whose first column is headed \"program\")")
            return
        named = {spellings[cell] for cell in listed if cell in spellings}
        for name in sorted(registered - named):
            self.fault(0, "the benchmark table lacks %s (in %s)" % (name, self.benchmarks))
        for cell in sorted(cell for cell in listed if cell not in spellings):
            self.fault(listed[cell], "the benchmark table lists %s, which the build does not register" % cell)

    def run(self):
        with open(self.readme, encoding="utf-8") as f:
            lines = f.read().split("\n")
        if self.benchmarks:
            self.check_benchmark_table(lines)
        fenced = False
        program_table = False
        for number, text in enumerate(lines, 1):
            if text.startswith("```"):
                fenced = not fenced
                continue
            self.check_switches(number, text)
            if fenced:
                # A command block: each line is a command, up to its comment.
                command = text.split("#", 1)[0].strip()
                if command:
                    self.check_span(number, command)
                continue
            if re.match(r"^\|\s*program\b", text):
                program_table = True
            elif not text.startswith("|"):
                program_table = False
            elif program_table:
                # The program column names programs in a build tree, checked above.
                text = "|".join(text.split("|")[2:])
            for match in CODE_SPAN.finditer(text):
                self.check_span(number, match.group(2))
        return self.faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_root = os.path.normpath(os.path.join(here, "../../../.."))
    parser = argparse.ArgumentParser(description="Checks that the names the README gives exist.")
    parser.add_argument("--root", default=default_root, help="the top of the source tree")
    parser.add_argument("--readme", default=None, help="the README (default: README.md at the top)")
    parser.add_argument("--benchmarks", default=None, help="a build tree's benchmarks.txt")
    parser.add_argument("--ctest", default="ctest", help="the ctest program")
    parser.add_argument("--ctest-dir", default=None, help="a build tree whose tests ctest lists")
    args = parser.parse_args()
    readme = args.readme or os.path.join(args.root, "README.md")
    tests = ctest_names(args.ctest, args.ctest_dir) if args.ctest_dir else set()
    faults = Checker(args.root, readme, args.benchmarks, tests).run()
    for fault in faults:
        print(fault)
    if faults:
        print("check_readme: %d stale name(s) in %s" % (len(faults), readme))
        return 1
    print("check_readme: every file, option, mode and switch %s names exists" % readme)
    return 0


if __name__ == "__main__":
    sys.exit(main())
