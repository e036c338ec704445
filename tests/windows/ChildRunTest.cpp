// windows_child_run_test: how the hostile host judges a child's end where
// the child is this program started again (there is no fork): every way a
// session can go wrong must fail it under its own name, a clean one must
// pass, and the driver's warning box must not hold the child up.
// One line per check; the exit code is non-zero if any failed.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ChildRun.h"
#include "Checks.h"

namespace {

using namespace hostile;

struct Case {
    const char* name;
    ChildBody body;
    const char* kind;    // the verdict's kind starts with it; "" passes
    const char* shown;   // found in the operations or the report
    double timeoutSeconds = 20;
};

const Case kCases[] = {
    {"a clean end", [](const ChildFolders&, OperationLog& log) { log.Write("nothing"); }, "", ""},
    {"abort", [](const ChildFolders&, OperationLog&) { std::abort(); }, "crash: abort", ""},
    {"an access violation",
     [](const ChildFolders&, OperationLog&) { *static_cast<volatile int*>(nullptr) = 1; },
     "crash: access violation 0xC0000005", "windows_child_run_test.exe+0x"},
    {"no end before the timeout",
     [](const ChildFolders&, OperationLog&) { std::this_thread::sleep_for(std::chrono::seconds(30)); },
     "hang", "", 2},
    {"an exit in the middle", [](const ChildFolders&, OperationLog&) { std::exit(0); },
     "exit 0 inside the driver", ""},
    {"an exception reaching the host",
     [](const ChildFolders&, OperationLog&) { throw std::runtime_error("from a slot"); },
     "exception reached the host", "from a slot"},
    {"a failed host check",
     [](const ChildFolders&, OperationLog&) { throw HostCheckFailed("a wrong answer"); },
     "host-side check failed", "a wrong answer"},
    {"a file outside the screenshot folder",
     [](const ChildFolders&, OperationLog&) { std::ofstream("stray.bmp") << "BM"; },
     "file written outside the screenshot folder", "stray.bmp"},
    {"a screenshot in its folder",
     [](const ChildFolders& folders, OperationLog&) {
         std::ofstream(folders.screenshots + "{GUID}.bmp") << "BM";
     },
     "", ""},
    {"a warning box on the way",
     [](const ChildFolders&, OperationLog& log) {
         MessageBoxW(nullptr, L"Alpha", L"Warning", MB_ICONEXCLAMATION);
         log.Write("after the box");
     },
     "", "after the box"},
};

} // namespace

int main(int argc, char** argv) {
    // The child: --case N --child-run FOLDER.
    if (argc == 5 && std::string(argv[1]) == "--case" && argv[3] == std::string(kChildOption))
        RunAsChild(kCases[std::stoul(argv[2])].body, argv[4]);

    Checks checks("windows_child_run_test");
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        const Verdict verdict = RunInChild(c.body, c.timeoutSeconds, 20, {"--case", std::to_string(i)});
        if (!verdict.keptFolder.empty()) std::filesystem::remove_all(verdict.keptFolder);
        const bool judged = std::string(c.kind).empty() ? verdict.passed
                                                        : verdict.kind.rfind(c.kind, 0) == 0;
        const bool shown = (verdict.lastOperations + verdict.report).find(c.shown) != std::string::npos;
        checks.Expect(judged && shown, c.name,
                      verdict.kind + (shown ? "" : " (without \"" + std::string(c.shown) + "\")"));
    }
    return checks.Summary();
}
