# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The inverse involute calculator's answers, for Python.

A gear engineer knows an involute value u = tan(alpha) - alpha (alpha in radians) and wants
the pressure angle alpha, in degrees. These functions answer as the calculator's window does:
they call libinverse-involute, which holds the window's input check, its solver (Newton's
method from 89.9999 degrees) and its correctly rounded tangent and cosine, so the digits are
the window's on every system.

>>> import inverse_involute
>>> inverse_involute.solve(0.02734)
24.282475328852563
>>> inverse_involute.solve_text("０．０２７３４")
'24.2824753288526'
>>> inverse_involute.solve([0.02734, 1.0])
array([24.28247533, 64.87416194])

Accepted u: 0.00000001 <= u <= 572956.22 for the window's solve, every u > 0 for the precise
one (solve(u, precise=True)). solve() refuses any other value with OutOfRangeError or
NotANumberError, both ValueErrors that carry the value and its Status; for a numpy array, a
sequence, a masked array or a pandas Series or DataFrame it gives the same kind and shape back,
NaN for each refused value, with one RuntimeWarning that counts them (as np.errstate asks), or
each element's Status with return_status=True.

What each costs (docs/benchmarks.md has the measured figures): the window's solve runs Newton's
method as the window does, about 1.5 us a value, more near the top of its range; the precise
solve, exact, a few ns a value in an array. Arrays are solved in C without the GIL, in chunks
between which Ctrl+C is honoured.

numpy is needed only for arrays and sequences, and is imported on their first use; pandas is
imported only when a pandas object comes.
"""

import collections.abc as _abc
import enum as _enum
import math as _math
import numbers as _numbers
import sys as _sys
import typing as _typing
import warnings as _warnings

from . import _inverse_involute

if _typing.TYPE_CHECKING:
    import numpy as np
    import numpy.typing as npt

    Angles = npt.NDArray[np.float64]
    Statuses = npt.NDArray[np.uint8]
    _T_co = _typing.TypeVar("_T_co", covariant=True)

    class _Values(_typing.Protocol[_T_co]):
        """A list, a tuple or a range of values, nested to any depth. __contains__ taking any
        object is what keeps str and bytes out: theirs take only a str or a byte."""

        def __len__(self) -> int: ...
        def __iter__(self) -> "_abc.Iterator[_T_co | _Values[_T_co]]": ...
        def __getitem__(self, index: int, /) -> "_T_co | _Values[_T_co]": ...
        def __contains__(self, value: object, /) -> bool: ...

    # What runs: anything with __float__ or __index__ (an ndarray has __float__ too, so the
    # overloads take arrays first).
    _Real = _typing.SupportsFloat | _typing.SupportsIndex

__all__ = [
    "solve",
    "involute",
    "solve_text",
    "value_of_text",
    "Status",
    "RefusedError",
    "OutOfRangeError",
    "NotANumberError",
    "NOT_A_NUMBER_WARNING",
    "OUT_OF_RANGE_WARNING",
    "PRECISE_OUT_OF_RANGE_WARNING",
]

__version__: str = _inverse_involute.VERSION

#: The window's warning for a text that is not a number (or a NaN): "请输入一个有效数值!".
NOT_A_NUMBER_WARNING: str = _inverse_involute.NOT_A_NUMBER_WARNING
#: The window's warning for a number outside 0.00000001 ... 572956.22: two lines joined by CR LF.
OUT_OF_RANGE_WARNING: str = _inverse_involute.OUT_OF_RANGE_WARNING
#: The precise solve's warning for zero and the negatives: two lines joined by CR LF.
PRECISE_OUT_OF_RANGE_WARNING: str = _inverse_involute.PRECISE_OUT_OF_RANGE_WARNING


class Status(_enum.IntEnum):
    """A value's answer: solved, or why it was refused (the C library's status codes)."""

    SOLVED = _inverse_involute.SOLVED
    NOT_A_NUMBER = _inverse_involute.NOT_A_NUMBER
    OUT_OF_RANGE = _inverse_involute.OUT_OF_RANGE


class RefusedError(ValueError):
    """A value solve() or value_of_text() refuses. value is what was read (the float, or the
    text), status why; the message names the value and gives the window's warning on one line."""

    value: float | str
    status: Status
    warning: str

    def __init__(self, value: float | str, status: Status, warning: str) -> None:
        self.value = value
        self.status = status
        self.warning = warning
        super().__init__(f"{value!r} refused: {' '.join(warning.splitlines())}")

    def __reduce__(self) -> tuple[type["RefusedError"], tuple[float | str, Status, str]]:
        return type(self), (self.value, self.status, self.warning)


