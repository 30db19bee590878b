// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What each toolkit backend supplies to Open (open_form.cpp): its form window. Everything else a
// backend does, it does as that window, through the primitives of FormCore.
#include <memory>

#include "form_core.h"
#include "platform.h"

namespace platform::backend {

// Builds the form's window and controls. On failure it tells the user why and returns nullptr.
std::unique_ptr<FormCore> MakeForm(const FormSpec& spec);

}  // namespace platform::backend
