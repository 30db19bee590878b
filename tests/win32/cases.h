#pragma once

#include <string>
#include <string_view>

#include "test_report.h"

// The groups of checks the Windows test program runs, each in its own file.
void LayoutCases(TestReport& report);
void CalculateCases(TestReport& report);
void AboutCases(TestReport& report);
void QuickClickCases(TestReport& report);
void SolverCases(TestReport& report);
// Runs this program again (self) with an ending mode, and the real program, as child processes.
void EndingCases(TestReport& report, const std::wstring& self, const std::wstring& program);

// The child side of EndingCases: opens the window, does what mode names and returns only if the
// program did not end.
int RunEndingChild(std::wstring_view mode);

// For failure details.
std::string Quoted(std::wstring_view text);
