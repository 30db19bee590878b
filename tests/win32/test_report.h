#pragma once

#include <string>
#include <string_view>

// Collects the outcome of each check, prints one line per check and tells the exit code.
class TestReport {
 public:
  // Records a check named group/name; the detail is printed when it fails.
  void Check(std::string_view name, bool passed, std::string_view detail = {});
  void Note(std::string_view text);

  [[nodiscard]] int Failures() const { return failures_; }
  // Prints the totals and returns the process exit code: 0 when every check passed.
  int Finish() const;

 private:
  int passes_ = 0;
  int failures_ = 0;
};
