#!/usr/bin/env python3
"""tools/make_all, run into an empty folder, makes the committed assets/ again: every file
it writes equals the committed one byte for byte, it writes no file that is not committed,
and every committed file is either made by it or listed in tools/handwritten.txt (and not
both).

The sounds are compared byte for byte like the rest: their tools run with fixed seeds.
"""
import os
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
NAMES_ONLY = ()  # paths compared by name only (none now)


def files(root):
    found = set()
    for d, _, names in os.walk(root):
        for n in names:
            found.add(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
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
    missing = [t for t in ("sox", "espeak-ng", "oggenc") if shutil.which(t) is None]
    if missing:
        print(f"{' and '.join(missing)} not found: run scripts/bootstrap --tools")
        return 1
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run(make_all + [out, "--generated-only"], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            print(f"tools/make_all failed (exit {run.returncode})")
            return 1
        made, committed = files(out), files(ASSETS)
        faults = []
        faults += [f"{f}: made by a tool but not committed" for f in sorted(made - committed)]
        faults += [f"{f}: committed, but no tool makes it and tools/handwritten.txt does not list it"
                   for f in sorted(committed - made - handwritten)]
        faults += [f"{f}: listed as hand-written, but a tool makes it" for f in sorted(made & handwritten)]
        for f in sorted(made & committed):
            if f.startswith(NAMES_ONLY):
                if os.path.getsize(os.path.join(out, f)) == 0:
                    faults.append(f"{f}: made empty")
                continue
            with open(os.path.join(ASSETS, f), "rb") as a, open(os.path.join(out, f), "rb") as b:
                x, y = a.read(), b.read()
            if x != y:
                faults.append(f"{f}: differs from what the tools make ({first_difference(x, y)})")
    for line in faults:
        print(line)
    print(f"{len(made)} generated files compared ({sum(f.startswith(NAMES_ONLY) for f in made)} by name only), "
          f"{len(handwritten)} hand-written, {len(faults)} faults")
    if faults:
        print("Run tools/make_all and commit what it writes, or change the tool, not the file "
              "(tools/README.md).")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
