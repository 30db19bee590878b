# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""How long Debian's LibreOffice Calc takes to recalculate a column of 10^4 =INVINVOLUTE(...)
cells: headless, with a private profile (tests/calc/office.py), the add-in bundled from the
build (build-release/src/calc/extensions) and the module from build-release/src/python. A
sheet of N log-uniform u (the accepted range, or the gear range 0.001 ... 0.1) gets the column
with automatic calculation off; then calculateAll() is timed, the first time and R times more
(medians). For scale, the same with a column of Calc's own =TAN(A1)-A1 beside it, and the same
values solved by the module in a loop of scalar calls in this process.

Usage: /usr/bin/python3 bench/calc_bench.py [--build build-release] [--cells N] [--rounds R]
                                            [--range whole|gear] [--work DIR]
"""

import argparse
import pathlib
import statistics
import sys
import tempfile
import time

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
    sys.path.insert(0, str(build / "src/python"))
    sys.path.insert(0, str(HERE.parent / "tests/calc"))
    import numpy as np
    import inverse_involute as ii
    from office import PrivateOffice

    low, high = RANGES[args.range]
    rng = np.random.default_rng(20260101)
    values = np.exp(rng.uniform(np.log(low), np.log(high), args.cells)).clip(low, high).tolist()
    n = args.cells

    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(args.work or scratch)
        office = PrivateOffice(work / "office", bundled=build / "src/calc/extensions",
                               python_path=[build / "src/python"])
        with office.connected() as context:
            from com.sun.star.beans import PropertyValue

            hidden = PropertyValue()
            hidden.Name, hidden.Value = "Hidden", True
            desktop = context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
            document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                    (hidden,))
            document.enableAutomaticCalculation(False)
            sheet = document.Sheets.getByIndex(0)
            sheet.getCellRangeByName(f"A1:A{n}").setDataArray(tuple((u,) for u in values))
            results = {}
            for column, formula in (("B", "=INVINVOLUTE(A{})"), ("C", "=TAN(A{})-A{}")):
                cells = sheet.getCellRangeByName(f"{column}1:{column}{n}")
                formulas = tuple((formula.format(i, i),) for i in range(1, n + 1))
                entered = timed(lambda: cells.setFormulaArray(formulas))
                first = timed(document.calculateAll)
                again = [timed(document.calculateAll) for _ in range(args.rounds)]
                results[column] = (entered, first, statistics.median(again))
            last = sheet.getCellRangeByName(f"B{n}").getValue()
            assert last == ii.solve(values[-1]), (last, ii.solve(values[-1]))
            document.close(True)

    solves = [timed(lambda: [ii.solve(u) for u in values]) for _ in range(args.rounds)]
    module = statistics.median(solves)
    # calculateAll recalculates both columns while C exists: C's share is the difference.
    entered_b, first_b, again_b = results["B"]
    _, _, again_c = results["C"]
    print(f"{n} cells, {args.range} range, medians of {args.rounds} recalculations:")
    print("| what | seconds | µs a cell |")
    print("|---|---|---|")
    rows = [
        ("entering the =INVINVOLUTE column, automatic calculation off", entered_b),
        ("the first calculateAll() after that (the add-in's first calls)", first_b),
        ("calculateAll() of the =INVINVOLUTE column, median", again_b),
        ("calculateAll() of it and a =TAN(A1)-A1 column, median", again_c),
        ("the same solves by the module, a loop of scalar calls in Python, median", module),
    ]
    for label, seconds in rows:
        print(f"| {label} | {seconds:.3f} | {seconds / n * 1e6:.1f} |")
    print(f"\n=TAN(A1)-A1 adds {(again_c - again_b) / n * 1e6:.2f} µs a cell; Calc and the UNO "
          f"bridge add {(again_b - module) / n * 1e6:.1f} µs to each add-in call")
    return 0


if __name__ == "__main__":
    sys.exit(main())
