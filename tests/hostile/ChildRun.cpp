#include "ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace hostile {
namespace {

namespace fs = std::filesystem;

constexpr int kHostCheckExit = 97;
constexpr int kExceptionExit = 98;
constexpr int kSetupExit = 99;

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
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                               "ERROR: ThreadSanitizer"}) {
        const size_t at = output.find(marker);
        if (at == std::string::npos) continue;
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
        const bool screenshot = entry.path().parent_path() == screenshots &&
                                entry.path().extension() == ".bmp";
        if (!screenshot) stray += "    " + entry.path().string() + "\n";
    }
    return stray;
}

[[noreturn]] void RunChild(const ChildBody& body, const fs::path& runDir,
                           const ChildFolders& folders) {
    const int output = ::open((runDir / "output.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int operations =
        ::open((runDir / "operations.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0 || operations < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0 ||
        ::chdir(folders.work.c_str()) != 0)
        std::_Exit(kSetupExit);
    OperationLog log(operations);
    try {
        body(folders, log);
    } catch (const HostCheckFailed& failure) {
        log.Write(std::string("host-side check failed: ") + failure.what());
        std::_Exit(kHostCheckExit);
    } catch (const std::exception& e) {
        log.Write(std::string("an exception reached the host: ") + e.what());
        std::_Exit(kExceptionExit);
    } catch (...) {
        log.Write("an exception reached the host");
        std::_Exit(kExceptionExit);
    }
    log.Write(OperationLog::kComplete);
    // A normal exit, so that LeakSanitizer looks at what is left.
    std::exit(0);
}

} // namespace

Verdict RunInChild(const ChildBody& body, double timeoutSeconds, int lastOperationCount) {
    std::string pattern = (fs::temp_directory_path() / "hostile-host-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path runDir = pattern;
    const fs::path sandbox = runDir / "sandbox";
    fs::create_directories(sandbox / "work");
    fs::create_directories(sandbox / "screenshots");
    const ChildFolders folders{(sandbox / "work").string(), (sandbox / "screenshots").string() + "/",
                               (sandbox / "missing").string() + "/"};

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) RunChild(body, runDir, folders);

    int status = 0;
    bool hung = false;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            hung = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const std::string operations = ReadFile(runDir / "operations.log");
    const std::string output = ReadFile(runDir / "output.log");
    Verdict verdict;
    verdict.lastOperations = LastLines(operations, lastOperationCount);
    verdict.report = SanitizerReport(output);
    const bool complete = LastLines(operations, 1).find(OperationLog::kComplete) != std::string::npos;
    const std::string stray = StrayFiles(sandbox, sandbox / "screenshots");

    if (hung) {
        verdict.kind = "hang: no end after " + std::to_string(timeoutSeconds) + " s";
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        verdict.kind = "crash: signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    } else if (!verdict.report.empty()) {
        verdict.kind = "sanitizer report";
    } else if (WEXITSTATUS(status) == kHostCheckExit) {
        verdict.kind = "host-side check failed";
    } else if (WEXITSTATUS(status) == kExceptionExit) {
        verdict.kind = "exception reached the host";
    } else if (WEXITSTATUS(status) == kSetupExit) {
        verdict.kind = "child set-up failed";
    } else if (!complete) {
        verdict.kind = "exit " + std::to_string(WEXITSTATUS(status)) + " inside the driver";
    } else if (WEXITSTATUS(status) != 0) {
        verdict.kind = "exit code " + std::to_string(WEXITSTATUS(status)) + " at the end";
        verdict.report = LastLines(output, 20);
    } else if (!stray.empty()) {
        verdict.kind = "file written outside the screenshot folder";
        verdict.report = stray;
    }
    verdict.passed = verdict.kind.empty();
    if (verdict.passed) {
        fs::remove_all(runDir);
    } else {
        verdict.keptFolder = runDir.string();
        verdict.report += "    (child's files kept in " + verdict.keptFolder + ")\n";
    }
    return verdict;
}

} // namespace hostile
