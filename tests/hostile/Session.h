// One seeded, replayable hostile session: the plug-in loaded, one driver
// registered, then a random sequence of every slot call the interface
// allows, in any order it allows, with hostile values wherever any value is
// allowed and junk in the words the driver must ignore.
#pragma once

#include <cstdint>
#include <string>

#include "ChildRun.h"

namespace hostile {

struct SessionOptions {
    std::string pluginPath;
    // The call patterns that meet driver faults known today are left out
    // while these are set: a light at a non-finite position with indirect
    // light on (the photon pass never ends), a released texture that a
    // recorded draw names as its diffuse texture (the photon pass reads
    // freed memory), and the check that a frame rendered again without
    // BeginScene leaves the corner badge as it was (another badge is
    // stacked on it every time). A seed rolls the same dice either way, so
    // it makes the same session with or without them, up to the first
    // spared call.
    bool spareNonFiniteLight = true;
    bool spareReleasedDiffuse = true;
    bool spareRepeatedFrameCorner = true;
};

// Runs in the child process that ChildRun made.
void RunSession(uint64_t seed, const SessionOptions& options, const ChildFolders& folders,
                OperationLog& log);

} // namespace hostile
