// Dismisses the modal message boxes that a thread shows, as a user clicking
// OK would, and remembers what they said. A test drives a call that shows a
// box (the driver's Initialize) between construction and Finish.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class WarningBoxWatcher {
public:
    struct Seen {
        int boxes = 0;
        // Of the last box.
        std::wstring text;
        std::wstring caption;
    };

    // Watches the top-level windows of the calling thread.
    WarningBoxWatcher();
    ~WarningBoxWatcher();
    WarningBoxWatcher(const WarningBoxWatcher&) = delete;
    WarningBoxWatcher& operator=(const WarningBoxWatcher&) = delete;

    // Stops watching and tells what was dismissed.
    Seen Finish();

private:
    void Watch();
    static BOOL CALLBACK InspectWindow(HWND window, LPARAM watcher);

    const DWORD watchedThread;
    std::atomic<bool> stop{false};
    // Written by the watching thread only, read after it has joined.
    Seen seen;
    HWND lastBox = nullptr;
    std::thread watcher;
};
