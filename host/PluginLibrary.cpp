#include "PluginLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

PluginLibrary::PluginLibrary(const std::string& path) {
    // Kept mapped after dlclose, as most hosts keep their plug-ins: memory a
    // runtime inside it keeps for the life of the process then stays
    // reachable, and sanitizer reports can still name the plug-in's code.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) throw std::runtime_error("cannot load plug-in: " + std::string(dlerror()));
    sdkVersion = reinterpret_cast<CorvaneSDKVersionFunction>(dlsym(handle, "CorvaneSDKVersion"));
    initPlugins =
        reinterpret_cast<CorvaneInitPluginsFunction>(dlsym(handle, "CorvaneInitPlugins"));
    if (sdkVersion == nullptr || initPlugins == nullptr)
        throw std::runtime_error(path + " is not a plug-in: it lacks CorvaneSDKVersion or CorvaneInitPlugins");
}

PluginLibrary::~PluginLibrary() {
    if (handle != nullptr) dlclose(handle);
}
