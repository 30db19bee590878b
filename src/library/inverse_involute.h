/* SPDX-FileCopyrightText: 2026 Orvenda */
/* SPDX-License-Identifier: GPL-3.0-or-later */

/*
 * libinverse-involute: the inverse involute calculator's answers, for C and every language that
 * calls C.
 *
 * A gear engineer knows an involute value u = tan(alpha) - alpha (alpha in radians) and wants
 * the pressure angle alpha, in degrees. These functions give exactly what the calculator window
 * shows for the same input: the same input check, the same Newton solve from 89.9999 degrees
 * (within 1e-9 of u, relative to u below u = 1), the same correctly rounded tangent and cosine,
 * hence the same digits on every system.
 *
 * The window's solve accepts 0.00000001 <= u <= 572956.22, both ends included, and refuses
 * anything else; the precise solve (inverse_involute_precise) accepts every u > 0.
 *
 * The functions keep no state: each may be called from any number of threads at once.
 *
 * Link with `pkg-config --cflags --libs inverse-involute`, or in CMake:
 *   find_package(inverse-involute 1 REQUIRED)
 *   target_link_libraries(app PRIVATE inverse-involute::inverse-involute)
 */
#ifndef INVERSE_INVOLUTE_H
#define INVERSE_INVOLUTE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* How the functions are called and exported: stdcall on 32-bit Windows, where VBA hosts call
 * them; the platform's C convention elsewhere. */
#if defined(_WIN32)
#if defined(INVERSE_INVOLUTE_BUILDING)
#define INVERSE_INVOLUTE_API __declspec(dllexport)
#else
#define INVERSE_INVOLUTE_API __declspec(dllimport)
#endif
#if defined(_WIN64)
#define INVERSE_INVOLUTE_CALL
#else
#define INVERSE_INVOLUTE_CALL __stdcall
#endif
#else
#define INVERSE_INVOLUTE_API __attribute__((visibility("default")))
#define INVERSE_INVOLUTE_CALL
#endif

/* What became of a value. */
typedef enum inverse_involute_status {
  /* Solved: the angle (and its text) is the answer. */
  INVERSE_INVOLUTE_SOLVED = 0,
  /* Not a number: a text the input box refuses ("请输入一个有效数值!"), or a NaN. */
  INVERSE_INVOLUTE_NOT_A_NUMBER = 1,
  /* A number the solve refuses: for the window's, one outside 0.00000001 ... 572956.22 (zero,
   * negatives and infinities included); for the precise one, zero and the negatives. */
  INVERSE_INVOLUTE_OUT_OF_RANGE = 2,
  /* The text functions only (inverse_involute_solve_text, inverse_involute_precise_text): the
   * answer did not fit the buffer; nothing was written but an empty string. */
  INVERSE_INVOLUTE_BUFFER_TOO_SMALL = 3
} inverse_involute_status;

/* The warnings the text functions write for a refused text, in UTF-8 (escaped here, so that
 * every compiler reads them so), for a client that shows or compares them itself. */
/* "请输入一个有效数值!": not a number. */
#define INVERSE_INVOLUTE_NOT_A_NUMBER_WARNING                                                    \
  "\xe8\xaf\xb7\xe8\xbe\x93\xe5\x85\xa5\xe4\xb8\x80\xe4\xb8\xaa\xe6\x9c\x89\xe6\x95\x88\xe6\x95" \
  "\xb0"                                                                                         \
  "\xe5\x80\xbc!"
/* "超出反渐开线函数计算范围!" CR LF "该函数值应介于0.00000001与572956.22之间!": the window's solve
 * refuses the number. */
#define INVERSE_INVOLUTE_OUT_OF_RANGE_WARNING                                                    \
  "\xe8\xb6\x85\xe5\x87\xba\xe5\x8f\x8d\xe6\xb8\x90\xe5\xbc\x80\xe7\xba\xbf\xe5\x87\xbd\xe6\x95" \
  "\xb0"                                                                                         \
  "\xe8\xae\xa1\xe7\xae\x97\xe8\x8c\x83\xe5\x9b\xb4!\r\n"                                        \
  "\xe8\xaf\xa5\xe5\x87\xbd\xe6\x95\xb0\xe5\x80\xbc\xe5\xba\x94\xe4\xbb\x8b\xe4\xba\x8e"         \
  "0.00000001\xe4\xb8\x8e"                                                                       \
  "572956.22\xe4\xb9\x8b\xe9\x97\xb4!"
