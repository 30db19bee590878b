# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the Function Wizard lists for the add-in, in an English and in a Chinese office: Calc's
function descriptions (the service the wizard reads) hold INVINVOLUTE and INVOLUTE in the
Mathematical category, with the description and arguments of CalcFunctions.xcu in the office's
language; and a formula typed with those names works, and is stored under the add-in's
implementation name. Called as Calc calls it, the add-in raises each refusal with the window's
warning, a value out of range as IllegalArgumentException naming its argument's position.

Usage: check_function_wizard.py WORK_DIR C_LIBRARY XCU_FILE --bundled FOLDER
                                [--python-path DIR] [--library-path DIR]
"""

import argparse
import os
import pathlib
import sys
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from c_library import CLibrary, bits  # noqa: E402
from check_sheet import STORED_NAME  # noqa: E402
from checker import Checker  # noqa: E402
from office import SOFFICE, OfficeFailed, PrivateOffice  # noqa: E402

OOR = "{http://openoffice.org/2001/registry}"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
MATHEMATICAL = 6  # com.sun.star.sheet.FunctionCategory.MATHEMATICAL
LOCALES = {"en-US": "C.UTF-8", "zh-CN": "zh_CN.UTF-8"}


def localized(prop, language):
    """The prop's value in the language; None where it has none (and the check then fails)."""
    return {v.get(XML_LANG): v.text for v in prop.findall("value")}.get(language)


def expected_functions(xcu, language):
    """{display name: (description, [(argument, its description)])} as the .xcu words them."""
    root = ET.parse(xcu).getroot()
    functions = {}
    for function in root.iter("node"):
        if function.get(OOR + "name") not in ("invInvolute", "involute", "invInvolutePrecise"):
            continue
        props = {p.get(OOR + "name"): p for p in function.findall("prop")}
        arguments = [(localized(a.find("prop[@" + OOR + "name='DisplayName']"), language),
                      localized(a.find("prop[@" + OOR + "name='Description']"), language))
                     for a in function.find("node[@" + OOR + "name='Parameters']")]
        functions[localized(props["DisplayName"], language)] = (
            localized(props["Description"], language), arguments)
    return functions


def listed_functions(context):
    descriptions = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.sheet.FunctionDescriptions", context)
    listed = {}
    for i in range(descriptions.Count):
        entry = {p.Name: p.Value for p in descriptions.getByIndex(i)}
        listed[entry["Name"]] = entry
    return listed


def typed_formulas(c, context, library, language, work):
    """Types =INVINVOLUTE(A1), =INVOLUTE(B1) and =INVINVOLUTE.PRECISE(A1) as a user does, reads
    the results and the
    formulas back, and stores the sheet to see the names it keeps."""
    from com.sun.star.beans import PropertyValue

    def property_value(name, value):
        p = PropertyValue()
        p.Name, p.Value = name, value
        return p

    document, sheet = PrivateOffice.new_hidden_sheet(context)
    sheet.getCellByPosition(0, 0).setValue(0.02734)
    solve, involute = sheet.getCellByPosition(1, 0), sheet.getCellByPosition(2, 0)
    precise = sheet.getCellByPosition(3, 0)
    solve.FormulaLocal = "=INVINVOLUTE(A1)"
    involute.FormulaLocal = "=INVOLUTE(B1)"
    precise.FormulaLocal = "=INVINVOLUTE.PRECISE(A1)"
    alpha = library.solve(0.02734)[1]
    for cell, expected, name in ((solve, alpha, "INVINVOLUTE"),
                                 (involute, library.involute(alpha), "INVOLUTE"),
                                 (precise, library.precise(0.02734)[2], "INVINVOLUTE.PRECISE")):
        c.check(bits(cell.getValue()) == bits(expected),
                f"{language}: ={name}(...) typed gives {cell.getValue()!r}, not {expected!r}")
        c.check(cell.getFormula().startswith(f"={STORED_NAME[name]}("),
                f"{language}: ={name} is kept as {cell.getFormula()}")
    stored = pathlib.Path(work) / f"typed-{language}.fods"
    document.storeToURL(stored.resolve().as_uri(), (
        property_value("FilterName", "OpenDocument Spreadsheet Flat XML"),))
    document.close(True)
    written = stored.read_text(encoding="utf-8")
    for name in STORED_NAME.values():
        c.check(f'table:formula="of:={name}(' in written, f"{language}: the file has no {name}")


