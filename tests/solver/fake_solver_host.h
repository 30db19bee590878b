// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <utility>

#include "solver/solver_host.h"

// Stands in for the window: counts the event pumps and the refusals, so a test sees how often a
// solve let the interface breathe and whether it told the user.
class FakeSolverHost final : public solver::SolverHost {
 public:
  FakeSolverHost() = default;
  // on_pump runs inside each pump with the pump's number (from 1), as a nested handler would.
  explicit FakeSolverHost(std::function<void(int)> on_pump) : on_pump_(std::move(on_pump)) {}

  void PumpEvents() override;
  void RefuseOutOfRange() override;

  int pumps() const { return pumps_; }
  int refusals() const { return refusals_; }

 private:
  std::function<void(int)> on_pump_;
  int pumps_ = 0;
  int refusals_ = 0;
};
