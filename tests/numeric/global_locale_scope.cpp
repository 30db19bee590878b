// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "global_locale_scope.h"

#include <clocale>
#include <stdexcept>

GlobalLocaleScope::GlobalLocaleScope(std::string_view name)
    : previous_c_(std::setlocale(LC_ALL, nullptr)) {
  const std::string locale_name(name);
  if (std::setlocale(LC_ALL, locale_name.c_str()) == nullptr) {
    return;  // not installed
  }
  active_ = true;
  try {
    std::locale::global(std::locale(locale_name.c_str()));
    cpp_set_ = true;
  } catch (const std::runtime_error&) {
    return;  // the C++ library has no such locale; the C functions follow the named one
  }
  // A named C++ global locale sets the C one too; say so explicitly for the C functions.
  std::setlocale(LC_ALL, locale_name.c_str());
}

GlobalLocaleScope::~GlobalLocaleScope() {
  if (cpp_set_) {
    std::locale::global(previous_cpp_);
  }
  if (active_) {
    std::setlocale(LC_ALL, previous_c_.c_str());
  }
}

// With LOCPATH set, glibc's newlocale (behind std::locale) keeps the search list it builds with
// argz, once per named locale. That is the C library's own; keep LeakSanitizer builds quiet.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
