// The base of every object a plug-in registers with the host.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

// Written by GetVersion: a 16-bit number then an 8-bit one (3 bytes of data).
struct PluginVersion {
    uint16_t number;
    uint8_t revision;
};

// The Windows GUID record: 16 bytes, fields little-endian.
struct PluginGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(PluginGuid) == 16);

class IPlugin {
public:
    virtual void Release() = 0;                              // 0
    virtual const wchar_t* GetName() = 0;                    // 1
    virtual const wchar_t* GetDescription() = 0;             // 2
    virtual const wchar_t* GetAuthor() = 0;                  // 3
    virtual void GetVersion(PluginVersion* out) = 0;         // 4
    virtual uint32_t GetType() = 0;                          // 5
    virtual uintptr_t Unnamed6();                            // 6: answers 0
    virtual void GetGUID(PluginGuid* out) = 0;               // 7
    virtual bool Unnamed8();                                 // 8: answers false
    virtual void Unnamed9(uintptr_t ignored);                // 9: does nothing
    virtual uintptr_t Unnamed10();                           // 10: answers 0
    virtual void* DeletingDestructor(uint32_t flags) = 0;    // 11

protected:
    ~IPlugin() = default;
};

} // namespace CorvaneC_SDK_105
