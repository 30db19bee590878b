// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

class QWindow;

namespace bench {

// Runs the event loop until every visible top-level window is exposed, then processes the events
// that exposing queued (the first paint's follow-ups). Returns the first such window, or nullptr
// when none was shown within the timeout.
QWindow* WaitUntilShown(std::chrono::milliseconds timeout);

}  // namespace bench
