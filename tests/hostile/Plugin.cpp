#include "Plugin.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <stdexcept>

namespace hostile {

#ifdef _WIN32

// A bare file name is looked for beside the program first, where the tests
// sit next to the DLL.
Plugin::Plugin(const std::string& path) {
    // Never unloaded: the session's process ends with it.
    const HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr)
        throw std::runtime_error("cannot load " + path + ": error " + std::to_string(GetLastError()));
    sdkVersion = reinterpret_cast<uint32_t (*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "CorvaneSDKVersion")));
    initPlugins = reinterpret_cast<void (*)(ForeignServices*)>(
        reinterpret_cast<void*>(GetProcAddress(module, "CorvaneInitPlugins")));
    if (sdkVersion == nullptr || initPlugins == nullptr)
        throw std::runtime_error(path + " lacks CorvaneSDKVersion or CorvaneInitPlugins");
}

#else

Plugin::Plugin(const std::string& path) {
    // Never unloaded: the session's process ends with it, and sanitizer
    // reports at exit can still name the plug-in's code.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) throw std::runtime_error(std::string("cannot load ") + dlerror());
    sdkVersion = reinterpret_cast<uint32_t (*)()>(dlsym(handle, "CorvaneSDKVersion"));
    initPlugins = reinterpret_cast<void (*)(ForeignServices*)>(dlsym(handle, "CorvaneInitPlugins"));
    if (sdkVersion == nullptr || initPlugins == nullptr)
        throw std::runtime_error(path + " lacks CorvaneSDKVersion or CorvaneInitPlugins");
}

#endif

} // namespace hostile
