// The ANSI code page form of wide text, for the A functions of Win32.
#pragma once

#include <string>

namespace platform::win32 {

// Characters the code page lacks become its default character; a null
// pointer, or text the system cannot convert, gives an empty string.
std::string AnsiText(const wchar_t* text);

} // namespace platform::win32
