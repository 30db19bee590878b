// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace bench {

// Start-up time and memory of a program, measured by the program itself.
//
// The clock starts when the program's image is executed: Begin re-executes the program through
// /proc/self/exe and hands the moment just before that execve to the new image. The time
// therefore covers the kernel's exec, the dynamic loader, static initialisers and main up to the
// shown window, and leaves out whatever forked the program. (The start time in /proc/self/stat
// is counted in clock ticks, 10 ms here, too coarse for a start-up of a few tens of ms.)
class StartupProbe {
 public:
  // Call first thing in main. Does not return in the first image; in the re-executed one it
  // returns the probe.
  static StartupProbe Begin(char** argv);

  // Waits until the program's window is exposed and has processed the events that follow, then
  // prints "startup_ms=… rss_kib=… anon_kib=… main_ms=… client=WxH" and returns the exit status.
  // rss_kib is VmRSS, anon_kib its anonymous part (RssAnon), main_ms the time from exec to main.
  [[nodiscard]] int Report() const;

 private:
  StartupProbe(std::int64_t exec_ns, std::int64_t main_ns) : exec_ns_(exec_ns), main_ns_(main_ns) {}

  std::int64_t exec_ns_;  // CLOCK_MONOTONIC
  std::int64_t main_ns_;
};

}  // namespace bench
