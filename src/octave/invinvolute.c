/* SPDX-FileCopyrightText: 2026 Orvenda */
/* SPDX-License-Identifier: GPL-3.0-or-later */

/*
 * invinvolute(u), invinvolute(u, 'precise'), invinvolute(u, 'precise', 'radians'): the angle
 * whose involute is u, element by element, from the C library. invinvolute.m beside it holds
 * the help text.
 */
#include <math.h>
#include <stdio.h>

#include "inverse_involute.h"
#include "mex.h"
#include "mex_arguments.h"

static const char kName[] = "invinvolute";

/* A refused value's answer is NaN, counted by its kind. */
static void count_refusal(inverse_involute_status status, double* alpha, size_t* out_of_range,
                          size_t* not_a_number) {
  if (status == INVERSE_INVOLUTE_SOLVED) {
    return;
  }
  *alpha = NAN;
  if (status == INVERSE_INVOLUTE_NOT_A_NUMBER) {
    ++*not_a_number;
  } else {
    ++*out_of_range;
  }
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 1 || nrhs > 3 || nlhs > 1) {
    mex_fail(kName, "usage", "call it as alpha = invinvolute(u, ['precise'], ['radians'])");
  }
  mex_require_doubles(kName, prhs[0]);
  {
    const int options =
        mex_options(kName, nrhs - 1, prhs + 1, MEX_OPTION_PRECISE | MEX_OPTION_RADIANS);
    const int precise = (options & MEX_OPTION_PRECISE) != 0;
    const int radians = (options & MEX_OPTION_RADIANS) != 0;
    const size_t count = mxGetNumberOfElements(prhs[0]);
    const double* u = mxGetPr(prhs[0]);
    double* alpha = NULL;
    size_t out_of_range = 0;
    size_t not_a_number = 0;
    size_t i = 0;
    if (radians && !precise) {
      mex_fail(kName, "option", "'radians' needs 'precise': the window's solve gives degrees");
    }
    plhs[0] = mex_answers_like(prhs[0]);
    alpha = mxGetPr(plhs[0]);
    if (precise) {
      /* The library's array solve: several values at once on the CPU's vector unit. */
      inverse_involute_status* status = mxMalloc((count > 0 ? count : 1) * sizeof *status);
      inverse_involute_precise_array(u, count, radians ? NULL : alpha, status,
                                     radians ? alpha : NULL);
      for (i = 0; i < count; ++i) {
        count_refusal(status[i], &alpha[i], &out_of_range, &not_a_number);
      }
      mxFree(status);
    } else {
      for (i = 0; i < count; ++i) {
        count_refusal(inverse_involute_solve(u[i], &alpha[i]), &alpha[i], &out_of_range,
                      &not_a_number);
      }
    }
    /* One warning for the whole array, however many of its values were refused. */
    if (out_of_range + not_a_number > 0) {
      char message[200];
      snprintf(message, sizeof message,
               "%llu of %llu values refused (%llu out of range, %llu not a number), NaN in their "
               "place",
               (unsigned long long)(out_of_range + not_a_number), (unsigned long long)count,
               (unsigned long long)out_of_range, (unsigned long long)not_a_number);
      mexWarnMsgIdAndTxt("invinvolute:refused", "%s", message);
    }
  }
}
