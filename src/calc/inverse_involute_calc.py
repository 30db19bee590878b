# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Calc functions INVINVOLUTE(u), INVOLUTE(alpha) and INVINVOLUTE.PRECISE(u), the correctly
rounded root for every u above 0, a Python UNO add-in that calls the C library through ctypes,
so that it needs no Python module beside LibreOffice's own.

The library is the one the extension carries for this platform, in the extension's own folder
(LIBRARIES), or else the system's libinverse-involute.so.1, which the Debian package of the
add-in depends on instead of carrying a copy. Where neither loads, every call gives a cell the
text that says so (NO_LIBRARY) and the add-in writes it once to the office's standard error.

Calc hands each argument over as a number, as the text of a text cell (read as the calculator's
input box reads it), or as the rows of a range. A refused value raises IllegalArgumentException,
which Calc shows as Err:502 (as for SQRT(-1)); an argument that is not a number raises
RuntimeException, shown as #VALUE!. Calc counts an empty cell as 0: INVINVOLUTE refuses it,
INVOLUTE gives 0, as TAN does. A range of several cells gives an array of answers of the same
shape (answers_for_range), a refused element being the same error in its place.

What a cell costs beyond the solve is mostly the office's: Calc's call through UNO, and the
Python thread state that the office's Python bridge makes for a call on a thread that has none
and deletes after it. Python 3.11 maps a fresh frame stack for each new thread state and unmaps
it with the state, a page fault and two system calls for every cell of a recalculation on such
a thread (docs/benchmarks.md); ThreadState gives such a thread a state that stays.
"""

import ctypes
import os
import platform
import struct
import sys
import threading

import unohelper
from com.sun.star.lang import IllegalArgumentException
from com.sun.star.uno import RuntimeException
from org.orvenda.inverseinvolute import XCalcFunctions

IMPLEMENTATION = "org.orvenda.InverseInvolute"
HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_LIBRARY = "libinverse-involute.so.1"
# The bundled libraries: (sys.platform, machines, pointer bytes) -> (file, calling convention).
# On 32-bit Windows every export of the DLL is stdcall, the C forms included.
LIBRARIES = {
    ("linux", ("x86_64", "amd64"), 8): (SYSTEM_LIBRARY, "cdecl"),
    ("win32", ("x86", "i386", "i686", "amd64", "x86_64"), 4): ("inverse-involute-x86.dll",
                                                               "stdcall"),
    ("win32", ("amd64", "x86_64"), 8): ("inverse-involute-x64.dll", "cdecl"),
}
NO_LIBRARY = "inverse-involute: no C library for {}"
SOLVED, NOT_A_NUMBER, OUT_OF_RANGE = 0, 1, 2
TEXT_SIZE = 128
# The payload Calc reads from a NaN element of an array result as that cell's error: the low
# bits of the fraction hold the error's number (Err:502, #VALUE! = 519).
ERROR_NUMBER = {OUT_OF_RANGE: 502, NOT_A_NUMBER: 519}


def platform_name():
    return f"{platform.system() or sys.platform} {platform.machine()} ({8 * struct.calcsize('P')}-bit)"


def bundled_library():
    """(path, calling convention) of the library the extension carries for this platform."""
    system = "linux" if sys.platform.startswith("linux") else sys.platform
    machine = platform.machine().lower()
    for (os_name, machines, pointer), (name, convention) in LIBRARIES.items():
        if system == os_name and machine in machines and struct.calcsize("P") == pointer:
            return os.path.join(HERE, name), convention
    return None


def open_library():
    """The C library through ctypes, or the text that says why there is none."""
    tried = []
    candidates = []
    bundled = bundled_library()
    if bundled:
        candidates.append(bundled)
    if sys.platform.startswith("linux"):
        candidates.append((SYSTEM_LIBRARY, "cdecl"))  # the dynamic loader's search
    for path, convention in candidates:
        try:
            return ctypes.WinDLL(path) if convention == "stdcall" else ctypes.CDLL(path)
        except OSError as failed:
            tried.append(f"{path}: {failed}")
    message = NO_LIBRARY.format(platform_name())
    print(f"{message}; tried {'; '.join(tried) or 'nothing'}", file=sys.stderr, flush=True)
    return message


class Library:
    """The functions of inverse_involute.h that the cells need, and the window's warnings."""

    def __init__(self, lib):
        double_p = ctypes.POINTER(ctypes.c_double)
        self._solve = lib.inverse_involute_solve
        self._solve.argtypes, self._solve.restype = [ctypes.c_double, double_p], ctypes.c_int
        # The solve itself, for a call that gives the byref of its own c_double: no Python frame
        # between the cell and the library.
        self.solve_into = self._solve
        self.involute = lib.inverse_involute_involute
        self.involute.argtypes, self.involute.restype = [ctypes.c_double], ctypes.c_double
        self._precise = lib.inverse_involute_precise
        self._precise.argtypes = [ctypes.c_double, ctypes.POINTER(ctypes.c_double * 2)]
        self._precise.restype = ctypes.c_int
        self._precise_array = lib.inverse_involute_precise_array
        self._precise_array.argtypes = [double_p, ctypes.c_size_t, double_p,
                                        ctypes.POINTER(ctypes.c_int), double_p]
        self._precise_array.restype = ctypes.c_size_t
        self._text_value = lib.inverse_involute_text_value
        self._text_value.argtypes = [ctypes.c_char_p, ctypes.c_size_t, double_p]
        self._text_value.restype = ctypes.c_int
        text_call = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t,
                     ctypes.c_void_p]
        for function in (lib.inverse_involute_solve_text, lib.inverse_involute_precise_text):
            function.argtypes, function.restype = text_call, ctypes.c_int
        # The library's own texts for the refusals, as the window shows them.
        self.warnings = {
            NOT_A_NUMBER: self._text_of(lib.inverse_involute_solve_text, b"?"),
            OUT_OF_RANGE: self._text_of(lib.inverse_involute_solve_text, b"0"),
            "precise": self._text_of(lib.inverse_involute_precise_text, b"0"),
        }

    @staticmethod
    def _text_of(function, text):
        buffer = ctypes.create_string_buffer(TEXT_SIZE)
        function(text, len(text), buffer, TEXT_SIZE, None)
        return buffer.value.decode("utf-8")

    # A buffer for each call, or one of the calling thread's (CELL): ctypes lets go of the GIL
    # during a call.
    def solve(self, u):
        alpha = ctypes.c_double()
        return self._solve(u, alpha), alpha.value

    def precise(self, u):
        root = (ctypes.c_double * 2)()  # inverse_involute_root: radians, degrees
        return self._precise(u, root), root[1]

    def precise_array(self, values):
        """[(status, degrees)] of the values, in one call of the library's array solve."""
        n = len(values)
        degrees = (ctypes.c_double * n)()
        statuses = (ctypes.c_int * n)()
        self._precise_array((ctypes.c_double * n)(*values), n, degrees, statuses, None)
        return list(zip(statuses, degrees))

    def text_value(self, text):
        data = text.encode("utf-8", "surrogatepass")
        value = ctypes.c_double()
        return self._text_value(data, len(data), value), value.value


