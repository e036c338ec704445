/*
 * Forks a child that sends its standard output and error into output.log and runs the body, while
 * the parent polls waitpid every 5 ms until the child ends or the deadline passes. At the deadline
 * the child is killed with SIGKILL and the end is marked as a hang. A death by signal becomes the
 * crash text; any other end gives the exit code.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ChildProcess.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void RedirectAndRun(const ChildBody& body, const fs::path& childFolder) {
    const int output =
        ::open((childFolder / "output.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Without the log as both streams the body is not run at all; _Exit ends the child at once
    // with the set-up code.
    if (output < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0) std::_Exit(kSetupExit);
    RunChildBody(body, childFolder);
}

} // namespace

ChildEnd RunChildProcess(const ChildBody& body, const fs::path& childFolder, double timeoutSeconds,
                         const std::vector<std::string>&) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    // RedirectAndRun never returns, so only the parent goes past this line.
    if (child == 0) RedirectAndRun(body, childFolder);

    ChildEnd end;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    // With WNOHANG, waitpid answers 0 while the child is still running.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            end.hung = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // An abort gives, for example, "signal 6 (...)", with the platform's own name for the
        // signal in the brackets.
        end.crash = "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    } else {
        end.exitCode = WEXITSTATUS(status);
    }
    return end;
}

// Here the child is a fork; this in-process form is for a debugger.
void RunAsChild(const ChildBody& body, const std::string& childFolder) {
    RedirectAndRun(body, childFolder);
}

} // namespace hostile
