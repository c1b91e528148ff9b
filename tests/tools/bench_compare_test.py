#!/usr/bin/env python3
"""Checks what tools/bench_compare.py reports: a figure that moved beyond
the spread of its runs, and only such figures, worse ones first; the cost
figures it takes from a benchmark's row, and the status it ends with."""
import contextlib
import io
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import bench_compare  # noqa: E402

BASELINE = {"commit": "base", "runs": 3, "benchmarks": {
    "BM_Door": {"time_ms": [10.0, 11.0, 10.5], "redraw_ms": [5.0, 5.0, 5.0]},
    "BM_Wall/lines:16000": {"time_ms": [2.0, 2.0, 2.1]},
    "BM_Noisy": {"time_ms": [1.0, 2.0, 1.5]},
    "BM_Open": {"time_ms": [100.0, 100.0, 100.0]},
    "BM_Gone": {"time_ms": [1.0, 1.0, 1.0]},
}}
RESULTS = {"commit": "now", "runs": 3, "benchmarks": {
    # Far worse: reported first.
    "BM_Door": {"time_ms": [600.0, 650.0, 660.0], "redraw_ms": [5.2, 5.1, 5.0]},
    # Three times worse: after the door.
    "BM_Wall/lines:16000": {"time_ms": [6.0, 6.6, 6.3]},
    # Within the spread of its runs (1.0 to 2.0 in the baseline).
    "BM_Noisy": {"time_ms": [2.0, 2.1, 1.9]},
    # Better by a half: reported after the worse ones.
    "BM_Open": {"time_ms": [50.0, 50.0, 51.0]},
    "BM_New": {"time_ms": [1.0, 1.0, 1.0]},
}}


def main():
    failures = []
    worse, better = bench_compare.compare(BASELINE, RESULTS, 0.10)
    got = [(name, figure) for _, name, figure, *_ in worse]
    if got != [("BM_Door", "time_ms"), ("BM_Wall/lines:16000", "time_ms")]:
        failures.append(f"worse rows, worst first: {got}")
    got = [(name, figure) for _, name, figure, *_ in better]
    if got != [("BM_Open", "time_ms")]:
        failures.append(f"better rows: {got}")

    # A change smaller than the floor is noise even when the runs agree.
    worse, better = bench_compare.compare(
        {"benchmarks": {"BM_A": {"time_ms": [1.0, 1.0, 1.0]}}},
        {"benchmarks": {"BM_A": {"time_ms": [1.08, 1.08, 1.08]}}}, 0.10)
    if worse or better:
        failures.append("an 8 % change under a 10 % floor was reported")

    # The figures of a benchmark's row: its time and the counters that are
    # costs, not the counts.
    figures = bench_compare.figures_of({
        "name": "BM_Door", "real_time": 12.0, "cpu_time": 11.0, "time_unit": "ms", "iterations": 60,
        "move_ms": 3.0, "redraw_goal": 0.5, "x_hit_test": 40.0, "ms_per_step": 1.0, "peak_mb": 30.0,
        "items": 120, "points": 900, "towers": 16})
    if sorted(figures) != ["move_ms", "ms_per_step", "peak_mb", "redraw_goal", "time_ms", "x_hit_test"]:
        failures.append(f"figures of a row: {sorted(figures)}")

    # The command's output and status: 1 when a figure got worse.
    with tempfile.TemporaryDirectory() as folder:
        base_path, results_path = os.path.join(folder, "base.json"), os.path.join(folder, "now.json")
        for path, data in ((base_path, BASELINE), (results_path, RESULTS)):
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f)
        out = io.StringIO()
        sys.argv = ["bench_compare.py", "compare", base_path, results_path]
        with contextlib.redirect_stdout(out):
            status = bench_compare.main()
        text = out.getvalue()
        if status != 1:
            failures.append(f"status {status} with worse figures")
        lines = text.splitlines()
        rows = [line for line in lines if line.startswith(("worse", "better"))]
        if len(rows) != 3 or not rows[0].startswith("worse") or "BM_Door" not in rows[0] \
                or not rows[2].startswith("better"):
            failures.append("printed rows:\n" + text)
        if "BM_New" not in text:
            failures.append("a benchmark missing from the baseline is not named")
        sys.argv = ["bench_compare.py", "compare", base_path, base_path]
        with contextlib.redirect_stdout(io.StringIO()):
            if bench_compare.main() != 0:
                failures.append("a baseline against itself fails")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
