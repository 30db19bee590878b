// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace solver {

// What a solve needs from its caller: a chance to let the user interface breathe between Newton
// steps, and a way to report an out-of-range value (show the message, then flag the input).
class SolverHost {
 public:
  virtual ~SolverHost() = default;
  virtual void PumpEvents() = 0;
  virtual void RefuseOutOfRange(std::string_view message) = 0;

 protected:
  SolverHost() = default;
  SolverHost(const SolverHost&) = default;
  SolverHost& operator=(const SolverHost&) = default;
};

}  // namespace solver
