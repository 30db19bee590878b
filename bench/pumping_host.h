// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "platform/platform.h"
#include "solver/solver_host.h"

namespace bench {

// A solve next to an open window: every Newton step runs the platform's event pump, as the
// calculator's own handlers do.
class PumpingHost final : public solver::SolverHost {
 public:
  void PumpEvents() override { platform::PumpEvents(); }
  void RefuseOutOfRange(std::string_view /*message*/) override {}
};

}  // namespace bench
