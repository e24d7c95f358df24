#!/usr/bin/env python3
"""Tests of scripts/include-graph.py: small trees, each with its own layer
table, checked by the script as CI runs it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "include-graph.py")

TABLE = """# Notes

| directory | builds on |
|---|---|
| `low/value` | — |
| `low/dos` | `low/value` |
| `low/gui` | `low/dos` |
| `mid` | `low` |
| `top` | `mid` |
| `side` | `low/value` |
| `tests/support` | `low` |
| `tests/e2e` | `top`, `tests/support` |
| `tests/support/db` | `tests/support`, `mid` |
| `side/tests` | `top` |

Text after the table.
"""

# (name, files {path: text}, exit code, texts the output must hold)
CASES = [
    ("an include down through two arrows passes",
     {"top/a.cpp": '#include "low/value/v.h"\n', "low/value/v.h": ""},
     0, ["top -> low/value  1", "no include runs against"]),
    ("an include up runs against the layers",
     {"low/dos/d.h": '#include "low/value/v.h"\n#include "mid/m.h"\n', "low/value/v.h": "", "mid/m.h": ""},
     1, ['low/dos/d.h:2: low/dos -> mid: #include "mid/m.h"', "low/dos -> mid  1   <- against the layers"]),
    ("an include sideways runs against the layers",
     {"side/s.cpp": '#include "low/dos/d.h"\n', "low/dos/d.h": ""},
     1, ["side/s.cpp:1: side -> low/dos"]),
    ("an entry names every directory under it",
     {"mid/m.cpp": '#include "low/gui/g.h"\n', "low/gui/g.h": ""},
     0, ["mid -> low/gui  1"]),
    ("an include beside the file is found there first",
     {"low/value/v.cpp": '#include "mid/m.h"\n', "low/value/mid/m.h": "", "mid/m.h": ""},
     0, []),
    ("a generated file is no edge",
     {"low/value/v.cpp": '#include "version.inc"\n'},
     0, []),
    ("tests see the shared test support and the fixtures of what they build on",
     {"mid/tests/t.cpp": '#include "tests/support/tmp.h"\n#include "low/dos/tests/scratch.h"\n#include "mid/m.h"\n',
      "tests/support/tmp.h": "", "low/dos/tests/scratch.h": "", "mid/m.h": ""},
     0, ["mid/tests -> tests/support  1", "mid/tests -> low/dos/tests  1"]),
    ("the end-to-end tests see the fixtures of what they build on",
     {"tests/e2e/top/t.cpp": '#include "mid/tests/fixture.h"\n#include "tests/support/tmp.h"\n',
      "mid/tests/fixture.h": "", "tests/support/tmp.h": ""},
     0, ["tests/e2e -> mid/tests  1", "tests/e2e -> tests/support  1"]),
    ("the end-to-end tests do not see the fixtures of what they do not build on",
     {"tests/e2e/side/t.cpp": '#include "side/tests/fixture.h"\n', "side/tests/fixture.h": ""},
     1, ['tests/e2e/side/t.cpp:1: tests/e2e -> side/tests: #include "side/tests/fixture.h"']),
    ("the code itself does not see the fixtures of what it builds on",
     {"top/t.cpp": '#include "mid/tests/fixture.h"\n', "mid/tests/fixture.h": ""},
     1, ['top/t.cpp:1: top -> mid/tests']),
    ("a part of the test support serves the tests of what may include what it builds on",
     {"top/tests/t.cpp": '#include "tests/support/db/db.h"\n', "low/dos/tests/t.cpp": '#include "tests/support/db/db.h"\n',
      "tests/support/db/db.h": '#include "mid/m.h"\n#include "tests/support/tmp.h"\n', "mid/m.h": "", "tests/support/tmp.h": ""},
     1, ["top/tests -> tests/support/db  1\n", "low/dos/tests/t.cpp:1: low/dos/tests -> tests/support/db",
         "tests/support/db -> tests/support  1\n"]),
    ("the code itself does not see the test support",
     {"mid/m.cpp": '#include "tests/support/tmp.h"\n', "tests/support/tmp.h": ""},
     1, ["mid/m.cpp:1: mid -> tests/support"]),
    ("tests do not see what their directory may not",
     {"low/dos/tests/t.cpp": '#include "mid/m.h"\n', "mid/m.h": ""},
     1, ["low/dos/tests/t.cpp:1: low/dos/tests -> mid"]),
    ("a row for the tests adds to them",
     {"side/tests/t.cpp": '#include "top/t.h"\n', "top/t.h": ""},
     0, ["side/tests -> top  1"]),
    ("a fuzz target counts as tests",
     {"low/dos/fuzz/f.cpp": '#include "tests/support/fuzz.h"\n', "tests/support/fuzz.h": ""},
     0, ["low/dos/tests -> tests/support  1"]),
    ("tests in a subdirectory the table does not name are their directory's tests",
     {"mid/part/tests/t.cpp": '#include "tests/support/tmp.h"\n', "tests/support/tmp.h": ""},
     0, ["mid/tests -> tests/support  1"]),
    ("a directory the table does not place fails",
     {"elsewhere/e.cpp": '#include "low/value/v.h"\n', "low/value/v.h": ""},
     1, ["elsewhere/: a directory the layer table of DESIGN.md does not place"]),
]


def run_script(root, *args):
    return subprocess.run([sys.executable, SCRIPT, "--root", root, *args], capture_output=True, text=True)


def make_tree(root, files, design=TABLE):
    subprocess.run(["git", "init", "-q", root], check=True)
    with open(os.path.join(root, "DESIGN.md"), "w") as out:
        out.write(design)
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as out:
            out.write(text)


class IncludeGraphTest(unittest.TestCase):
    def test_cases(self):
        for name, files, code, texts in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                result = run_script(root)
                output = result.stdout + result.stderr
                self.assertEqual(result.returncode, code, output)
                for text in texts:
                    self.assertIn(text, output)

    def test_quiet_prints_only_faults(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {"top/a.cpp": '#include "low/value/v.h"\n', "low/value/v.h": ""})
            result = run_script(root, "--quiet")
            self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))

    def test_bad_tables_stop_with_a_message(self):
        for name, design, text in [
            ("no table", "# Notes\n", "no table headed | directory | builds on |"),
            ("an unknown entry", "| directory | builds on |\n|---|---|\n| `a` | `b` |\n",
             "a builds on b, which no row names"),
            ("tests of nothing", "| directory | builds on |\n|---|---|\n| `a` | — |\n| `b/tests` | `a` |\n",
             "b/tests are the tests of a directory no row names"),
        ]:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, {}, design)
                result = run_script(root)
                self.assertEqual(result.returncode, 1)
                self.assertIn(text, result.stderr)


if __name__ == "__main__":
    unittest.main()
