// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What each toolkit backend supplies to the services of platform.h that are written once
// (services.cpp). Only the backends and services.cpp include this.
#include <memory>
#include <string_view>

#include "form_core.h"
#include "platform.h"

namespace platform::backend {

// Builds the form's window and controls. On failure it tells the user why and returns nullptr.
std::unique_ptr<FormCore> MakeForm(const FormSpec& spec);

// Processes the window events waiting now, and the handlers they trigger.
void ProcessPendingEvents();

// A modal box with an OK button over owner (none when null); returns once it is closed.
void RunMessageBox(FormCore* owner, std::string_view text, MessageKind kind,
                   std::string_view title);

}  // namespace platform::backend
