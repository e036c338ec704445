/*
 * Holds the steps that both run loops share. Frame pairs a camera and modes with a light and
 * ground placed from the prepared scene's bounds. Overlay gathers the numbers the overlay shows.
 * ShowFrame times one record, render and present pass, and its answer can feed the next Overlay
 * call.
 */
#include "viewer/run/ViewerRun.h"

#include <chrono>

#include "viewer/run/Overlay.h"

namespace viewer {

FrameContent ViewerRun::Frame(const host::Camera& camera, const ViewSettings& settings,
                              std::vector<TextLine> overlay) const {
    return {camera, LightAbove(prepared.bounds), GroundUnder(prepared.bounds), settings,
            std::move(overlay)};
}

std::vector<TextLine> ViewerRun::Overlay(double frameSeconds, ClientSize client,
                                         const ViewSettings& settings) const {
    // A frame time of 0 means none has been measured yet, so the rate shows 0 instead of dividing
    // by zero.
    const OverlayFacts facts{.framesPerSecond = frameSeconds > 0 ? 1 / frameSeconds : 0,
                             .frameMilliseconds = frameSeconds * 1000,
                             .meshes = scene.Meshes().size(),
                             .triangles = prepared.triangles,
                             .clientWidth = client.width,
                             .clientHeight = client.height,
                             .features = {scene.HasVertexColours(), scene.HasMirror()}};
    return OverlayLines(facts, settings);
}

double ViewerRun::ShowFrame(const FrameContent& frame) const {
    // The time covers recording as well as rendering and presenting; the steady clock keeps
    // changes to the wall clock out of it.
    const auto start = std::chrono::steady_clock::now();
    RecordFrame(driver, scene, frame);
    driver.RenderFrame();
    driver.Present();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace viewer
