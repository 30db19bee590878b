// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup_probe.h"

#include <unistd.h>

#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "shown_window.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr const char* kExecStampVariable = "INVCALC_STARTUP_EXEC_NS";
constexpr auto kShowTimeout = 10s;
constexpr double kNsPerMs = 1e6;

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// A "Name:  value kB" line of /proc/self/status, in KiB; -1 if it cannot be read.
long StatusKib(std::string_view name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key.size() == name.size() + 1 && key.starts_with(name) && key.back() == ':') {
      long kib = -1;
      status >> kib;
      return kib;
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return -1;
}

}  // namespace

StartupProbe StartupProbe::Begin(char** argv) {
  const char* stamp = std::getenv(kExecStampVariable);
  if (stamp == nullptr) {
    const std::string now = std::to_string(MonotonicNs());
    setenv(kExecStampVariable, now.c_str(), 1);
    execv("/proc/self/exe", argv);
    std::perror("execv /proc/self/exe");
    std::exit(EXIT_FAILURE);
  }
  const std::int64_t main_ns = MonotonicNs();
  const std::int64_t exec_ns = std::strtoll(stamp, nullptr, 10);
  // The program under test should see the environment it was started with.
  unsetenv(kExecStampVariable);
  return {exec_ns, main_ns};
}

int StartupProbe::Report() const {
  const QWindow* window = WaitUntilShown(kShowTimeout);
  const std::int64_t shown_ns = MonotonicNs();
  const long rss_kib = StatusKib("VmRSS");
  // The part of it that no other process can share (heap, stacks); the rest is mapped files.
  const long anon_kib = StatusKib("RssAnon");
  if (window == nullptr) {
    std::fputs("startup: no window was shown\n", stderr);
    return EXIT_FAILURE;
  }
  std::printf("startup_ms=%.2f rss_kib=%ld anon_kib=%ld main_ms=%.2f client=%dx%d\n",
              static_cast<double>(shown_ns - exec_ns_) / kNsPerMs, rss_kib, anon_kib,
              static_cast<double>(main_ns_ - exec_ns_) / kNsPerMs, window->width(),
              window->height());
  return EXIT_SUCCESS;
}

}  // namespace bench
