#!/usr/bin/env python3
"""Prints the include graph between the source directories and checks it
against the layers DESIGN.md allows.

Every #include "..." of a C++ file in the tree is resolved as the compiler
resolves it (beside the including file first, then from the repository
root) and counted as an edge from the including file's directory to the
included file's directory. A directory is the longest entry of DESIGN.md's
table "| directory | builds on |" that holds the file; its tests (tests/
and fuzz/ under it) are a directory of their own.

A directory may include itself and what it builds on, and through each of
those everything below it. The tests of a directory may include what the
directory may, the directory itself, and the shared test support:
tests/support for every test, a part of it under tests/support/ for the
tests of a directory that may include what the part builds on. A table row for the tests (`dictionary/tests`) adds to that.
Both the tests of a directory and a directory under the top-level tests/
(the end-to-end tests) may also include the test fixtures of what they
may include.

Prints one line per edge, then every include that runs against the table.
Exits 1 on such an include or on a file in a directory the table does not
place, 0 otherwise.

  scripts/include-graph.py [--root DIR] [--design FILE] [--quiet]
"""
import argparse
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TEST_PARTS = ("tests", "fuzz")
NONE_CELLS = ("", "-", "—", "nothing")


def read_table(design_path):
    """The rows of the table headed "| directory | builds on |": a dict
    from a directory to the directories it builds on."""
    rows = {}
    in_table = False
    if not os.path.isfile(design_path):
        sys.exit(f"{design_path}: no such file")
    with open(design_path, encoding="utf-8") as design:
        for line in design:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if not in_table:
                if line.lstrip().startswith("|") and [c.lower() for c in cells] == ["directory", "builds on"]:
                    in_table = True
                continue
            if not line.lstrip().startswith("|"):
                break
            if set("".join(cells)) <= set("-: "):
                continue  # the line under the header
            if len(cells) != 2:
                sys.exit(f"{design_path}: a row of the layer table has not two cells: {line.strip()}")
            directory = cells[0].strip("`")
            below = [] if cells[1] in NONE_CELLS else [c.strip().strip("`") for c in cells[1].split(",")]
            rows[directory] = [b for b in below if b]
    if not rows:
        sys.exit(f"{design_path}: no table headed | directory | builds on |")
    return rows


def covers(entry, directory):
    """An entry of the table names a directory and everything under it."""
    return directory == entry or directory.startswith(entry + "/")


class Layers:
    """The table's rows: the directories, and the rows for the tests of a
    directory (a name ending in /tests), which only add to those tests."""

    def __init__(self, rows):
        self.dirs = {d: b for d, b in rows.items() if not is_tests(d)}
        self.test_rows = {d: b for d, b in rows.items() if is_tests(d)}
        self.nodes = sorted(self.dirs, key=len, reverse=True)
        for directory, below in rows.items():
            for b in below:
                if not self.expand(b):
                    sys.exit(f"layer table: {directory} builds on {b}, which no row names")
        for tests in self.test_rows:
            if tests[: -len("/tests")] not in self.dirs:
                sys.exit(f"layer table: {tests} are the tests of a directory no row names")
        self.support = set(self.expand("tests/support"))
        self._reach = {}

    def node_of(self, path):
        """The directory (or the tests of one) that holds a file, or None."""
        directory = os.path.dirname(path)
        for node in self.nodes:
            if covers(node, directory):
                rest = directory[len(node):].strip("/").split("/")
                return node + "/tests" if any(part in TEST_PARTS for part in rest) else node
        return None

    def expand(self, entry):
        """The directories an entry names: itself, or every one under it."""
        return [n for n in self.dirs if covers(entry, n)]

    def reach(self, node):
        """Every directory a directory may include, itself too."""
        if node not in self._reach:
            self._reach[node] = {node}  # a cycle in the table ends here
            seen = {node}
            for entry in self.dirs.get(node, []):
                for below in self.expand(entry):
                    seen |= self.reach(below)
            self._reach[node] = seen
        return self._reach[node]

    def support_allowed(self, support, owner):
        """The shared test support (tests/support) serves every test; a part
        of it under tests/support/ serves the tests of a directory that may
        include what that part builds on."""
        if support == "tests/support":
            return True
        return all(below in self.support or below in self.reach(owner)
                   for entry in self.dirs[support] for below in self.expand(entry))

    def allowed(self, source, target):
        if not is_tests(source):
            ok = self.reach(source)
            # the top-level tests/ holds only test code: a directory there (the
            # end-to-end tests) also sees the test fixtures of what it may include
            return target in ok or (covers("tests", source) and is_fixture_of(target, ok))
        owner = source[: -len("/tests")]
        ok = self.reach(owner) | {s for s in self.support if self.support_allowed(s, owner)}
        for entry in self.test_rows.get(source, []):
            for below in self.expand(entry):
                ok |= self.reach(below)
        # the tests of a directory also see the test fixtures of what they may include
        return target in ok or is_fixture_of(target, ok)


def is_tests(name):
    return name.rsplit("/", 1)[-1] == "tests"


def is_fixture_of(target, directories):
    """The target is the tests of one of the directories."""
    return is_tests(target) and target[: -len("/tests")] in directories


def tree_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit(f"git ls-files failed in {root}: {listed.stderr.strip()}")
    return sorted(p for p in listed.stdout.splitlines()
                  if p.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, p)))


def resolve(root, path, name, known):
    beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
    if beside in known:
        return beside
    from_root = os.path.normpath(name)
    if from_root in known:
        return from_root
    return None  # a generated file, or one outside the tree


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--design", default=None, help="the design notes (default ROOT/DESIGN.md)")
    parser.add_argument("--quiet", action="store_true", help="print only what runs against the table")
    args = parser.parse_args()
    root = args.root
    layers = Layers(read_table(args.design or os.path.join(root, "DESIGN.md")))

    files = tree_files(root)
    known = set(files)
    edges = {}
    faults = []
    unplaced = set()
    for path in files:
        source = layers.node_of(path)
        if source is None:
            unplaced.add(os.path.dirname(path))
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = resolve(root, path, match.group(1), known)
                if included is None:
                    continue
                target = layers.node_of(included)
                if target is None:
                    unplaced.add(os.path.dirname(included))
                    continue
                if target == source:
                    continue
                edges[(source, target)] = edges.get((source, target), 0) + 1
                if not layers.allowed(source, target):
                    faults.append(f"{path}:{number}: {source} -> {target}: #include \"{match.group(1)}\"")

    if not args.quiet:
        print("include graph (directory -> directory, includes):")
        for (source, target), count in sorted(edges.items()):
            mark = "" if layers.allowed(source, target) else "   <- against the layers"
            print(f"  {source} -> {target}  {count}{mark}")
    for directory in sorted(unplaced):
        print(f"{directory}/: a directory the layer table of DESIGN.md does not place", file=sys.stderr)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults or unplaced:
        print(f"{len(faults)} include(s) against the layers of DESIGN.md, "
              f"{len(unplaced)} directory(ies) it does not place", file=sys.stderr)
        return 1
    if not args.quiet:
        print("no include runs against the layers of DESIGN.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
