/*
 * Turns the reading watcher's calls into frames that show one status line on the driver's
 * backdrop. After each frame it looks for a request to stop and ends the loading by throwing
 * LoadingStopped.
 */
#include "viewer/run/LoadingScreen.h"

#include "viewer/run/Controls.h"
#include "viewer/run/FrameRecording.h"
#include "viewer/terminal/TextFormat.h"

namespace viewer {

namespace {

// Often enough to look alive, rarely enough to cost the reading nothing.
constexpr auto kFrameInterval = std::chrono::milliseconds(100);
constexpr int32_t kMargin = 16;

} // namespace

LoadingScreen::LoadingScreen(host::Driver& driver, uint32_t windowId)
    : driver(driver), events(windowId) {}

void LoadingScreen::Reading(const std::filesystem::path& file, std::optional<uint32_t> percent) {
    // A repeated report on the file already shown is dropped within 100 ms of the last frame. The
    // stop check is skipped along with it, so a request to stop is noticed at the next frame
    // shown.
    if (file == shownFile && std::chrono::steady_clock::now() - shownAt < kFrameInterval) return;
    shownFile = file;
    const std::string name = "Reading " + file.filename().string();
    Show(percent ? Format("%s: %u %%", name.c_str(), *percent) : name);
    CheckForStop();
}

void LoadingScreen::Completing(const std::filesystem::path& file, CompletionStep step) {
    Show("Completing " + file.filename().string() + ": " + StepWords(step));
    CheckForStop();
}

void LoadingScreen::CheckForStop() {
    // The driver's frame pumped the window's events into the watch.
    for (const SDL_Event& event : events.Take())
        if (AsksToQuit(event)) throw LoadingStopped(false);
    // The window's requests are checked before Ctrl-C, so when both came, the exception says the
    // window was closed.
    if (interrupt.StopRequested()) throw LoadingStopped(true);
}

void LoadingScreen::Show(const std::string& status) {
    RecordTextFrame(driver, {{kMargin, kMargin, status}});
    driver.RenderFrame();
    driver.Present();
    // Stamped after Present, so the interval counts from the frame on screen, whichever call
    // showed it.
    shownAt = std::chrono::steady_clock::now();
}

} // namespace viewer
