// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start on Qt: while Qt starts it is shown a runtime folder of the program's
// choosing, so that it neither warns nor makes one; once started, the user's XDG_RUNTIME_DIR is
// back, as set or unset, and Qt's runtime folder is the user's wherever Qt takes that.
// One application a process: each case starts it in a child.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace {

enum class Runtime { Unset, Missing, OpenToOthers };

struct RuntimeCase {
  const char* name;
  Runtime runtime;
};

void PrintTo(const RuntimeCase& row, std::ostream* out) { *out << row.name; }

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// In the child: a private home folder (which the program may show Qt), the user's runtime
// setting, the start, and what the environment and Qt say afterwards.
[[noreturn]] void StartAndCheck(Runtime runtime) {
  std::error_code error;
  // In the test's working folder, the build's, like everything the tests write.
  const std::filesystem::path work =
      std::filesystem::current_path() / ("startup_test." + std::to_string(::getpid()));
  std::filesystem::remove_all(work, error);
  const std::filesystem::path home = work / "home";
  std::filesystem::create_directories(home);
  ::chmod(home.c_str(), S_IRWXU);
  setenv("HOME", home.c_str(), 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

  std::optional<std::filesystem::path> user;
  if (runtime == Runtime::Missing) {
    user = work / "gone";
  } else if (runtime == Runtime::OpenToOthers) {
    user = work / "open";
    std::filesystem::create_directory(*user);
    ::chmod(user->c_str(), S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
  }
  if (user) {
    setenv("XDG_RUNTIME_DIR", user->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }

  char name[] = "startup_test";
  char platform_option[] = "-platform";
  char offscreen[] = "offscreen";
  char* arguments[] = {name, platform_option, offscreen, nullptr};
  int count = 3;
  const platform::Application app(count, arguments);
  if (!app.Ready()) {
    Fail("the application did not start");
  }
  const char* seen = std::getenv("XDG_RUNTIME_DIR");
  if (!user && seen != nullptr) {
    Fail(std::string("XDG_RUNTIME_DIR is ") + seen + " after the start, where it was unset");
  }
  if (user) {
    if (seen == nullptr || user->string() != seen) {
      Fail("XDG_RUNTIME_DIR is " + std::string(seen != nullptr ? seen : "unset") +
           " after the start, where it was " + user->string());
    }
    // A folder named but missing, Qt makes and takes (one open to others, it refuses).
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime == Runtime::Missing && location.toStdString() != user->string()) {
      Fail("Qt's runtime folder is " + location.toStdString() + ", not " + user->string());
    }
  }
  std::filesystem::remove_all(work, error);
  std::_Exit(EXIT_SUCCESS);
}

class StartUp : public testing::TestWithParam<RuntimeCase> {};

TEST_P(StartUp, LeavesTheUsersRuntimeFolderAsItWas) {
  EXPECT_EXIT(StartAndCheck(GetParam().runtime), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolder, StartUp,
                         testing::Values(RuntimeCase{"Unset", Runtime::Unset},
                                         RuntimeCase{"Missing", Runtime::Missing},
                                         RuntimeCase{"OpenToOthers", Runtime::OpenToOthers}),
                         [](const testing::TestParamInfo<RuntimeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
