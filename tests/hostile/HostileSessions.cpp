// Hostile-host sessions by seed: a range of seeds, or one seed replayed with
// its whole operation list. Each session runs in a child process; on Windows
// that is this program again with --first N and --child-run.
//
//   hostile_sessions [--first N] [--count N] [--seed N] [--timeout S]
//                    [--plugin PATH]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "Session.h"

namespace {

// Exits with status 2, apart from status 1 for failed seeds and 0 for success.
[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: hostile_sessions [--first N] [--count N] [--seed N] [--timeout S]\n"
                 "                        [--plugin PATH]\n"
                 "  --seed N          replay one seed and print all its operations\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    hostile::SessionOptions options;
    // The default plug-in path, replaced by --plugin.
    options.pluginPath = PLUGIN_PATH;
    // With no options, seeds 0 to 19 run, each allowed 20 seconds.
    uint64_t first = 0, count = 20;
    double timeout = 20;
    bool replay = false;
    std::string childFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the option's argument by moving i past it; an option given last with no
        // argument ends in Usage.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (arg == "--first") first = std::stoull(value());
        else if (arg == "--count") count = std::stoull(value());
        else if (arg == "--seed") first = std::stoull(value()), count = 1, replay = true;
        else if (arg == "--timeout") timeout = std::stod(value());
        else if (arg == "--plugin") options.pluginPath = value();
        else if (arg == hostile::kChildOption) childFolder = value();
        else Usage();
    }
    // session(seed) builds a callable that keeps options by reference and the seed by value, so
    // each child runs its own seed with the shared options.
    const auto session = [&options](uint64_t seed) {
        return [&options, seed](const hostile::ChildFolders& folders, hostile::OperationLog& log) {
            hostile::RunSession(seed, options, folders, log);
        };
    };
    // A child folder marks this process as the child, which runs only the seed given by --first.
    if (!childFolder.empty()) hostile::RunAsChild(session(first), childFolder);

    const auto start = std::chrono::steady_clock::now();
    std::vector<uint64_t> failed;
    for (uint64_t seed = first; seed < first + count; ++seed) {
        // A replay asks for up to 100000 operation lines, so the whole list comes back; otherwise
        // 20. The arguments let a relaunched child run the same seed and plug-in.
        const hostile::Verdict verdict =
            hostile::RunInChild(session(seed), timeout, replay ? 100000 : 20,
                                {"--first", std::to_string(seed), "--plugin", options.pluginPath});
        // A failure prints the verdict's kind, the last operations and the report.
        if (!verdict.passed) {
            failed.push_back(seed);
            std::printf("seed %llu FAILED: %s\n  last operations:\n%s%s\n",
                        static_cast<unsigned long long>(seed), verdict.kind.c_str(),
                        verdict.lastOperations.c_str(), verdict.report.c_str());
        } else if (replay) {
            std::printf("seed %llu passed; its operations:\n%s", static_cast<unsigned long long>(seed),
                        verdict.lastOperations.c_str());
        }
        // Progress appears after every hundredth session but not after the last: with first 5 and
        // count 250, it prints after seeds 104 and 204.
        if ((seed + 1 - first) % 100 == 0 && seed + 1 < first + count)
            std::printf("... %llu sessions done, %zu failed\n",
                        static_cast<unsigned long long>(seed + 1 - first), failed.size());
        // Flushing after each seed keeps the output current while later children are still
        // running.
        std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu sessions (seeds %llu..%llu) in %.1f s: %llu passed, %zu failed",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(first + count - 1), seconds,
                static_cast<unsigned long long>(count - failed.size()), failed.size());
    // The failed seeds are listed inside parentheses after the summary.
    for (size_t i = 0; i < failed.size(); ++i)
        std::printf("%s%llu", i == 0 ? " (seeds " : " ", static_cast<unsigned long long>(failed[i]));
    std::printf("%s\n", failed.empty() ? "" : ")");
    // The exit status is 1 when any seed failed.
    return failed.empty() ? 0 : 1;
}
