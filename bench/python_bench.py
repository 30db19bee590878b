# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Python module's cost over C++: the same values (10^6, log-uniform over the accepted range
or over the gear range 0.001 ... 0.1) solved by the module's array path, solve(array), and by a
loop of scalar calls, solve(u) for each float, against the C++ loops of bench/solve_loop.cpp
(calculator::AnswerFor, and the C library's inverse_involute_solve). Runs alternate, in a
different order each round; medians are compared. The goal: the array path at most 1.1 times
the core's loop. Then the precise solve: solve(array, precise=True) against the C library's
array solve, inverse_involute_precise_array, of the same values (the degrees and a status
each), with the same goal.

Usage: /usr/bin/python3 bench/python_bench.py [--build build-release] [--count N] [--rounds R]
                                              [--range whole|gear]
"""

import argparse
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_ARRAY_OVER_CORE = 1.1
RANGES = {"whole": (1e-8, 572956.22), "gear": (0.001, 0.1)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--count", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--range", choices=RANGES, default="whole")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    sys.path.insert(0, str(build / "src/python"))
    import numpy as np
    import inverse_involute as ii

    low, high = RANGES[args.range]
    rng = np.random.default_rng(20260101)
    values = np.exp(rng.uniform(np.log(low), np.log(high), args.count)).clip(low, high)
    scalars = values.tolist()
    loop = build / "bench/solve_loop"

    with tempfile.NamedTemporaryFile(suffix=".f64") as file:
        values.tofile(file.name)

        def cpp():
            ran = subprocess.run([str(loop), file.name], capture_output=True, text=True,
                                 check=True)
            times = dict(line.split() for line in ran.stdout.splitlines())
            return float(times["core"]), float(times["library"]), float(times["precise_array"])

        def array():
            start = time.perf_counter()
            result = ii.solve(values)
            elapsed = time.perf_counter() - start
            assert not np.isnan(result).any()
            return elapsed

        def precise_array():
            start = time.perf_counter()
            result = ii.solve(values, precise=True)
            elapsed = time.perf_counter() - start
            assert not np.isnan(result).any()
            return elapsed

        def scalar_loop():
            solve = ii.solve
            start = time.perf_counter()
            for u in scalars:
                solve(u)
            return time.perf_counter() - start

        timings = {"core": [], "library": [], "array": [], "scalar": [], "c_precise": [],
                   "precise": []}
        steps = [("cpp", cpp), ("array", array), ("scalar", scalar_loop),
                 ("precise", precise_array)]
        for round_index in range(args.rounds):
            order = steps if round_index % 2 == 0 else steps[::-1]
            for name, step in order:
                if name == "cpp":
                    core, library, c_precise = step()
                    timings["core"].append(core)
                    timings["library"].append(library)
                    timings["c_precise"].append(c_precise)
                else:
                    timings[name].append(step())
            print(f"round {round_index + 1}: " + ", ".join(
                f"{k} {v[-1]:.3f} s" for k, v in timings.items()), flush=True)

    median = {k: statistics.median(v) for k, v in timings.items()}
    per_value = {k: v / args.count * 1e6 for k, v in median.items()}
    print(f"\n{args.count} values, {args.range} range, medians of {args.rounds} rounds:")
    print("| loop | seconds | µs a value | ratio to the core's loop |")
    print("|---|---|---|---|")
    labels = {"core": "C++, calculator::AnswerFor", "library": "C++, inverse_involute_solve",
              "array": "Python, solve(array)", "scalar": "Python, solve(u) for each float"}
    for key, label in labels.items():
        print(f"| {label} | {median[key]:.3f} | {per_value[key]:.3f} | "
              f"{median[key] / median['core']:.3f} |")
    print()
    print("| precise solve | seconds | ns a value | ratio to the C array solve |")
    print("|---|---|---|---|")
    for key, label in {"c_precise": "C, inverse_involute_precise_array",
                       "precise": "Python, solve(array, precise=True)"}.items():
        print(f"| {label} | {median[key]:.4f} | {per_value[key] * 1e3:.2f} | "
              f"{median[key] / median['c_precise']:.3f} |")
    ratio = median["array"] / median["core"]
    verdict = "met" if ratio <= GOAL_ARRAY_OVER_CORE else "NOT met"
    print(f"\narray path / core loop = {ratio:.3f} (goal <= {GOAL_ARRAY_OVER_CORE}): {verdict}; "
          f"array / library loop = {median['array'] / median['library']:.3f}; "
          f"scalar loop / core loop = {median['scalar'] / median['core']:.3f}")
    precise_ratio = median["precise"] / median["c_precise"]
    precise_verdict = "met" if precise_ratio <= GOAL_ARRAY_OVER_CORE else "NOT met"
    print(f"precise: solve(array, precise=True) / the C array solve = {precise_ratio:.3f} "
          f"(goal <= {GOAL_ARRAY_OVER_CORE}): {precise_verdict}")
    return 0 if ratio <= GOAL_ARRAY_OVER_CORE and precise_ratio <= GOAL_ARRAY_OVER_CORE else 1


if __name__ == "__main__":
    sys.exit(main())
