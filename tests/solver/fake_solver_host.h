// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/solver_host.h"

// Stands in for the window: counts the event pumps and keeps the text of every refusal, so a
// test sees how often a solve let the interface breathe and what it told the user.
class FakeSolverHost final : public solver::SolverHost {
 public:
  FakeSolverHost() = default;
  // on_pump runs inside each pump with the pump's number (from 1), as a nested handler would.
  explicit FakeSolverHost(std::function<void(int)> on_pump) : on_pump_(std::move(on_pump)) {}

  void PumpEvents() override;
  void RefuseOutOfRange(std::string_view message) override;

  int pumps() const { return pumps_; }
  const std::vector<std::string>& refusals() const { return refusals_; }

 private:
  std::function<void(int)> on_pump_;
  int pumps_ = 0;
  std::vector<std::string> refusals_;
};
