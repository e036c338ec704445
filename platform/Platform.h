// The operating-system and windowing services the driver needs, behind one
// interface. Backends: win32/ (the Windows DLL), sdl/ (Linux), and a
// scriptable fake in the tests. This folder is the only place that includes
// operating-system or windowing headers.
#pragma once

#include <memory>

namespace platform {

class Platform {
public:
    virtual ~Platform() = default;

    // A modal warning box with an OK button and the exclamation icon; returns
    // when the user closed it (headless backends print it instead).
    virtual void ShowWarning(const wchar_t* text, const wchar_t* caption) = 0;

    // A line for a developer's debugger; users never see it.
    virtual void DebugOutput(const wchar_t* text) = 0;
};

// The backend this library was built with.
std::unique_ptr<Platform> CreatePlatform();

} // namespace platform
