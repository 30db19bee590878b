# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""INVINVOLUTE and INVOLUTE in a spreadsheet, recalculated by Debian's LibreOffice, headless: the
test writes a flat ODF spreadsheet (.fods) with a column of inputs (numbers, texts as a user
types them into a cell, full-width and blank-padded among them, an empty cell, refused values),
a column of the functions on them and a column of ERRORTYPE of each result, has
`soffice --headless --convert-to xls` recalculate and save it, and reads the cells back.

Doubles are compared bit for bit: the inputs are written with Python's repr, the shortest text
that reads back as the same double, and read back from the .xls, which stores each cell's
value, a formula's result included, as the 8 bytes of its double (ODF and CSV output write 15
significant digits only). Every result must be the C library's double for the same value; every
refused row must be an error, Err:502 for a value out of range and #VALUE! (519) for an
argument that is not a number, never a number. The office writes nothing under HOME.

A second sheet holds array formulas over ranges ({=INVINVOLUTE(A1:A3)}): each spans the shape
of its range, and each of its cells must be the C library's double for the input cell in the
same place, or the refused input's error.

With --without-module, PYTHONPATH starts with a folder whose inverse_involute refuses to be
imported and leaves a mark when anything tries: the add-in must give every value without it.

Usage: check_sheet.py WORK_DIR C_LIBRARY (--bundled FOLDER | --oxt FILE)
                      [--python-path DIR] [--library-path DIR] [--without-module]
