// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/platform.h"
#include "solver/solver_host.h"

namespace bench {

// A solve next to an open window: every Newton step runs the platform's event pump, as the
// calculator's own handlers do.
class PumpingHost final : public solver::SolverHost {
 public:
  explicit PumpingHost(platform::Form& form) : form_(form) {}

  void PumpEvents() override { form_.PumpEvents(); }
  void RefuseOutOfRange() override {}

 private:
  platform::Form& form_;
};

}  // namespace bench
