// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "solver/solver_host.h"

namespace bench {

// A solve with no user interface: the pump does nothing, so only the arithmetic is timed. The
// calls still go through the virtual interface, as they do in the program.
class PureHost final : public solver::SolverHost {
 public:
  void PumpEvents() override {}
  void RefuseOutOfRange(std::string_view /*message*/) override {}
};

}  // namespace bench
