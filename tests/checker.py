# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every Python check of the tests reports through: it collects each failed check, so one
run reports all that is wrong, and turns them into the test's output and exit code.

A check script puts this folder on sys.path (the scripts live one folder below it) and ends
with `return c.report(summary)`.
"""


class Checker:
    def __init__(self):
        self.failures = []

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def fail(self, message, details=""):
        """A failure that stops the check where it is: with what the failing step printed."""
        if details:
            print(details)
        self.failures.append(message)
        return self.report()

    def report(self, summary=None):
        """Prints each failure, or the summary when there is none; returns the exit code."""
        for failure in self.failures:
            print("FAIL:", failure)
        if self.failures:
            return 1
        if summary:
            print(summary() if callable(summary) else summary)
        return 0
