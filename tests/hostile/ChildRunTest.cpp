// How a child's end is judged: every way a session can go wrong must fail
// it under its own name, and a clean session must pass.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "ChildRun.h"

namespace hostile {
namespace {

// Deletes any folder kept by a failing verdict, so the tests that expect failures leave nothing
// behind.
Verdict Judge(const ChildBody& body, double timeoutSeconds = 20) {
    const Verdict verdict = RunInChild(body, timeoutSeconds);
    if (!verdict.keptFolder.empty()) std::filesystem::remove_all(verdict.keptFolder);
    return verdict;
}

TEST(ChildRun, ACleanEndPasses) {
    const Verdict verdict = Judge([](const ChildFolders&, OperationLog& log) { log.Write("nothing"); });
    EXPECT_TRUE(verdict.passed) << verdict.kind;
}

TEST(ChildRun, ASignalIsACrash) {
    const Verdict verdict = Judge([](const ChildFolders&, OperationLog&) { std::abort(); });
    EXPECT_FALSE(verdict.passed);
    // On POSIX, abort raises signal 6, so the kind must begin with "crash: signal 6".
    EXPECT_EQ(verdict.kind.rfind("crash: signal 6", 0), 0u) << verdict.kind;
}

TEST(ChildRun, NoEndBeforeTheTimeoutIsAHang) {
    // A 0.5 s timeout against a 30 s sleep guarantees the deadline passes first.
    const Verdict verdict = Judge(
        [](const ChildFolders&, OperationLog&) { std::this_thread::sleep_for(std::chrono::seconds(30)); },
        0.5);
    EXPECT_EQ(verdict.kind.rfind("hang", 0), 0u) << verdict.kind;
}

TEST(ChildRun, AnExitInTheMiddleIsCaught) {
    // std::exit skips the completion line, so even a code of 0 counts as ending inside the driver.
    const Verdict verdict = Judge([](const ChildFolders&, OperationLog&) { std::exit(0); });
    EXPECT_EQ(verdict.kind, "exit 0 inside the driver");
}

TEST(ChildRun, AnExceptionReachingTheHost) {
    const Verdict verdict =
        Judge([](const ChildFolders&, OperationLog&) { throw std::runtime_error("from a slot"); });
    // RunChildBody writes the exception's text to the log before exiting, so it shows up in
    // lastOperations.
    EXPECT_EQ(verdict.kind, "exception reached the host");
    EXPECT_NE(verdict.lastOperations.find("from a slot"), std::string::npos);
}

TEST(ChildRun, AFailedHostCheck) {
    const Verdict verdict =
        Judge([](const ChildFolders&, OperationLog&) { throw HostCheckFailed("a wrong answer"); });
    EXPECT_EQ(verdict.kind, "host-side check failed");
    EXPECT_NE(verdict.lastOperations.find("a wrong answer"), std::string::npos);
}

TEST(ChildRun, ASanitizerReportInTheOutput) {
    const Verdict verdict = Judge([](const ChildFolders&, OperationLog&) {
        // Only the "runtime error:" marker is printed, and the process exits cleanly, so the
        // report alone decides the verdict.
        std::fprintf(stderr, "x.cpp:1:2: runtime error: signed integer overflow\n");
    });
    EXPECT_EQ(verdict.kind, "sanitizer report");
    EXPECT_NE(verdict.report.find("signed integer overflow"), std::string::npos);
}

TEST(ChildRun, AFileOutsideTheScreenshotFolder) {
    const Verdict verdict = Judge([](const ChildFolders&, OperationLog&) {
        // The relative path lands in the work folder, which is inside the sandbox but outside
        // screenshots.
        std::ofstream("stray.bmp") << "BM";
    });
    EXPECT_EQ(verdict.kind, "file written outside the screenshot folder");
    EXPECT_NE(verdict.report.find("stray.bmp"), std::string::npos);
}

TEST(ChildRun, AScreenshotInItsFolderPasses) {
    const Verdict verdict = Judge([](const ChildFolders& folders, OperationLog&) {
        // Any name passes if it ends in .bmp and sits directly in the screenshots folder.
        std::ofstream(folders.screenshots + "{GUID}.bmp") << "BM";
    });
    EXPECT_TRUE(verdict.passed) << verdict.kind << verdict.report;
}

TEST(ChildRun, OnlyTheLastOperationsAreShown) {
    const Verdict verdict = Judge([](const ChildFolders&, OperationLog& log) {
        // With the default count of 20, operations 11 to 30 are kept and operation 10 is dropped.
        for (int i = 1; i <= 30; ++i) log.Write("operation " + std::to_string(i));
        std::abort();
    });
    EXPECT_NE(verdict.lastOperations.find("operation 30"), std::string::npos);
    EXPECT_NE(verdict.lastOperations.find("operation 11"), std::string::npos);
    EXPECT_EQ(verdict.lastOperations.find("operation 10\n"), std::string::npos);
}

} // namespace
} // namespace hostile
