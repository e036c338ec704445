// Who the driver says it is, and how it comes and goes.
#include "driver/RaytracingDrv.h"

#include <new>

#include "sdk/ErrorHandlers.h"

namespace rt {

namespace {

// GetName, GetDescription and GetAuthor hand out pointers to these static strings, so they stay
// valid for as long as the module is loaded and the host need not copy them.
constexpr wchar_t kName[] = L"Realtime raytracing CPU(alpha,experimental)";
constexpr wchar_t kDescription[] =
    L"A realtime raytracing graphics driver based on 100% software rendering + GDI. \n"
    L"It uses multi-core CPUs. By the moment this graphics driver is VERY immature.\n"
    L"Don't use this driver if you don't have a VERY powerful machine with, almost, quad core.";
constexpr wchar_t kAuthor[] = L"Aurel Kesting";

// GetVersion reports this as the number, with a revision of zero.
constexpr uint16_t kVersionNumber = 0x0E00;
// {225BC03A-CB5C-4E35-9513-ECD728F702D9}
constexpr Corvane::PluginGuid kGuid = {
    0x225BC03A, 0xCB5C, 0x4E35, {0x95, 0x13, 0xEC, 0xD7, 0x28, 0xF7, 0x02, 0xD9}};

} // namespace

RaytracingDrv::RaytracingDrv(Corvane::HostServices* host,
                             std::unique_ptr<platform::Platform> platform)
    : host(host), platform(std::move(platform)) {}

// Runs Shutdown, so a driver that the host releases without shutting it down still gives back its
// window, resources and display mode.
RaytracingDrv::~RaytracingDrv() { Shutdown(); }

// Destroys and frees together, so the object must not be touched after this call.
void RaytracingDrv::Release() { DeletingDestructor(Corvane::kDeleteMemory); }

// Runs the destructor in place and frees the memory only when flags carries kDeleteMemory. It
// returns the address it was called on, whether or not that memory was freed.
void* RaytracingDrv::DeletingDestructor(uint32_t flags) {
    this->~RaytracingDrv();
    if (flags & Corvane::kDeleteMemory) ::operator delete(this);
    return this;
}

const wchar_t* RaytracingDrv::GetName() { return kName; }

const wchar_t* RaytracingDrv::GetDescription() { return kDescription; }

const wchar_t* RaytracingDrv::GetAuthor() { return kAuthor; }

void RaytracingDrv::GetVersion(Corvane::PluginVersion* out) {
    // A null record is ignored.
    if (out == nullptr) return;
    // Field by field: the record's padding byte is not ours to write.
    out->number = kVersionNumber;
    out->revision = 0;
}

void RaytracingDrv::GetGUID(Corvane::PluginGuid* out) {
    if (out != nullptr) *out = kGuid;
}

} // namespace rt
