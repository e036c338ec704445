// The graphics driver's slot numbers that this host calls, named as the
// interface names them; the door, the reference scene and rtinfo all take
// them from here so that a number is written once.
#pragma once

#include <cstddef>

namespace host::slots {

enum : size_t {
    kGetName = 1,
    kGetDescription = 2,
    kGetAuthor = 3,
    kGetVersion = 4,
    kGetType = 5,
    kGetGuid = 7,
    kInitialize = 12,
    kShutdown = 13,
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
    kSetGroundPlane = 34,
    kSetGroundColor = 35,
    kAddLight = 38,
    kBeginScene = 39,
    kRenderFrame = 40,
    kPresent = 41,
    kTakeScreenshot = 44,
    kReadPixels = 45
};

} // namespace host::slots
