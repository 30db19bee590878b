# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The .oxt on a platform it carries no library for, and without the system's
libinverse-involute.so.1: the same .oxt less its Linux library, added by unopkg. Every cell of
the three functions shows the text that says there is no C library for this platform, a cell of
an array formula over a range ({=INVINVOLUTE(A5:A6)}) as a single cell does, and the office's
output says it once, not every cell.

The office saves the recalculated sheet as flat ODF (.fods), read here as XML: each cell's
value type and text as Calc holds them (an .xls stores a text inside an array result as 0).

Usage: check_no_library.py WORK_DIR OXT
"""

import ctypes
import pathlib
import sys
import xml.etree.ElementTree as ET
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from checker import Checker  # noqa: E402
from check_sheet import OF_NS, OFFICE_NS, STORED_NAME, TABLE_NS, TEXT_NS  # noqa: E402
from office import OfficeFailed, PrivateOffice  # noqa: E402

LINUX_LIBRARY = "libinverse-involute.so.1"
MESSAGE = "inverse-involute: no C library for Linux x86_64 (64-bit)"


def without_library(oxt, repacked):
    """The .oxt's entries, in order, less the Linux library."""
    with zipfile.ZipFile(oxt) as source, zipfile.ZipFile(repacked, "w") as target:
        for entry in source.infolist():
            if entry.filename != LINUX_LIBRARY:
                target.writestr(entry, source.read(entry))


# The array formulas: each function over the range of two inputs below the single cells.
ARRAY_FIRST_ROW = len(STORED_NAME) + 1  # counted from 0: a blank row between
ARRAY_ROWS = 2
ODF = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
       "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
       "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}


def spreadsheet():
    rows = [f'<table:table-row><table:table-cell table:formula="of:={name}(0.02734)"/>'
            "</table:table-row>" for name in STORED_NAME.values()]
    rows.append("<table:table-row/>")
    first, last = ARRAY_FIRST_ROW + 1, ARRAY_FIRST_ROW + ARRAY_ROWS
    for r, u in enumerate((0.02734, 0.5)):
        cells = [f'<table:table-cell office:value-type="float" office:value="{u!r}"/>']
        if r == 0:
            cells += [f'<table:table-cell table:formula="of:={name}([.A{first}:.A{last}])" '
                      f'table:number-matrix-columns-spanned="1" '
                      f'table:number-matrix-rows-spanned="{ARRAY_ROWS}"/>'
                      for name in STORED_NAME.values()]
        rows.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<office:document {OFFICE_NS} {TABLE_NS} {TEXT_NS} {OF_NS} office:version="1.3" '
            'office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body>'
            f'<office:spreadsheet><table:table table:name="Sheet1">{"".join(rows)}</table:table>'
            '</office:spreadsheet></office:body></office:document>\n')


def read_cells(fods):
    """{(row, column): (value type, text)} of the first sheet of a flat ODF spreadsheet."""
    table = ET.parse(fods).getroot().find(".//table:table", ODF)
    cells = {}
    r = 0
    for row in table.iter(f"{{{ODF['table']}}}table-row"):
        rows = int(row.get(f"{{{ODF['table']}}}number-rows-repeated", "1"))
        col = 0
        for cell in row:
            repeat = int(cell.get(f"{{{ODF['table']}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{ODF['office']}}}value-type")
            text = "".join(p.text or "" for p in cell.iter(f"{{{ODF['text']}}}p"))
            for i in range(min(repeat, 64)):
                if kind:
                    cells[(r, col + i)] = (kind, text)
            col += repeat
        r += min(rows, 1024)
    return cells


def main():
    work, oxt = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    c = Checker()
    try:
        ctypes.CDLL(LINUX_LIBRARY)
    except OSError:
        pass
    else:
        return c.fail(f"{LINUX_LIBRARY} is installed on this machine: this check needs one "
                      "without the package libinverse-involute1")
    office = PrivateOffice(work / "office")
    repacked = work / "inverse-involute-no-library.oxt"
    without_library(oxt, repacked)
    document = work / "no-library.fods"
    document.write_text(spreadsheet(), encoding="utf-8")
    try:
        office.add_extension(repacked)
        converted = office.convert(document, "fods", work / "out")
    except OfficeFailed as failed:
        return c.fail("the office failed", str(failed))
    cells = read_cells(converted)
    wanted = [((r, 0), f"{name} in a cell") for r, name in enumerate(STORED_NAME)]
    wanted += [((ARRAY_FIRST_ROW + r, 1 + j), f"{name} array cell {r + 1}")
               for j, name in enumerate(STORED_NAME) for r in range(ARRAY_ROWS)]
    for (r, col), what in wanted:
        shown = cells.get((r, col))
        c.check(shown == ("string", MESSAGE), f"{what} ({chr(ord('A') + col)}{r + 1}): "
                f"{shown!r}, not the text {MESSAGE!r}")
    said = [line for line in office.output.splitlines() if line.startswith(MESSAGE)]
    c.check(len(said) == 1, f"the office's output says it {len(said)} times: {office.output!r}")
    return c.report(f"{len(wanted)} cells, {len(STORED_NAME) * ARRAY_ROWS} of them in array "
                    f"formulas, show {MESSAGE!r}; the office's output says it once")


if __name__ == "__main__":
    sys.exit(main())