/* "超出反渐开线函数计算范围!" CR LF "该函数值应大于0!": the precise solve refuses the number. */
#define INVERSE_INVOLUTE_PRECISE_OUT_OF_RANGE_WARNING                                            \
  "\xe8\xb6\x85\xe5\x87\xba\xe5\x8f\x8d\xe6\xb8\x90\xe5\xbc\x80\xe7\xba\xbf\xe5\x87\xbd\xe6\x95" \
  "\xb0"                                                                                         \
  "\xe8\xae\xa1\xe7\xae\x97\xe8\x8c\x83\xe5\x9b\xb4!\r\n"                                        \
  "\xe8\xaf\xa5\xe5\x87\xbd\xe6\x95\xb0\xe5\x80\xbc\xe5\xba\x94\xe5\xa4\xa7\xe4\xba\x8e"         \
  "0!"

/* A buffer of this many bytes holds every text the text functions write, their terminating NUL
 * included. */
#define INVERSE_INVOLUTE_TEXT_SIZE 128

/*
 * The angle alpha in degrees whose involute is u, as the window solves it.
 * Returns INVERSE_INVOLUTE_SOLVED and stores alpha in *alpha_degrees; for a refused u returns
 * INVERSE_INVOLUTE_OUT_OF_RANGE (or INVERSE_INVOLUTE_NOT_A_NUMBER for a NaN) and stores 0, the
 * window's result for a refused value. alpha_degrees may be NULL.
 */
INVERSE_INVOLUTE_API inverse_involute_status INVERSE_INVOLUTE_CALL
inverse_involute_solve(double u, double* alpha_degrees);

/*
 * The involute of an angle in degrees: tan(x) - x with x = alpha_degrees * 3.14159265358979 / 180
 * in radians, as the window computes it. No range check: the result follows the tangent.
 */
INVERSE_INVOLUTE_API double INVERSE_INVOLUTE_CALL inverse_involute_involute(double alpha_degrees);

/*
 * The window's answer to a text typed into its input box, as UTF-8: the length bytes at text
 * (no NUL needed; NULL with length 0 is the empty text) are read as the input box reads them:
 * blanks around, full-width digits, signs, point and exponent letters, whatever the locale.
 *
 * Writes into buffer (size bytes), NUL-terminated, what the window would show: the result box's
 * text (up to 15 significant digits, such as "24.2824753288526" or "1E-05") when solved, or the
 * warning that refuses the text (the range warning's two lines are joined by CR LF). Returns the
 * text's status. When size is too small it writes only an empty string (if size > 0) and returns
 * INVERSE_INVOLUTE_BUFFER_TOO_SMALL; it never writes past size bytes. When needed is not NULL it
 * receives the bytes the answer takes, NUL included, whether or not it fit.
 */
INVERSE_INVOLUTE_API inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_solve_text(
    const char* text, size_t length, char* buffer, size_t size, size_t* needed);

/*
 * The number the input box reads in a text (UTF-8, read as inverse_involute_solve_text reads
 * it), for a caller that goes on with the number itself, as a spreadsheet does with a text
 * cell: inverse_involute_solve of it is the angle whose digits inverse_involute_solve_text
 * shows. Returns INVERSE_INVOLUTE_SOLVED and stores the value in *value (no range check: a
 * number too large for a double is an infinity, one too small a zero, as the window reads
 * them), or INVERSE_INVOLUTE_NOT_A_NUMBER and stores 0. value may be NULL.
 */
INVERSE_INVOLUTE_API inverse_involute_status INVERSE_INVOLUTE_CALL
inverse_involute_text_value(const char* text, size_t length, double* value);

/* The root alpha of the precise solve, in both units. */
typedef struct inverse_involute_root {
  double radians;
  double degrees;
} inverse_involute_root;

