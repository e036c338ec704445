// The window class of the driver's windows and its window procedure.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace platform::win32 {

class WindowClass {
public:
    // Registers the class `name` (ANSI) for the host executable. A failed
    // registration is not an error: the class may exist already. `trackingSizes`
    // answers WM_GETMINMAXINFO for every window of the process from now on.
    WindowClass(std::string name, TrackingSizesQuery trackingSizes);
    // Unregisters the class once its last window is gone. Windows keeps a
    // class for the life of the process, and one left behind would name the
    // procedure of a DLL the host may since have unloaded.
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    const char* Name() const { return name.c_str(); }

private:
    std::string name;
};

} // namespace platform::win32
