// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace solver {

// What a solve in a window needs from it: a chance to let the user interface breathe between
// Newton steps, and a way to report an out-of-range value (show the range warning, then flag the
// input). A solve with no window needs neither (Solve(u) in involute.h).
class SolverHost {
 public:
  virtual ~SolverHost() = default;
  virtual void PumpEvents() = 0;
  virtual void RefuseOutOfRange() = 0;

 protected:
  SolverHost() = default;
  SolverHost(const SolverHost&) = default;
  SolverHost(SolverHost&&) = default;
  SolverHost& operator=(const SolverHost&) = default;
  SolverHost& operator=(SolverHost&&) = default;
};

}  // namespace solver
