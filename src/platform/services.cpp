// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The services of platform.h that are the same on every toolkit.
#include <cstdio>
#include <cstdlib>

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

void ShowMessage(std::string_view text, MessageKind kind, std::string_view title) {
  FormCore* form = FormCore::Current();
  if (title.empty() && form != nullptr) {
    title = form->Spec().application_title;
  }
  backend::RunMessageBox(form, text, kind, title);
  // Nothing gives the form back its activation and focus once the box is gone (a bare X
  // server has no one to do it); a handler in the box's loop may have ended the form.
  if (form != nullptr && FormCore::Current() == form) {
    form->Reactivate();
  }
}

void PumpEvents() {
  backend::ProcessPendingEvents();
  if (FormCore* form = FormCore::Current()) {
    form->DeliverFocusChanges();
  }
}

void EndProgram() {
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace platform
