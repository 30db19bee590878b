// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <locale>
#include <string>
#include <string_view>

// Switches the C and the C++ global locale to a named one for as long as it lives, and restores
// both afterwards. Whether the locale is installed shows in active(); if not, nothing changes.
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
};
