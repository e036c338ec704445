// Runs one piece of hostile hosting in a child process and judges how it
// ended: a crash, a hang, an exit inside the driver, a sanitizer report, an
// exception reaching the host, a failed host-side check or a file written
// outside the screenshot folder all fail it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OperationLog.h"

namespace hostile {

// A fault the host itself noticed (a contract the driver broke).
struct HostCheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ChildFolders {
    std::string work;         // the child's current folder
    std::string screenshots;  // ends with a separator
    std::string missing;      // a folder that does not exist, ends with a separator
};

struct Verdict {
    bool passed = false;
    std::string kind;          // empty when passed
    std::string lastOperations;
    std::string report;        // sanitizer or other output worth showing
    std::string keptFolder;    // the failed child's logs and files; empty when passed
};

using ChildBody = std::function<void(const ChildFolders&, OperationLog&)>;

// Windows has no fork: there the child is this program started again with
// `childArguments`, then kChildOption and the child's folder; the program's
// main hands those two to RunAsChild with the same body. Elsewhere the child
// is a fork and `childArguments` go unused.
Verdict RunInChild(const ChildBody& body, double timeoutSeconds, int lastOperationCount = 20,
                   const std::vector<std::string>& childArguments = {});

inline constexpr const char* kChildOption = "--child-run";

[[noreturn]] void RunAsChild(const ChildBody& body, const std::string& childFolder);

} // namespace hostile
