/*
 * Renders a fixed number of timed frames of the prepared scene from its starting orbit view. It
 * then makes one picture, either the last frame's read-back or the mean of further frames, saves
 * it as a PNG and prints the frame rates. BatchFrames fixes the client size, camera and view
 * settings at construction, so every frame shares them. An interrupt, checked after each frame,
 * ends the run with kInterrupted and a progress message.
 */
#include "BatchRun.h"

#include <iostream>

#include "CameraJitter.h"
#include "FrameRates.h"
#include "InterruptGuard.h"
#include "OrbitCamera.h"
#include "PictureAverage.h"
#include "PictureNames.h"
#include "PngFile.h"
#include "TextFormat.h"

namespace viewer {

namespace {

class BatchFrames {
public:
    explicit BatchFrames(const ViewerRun& run)
        : run(run),
          client(run.window.Size()),
          camera(OrbitCamera(run.prepared.bounds, client).View()),
          settings(run.prepared.startSettings) {}

    // Renders and presents one frame; answers the seconds it took. Only a
    // picture of the whole window needs the overlay, which then says how
    // long frames took.
    double Show(const host::Camera& view, double frameSeconds) const {
        std::vector<TextLine> overlay;
        if (run.options.wholeWindow) overlay = run.Overlay(frameSeconds, client, settings);
        return run.ShowFrame(run.Frame(view, settings, std::move(overlay)));
    }

    Picture Read() const {
        const host::Readback readback = run.driver.ReadPixels();
        return run.options.wholeWindow ? WholeWindow(readback) : TracedBlock(readback, client);
    }

    ClientSize Client() const { return client; }
    const host::Camera& Camera() const { return camera; }

private:
    const ViewerRun& run;
    ClientSize client;
    host::Camera camera;
    ViewSettings settings;
};

// Reports how many frames were finished out of how many, then answers the interrupted exit code.
int Interrupted(uint32_t done, uint32_t frames) {
    std::cerr << "rtview: interrupted after " << done << " of " << frames << " frames\n";
    return kInterrupted;
}

} // namespace

int RunBatch(const ViewerRun& run, uint32_t frames) {
    InterruptGuard interrupt;
    const BatchFrames batch(run);
    FrameRates rates;
    double lastFrame = 0;
    // `done` counts from 1, so an interrupt after the first frame reports 1 of frames.
    for (uint32_t done = 1; done <= frames; ++done) {
        // Each frame's overlay shows the previous frame's time, and the first frame gets 0.
        lastFrame = batch.Show(batch.Camera(), lastFrame);
        rates.Add(lastFrame);
        if (interrupt.StopRequested()) return Interrupted(done, frames);
    }
    const FrameRateSummary rate = rates.Summary();

    // The last timed frame is the picture unless it must show the run's own
    // frame rate or be averaged: those frames come after the timing.
    const uint32_t accumulate = run.options.accumulate;
    Picture picture;
    // When no extra frames are needed, the last timed frame is read as it stands without rendering
    // again.
    if (accumulate == 1 && !run.options.wholeWindow) {
        picture = batch.Read();
    } else {
        PictureAverage average;
        for (uint32_t i = 0; i < accumulate; ++i) {
            // A single frame keeps the plain camera. Otherwise frame i is moved by JitterOffset(i)
            // before averaging.
            const host::Camera view =
                accumulate == 1 ? batch.Camera()
                                : Jittered(batch.Camera(), JitterOffset(i), batch.Client().height);
            // The overlay's frame time is one over the median rate, so 50 frames per second shows
            // 0.02 seconds. It is 0 when no rate was measured.
            batch.Show(view, rate.median > 0 ? 1 / rate.median : 0);
            // Progress counts the timed frames plus the extra ones. After the second of 4 extra
            // frames on a 100-frame run, it reports 102 of 104.
            if (interrupt.StopRequested()) return Interrupted(frames + i + 1, frames + accumulate);
            average.Add(batch.Read());
        }
        picture = average.Mean();
    }
    // An explicit output path wins; otherwise the still's name comes from the output folder and
    // the scene's name.
    const std::filesystem::path file =
        run.options.output ? *run.options.output
                           : PictureNames(run.options.outDir, run.prepared.name).Still();
    SavePng(picture, file);

    const ClientSize traced = TracedPicture(batch.Client());
    std::cout << Format(
                     "Rendered %s in a %ux%u window (traced picture %ux%u): "
                     "%.2f frames per second median, %.2f min, %.2f max\n",
                     Counted(frames, "frame", "frames").c_str(), batch.Client().width, batch.Client().height, traced.width,
                     traced.height, rate.median, rate.lowest, rate.highest)
              << "Picture written to " << file.string()
              << Format(" (%ux%u, %s", picture.width, picture.height,
                        run.options.wholeWindow ? "the whole window" : "the traced picture")
              << (accumulate > 1 ? Format(", %u frames averaged)", accumulate) : ")") << "\n";
    return kSuccess;
}

} // namespace viewer
