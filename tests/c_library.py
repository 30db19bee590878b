# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The C library libinverse-involute.so.1 called through ctypes, as the oracle the tests of its
clients (the Python module, the Calc add-in) compare their answers with.

The library's file comes from INVCALC_C_LIBRARY (set by ctest), or is named by the caller.
"""

import ctypes
import math
import os
import random
import struct

SOLVED, NOT_A_NUMBER, OUT_OF_RANGE, BUFFER_TOO_SMALL = 0, 1, 2, 3
TEXT_SIZE = 128


def bits(value):
    """A double's bytes: equal for equal doubles, NaNs of one kind and signed zeros told apart."""
    return struct.pack("<d", value)


def log_uniform(count, seed=20260517, low=1e-8, high=572956.22):
    """count doubles drawn log-uniformly from [low, high] (the accepted range by default)."""
    rng = random.Random(seed)
    return [min(max(math.exp(rng.uniform(math.log(low), math.log(high))), low), high)
            for _ in range(count)]


def _utf8(text):
    """A str as UTF-8 (lone surrogates kept, for the tests of bad input); bytes as they are."""
    return text.encode("utf-8", "surrogatepass") if isinstance(text, str) else text


class Root(ctypes.Structure):
    """inverse_involute_root."""

    _fields_ = [("radians", ctypes.c_double), ("degrees", ctypes.c_double)]


class CLibrary:
    def __init__(self, path=None):
        path = path or os.environ["INVCALC_C_LIBRARY"]
        self.path = path
        lib = ctypes.CDLL(path)
        lib.inverse_involute_solve.argtypes = [ctypes.c_double, ctypes.POINTER(ctypes.c_double)]
        lib.inverse_involute_solve.restype = ctypes.c_int
        lib.inverse_involute_involute.argtypes = [ctypes.c_double]
        lib.inverse_involute_involute.restype = ctypes.c_double
        lib.inverse_involute_solve_text.argtypes = [
            ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t,
            ctypes.POINTER(ctypes.c_size_t)]
        lib.inverse_involute_solve_text.restype = ctypes.c_int
        lib.inverse_involute_text_value.argtypes = [
            ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_double)]
        lib.inverse_involute_text_value.restype = ctypes.c_int
        lib.inverse_involute_precise.argtypes = [ctypes.c_double, ctypes.POINTER(Root)]
        lib.inverse_involute_precise.restype = ctypes.c_int
        lib.inverse_involute_precise_text.argtypes = lib.inverse_involute_solve_text.argtypes
        lib.inverse_involute_precise_text.restype = ctypes.c_int
        self._lib = lib

    def solve(self, u):
        """(status, alpha in degrees) for a double u."""
        alpha = ctypes.c_double(-1.0)
        status = self._lib.inverse_involute_solve(u, ctypes.byref(alpha))
        return status, alpha.value

    def involute(self, alpha):
        return self._lib.inverse_involute_involute(alpha)

    def _text_call(self, function, text):
        """(status, the text written) of a function that answers a text into a buffer."""
        data = _utf8(text)
        buffer = ctypes.create_string_buffer(TEXT_SIZE)
        status = function(data, len(data), buffer, TEXT_SIZE, None)
        return status, buffer.value.decode("utf-8")

    def solve_text(self, text):
        """(status, the window's text) for a str (passed as UTF-8) or bytes."""
        return self._text_call(self._lib.inverse_involute_solve_text, text)

    def precise(self, u):
        """(status, radians, degrees) of the precise solve for a double u."""
        root = Root(-1.0, -1.0)
        status = self._lib.inverse_involute_precise(u, ctypes.byref(root))
        return status, root.radians, root.degrees

    def precise_text(self, text):
        """(status, the precise solve's text) for a str (passed as UTF-8) or bytes."""
        return self._text_call(self._lib.inverse_involute_precise_text, text)

    def text_value(self, text):
        """(status, the number the input box reads) for a str (passed as UTF-8) or bytes."""
        data = _utf8(text)
        value = ctypes.c_double(-1.0)
        status = self._lib.inverse_involute_text_value(data, len(data), ctypes.byref(value))
        return status, value.value
