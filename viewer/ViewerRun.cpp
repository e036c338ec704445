/*
 * Assembles a frame from a camera, settings and overlay, lit and grounded by the prepared bounds,
 * and shows it, timing everything from recording to presenting.
 */
#include "ViewerRun.h"

#include <chrono>

namespace viewer {

FrameContent ViewerRun::Frame(const host::Camera& camera, const ViewSettings& settings,
                              std::vector<TextLine> overlay) const {
    return {camera, LightAbove(prepared.bounds), GroundUnder(prepared.bounds), settings,
            std::move(overlay)};
}

double ViewerRun::ShowFrame(const FrameContent& frame) const {
    const auto start = std::chrono::steady_clock::now();
    RecordFrame(driver, scene, frame);
    driver.RenderFrame();
    driver.Present();
    // Elapsed seconds on the steady clock, which changes to the wall clock cannot skew.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace viewer
