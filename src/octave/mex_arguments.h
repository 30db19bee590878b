/* SPDX-FileCopyrightText: 2026 Orvenda */
/* SPDX-License-Identifier: GPL-3.0-or-later */

/*
 * What invinvolute and involute both check of their arguments, against the MEX API that Octave
 * and MATLAB share: the values (a real, full double array, of any shape) and the option words.
 * Each error carries an identifier, "NAME:usage", "NAME:type" or "NAME:option", so that a caller
 * can tell the kinds apart by err.identifier.
 */
#ifndef INVERSE_INVOLUTE_MEX_ARGUMENTS_H
#define INVERSE_INVOLUTE_MEX_ARGUMENTS_H

#include <stddef.h>
#include <stdio.h>

#include "mex.h"

/* The option words, as bits. */
enum { MEX_OPTION_PRECISE = 1, MEX_OPTION_RADIANS = 2 };

/* The longest option word, with its NUL, and room to tell a longer word from it. */
#define MEX_OPTION_SIZE 16

/* Errors with the identifier NAME:KIND. Octave puts the function's name before the message
 * itself, so the message does not repeat it. */
static void mex_fail(const char* name, const char* kind, const char* message) {
  char id[64];
  snprintf(id, sizeof id, "%s:%s", name, kind);
  mexErrMsgIdAndTxt(id, "%s", message);
}

/* The values must be a real, full double array: the C library takes doubles, and a single, an
 * integer or a logical converted silently would not give the double that was meant. */
static void mex_require_doubles(const char* name, const mxArray* values) {
  char message[160];
  const char* kind = NULL;
  if (!mxIsDouble(values)) {
    kind = mxGetClassName(values);
  } else if (mxIsComplex(values)) {
    kind = "complex";
  } else if (mxIsSparse(values)) {
    kind = "sparse";
  }
  if (kind != NULL) {
    snprintf(message, sizeof message, "the values must be a real, full double array, not %s%s",
             kind, mxIsDouble(values) ? " double" : "");
    mex_fail(name, "type", message);
  }
}

/* The same letters, whatever their case: options are words, not identifiers. */
static int mex_same_word(const char* given, const char* word) {
  for (; *given != '\0' && *word != '\0'; ++given, ++word) {
    const char lower = (*given >= 'A' && *given <= 'Z') ? (char)(*given - 'A' + 'a') : *given;
    if (lower != *word) {
      return 0;
    }
  }
  return *given == '\0' && *word == '\0';
}

/* The options among the arguments after the values, as MEX_OPTION_* bits; any other argument,
 * or an option the function does not take (not in allowed), is an error. */
static int mex_options(const char* name, int count, const mxArray* const* given, int allowed) {
  int options = 0;
  int i = 0;
  for (i = 0; i < count; ++i) {
    char word[MEX_OPTION_SIZE];
    int option = 0;
    if (!mxIsChar(given[i]) || mxGetM(given[i]) != 1 ||
        mxGetString(given[i], word, sizeof word) != 0) {
      mex_fail(name, "option", "each option must be a char row vector, 'precise' or 'radians'");
    }
    if (mex_same_word(word, "precise")) {
      option = MEX_OPTION_PRECISE;
    } else if (mex_same_word(word, "radians")) {
      option = MEX_OPTION_RADIANS;
    }
    if ((option & allowed) == 0) {
      char message[96];
      snprintf(message, sizeof message, "unknown option '%s'", word);
      mex_fail(name, "option", message);
    }
    options |= option;
  }
  return options;
}

/* The answers' array: doubles of the values' own dimensions, empty ones included. */
static mxArray* mex_answers_like(const mxArray* values) {
  return mxCreateNumericArray(mxGetNumberOfDimensions(values), mxGetDimensions(values),
                              mxDOUBLE_CLASS, mxREAL);
}

#endif /* INVERSE_INVOLUTE_MEX_ARGUMENTS_H */
