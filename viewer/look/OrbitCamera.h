// The interactive camera: it circles a target point, turned about the
// vertical axis and raised above the horizon by the mouse. It starts where
// the scene fits the driver's traced picture and goes back there on Reset.
#pragma once

#include "base/Bounds3.h"
#include "viewer/look/ClientArea.h"
#include "viewer/look/SceneFraming.h"

namespace viewer {

using rt::Bounds3;

class OrbitCamera {
public:
    OrbitCamera(const Bounds3& bounds, ClientSize client);

    // Mouse movements in pixels. Orbit: the scene turns with the mouse, a
    // drag across kPixelsPerTurn pixels turning it once round.
    void Orbit(float dx, float dy);
    // The point under the mouse follows it.
    void Pan(float dx, float dy, ClientSize client);
    // Wheel steps: positive moves closer, each step by kZoomStep.
    void Zoom(float steps);
    // Frames the scene anew for a window of this size.
    void Reset(ClientSize client);

    const OrbitPose& Pose() const { return pose; }
    host::Camera View() const { return OrbitView(pose, radius, kFieldOfView); }

    static constexpr float kPixelsPerTurn = 600;
    static constexpr float kZoomStep = 0.85f;  // the distance's factor per step in
    // The eye stops this many radians short of straight above or below the
    // target, where the view's right axis would be undefined.
    static constexpr float kPoleMargin = 0.05f;

private:
    Bounds3 bounds;
    float radius;  // of the framed scene: sets the zoom limits
    OrbitPose pose;
};

} // namespace viewer
