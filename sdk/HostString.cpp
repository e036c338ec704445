#include "HostString.h"

#include <cstring>
#include <cwctype>
#include <new>

#include "ErrorHandlers.h"
#include "HostArray.h"
#include "TextConversion.h"

namespace CorvaneC_SDK_105 {

void HostString::Release() { DeletingDestructor(kDeleteMemory); }

bool HostString::IsEmpty() { return wide.empty(); }

uint64_t HostString::GetLength() { return wide.size(); }

void HostString::ClearString() {
    wide.clear();
    narrow.clear();
}

const wchar_t* HostString::GetWide() { return wide.c_str(); }

const char* HostString::GetUTF8() { return narrow.c_str(); }

bool HostString::CopyUTF8To(HostArray* bytes) {
    return NeutralOnError([&] {
        // The host's array counts in 32 bits: a longer text would be cut
        // short in the count and copied whole into it.
        if (bytes == nullptr || narrow.size() > UINT32_MAX) return false;
        if (bytes->Resize(static_cast<uint32_t>(narrow.size())) != 1) return false;
        if (!narrow.empty()) std::memcpy(bytes->GetData(), narrow.data(), narrow.size());
        return true;
    });
}

bool HostString::SetWide(const wchar_t* text) {
    return NeutralOnError([&] {
        wide = text != nullptr ? text : L"";
        narrow = ToUTF8(wide.c_str());
        return true;
    });
}

bool HostString::SetUTF8(const char* text) {
    return NeutralOnError([&] {
        narrow = text != nullptr ? text : "";
        wide = FromUTF8(narrow.c_str());
        return true;
    });
}

template <typename CaseMapping>
IString* HostString::MapCase(CaseMapping mapping) {
    for (wchar_t& c : wide) c = static_cast<wchar_t>(mapping(static_cast<std::wint_t>(c)));
    // If the narrow copy cannot be rebuilt the two disagree; the object is
    // still the answer.
    NeutralOnError([&] { narrow = ToUTF8(wide.c_str()); });
    return this;
}

IString* HostString::ToUpper() {
    return MapCase([](std::wint_t c) { return std::towupper(c); });
}

IString* HostString::ToLower() {
    return MapCase([](std::wint_t c) { return std::towlower(c); });
}

void* HostString::DeletingDestructor(uint32_t flags) {
    this->~HostString();
    if (flags & kDeleteMemory) ::operator delete(this);
    return this;
}

} // namespace CorvaneC_SDK_105