"""

import argparse
import math
import pathlib
import random
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from c_library import CLibrary, OUT_OF_RANGE, SOLVED, bits, log_uniform  # noqa: E402
from checker import Checker  # noqa: E402
from office import OfficeFailed, PrivateOffice  # noqa: E402

# The names Calc stores in a file for =INVINVOLUTE(...) and =INVOLUTE(...): the add-in's
# implementation name and the method, as it writes them itself.
STORED_NAME = {"INVINVOLUTE": "ORG.ORVENDA.INVERSEINVOLUTE.INVINVOLUTE",
               "INVOLUTE": "ORG.ORVENDA.INVERSEINVOLUTE.INVOLUTE",
               "INVINVOLUTE.PRECISE": "ORG.ORVENDA.INVERSEINVOLUTE.INVINVOLUTEPRECISE"}
OUT_OF_RANGE_ERROR = 502  # Err:502, invalid argument
NOT_A_NUMBER_ERROR = 519  # #VALUE!
DIVISION_ERROR = 532  # #DIV/0!, from the input cell itself
XL_NA = 0x2A  # ERRORTYPE of a cell without an error is #N/A


def number(x):
    return ("number", x)


def text(t):
    return ("text", t)


def full_width(value_text):
    return "".join(chr(ord(ch) + 0xFEE0) if ch in "0123456789.+-eE" else ch for ch in value_text)


# (name, input cell, function, the number the input stands for, or the error Calc must show)
ROWS = [
    ("default input", number(0.02734), "INVINVOLUTE", 0.02734),
    ("lowest", number(1e-8), "INVINVOLUTE", 1e-8),
    ("highest", number(572956.22), "INVINVOLUTE", 572956.22),
    ("one", number(1.0), "INVINVOLUTE", 1.0),
    ("TRUE, which Calc counts as 1", ("boolean", True), "INVINVOLUTE", 1.0),
    ("zero", number(0.0), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("negative", number(-1.0), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("just below the lowest", number(math.nextafter(1e-8, 0)), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("just above the highest", number(math.nextafter(572956.22, math.inf)), "INVINVOLUTE",
     OUT_OF_RANGE_ERROR),
    ("huge", number(1e300), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("an empty cell, which Calc counts as 0", ("empty", None), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("text", text("0.02734"), "INVINVOLUTE", 0.02734),
    ("full-width text", text("０．０２７３４"), "INVINVOLUTE", 0.02734),
    ("blank-padded text", text("  0.02734   "), "INVINVOLUTE", 0.02734),
    # A tab in a cell's text does not survive ODF's import; a formula makes the text.
    ("tab and ideographic blank", ("formula", 'of:=CHAR(9)&"１Ｅ－２"&UNICHAR(12288)'),
     "INVINVOLUTE", 0.01),
    ("full-width sign and exponent", text("＋２．７３４ｅ－２"), "INVINVOLUTE", 0.02734),
    ("text of the highest", text("572956.22"), "INVINVOLUTE", 572956.22),
    ("text zero", text("0"), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("full-width negative", text("－１"), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("text too large for a double", text("1e400"), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("letters", text("abc"), "INVINVOLUTE", NOT_A_NUMBER_ERROR),
    ("grouping", text("1,000"), "INVINVOLUTE", NOT_A_NUMBER_ERROR),
    ("two points", text("1.2.3"), "INVINVOLUTE", NOT_A_NUMBER_ERROR),
    ("inner blank", text("1 000"), "INVINVOLUTE", NOT_A_NUMBER_ERROR),
    ("infinity spelled out", text("inf"), "INVINVOLUTE", NOT_A_NUMBER_ERROR),
    ("an empty text from a formula", ("formula", 'of:=""'), "INVINVOLUTE", NOT_A_NUMBER_ERROR),
    ("an error in the input", ("formula", "of:=1/0"), "INVINVOLUTE", DIVISION_ERROR),
    # A range names the rows of its first and last cell.
    # A plain formula over a range of several cells shows the array's first answer.
    ("a range of two cells", ("range", ("default input", "lowest")), "INVINVOLUTE", 0.02734),
    ("a range of two cells from a refused one", ("range", ("zero", "negative")), "INVINVOLUTE",
     OUT_OF_RANGE_ERROR),
    ("a one-cell range of an empty cell", ("range", ("an empty cell, which Calc counts as 0",) * 2),
     "INVOLUTE", 0.0),
    ("a one-cell range", ("range", ("default input",) * 2), "INVINVOLUTE", 0.02734),
    ("a one-cell range further down", ("range", ("highest",) * 2), "INVINVOLUTE", 572956.22),
    ("a one-cell range of text", ("range", ("full-width text",) * 2), "INVINVOLUTE", 0.02734),
    ("a one-cell range of zero", ("range", ("zero",) * 2), "INVINVOLUTE", OUT_OF_RANGE_ERROR),
    ("a one-cell range of letters", ("range", ("letters",) * 2), "INVINVOLUTE",
     NOT_A_NUMBER_ERROR),
    ("a one-cell range of degrees", ("range", ("one",) * 2), "INVOLUTE", 1.0),
    ("twenty degrees", number(20.0), "INVOLUTE", 20.0),
    ("zero degrees", number(0.0), "INVOLUTE", 0.0),
    ("the start angle", number(89.9999), "INVOLUTE", 89.9999),
    ("full-width degrees", text("２０"), "INVOLUTE", 20.0),
    ("blank-padded degrees", text(" 20 "), "INVOLUTE", 20.0),
    ("an empty cell of degrees, which Calc counts as 0", ("empty", None), "INVOLUTE", 0.0),
    ("degrees in letters", text("twenty"), "INVOLUTE", NOT_A_NUMBER_ERROR),
    ("precise, default input", number(0.02734), "INVINVOLUTE.PRECISE", 0.02734),
    ("precise, full-width text", text("０．０２７３４"), "INVINVOLUTE.PRECISE", 0.02734),
    ("precise below the window's range", number(1e-12), "INVINVOLUTE.PRECISE", 1e-12),
    ("precise, the smallest subnormal", number(5e-324), "INVINVOLUTE.PRECISE", 5e-324),
    ("precise above the window's range", number(1e300), "INVINVOLUTE.PRECISE", 1e300),
    ("precise, zero", number(0.0), "INVINVOLUTE.PRECISE", OUT_OF_RANGE_ERROR),
    ("precise, an empty cell", ("empty", None), "INVINVOLUTE.PRECISE", OUT_OF_RANGE_ERROR),
    ("precise, negative text", text("－１"), "INVINVOLUTE.PRECISE", OUT_OF_RANGE_ERROR),
    ("precise, letters", text("abc"), "INVINVOLUTE.PRECISE", NOT_A_NUMBER_ERROR),
] + [(f"log-uniform u {i}", number(u), "INVINVOLUTE", u)
     for i, u in enumerate(log_uniform(200, seed=20260517))] + [
    (f"full-width u {i}", text(full_width(f"{u:.9e}")), "INVINVOLUTE", float(f"{u:.9e}"))
    for i, u in enumerate(log_uniform(40, seed=5))] + [
    (f"angle {i}", number(a), "INVOLUTE", a)
    for i, a in enumerate(random.Random(9).uniform(0, 90) for _ in range(60))]

# Array formulas: (name, function, the rows of input cells, each (input cell, what it stands for
# or the error its result must be)).
GRID_ROWS = [
    ("a column", "INVINVOLUTE", [[(number(0.02734), 0.02734)], [(number(1e-8), 1e-8)],
                                 [(number(572956.22), 572956.22)]]),
    ("a column with refusals", "INVINVOLUTE",
     [[(text("０．０２７３４"), 0.02734)], [(number(0.0), OUT_OF_RANGE_ERROR)],
      [(text("abc"), NOT_A_NUMBER_ERROR)], [(("empty", None), OUT_OF_RANGE_ERROR)],
      [(text(" 1 "), 1.0)]]),
    ("a row", "INVINVOLUTE", [[(number(0.5), 0.5), (number(2.0), 2.0), (number(3e-5), 3e-5)]]),
    ("a block", "INVINVOLUTE", [[(number(0.1), 0.1), (number(0.2), 0.2)],
                                [(number(0.3), 0.3), (number(-1.0), OUT_OF_RANGE_ERROR)]]),
    ("a column of degrees", "INVOLUTE", [[(number(20.0), 20.0)], [(text("２５"), 25.0)],
                                         [(("empty", None), 0.0)]]),
    ("a precise column", "INVINVOLUTE.PRECISE", [[(number(1e-12), 1e-12)],
                                                 [(number(0.0), OUT_OF_RANGE_ERROR)],
                                                 [(number(1e300), 1e300)]]),
    # The precise solve takes a range through the library's array solve: texts, refusals and
    # values of every way of the solve side by side.
    ("a precise block", "INVINVOLUTE.PRECISE",
     [[(text("０．０２７３４"), 0.02734), (text("abc"), NOT_A_NUMBER_ERROR), (number(5e-324), 5e-324)],
      [(number(1e-9), 1e-9), (("empty", None), OUT_OF_RANGE_ERROR), (number(100.0), 100.0)],
      [(number(2.0 ** 53), 2.0 ** 53), (number(-0.5), OUT_OF_RANGE_ERROR), (number(0.5), 0.5)]]),
] + [(f"a log-uniform column {i}", "INVINVOLUTE",
      [[(number(u), u)] for u in log_uniform(25, seed=100 + i)]) for i in range(4)] + [
    (f"a log-uniform precise column {i}", "INVINVOLUTE.PRECISE",
     [[(number(u), u)] for u in log_uniform(25, seed=200 + i, low=1e-300, high=1e300)])
    for i in range(2)]
GRID_RESULT_COLUMN = 4  # E: the array formula's first column
GRID_ERROR_COLUMN = 8  # I: ERRORTYPE of each of its cells


def column_name(index):
    return chr(ord("A") + index)


def grid_layout(cases):
    """(the first row of each case, {(row, column): cell XML}) of the array sheet."""
    cells = {}
    firsts = []
    row = 0
    for _, function, grid in cases:
        firsts.append(row)
        height, width = len(grid), len(grid[0])
        first = f".{column_name(0)}{row + 1}"
        last = f".{column_name(width - 1)}{row + height}"
        cells[(row, GRID_RESULT_COLUMN)] = (
            f'<table:table-cell table:formula="of:={STORED_NAME[function]}([{first}:{last}])" '
            f'table:number-matrix-columns-spanned="{width}" '
            f'table:number-matrix-rows-spanned="{height}"/>')
        for i, line in enumerate(grid):
            for j, ((kind, content), _) in enumerate(line):
                cells[(row + i, j)] = input_cell(kind, content)
                result = f"[.{column_name(GRID_RESULT_COLUMN + j)}{row + i + 1}]"
                cells[(row + i, GRID_ERROR_COLUMN + j)] = (
                    f'<table:table-cell table:formula="of:=ORG.OPENOFFICE.ERRORTYPE({result})"/>')
        row += height + 1  # a blank row between cases
    return firsts, cells


def grid_table(cases):
    _, cells = grid_layout(cases)
    rows = max(r for r, _ in cells) + 1
    columns = max(c for _, c in cells) + 1
    lines = ['<table:table table:name="Arrays">']
    for r in range(rows):
        lines.append("<table:table-row>" + "".join(cells.get((r, c), "<table:table-cell/>")
                                                   for c in range(columns))
                     + "</table:table-row>")
    lines.append("</table:table>")
    return "\n".join(lines)


OFFICE_NS = 'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
TABLE_NS = 'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
TEXT_NS = 'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
OF_NS = 'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"'


def paragraph(content):
    """A cell's text as ODF keeps it: runs of spaces and tabs as elements, or they collapse."""
    out = []
    i = 0
    while i < len(content):
        ch = content[i]
        if ch == " ":
            run = len(content[i:]) - len(content[i:].lstrip(" "))
            out.append(f'<text:s text:c="{run}"/>')
            i += run
            continue
        out.append("<text:tab/>" if ch == "\t" else escape(ch))
        i += 1
    return "<text:p>" + "".join(out) + "</text:p>"


