#!/usr/bin/python3
"""The README check on a small tree: the good README passes, and each stale
name fails on its one rule alone, the fault naming the line and the name."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_readme  # noqa: E402

DEV = """#!/usr/bin/env bash
case "$mode" in run|test|demo) ;; *) usage ;; esac
if [ "${1:-}" = "--corpus" ]; then :; fi
while [ $# -gt 0 ]; do
    case "$1" in
        -j) jobs=$2; shift 2 ;;
    esac
done
configure build/demo
ctest -j 4
"""
OPTIONS = """const OptionRow kOptions[] = {
    { "verbose", nullptr, nullptr, "enable verbose logs", false },
    { "loglevel", "name", nullptr, "set log severity level (%1)", false },
    { "password", "password", nullptr, "password for autologin", true },
};
"""
SOURCE = 'const char* const kEnv = "CORVANE_AUDIO_BACKEND"; // and RUZAZU_VERBOSE\n'
GOOD = """# Tool

```
scripts/dev run --verbose     # start it
scripts/dev test -R flog      # ctest's arguments
```

`QT_QPA_PLATFORM=offscreen scripts/dev run --version` prints the version.
Start with `--verbose` or `--loglevel <name>`, `corvane --password secret`, or
`build/demo/apps/corvane/corvane-testtrust --verbose`; `scripts/dev demo -j 4` and
`scripts/dev demo --corpus` use the options scripts/dev reads. `CORVANE_AUDIO_BACKEND=null`
and RUZAZU_VERBOSE are read. The logs lie in `build/demo/logs/`; the sources in
`libs/libkelo/src/shell/`, `libs/<library>/src/` and `scripts/dev`, the table in `icons.txt`;
`$XDG_DATA_HOME/tool/logs/`, `~/.cache/x` and `https://example.test/a/b` are not the tree's.
The test `corvane_tool_test`, the canary `kelobase_tool_canary` of another build and the benchmark
`kelo_tool_benchmark` exist.

| program | source |
| --- | --- |
| `kelo_tool_benchmark` | `libs/libkelo/src/shell/command_line_options.cpp` |
"""
BENCHMARKS = "kelo_tool_benchmark {tree}/libs/kelo_tool_benchmark\n"

# Each stale variant: the text replaced, its replacement, and what the one fault names.
STALE = [
    ("run --verbose ", "run --verbos ", "the client has no option --verbos"),
    ("`--loglevel <name>`", "`--level <name>`", "the client has no option --level"),
    ("scripts/dev run --version`", "scripts/dev run --versions`", "the client has no option --versions"),
    ("`corvane --password secret`", "`corvane --passwd secret`", "the client has no option --passwd"),
    ("`scripts/dev demo -j 4`", "`scripts/dev e2e -j 4`", "scripts/dev has no mode e2e"),
    ("`scripts/dev demo --corpus`", "`scripts/dev demo --fast`", "scripts/dev knows no option --fast"),
    ("`CORVANE_AUDIO_BACKEND=null`", "`CORVANE_AUDIO_DEVICE=null`", "CORVANE_AUDIO_DEVICE: named nowhere"),
    ("and RUZAZU_VERBOSE are", "and RUZAZU_NOISY are", "RUZAZU_NOISY: named nowhere"),
    ("`build/demo/logs/`", "`build/play/logs/`", "scripts/dev builds no tree build/play"),
    ("`libs/libkelo/src/shell/`,", "`libs/libkelo/src/cli/`,", "libs/libkelo/src/cli/: no such folder"),
    ("`libs/<library>/src/`", "`libs/<library>/source/`", "libs/<library>/source/: no such folder"),
    ("`icons.txt`", "`icon_table.txt`", "icon_table.txt: no file of that name"),
    ("`corvane_tool_test`", "`corvane_tool_tests`", "corvane_tool_tests: no such test"),
    ("`kelobase_tool_canary`", "`kelobase_tools_canary`", "kelobase_tools_canary: no such test"),
    ("benchmark\n`kelo_tool_benchmark`", "benchmark\n`kelo_tools_benchmark`", "kelo_tools_benchmark: the build registers no"),
]


class CheckReadmeTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.write("scripts/dev", DEV)
        self.write("libs/libkelo/src/shell/command_line_options.cpp", OPTIONS)
        self.write("libs/libkelo/src/audio/backend.cpp", SOURCE)
        self.write("apps/tool/icons.txt", "")
        self.write("libs/libkelobase/CMakeLists.txt", "if(CORVANE_SANITIZE_THREAD)\n"
                   "    add_test(NAME kelobase_tool_canary COMMAND canary)\nendif()\n")
        self.benchmarks = self.write("build/test/benchmarks.txt",
                                     BENCHMARKS.format(tree=os.path.join(self.root, "build/test")))

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def faults(self, text):
        readme = self.write("README.md", text)
        return check_readme.Checker(self.root, readme, self.benchmarks, {"corvane_tool_test"}).run()

    def test_good_readme_passes(self):
        self.assertEqual(self.faults(GOOD), [])

    def test_each_stale_name_fails_alone(self):
        for old, new, named in STALE:
            with self.subTest(new=new):
                self.assertIn(old, GOOD)
                faults = self.faults(GOOD.replace(old, new, 1))
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(named, faults[0])

    def test_fault_names_its_line(self):
        faults = self.faults(GOOD.replace("`--verbose`", "`--verbos`"))
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith(os.path.join(self.root, "README.md") + ":9:"), faults[0])

    def test_benchmark_table_follows_the_build(self):
        row = "| `kelo_tool_benchmark` | `libs/libkelo/src/shell/command_line_options.cpp` |\n"
        faults = self.faults(GOOD.replace(row, row.replace("kelo_tool_benchmark", "old_benchmark")))
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("lacks kelo_tool_benchmark", faults[0])
        self.assertIn(":20: the benchmark table lists old_benchmark", faults[1])
        # The path below the build tree names the program as well as its name.
        self.assertEqual(self.faults(GOOD.replace("| `kelo_tool_benchmark` |", "| `libs/kelo_tool_benchmark` |")), [])

    def test_fenced_comment_is_not_read(self):
        self.assertEqual(self.faults(GOOD.replace("# start it", "# start it with --anything")), [])


if __name__ == "__main__":
    unittest.main()
