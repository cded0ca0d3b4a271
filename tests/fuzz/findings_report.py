#!/usr/bin/python3
"""Runs a fuzz target once on each input it saved (crash-, leak-, timeout-,
oom- files) and tells the faults apart: the kind (sanitizer report, engine
fatal exit, broken promise of the key translator, time-out) and the first
frame of the system's own code.  Prints one block per fault, with the
number of inputs that showed it and the one that is kept; the other inputs
of the same fault are removed.

    findings_report.py TARGET_PROGRAM FINDING...
"""
import os
import re
import subprocess
import sys

OWN_CODE = ("/env/", "/platform/", "/common/", "/main/", "/modules/")
FRAME = re.compile(r"#\d+ 0x[0-9a-f]+ in (.+?) (/\S+?:\d+)(?::\d+)?$")


def where(path):
    """The path from the checkout's top folder."""
    for marker in OWN_CODE + ("/tests/",):
        i = path.rfind(marker)
        if i >= 0:
            return path[i + 1:]
    return path


def analyse(program, finding):
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "abort_on_error=1"
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
    try:
        text = subprocess.run([program, "-timeout=20", finding], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace", env=env,
                              timeout=300).stdout
    except subprocess.TimeoutExpired:
        text = "ALARM: working on the last Unit for over 300 seconds"
    lines = text.splitlines()
    kind, detail = "unknown", []
    for i, line in enumerate(lines):
        if line.startswith("fuzz: engine fatal exit:"):
            kind = "engine fatal exit"
            for more in lines[i + 1:]:
                if more.startswith("==") or not more.strip():
                    break
                detail.append(more.strip())
            break
        if line.startswith("fuzz: key translation:"):
            kind, detail = "key translation", [line[len("fuzz: key translation: "):]]
            break
        m = re.search(r"ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): (.*)", line)
        if m and "deadly signal" not in m.group(2):
            kind, detail = m.group(1), [m.group(2).split(" on address")[0]]
            break
        m = re.search(r"runtime error: (.*)", line)
        if m:
            kind, detail = "UndefinedBehaviorSanitizer", [m.group(1)]
            break
        if "ALARM: working on the last Unit" in line:
            kind, detail = "time-out", [line.strip()]
            break
    frames = [FRAME.search(l.strip()) for l in lines]
    frames = [(f.group(1), where(f.group(2))) for f in frames if f]
    # The engine's fatal exit is where every such fault ends: its caller
    # tells them apart.
    own = [f for f in frames if any(m in "/" + f[1] for m in OWN_CODE) and not f[0].startswith("EngineFatal(")]
    first = own[0] if own else (frames[0] if frames else ("?", "?"))
    stack = [f"{fn} {path}" for fn, path in (own or frames)[:8]]
    return (kind, " ".join(detail), first[0]), stack


def main():
    program, findings = sys.argv[1], sys.argv[2:]
    faults = {}
    for finding in sorted(findings):
        key, stack = analyse(program, finding)
        faults.setdefault(key, []).append((finding, stack))
    for (kind, detail, function), inputs in faults.items():
        kept, stack = inputs[0]
        print(f"  {kind}: {detail}" if detail else f"  {kind}")
        print(f"    in {function}; {len(inputs)} input(s), kept {kept}")
        for frame in stack:
            print(f"      {frame}")
        for other, _ in inputs[1:]:
            os.remove(other)
    return 0


if __name__ == "__main__":
    sys.exit(main())