def input_cell(kind, content):
    if kind == "number":
        return f'<table:table-cell office:value-type="float" office:value="{content!r}"/>'
    if kind == "text":
        return f'<table:table-cell office:value-type="string">{paragraph(content)}</table:table-cell>'
    if kind == "boolean":
        return '<table:table-cell office:value-type="boolean" office:boolean-value="true"/>'
    if kind == "formula":
        return f'<table:table-cell table:formula="{escape(content, {chr(34): "&quot;"})}"/>'
    return "<table:table-cell/>"  # empty, and the range rows' own input cell


def spreadsheet(rows):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<office:document {OFFICE_NS} {TABLE_NS} {TEXT_NS} {OF_NS} office:version="1.3" '
             'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
             "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">"]
    row_of = {name: r for r, (name, _, _, _) in enumerate(rows, start=1)}
    for r, (_, (kind, content), function, _) in enumerate(rows, start=1):
        if kind == "range":
            argument = f"[.A{row_of[content[0]]}:.A{row_of[content[1]]}]"
        else:
            argument = f"[.A{r}]"
        lines.append(
            "<table:table-row>" + input_cell(kind, content)
            + f'<table:table-cell table:formula="of:={STORED_NAME[function]}({argument})"/>'
            + f'<table:table-cell table:formula="of:=ORG.OPENOFFICE.ERRORTYPE([.B{r}])"/>'
            + "</table:table-row>")
    lines.append("</table:table>")
    lines.append(grid_table(GRID_ROWS))
    lines.append("</office:spreadsheet></office:body></office:document>")
    return "\n".join(lines) + "\n"


