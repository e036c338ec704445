// The text object exchanged with the host: a wide string with its UTF-8 copy.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

class HostArray;

class IString {
public:
    virtual void Release() = 0;                              // 0
    virtual bool IsEmpty() = 0;                              // 1
    virtual uint64_t GetLength() = 0;                        // 2: UTF-16 code units
    virtual void ClearString() = 0;                          // 3
    virtual const wchar_t* GetWide() = 0;                    // 4
    virtual const char* GetUTF8() = 0;                       // 5
    virtual bool CopyUTF8To(HostArray* bytes) = 0;           // 6
    virtual bool SetWide(const wchar_t* text) = 0;           // 7
    virtual bool SetUTF8(const char* text) = 0;              // 8
    virtual IString* ToUpper() = 0;                          // 9
    virtual IString* ToLower() = 0;                          // 10
    virtual void* DeletingDestructor(uint32_t flags) = 0;    // 11

protected:
    ~IString() = default;
};

} // namespace CorvaneC_SDK_105
