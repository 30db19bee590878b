# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the Octave suites in one octave-cli process against a set of the functions (as built,
installed by pkg, or from the Debian package): answers.m, the values across the range against
the C library bit for bit, and behaviour.m, the shapes, options, refusals, errors and help.

The C library, called through ctypes (tests/c_library.py), is the oracle; involute in radians
is tan(x) - x with the C library's tan, which Python's math.tan calls.
"""

import math
import os
import pathlib
import struct
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from c_library import SOLVED, CLibrary, log_uniform  # noqa: E402

# Values drawn for each call, besides its edges.
DRAWN = 4000
# A generous bound for one octave-cli run: it starts in about a second, and answers 20 000
# values and the behaviour suite in a few more on a busy machine.
OCTAVE_TIMEOUT = 300


def hex_of(value):
    """A double as num2hex writes it: its 16 hex digits, most significant first."""
    return struct.pack(">d", value).hex()


def value_of(text):
    return struct.unpack(">d", bytes.fromhex(text))[0]


def cases(library):
    """(kind, value, expected) for each value answers.m is given: expected is the C library's
    double, or None where the function answers NaN (a refused value, or the tangent's NaN)."""
    window = log_uniform(DRAWN) + [
        1e-8, 572956.22, 0.02734, 1.0, math.nextafter(1e-8, 0), math.nextafter(572956.22, math.inf),
        0.0, -0.0, -1.0, math.inf, -math.inf, math.nan]
    precise = log_uniform(DRAWN, seed=7, low=1e-300, high=1e300) + window + [
        5e-324, 2.2250738585072014e-308, sys.float_info.max, 1e-320]
    degrees = [-89.99 + 179.98 * i / DRAWN for i in range(DRAWN)] + [
        0.0, -0.0, 20.0, 90.0, -90.0, 180.0, 89.9999, 1e-10, 1e300, math.nan, math.inf]
    radians = [-1.5707 + 3.1414 * i / DRAWN for i in range(DRAWN)] + [
        0.0, 1e-8, math.pi / 2, 1.0, math.nan, math.inf]

    def solved(status, value):
        return value if status == SOLVED else None

    def real(value):
        return None if math.isnan(value) else value

    found = []
    for u in window:
        found.append(("window", u, solved(*library.solve(u))))
    for u in precise:
        status, alpha_radians, alpha_degrees = library.precise(u)
        found.append(("precise", u, solved(status, alpha_degrees)))
        found.append(("precise_radians", u, solved(status, alpha_radians)))
    for alpha in degrees:
        found.append(("involute", alpha, real(library.involute(alpha))))
    for x in radians:
        found.append(("involute_radians", x, real(math.tan(x) - x) if math.isfinite(x) else None))
    return found


def run_octave(octave, setup, work, env):
    """octave-cli running SETUP (Octave statements that put the functions on its path), then
    answers.m on WORK/cases.txt and behaviour.m; exits 1 when a behaviour case failed."""
    statements = (f"{setup}; addpath('{HERE}'); answers('{work}/cases.txt', '{work}/answers.txt');"
                  " exit(behaviour() > 0);")
    # HOME: Octave writes its history and settings there; the suites keep to WORK.
    env = dict(env, HOME=str(work))
    return subprocess.run([octave, "--norc", "--no-history", "--no-window-system", "--quiet",
                           "--eval", statements], capture_output=True, text=True, env=env,
                          timeout=OCTAVE_TIMEOUT)


def check_functions(c, octave, setup, work, env, library_path):
    """The suites against the functions SETUP puts on the path; the failures go to checker C.
    Returns the number of values compared."""
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    expected = cases(CLibrary(str(library_path)))
    (work / "cases.txt").write_text("".join(f"{kind} {hex_of(value)}\n"
                                            for kind, value, _ in expected))
    ran = run_octave(octave, setup, work, env)
    print(ran.stdout, end="")
    # octave-cli 7 says "ignoring const execution_exception" on its way out of --eval, whatever
    # ran: not the suites' concern.
    stderr = [line for line in ran.stderr.splitlines()
              if "ignoring const execution_exception" not in line]
    c.check(ran.returncode == 0, f"octave-cli exited {ran.returncode}: {ran.stdout[-2000:]}"
                                 f"{ran.stderr[-2000:]}")
    c.check(not stderr, "octave-cli wrote to stderr:\n" + "\n".join(stderr[:20]))
    c.check("behaviour: " in ran.stdout, "behaviour.m did not run to its end")
    answers_file = work / "answers.txt"
    if not c.check(answers_file.is_file(), "answers.m wrote no answers"):
        return 0
    answers = answers_file.read_text().split()
    if not c.check(len(answers) == len(expected),
                   f"{len(answers)} answers for {len(expected)} values"):
        return 0
    wrong = []
    for (kind, value, want), text in zip(expected, answers):
        got = value_of(text)
        fine = math.isnan(got) if want is None else text == hex_of(want)
        if not fine:
            wrong.append(f"{kind}({value!r}) = {got!r}, the C library's {want!r}")
    c.check(not wrong, f"{len(wrong)} answers differ from the C library's, such as:\n  "
            + "\n  ".join(wrong[:10]))
    return len(expected)