class OutOfRangeError(RefusedError):
    """A number outside the solve's range: 0.00000001 ... 572956.22 for the window's solve, zero
    and below for the precise one. status is Status.OUT_OF_RANGE."""


class NotANumberError(RefusedError):
    """A NaN, or a text the input box does not read as a number. status is Status.NOT_A_NUMBER."""


def _refusal(u: object, angle: int) -> RefusedError:
    status, value = _inverse_involute.check(u, angle)
    if status == _inverse_involute.NOT_A_NUMBER:
        return NotANumberError(value, Status.NOT_A_NUMBER, NOT_A_NUMBER_WARNING)
    warning = OUT_OF_RANGE_WARNING if angle == _inverse_involute.WINDOW else \
        PRECISE_OUT_OF_RANGE_WARNING
    return OutOfRangeError(value, Status.OUT_OF_RANGE, warning)


_TEXT_HINT = "; texts go to solve_text()"


def _is_array_like(value: object) -> bool:
    if isinstance(value, (_numbers.Number, str, bytes, bytearray)):
        return False  # numpy's scalars are numbers too
    return isinstance(value, _abc.Sequence) or hasattr(value, "__array__")


def _is_missing(value: object) -> bool:
    """None, or pandas' <NA>: a missing value, refused as not a number."""
    return value is None or (type(value).__name__ == "NAType"
                             and type(value).__module__.startswith("pandas"))


def _real_or_nan(value: object) -> float:
    return _math.nan if _is_missing(value) else _inverse_involute.real(value)


def _float64_values(values: _typing.Any, function: str) -> _typing.Any:
    """values as a C-ordered float64 ndarray, with its mask (None when nothing is masked)."""
    import numpy as np

    ma: _typing.Any = np.ma  # numpy.ma has no type hints
    mask = None
    if isinstance(values, ma.MaskedArray):
        mask = ma.getmaskarray(values)
        values = ma.getdata(values)
    array = np.asarray(values)
    if array.dtype.kind == "O":
        # Objects are read one by one as scalars are, so that a str among them is a TypeError
        # (numpy itself would turn "1.5" into 1.5); None and <NA> become NaN.
        flat = np.fromiter((_real_or_nan(v) for v in array.flat), np.float64, array.size)
        return flat.reshape(array.shape), mask
    if array.dtype.kind not in "biuf":
        raise TypeError(f"{function}() takes real numbers, not an array of {array.dtype}"
                        + (_TEXT_HINT if array.dtype.kind in "US" else ""))
    return np.asarray(array, dtype=np.float64, order="C"), mask


def _target(out: _typing.Any, shape: tuple[int, ...], function: str) -> _typing.Any:
    """Where the answers go: out itself when the native loop can write it, else a fresh array."""
    import numpy as np

    if out is None:
        return np.empty(shape, np.float64)
    if not isinstance(out, np.ndarray):
        raise TypeError(f"{function}() takes an ndarray as out, not {type(out).__name__}")
    if out.shape != shape:
        raise ValueError(f"{function}() was given out of shape {out.shape} for values of shape "
                         f"{shape}")
    ma: _typing.Any = np.ma
    data = ma.getdata(out)
    if data.dtype == np.float64 and data.flags.c_contiguous and data.flags.writeable:
        return data
    return np.array(data, dtype=np.float64, order="C")  # copied back after the solve


def _copy_back(out: _typing.Any, result: _typing.Any) -> None:
    """Into the caller's out, when the answers could not be written there directly; numpy's
    same_kind casting, so that an integer out is a TypeError as a ufunc's is."""
    import numpy as np

    ma: _typing.Any = np.ma
    if result is not ma.getdata(out):
        np.copyto(ma.getdata(out), result, casting="same_kind")