# (function, argument, the exception Calc gets, the C library's call for its warning). A range
# arrives as rows of cells. Calc shows only the exception's kind (Err:502 or #VALUE!); the
# position is for any other caller: 0, each function's only argument, counted from 0.
REFUSALS = [
    ("invInvolute", 0.0, "IllegalArgumentException", ("solve_text", "0")),
    ("invInvolute", ((0.0,),), "IllegalArgumentException", ("solve_text", "0")),
    ("invInvolutePrecise", -1.0, "IllegalArgumentException", ("precise_text", "-1")),
    ("invInvolute", "abc", "RuntimeException", ("solve_text", "abc")),
    ("involute", "twenty", "RuntimeException", ("solve_text", "abc")),
]
ARGUMENT_POSITION = 0
# (function, argument, the C library's call for each answer's value): every answer comes as rows
# of cells, Calc's array; a value or a one-cell range as one cell, a range in its own shape.
ANSWERS = [
    ("invInvolute", 0.02734, [[0.02734]]),
    ("invInvolute", ((0.02734,),), [[0.02734]]),
    ("invInvolute", ((1.0, 2.0),), [[1.0, 2.0]]),
    ("invInvolute", ((1.0,), ("２",)), [[1.0], [2.0]]),
    ("involute", ((20.0, ""),), [[20.0, 0.0]]),
]


def local_types(bundled):
    """This process's UNO learns the add-in's interface from its extension's types, beside the
    office's own (the default), so that it can call the add-in in the office: before uno's first
    use, and not for the office itself."""
    rdb = next(pathlib.Path(bundled).rglob("*.rdb"))
    office_types = (pathlib.Path(SOFFICE).parent / "types").as_uri()
    os.environ["URE_MORE_TYPES"] = f"<{office_types}>* {rdb.resolve().as_uri()}"
    import uno

    uno.getComponentContext()
    del os.environ["URE_MORE_TYPES"]


def refusals(c, context, library, language):
    """Each refused argument, passed to the add-in in the office as Calc passes it."""
    from com.sun.star.lang import IllegalArgumentException
    from com.sun.star.uno import RuntimeException

    addin = context.ServiceManager.createInstanceWithContext("org.orvenda.InverseInvolute",
                                                             context)
    for function, argument, raised, (call, text) in REFUSALS:
        where = f"{language}: {function}({argument!r})"
        warning = getattr(library, call)(text)[1]
        try:
            answer = getattr(addin, function)(argument)
        except IllegalArgumentException as refused:
            c.check(raised == "IllegalArgumentException", f"{where}: IllegalArgumentException")
            c.check(refused.ArgumentPosition == ARGUMENT_POSITION,
                    f"{where}: the refusal names argument {refused.ArgumentPosition}")
            c.check(refused.Message == warning, f"{where}: {refused.Message!r}, not {warning!r}")
        except RuntimeException as refused:
            c.check(raised == "RuntimeException", f"{where}: RuntimeException")
            c.check(refused.Message == warning, f"{where}: {refused.Message!r}, not {warning!r}")
        else:
            c.check(False, f"{where}: {answer!r} where {raised} belongs")
    for function, argument, values in ANSWERS:
        answer = getattr(addin, function)(argument)
        if function == "involute":
            expected = tuple(tuple(library.involute(v) for v in row) for row in values)
        else:
            expected = tuple(tuple(library.solve(v)[1] for v in row) for row in values)
        c.check(answer == expected, f"{language}: {function}({argument!r}) gives {answer!r}, "
                f"not {expected!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("work")
    parser.add_argument("c_library")
    parser.add_argument("xcu")
    parser.add_argument("--bundled", required=True)
    parser.add_argument("--python-path", action="append", default=[])
    parser.add_argument("--library-path", action="append", default=[])
    args = parser.parse_args()

    c = Checker()
    library = CLibrary(args.c_library)
    local_types(args.bundled)
    descriptions = {}
    for language, locale in LOCALES.items():
        office = PrivateOffice(pathlib.Path(args.work) / language, bundled=args.bundled,
                               python_path=args.python_path, library_path=args.library_path,
                               locale=locale)
        expected = expected_functions(args.xcu, language)
        try:
            with office.connected() as context:
                listed = listed_functions(context)
                for name, (description, arguments) in expected.items():
                    entry = listed.get(name)
                    if not c.check(entry, f"{language}: the wizard lists no {name}"):
                        continue
                    descriptions[(language, name)] = entry["Description"]
                    c.check(entry["Category"] == MATHEMATICAL,
                            f"{language}: {name} is in category {entry['Category']}")
                    c.check(entry["Description"] == description,
                            f"{language}: {name} reads {entry['Description']!r}")
                    shown = [(a.Name, a.Description) for a in entry["Arguments"]]
                    c.check(shown == arguments, f"{language}: {name}'s arguments {shown}")
                typed_formulas(c, context, library, language, office.work)
                refusals(c, context, library, language)
        except OfficeFailed as failed:
            c.check(False, f"{language}: {failed}")
        c.check(not office.written_to_home(), f"written under HOME: {office.written_to_home()}")
    for name in STORED_NAME:
        english, chinese = descriptions.get(("en-US", name)), descriptions.get(("zh-CN", name))
        c.check(english != chinese, f"{name}: the same description in both languages")
        c.check(chinese and any("\u4e00" <= ch <= "\u9fff" for ch in chinese),
                f"{name}: the Chinese office shows {chinese!r}")
    return c.report(f"{', '.join(STORED_NAME)} listed in {' and '.join(LOCALES)}, typed and "
                    f"stored; {len(REFUSALS)} refusals raised as Calc reads them")


if __name__ == "__main__":
    sys.exit(main())
