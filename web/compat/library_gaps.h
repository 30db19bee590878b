// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the C++20 sources use and the C++ library of Debian's emscripten (libc++ 13) lacks,
// given to every source of the web build (web/CMakeLists.txt), only where the library has no
// version of its own:
//   std::bit_cast, as the compiler's builtin;
//   std::ranges::lower_bound and std::ranges::adjacent_find over a range, as src/cli uses them;
//   std::from_chars and std::to_chars for double, through the C library's strtod and snprintf,
//   which are correctly rounded as those must be: from_chars reads the nearest double (out of
//   range when it overflows to infinity or underflows to zero), and to_chars with a precision
//   writes what printf's %.*g writes, by the standard's definition.
// The web tests compare the page's digits with the Linux build's for every value they type.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From)) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace ranges {

struct library_gaps_less {
  template <class A, class B>
  constexpr bool operator()(A&& a, B&& b) const {
    return std::forward<A>(a) < std::forward<B>(b);
  }
};

template <class Range, class T, class Compare = library_gaps_less, class Projection = identity>
constexpr auto lower_bound(Range& range, const T& value, Compare compare = {},
                           Projection projection = {}) {
  return std::lower_bound(std::begin(range), std::end(range), value,
                          [&](const auto& element, const T& v) {
                            return std::invoke(compare, std::invoke(projection, element), v);
                          });
}

template <class Range, class Predicate>
constexpr auto adjacent_find(Range& range, Predicate predicate) {
  return std::adjacent_find(std::begin(range), std::end(range), predicate);
}

}  // namespace ranges

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const char* const stop = first + (end - text.c_str());
  if (end == text.c_str()) {
    return {first, errc::invalid_argument};
  }
  if (errno == ERANGE && (std::isinf(read) || read == 0)) {
    return {stop, errc::result_out_of_range};
  }
  value = read;
  return {stop, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  if (format != chars_format::general) {
    return {last, errc::value_too_large};
  }
  const auto room = static_cast<std::size_t>(last - first);
  const int written = std::snprintf(first, room, "%.*g", precision, value);
  if (written < 0 || static_cast<std::size_t>(written) >= room) {
    return {last, errc::value_too_large};
  }
  return {first + written, errc{}};
}

}  // namespace std

#endif
