#!/usr/bin/env python3
"""tools/make_all, run into an empty folder, makes the committed assets/ again: every file
it writes equals the committed one byte for byte, it writes no file that is not committed,
and every committed file is either made by it or listed in tools/handwritten.txt (and not
both).

The sounds are made by make_all too, but are left out here: sox dithers with a random seed,
so a run writes other bytes than the last one; the other tools are deterministic.
"""
import os
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
LEFT_OUT = ("sounds/",)


def files(root):
    found = set()
    for d, _, names in os.walk(root):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/")
            if not rel.startswith(LEFT_OUT):
                found.add(rel)
    return found


def first_difference(a, b):
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f"line {i + 1}: committed {x[:120]!r}, made {y[:120]!r}"
    return f"committed {len(la)} lines, made {len(lb)}"


def main():
    make_all = [sys.executable, os.path.join(REPO, "tools", "make_all")]
    handwritten = set(subprocess.run(make_all + ["--list-handwritten"], check=True, capture_output=True,
                                     text=True).stdout.split())
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(make_all + [out, "--generated-only", "--skip", "sounds"], check=True,
                       stdout=subprocess.DEVNULL)
        made, committed = files(out), files(ASSETS)
        faults = []
        faults += [f"{f}: made by a tool but not committed" for f in sorted(made - committed)]
        faults += [f"{f}: committed, but no tool makes it and tools/handwritten.txt does not list it"
                   for f in sorted(committed - made - handwritten)]
        faults += [f"{f}: listed as hand-written, but a tool makes it" for f in sorted(made & handwritten)]
        for f in sorted(made & committed):
            with open(os.path.join(ASSETS, f), "rb") as a, open(os.path.join(out, f), "rb") as b:
                x, y = a.read(), b.read()
            if x != y:
                faults.append(f"{f}: differs from what the tools make ({first_difference(x, y)})")
    for line in faults:
        print(line)
    print(f"{len(made)} generated files compared, {len(handwritten)} hand-written, {len(faults)} faults")
    if faults:
        print("Run tools/make_all and commit what it writes, or change the tool, not the file "
              "(tools/README.md).")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
