// The Windows program's tests: the real window driven by input, the endings in child processes,
// and the solver and conversions of this runtime. Prints one line per check; exits non-zero when
// any fails.
//   win32_tests [--program=PATH] [--only=GROUP]   GROUP: layout calculate about quick ending solver
//   win32_tests --end-by=MODE                     (child side of the ending checks)
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "cases.h"
#include "platform/platform.h"
#include "platform/win32/wide_text.h"

std::string Quoted(std::wstring_view text) {
  std::string quoted = "\"";
  quoted += platform::win32::ToUtf8(text);
  quoted += '"';
  return quoted;
}

namespace {

std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments(list, list + count);
  LocalFree(list);
  return arguments;
}

std::wstring Option(const std::vector<std::wstring>& arguments, std::wstring_view name) {
  for (const std::wstring& argument : arguments) {
    if (argument.starts_with(name)) {
      return argument.substr(name.size());
    }
  }
  return {};
}

std::wstring SelfPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  if (!app.Ready()) {
    return 2;
  }
  const std::vector<std::wstring> arguments = Arguments();
  if (const std::wstring mode = Option(arguments, L"--end-by="); !mode.empty()) {
    return RunEndingChild(mode);
  }
  const std::wstring only = Option(arguments, L"--only=");
  const auto wanted = [&only](std::wstring_view group) { return only.empty() || only == group; };

  TestReport report;
  if (wanted(L"solver")) {
    SolverCases(report);
  }
  if (wanted(L"layout")) {
    LayoutCases(report);
  }
  if (wanted(L"calculate")) {
    CalculateCases(report);
  }
  if (wanted(L"about")) {
    AboutCases(report);
  }
  if (wanted(L"quick")) {
    QuickClickCases(report);
  }
  if (wanted(L"ending")) {
    EndingCases(report, SelfPath(), Option(arguments, L"--program="));
  }
  return report.Finish();
}
