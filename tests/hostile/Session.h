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
};

// Runs in the child process that ChildRun made.
void RunSession(uint64_t seed, const SessionOptions& options, const ChildFolders& folders,
                OperationLog& log);

} // namespace hostile
