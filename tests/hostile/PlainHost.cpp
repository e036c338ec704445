/*
 * Drives the plug-in as an ordinary host would, one call at a time through numbered slots, and
 * turns any sign of failure into HostCheckFailed. Registration yields the driver pointer that
 * every later call needs; then come windowed initialisation, mesh and texture creation, frames,
 * and reading back a pixel. Failures come back either as writes into a ForeignString the driver is
 * given, or as a null result.
 */
#include "PlainHost.h"

#include <string>

#include "ChildRun.h"
#include "ForeignString.h"
#include "Slots.h"

namespace hostile {

// The list is cleared first so that only offers from this InitPlugins count; zero offers and two
// offers both fail.
void* RegisterDriver(const Plugin& plugin, ForeignServices& services) {
    services.offered.clear();
    plugin.InitPlugins(&services);
    if (services.offered.size() != 1) throw HostCheckFailed("no driver was offered");
    return services.offered.front();
}

void InitializeWindowed(void* driver) {
    // Initialize reports failure by writing into this object, so any write counts as failure, even
    // one of empty text.
    ForeignString error;
    Call<void>(driver, driver_slot::kInitialize, static_cast<void*>(nullptr), false,
               static_cast<void*>(&error));
    if (error.writes != 0) throw HostCheckFailed("Initialize failed: " + std::string(error.Utf8()));
}

void* CreateMesh(void* driver, ForeignMesh& mesh) {
    ForeignString error;
    // A null wrapper is the failure signal, and only then is the error text read.
    void* wrapper = Call<void*>(driver, driver_slot::kCreateMesh, static_cast<void*>(&mesh), false,
                                static_cast<void*>(&error));
    if (wrapper == nullptr) throw HostCheckFailed("CreateMesh failed: " + std::string(error.Utf8()));
    return wrapper;
}

void* CreateTexture(void* driver, ForeignImage& image) {
    ForeignString error;
    void* texture = Call<void*>(driver, driver_slot::kCreateTexture, static_cast<void*>(&image),
                                uintptr_t{0}, static_cast<void*>(&error));
    if (texture == nullptr)
        throw HostCheckFailed("CreateTexture failed: " + std::string(error.Utf8()));
    return texture;
}

void RenderPlainFrame(void* driver, const PlainFrame& frame) {
    // Each row has unit length, since 0.96² + 0.28² = 1, so the rows form a rotation about the x
    // axis.
    const float orientation[9] = {1, 0, 0, 0, 0.96f, 0.28f, 0, -0.28f, 0.96f};
    const float eye[3] = {0, 6, 20}, clear[3] = {0, 0, 1};
    Call<void>(driver, driver_slot::kBeginScene, orientation, eye, 0.1f, 100.0f, 0.8f, clear,
               uintptr_t{0}, uintptr_t{0}, 1.0f, uintptr_t{0}, false);
    // One draw per mesh, all using the frame's single diffuse texture.
    for (void* mesh : frame.meshes)
        Call<void>(driver, driver_slot::kAddMeshDraw, mesh, frame.diffuse, uintptr_t{0},
                   uintptr_t{0}, static_cast<void*>(nullptr), uint32_t{0}, uintptr_t{0},
                   static_cast<void*>(nullptr), uintptr_t{0}, uintptr_t{0},
                   static_cast<void*>(nullptr), 0.0f, false, uintptr_t{0}, uintptr_t{0},
                   uintptr_t{0}, uintptr_t{0}, uintptr_t{0}, false, true, uintptr_t{0}, uint32_t{0},
                   false, false, false);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1}, white[4] = {1, 1, 1, 1},
                black[4] = {0, 0, 0, 1};
    // The light sits at frame.light, and frame.indirect is passed last.
    Call<void>(driver, driver_slot::kAddLight, static_cast<const float*>(frame.light), ambient,
               white, white, 1.0f, true, 0.01f, 30.0f, uintptr_t{0}, 0.0f, black, black,
               frame.indirect);
    const float centre[3] = {0, -4, 0}, ground[4] = {0.8f, 0.8f, 0.8f, 1};
    Call<void>(driver, driver_slot::kSetGroundPlane, 20.0f, 20.0f, uintptr_t{0}, uintptr_t{0},
               centre);
    Call<void>(driver, driver_slot::kSetGroundColor, ground);
    ForeignString caption(L"frame");
    Call<void>(driver, driver_slot::kAddText, int32_t{10}, int32_t{10},
               static_cast<void*>(&caption), white);
    // A 64 by 64 quad textured with frame.overlay.
    Call<void>(driver, driver_slot::kAddQuad, uint32_t{10}, uint32_t{500}, uint32_t{64},
               uint32_t{64}, frame.overlay, white, 0.0f, 0.0f, 1.0f, 1.0f);
    // RenderFrame comes before Present.
    Call<void>(driver, driver_slot::kRenderFrame);
    Call<void>(driver, driver_slot::kPresent);
}

std::array<uint8_t, 3> CentrePixel(void* driver) {
    // Both sides are rounded down to a multiple of 16, so 1000 becomes 992, and rows are read at
    // that width with three bytes per pixel.
    const uint32_t width = Call<uint32_t>(driver, driver_slot::kGetWidth) & ~15u;
    const uint32_t height = Call<uint32_t>(driver, driver_slot::kGetHeight) & ~15u;
    const auto* pixels = Call<const uint8_t*>(driver, driver_slot::kReadPixels);
    // A null buffer, or a side under 16 that rounds down to 0, counts as failure.
    if (pixels == nullptr || width == 0 || height == 0) throw HostCheckFailed("no read-back");
    // For 992 by 768, the centre pixel starts at byte (384 × 992 + 496) × 3.
    const uint8_t* p = pixels + (size_t(height / 2) * width + width / 2) * 3;
    return {p[0], p[1], p[2]};
}

} // namespace hostile
