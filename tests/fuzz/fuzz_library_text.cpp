// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library's text functions through its header, where outside text enters the Python
// module, the Calc add-in and every other client: inverse_involute_solve_text,
// inverse_involute_precise_text and inverse_involute_text_value over arbitrary bytes. Each text
// function is given every buffer size from 0 up to the size it needs, and is checked against
// what inverse_involute.h promises: nothing written past the size, only an empty string when the
// answer does not fit, the size needed always told, and that size enough for exactly the same
// text. The three functions' statuses are checked against one another and against the numeric
// calls, inverse_involute_solve and inverse_involute_precise, on the value the text holds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "inverse_involute.h"

namespace {

// Written out here rather than taken from the library, so that a changed text shows.
constexpr std::string_view kNotNumeric = "请输入一个有效数值!";
constexpr std::string_view kOutOfRange =
    "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!";
constexpr std::string_view kPreciseOutOfRange = "超出反渐开线函数计算范围!\r\n该函数值应大于0!";
constexpr double kLowest = 1e-8;
constexpr double kHighest = 572956.22;
// The window's angle lies within this of the precise one's degrees, relative.
constexpr double kAgreement = 1e-9;
constexpr int kWindowDigits = 15;
constexpr int kPreciseDigits = 17;

// Bytes after each buffer, and in it before the call: no answer holds a 'Z' (digits, point,
// sign, E, CR LF, '!', and the warnings' Chinese, whose UTF-8 bytes are all above 0x7F).
constexpr char kGuard = 'Z';
constexpr std::size_t kGuardBytes = 16;
// In *needed before a call, to see that the size needed is told.
constexpr std::size_t kUntold = std::numeric_limits<std::size_t>::max();
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

using TextFunction = inverse_involute_status (*)(const char*, std::size_t, char*, std::size_t,
                                                 std::size_t*);

struct Function {
  std::string_view name;
  TextFunction call;
};

constexpr Function kSolveText{"inverse_involute_solve_text", inverse_involute_solve_text};
constexpr Function kPreciseText{"inverse_involute_precise_text", inverse_involute_precise_text};

// A caller's text as the header takes it: length bytes at data, NULL only with length 0.
struct Input {
  const char* data;
  std::size_t length;
};

using fuzz::Quoted;

std::string Describe(Input in) {
  return in.data == nullptr ? std::string("text NULL, length 0")
                            : "text " + Quoted(std::string_view(in.data, in.length));
}

std::string Describe(const Function& f, Input in, std::size_t size) {
  return std::string(f.name) + ", " + Describe(in) + ", size " + std::to_string(size);
}

bool IsStatus(inverse_involute_status status) {
  return status == INVERSE_INVOLUTE_SOLVED || status == INVERSE_INVOLUTE_NOT_A_NUMBER ||
         status == INVERSE_INVOLUTE_OUT_OF_RANGE || status == INVERSE_INVOLUTE_BUFFER_TOO_SMALL;
}

// One call with a buffer of size bytes followed by the guard bytes, all of them the guard
// before the call, in one heap block: ASan sees a write past the guards, the guards one into
// them.
struct Call {
  inverse_involute_status status = INVERSE_INVOLUTE_BUFFER_TOO_SMALL;
  std::size_t told = kUntold;
  std::vector<char> block;
};

Call CallWith(const Function& f, Input in, std::size_t size, bool ask_needed) {
  Call c;
  c.block.assign(size + kGuardBytes, kGuard);
  c.status = f.call(in.data, in.length, c.block.data(), size, ask_needed ? &c.told : nullptr);
  if (!IsStatus(c.status)) {
    fuzz::Fail("a status the header does not name", Describe(f, in, size));
  }
  return c;
}

// Every byte from first on still holds the guard.
void CheckUntouched(const Call& c, std::size_t first, const Function& f, Input in, std::size_t size,
                    std::string_view what) {
  for (std::size_t i = first; i < c.block.size(); ++i) {
    if (c.block[i] != kGuard) {
      fuzz::Fail(what, Describe(f, in, size) + ", byte " + std::to_string(i) + " written");
    }
  }
}

// A buffer too small: told so, and given nothing but an empty string (none at size 0).
void CheckTooSmall(const Call& c, const Function& f, Input in, std::size_t size) {
  if (c.status != INVERSE_INVOLUTE_BUFFER_TOO_SMALL) {
    fuzz::Fail("a buffer too small is not told so",
               Describe(f, in, size) + ", status " + std::to_string(c.status));
  }
  if (size > 0 && c.block[0] != '\0') {
    fuzz::Fail("a buffer too small does not get an empty string", Describe(f, in, size));
  }
  CheckUntouched(c, size > 0 ? 1 : 0, f, in, size,
                 "a buffer too small gets more than an empty string");
}

struct Answer {
  inverse_involute_status status;
  std::string text;
};

// A text function's answer with room to spare, then with every smaller buffer and with exactly
// the size it told.
Answer CheckBuffers(const Function& f, Input in) {
  // The header promises INVERSE_INVOLUTE_TEXT_SIZE for every text solve_text writes;
  // precise_text takes "buffer, size, needed and the status as there", and the Python module
  // gives both functions that size.
  constexpr std::size_t kRoom = INVERSE_INVOLUTE_TEXT_SIZE;
  const Call full = CallWith(f, in, kRoom, true);
  if (full.status == INVERSE_INVOLUTE_BUFFER_TOO_SMALL) {
    fuzz::Fail("an answer does not fit INVERSE_INVOLUTE_TEXT_SIZE bytes", Describe(f, in, kRoom));
  }
  const std::size_t needed = full.told;
  if (needed == kUntold || needed == 0 || needed > kRoom) {
    fuzz::Fail("the size needed is not told, or is more than the buffer that held the answer",
               Describe(f, in, kRoom) + ", told " + std::to_string(needed));
  }
  // NUL-terminated, and needed is the text's bytes with its NUL (looked for within the buffer
  // only: a missing NUL must fail here, not send the search into the guards).
  const char* written = full.block.data();
  const std::size_t length = std::string_view(written, kRoom).find('\0');
  if (length != needed - 1) {
    fuzz::Fail("the text written is not NUL-terminated at the size told",
               Describe(f, in, kRoom) + ", told " + std::to_string(needed) + ", wrote " +
                   Quoted(std::string_view(written, std::min(length, kRoom))));
  }
  CheckUntouched(full, kRoom, f, in, kRoom, "written past the buffer's size");
  const Answer answer{full.status, std::string(written, needed - 1)};

  const Call quiet = CallWith(f, in, kRoom, false);
  if (quiet.status != full.status || std::memcmp(quiet.block.data(), written, needed) != 0) {
    fuzz::Fail("with needed NULL, another answer", Describe(f, in, kRoom));
  }

  for (std::size_t size = 0; size <= needed; ++size) {
    const Call c = CallWith(f, in, size, true);
    if (c.told != needed) {
      fuzz::Fail("the size needed told differs with the buffer's size",
                 Describe(f, in, size) + ", told " + std::to_string(c.told) + ", not " +
                     std::to_string(needed));
    }
    if (size == needed) {
      if (c.status != answer.status || std::memcmp(c.block.data(), written, needed) != 0) {
        fuzz::Fail("the size told does not get the same answer", Describe(f, in, size));
      }
      CheckUntouched(c, size, f, in, size, "written past the buffer's size");
      continue;
    }
    CheckTooSmall(c, f, in, size);
  }
  // needed may be NULL with a buffer too small as well.
  CheckTooSmall(CallWith(f, in, needed - 1, false), f, in, needed - 1);

  // The size told once more, as a caller allocates it after asking: a block of just that size,
  // so that ASan sees even one byte past it.
  std::vector<char> exact(needed, kGuard);
  std::size_t told = kUntold;
  const inverse_involute_status status = f.call(in.data, in.length, exact.data(), needed, &told);
  if (status != answer.status || told != needed ||
      std::memcmp(exact.data(), written, needed) != 0) {
    fuzz::Fail("a buffer of just the size told does not get the same answer",
               Describe(f, in, needed));
  }
  return answer;
}

struct Reading {
  inverse_involute_status status;
  double value;
};

Reading CheckTextValue(Input in) {
  Reading r{INVERSE_INVOLUTE_BUFFER_TOO_SMALL, kUnset};
  r.status = inverse_involute_text_value(in.data, in.length, &r.value);
  if (r.status != INVERSE_INVOLUTE_SOLVED && r.status != INVERSE_INVOLUTE_NOT_A_NUMBER) {
    fuzz::Fail("inverse_involute_text_value returns neither SOLVED nor NOT_A_NUMBER",
               Describe(in) + ", status " + std::to_string(r.status));
  }
  if (r.status == INVERSE_INVOLUTE_NOT_A_NUMBER && r.value != 0) {
    fuzz::Fail("inverse_involute_text_value does not store 0 for a text that is not a number",
               Describe(in));
  }
  if (inverse_involute_text_value(in.data, in.length, nullptr) != r.status) {
    fuzz::Fail("inverse_involute_text_value with value NULL returns another status", Describe(in));
  }
  return r;
}

std::string Values(double u, double alpha, double degrees) {
  std::array<char, 160> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "u %.17g (%a), solve %.17g, precise %.17g", u, u,
                alpha, degrees);
  return buffer.data();
}

