// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The form in a web page: each control is an element of the page, which web/app.js finds by the
// control's name. The primitives below call the page's script (Module.form, set by app.js);
// the page's events come back through the exported web_form_* functions.
//
// A browser cannot run a nested event loop: a message box is shown and returns at once (a
// warning in the page's alert region, the About box in a dialog), and the event pump has no
// events of its own to process, only the focus changes the form queued.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/form_core.h"

namespace {

// clang-format off
EM_JS(void, js_add_control, (int index, const char* name, int name_length, int kind,
                             int role, int read_only, int result, int labelled_by,
                             const char* tool_tip, int tool_tip_length), {
  Module.form.addControl(index, UTF8ToString(name, name_length), kind, role, !!read_only,
                         !!result, labelled_by, UTF8ToString(tool_tip, tool_tip_length));
});
EM_JS(void, js_set_caption, (const char* caption, int caption_length), {
  Module.form.setCaption(UTF8ToString(caption, caption_length));
});
EM_JS(char*, js_box_text, (int index), {
  const text = Module.form.boxText(index);
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(void, js_set_box_text, (int index, const char* text, int length), {
  Module.form.setBoxText(index, UTF8ToString(text, length));
});
EM_JS(void, js_select, (int index, int start, int length), {
  Module.form.select(index, start, length);
});
EM_JS(void, js_show_caption, (int index, const char* text, int length), {
  Module.form.showCaption(index, UTF8ToString(text, length));
});
EM_JS(void, js_focus, (int index), { Module.form.focus(index); });
EM_JS(void, js_post_delivery, (), { Module.form.postDelivery(); });
EM_JS(void, js_message, (const char* text, int text_length, int information, const char* title,
                         int title_length), {
  Module.form.message(UTF8ToString(text, text_length), !!information,
                      UTF8ToString(title, title_length));
});
EM_JS(void, js_put_on_clipboard, (const char* text, int length), {
  Module.form.putOnClipboard(UTF8ToString(text, length));
});
EM_JS(void, js_close, (), { Module.form.close(); });
// clang-format on

int Size(std::string_view text) { return static_cast<int>(text.size()); }

int Index(platform::ControlIndex control) { return static_cast<int>(control); }

class WebForm final : public platform::FormCore {
 public:
  explicit WebForm(const platform::FormSpec& spec) : FormCore(spec) {
    js_set_caption(spec.caption.data(), Size(spec.caption));
    for (platform::ControlIndex i = 0; i < spec.controls.size(); ++i) {
      const platform::ControlSpec& control = spec.controls[i];
      js_add_control(Index(i), control.name.data(), Size(control.name),
                     static_cast<int>(control.kind), static_cast<int>(control.role),
                     control.read_only ? 1 : 0, control.result ? 1 : 0,
                     control.labelled_by ? Index(*control.labelled_by) : -1,
                     control.tool_tip.data(), Size(control.tool_tip));
    }
    ShowInitialTexts();
  }
  ~WebForm() override { Retire(); }
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  // What the page saw, passed on.
  void FocusIn(platform::ControlIndex control) { OnFocusIn(control); }
  void TextChanged(platform::ControlIndex control) { OnTextChanged(control); }
  void ButtonClicked(platform::ControlIndex button) { OnButtonClicked(button); }
  void AccessKey(platform::ControlIndex button) { OnAccessKey(button); }
  bool Enter() { return OnEnter(); }
  bool Escape() { return OnEscape(); }
  bool CopyKey(platform::ControlIndex control) { return OnCopyKey(control); }
  void DeliveryDue() { OnDeliveryDue(); }

 private:
  [[nodiscard]] std::string BoxText(platform::ControlIndex control) const override {
    const std::unique_ptr<char, decltype(&std::free)> text(js_box_text(Index(control)), &std::free);
    return text ? std::string(text.get()) : std::string();
  }
  void SetBoxText(platform::ControlIndex control, std::string_view text) override {
    js_set_box_text(Index(control), text.data(), Size(text));
    OnTextChanged(control);
  }
  void SelectInBox(platform::ControlIndex control, int start, int length) override {
    js_select(Index(control), start, length);
  }
  void ShowCaption(platform::ControlIndex control, std::string_view caption) override {
    js_show_caption(Index(control), caption.data(), Size(caption));
  }
  // The page's layout fits a label to its text.
  void FitToCaption(platform::ControlIndex /*control*/) override {}
  void FocusControl(platform::ControlIndex control) override { js_focus(Index(control)); }
  void ShowCentred() override {}
  bool PostDelivery() override {
    js_post_delivery();
    return true;
  }
  void CloseWindow() override { js_close(); }
  // The browser runs the page's events once the handler has returned; none wait here.
  void ProcessPendingEvents() override {}
  void RunMessageBox(std::string_view text, platform::MessageKind kind,
                     std::string_view title) override {
    js_message(text.data(), Size(text), kind == platform::MessageKind::Information ? 1 : 0,
               title.data(), Size(title));
  }
  // The box does not hold the focus while the handler goes on; the page gives it back to the
  // form when the About dialog closes.
  void Reactivate() override {}
  void PutOnClipboard(std::string_view text) override {
    js_put_on_clipboard(text.data(), Size(text));
  }
};

// The one form of the page, from platform::Open on.
WebForm* the_form = nullptr;

platform::ControlIndex Control(int index) { return static_cast<platform::ControlIndex>(index); }

}  // namespace

namespace platform::backend {

std::unique_ptr<FormCore> MakeForm(const FormSpec& spec) {
  auto form = std::make_unique<WebForm>(spec);
  the_form = form.get();
  return form;
}

}  // namespace platform::backend

// The page's events, from web/app.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_form_focus_in(int control) { the_form->FocusIn(Control(control)); }
EMSCRIPTEN_KEEPALIVE void web_form_text_changed(int control) {
  the_form->TextChanged(Control(control));
}
EMSCRIPTEN_KEEPALIVE void web_form_button_clicked(int button) {
  the_form->ButtonClicked(Control(button));
}
EMSCRIPTEN_KEEPALIVE void web_form_access_key(int button) { the_form->AccessKey(Control(button)); }
// 1 when a button took the key.
EMSCRIPTEN_KEEPALIVE int web_form_enter() { return the_form->Enter() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int web_form_escape() { return the_form->Escape() ? 1 : 0; }
// 1 when the form took Ctrl+C (at a button), having put the result on the clipboard.
EMSCRIPTEN_KEEPALIVE int web_form_copy_key(int control) {
  return the_form->CopyKey(Control(control)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void web_form_delivery_due() { the_form->DeliveryDue(); }
}
