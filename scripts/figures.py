#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The documents' measured figures, from one run of the benchmarks.

Every measured figure in README.md and docs/*.md lives in a generated region,

    <!-- figures:NAME -->
    ...written by this script, with the commit, the date and the machine...
    <!-- /figures -->

and this script is what writes it, so that no figure is copied by hand and none goes stale
unseen (tests/docs/check_figures.py fails on a figure outside a region).

Usage, from the source folder, after `cmake --build --preset release`, with Debian's python3
(the module and the add-in are built for it; run from another interpreter, the Calc benchmark's
office failed):

    /usr/bin/python3 scripts/figures.py                 # measure (the full set) and rewrite every region
    /usr/bin/python3 scripts/figures.py --set fast      # the same with smaller counts: minutes, not an hour
    /usr/bin/python3 scripts/figures.py --only solver batch
    /usr/bin/python3 scripts/figures.py --check         # measure afresh, compare, change nothing
    /usr/bin/python3 scripts/figures.py --from FILE     # rewrite the regions from a saved measurement

Each measurement is saved to BUILD/figures.json before anything is written. --check compares a
fresh run against what the documents say: the words must be the same, and each number must lie
within --tolerance (default 0.30, that is 30 %, relative) of the fresh one, but for the regions
in EXACT, whose numbers are counts and must be equal. Timings on a shared machine move by tens
of per cent from run to run, so the check is for a person to run, not a test.
"""

import argparse
import datetime
import json
import os
import pathlib
import platform
import re
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(__file__).resolve().parents[1]
DOCUMENTS = [SOURCE / "README.md", *sorted((SOURCE / "docs").glob("*.md"))]
REGION = re.compile(r"(<!-- figures:(?P<name>[a-z_]+) -->\n)(?P<body>.*?)(<!-- /figures -->)",
                    re.S)
NUMBER = re.compile(r"[-+]?\d+(?:\.\d+)?(?:e[-+]?\d+)?")
# The regions whose numbers are counts, compared exactly.
EXACT = {"packages"}
# The CPU the timing programs are pinned to: one core, away from core 0's interrupts.
CPU = "5"

# How much each set measures: the full set is the documents' usual run, the fast one a check
# that takes minutes.
SETS = {
    "full": {"repetitions": 20, "min_time": 0.1, "batch_count": 1_000_000, "batch_repeats": 5,
             "startup_runs": 30, "python_count": 1_000_000, "python_rounds": 5,
             "calc_cells": 10_000, "calc_rounds": 7, "web_rounds": 20},
    "fast": {"repetitions": 5, "min_time": 0.05, "batch_count": 100_000, "batch_repeats": 3,
             "startup_runs": 10, "python_count": 100_000, "python_rounds": 3,
             "calc_cells": 10_000, "calc_rounds": 3, "web_rounds": 5},
}


class Failed(Exception):
    pass


def run(command, **kwargs):
    done = subprocess.run([str(c) for c in command], capture_output=True, text=True, check=False,
                          **kwargs)
    if done.returncode != 0:
        raise Failed(f"{' '.join(str(c) for c in command)} exited {done.returncode}:\n"
                     f"{done.stdout[-2000:]}{done.stderr[-2000:]}")
    return done.stdout


def pinned(command):
    return ["taskset", "-c", CPU, *command]


def machine():
    model = "unknown CPU"
    with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    system = "unknown system"
    try:
        release = dict(line.rstrip("\n").split("=", 1) for line in
                       pathlib.Path("/etc/os-release").read_text().splitlines() if "=" in line)
        system = release.get("PRETTY_NAME", system).strip('"')
    except OSError:
        pass
    return f"{os.cpu_count()} CPUs ({model}), {system}, {platform.machine()}"


# --- The measurements: each returns the region's body, without its stamp line --------------------


def packages(build, counts):
    lines = ["| set | what it installs | Debian packages it names |", "|---|---|---|"]
    what = {"run": "what building and running need", "test": "that and the test bench",
            "load": "the test set and stress-ng, for the load run"}
    for name in ("run", "test", "load"):
        named = run(["bash", SOURCE / "scripts/deps.sh", name, "--list"]).split()
        lines.append(f"| `{name}` | {what[name]} | {len(named)} |")
    return "\n".join(lines)


def medians(json_path):
    data = json.loads(pathlib.Path(json_path).read_text())
    found = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name = b["run_name"].removesuffix("/real_time")
            scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            found[name] = dict(b, us=b["real_time"] * scale)
    return found


def solver(build, counts):
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "solver.json"
        run(pinned([build / "bench/solver_bench",
                    f"--benchmark_repetitions={counts['repetitions']}",
                    "--benchmark_enable_random_interleaving=true",
                    f"--benchmark_min_time={counts['min_time']}",
                    "--benchmark_report_aggregates_only=true",
                    f"--benchmark_out={out}", "--benchmark_out_format=json"]),
            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        m = medians(out)
    solves = ["0.02734", "1e-8", "572956.22"]

    def solve(kind, u):
        return m[f"InverseInvolute/{kind}/u:{u}"]["us"]

    def per_call(name):
        b = m[name]
        return b["us"] * 1e3 / b["calls"]

    steps = {u: int(m[f"InverseInvolute/pure/u:{u}"]["steps"]) for u in solves}
    lines = ["| solve, median µs | " + " | ".join(f"u = {u} ({steps[u]} steps)" for u in solves)
             + " |", "|---|---|---|---|"]
    for kind, label in (("pure", "no event pump"),
                        ("pure-libc", "the same solve on the C library's tan, cos and pow"),
                        ("form", "in FormInv, pumping a live window's events every step")):
        lines.append(f"| {label} | " + " | ".join(f"{solve(kind, u):.3g}" for u in solves) + " |")
    lines += ["", "| on the three solves' arguments, median ns a call | ours | C library | ratio |",
              "|---|---|---|---|"]
    for mode, label in (("Latency", "latency (each call waiting for the last)"),
                        ("Throughput", "throughput (independent calls)")):
        for function in ("tan", "cos"):
            ours, libc = (per_call(f"{mode}/{function}/{who}") for who in ("ours", "libc"))
            lines.append(f"| {function}, {label} | {ours:.1f} | {libc:.1f} | {ours / libc:.2f} |")
    lines += ["", "| \\|x\\| from 1024 up (256 arguments from 2^10 to about 2^996.7), median ns a "
              "call | ours | C library | ratio |", "|---|---|---|---|"]
    for function in ("tan", "cos"):
        ours, libc = (per_call(f"Beyond1024/{function}/{who}") for who in ("ours", "libc"))
        lines.append(f"| {function} | {ours:.0f} | {libc:.1f} | {ours / libc:.1f} |")

    def verdict(value, goal):
        return "met" if value <= goal else "missed"

    latency = sum(per_call(f"Latency/{f}/ours") for f in ("tan", "cos"))
    latency_libc = sum(per_call(f"Latency/{f}/libc") for f in ("tan", "cos"))
    ratios = [solve("pure", u) / solve("pure-libc", u) for u in solves]
    chained = m["MathRounds/stepwise"]["us"]
    pump = m["ProcessEvents"]["us"]
    top = solve("pure", "572956.22")
    live = solve("form", "572956.22") / (top + pump)
    lines += ["", "| goal | measured | |", "|---|---|---|",
              f"| Tan + Cos latency ≤ 2.5 × the C library's tan + cos | {latency:.1f} / "
              f"{latency_libc:.1f} ns = {latency / latency_libc:.2f} | "
              f"{verdict(latency / latency_libc, 2.5)} |",
              "| a solve ≤ 2.2 × the same solve on the C library's functions | "
              + ", ".join(f"{r:.2f} ({u})" for r, u in zip(ratios, solves))
              + f" | {verdict(max(ratios), 2.2)} |",
              "| pure solve of 572956.22 ≤ 2.2 × 1001 rounds of the C library's tan, cos, pow "
              f"({chained:.1f} µs) | {top / chained:.2f} | {verdict(top / chained, 2.2)} |",
              "| FormInv's solve ≤ 1.2 × (pure solve + 1001 bare `processEvents()`, "
              f"{top:.1f} + {pump:.0f} µs) | {live:.2f} | {verdict(live, 1.2)} |"]
    return "\n".join(lines)


def precise(build, counts):
    text = run(pinned([build / "bench/precise_bench"]))
    summary = text[text.index("Throughput (independent calls)"):].rstrip()
    return "```\n" + summary + "\n```"


def precise_array(build, counts):
    text = run(pinned([build / "bench/precise_array_bench"]))
    return text.rstrip()


def batch(build, counts):
    lines = [f"| {counts['batch_count']} values, medians of {counts['batch_repeats']} runs | "
             "pure solves, s (µs a value) | `inverse-involute --solve < in > out`, s (µs a value) "
             "| ratio (goal ≤ 1.3) | peak resident, KiB |", "|---|---|---|---|---|"]
    pattern = re.compile(r"pure solves\s+([\d.]+) s\s+\(([\d.]+) us.*?batch, stdin to a file\s+"
                         r"([\d.]+) s\s+\(([\d.]+) us a value\), peak (\d+) KiB.*?batch / pure = "
                         r"([\d.]+), goal <= [\d.]+: (\w+)", re.S)
    for name in ("whole", "gear"):
        text = run(pinned([build / "bench/batch_bench", build / "src/app/inverse-involute",
                           "--count", counts["batch_count"], "--repeats",
                           counts["batch_repeats"], "--range", name]))
        pure, pure_each, whole, whole_each, peak, ratio, met = pattern.search(text).groups()
        lines.append(f"| {name} range | {pure} ({pure_each}) | {whole} ({whole_each}) | {ratio}, "
                     f"{met} | {peak} |")
    return "\n".join(lines)


def startup(build, counts):
    lines = [f"| medians of {counts['startup_runs']} alternating runs | start-up, ms: calculator "
             "/ plain window = ratio (goal ≤ 1.05) | resident, KiB: calculator / plain = ratio "
             "(goal ≤ 1.03) |", "|---|---|---|"]
    for label, options in (("Xvfb with openbox", ["-x"]), ("Qt's offscreen platform", [])):
        text = run(["bash", SOURCE / "bench/startup_compare.sh", "-n", counts["startup_runs"],
                    *options, build / "bench"])
        form = re.search(r"^form\s+([\d.]+)\s+(\d+)", text, re.M).groups()
        plain = re.search(r"^plain\s+([\d.]+)\s+(\d+)", text, re.M).groups()
        time = float(form[0]) / float(plain[0])
        memory = int(form[1]) / int(plain[1])
        lines.append(f"| {label} | {form[0]} / {plain[0]} = {time:.3f} | {form[1]} / {plain[1]} "
                     f"= {memory:.3f} |")
    return "\n".join(lines)


def table_of(text):
    """The tables in a program's output, each apart, without the lines around them."""
    tables, current = [], []
    for line in text.splitlines() + [""]:
        if line.startswith("|"):
            current.append(line)
        elif current:
            tables.append("\n".join(current))
            current = []
    return "\n\n".join(tables)


def python(build, counts):
    parts = []
    for name in ("whole", "gear"):
        text = run(pinned(["/usr/bin/python3", SOURCE / "bench/python_bench.py", "--build", build,
                           "--count", counts["python_count"], "--rounds",
                           counts["python_rounds"], "--range", name]))
        parts.append(f"{name} range, {counts['python_count']} values, medians of "
                     f"{counts['python_rounds']} rounds:\n\n" + table_of(text))
    return "\n\n".join(parts)


def calc(build, counts):
    parts = []
    for name in ("whole", "gear"):
        text = run(pinned(["/usr/bin/python3", SOURCE / "bench/calc_bench.py", "--build", build,
                           "--cells", counts["calc_cells"], "--rounds", counts["calc_rounds"],
                           "--range", name]))
        parts.append(f"{name} range, {counts['calc_cells']} cells, medians of "
                     f"{counts['calc_rounds']} recalculations:\n\n" + table_of(text))
    return "\n\n".join(parts)


def web(build, counts):
    return run(["/usr/bin/python3", SOURCE / "bench/web_bench.py", "--build", build, "--rounds",
                counts["web_rounds"]]).rstrip("\n")


MEASUREMENTS = {"packages": packages, "solver": solver, "precise": precise,
                "precise_array": precise_array, "batch": batch, "startup": startup,
                "python": python, "calc": calc, "web": web}


# --- Writing and checking ---------------------------------------------------------------------


def stamp(commit, date, set_name):
    return (f"Measured by `/usr/bin/python3 scripts/figures.py --set {set_name}` at commit {commit} on "
            f"{date}, on {machine()}.\n\n")


def regions(text):
    return {m.group("name"): m for m in REGION.finditer(text)}


def write(measured):
    written = set()
    for document in DOCUMENTS:
        text = document.read_text(encoding="utf-8")

        def replace(m):
            name = m.group("name")
            if name not in measured["bodies"]:
                return m.group(0)
            written.add(name)
            return (m.group(1) + stamp(measured["commit"], measured["date"], measured["set"])
                    + measured["bodies"][name] + "\n" + m.group(4))

        new = REGION.sub(replace, text)
        if new != text:
            document.write_text(new, encoding="utf-8")
    missing = set(measured["bodies"]) - written
    for name in sorted(missing):
        print(f"figures: no document has a region figures:{name}", file=sys.stderr)
    return 1 if missing else 0


def differences(name, said, fresh, tolerance):
    """What differs between a region's body as the documents say it and as a fresh run does."""
    # Columns padded to the numbers' widths move with them: compare the words, not the spaces.
    said_words, fresh_words = ([re.sub(r"\s+", " ", w) for w in NUMBER.split(text)]
                               for text in (said, fresh))
    said_numbers, fresh_numbers = NUMBER.findall(said), NUMBER.findall(fresh)
    if said_words != fresh_words:
        return [f"{name}: the words differ from a fresh run's:\n{said}\n--- fresh:\n{fresh}"]
    found = []
    for a, b in zip(said_numbers, fresh_numbers):
        x, y = float(a), float(b)
        if name in EXACT:
            ok = x == y
        else:
            ok = abs(x - y) <= tolerance * max(abs(x), abs(y))
        if not ok:
            found.append(f"{name}: the documents say {a}, a fresh run {b}")
    return found


def check(measured, tolerance):
    found = []
    seen = set()
    for document in DOCUMENTS:
        for name, m in regions(document.read_text(encoding="utf-8")).items():
            if name not in measured["bodies"]:
                continue
            seen.add(name)
            body = m.group("body")
            said = body.split("\n\n", 1)[1].rstrip("\n") if "\n\n" in body else body
            found += differences(name, said, measured["bodies"][name], tolerance)
    for name in sorted(set(measured["bodies"]) - seen):
        found.append(f"{name}: no document has this region")
    for line in found:
        print(line)
    print(f"figures: {len(seen)} regions checked, {len(found)} differences "
          f"(tolerance {tolerance:.0%})")
    return 1 if found else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(SOURCE / "build-release"))
    parser.add_argument("--set", choices=SETS, default="full")
    parser.add_argument("--only", nargs="+", choices=MEASUREMENTS, default=list(MEASUREMENTS))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--tolerance", type=float, default=0.30)
    parser.add_argument("--from", dest="saved")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    if args.saved:
        measured = json.loads(pathlib.Path(args.saved).read_text(encoding="utf-8"))
    else:
        measured = {"commit": run(["git", "-C", SOURCE, "rev-parse", "--short", "HEAD"]).strip(),
                    "date": datetime.date.today().isoformat(), "set": args.set, "bodies": {}}
        saved = build / "figures.json"
        # Each measurement is saved as it ends, so that a failure late in a long run loses
        # only its own.
        for name in args.only:
            print(f"figures: measuring {name} ({args.set} set)", file=sys.stderr)
            try:
                measured["bodies"][name] = MEASUREMENTS[name](build, SETS[args.set])
            except Failed as failed:
                print(f"figures: {name} failed, nothing written: {failed}", file=sys.stderr)
                return 1
            finally:
                saved.write_text(json.dumps(measured, ensure_ascii=False, indent=1),
                                 encoding="utf-8")
    if args.check:
        return check(measured, args.tolerance)
    return write(measured)


if __name__ == "__main__":
    sys.exit(main())
