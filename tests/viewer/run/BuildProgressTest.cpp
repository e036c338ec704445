/*
 * Tests the build's progress display. ProgressBar writes a line per step worth reading off a
 * terminal, and redraws one line in place on a terminal. InterruptGuard turns SIGINT or SIGTERM
 * into a stop request and puts back the handler it replaced. BuildProgress attaches to
 * host::Progress, rewords the driver's statuses into the viewer's own stages and answers 0 after
 * Ctrl+C. Tests reset SIGINT to its default first, because a raised signal with no handler ends
 * the test program.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "viewer/run/BuildProgress.h"
#include "viewer/terminal/InterruptGuard.h"
#include "viewer/terminal/ProgressBar.h"

namespace {

using viewer::ProgressBar;

TEST(ProgressBar, OffATerminalWritesALinePerStepWorthReading) {
    std::ostringstream out;
    // Off a terminal, a line is written only when the percentage enters a new ten or the text
    // changes in more than its digits. 250 is clamped to 100, and the empty text and Finish write
    // nothing.
    ProgressBar bar(out, false);
    bar.Show("Creating triangle soup (counting vertices and triangles)...", 0);
    bar.Show("Creating triangle soup (counting vertices and triangles)...", 5);  // same tens
    bar.Show("Creating triangle soup (counting vertices and triangles)...", 50);
    bar.Show("Allocating triangle soup...", 0);
    bar.Show("Creating triangle soup...", 0);
    bar.Show("Generating nodes (1 / 0 - 0 Mb) ...", 0);
    bar.Show("Generating nodes (9 / 4 - 0 Mb) ...", 7);  // only numbers changed
    bar.Show("Generating nodes (40 / 19 - 1 Mb) ...", 10);
    bar.Show("Generating nodes (99 / 50 - 2 Mb) ...", 250);  // more than done
    bar.Show("", 0);                                         // the end: nothing to say
    bar.Finish();
    // The percentage is right-aligned in three columns before the text.
    EXPECT_EQ(out.str(),
              "  0% Creating triangle soup (counting vertices and triangles)...\n"
              " 50% Creating triangle soup (counting vertices and triangles)...\n"
              "  0% Allocating triangle soup...\n"
              "  0% Creating triangle soup...\n"
              "  0% Generating nodes (1 / 0 - 0 Mb) ...\n"
              " 10% Generating nodes (40 / 19 - 1 Mb) ...\n"
              "100% Generating nodes (99 / 50 - 2 Mb) ...\n");
}

TEST(ProgressBar, OnATerminalRedrawsOneLineInPlace) {
    std::ostringstream out;
    // On a terminal, each draw returns to the line start with \r and shows a 30-cell bar. The
    // escape code \x1b[K then clears what is left of the old line, and 50% gives 15 # marks.
    ProgressBar bar(out, true);
    bar.Show("Building", 50);
    bar.Show("Building", 50);  // nothing new to draw
    bar.Show("Building", 100);
    EXPECT_EQ(out.str(),
              "\r[###############---------------]  50% Building\x1b[K"
              "\r[##############################] 100% Building\x1b[K");
    out.str("");
    // An empty text clears the line. Finish then writes no newline because the line is empty, but
    // after "Again" it ends the line.
    bar.Show("", 0);  // cleared at the end of the operation
    bar.Finish();     // the line is empty: nothing to close
    EXPECT_EQ(out.str(), "\r\x1b[K");
    out.str("");
    // 3% of 30 cells is 0.9, drawn as no # at all.
    bar.Show("Again", 3);
    bar.Finish();
    EXPECT_EQ(out.str(), "\r[------------------------------]   3% Again\x1b[K\n");
}

// A handler that does nothing; only its address matters, to see that the guard restores it.
void Remember(int) {}

TEST(InterruptGuard, CtrlCOrTermSetsTheFlagAndThePreviousHandlerComesBack) {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction mine {
        }, current{};
        mine.sa_handler = Remember;
        // Installs the test's own handler first so that the guard's restoring it can be observed.
        sigaction(signal, &mine, nullptr);
        {
            viewer::InterruptGuard guard;
            EXPECT_FALSE(guard.StopRequested());
            std::raise(signal);  // would end the test program without the guard's handler
            EXPECT_TRUE(guard.StopRequested()) << signal;
        }
        sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, &Remember) << signal;
        {
            viewer::InterruptGuard fresh;
            EXPECT_FALSE(fresh.StopRequested());  // a new guard starts without a request
        }
        // Puts back the default for the next signal and the following tests.
        std::signal(signal, SIG_DFL);
    }
}

// A guard made after the signal still sees the request, and once both guards are gone SIGINT is
// back to its default.
TEST(InterruptGuard, ANestedGuardKeepsARequestMadeBeforeIt) {
    std::signal(SIGINT, SIG_DFL);
    {
        viewer::InterruptGuard run;
        std::raise(SIGINT);
        viewer::InterruptGuard step;
        EXPECT_TRUE(step.StopRequested());
    }
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

// Report returns 1 to let the driver go on and 0 to ask it to stop. Gathering triangles at 40
// shows as 4% of the whole bar.
TEST(BuildProgress, ReportsDrawTheBarAndCtrlCAnswersStop) {
    std::signal(SIGINT, SIG_DFL);
    host::Progress progress;
    std::ostringstream out;
    {
        viewer::BuildProgress display(progress, out, false);
        EXPECT_EQ(progress.Report(L"Creating triangle soup...", 40), 1);
        EXPECT_EQ(out.str(), "  4% Building the scene: gathering triangles\n");
        std::raise(SIGINT);
        EXPECT_TRUE(display.Interrupted());
        EXPECT_EQ(progress.Report(L"Generating nodes (1 / 0 - 0 Mb) ...", 60), 0);
    }
    // Detached: later reports go on and draw nothing.
    const std::string drawn = out.str();
    // Once the display is destroyed, reports are still accepted but draw nothing.
    EXPECT_EQ(progress.Report(L"Later", 10), 1);
    EXPECT_EQ(out.str(), drawn);
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

} // namespace

namespace {

// The driver's statuses count its own nodes and start again at 0 for each
// stage; the bar says what the build does and runs once from 0 to 100.
TEST(BuildProgress, SpeaksTheViewersWordsAndEndsFull) {
    // Worked numbers: gathering at 100 ends at 10%, nodes at 0 stay at 10%, nodes at 94 show 94%,
    // and Finished writes the full "done" line.
    std::signal(SIGINT, SIG_DFL);
    host::Progress progress;
    std::ostringstream out;
    {
        viewer::BuildProgress display(progress, out, false);
        progress.Report(L"Creating triangle soup (counting vertices and triangles)...", 100);
        progress.Report(L"Generating nodes (9 / 4 - 0 Mb) ...", 0);
        progress.Report(L"Generating nodes (36197 / 18096 - 1 Mb) ...", 94);
        progress.Report(L"", 0);  // the driver's own end of the build
        display.Finished();
    }
    EXPECT_EQ(out.str(),
              " 10% Building the scene: gathering triangles\n"
              " 10% Building the scene: sorting triangles into a tree\n"
              " 94% Building the scene: sorting triangles into a tree\n"
              "100% Building the scene: done\n");
}

} // namespace
