# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""inverse_involute for numpy arrays and sequences: an array of the same shape, each element the
C library's double (NaN where refused), one RuntimeWarning that counts the refused values as
numpy reports an invalid value, and the GIL left free while the values are solved."""

import decimal
import math
import pathlib
import threading
import time
import unittest
import warnings

import numpy as np

from harness import LIBRARY, SOLVED, bits, inverse_involute as ii, log_uniform

THIS_FILE = str(pathlib.Path(__file__).resolve())


def expected_angles(values):
    """What solve() must give for each value: the library's angle, or NaN where it refuses."""
    flat = [LIBRARY.solve(float(u)) for u in np.asarray(values, dtype=object).ravel()]
    angles = [alpha if status == SOLVED else math.nan for status, alpha in flat]
    return np.array(angles, dtype=np.float64).reshape(np.shape(values))


def assert_same_doubles(test, result, expected):
    test.assertIsInstance(result, np.ndarray)
    test.assertEqual(result.dtype, np.float64)
    test.assertEqual(result.shape, expected.shape)
    test.assertEqual([bits(x) for x in result.ravel()], [bits(x) for x in expected.ravel()])


def quiet_solve(values):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        return ii.solve(values)


class Shapes(unittest.TestCase):
    GEAR = [0.001, 0.02734, 0.05, 0.1]

    def cases(self):
        grid = np.array(log_uniform(24)).reshape(2, 3, 4)
        return [
            ("list", self.GEAR),
            ("tuple", tuple(self.GEAR)),
            ("nested lists", [[0.02734, 1.0, 5.0], [1e-8, 0.5, 572956.22]]),
            ("three dimensions", grid),
            ("empty", []),
            ("empty rows", np.zeros((2, 0))),
            ("Fortran order", np.asfortranarray(grid)),
            ("every other column", grid[:, :, ::2]),
            ("reversed", np.array(self.GEAR)[::-1]),
            ("float32", np.array(self.GEAR, dtype=np.float32)),
            ("ints", [1, 2, 3]),
            ("unsigned ints", np.array([1, 2], dtype=np.uint8)),
            ("bools", [True, False]),
            ("range", range(1, 5)),
            ("numpy scalars", [np.float64(0.5), np.float32(2), np.int16(3)]),
            ("Decimals", np.array([decimal.Decimal("0.02734"), decimal.Decimal(1)], dtype=object)),
            ("refused among them", [[0.02734, 0.0], [-1.0, math.nan]]),
        ]

    def test_gives_an_array_of_the_same_shape(self):
        for name, values in self.cases():
            with self.subTest(name):
                assert_same_doubles(self, quiet_solve(values), expected_angles(values))

    def test_each_element_is_the_scalar_answer(self):
        values = np.array(log_uniform(2000, seed=11))
        result = ii.solve(values)
        self.assertEqual([bits(x) for x in result], [bits(ii.solve(float(u))) for u in values])

    def test_leaves_the_values_alone(self):
        values = np.array([0.02734, 0.0, 1.0])
        before = values.copy()
        quiet_solve(values)
        ii.involute(values)
        self.assertEqual(values.tolist(), before.tolist())

    def test_what_is_not_a_number_is_a_type_error(self):
        for name, values in [("strs", ["0.02734"]), ("a str among numbers", [1.0, "2"]),
                             ("numpy strs", np.array(["1"])), ("bytes", np.array([b"1"])),
                             ("complex", [1j]),
                             ("dates", np.array(["2026-01-01"], dtype="datetime64[D]"))]:
            with self.subTest(name):
                with self.assertRaises(TypeError):
                    ii.solve(values)
                with self.assertRaises(TypeError):
                    ii.involute(values)


class Refusals(unittest.TestCase):
    def test_one_warning_counts_the_refused_values(self):
        cases = [
            ("one in range, one not", [0.02734, 0.0], 1, 0),
            ("first and last", [0.0, 0.02734, 1.0, 572956.23], 2, 0),
            ("a NaN", [math.nan, 0.5], 0, 1),
            ("every kind", [[-1.0, math.inf], [math.nan, 0.5]], 2, 1),
            ("all", [0.0] * 7, 7, 0),
            ("many", np.where(np.arange(100_000) % 7 == 0, 0.0, 0.5), 14286, 0),
        ]
        for name, values, out_of_range, not_a_number in cases:
            with self.subTest(name):
                with warnings.catch_warnings(record=True) as caught:
                    warnings.simplefilter("always")
                    result = ii.solve(values)
                refused = out_of_range + not_a_number
                self.assertEqual(len(caught), 1, [str(w.message) for w in caught])
                self.assertIs(caught[0].category, RuntimeWarning)
                self.assertEqual(
                    str(caught[0].message),
                    f"{refused} of {np.size(values)} values refused ({out_of_range} out of "
                    f"range, {not_a_number} not a number), NaN in their place")
                self.assertEqual(caught[0].filename, THIS_FILE, "the warning names the caller")
                self.assertEqual(int(np.isnan(result).sum()), refused)
                assert_same_doubles(self, result, expected_angles(values))

    def test_no_warning_when_nothing_is_refused(self):
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            ii.solve(log_uniform(100))
            ii.solve([])
            ii.involute([0.0, 90.0, math.inf, math.nan])

    def test_follows_numpys_error_state_for_invalid_values(self):
        values = [0.02734, 0.0]
        with np.errstate(invalid="ignore"), warnings.catch_warnings():
            warnings.simplefilter("error")
            assert_same_doubles(self, ii.solve(values), expected_angles(values))
        with np.errstate(invalid="raise"):
            with self.assertRaises(FloatingPointError) as caught:
                ii.solve(values)
            self.assertEqual(str(caught.exception),
                             "1 of 2 values refused (1 out of range, 0 not a number), "
                             "NaN in their place")
        with np.errstate(invalid="warn"), self.assertWarns(RuntimeWarning):
            ii.solve(values)


