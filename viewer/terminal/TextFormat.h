// printf-style formatting into a std::string, for the viewer's short lines.
#pragma once

#include <cstdio>
#include <string>

namespace viewer {

template <typename... Values>
std::string Format(const char* format, Values... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0) return {};
    std::string text(std::size_t(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

// "1 mesh", "2 meshes".
inline std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace viewer
