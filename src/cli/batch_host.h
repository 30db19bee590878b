// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solver/solver_host.h"

namespace cli {

// A solve with no window: there are no events to pump, and a refusal is recorded for the
// caller to report instead of shown in a message box.
class BatchHost final : public solver::SolverHost {
 public:
  void PumpEvents() override {}
  void RefuseOutOfRange(std::string_view message) override { refusal_ = std::string(message); }

  [[nodiscard]] const std::optional<std::string>& Refusal() const { return refusal_; }

 private:
  std::optional<std::string> refusal_;
};

}  // namespace cli
