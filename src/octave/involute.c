/* SPDX-FileCopyrightText: 2026 Orvenda */
/* SPDX-License-Identifier: GPL-3.0-or-later */

/*
 * involute(alpha), involute(x, 'radians'): the involute tan(x) - x, element by element: of an
 * angle in degrees as the window computes it (the C library), or of one in radians with the C
 * tangent, the inverse of invinvolute(u, 'precise', 'radians'). Nothing is refused: the result
 * follows the tangent. involute.m beside it holds the help text.
 */
#include <math.h>
#include <stdio.h>

#include "inverse_involute.h"
#include "mex.h"
#include "mex_arguments.h"

static const char kName[] = "involute";

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 1 || nrhs > 2 || nlhs > 1) {
    mex_fail(kName, "usage", "call it as u = involute(alpha, ['radians'])");
  }
  mex_require_doubles(kName, prhs[0]);
  {
    const int radians =
        (mex_options(kName, nrhs - 1, prhs + 1, MEX_OPTION_RADIANS) & MEX_OPTION_RADIANS) != 0;
    const size_t count = mxGetNumberOfElements(prhs[0]);
    const double* alpha = mxGetPr(prhs[0]);
    double* u = NULL;
    size_t i = 0;
    plhs[0] = mex_answers_like(prhs[0]);
    u = mxGetPr(plhs[0]);
    for (i = 0; i < count; ++i) {
      u[i] = radians ? tan(alpha[i]) - alpha[i] : inverse_involute_involute(alpha[i]);
    }
  }
}