// The answers of the text functions agree with one another, and with the numeric calls on the
// value inverse_involute_text_value reads.
void CheckAgreement(Input in, const Answer& window, const Answer& precise, const Reading& reading) {
  const bool number = reading.status == INVERSE_INVOLUTE_SOLVED;
  if ((window.status != INVERSE_INVOLUTE_NOT_A_NUMBER) != number) {
    fuzz::Fail("solve_text and text_value differ on whether the text is a number", Describe(in));
  }
  if ((precise.status != INVERSE_INVOLUTE_NOT_A_NUMBER) != number) {
    fuzz::Fail("precise_text and text_value differ on whether the text is a number", Describe(in));
  }
  const std::string_view text(in.data == nullptr ? "" : in.data, in.length);
  if (number && text.find('\0') != std::string_view::npos) {
    fuzz::Fail("a text with a NUL in it reads as a number (the length is not read whole)",
               Describe(in));
  }
  if (!number) {
    if (window.text != kNotNumeric || precise.text != kNotNumeric) {
      fuzz::Fail("a text that is not a number does not get the window's warning",
                 Describe(in) + ": " + Quoted(window.text) + ", " + Quoted(precise.text));
    }
    return;
  }

  const double u = reading.value;
  double alpha = kUnset;
  const inverse_involute_status solved = inverse_involute_solve(u, &alpha);
  inverse_involute_root root{.radians = kUnset, .degrees = kUnset};
  const inverse_involute_status precisely = inverse_involute_precise(u, &root);
  const std::string seen = Describe(in) + ": " + Values(u, alpha, root.degrees);

  if (window.status != solved) {
    fuzz::Fail("solve_text's status is not inverse_involute_solve's for the text's value", seen);
  }
  if ((solved == INVERSE_INVOLUTE_SOLVED) != (u >= kLowest && u <= kHighest)) {
    fuzz::Fail("the value is solved outside, or refused inside, 0.00000001 ... 572956.22", seen);
  }
  if (solved == INVERSE_INVOLUTE_SOLVED) {
    if (window.text != fuzz::PrintedWithCapitalE(alpha, kWindowDigits)) {
      fuzz::Fail("solve_text's digits are not those of inverse_involute_solve's angle",
                 seen + ", wrote " + Quoted(window.text));
    }
  } else if (window.text != kOutOfRange || alpha != 0) {
    fuzz::Fail("a value out of range does not get the range warning and 0",
               seen + ", wrote " + Quoted(window.text));
  }

  if (precise.status != precisely) {
    fuzz::Fail("precise_text's status is not inverse_involute_precise's for the text's value",
               seen);
  }
  if ((precisely == INVERSE_INVOLUTE_SOLVED) != (u > 0)) {
    fuzz::Fail("the precise solve does not answer exactly the values above 0", seen);
  }
  if (precisely == INVERSE_INVOLUTE_SOLVED) {
    if (precise.text != fuzz::PrintedWithCapitalE(root.degrees, kPreciseDigits) ||
        std::strtod(precise.text.c_str(), nullptr) != root.degrees) {
      fuzz::Fail("precise_text is not inverse_involute_precise's degrees in 17 digits",
                 seen + ", wrote " + Quoted(precise.text));
    }
  } else if (precise.text != kPreciseOutOfRange || root.radians != 0 || root.degrees != 0) {
    fuzz::Fail("a value not above 0 does not get the precise range warning and 0",
               seen + ", wrote " + Quoted(precise.text));
  }

  if (solved == INVERSE_INVOLUTE_SOLVED &&
      !(std::fabs(alpha - root.degrees) <= kAgreement * root.degrees)) {
    fuzz::Fail("the window's angle lies further than 1e-9 from the precise one", seen);
  }
}

struct Answers {
  Answer window;
  Answer precise;
  Reading reading;
};

Answers CheckText(Input in) {
  const Answers a{CheckBuffers(kSolveText, in), CheckBuffers(kPreciseText, in), CheckTextValue(in)};
  CheckAgreement(in, a.window, a.precise, a.reading);
  return a;
}

bool Same(const Answers& a, const Answers& b) {
  return a.window.status == b.window.status && a.window.text == b.window.text &&
         a.precise.status == b.precise.status && a.precise.text == b.precise.text &&
         a.reading.status == b.reading.status && a.reading.value == b.reading.value;
}

}  // namespace

// The whole input is the text. The functions take a length, not a NUL-terminated string, so
// the bytes go in as they stand, NUL bytes and all, as a client passes a string with its length;
// libFuzzer holds each input in a heap block of just its size, so ASan sees a read past the
// length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const Input in{reinterpret_cast<const char*>(data), size};
    const Answers answers = CheckText(in);
    if (size == 0 && !Same(CheckText({nullptr, 0}), answers)) {
      fuzz::Fail("NULL with length 0 is not the empty text");
    }
  } catch (...) {
    fuzz::Fail("an exception escaped the C library");
  }
  return 0;
}
