/*
 * Judges one run of a body in a child process. RunInChild makes a fresh folder holding
 * sandbox/work and sandbox/screenshots, runs the child through the platform's RunChildProcess,
 * then reads operations.log and output.log back. In the child, RunChildBody opens operations.log,
 * moves into the work folder, runs the body and turns each way it can end into its own exit code.
 * The verdict then tests the kinds of end in a fixed order, and the first that applies names the
 * failure.
 */
#include "ChildRun.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ChildProcess.h"

// Windows would write the operations log in text mode.
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace hostile {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LastLines(const std::string& text, int count) {
    std::deque<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (int(lines.size()) > count) lines.pop_front();
    }
    std::string out;
    for (const auto& line : lines) out += "    " + line + "\n";
    return out;
}

// The first sanitizer report in the child's output and what follows it.
std::string SanitizerReport(const std::string& output) {
    // The markers are tried in this order, not by where they appear, so an AddressSanitizer report
    // is shown even when a LeakSanitizer one comes before it in the output.
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                               "ERROR: ThreadSanitizer"}) {
        const size_t at = output.find(marker);
        if (at == std::string::npos) continue;
        // Goes back to the start of the marker's line, so the file and line in front of a "runtime
        // error:" are kept; at most 40 lines follow.
        const size_t start = output.rfind('\n', at);
        std::istringstream in(output.substr(start == std::string::npos ? 0 : start + 1));
        std::string out;
        int n = 0;
        for (std::string line; n < 40 && std::getline(in, line); ++n) out += "    " + line + "\n";
        return out;
    }
    return {};
}

// Every file below `root` that is not a screenshot in `screenshots`.
std::string StrayFiles(const fs::path& root, const fs::path& screenshots) {
    std::string stray;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        // Only .bmp files sitting directly in the screenshots folder are allowed, so a .bmp in the
        // work folder or in a subfolder of screenshots counts as stray.
        const bool screenshot = entry.path().parent_path() == screenshots &&
                                entry.path().extension() == ".bmp";
        if (!screenshot) stray += "    " + entry.path().string() + "\n";
    }
    return stray;
}

// A folder of its own for each child; on Windows mkdtemp is missing.
fs::path MakeChildFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "hostile-host-%08x", unsigned(random()));
        const fs::path folder = fs::temp_directory_path() / name;
        // create_directory answers false when the name already exists, so a clash just tries
        // another random name; after 100 clashes it throws.
        if (fs::create_directory(folder)) return folder;
    }
    throw std::runtime_error("no new folder could be made in " + fs::temp_directory_path().string());
}

} // namespace

ChildFolders FoldersOf(const fs::path& childFolder) {
    const fs::path sandbox = childFolder / "sandbox";
    // The trailing separator lets a body append a file name directly; the missing folder is never
    // created.
    const std::string separator(1, char(fs::path::preferred_separator));
    return {(sandbox / "work").string(), (sandbox / "screenshots").string() + separator,
            (sandbox / "missing").string() + separator};
}

void RunChildBody(const ChildBody& body, const fs::path& childFolder) {
    const int operations = ::open((childFolder / "operations.log").string().c_str(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0644);
    const ChildFolders folders = FoldersOf(childFolder);
    std::error_code failed;
    // The error_code form reports failure instead of throwing, so a set-up fault becomes
    // kSetupExit before the body runs.
    fs::current_path(folders.work, failed);
    if (operations < 0 || failed) std::_Exit(kSetupExit);
    OperationLog log(operations);
    try {
        body(folders, log);
    } catch (const HostCheckFailed& failure) {
        // Each failure is written to operations.log before the exit, which is how its message
        // reaches the verdict's last operations.
        log.Write(std::string("host-side check failed: ") + failure.what());
        std::_Exit(kHostCheckExit);
    } catch (const std::exception& e) {
        log.Write(std::string("an exception reached the host: ") + e.what());
        std::_Exit(kExceptionExit);
    } catch (...) {
        log.Write("an exception reached the host");
        std::_Exit(kExceptionExit);
    }
    // RunInChild looks for this line last in the log; without it, even an exit code of 0 is judged
    // an exit inside the driver.
    log.Write(OperationLog::kComplete);
    // A normal exit, so that LeakSanitizer looks at what is left.
    std::exit(0);
}

Verdict RunInChild(const ChildBody& body, double timeoutSeconds, int lastOperationCount,
                   const std::vector<std::string>& childArguments) {
    const fs::path childFolder = MakeChildFolder();
    const fs::path sandbox = childFolder / "sandbox";
    fs::create_directories(sandbox / "work");
    fs::create_directories(sandbox / "screenshots");

    // Flushes every stream so that a forked child cannot inherit the parent's unwritten output and
    // write it a second time.
    std::fflush(nullptr);
    const ChildEnd end = RunChildProcess(body, childFolder, timeoutSeconds, childArguments);

    const std::string operations = ReadFile(childFolder / "operations.log");
    const std::string output = ReadFile(childFolder / "output.log");
    Verdict verdict;
    verdict.lastOperations = LastLines(operations, lastOperationCount);
    verdict.report = SanitizerReport(output);
    // Only the very last line counts, so the body must have finished normally.
    const bool complete = LastLines(operations, 1).find(OperationLog::kComplete) != std::string::npos;
    const std::string stray = StrayFiles(sandbox, sandbox / "screenshots");

    if (end.hung) {
        verdict.kind = "hang: no end after " + std::to_string(timeoutSeconds) + " s";
    } else if (!end.crash.empty()) {
        verdict.kind = "crash: " + end.crash;
        // A crash with no sanitizer text shows the last 20 lines of output instead.
        if (verdict.report.empty()) verdict.report = LastLines(output, 20);
    } else if (end.exitCode == kAbortExit) {
        verdict.kind = "crash: abort";
    } else if (!verdict.report.empty()) {
        verdict.kind = "sanitizer report";
    } else if (end.exitCode == kHostCheckExit) {
        verdict.kind = "host-side check failed";
    } else if (end.exitCode == kExceptionExit) {
        verdict.kind = "exception reached the host";
    } else if (end.exitCode == kSetupExit) {
        verdict.kind = "child set-up failed";
    } else if (!complete) {
        verdict.kind = "exit " + std::to_string(end.exitCode) + " inside the driver";
    } else if (end.exitCode != 0) {
        // The body finished, but the process still ended with a non-zero code.
        verdict.kind = "exit code " + std::to_string(end.exitCode) + " at the end";
        verdict.report = LastLines(output, 20);
    } else if (!stray.empty()) {
        verdict.kind = "file written outside the screenshot folder";
        verdict.report = stray;
    }
    verdict.passed = verdict.kind.empty();
    if (verdict.passed) {
        // A removal error is ignored on purpose.
        std::error_code leftBehind;  // a folder in the temporary folder at worst
        fs::remove_all(childFolder, leftBehind);
    } else {
        // A failed child's folder stays on disk, and its path is added to the report.
        verdict.keptFolder = childFolder.string();
        verdict.report += "    (child's files kept in " + verdict.keptFolder + ")\n";
    }
    return verdict;
}

} // namespace hostile