def _answer_kind(original: object, answers: _typing.Any, mask: _typing.Any) -> _typing.Any:
    """answers as the caller's kind: a Series or DataFrame with its labels, a masked array with
    its mask, a numpy scalar for a 0-d array, else the ndarray."""
    import numpy as np

    if type(original).__module__.startswith("pandas"):
        pandas: _typing.Any = _sys.modules["pandas"]  # imported already: original is pandas'

        if isinstance(original, pandas.Series):
            return pandas.Series(answers, index=original.index, name=original.name)
        if isinstance(original, pandas.DataFrame):
            return pandas.DataFrame(answers, index=original.index, columns=original.columns)
    if mask is not None:
        ma: _typing.Any = np.ma
        return ma.MaskedArray(answers, mask=mask.copy())
    if answers.ndim == 0:
        return answers[()]
    return answers


_FPE_INVALID = 8  # numpy's flag for an invalid value, as a 'call' handler receives it


def _report_refused(out_of_range: int, not_a_number: int, total: int, function: str) -> None:
    """One report for all refused values, as numpy reports an invalid value: what np.seterr or
    np.errstate(invalid=...) asks for, in any of its modes."""
    import numpy as np

    refused = out_of_range + not_a_number
    message = (f"{refused} of {total} values refused ({out_of_range} out of range, "
               f"{not_a_number} not a number), NaN in their place")
    mode = np.geterr()["invalid"]
    if mode == "ignore":
        return
    if mode == "raise":
        raise FloatingPointError(message)
    if mode == "warn":
        _warnings.warn(message, RuntimeWarning, stacklevel=3)
        return
    # numpy's own words for the modes that print, or go to np.seterrcall's object.
    line = f"Warning: invalid value encountered in {function} ({message})\n"
    if mode == "print":
        _sys.stderr.write(line)
        _sys.stderr.flush()
        return
    handler: _typing.Any = np.geterrcall()
    if handler is None:
        raise ValueError(f"np.seterr asks invalid={mode!r}, but np.seterrcall set nothing")
    if mode == "call":
        handler("invalid value", _FPE_INVALID)
    else:
        handler.write(line)


def _solve_values(u: object, angle: int, out: _typing.Any, return_status: bool) -> _typing.Any:
    """The answers for an array-like u in its kind, with (out of range, not a number, counted)."""
    import numpy as np

    values, mask = _float64_values(u, "solve")
    result = _target(out, values.shape, "solve")
    status = np.zeros(values.shape, np.uint8) if return_status else None
    skip = None if mask is None else mask.view(np.uint8)
    if mask is not None and out is None:
        result[...] = values  # masked slots keep the input, as numpy.ma's functions leave them
    out_of_range, not_a_number = _inverse_involute.solve_array(values, result, status, skip,
                                                               angle)
    if out is not None:
        _copy_back(out, result)
    answer = out if out is not None else _answer_kind(u, result, mask)
    if status is not None:
        return (answer, _answer_kind(u, status, mask)), (0, 0, 0)
    counted = values.size - (0 if mask is None else int(mask.sum()))
    return answer, (out_of_range, not_a_number, counted)


# An ndarray has __float__ too, so that it would fit the overload for one number: the overloads
# for arrays come first, and mypy takes the first that fits.
@_typing.overload
def solve(  # type: ignore[misc]
        u: "npt.NDArray[_typing.Any]", *, precise: bool = False, radians: bool = False,
        out: "Angles | None" = None,
        return_status: _typing.Literal[False] = False) -> "Angles": ...
@_typing.overload
def solve(
        u: "npt.NDArray[_typing.Any]", *, precise: bool = False, radians: bool = False,
        out: "Angles | None" = None,
        return_status: _typing.Literal[True]) -> "tuple[Angles, Statuses]": ...
@_typing.overload
def solve(u: "_Real", *, precise: bool = False, radians: bool = False) -> float: ...
@_typing.overload
def solve(u: "_Values[_Real]", *, precise: bool = False, radians: bool = False,
          out: "Angles | None" = None,
          return_status: _typing.Literal[False] = False) -> "Angles": ...
