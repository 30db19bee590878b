// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Ziv's strategy, as for tan and cos: a fast evaluation with a proven error bound and a
// rounding test (precise_fast.h), and an exact decision for the few u where that test cannot
// tell (precise_exact.cpp; about one u in ten thousand).
#include "precise_inverse.h"

#include <cfloat>

#include "numeric/trig_fast.h"
#include "precise_detail.h"
#include "precise_exact.h"
#include "precise_fast.h"

// The fast evaluation's bounds count on every double operation rounding to double, as SSE2
// does; the x87 unit's wider intermediates would change the results.
static_assert(FLT_EVAL_METHOD == 0, "the precise inverse needs double arithmetic (SSE2, not x87)");

namespace solver {

namespace precise_detail {

FastResult Fast(double u) {
  using numeric::trig_fast::Margin;
  using numeric::trig_fast::RoundsToHi;
  const precise_fast::FastRoot root = precise_fast::Root(u);
  FastResult out;
  out.region = root.region;
  out.radians = root.radians;
  out.degrees = precise_fast::ToDegrees(root.radians);
  out.radians_bound = precise_fast::Bound(root.region);
  out.degrees_bound = out.radians_bound + precise_fast::kDegreesBound;
  out.radians_rounds = RoundsToHi(out.radians.hi, out.radians.lo, Margin(out.radians_bound));
  out.degrees_rounds = RoundsToHi(out.degrees.hi, out.degrees.lo, Margin(out.degrees_bound));
  return out;
}

}  // namespace precise_detail

PreciseRoot PreciseInverseInvolute(double u) {
  if (u != u) {
    return {.status = PreciseStatus::kNotANumber};
  }
  if (!(u > 0)) {
    return {.status = PreciseStatus::kOutOfRange};
  }
  if (u >= precise_fast::kFlatFrom) {
    return {.radians = precise_tables::kHalfPiHi, .degrees = 90};
  }
  const precise_detail::FastResult fast = precise_detail::Fast(u);
  PreciseRoot out;
  out.radians = fast.radians_rounds ? fast.radians.hi
                                    : precise_exact::Decide(precise_exact::Unit::kRadians, u,
                                                            fast.radians.hi, fast.radians.lo)
                                          .value;
  out.degrees = fast.degrees_rounds ? fast.degrees.hi
                                    : precise_exact::Decide(precise_exact::Unit::kDegrees, u,
                                                            fast.degrees.hi, fast.degrees.lo)
                                          .value;
  return out;
}

}  // namespace solver
