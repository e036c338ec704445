// The plug-in's own text object: the wide string is the primary value and the
// narrow string holds its UTF-8 form. Pointers from GetWide and GetUTF8 stay
// valid until the next mutating call.
#pragma once

#include <string>

#include "IString.h"

namespace CorvaneC_SDK_105 {

class HostString final : public IString {
public:
    HostString() = default;
    ~HostString() = default;

    void Release() override;
    bool IsEmpty() override;
    uint64_t GetLength() override;
    void ClearString() override;
    const wchar_t* GetWide() override;
    const char* GetUTF8() override;
    bool CopyUTF8To(HostArray* bytes) override;
    bool SetWide(const wchar_t* text) override;
    bool SetUTF8(const char* text) override;
    IString* ToUpper() override;
    IString* ToLower() override;
    void* DeletingDestructor(uint32_t flags) override;

private:
    template <typename CaseMapping>
    IString* MapCase(CaseMapping mapping);

    std::wstring wide;
    std::string narrow;
};

} // namespace CorvaneC_SDK_105
