// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The Python module's native half, _inverse_involute: the C library's functions for one
// value, and loops over buffers of doubles that run without the GIL. It calls the library through
// its header only, so the module shares the one ABI every client uses. The public functions, their
// type checks and the warning about refused elements are in inverse_involute/__init__.py.
#include <Python.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "inverse_involute.h"

namespace py = pybind11;

namespace {

using Doubles = py::array_t<double, py::array::c_style>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The library's answer to a text: its status and the text the window shows. The header promises
// that INVERSE_INVOLUTE_TEXT_SIZE bytes hold every text it writes.
std::pair<inverse_involute_status, std::string> AnswerTo(const char* text, std::size_t length) {
  std::array<char, INVERSE_INVOLUTE_TEXT_SIZE> buffer{};
  const inverse_involute_status status =
      inverse_involute_solve_text(text, length, buffer.data(), buffer.size(), nullptr);
  if (status == INVERSE_INVOLUTE_BUFFER_TOO_SMALL) {
    throw std::runtime_error("libinverse-involute's answer exceeds INVERSE_INVOLUTE_TEXT_SIZE");
  }
  return {status, std::string(buffer.data())};
}

// The three warnings, as the library's header publishes them.
constexpr const char* kNotANumberWarning = INVERSE_INVOLUTE_NOT_A_NUMBER_WARNING;
constexpr const char* kOutOfRangeWarning = INVERSE_INVOLUTE_OUT_OF_RANGE_WARNING;
constexpr const char* kPreciseOutOfRangeWarning = INVERSE_INVOLUTE_PRECISE_OUT_OF_RANGE_WARNING;

// A number as Python's math functions take one: a float, an int or anything with __float__ or
// __index__; anything else raises TypeError ("must be real number, not str").
double RealOf(py::handle value) {
  const double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  return number;
}

// The window's solve of one u; NaN when refused, which a solved u never gives, so that the common
// call returns a float alone and only a refusal asks why (Check).
double WindowDegrees(py::handle u) {
  double alpha = 0;
  return inverse_involute_solve(RealOf(u), &alpha) == INVERSE_INVOLUTE_SOLVED ? alpha : kNaN;
}

// The precise solve of one u as (radians, degrees), NaN for both when refused.
py::tuple Precise(py::handle u) {
  inverse_involute_root root{};
  if (inverse_involute_precise(RealOf(u), &root) != INVERSE_INVOLUTE_SOLVED) {
    return py::make_tuple(kNaN, kNaN);
  }
  return py::make_tuple(root.radians, root.degrees);
}

double Involute(py::handle alpha) { return inverse_involute_involute(RealOf(alpha)); }

// A str as UTF-8 for the library; lone surrogates go through as their bytes, which the input
// check refuses like any other character it does not know.
py::bytes Utf8Of(py::handle text, const char* function) {
  if (PyUnicode_Check(text.ptr()) == 0) {
    throw py::type_error(std::string(function) + "() takes a str, not " +
                         Py_TYPE(text.ptr())->tp_name);
  }
  py::bytes utf8 = py::reinterpret_steal<py::bytes>(
      PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass"));
  if (!utf8) {
    throw py::error_already_set();
  }
  return utf8;
}

// The window's answer to a text as (status, text).
py::tuple WindowText(py::handle text) {
  const py::bytes utf8 = Utf8Of(text, "solve_text");
  char* data = nullptr;
  Py_ssize_t length = 0;
  PyBytes_AsStringAndSize(utf8.ptr(), &data, &length);
  const auto [status, answer] = AnswerTo(data, static_cast<std::size_t>(length));
  return py::make_tuple(static_cast<int>(status), py::str(answer));
}

// The number the input box reads in a text, as (status, value).
py::tuple NumberIn(py::handle text) {
  const py::bytes utf8 = Utf8Of(text, "value_of_text");
  char* data = nullptr;
  Py_ssize_t length = 0;
  PyBytes_AsStringAndSize(utf8.ptr(), &data, &length);
  double value = 0;
  const inverse_involute_status status =
      inverse_involute_text_value(data, static_cast<std::size_t>(length), &value);
  return py::make_tuple(static_cast<int>(status), value);
}

void CheckSizes(py::ssize_t values, py::ssize_t results) {
  if (values != results) {
    throw py::value_error("the result array must have as many elements as the values");
  }
}

// Which angle an array solve gives.
enum class Angle : int { kWindow = 0, kPreciseDegrees = 1, kPreciseRadians = 2 };

inverse_involute_status AngleOf(Angle angle, double u, double* alpha) {
  if (angle == Angle::kWindow) {
    return inverse_involute_solve(u, alpha);
  }
  inverse_involute_root root{};
  const inverse_involute_status status = inverse_involute_precise(u, &root);
  *alpha = angle == Angle::kPreciseRadians ? root.radians : root.degrees;
  return status;
}

// Why a u is refused, as (status, u as read): the reason a refused scalar's exception carries.
py::tuple Check(py::handle u, int angle_kind) {
  const double value = RealOf(u);
  double alpha = 0;
  return py::make_tuple(static_cast<int>(AngleOf(static_cast<Angle>(angle_kind), value, &alpha)),
                        value);
}

// How many values are solved between two looks at the interpreter's signals. A look takes the GIL
// back, so it must be rare; a chunk must still end well inside 0.1 s when every value takes the
// window's slowest solve (about 50 us, at 572956.22), so that Ctrl+C stops a long array promptly.
constexpr std::size_t kWindowChunk = 256;
constexpr std::size_t kPreciseChunk = 16384;
constexpr std::size_t kInvoluteChunk = 16384;

// Runs solve_range(begin, end) over [0, count) in chunks without the GIL, and between chunks lets
// the interpreter run its signal handlers; a handler's exception (KeyboardInterrupt) ends the loop.
template <typename SolveRange>
void InChunks(std::size_t count, std::size_t chunk, SolveRange solve_range) {
  for (std::size_t begin = 0; begin < count; begin += chunk) {
    const std::size_t end = std::min(count, begin + chunk);
    {
      const py::gil_scoped_release unlocked;
      solve_range(begin, end);
    }
    if (PyErr_CheckSignals() != 0) {
      throw py::error_already_set();
    }
  }
}

using Flags = py::array_t<std::uint8_t, py::array::c_style>;

// An array solve's values, its results and statuses (statuses and skipped may be empty), and
// what became of them: each refused value's angle NaN, counted by kind.
struct ArraySolve {
  std::span<const double> in;
  std::span<double> alpha;
  std::span<std::uint8_t> statuses;
  std::span<const std::uint8_t> skipped;
  std::size_t out_of_range = 0;
  std::size_t not_a_number = 0;

  [[nodiscard]] bool Skipped(std::size_t i) const { return !skipped.empty() && skipped[i] != 0; }

  void Settle(std::size_t i, inverse_involute_status answer) {
    if (!statuses.empty()) {
      statuses[i] = static_cast<std::uint8_t>(answer);
    }
    switch (answer) {
      case INVERSE_INVOLUTE_SOLVED:
        break;
      case INVERSE_INVOLUTE_NOT_A_NUMBER:
        ++not_a_number;
        alpha[i] = kNaN;
        break;
      default:
        ++out_of_range;
        alpha[i] = kNaN;
        break;
    }
  }
};

void WindowAngles(ArraySolve& solve) {
  InChunks(solve.in.size(), kWindowChunk, [&solve](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (!solve.Skipped(i)) {
        solve.Settle(i, inverse_involute_solve(solve.in[i], &solve.alpha[i]));
      }
    }
  });
}

// The precise solve a chunk at a time through the library's array solve: straight into the
// result, or through a scratch chunk when some values are to be left as they are.
void PreciseAngles(Angle angle, ArraySolve& solve) {
  const std::size_t count = solve.in.size();
  std::vector<inverse_involute_status> answers(std::min(count, kPreciseChunk));
  std::vector<double> scratch(solve.skipped.empty() ? 0 : answers.size());
  InChunks(count, kPreciseChunk, [&](std::size_t begin, std::size_t end) {
    const std::size_t n = end - begin;
    double* const angles = solve.skipped.empty() ? &solve.alpha[begin] : scratch.data();
    const std::size_t refused = inverse_involute_precise_array(
        &solve.in[begin], n, angle == Angle::kPreciseDegrees ? angles : nullptr, answers.data(),
        angle == Angle::kPreciseRadians ? angles : nullptr);
    // All solved, straight into the result, no statuses asked for: nothing left to settle.
    if (refused == 0 && solve.skipped.empty() && solve.statuses.empty()) {
      return;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (solve.Skipped(begin + i)) {
        continue;
      }
      if (!solve.skipped.empty()) {
        solve.alpha[begin + i] = scratch[i];
      }
      solve.Settle(begin + i, answers[i]);
    }
  });
}

// Solves each value into out (NaN where refused), skipping those whose skip flag is set, and
// writes each value's status into status when given one; returns how many were refused as out of
// range and how many as not a number.
py::tuple AnglesOf(const Doubles& u, Doubles& out, std::optional<Flags> status,
                   const std::optional<Flags>& skip, int angle_kind) {
  CheckSizes(u.size(), out.size());
  if (status) {
    CheckSizes(u.size(), status->size());
  }
  if (skip) {
    CheckSizes(u.size(), skip->size());
  }
  const auto count = static_cast<std::size_t>(u.size());
  ArraySolve solve{.in = std::span<const double>(u.data(), count),
                   .alpha = std::span<double>(out.mutable_data(), count)};
  if (status) {
    solve.statuses = std::span<std::uint8_t>(status->mutable_data(), count);
  }
  if (skip) {
    solve.skipped = std::span<const std::uint8_t>(skip->data(), count);
  }
  const auto angle = static_cast<Angle>(angle_kind);
  if (angle == Angle::kWindow) {
    WindowAngles(solve);
  } else {
    PreciseAngles(angle, solve);
  }
  return py::make_tuple(solve.out_of_range, solve.not_a_number);
}

void InvoluteArray(const Doubles& alpha, Doubles& out) {
  CheckSizes(alpha.size(), out.size());
  const auto count = static_cast<std::size_t>(alpha.size());
  const std::span<const double> in(alpha.data(), count);
  const std::span<double> u(out.mutable_data(), count);
  InChunks(count, kInvoluteChunk, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      u[i] = inverse_involute_involute(in[i]);
    }
  });
}

}  // namespace

