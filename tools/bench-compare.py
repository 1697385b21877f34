#!/usr/bin/env python3
"""Compares two builds of the game side by side on one pinned core.

    tools/bench-compare.py --base COMMIT [--build DIR] [--runs N] [--core C] [--filter REGEX]

The base commit is built in a temporary git worktree under /tmp (kept for the next comparison of
the same commit), with this tree's benchmark sources put in place of its own where they compile,
so both builds run the same measured code; otherwise it runs its own benchmarks. Then, in RUNS
interleaved pairs (base first in odd pairs, this build first in even ones), each build runs the
benchmarks and every script of bench/scenarios/ pinned with taskset to one core. The table gives
each figure's median and spread ((max - min) / median) for both builds and their ratio.

Scripts are timed as a whole process and by the program's own --stats line. A script with a
"# bench: per frame" line is also run cut off before it; the difference of the two program wall
times over the frames after the line is its time per frame.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JOBS = "3"
PER_FRAME_MARK = "# bench: per frame"
# Benchmark counters worth a row of their own.
COUNTERS = ("allocs_per_frame", "per_component", "seeing", "engaging")


def say(msg):
    print(f"bench-compare: {msg}", file=sys.stderr, flush=True)


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def configure_and_build(src, build):
    if not os.path.exists(os.path.join(build, "build.ninja")):
        env = dict(os.environ, CMAKE_CXX_COMPILER_LAUNCHER=os.environ.get("CMAKE_CXX_COMPILER_LAUNCHER", "ccache"))
        run(["cmake", "-S", src, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
             "-DFIELDOPS_BENCH=ON"], env=env, stdout=subprocess.DEVNULL)
    return subprocess.run(["cmake", "--build", build, "-j", JOBS, "--target", "fieldops", "fieldops_bench"],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def build_base(commit):
    sha = run(["git", "-C", ROOT, "rev-parse", "--short=10", commit], stdout=subprocess.PIPE,
              text=True).stdout.strip()
    tree = os.path.join(tempfile.gettempdir(), f"fieldops-bench-base-{sha}")
    if not os.path.isdir(tree):
        say(f"checking out {sha} in {tree}")
        run(["git", "-C", ROOT, "worktree", "add", "--detach", tree, sha], stdout=subprocess.DEVNULL)
    build = os.path.join(tree, "build")
    # This tree's benchmarks over the base's own, when they build against it.
    run(["git", "-C", tree, "checkout", "-q", "--", "bench"])
    run(["git", "-C", tree, "clean", "-q", "-fd", "--", "bench"])
    for name in os.listdir(os.path.join(ROOT, "bench")):
        if name.endswith((".cpp", ".h")):
            shutil.copy(os.path.join(ROOT, "bench", name), os.path.join(tree, "bench", name))
    result = configure_and_build(tree, build)
    own = False
    if result.returncode != 0:
        say("this tree's benchmarks do not build against the base; it runs its own")
        run(["git", "-C", tree, "checkout", "-q", "--", "bench"])
        run(["git", "-C", tree, "clean", "-q", "-fd", "--", "bench"])
        result = configure_and_build(tree, build)
        own = True
    if result.returncode != 0:
        sys.exit(f"bench-compare: the base {sha} does not build:\n{result.stdout[-4000:]}")
    return sha, build, own


def pinned(core, cmd):
    return ["taskset", "-c", str(core)] + cmd


def bench_once(core, binary, regex, min_time):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(pinned(core, [binary, f"--benchmark_filter={regex}", f"--benchmark_min_time={min_time}",
                                     f"--benchmark_out={out.name}", "--benchmark_out_format=json"]),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = json.load(open(out.name))
    figures = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        unit = b.get("time_unit", "ns")
        figures[(b["name"], unit)] = b["real_time"]
        for counter in COUNTERS:
            if counter in b:
                # per_component is a time per component, in seconds
                scaled = (b[counter] * 1e9, "ns") if counter == "per_component" else (b[counter], "")
                figures[(f"{b['name']} {counter}", scaled[1])] = scaled[0]
    return figures


# The game is started from a small shell of its own that forks it, so the peak memory the game
# reports is its own and not this program's, which a process started straight from here inherits;
# the shell times the game from just before the fork to just after it ends.
TIMED = 's=$EPOCHREALTIME; "$@"; r=$?; e=$EPOCHREALTIME; echo "whole $s $e" >&2; exit $r'


def script_once(core, binary, script):
    done = subprocess.run(pinned(core, ["bash", "-c", TIMED, "bash", binary, "run", "--stats", script]),
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    m = re.search(r"stats: wall ([0-9.]+) ms, peak memory ([0-9.]+) MB", done.stderr)
    w = re.search(r"whole ([0-9.]+) ([0-9.]+)", done.stderr)
    if done.returncode != 0 or not m or not w:
        return None
    whole = (float(w.group(2)) - float(w.group(1))) * 1000
    return whole, float(m.group(1)), float(m.group(2))


def cut_script(path):
    """The script cut off before its per-frame mark and the frames after the mark, or None."""
    lines = open(path).read().splitlines()
    if PER_FRAME_MARK not in lines:
        return None
    at = lines.index(PER_FRAME_MARK)
    frames = sum(int(m.group(1)) for ln in lines[at:] if (m := re.match(r"\s*frames\s+(\d+)", ln)))
    if frames <= 0:
        return None
    fd, cut = tempfile.mkstemp(suffix=".fos", prefix=os.path.basename(path)[:-4] + "-cut-")
    with os.fdopen(fd, "w") as f:
        f.write("\n".join(lines[:at]) + "\n")
    return cut, frames


def scripts_once(core, binary, scripts):
    figures = {}
    for path, cut in scripts:
        name = os.path.basename(path)
        got = script_once(core, binary, path)
        if not got:
            continue
        whole, wall, peak = got
        figures[(f"{name} whole process", "ms")] = whole
        figures[(f"{name} in the program", "ms")] = wall
        figures[(f"{name} peak memory", "MB")] = peak
        if cut:
            head = script_once(core, binary, cut[0])
            if head:
                figures[(f"{name} per frame", "us")] = (wall - head[1]) * 1000 / cut[1]
    return figures


def spread(values):
    med = statistics.median(values)
    return (max(values) - min(values)) / med * 100 if med else 0.0


def fmt(v):
    if abs(v) >= 100:
        return f"{v:.0f}"
    if abs(v) >= 10:
        return f"{v:.1f}"
    return f"{v:.2f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--base", required=True, help="the commit to compare with")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="this tree's build directory")
    ap.add_argument("--runs", type=int, default=7, help="interleaved pairs of runs")
    ap.add_argument("--core", type=int, default=os.cpu_count() - 1, help="the core both builds are pinned to")
    ap.add_argument("--filter", default=".", help="benchmarks to run (a regular expression)")
    ap.add_argument("--min-time", default="0.2", help="Google Benchmark's minimum time per benchmark, s")
    ap.add_argument("--no-scripts", action="store_true", help="benchmarks only")
    args = ap.parse_args()

    result = configure_and_build(ROOT, args.build)
    if result.returncode != 0:
        sys.exit(f"bench-compare: this tree does not build:\n{result.stdout[-4000:]}")
    sha, base_build, own = build_base(args.base)
    head_sha = run(["git", "-C", ROOT, "rev-parse", "--short=10", "HEAD"], stdout=subprocess.PIPE,
                   text=True).stdout.strip()
    dirty = run(["git", "-C", ROOT, "status", "--porcelain", "--untracked-files=no"], stdout=subprocess.PIPE,
                text=True).stdout.strip()
    builds = {"base": base_build, "head": args.build}
    scripts = []
    if not args.no_scripts:
        folder = os.path.join(ROOT, "bench", "scenarios")
        scripts = [(os.path.join(folder, n), cut_script(os.path.join(folder, n)))
                   for n in sorted(os.listdir(folder)) if n.endswith(".fos")]

    samples = {"base": {}, "head": {}}
    for r in range(args.runs):
        say(f"pair {r + 1} of {args.runs}")
        for side in (("base", "head") if r % 2 == 0 else ("head", "base")):
            d = builds[side]
            figures = bench_once(args.core, os.path.join(d, "fieldops_bench"), args.filter, args.min_time)
            figures.update(scripts_once(args.core, os.path.join(d, "fieldops"), scripts))
            for k, v in figures.items():
                samples[side].setdefault(k, []).append(v)
    for _, cut in scripts:
        if cut:
            os.unlink(cut[0])

    print(f"base {sha} ({'its own benchmarks' if own else 'benchmarks of this tree'}), "
          f"head {head_sha}{' with uncommitted changes' if dirty else ''}; {args.runs} interleaved pairs "
          f"on core {args.core}; each cell the median (spread = (max - min) / median)")
    print()
    print("| figure | unit | base | head | head/base |")
    print("|---|---|---|---|---|")
    keys = list(samples["head"]) + [k for k in samples["base"] if k not in samples["head"]]
    for key in keys:
        name, unit = key
        cells = []
        meds = {}
        for side in ("base", "head"):
            vals = samples[side].get(key)
            if vals:
                meds[side] = statistics.median(vals)
                cells.append(f"{fmt(meds[side])} ({spread(vals):.0f}%)")
            else:
                cells.append("—")
        ratio = f"{meds['head'] / meds['base']:.2f}" if len(meds) == 2 and meds["base"] else "—"
        print(f"| {name} | {unit} | {cells[0]} | {cells[1]} | {ratio} |")


if __name__ == "__main__":
    main()
