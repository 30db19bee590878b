// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a form, the same on every toolkit.
#include "backend.h"
#include "platform.h"

namespace platform {

std::unique_ptr<OpenForm> Open(const FormSpec& spec, const FormFactory& make_events) {
  std::unique_ptr<FormCore> form = backend::MakeForm(spec);
  if (!form) {
    return nullptr;
  }
  form->AttachEvents(make_events(*form));
  form->Start();
  return form;
}

}  // namespace platform