def expected_result(library, function, stands_for):
    """(double, None) or (None, error) for a row whose input stands for a number."""
    if function == "INVOLUTE":
        return library.involute(stands_for), None
    if function == "INVINVOLUTE.PRECISE":
        status, _, alpha = library.precise(stands_for)
    else:
        status, alpha = library.solve(stands_for)
    if status == SOLVED:
        return alpha, None
    return None, OUT_OF_RANGE_ERROR if status == OUT_OF_RANGE else NOT_A_NUMBER_ERROR


def check_results(c, library, rows, sheet):
    import xlrd

    solved = refused = 0
    for r, (name, (kind, content), function, expected) in enumerate(rows):
        source, result, error_type = sheet.cell(r, 0), sheet.cell(r, 1), sheet.cell(r, 2)
        where = f"row {r + 1} ({name}, {function})"
        if kind == "number":
            c.check(source.ctype == xlrd.XL_CELL_NUMBER and bits(source.value) == bits(content),
                    f"{where}: the input reads back as {source.value!r}, not {content!r}")
        elif kind == "text":
            c.check(source.value == content, f"{where}: the input reads back as {source.value!r}")
        if check_result(c, library, where, function, expected, result, error_type):
            solved += 1
        else:
            refused += 1
    return solved, refused


def check_result(c, library, where, function, expected, result, error_type):
    """One result cell and its ERRORTYPE against the C library; True if it is a number."""
    import xlrd

    if isinstance(expected, float):
        value, error = expected_result(library, function, expected)
    else:
        value, error = None, expected
    if error is None:
        if c.check(result.ctype == xlrd.XL_CELL_NUMBER,
                   f"{where}: {xlrd.error_text_from_code.get(result.value, result.value)}"
                   f" (ERRORTYPE {error_type.value}) instead of {value!r}"):
            c.check(bits(result.value) == bits(value),
                    f"{where}: {result.value!r}, the C library gives {value!r}")
        c.check(error_type.ctype == xlrd.XL_CELL_ERROR and error_type.value == XL_NA,
                f"{where}: ERRORTYPE of the result is {error_type.value!r}, not #N/A")
        return True
    c.check(result.ctype == xlrd.XL_CELL_ERROR, f"{where}: {result.value!r} where an error belongs")
    c.check(error_type.ctype == xlrd.XL_CELL_NUMBER and error_type.value == error,
            f"{where}: error {error_type.value!r}, expected {error}")
    return False


