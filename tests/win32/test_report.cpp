/*
 * Prints outcomes to stdout, flushing after each line so that finished checks stay visible if the
 * process ends abruptly; the counts kept by Check decide the exit code in Finish.
 */
#include "test_report.h"

#include <cstdio>

void TestReport::Check(std::string_view name, bool passed, std::string_view detail) {
  if (passed) {
    ++passes_;
    // The precision bounds the read, since a string_view need not end in a null.
    std::printf("PASS %.*s\n", static_cast<int>(name.size()), name.data());
  } else {
    ++failures_;
    std::printf("FAIL %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(detail.size()), detail.data());
  }
  std::fflush(stdout);
}

void TestReport::Note(std::string_view text) {
  std::printf("NOTE %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

int TestReport::Finish() const {
  std::printf("%d passed, %d failed\n", passes_, failures_);
  std::fflush(stdout);
  return failures_ == 0 ? 0 : 1;
}
