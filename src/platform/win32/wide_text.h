#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The program's texts are UTF-8; Windows' wide functions take UTF-16.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

}  // namespace platform::win32
