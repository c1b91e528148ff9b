#!/usr/bin/env python3
"""Runs the chosen benchmarks three times and compares them with a baseline.

    tools/bench_compare.py run  --build BUILD --out RESULTS.json [--runs N]
    tools/bench_compare.py compare BASELINE.json RESULTS.json [--floor F]

`run` runs each line of bench/compare.txt (a benchmark program and a filter)
as its own process, the set RUNS times over (3 by default), and writes every
figure of every run to RESULTS.json: each benchmark's time and each counter
whose name says it is a cost (a time, a size, a ratio to a reference or to a
goal, a growth; see COST_COUNTER). Counts (items, points, pictures...) are
left out: they say what was measured, not what it cost.

`compare` takes the median of each figure's runs in both files and prints
every figure whose median moved by more than its noise, worse first. A
figure's noise is the larger spread of its runs ((largest - smallest) /
median) in the two files, and never less than the floor (0.10 by default):
the machine is shared and three runs are few. It exits with status 1 when a
figure got worse, 0 otherwise. A baseline is such a results file
(bench/baseline.json); `make bench-compare BENCH_RENEW=1` writes it anew.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

# Counters that are costs: higher is worse.
COST_COUNTER = re.compile(
    r"(^|_)(ms|s|us|ns|mib|mb|kb|bytes|goal|ratio|growth)($|_)|^(x|vs|ms|us|per)_|_vs_|_per_|^growth|ratio")


def read_set(path):
    """The lines of the set: (program, filter, what it covers)."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)
            what = text[1].strip() if len(text) > 1 else ""
            fields = text[0].split()
            if not fields:
                continue
            if len(fields) != 2:
                sys.exit(f"{path}:{number}: want '<program> <filter>  # what it covers'")
            entries.append((fields[0], fields[1], what))
    return entries


def figures_of(benchmark):
    """The cost figures of one benchmark row of Google Benchmark's JSON."""
    figures = {}
    if "real_time" in benchmark:
        figures["time_" + benchmark.get("time_unit", "ns")] = benchmark["real_time"]
    for key, value in benchmark.items():
        if key in ("real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                   "threads", "family_index", "per_family_instance_index"):
            continue
        # Rates (items_per_second) are the time turned round.
        if key.endswith("_per_second"):
            continue
        if isinstance(value, (int, float)) and not isinstance(value, bool) and COST_COUNTER.search(key):
            figures[key] = value
    return figures


def run_once(build, program, pattern, display):
    binary = os.path.join(build, "bench", program)
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        out_path = out.name
    command = [binary, "--benchmark_filter=" + pattern, "--benchmark_out=" + out_path,
               "--benchmark_out_format=json", "--benchmark_format=console"]
    if program == "qlm_gui_bench" and not os.environ.get("DISPLAY"):
        command = [display] + command
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        with open(out_path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        data = {"benchmarks": []}
    finally:
        os.unlink(out_path)
    if result.returncode != 0:
        sys.stderr.write(result.stderr[-4000:])
        sys.exit(f"{program} --benchmark_filter={pattern} failed (status {result.returncode})")
    rows = {}
    for benchmark in data.get("benchmarks", []):
        if benchmark.get("run_type") == "aggregate":
            continue
        if benchmark.get("error_occurred"):
            sys.stderr.write(f"{benchmark['name']}: {benchmark.get('error_message', 'error')}\n")
            continue
        rows[benchmark["name"]] = figures_of(benchmark)
    if not rows:
        sys.exit(f"{program} --benchmark_filter={pattern} ran no benchmark")
    return rows


def source_of(build):
    """The source folder the build folder was configured from."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:INTERNAL="):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return None


def command_run(args):
    here = os.path.dirname(os.path.abspath(__file__))
    entries = read_set(args.set)
    display = os.path.join(here, "own-display.sh")
    results = {}
    for run in range(args.runs):
        for program, pattern, _ in entries:
            start = time.monotonic()
            rows = run_once(args.build, program, pattern, display)
            print(f"run {run + 1} of {args.runs}: {program} {pattern}: {len(rows)} benchmarks, "
                  f"{time.monotonic() - start:.0f} s", flush=True)
            for name, figures in rows.items():
                row = results.setdefault(name, {})
                for figure, value in figures.items():
                    row.setdefault(figure, []).append(value)
    commit = subprocess.run(["git", "-C", source_of(args.build) or os.path.dirname(here), "rev-parse", "--short",
                             "HEAD"], capture_output=True, text=True).stdout.strip()
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump({"commit": commit, "runs": args.runs, "benchmarks": results}, f, indent=1, sort_keys=True)
        f.write("\n")


def spread(values):
    middle = statistics.median(values)
    return (max(values) - min(values)) / middle if middle else 0.0


def compare(baseline, results, floor):
    """The rows that moved beyond their noise: (ratio, name, figure, base, now, noise), worse first."""
    moved = []
    for name, figures in results["benchmarks"].items():
        base_figures = baseline["benchmarks"].get(name)
        if not base_figures:
            continue
        for figure, values in figures.items():
            base_values = base_figures.get(figure)
            if not base_values or not values:
                continue
            base, now = statistics.median(base_values), statistics.median(values)
            if base <= 0 or now <= 0:
                continue
            noise = max(spread(base_values), spread(values), floor)
            ratio = now / base
            if ratio > 1 + noise or ratio < 1 / (1 + noise):
                moved.append((ratio, name, figure, base, now, noise))
    worse = sorted((m for m in moved if m[0] > 1), key=lambda m: -m[0])
    better = sorted((m for m in moved if m[0] < 1), key=lambda m: m[0])
    return worse, better


def command_compare(args):
    with open(args.baseline, encoding="utf-8") as f:
        baseline = json.load(f)
    with open(args.results, encoding="utf-8") as f:
        results = json.load(f)
    worse, better = compare(baseline, results, args.floor)
    rows = len(results["benchmarks"])
    compared = sum(1 for name in results["benchmarks"] if name in baseline["benchmarks"])
    print(f"{compared} of {rows} benchmarks compared with the baseline of {baseline.get('commit', '?')} "
          f"(medians of {results.get('runs', '?')} runs against {baseline.get('runs', '?')})")
    new = sorted(set(results["benchmarks"]) - set(baseline["benchmarks"]))
    if new:
        print(f"not in the baseline: {', '.join(new)}")
    if not worse and not better:
        print("no figure moved beyond its noise")
    for label, group in (("worse", worse), ("better", better)):
        for ratio, name, figure, base, now, noise in group:
            print(f"{label:6} x{ratio:7.2f}  {name}  {figure}: {base:.4g} -> {now:.4g} (noise {noise:.0%})")
    return 1 if worse else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    run = sub.add_parser("run")
    run.add_argument("--build", required=True)
    run.add_argument("--out", required=True)
    run.add_argument("--runs", type=int, default=3)
    run.add_argument("--set", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench",
                                                   "compare.txt"))
    cmp = sub.add_parser("compare")
    cmp.add_argument("baseline")
    cmp.add_argument("results")
    cmp.add_argument("--floor", type=float, default=0.10)
    args = parser.parse_args()
    if args.command == "run":
        command_run(args)
        return 0
    return command_compare(args)


if __name__ == "__main__":
    sys.exit(main())
