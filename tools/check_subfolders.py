#!/usr/bin/env python3
"""Checks the order of the topic subfolders inside each layer of src/.

tools/subfolder_order.txt lists, for each layer, its subfolders from the
lowest to the highest.  A file includes headers of its own subfolder and of
the subfolders before it in that list, never of one after it; every subfolder
in the tree is listed; a layer missing from the list fails the check.

Usage: tools/check_subfolders.py [--order FILE] [--graph] [SRC]
       tools/check_subfolders.py --self-test
  --graph   print each layer's subfolder includes (from -> to: count) too
"""
import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
LAYERS = ["platform", "util", "store", "model", "controls", "app", "trade",
          "output", "finance", "organizer", "online", "shell"]


def read_order(path):
    orders = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            layer, _, rest = line.partition(":")
            names = rest.split()
            if not _ or not names:
                sys.exit(f"{path}:{number}: expected 'layer: subfolder ...'")
            if len(set(names)) != len(names):
                sys.exit(f"{path}:{number}: a subfolder is listed twice")
            orders[layer.strip()] = names
    return orders


def subfolder_of(parts):
    """The subfolder of a path below a layer's folder (parts without the layer)."""
    return parts[0] if len(parts) > 1 else "."


def self_test():
    import subprocess
    import tempfile

    def tree(base, files, order):
        for path, text in files.items():
            full = os.path.join(base, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(base, "order.txt"), "w", encoding="utf-8") as f:
            f.write(order)

    def run(base):
        done = subprocess.run([sys.executable, os.path.abspath(__file__), "--order",
                               os.path.join(base, "order.txt"), os.path.join(base, "src")],
                              capture_output=True, text=True)
        return done.returncode, done.stdout

    sound = {"util/text/a.h": "#include <string>\n",
             "util/lists/b.h": '#include "util/text/a.h"\n',
             "util/lists/ui/c.cpp": '#include "util/lists/b.h"\n#include "util/d.h"\n',
             "util/d.h": "\n"}
    cases = [
        ("sound", sound, "util: . text lists\n", 0, "subfolders: ok"),
        ("include of a later subfolder", dict(sound, **{"util/text/e.cpp": '#include "util/lists/b.h"\n'}),
         "util: . text lists\n", 1, "util/text/e.cpp:1: text includes lists"),
        ("subfolder not listed", sound, "util: . text\n", 1, "util/lists: not in the order"),
        ("layer not listed", sound, "store: .\n", 1, "util: no order"),
    ]
    failures = 0
    for name, files, order, code, text in cases:
        with tempfile.TemporaryDirectory() as base:
            tree(base, files, order)
            got, out = run(base)
            if got != code or text not in out:
                print(f"FAIL {name}: exit {got}, output:\n{out}")
                failures += 1
    print("self-test: ok" if failures == 0 else f"self-test: {failures} failed")
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    parser = argparse.ArgumentParser()
    parser.add_argument("--order", default=None)
    parser.add_argument("--graph", action="store_true")
    parser.add_argument("src", nargs="?", default=None)
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    src = args.src or os.path.join(here, "..", "src")
    orders = read_order(args.order or os.path.join(here, "subfolder_order.txt"))
    status = 0
    for layer in LAYERS:
        root = os.path.join(src, layer)
        if not os.path.isdir(root):
            continue
        present = set()
        edges = collections.defaultdict(collections.Counter)
        wrong = []
        order = orders.get(layer)
        rank = {name: i for i, name in enumerate(order or [])}
        for folder, _, files in os.walk(root):
            rel = os.path.relpath(folder, root)
            parts = [] if rel == "." else rel.split(os.sep)
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                sub = subfolder_of(parts + [name])
                present.add(sub)
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1).split("/")
                        if target[0] != layer:
                            continue
                        to = subfolder_of(target[1:])
                        if to == sub:
                            continue
                        edges[sub][to] += 1
                        if order and sub in rank and to in rank and rank[to] > rank[sub]:
                            shown = os.path.relpath(path, src)
                            wrong.append(f"  {shown}:{number}: {sub} includes {to}, which comes after it")
        if order is None:
            print(f"{layer}: no order of its subfolders in the order file")
            status = 1
        else:
            missing = sorted(present - set(rank))
            for sub in missing:
                print(f"{layer}/{sub}: not in the order of {layer}'s subfolders")
                status = 1
            if wrong:
                print(f"{layer}: a subfolder includes a later one:")
                print("\n".join(wrong))
                status = 1
        if args.graph:
            print(f"{layer}:")
            for sub in sorted(edges, key=lambda s: rank.get(s, -1)):
                shown = ", ".join(f"{to} {count}" for to, count in sorted(edges[sub].items()))
                print(f"  {sub} -> {shown}")
    if status == 0:
        print("subfolders: ok")
    return status


if __name__ == "__main__":
    sys.exit(main())
