// The display modes offered to the host, most demanding first.
#include "driver/RaytracingDrv.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "driver/VideoMode.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/Exception.h"
#include "sdk/HostArray.h"

namespace rt {

namespace {

// Modes under 800 x 600, under 60 Hz or under 16 bits per pixel are never offered, however the
// platform rates them.
bool Usable(const platform::DisplayMode& mode) {
    return mode.width >= 800 && mode.height >= 600 && mode.refreshRate >= 60 &&
           mode.bitsPerPixel >= 16;
}

void Append(Corvane::HostArray& list, const platform::DisplayMode& mode) {
    auto created = std::make_unique<RaytracingDrv::VideoMode>(mode);
    Corvane::IVideoMode* element = created.get();
    // The unique_ptr still owns the mode while Append runs, so a throwing Append frees it.
    // Ownership passes only after the list holds the pointer.
    list.Append(&element);
    created.release();  // the host's now
}

// Pixels per second times bytes per pixel, then antialiasing on a tie.
std::pair<uint64_t, uint64_t> Demand(Corvane::IVideoMode* mode) {
    // Widened to 64 bits before multiplying, so the product cannot wrap. For example, 1920 x 1080
    // at 60 Hz and 32 bpp gives 2073600 * 60 * 4 = 497664000.
    const uint64_t key = uint64_t{mode->GetPixelWidth()} * mode->GetPixelHeight() *
                         mode->GetRefreshRate() * (mode->GetBitsPerPixel() / 8);
    // Pairs compare by key first, so the second element decides only between equal keys. There the
    // mode with more antialiasing ranks as more demanding.
    return {key, key + mode->GetAntialiasing()};
}

void SortMostDemandingFirst(Corvane::HostArray& list) {
    auto** first = static_cast<Corvane::IVideoMode**>(list.GetData());
    const uint32_t count = list.GetCount();
    // An empty or one-element list is already in order.
    if (first == nullptr || count < 2) return;
    std::sort(first, first + count, [](Corvane::IVideoMode* a, Corvane::IVideoMode* b) {
        // Greater-than makes the order descending. Modes of equal demand may come out in any
        // order, since std::sort is not stable.
        return Demand(a) > Demand(b);
    });
}

} // namespace

void RaytracingDrv::EnumerateVideoModes(bool currentOnly, Corvane::HostArray* modes) {
    Corvane::NeutralOnError([&] {
        if (modes == nullptr) return;
        // Cleared first, so the list holds only this call's modes, even when the platform fails
        // partway.
        modes->Clear();
        if (currentOnly) {
            const std::optional<platform::DisplayMode> current = platform->CurrentDisplayMode();
            if (!current) throw Corvane::Exception(L"Can't get the current display mode...");
            Append(*modes, *current);
        } else {
            // Walks the indices until the platform answers with no mode. Each usable mode must
            // also pass the platform's test before it is offered.
            for (uint32_t index = 0; const auto mode = platform->DisplayModeAt(index); ++index) {
                if (Usable(*mode) && platform->TestDisplayMode(*mode)) Append(*modes, *mode);
            }
        }
        SortMostDemandingFirst(*modes);
    });
}

} // namespace rt
