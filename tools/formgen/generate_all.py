#!/usr/bin/env python3
"""Runs every form generator of this folder into a build folder.

    generate_all.py OUTDIR

Each generator writes its files below the folder it runs in, under the
paths the sources would have them (resources/qtax/..., modules/tax/...).
They run side by side in a fresh staging folder; then every file that
differs from OUTDIR's copy is copied there and OUTDIR's files that no
generator writes any more are removed, so that a build depending on them
rebuilds only what a changed form table changed.
"""
import filecmp
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
# The folders the generators write into.
FOLDERS = ["resources/qrec", "resources/qtax", "resources/qvat", "modules/tax/attachments/print",
           "modules/tax/pit28", "modules/tax/pit36l", "modules/tax/pit37", "modules/tax/pit38"]


def run(script, stage):
    # No byte code beside the generators: the build writes nothing into the sources.
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    done = subprocess.run([sys.executable, os.path.join(HERE, script)], cwd=stage, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return script, done.returncode, done.stderr


def files_below(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: generate_all.py OUTDIR\n")
        return 2
    out = os.path.abspath(sys.argv[1])
    stage = out + ".stage"
    shutil.rmtree(stage, ignore_errors=True)
    for folder in FOLDERS:
        os.makedirs(os.path.join(stage, folder))
    scripts = sorted(n for n in os.listdir(HERE) if n.endswith(".py") and n != os.path.basename(__file__))
    failed = False
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for script, code, err in pool.map(lambda s: run(s, stage), scripts):
            if code != 0:
                failed = True
                sys.stderr.write("%s failed:\n%s\n" % (script, err))
    if failed:
        return 1
    made = files_below(stage)
    os.makedirs(out, exist_ok=True)
    for rel in sorted(files_below(out) - made):
        os.remove(os.path.join(out, rel))
    for rel in sorted(made):
        target = os.path.join(out, rel)
        source = os.path.join(stage, rel)
        if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)
    shutil.rmtree(stage)
    return 0


if __name__ == "__main__":
    sys.exit(main())