/*
 * The precise inverse involute, beside the window's solve: for every double u > 0 (not only the
 * window's range), the double nearest to the root alpha of tan(alpha) - alpha = u in radians, and
 * the double nearest to alpha * 180 / pi (the true pi) in degrees, both correctly rounded to
 * nearest every time, and the same bits on every system. u = +infinity gives the double nearest
 * pi/2, and 90. Returns INVERSE_INVOLUTE_SOLVED; INVERSE_INVOLUTE_OUT_OF_RANGE for 0, -0, the
 * negatives and -infinity; INVERSE_INVOLUTE_NOT_A_NUMBER for a NaN; a refused u stores 0 in
 * both. root may be NULL. The window's angle, from inverse_involute_solve, lies within 1e-9 of
 * this one's degrees, relative.
 */
INVERSE_INVOLUTE_API inverse_involute_status INVERSE_INVOLUTE_CALL
inverse_involute_precise(double u, inverse_involute_root* root);

/*
 * The precise solve of n values at once: for each i < n, what inverse_involute_precise(u[i])
 * gives, bit for bit: the degrees in degrees[i], the status in status[i] and the radians in
 * radians[i] (last, apart from the degrees, so that the two are not swapped by mistake).
 * degrees, status and radians may each be NULL when not wanted; u may be NULL when n is 0. Returns
 * how many values were refused (0 when every one was solved). Several values at a time on the CPU's
 * vector unit (AVX2 with FMA where the CPU has them, SSE2 otherwise), with the same bits on every
 * system; about a quarter of inverse_involute_precise's time a value on the gear range. No
 * alignment needed beyond a double's.
 */
INVERSE_INVOLUTE_API size_t INVERSE_INVOLUTE_CALL inverse_involute_precise_array(
    const double* u, size_t n, double* degrees, inverse_involute_status* status, double* radians);

/*
 * The precise solve's answer to a text read as the input box reads it, written as
 * inverse_involute_solve_text writes the window's: the degrees with 17 significant digits, which
 * read back as the very double ("24.282475328845695"), or the warning that refuses the text:
 * the window's for a text that is not a number, "超出反渐开线函数计算范围!" and "该函数值应大于0!"
 * (joined by CR LF) for 0 and the negatives. Buffer, size, needed and the status as there.
 */
INVERSE_INVOLUTE_API inverse_involute_status INVERSE_INVOLUTE_CALL inverse_involute_precise_text(
    const char* text, size_t length, char* buffer, size_t size, size_t* needed);

#if defined(_WIN32)
/*
 * Windows only: the same answers in the forms a VBA Declare can call, for Excel and every other
 * VBA host (InverseInvolute.bas declares them): ByVal Double in, the status through ByRef Long,
 * the Double returned; a text as a VBA String gives it, StrPtr(s) and Len(s), so that UTF-16
 * reaches the input check unconverted (ByVal String would pass it through the ANSI code page,
 * losing full-width digits). inverse_involute_involute is already such a form. status may be NULL;
 * it receives an inverse_involute_status.
 */

/* inverse_involute_solve: returns alpha in degrees, or 0 for a refused u. */
INVERSE_INVOLUTE_API double INVERSE_INVOLUTE_CALL inverse_involute_vba_solve(double u,
                                                                             int32_t* status);

/*
 * The angle for a text read as the input box reads it: text holds length UTF-16 code units (no
 * NUL needed; NULL, or a length of 0 or below, is the empty text; a surrogate without its partner
 * is no character of a number). Returns alpha in degrees with INVERSE_INVOLUTE_SOLVED, exactly
 * inverse_involute_solve's for the text's value, or 0 with INVERSE_INVOLUTE_NOT_A_NUMBER or
 * INVERSE_INVOLUTE_OUT_OF_RANGE, as inverse_involute_solve_text refuses the same text.
 */
INVERSE_INVOLUTE_API double INVERSE_INVOLUTE_CALL
inverse_involute_vba_solve_text(const uint16_t* text, int32_t length, int32_t* status);

/*
 * inverse_involute_text_value for a text in UTF-16, as above: returns the value with
 * INVERSE_INVOLUTE_SOLVED, or 0 with INVERSE_INVOLUTE_NOT_A_NUMBER. No range check:
 * INVOLUTE(alpha) reads its text so.
 */
INVERSE_INVOLUTE_API double INVERSE_INVOLUTE_CALL
inverse_involute_vba_text_value(const uint16_t* text, int32_t length, int32_t* status);
#endif

#ifdef __cplusplus
}
#endif

#endif /* INVERSE_INVOLUTE_H */
