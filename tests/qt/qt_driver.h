// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "driver.h"
#include "qt_form_driver.h"

// The scenarios' driver on Qt: the real window on Qt's offscreen platform, played with Qt Test's
// key presses and clicks; see QtFormDriver.
class QtDriver final : public scenario::Driver {
 public:
  // A fresh window of its own, or one that a child process has opened.
  QtDriver() : owned_(std::make_unique<QtFormDriver>()), form_(*owned_) {}
  explicit QtDriver(QtFormDriver& form) : form_(form) {}

  void Type(std::string_view text) override;
  void TypeCharacter(std::string_view character) override;
  void Press(scenario::Key key) override;
  void Alt(char letter) override;
  void Click(scenario::Control control) override;
  void QuickClick(scenario::Control control) override;
  void CloseBox() override;

  [[nodiscard]] std::string Text(scenario::Control control) const override;
  [[nodiscard]] std::optional<scenario::Control> Focused() const override;
  [[nodiscard]] std::string SelectedText(scenario::Control control) const override;
  std::vector<scenario::Message> TakeMessages() override;
  [[nodiscard]] std::string Clipboard() const override;
  void SetClipboard(std::string_view text) override;

  [[nodiscard]] scenario::WindowLook Window() const override;
  [[nodiscard]] scenario::ControlLook Look(scenario::Control control) const override;

 private:
  [[nodiscard]] QWidget* Widget(scenario::Control control) const;

  std::unique_ptr<QtFormDriver> owned_;
  QtFormDriver& form_;
};
