// Tests that hand the door or the viewer the recording plug-in and then
// read its log.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "RecordingPlugin.h"
#include "tests/common/TempFolder.h"

class WithRecordingPlugin : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The plug-in's window must not need a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    WithRecordingPlugin() {
        // The same library the viewer loads by path: one log for both.
        library = dlopen(RECORDING_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) throw std::runtime_error(dlerror());
        using LogFunction = recording::Log* (*)();
        log = reinterpret_cast<LogFunction>(dlsym(library, "RecordingPluginLog"))();
        *log = recording::Log{};
    }
    ~WithRecordingPlugin() override { dlclose(library); }

    void* library = nullptr;
    recording::Log* log = nullptr;
    TempFolder folder;
};
