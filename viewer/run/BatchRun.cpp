#include "viewer/run/BatchRun.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "viewer/look/CameraJitter.h"
#include "viewer/look/OrbitCamera.h"
#include "viewer/run/FrameRates.h"
#include "viewer/run/PictureAverage.h"
#include "viewer/run/PictureNames.h"
#include "viewer/run/PngFile.h"
#include "viewer/run/TiledStill.h"
#include "viewer/terminal/InterruptGuard.h"
#include "viewer/terminal/TextFormat.h"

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
    // The driver tone-maps indirect light per traced picture, so tiles
    // traced with it would each have their own exposure.
    void LeaveOutIndirectLight() { settings.indirectLight = false; }

private:
    const ViewerRun& run;
    ClientSize client;
    host::Camera camera;
    ViewSettings settings;
};

int Interrupted(uint32_t done, uint32_t frames) {
    std::cerr << "rtview: interrupted after " << done << " of " << frames << " frames\n";
    return kInterrupted;
}

// A still of `still` pixels from traced tiles, each the mean of `accumulate`
// frames with the samples moved by a fraction of a pixel as in a one-tile
// picture; a line per tile on standard error says how far it has come.
// Nothing when Ctrl-C stops it.
std::optional<Picture> TiledPicture(BatchFrames& batch, const ViewerRun& run, ClientSize still,
                                    const InterruptGuard& interrupt) {
    batch.LeaveOutIndirectLight();
    // The still spans what the traced picture spans from top to bottom, so
    // a still of the traced picture's size is that picture.
    const ClientSize tile = TracedPicture(batch.Client());
    host::Camera whole = batch.Camera();
    whole.fieldOfView = 2 * std::atan(std::tan(whole.fieldOfView * 0.5f) * float(tile.height) /
                                      float(batch.Client().height));
    const uint32_t across = (still.width + tile.width - 1) / tile.width;
    const uint32_t down = (still.height + tile.height - 1) / tile.height;
    const uint32_t accumulate = run.options.accumulate;
    Picture picture{still.width, still.height,
                    std::vector<uint8_t>(std::size_t(still.width) * still.height * 3)};
    for (uint32_t row = 0; row < down; ++row)
        for (uint32_t column = 0; column < across; ++column) {
            PictureAverage average;
            for (uint32_t i = 0; i < accumulate; ++i) {
                const SubPixel jitter = accumulate == 1 ? SubPixel{} : JitterOffset(i);
                batch.Show(TileCamera(whole, still, batch.Client(),
                                      float(column * tile.width) + jitter.dx,
                                      float(row * tile.height) + jitter.dy),
                           0);
                if (interrupt.StopRequested()) return std::nullopt;
                average.Add(batch.Read());
            }
            const Picture traced = average.Mean();
            const uint32_t left = column * tile.width, top = row * tile.height;
            const uint32_t width = std::min(traced.width, still.width - left);
            for (uint32_t y = 0; y < traced.height && top + y < still.height; ++y)
                std::copy_n(&traced.rgb[std::size_t(y) * traced.width * 3], width * 3,
                            &picture.rgb[(std::size_t(top + y) * still.width + left) * 3]);
            const uint32_t done = row * across + column + 1;
            if (across * down > 1)
                std::cerr << Format("%3u%% Tracing the still: tile %u of %u\n",
                                    done * 100 / (across * down), done, across * down);
        }
    return picture;
}

} // namespace

int RunBatch(const ViewerRun& run, uint32_t frames) {
    InterruptGuard interrupt;
    BatchFrames batch(run);
    FrameRates rates;
    double lastFrame = 0;
    for (uint32_t done = 1; done <= frames; ++done) {
        lastFrame = batch.Show(batch.Camera(), lastFrame);
        rates.Add(lastFrame);
        if (interrupt.StopRequested()) return Interrupted(done, frames);
    }
    const FrameRateSummary rate = rates.Summary();

    // The last timed frame is the picture unless it must show the run's own
    // frame rate or be averaged: those frames come after the timing.
    const uint32_t accumulate = run.options.accumulate;
    Picture picture;
    if (run.options.resolution) {
        std::optional<Picture> tiled = TiledPicture(batch, run, *run.options.resolution, interrupt);
        if (!tiled) return Interrupted(frames, frames);
        picture = std::move(*tiled);
    } else if (accumulate == 1 && !run.options.wholeWindow) {
        picture = batch.Read();
    } else {
        PictureAverage average;
        for (uint32_t i = 0; i < accumulate; ++i) {
            const host::Camera view =
                accumulate == 1 ? batch.Camera()
                                : Jittered(batch.Camera(), JitterOffset(i), batch.Client().height);
            batch.Show(view, rate.median > 0 ? 1 / rate.median : 0);
            if (interrupt.StopRequested()) return Interrupted(frames + i + 1, frames + accumulate);
            average.Add(batch.Read());
        }
        picture = average.Mean();
    }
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
                        run.options.wholeWindow  ? "the whole window"
                        : run.options.resolution ? "traced in tiles, without indirect light"
                                                 : "the traced picture")
              << (accumulate > 1 ? Format(", %u frames averaged)", accumulate) : ")") << "\n";
    return kSuccess;
}

} // namespace viewer
