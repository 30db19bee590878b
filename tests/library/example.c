/* SPDX-FileCopyrightText: 2026 Orvenda */
/* SPDX-License-Identifier: GPL-3.0-or-later */

/* A C program built against the installed library alone: pkg-config or CMake's find_package. */
#include <inverse_involute.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  double alpha = 0;
  char text[INVERSE_INVOLUTE_TEXT_SIZE];
  const char* typed = "\xef\xbc\x91\xef\xbc\xa5\xef\xbc\x8d\xef\xbc\x92"; /* 1E-2, full width */

  if (inverse_involute_solve(0.02734, &alpha) != INVERSE_INVOLUTE_SOLVED) {
    return 1;
  }
  printf("%.15g\n", alpha);
  if (inverse_involute_solve_text(typed, strlen(typed), text, sizeof text, NULL) !=
      INVERSE_INVOLUTE_SOLVED) {
    return 1;
  }
  printf("%s\n", text);
  printf("%d\n", (int)inverse_involute_solve(0, &alpha));
  printf("%.6f\n", inverse_involute_involute(20));
  return 0;
}
