// While the models are read and the scene is built, the driver's window is
// already open and says what is going on, so that a big file shows a window
// at once rather than after a silent wait. Closing the window, Escape or
// Ctrl-C stops the reading.
#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "host/Driver.h"
#include "viewer/files/ReadingWatcher.h"
#include "viewer/run/WindowEvents.h"
#include "viewer/terminal/InterruptGuard.h"

namespace viewer {

class LoadingStopped : public std::exception {
public:
    explicit LoadingStopped(bool interrupted) : interrupted(interrupted) {}
    // Ctrl-C, rather than the window closed.
    bool Interrupted() const { return interrupted; }
    const char* what() const noexcept override { return "the loading was stopped"; }

private:
    bool interrupted;
};

class LoadingScreen final : public ReadingWatcher {
public:
    LoadingScreen(host::Driver& driver, uint32_t windowId);

    // Shows "Reading bunny.ply: 45 %": at once for a file not shown yet,
    // otherwise when the last frame is old enough. Throws LoadingStopped when
    // the user has asked to stop.
    void Reading(const std::filesystem::path& file, std::optional<uint32_t> percent) override;
    // Shows "Completing bunny.ply: making normals" at once.
    void Completing(const std::filesystem::path& file, CompletionStep step) override;
    // Shows the status at once.
    void Show(const std::string& status);

private:
    // Throws LoadingStopped when the window was closed or Ctrl-C pressed.
    void CheckForStop();

    host::Driver& driver;
    WindowEvents events;
    InterruptGuard interrupt;
    std::filesystem::path shownFile;
    std::chrono::steady_clock::time_point shownAt;
};

} // namespace viewer
