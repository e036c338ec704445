// The platform's half of ChildRun: starting the child process, waiting for
// it, and what the child does first. A child's folder holds output.log (its
// standard output and error), operations.log and the sandbox the body runs
// in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace hostile {

// The exits a child makes itself; anything else is the driver's doing.
constexpr int kAbortExit = 96;
constexpr int kHostCheckExit = 97;
constexpr int kExceptionExit = 98;
constexpr int kSetupExit = 99;

struct ChildEnd {
    bool hung = false;
    std::string crash;  // how it died, when the platform says it did not exit
    int exitCode = 0;
};

// Starts the child in `childFolder`, waits at most `timeoutSeconds`, and
// kills it after that.
ChildEnd RunChildProcess(const ChildBody& body, const std::filesystem::path& childFolder,
                         double timeoutSeconds, const std::vector<std::string>& childArguments);

ChildFolders FoldersOf(const std::filesystem::path& childFolder);

// The child's part once its output goes to output.log: into the work
// folder, the body, and the exit that tells how the body ended.
[[noreturn]] void RunChildBody(const ChildBody& body, const std::filesystem::path& childFolder);

} // namespace hostile
