// Opening a frame: the last frame's recording goes, the camera comes.
#include "display/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"

// Clears the last frame's recording and updates the camera. A null array keeps the previous value,
// while the far distance, field of view and key are always replaced.
void RaytracingDrv::BeginScene(const float* orientation, const float* eye, float,
                               float farDistance, float fieldOfView, const float* clearColour,
                               uintptr_t, uintptr_t, float toneMappingKey, uintptr_t, bool) {
    Corvane::NeutralOnError([&] {
        frameScene.Clear();
        if (clearColour != nullptr) camera.clearColour = GdiColourOf(clearColour);
        camera.toneMappingKey = toneMappingKey;
        if (orientation != nullptr) {
            // Nine floats: the right, up and back rows start at offsets 0, 3 and 6.
            camera.right = Vec3::Load(orientation);
            camera.up = Vec3::Load(orientation + 3);
            camera.back = Vec3::Load(orientation + 6);
        }
        if (eye != nullptr) camera.eye = Vec3::Load(eye);
        camera.farDistance = farDistance;
        camera.fieldOfView = fieldOfView;
    });
}
