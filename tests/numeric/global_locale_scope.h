// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <locale>
#include <string>
#include <string_view>

// Switches the C and the C++ global locale to a named one for as long as it lives, and restores
// both afterwards; "" names the one the environment chooses, as a program started there gets it.
// Whether the C library has the locale shows in active(); if not, nothing changes. A C++ library
// that knows no named locale (MinGW's knows only "C") keeps its global one.
class GlobalLocaleScope {
 public:
  explicit GlobalLocaleScope(std::string_view name);
  ~GlobalLocaleScope();
  GlobalLocaleScope(const GlobalLocaleScope&) = delete;
  GlobalLocaleScope& operator=(const GlobalLocaleScope&) = delete;

  bool active() const { return active_; }

 private:
  std::string previous_c_;
  std::locale previous_cpp_;
  bool active_ = false;
  bool cpp_set_ = false;
};
