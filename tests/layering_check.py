#!/usr/bin/python3
"""The layering, as the compiler sees it: a source of each library, compiled with that library's
own flags (compile_commands.json of the build), finds the headers of the libraries it links and
does not find those of the libraries above it.

usage: layering_check.py BUILD_DIR
"""
import json
import os
import shlex
import subprocess
import sys

# (a source of the library, a header it may include, a header it must not find)
CASES = [
    ("base/coding.cc", "base/error.h", "env/env.h"),
    ("env/env.cc", "base/error.h", "stats/merge.h"),
    ("stats/merge.cc", "env/env.h", "recorder/results_log.h"),
    ("stats/merge.cc", "env/env.h", "utilities/ranking.h"),
    ("recorder/results_log.cc", "stats/merge.h", "utilities/ranking.h"),
    ("recorder/results_log.cc", "stats/merge.h", "recorder/window/form1.h"),
    ("utilities/ranking.cc", "stats/merge.h", "recorder/results_log.h"),
    ("utilities/ranking.cc", "stats/merge.h", "site/site.h"),
    ("site/site.cc", "recorder/results_log.h", "cli/arguments.h"),
]


def main():
    build_dir = sys.argv[1]
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    failures = []
    for source, allowed, forbidden in CASES:
        path = os.path.join(source_dir, source)
        entry = next((c for c in commands if os.path.realpath(c["file"]) == path), None)
        if entry is None:
            failures.append(f"{source}: not in compile_commands.json")
            continue
        words = shlex.split(entry["command"])
        flags = [w for w in words[1:] if w.startswith(("-I", "-isystem", "-std=", "-D"))]
        for header, found in ((allowed, True), (forbidden, False)):
            run = subprocess.run(
                [words[0], *flags, "-fsyntax-only", "-x", "c++", "-include", header, "/dev/null"],
                cwd=entry["directory"], capture_output=True, text=True)
            missing = f"{header}: No such file or directory" in run.stderr
            if found and run.returncode != 0:
                failures.append(f"{source} cannot include {header}:\n{run.stderr}")
            if not found and not missing:
                failures.append(f"{source} can include {header}, above its library")
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} cases checked, {len(failures)} wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
