// The slot numbers of the plug-in's objects as a host compiled against the
// interface knows them, written down independently of the driver's headers,
// and the one way this host calls them: table entry N with the object first.
#pragma once

#include <cstddef>

namespace hostile {

enum DriverSlot : size_t {
    kRelease = 0,
    kGetName = 1,
    kGetDescription = 2,
    kGetAuthor = 3,
    kGetVersion = 4,
    kGetType = 5,
    kPluginSlot6 = 6,
    kGetGuid = 7,
    kPluginSlot8 = 8,
    kPluginSlot9 = 9,
    kPluginSlot10 = 10,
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
    kReadPixels = 45,
};

// Slots that accept anything and do nothing.
inline constexpr size_t kDoNothingSlots[] = {25, 26, 31, 32, 33, 36, 37, 42, 46, 47, 48, 49};

enum ResourceSlot : size_t {
    kResourceRelease = 0,
    kResourceOwner = 1,
    kResourceSize = 2,
    kMeshForward = 4,
    kMeshTriangleCount = 5,
    kTextureWidth = 4,
    kTextureHeight = 5,
    kTextureFlag = 6,
};

enum VideoModeSlot : size_t {
    kModeRelease = 0,
    kModeWidth = 1,
    kModeHeight = 2,
    kModeBitsPerPixel = 3,
    kModeRefreshRate = 4,
    kModeAntialiasing = 5,
    kModeDescribe = 6,
};

enum TextSlot : size_t { kTextSetWide = 7 };

template <typename Result, typename... Args>
Result Call(void* object, size_t slot, Args... args) {
    auto table = *static_cast<void* const* const*>(object);
    auto function = reinterpret_cast<Result (*)(void*, Args...)>(table[slot]);
    return function(object, args...);
}

} // namespace hostile
