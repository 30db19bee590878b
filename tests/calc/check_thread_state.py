# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""A recalculation on an office thread that has no Python thread state of its own costs no page
fault a cell. The office's Python bridge makes a thread state for each call on such a thread and
deletes it after; the first Python frame of each new state maps a fresh frame stack, whose first
touch is a page fault. The add-in gives such a thread a state that stays (ThreadState in
inverse_involute_calc.py), so a recalculation of CELLS cells faults a few times, not CELLS times.

Each UNO client thread's calls run on an office thread of their own, so calculateAll() from
fresh client threads runs the add-in on office threads that may have no state. The office's
minor page faults (/proc/PID/stat) are counted around each calculateAll(), after one from the
main thread that loads the library and lays out the results.

Usage: check_thread_state.py WORK_DIR EXTENSIONS_DIR
"""

import pathlib
import sys
import threading

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from checker import Checker  # noqa: E402
from office import OfficeFailed, PrivateOffice  # noqa: E402

CELLS = 2000
THREADS = 4  # client threads, one after another
CALCULATIONS = 2  # on each
# Far fewer faults than cells: the mapping of a frame stack for every cell gives at least CELLS.
MOST_FAULTS = CELLS // 4
SKIP = 77
MINOR_FAULTS_FIELD = 10  # of /proc/PID/stat, counted from 1


def minor_faults(pid):
    text = pathlib.Path(f"/proc/{pid}/stat").read_text()
    # The command may hold blanks and parentheses: the fields follow its last ")".
    return int(text[text.rindex(")") + 2:].split()[MINOR_FAULTS_FIELD - 3])


def office_pid(office):
    """The soffice.bin of this office: the process whose command line names its profile."""
    for proc in pathlib.Path("/proc").iterdir():
        if proc.name.isdigit():
            try:
                command = (proc / "cmdline").read_bytes().split(b"\0")
            except OSError:
                continue
            if command[0].endswith(b"soffice.bin") and \
                    any(office.profile.as_uri().encode() in part for part in command):
                return int(proc.name)
    raise OfficeFailed("no soffice.bin with this office's profile")


def main():
    work, extensions = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    c = Checker()
    if sys.version_info[:2] != (3, 11):
        print(f"Python {sys.version_info[0]}.{sys.version_info[1]}: the add-in keeps thread "
              "states for Python 3.11 only")
        return SKIP
    office = PrivateOffice(work / "office", bundled=extensions)
    counts = []
    try:
        with office.connected() as context:
            document, sheet = office.new_hidden_sheet(context, automatic=False)
            sheet.getCellRangeByName(f"A1:A{CELLS}").setDataArray(
                tuple((0.001 + i * 1e-5,) for i in range(CELLS)))
            sheet.getCellRangeByName(f"B1:B{CELLS}").setFormulaArray(
                tuple((f"=INVINVOLUTE(A{i})",) for i in range(1, CELLS + 1)))
            document.calculateAll()
            pid = office_pid(office)
            failures = []

            def recalculate():
                try:
                    for _ in range(CALCULATIONS):
                        before = minor_faults(pid)
                        document.calculateAll()
                        counts.append(minor_faults(pid) - before)
                except Exception as failed:  # noqa: BLE001 - reported below
                    failures.append(repr(failed))

            for _ in range(THREADS):
                thread = threading.Thread(target=recalculate)
                thread.start()
                thread.join()
            answers = [row[0] for row in sheet.getCellRangeByName(f"B1:B{CELLS}").getDataArray()]
            document.close(True)
    except OfficeFailed as failed:
        return c.fail("the office failed", str(failed))
    c.check(not failures, f"calculateAll() failed: {failures}")
    c.check(all(isinstance(a, float) and 0 < a < 90 for a in answers),
            "a cell of the column holds no angle")
    c.check(len(counts) == THREADS * CALCULATIONS, f"{len(counts)} recalculations counted")
    for i, faults in enumerate(counts):
        c.check(faults <= MOST_FAULTS, f"recalculation {i + 1} of {CELLS} cells: {faults} page "
                f"faults, more than {MOST_FAULTS}")
    return c.report(f"{len(counts)} recalculations of {CELLS} cells from {THREADS} threads: "
                    f"page faults {counts}")


if __name__ == "__main__":
    sys.exit(main())
