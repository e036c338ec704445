// Shows a long operation's progress: on a terminal one line redrawn in place,
// elsewhere (a log, a pipe) a plain line for each step worth reading.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace viewer {

class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool terminal);

    // An empty status means the operation is over: the line is cleared.
    void Show(const std::string& status, uint32_t percent);
    // Leaves the cursor at the start of a fresh line.
    void Finish();

private:
    std::ostream& out;
    bool terminal;
    std::string drawnLine;  // on a terminal: what the line shows now
    // Off a terminal: a line is written when the status's wording (its text
    // without numbers) or the tens digit of the percentage changes.
    std::string lastWording;
    int lastTens = -1;
};

bool IsTerminal(std::FILE* stream);

} // namespace viewer
