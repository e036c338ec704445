/*
 * Draws progress either as a fixed-width bar rewritten in place on one terminal line, or as
 * appended lines throttled by wording and tens of percent.
 */
#include "viewer/terminal/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace viewer {

namespace {

constexpr int kBarWidth = 30;
constexpr const char* kClearToEndOfLine = "\x1b[K";

std::string Wording(const std::string& status) {
    std::string wording;
    std::copy_if(status.begin(), status.end(), std::back_inserter(wording),
                 [](unsigned char c) { return !std::isdigit(c); });
    return wording;
}

// Right-aligns to four characters: 5 gives "  5%", 100 gives "100%"; callers clamp to 100 first,
// so the text never exceeds four.
std::string PercentText(uint32_t percent) {
    std::string text = std::to_string(percent) + "%";
    return std::string(4 - text.size(), ' ') + text;
}

} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool terminal) : out(out), terminal(terminal) {}

void ProgressBar::Show(const std::string& status, uint32_t percent) {
    percent = std::min<uint32_t>(percent, 100);
    if (status.empty()) {
        // Writes the clearing escape only when a bar was drawn, so an idle bar prints nothing.
        if (terminal && !drawnLine.empty()) out << '\r' << kClearToEndOfLine << std::flush;
        drawnLine.clear();
        return;
    }
    if (terminal) {
        // For example 45% fills 45 * 30 / 100 = 13 cells and leaves 17 dashes.
        const int filled = int(percent) * kBarWidth / 100;
        std::string line(1, '[');
        line.append(filled, '#').append(kBarWidth - filled, '-').append("] ");
        line.append(PercentText(percent)).append(" ").append(status);
        if (line == drawnLine) return;
        out << '\r' << line << kClearToEndOfLine << std::flush;
        drawnLine = line;
        return;
    }
    // Digits are stripped so "file 3 of 9" and "file 4 of 9" match; going from 42% to 47% prints
    // nothing, while 50% prints.
    const std::string wording = Wording(status);
    const int tens = int(percent) / 10;
    if (wording == lastWording && tens == lastTens) return;
    out << PercentText(percent) << " " << status << '\n' << std::flush;
    lastWording = wording;
    lastTens = tens;
}

void ProgressBar::Finish() {
    // Keeps the last bar visible and moves below it, unlike an empty status, which erases it.
    if (terminal && !drawnLine.empty()) out << '\n' << std::flush;
    drawnLine.clear();
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

} // namespace viewer
