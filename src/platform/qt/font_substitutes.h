#pragma once

namespace platform::qt {

// Maps the Windows face names the forms use onto CJK faces that Linux desktops have.
void InstallFontSubstitutes();

}  // namespace platform::qt