PYBIND11_MODULE(_inverse_involute, m) {
  m.doc() =
      "The native half of inverse_involute: libinverse-involute's functions. Use the package.";
  m.attr("SOLVED") = static_cast<int>(INVERSE_INVOLUTE_SOLVED);
  m.attr("NOT_A_NUMBER") = static_cast<int>(INVERSE_INVOLUTE_NOT_A_NUMBER);
  m.attr("OUT_OF_RANGE") = static_cast<int>(INVERSE_INVOLUTE_OUT_OF_RANGE);
  m.attr("NOT_A_NUMBER_WARNING") = py::str(kNotANumberWarning);
  m.attr("OUT_OF_RANGE_WARNING") = py::str(kOutOfRangeWarning);
  m.attr("PRECISE_OUT_OF_RANGE_WARNING") = py::str(kPreciseOutOfRangeWarning);
  m.attr("WINDOW") = static_cast<int>(Angle::kWindow);
  m.attr("PRECISE_DEGREES") = static_cast<int>(Angle::kPreciseDegrees);
  m.attr("PRECISE_RADIANS") = static_cast<int>(Angle::kPreciseRadians);
  m.attr("VERSION") = py::str(INVCALC_VERSION);
  m.def("solve", &WindowDegrees, py::arg("u"), "alpha in degrees for one u; NaN when refused.");
  m.def("precise", &Precise, py::arg("u"),
        "(radians, degrees), correctly rounded, for one u > 0; NaNs when refused.");
  m.def("check", &Check, py::arg("u"), py::arg("angle"), "(status, u as read) for one u.");
  m.def("involute", &Involute, py::arg("alpha"), "u for one alpha in degrees.");
  m.def("real", &RealOf, py::arg("value"), "value as a float, as math's functions read it.");
  m.def("solve_text", &WindowText, py::arg("text"), "(status, the window's text) for a str.");
  m.def("text_value", &NumberIn, py::arg("text"), "(status, the number read) for a str.");
  m.def("solve_array", &AnglesOf, py::arg("u").noconvert(), py::arg("out").noconvert(),
        py::arg("status").noconvert(), py::arg("skip").noconvert(), py::arg("angle"),
        "Solves u into out (the angle WINDOW, PRECISE_DEGREES or PRECISE_RADIANS), NaN where "
        "refused, each status into status (uint8, or None), skipping where skip (uint8, or "
        "None) is set; (out of range, not a number) counts.");
  m.def("involute_array", &InvoluteArray, py::arg("alpha").noconvert(), py::arg("out").noconvert(),
        "The involute of each alpha into out.");
}