def check_arrays(c, library, cases, sheet):
    """Each array formula's cells, in the places of their inputs; (solved, refused)."""
    firsts, _ = grid_layout(cases)
    solved = refused = 0
    for first, (name, function, grid) in zip(firsts, cases):
        for i, line in enumerate(grid):
            for j, (_, expected) in enumerate(line):
                r = first + i
                if r >= sheet.nrows:
                    c.check(False, f"{name}: row {r + 1} of the array sheet is missing")
                    continue
                where = f"{name}, {function} array cell {i + 1},{j + 1}"
                if check_result(c, library, where, function, expected,
                                sheet.cell(r, GRID_RESULT_COLUMN + j),
                                sheet.cell(r, GRID_ERROR_COLUMN + j)):
                    solved += 1
                else:
                    refused += 1
    return solved, refused


def check_sheet(c, office, library, work):
    """Recalculates the rows in office and checks each one; returns a summary."""
    work = pathlib.Path(work)
    document = work / "inverse-involute.fods"
    document.write_text(spreadsheet(ROWS), encoding="utf-8")
    try:
        converted = office.convert(document, "xls", work / "out")
    except OfficeFailed as failed:
        c.check(False, str(failed))
        return None
    import xlrd

    sheet = xlrd.open_workbook(str(converted)).sheet_by_index(0)
    if not c.check(sheet.nrows == len(ROWS), f"{sheet.nrows} rows came back of {len(ROWS)}"):
        return None
    solved, refused = check_results(c, library, ROWS, sheet)
    arrays = xlrd.open_workbook(str(converted)).sheet_by_name("Arrays")
    array_solved, array_refused = check_arrays(c, library, GRID_ROWS, arrays)
    c.check(not office.written_to_home(), f"written under HOME: {office.written_to_home()}")
    c.check(not office.default_profile(), f"a default profile appeared: {office.default_profile()}")
    return (f"{solved} results equal the C library's doubles, {refused} refused rows are errors; "
            f"{len(GRID_ROWS)} array formulas: {array_solved} cells equal the C library's "
            f"doubles, {array_refused} refused cells are errors")


POISON_TEXT = "inverse_involute is not installed here"


def poisoned_module(folder, mark):
    """A folder whose inverse_involute leaves the mark and fails, as on a machine without it."""
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "inverse_involute.py").write_text(
        f"import pathlib\npathlib.Path({str(mark)!r}).touch()\n"
        f"raise ImportError({POISON_TEXT!r})\n", encoding="utf-8")
    return folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("work")
    parser.add_argument("c_library")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--bundled")
    where.add_argument("--oxt")
    parser.add_argument("--python-path", action="append", default=[])
    parser.add_argument("--library-path", action="append", default=[])
    parser.add_argument("--without-module", action="store_true")
    args = parser.parse_args()

    c = Checker()
    work = pathlib.Path(args.work)
    python_path = list(args.python_path)
    if args.without_module:
        mark = work / "module-imported"
        python_path.insert(0, str(poisoned_module(work / "poisoned", mark)))
    office = PrivateOffice(work / "office", bundled=args.bundled, python_path=python_path,
                           library_path=args.library_path)
    if args.without_module:
        refused = subprocess.run([sys.executable, "-c", "import inverse_involute"],
                                 env=office.environment(), capture_output=True, text=True)
        c.check(refused.returncode != 0 and POISON_TEXT in refused.stderr,
                f"the office's Python imports inverse_involute: {refused.stderr}")
        mark.unlink(missing_ok=True)
    if args.oxt:
        try:
            office.add_extension(args.oxt)
        except OfficeFailed as failed:
            return c.fail("unopkg did not add the extension", str(failed))
    summary = check_sheet(c, office, CLibrary(args.c_library), work)
    if args.without_module:
        c.check(not mark.exists(), "the add-in imported the Python module inverse_involute")
        summary = summary and f"{summary}; without the Python module"
    return c.report(summary)


if __name__ == "__main__":
    sys.exit(main())
