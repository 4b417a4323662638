#!/usr/bin/env python3
"""Fails on an include circle in engine/ and src/, between files or between folders, and on an
include from a lower layer to a higher one.

A file and the files of the same name beside it (x.h, x.cpp) count as one: a circle through a
header and the source that goes with it is still a circle. Usage: include_check.py [ROOT]
(default: the repository this script lives in); --self-test checks the checker on small trees.
"""
import os
import re
import sys
import tempfile

# From the bottom up: a folder may include its own layer and the layers below it.
LAYERS = ["engine", "bridge", "toolkit", "promotion", "photo", "levels", "app", "game"]
# Where each layer's folder is, and how its includes are spelled ("toolkit/x.h").
FOLDERS = {"engine": "engine", **{layer: "src/" + layer for layer in LAYERS[1:]}}
# Circles known and left for now, each by its exact members: reported, but not a failure. One that
# gains or loses a member is a new circle.
KNOWN_CIRCLES = []
# Quoted and angled: a layer's file included as <toolkit/x.h> counts as well.
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def layer_of(path):
    for layer, folder in FOLDERS.items():
        if path == folder or path.startswith(folder + "/"):
            return layer
    return None


def read_includes(root):
    """Every source file of the layers (relative path) → the layer files it includes."""
    files = {}
    for folder in FOLDERS.values():
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    files[os.path.relpath(os.path.join(directory, name), root)] = []
    problems = []
    for path in sorted(files):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                spelled = match.group(1)
                # A relative path reaches past the include folders, so the build cannot refuse it.
                if ".." in spelled.split("/"):
                    problems.append(f"{path}:{number}: includes \"{spelled}\" by a relative path; "
                                    "name it from its layer's folder (\"toolkit/x.h\")")
                    continue
                first = spelled.split("/", 1)[0]
                if first in FOLDERS and "/" in spelled:
                    target = FOLDERS[first] + "/" + spelled.split("/", 1)[1]
                else:
                    target = os.path.normpath(os.path.join(os.path.dirname(path), spelled))
                if target in files:
                    files[path].append((target, number))
                elif first in FOLDERS:
                    problems.append(f"{path}:{number}: includes \"{spelled}\", which is no file of {FOLDERS[first]}/")
    return files, problems


def unit_of(path):
    """A file's unit: its folder and its name without the suffix."""
    return os.path.splitext(path)[0]


def circles(edges):
    """The strongly connected parts of more than one node (or a node on itself), each sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    nodes = sorted(set(edges) | {n for targets in edges.values() for n in targets})

    def visit(start):
        # Iterative Tarjan, so deep trees do not reach Python's recursion limit.
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1 or node in edges.get(node, ()):
                    found.append(sorted(part))

    for node in nodes:
        if node not in index:
            visit(node)
    return sorted(found)


def check(root, known=()):
    """The problems found, and the known circles met (which are no problem)."""
    files, problems = read_includes(root)
    unit_edges, folder_edges, where = {}, {}, {}
    for path, includes in files.items():
        for target, number in includes:
            source_layer, target_layer = layer_of(path), layer_of(target)
            if LAYERS.index(target_layer) > LAYERS.index(source_layer):
                problems.append(f"{path}:{number}: {source_layer} includes {target} of the higher layer {target_layer}")
            a, b = unit_of(path), unit_of(target)
            if a != b:
                unit_edges.setdefault(a, set()).add(b)
                where.setdefault((a, b), f"{path}:{number}")
            fa, fb = os.path.dirname(path), os.path.dirname(target)
            if fa != fb:
                folder_edges.setdefault(fa, set()).add(fb)
                where.setdefault((fa, fb), f"{path}:{number}")

    def describe(kind, part, edges):
        inside = set(part)
        links = [f"    {where[(a, b)]} → {b}" for a in part for b in sorted(edges.get(a, ())) if b in inside]
        return f"include circle between {kind}: " + " ↔ ".join(part) + "\n" + "\n".join(links)

    met = []
    for kind, edges in (("files", unit_edges), ("folders", folder_edges)):
        for part in circles(edges):
            (met if part in known else problems).append(describe(kind, part, edges))
    return problems, met


def self_test():
    """The checker finds each kind of fault in a small tree, and passes a clean one."""
    cases = {
        "clean": ({"engine/a.h": "", "src/toolkit/t.h": '#include "engine/a.h"',
                   "src/toolkit/t.cpp": '#include "toolkit/t.h"\n#include "toolkit/u.h"',
                   "src/toolkit/u.h": "", "src/game/g.cpp": '#include "toolkit/t.h"'}, []),
        "up a layer": ({"engine/a.h": '#include "toolkit/t.h"', "src/toolkit/t.h": ""}, ["higher layer toolkit"]),
        "file circle through a source": ({"src/levels/kit/d.h": "", "src/levels/kit/d.cpp": '#include "levels/kit/e.h"',
                                          "src/levels/kit/e.h": '#include "levels/kit/d.h"'},
                                         ["circle between files: src/levels/kit/d ↔ src/levels/kit/e"]),
        "folder circle": ({"src/levels/a/x.h": '#include "levels/b/y.h"', "src/levels/b/y.h": "",
                           "src/levels/b/z.cpp": '#include "levels/a/w.h"', "src/levels/a/w.h": ""},
                          ["circle between folders: src/levels/a ↔ src/levels/b"]),
        "missing file": ({"src/app/m.cpp": '#include "app/gone.h"'}, ["no file of src/app/"]),
        "relative path": ({"src/toolkit/t.cpp": '#include "../app/a.h"', "src/app/a.h": ""}, ["by a relative path"]),
        "angled up a layer": ({"engine/a.h": "#include <toolkit/t.h>", "src/toolkit/t.h": ""}, ["higher layer toolkit"]),
        "system headers": ({"engine/a.h": "#include <string>\n#include <gtest/gtest.h>"}, []),
    }
    # A known circle is no problem; one grown by a member is.
    known = [["engine/a", "engine/b"]]
    pair = {"engine/a.h": "", "engine/a.cpp": '#include "engine/b.h"', "engine/b.h": "", "engine/b.cpp": '#include "engine/a.h"'}
    cases["known circle"] = (pair, [])
    cases["known circle grown"] = ({**pair, "engine/b.cpp": '#include "engine/a.h"\n#include "engine/c.h"',
                                    "engine/c.h": "", "engine/c.cpp": '#include "engine/b.h"'},
                                   ["circle between files: engine/a ↔ engine/b ↔ engine/c"])
    failed = 0
    for name, (tree, expected) in cases.items():
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text + "\n")
            found, _ = check(root, known)
        ok = (not found) if not expected else all(any(e in p for p in found) for e in expected) and len(found) == len(expected)
        if not ok:
            failed += 1
            print(f"self-test {name}: expected {expected or 'nothing'}, found {found or 'nothing'}")
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    roots = [a for a in argv[1:] if not a.startswith("--")]
    root = roots[0] if roots else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems, met = check(root, KNOWN_CIRCLES)
    for circle in met:
        print("known, left for now: " + circle.splitlines()[0])
    for problem in problems:
        print(problem)
    if problems:
        print(f"include check: {len(problems)} problem(s); the layers, lowest first: {' < '.join(LAYERS)}")
        return 1
    print("include check: no circle, no include up a layer")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
