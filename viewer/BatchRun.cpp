#include "BatchRun.h"

#include <iostream>

#include "FrameRates.h"
#include "OrbitCamera.h"
#include "Overlay.h"
#include "PngFile.h"
#include "TextFormat.h"
#include "WindowEvents.h"

namespace viewer {

int RunBatch(const ViewerRun& run, uint32_t frames) {
    // Ctrl-C reaches SDL's signal handler, which queues a quit request.
    WindowEvents events(run.window.Id());
    const ClientSize client = run.window.Size();
    const host::Camera camera = OrbitCamera(run.prepared.bounds, client).View();
    const ViewSettings settings = run.prepared.startSettings;
    FrameRates rates;
    double lastFrame = 0;
    for (uint32_t done = 1; done <= frames; ++done) {
        // The picture carries the same text as the window: the rate so far
        // and the controls.
        const OverlayFacts facts{.framesPerSecond = lastFrame > 0 ? 1 / lastFrame : 0,
                                 .frameMilliseconds = lastFrame * 1000,
                                 .meshes = run.scene.Meshes().size(),
                                 .triangles = run.prepared.triangles,
                                 .clientWidth = client.width,
                                 .clientHeight = client.height};
        lastFrame = run.ShowFrame(run.Frame(camera, settings, OverlayLines(facts, settings)));
        rates.Add(lastFrame);
        for (const SDL_Event& event : events.Take())
            if (event.type == SDL_QUIT) {
                std::cerr << "rtview: interrupted after " << done << " of " << frames
                          << " frames\n";
                return kInterrupted;
            }
    }
    const std::filesystem::path file = run.options.outDir / (run.prepared.name + ".png");
    SavePng(run.driver.ReadPixels(), file);

    const FrameRateSummary rate = rates.Summary();
    const ClientSize picture = TracedPicture(client);
    std::cout << Format(
                     "Rendered %u frames in a %ux%u window (traced picture %ux%u): "
                     "%.2f frames per second median, %.2f min, %.2f max\n",
                     frames, client.width, client.height, picture.width, picture.height,
                     rate.median, rate.lowest, rate.highest)
              << "Picture written to " << file.string() << "\n";
    return kSuccess;
}

} // namespace viewer
