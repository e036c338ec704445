// The slot numbers a host compiled against the SDK calls, written down from
// the interface on their own: the hosts in the tests never borrow the
// production table, so a wrong number cannot hide in both.
#pragma once

#include <cstddef>

// The graphics driver: IPlugin's slots, then IGraphicsDrv's. The unnamed
// placeholders (25, 26, 31-33, 36, 37, 42, 46-49) do nothing.
namespace driver_slot {
enum : size_t {
    kRelease = 0,
    kGetName = 1,
    kGetDescription = 2,
    kGetAuthor = 3,
    kGetVersion = 4,
    kGetType = 5,
    kUnnamed6 = 6,
    kGetGuid = 7,
    kUnnamed8 = 8,
    kUnnamed9 = 9,
    kUnnamed10 = 10,
    kDeletingDestructor = 11,
    kInitialize = 12,
    kShutdown = 13,
    kEnumerateVideoModes = 14,
    kGetWindowHandle = 15,
    kGetWidth = 16,
    kGetHeight = 17,
    kCreateTexture = 18,
    kCreateCubemap = 19,
    kReleaseTextures = 20,
    kCreateMesh = 21,
    kReleaseMeshes = 22,
    kBuildHighpolyScene = 23,
    kAddMeshDraw = 24,
    kAddText = 27,
    kMeasureText = 28,
    kAddQuad = 29,
    kAddQuadOverText = 30,
    kSetGroundPlane = 34,
    kSetGroundColor = 35,
    kAddLight = 38,
    kBeginScene = 39,
    kRenderFrame = 40,
    kPresent = 41,
    kReturnsZero43 = 43,
    kTakeScreenshot = 44,
    kReadPixels = 45
};
// The unnamed placeholders: they accept anything and do nothing.
inline constexpr size_t kDoNothingSlots[] = {25, 26, 31, 32, 33, 36, 37, 42, 46, 47, 48, 49};
} // namespace driver_slot

// A video mode the driver lists.
namespace video_mode_slot {
enum : size_t {
    kRelease = 0,
    kGetPixelWidth = 1,
    kGetPixelHeight = 2,
    kGetBitsPerPixel = 3,
    kGetRefreshRate = 4,
    kGetAntialiasing = 5,
    kDescribe = 6,
    kDeletingDestructor = 7
};
} // namespace video_mode_slot

// Every resource the driver makes, meshes and textures alike, starts so.
namespace resource_slot {
enum : size_t { kRelease = 0, kGetOwner = 1, kGetMemorySize = 2, kDeletingDestructor = 3 };
} // namespace resource_slot

namespace mesh_slot {
enum : size_t { kForwardHostSlot5 = 4, kGetTriangleCount = 5 };
} // namespace mesh_slot

namespace texture_slot {
enum : size_t { kGetWidth = 4, kGetHeight = 5, kGetFlag = 6 };
} // namespace texture_slot

// A text object handed across the boundary, filled through its slot.
namespace string_slot {
enum : size_t { kSetWide = 7 };
} // namespace string_slot