@_typing.overload
def solve(u: "_Values[_Real]", *, precise: bool = False, radians: bool = False,
          out: "Angles | None" = None,
          return_status: _typing.Literal[True]) -> "tuple[Angles, Statuses]": ...


def solve(u: _typing.SupportsFloat | _typing.SupportsIndex | _abc.Iterable[_typing.Any], *,
          precise: bool = False, radians: bool = False, out: _typing.Any = None,
          return_status: bool = False) -> _typing.Any:
    """The angle alpha in degrees whose involute tan(alpha) - alpha is u, as the window solves it.

    u is a real number (a float, an int, a numpy scalar, a Decimal, anything with __float__), or
    a numpy array, a masked array, a pandas Series or DataFrame, or a sequence of numbers nested
    to any depth.

    For one number, returns alpha as a float: the same double the C library's
    inverse_involute_solve gives, and the window shows its first 15 significant digits. A value
    outside 0.00000001 ... 572956.22 (zero, negatives and infinities included) raises
    OutOfRangeError; a NaN raises NotANumberError. Both are ValueErrors carrying the value and
    its Status, with a one-line message that names the value and gives the window's warning.
    Anything that is not a number raises TypeError: texts go to solve_text() or value_of_text().
    The window's solve costs about 1.5 us a value, more near 572956.22, where Newton's method
    takes all its steps (see docs/benchmarks.md for the measured figures).

    For anything else, solves each element as a ufunc does and gives back the caller's kind: an
    ndarray of the same shape (a numpy float64 scalar for a 0-d array), a masked array with the
    same mask (masked values are neither solved nor counted), a Series or DataFrame with the same
    index and columns. Each refused value becomes NaN; None and pandas' <NA> among the values are
    refused as not a number. One report then counts the refused values, as numpy reports an
    invalid value: a RuntimeWarning, or whatever np.errstate(invalid=...) asks ("ignore",
    "raise", "call", "print", "log"). With return_status=True, returns (angles, statuses)
    instead, each element's Status in a uint8 array of the same kind, and reports nothing. With
    out=, an ndarray of the same shape, the angles are written into it and it is returned. The
    values are solved in C without holding the GIL; Ctrl+C stops a long array within about 0.1 s.

    With precise=True, the precise solve instead of the window's: for every u above 0, not only
    the window's range, the double nearest to the true root, in degrees (with the true pi) or,
    with radians=True, in radians, correctly rounded every time (the C library's
    inverse_involute_precise; an array goes through inverse_involute_precise_array, several values
    at a time on the CPU's vector unit, with the same bits). It costs a few ns a value in an array,
    a few hundredths of the window's solve or less. The window's angle lies within 1e-9 of it, relative. Zero and the negatives
    raise OutOfRangeError with PRECISE_OUT_OF_RANGE_WARNING; +inf gives 90 (or the double
    nearest pi/2). radians=True needs precise=True: the window's solve gives degrees.

    >>> solve(0.02734)
    24.282475328852563
    >>> solve(1e-8), solve(572956.22)
    (0.17803107937465876, 89.99989999999934)
    >>> solve(0.02734, precise=True), solve(0.02734, precise=True, radians=True)
    (24.282475328845695, 0.4238091450226502)
    >>> solve([0.02734, 0.0], return_status=True)
    (array([24.28247533,         nan]), array([0, 2], dtype=uint8))
    """
    if not precise and not radians and out is None and not return_status \
            and isinstance(u, float):
        alpha = _inverse_involute.solve(u)  # the common call, first
        if alpha == alpha:
            return alpha
        raise _refusal(u, _inverse_involute.WINDOW)
    if radians and not precise:
        raise ValueError("radians=True needs precise=True: the window's solve gives degrees")
    angle = (_inverse_involute.WINDOW if not precise else
             _inverse_involute.PRECISE_RADIANS if radians else _inverse_involute.PRECISE_DEGREES)
    if isinstance(u, (str, bytes, bytearray)):
        raise TypeError(f"solve() takes a real number, not {type(u).__name__}{_TEXT_HINT}")
    if _is_array_like(u):
        answer, (out_of_range, not_a_number, counted) = _solve_values(u, angle, out,
                                                                      return_status)
        if out_of_range or not_a_number:
            _report_refused(out_of_range, not_a_number, counted, "solve")
        return answer
    if out is not None or return_status:
        raise TypeError("solve() takes out= and return_status= for arrays, not for one number")
    if precise:
        alpha = _inverse_involute.precise(u)[1 if not radians else 0]
    else:
        alpha = _inverse_involute.solve(u)
    if alpha == alpha:
        return alpha
    raise _refusal(u, angle)


