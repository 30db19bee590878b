// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_solver_host.h"

void FakeSolverHost::PumpEvents() {
  ++pumps_;
  if (on_pump_) {
    on_pump_(pumps_);
  }
}

void FakeSolverHost::RefuseOutOfRange() { ++refusals_; }