class PreciseArrays(unittest.TestCase):
    def test_each_element_is_the_precise_scalar_answer(self):
        values = np.array([[0.02734, 1e-12], [1e20, 5e-324]])
        for radians in (False, True):
            with self.subTest(radians=radians):
                result = ii.solve(values, precise=True, radians=radians)
                self.assertEqual(result.shape, values.shape)
                for u, alpha in zip(values.flat, result.flat):
                    self.assertEqual(bits(alpha), bits(ii.solve(float(u), precise=True,
                                                                radians=radians)))

    def test_long_and_masked_arrays_are_the_precise_scalar_answers(self):
        """Past one chunk of the native loop, odd in length, refused values among the rest, and
        masked values left as they are."""
        rng = np.random.default_rng(20270104)
        values = np.exp(rng.uniform(math.log(1e-4), 0.0, 16384 + 37))
        values[::997] = 0.0
        values[5::1009] = math.nan
        values[7::1013] = 1e300
        mask = np.zeros(values.shape, bool)
        mask[3::11] = True
        with np.errstate(invalid="ignore"):
            for radians in (False, True):
                expected = [ii.solve(float(u), precise=True, radians=radians) if u > 0
                            else math.nan for u in values]
                with self.subTest(radians=radians):
                    result = ii.solve(values, precise=True, radians=radians)
                    self.assertEqual([bits(a) for a in result], [bits(a) for a in expected])
                    masked = ii.solve(np.ma.masked_array(values, mask), precise=True,
                                      radians=radians)
                    self.assertTrue((masked.mask == mask).all())
                    kept = ~mask
                    self.assertEqual([bits(a) for a in np.asarray(masked)[kept]],
                                     [bits(a) for a in np.asarray(expected)[kept]])

    def test_refuses_zero_and_below_with_one_warning(self):
        with self.assertWarns(RuntimeWarning) as caught:
            result = ii.solve([1e-12, 0.0, -1.0, math.nan], precise=True)
        self.assertIn("3 of 4 values refused (2 out of range, 1 not a number)",
                      str(caught.warning))
        self.assertFalse(math.isnan(result[0]))
        self.assertTrue(all(math.isnan(a) for a in result[1:]))


class Involute(unittest.TestCase):
    def test_gives_the_c_librarys_doubles_in_the_same_shape(self):
        angles = np.array([[0.0, 20.0, 45.0], [89.9999, -20.0, math.nan]])
        for name, values in [("array", angles), ("nested lists", angles.tolist()),
                             ("Fortran order", np.asfortranarray(angles)),
                             ("ints", [[0, 20], [30, 40]])]:
            with self.subTest(name):
                flat = [LIBRARY.involute(float(a)) for a in np.ravel(values)]
                expected = np.array(flat, dtype=np.float64).reshape(np.shape(values))
                assert_same_doubles(self, ii.involute(values), expected)


class Threads(unittest.TestCase):
    def test_other_threads_run_while_an_array_is_solved(self):
        """While one thread solves a long array, another keeps running Python code; were the GIL
        held, it would not run at all between the call's start and its end."""
        values = np.full(20_000, 572956.22)  # every solve takes all its steps
        while True:
            started = time.monotonic()
            ii.solve(values)
            if time.monotonic() - started >= 0.5:
                break
            values = np.concatenate([values, values])
        span = {}
        ticks = []

        def solve():
            span["start"] = time.monotonic()
            ii.solve(values)
            span["end"] = time.monotonic()

        worker = threading.Thread(target=solve)
        worker.start()
        while worker.is_alive():
            ticks.append(time.monotonic())
            time.sleep(0.005)
        worker.join()
        margin = 0.1
        inside = [t for t in ticks if span["start"] + margin < t < span["end"] - margin]
        self.assertGreater(len(inside), 0, f"no tick in the {span['end'] - span['start']:.2f} s "
                           "of the call: the GIL was held")


if __name__ == "__main__":
    unittest.main()
