#include "Plugin.h"

#include <dlfcn.h>

#include <stdexcept>

namespace hostile {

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

} // namespace hostile