def error_element(status):
    """A NaN that Calc shows as the error of a refused element in an array result."""
    return struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000000 | ERROR_NUMBER[status]))[0]


def in_range(cell):
    """A cell of a range as a reference to it would give it: Calc hands an empty cell of a range
    over as an empty text, as it does a formula's "", and counts an empty cell as 0."""
    return 0.0 if cell == "" else cell


class Refused(Exception):
    def __init__(self, status, message):
        super().__init__(message)
        self.status = status


class ThreadState:
    """A Python thread state that outlives the calls, for an office thread that has none.

    The office's Python bridge runs a call on the calling thread's own Python thread state where
    it has one; where it has none, it makes one for the call and deletes it after. The first
    Python frame of a new state maps the state's frame stack, and its deletion unmaps it: an
    mmap, a page fault and an munmap for every cell. Here such a thread gets a state that
    stays: made once, and set as the thread's own where the bridge looks for it (the thread's
    slot for its Python state, a pthread key), so that its later calls find it. This is CPython
    3.11's layout on Linux (threads of glibc); elsewhere, or where the check after setting fails,
    the thread goes on as before.
    """

    KEYS = 1024  # PTHREAD_KEYS_MAX of glibc
    applies = sys.platform.startswith("linux") and sys.version_info[:2] == (3, 11)
    calls = {}  # OS thread -> the calls that found no state of this add-in's kept on it

    @classmethod
    def settle(cls):
        """Called by a call that finds the thread's CELL empty: that call's thread state is
        new. The first time on an OS thread it may be one that stays; the second time it is
        the bridge's own for each call, and the thread gets one of its own, once."""
        if not cls.applies:
            return
        thread = threading.get_ident()
        cls.calls[thread] = cls.calls.get(thread, 0) + 1
        if cls.calls[thread] == 2:
            cls.keep()

    @classmethod
    def keep(cls):
        try:
            cls._keep(ctypes.PyDLL(None))  # the process's symbols: libc's and Python's own
        except (AttributeError, OSError):  # no such symbols here: the thread goes on as before
            pass

    @classmethod
    def _keep(cls, process):
        pointer = ctypes.c_void_p
        for name, argtypes in (("PyThreadState_Get", []), ("PyGILState_GetThisThreadState", []),
                               ("PyInterpreterState_Get", []), ("PyThreadState_New", [pointer]),
                               ("PyThreadState_Clear", [pointer]),
                               ("PyThreadState_Delete", [pointer]),
                               ("pthread_getspecific", [ctypes.c_uint])):
            function = getattr(process, name)
            function.argtypes, function.restype = argtypes, pointer
        put = process.pthread_setspecific
        put.argtypes, put.restype = [ctypes.c_uint, pointer], ctypes.c_int
        current = process.PyThreadState_Get()
        if process.PyGILState_GetThisThreadState() != current:
            return
        keys = [key for key in range(cls.KEYS) if process.pthread_getspecific(key) == current]
        if len(keys) != 1:
            return
        kept = process.PyThreadState_New(process.PyInterpreterState_Get())
        if put(keys[0], kept) == 0 and process.PyGILState_GetThisThreadState() == kept:
            return
        put(keys[0], current)
        process.PyThreadState_Clear(kept)
        process.PyThreadState_Delete(kept)


