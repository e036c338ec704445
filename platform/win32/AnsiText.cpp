/*
 * Converts wide text to the ANSI code page in two passes: one call measures the length including
 * the terminator, and a second fills a buffer of that length.
 */
#include "AnsiText.h"

#include <windows.h>

namespace platform::win32 {

std::string AnsiText(const wchar_t* text) {
    if (text == nullptr) return {};
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A count of 1 is the terminator alone, so empty text returns here.
    if (bytes <= 1) return {};
    std::string ansi(static_cast<size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), bytes, nullptr, nullptr) != bytes)
        return {};
    ansi.pop_back();  // the terminating zero, which std::string keeps by itself
    return ansi;
}

} // namespace platform::win32
