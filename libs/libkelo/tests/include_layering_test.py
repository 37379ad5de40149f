#!/usr/bin/python3
"""The core library's include layering, as its README states it.

Reads from libs/libkelo/README.md the order of the folders (the tree of src/ at
its top) and the headers that travel further down than their folders (the list
after "may be included from below:", each bullet naming its headers and, after
"by", the folders or files that may include them). Then fails on every include,
in a file of a folder of src/, of a header of a folder listed after it that the
list does not allow, on every include of libkelo.h from a folder, and on every
folder of src/ the tree does not list.

Usage: include_layering_test.py <libs/libkelo>
"""

import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
TREE_ENTRY = re.compile(r"^  ([a-z_]+)/(?:\s|$)")
BACKTICKED = re.compile(r"`([^`]+)`")


class ReadmeError(Exception):
    pass


def folder_order(readme):
    """The folders of the tree block that starts with the line "src/", in order."""
    lines = readme.splitlines()
    try:
        start = lines.index("src/")
    except ValueError:
        raise ReadmeError('no tree of src/ (a line "src/" in a code block)')
    folders = []
    for line in lines[start + 1 :]:
        if line.startswith("```"):
            break
        match = TREE_ENTRY.match(line)
        if match:
            folders.append(match.group(1))
    if len(folders) < 2:
        raise ReadmeError("the tree of src/ lists fewer than two folders")
    return folders


def travelling_headers(readme):
    """{header: [includer prefixes]} from the list after "may be included from below:"."""
    marker = re.search(r"may\s+be\s+included\s+from\s+below:", readme)
    if not marker:
        raise ReadmeError('no list of the headers that travel down ("may be included from below:")')
    bullets = []
    for line in readme[marker.end() :].splitlines()[1:]:
        if line.startswith("- "):
            bullets.append(line[2:])
        elif line.startswith("  ") and bullets:
            bullets[-1] += " " + line.strip()
        elif line.strip() == "" and not bullets:
            continue
        else:
            break
    if not bullets:
        raise ReadmeError("the list of the headers that travel down is empty")
    allowed = {}
    for bullet in bullets:
        headers_part, by, includers_part = bullet.partition(" by ")
        headers = [t for t in BACKTICKED.findall(headers_part) if re.fullmatch(r"[a-z_]+/[\w/.]+\.h", t)]
        includers = [t for t in BACKTICKED.findall(includers_part) if re.fullmatch(r"[a-z_]+/[\w/.]*", t)]
        if not by or not headers or not includers:
            raise ReadmeError(f"a bullet names no header or no includer: {bullet!r}")
        for header in headers:
            allowed.setdefault(header, []).extend(includers)
    return allowed


def includer_matches(relative, prefix):
    """Whether the file src/|relative| is what |prefix| names: a folder ("transport/"), a file or a stem."""
    if prefix.endswith("/"):
        return relative.startswith(prefix)
    return relative == prefix or relative.rsplit(".", 1)[0] == prefix


def check(root):
    readme = (root / "README.md").read_text(encoding="utf-8")
    folders = folder_order(readme)
    allowed = travelling_headers(readme)
    rank = {folder: i for i, folder in enumerate(folders)}
    src = root / "src"
    problems = []
    for entry in sorted(src.iterdir()):
        if entry.is_dir() and entry.name not in rank:
            problems.append(f"src/{entry.name}/: a folder the README's tree does not list")
    files = crossings = 0
    for path in sorted(src.rglob("*")):
        relative = path.relative_to(src).as_posix()
        if not path.is_file() or path.suffix not in SOURCE_SUFFIXES or "/" not in relative:
            continue
        own = relative.split("/", 1)[0]
        if own not in rank:
            continue
        files += 1
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            where = f"src/{relative}:{number}"
            if header == "libkelo.h":
                problems.append(f"{where}: includes libkelo.h, which only the application includes")
                continue
            target = header.split("/", 1)[0] if "/" in header else None
            if target not in rank or target == own:
                continue
            crossings += 1
            if rank[target] < rank[own]:
                continue
            if any(includer_matches(relative, prefix) for prefix in allowed.get(header, [])):
                continue
            problems.append(
                f"{where}: includes {header}, but {target}/ is listed after {own}/ "
                "and the README does not let this header travel down to it"
            )
    if files == 0 or crossings == 0:
        problems.append(f"nothing to check under {src} ({files} files, {crossings} includes across folders)")
    return problems, files, crossings


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        problems, files, crossings = check(pathlib.Path(argv[1]))
    except (ReadmeError, OSError) as error:
        print(f"include layering: cannot read the rules: {error}", file=sys.stderr)
        return 1
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"include layering: {len(problems)} problem(s); see libs/libkelo/README.md", file=sys.stderr)
        return 1
    print(f"include layering: {files} files, {crossings} includes across folders, none upward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