# The calling thread's own out-parameter for the solve, with its byref, made at its first call:
# a thread state that outlives the calls keeps them (ThreadState), so a cell makes no ctypes
# object of its own.
CELL = threading.local()


def settled_cell():
    CELL.alpha = ctypes.c_double()
    CELL.reference = ctypes.byref(CELL.alpha)
    ThreadState.settle()
    return CELL.reference


def answers_for_range(answer, library, rows):
    """The array answer to a range of several cells: answer(library, number) for each cell in
    its place, a refused cell's error as error_element gives it."""
    answers = []
    for row in rows:
        out = []
        for cell in row:
            try:
                out.append(answer(library, CalcFunctions.number(library, in_range(cell))))
            except Refused as refused:
                out.append(error_element(refused.status))
        answers.append(tuple(out))
    return tuple(answers)


def precise_answers_for_range(library, rows):
    """answers_for_range of the precise solve: the cells' numbers solved together by the
    library's array solve, which runs several at once on the CPU's vector unit."""
    answers = []
    numbers = []
    for row in rows:
        out = []
        for cell in row:
            try:
                numbers.append(CalcFunctions.number(library, in_range(cell)))
                out.append(None)  # the array solve's, below
            except Refused as refused:
                out.append(error_element(refused.status))
        answers.append(out)
    solved = iter(library.precise_array(numbers))
    for out in answers:
        for j, answer in enumerate(out):
            if answer is None:
                status, alpha = next(solved)
                out[j] = alpha if status == SOLVED else error_element(status)
    return tuple(tuple(out) for out in answers)


class CalcFunctions(unohelper.Base, XCalcFunctions):
    library = None  # opened at the first call, once for the office

    def __init__(self, context):
        self.context = context

    @classmethod
    def _library(cls):
        if CalcFunctions.library is None:
            opened = open_library()
            CalcFunctions.library = opened if isinstance(opened, str) else Library(opened)
        return CalcFunctions.library

    @staticmethod
    def number(library, argument):
        """The number an argument's cell stands for, as the input box would read it."""
        if isinstance(argument, float):
            return argument
        if isinstance(argument, str):
            status, value = library.text_value(argument)
            if status != SOLVED:
                raise Refused(NOT_A_NUMBER, library.warnings[NOT_A_NUMBER])
            return value
        if isinstance(argument, int) and not isinstance(argument, bool):
            return float(argument)
        raise Refused(NOT_A_NUMBER, library.warnings[NOT_A_NUMBER])

    def _call(self, answer, argument, for_range=None):
        """answer(library, number) for a value, or an array of them for a range (by
        for_range(library, rows) where given, else one cell at a time)."""
        library = self._library()
        is_range = isinstance(argument, tuple)
        if isinstance(library, str):  # the text that says there is no library, in every cell
            return tuple((library,) * len(row) for row in argument) if is_range else ((library,),)
        if is_range and len(argument) == 1 and len(argument[0]) == 1:
            argument, is_range = in_range(argument[0][0]), False  # a range of one cell
        if is_range:
            if for_range is not None:
                return for_range(library, argument)
            return answers_for_range(answer, library, argument)
        try:
            return ((answer(library, self.number(library, argument)),),)
        except Refused as refused:
            if refused.status == OUT_OF_RANGE:
                raise IllegalArgumentException(str(refused), self, 0) from None
            raise RuntimeException(str(refused), self) from None

    @staticmethod
    def _solved(library, u):
        status, alpha = library.solve(u)
        if status != SOLVED:
            raise Refused(status, library.warnings[status])
        return alpha

    @staticmethod
    def _involute(library, alpha):
        return library.involute(alpha)

    @staticmethod
    def _precise(library, u):
        status, alpha = library.precise(u)
        if status != SOLVED:
            raise Refused(status, library.warnings["precise" if status == OUT_OF_RANGE else status])
        return alpha

    def invInvolute(self, u):
        # A cell's number, the usual case, straight to the solve into the thread's own buffer:
        # no range or text checks, no object made but the answer.
        library = CalcFunctions.library
        if u.__class__ is float and library.__class__ is Library:
            reference = getattr(CELL, "reference", None) or settled_cell()
            if library.solve_into(u, reference) == SOLVED:
                return ((CELL.alpha.value,),)
        return self._call(self._solved, u)

    def involute(self, alpha):
        return self._call(self._involute, alpha)

    def invInvolutePrecise(self, u):
        return self._call(self._precise, u, precise_answers_for_range)


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(CalcFunctions, IMPLEMENTATION,
                                         ("com.sun.star.sheet.AddIn",))