@_typing.overload
def involute(  # type: ignore[misc]
        alpha: "npt.NDArray[_typing.Any]", *, radians: bool = False,
        out: "Angles | None" = None) -> "Angles": ...
@_typing.overload
def involute(alpha: "_Real", *, radians: bool = False) -> float: ...
@_typing.overload
def involute(alpha: "_Values[_Real]", *, radians: bool = False,
             out: "Angles | None" = None) -> "Angles": ...


def involute(alpha: _typing.SupportsFloat | _typing.SupportsIndex | _abc.Iterable[_typing.Any],
             *, radians: bool = False, out: _typing.Any = None) -> _typing.Any:
    """The involute tan(x) - x of an angle alpha in degrees, x = alpha * 3.14159265358979 / 180
    in radians, as the window computes it (the function solve() inverts).

    With radians=True, alpha is x itself, in radians, and u = tan(x) - x with Python's math.tan
    (numpy's tan for arrays): the inverse of solve(u, precise=True, radians=True).

    alpha is a real number, or any of the kinds solve() takes, which gives the same kind back;
    out= as solve() takes it. Nothing is refused: the result follows the tangent (NaN where it
    has none). Anything that is not a number raises TypeError.

    >>> involute(20)
    0.01490438386733639
    >>> involute([[0, 20], [45, 60]]).shape
    (2, 2)
    """
    if not radians and out is None and isinstance(alpha, float):
        return _inverse_involute.involute(alpha)
    if isinstance(alpha, (str, bytes, bytearray)):
        raise TypeError(f"involute() takes a real number, not {type(alpha).__name__}")
    if _is_array_like(alpha):
        import numpy as np

        values, mask = _float64_values(alpha, "involute")
        result = _target(out, values.shape, "involute")
        if radians:
            np.subtract(np.tan(values), values, out=result)
        else:
            _inverse_involute.involute_array(values, result)
        if mask is not None:
            result[mask] = values[mask]
        if out is not None:
            _copy_back(out, result)
            return out
        return _answer_kind(alpha, result, mask)
    if out is not None:
        raise TypeError("involute() takes out= for arrays, not for one number")
    if radians:
        x = _inverse_involute.real(alpha)
        return _math.tan(x) - x
    return _inverse_involute.involute(alpha)


def solve_text(text: str) -> str:
    """What the window shows for a text typed into its input box.

    The text is read as the input box reads it, whatever the locale: an optional sign, digits
    with at most one point, an optional exponent; blanks (space, tab, U+3000) around; the
    full-width forms a Chinese input method types (０-９, ．, ＋, －, ｅ, Ｅ). Returns the result
    box's text, up to 15 significant digits ("24.2824753288526", "1E-05"), or, for a refused
    text, the warning the window shows instead: NOT_A_NUMBER_WARNING or OUT_OF_RANGE_WARNING.

    >>> solve_text("０．０２７３４")
    '24.2824753288526'
    >>> solve_text("1,000") == NOT_A_NUMBER_WARNING
    True
    """
    return _inverse_involute.solve_text(text)[1]


def value_of_text(text: str) -> float:
    """The number the input box reads in a text, with solve_text()'s rules; no range check.

    Raises NotANumberError, a ValueError carrying the text, when the window would refuse the
    text as not a number. A number too large for a double is an infinity, one too small is zero, as the window
    reads them. solve(value_of_text(text)) is the angle whose first 15 digits solve_text(text)
    shows.

    >>> value_of_text(" ０．０２７３４\\u3000")
    0.02734
    >>> value_of_text("1e400")
    inf
    """
    status, value = _inverse_involute.text_value(text)
    if status == _inverse_involute.NOT_A_NUMBER:
        raise NotANumberError(text, Status.NOT_A_NUMBER, NOT_A_NUMBER_WARNING)
    return value
