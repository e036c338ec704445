#include "ForeignString.h"

namespace hostile {
namespace {

// Lenient on purpose: a host keeps whatever it is given.
std::string ToUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::wstring FromUtf8(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        out += static_cast<wchar_t>(code);
    }
    return out;
}

} // namespace

ForeignString::ForeignString(std::wstring text) : wide(std::move(text)), narrow(ToUtf8(wide)) {}

bool ForeignString::SetWide(const wchar_t* text) {
    ++writes;
    wide = text == nullptr ? L"" : text;
    narrow = ToUtf8(wide);
    return true;
}

bool ForeignString::SetUtf8(const char* text) {
    ++writes;
    narrow = text == nullptr ? "" : text;
    wide = FromUtf8(narrow);
    return true;
}

} // namespace hostile
