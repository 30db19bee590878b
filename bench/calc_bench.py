# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Debian's LibreOffice Calc spends on each =INVINVOLUTE(...) cell beyond the solve itself,
in one run: headless, with a private profile (tests/calc/office.py) and the add-in bundled from
the build (build-release/src/calc/extensions), a sheet of N log-uniform u (the accepted range,
or the gear range 0.001 ... 0.1) gets a column of =INVINVOLUTE(A1) ... with automatic
calculation off; calculateAll() is timed the first time and R times more (medians). Then the
same column holds Calc's own =TAN(A1)-A1 instead, timed the same way in the same office, and
the same values are solved by the C library in a loop of plain C++ calls (bench/solve_loop),
which is the solve alone. "Beyond the solve" is the =INVINVOLUTE column less that loop; the
goal is at most GOAL_BEYOND_SOLVE µs a cell.

Usage: /usr/bin/python3 bench/calc_bench.py [--build build-release] [--cells N] [--rounds R]
                                            [--range whole|gear] [--work DIR]
"""

import argparse
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_BEYOND_SOLVE = 3.0  # µs a cell
RANGES = {"whole": (1e-8, 572956.22), "gear": (0.001, 0.1)}
HERE = pathlib.Path(__file__).resolve().parent


def timed(function):
    start = time.perf_counter()
    function()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--cells", type=int, default=10_000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--range", choices=RANGES, default="whole")
    parser.add_argument("--work")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    sys.path.insert(0, str(HERE.parent / "tests/calc"))
    import numpy as np
    from office import PrivateOffice

    low, high = RANGES[args.range]
    rng = np.random.default_rng(20260101)
    array = np.exp(rng.uniform(np.log(low), np.log(high), args.cells)).clip(low, high)
    values = array.tolist()
    n = args.cells

    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(args.work or scratch)
        office = PrivateOffice(work / "office", bundled=build / "src/calc/extensions")
        with office.connected() as context:
            document, sheet = office.new_hidden_sheet(context, automatic=False)
            sheet.getCellRangeByName(f"A1:A{n}").setDataArray(tuple((u,) for u in values))
            cells = sheet.getCellRangeByName(f"B1:B{n}")
            results = {}
            # One column at a time, so that each calculateAll() is that column's alone.
            for name, formula in (("addin", "=INVINVOLUTE(A{})"), ("tan", "=TAN(A{})-A{}")):
                formulas = tuple((formula.format(i, i),) for i in range(1, n + 1))
                entered = timed(lambda: cells.setFormulaArray(formulas))
                first = timed(document.calculateAll)
                again = [timed(document.calculateAll) for _ in range(args.rounds)]
                results[name] = (entered, first, statistics.median(again))
                if name == "addin":
                    answers = [row[0] for row in cells.getDataArray()]
            document.close(True)

        values_file = work / "values.f64"
        array.tofile(values_file)
        loops = []
        for _ in range(args.rounds):
            ran = subprocess.run([str(build / "bench/solve_loop"), str(values_file)],
                                 capture_output=True, text=True, check=True)
            loops.append(float(dict(line.split() for line in ran.stdout.splitlines())["library"]))
    solve = statistics.median(loops)
    assert all(a == a for a in answers), "a cell of the column holds no answer"

    def each(seconds):
        return seconds / n * 1e6

    entered, first, addin = results["addin"]
    tan = results["tan"][2]
    beyond = each(addin - solve)
    print(f"{n} cells, {args.range} range, medians of {args.rounds} recalculations:")
    print("| what | seconds | µs a cell |")
    print("|---|---|---|")
    rows = [
        ("entering the =INVINVOLUTE column, automatic calculation off", entered),
        ("the first calculateAll() after that (the add-in's first calls)", first),
        ("calculateAll() of the =INVINVOLUTE column, median", addin),
        ("calculateAll() of the same column as =TAN(A1)-A1, median", tan),
        ("the same solves alone, the C library in a C++ loop, median", solve),
        ("=INVINVOLUTE beyond the solve", addin - solve),
    ]
    for label, seconds in rows:
        print(f"| {label} | {seconds:.3f} | {each(seconds):.2f} |")
    verdict = "met" if beyond <= GOAL_BEYOND_SOLVE else "NOT met"
    print(f"\nbeyond the solve: {beyond:.2f} µs a cell (goal <= {GOAL_BEYOND_SOLVE}): {verdict}; "
          f"{beyond / each(tan):.1f} times a =TAN(A1)-A1 cell")
    return 0


if __name__ == "__main__":
    sys.exit(main())
