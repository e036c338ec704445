// One printed line per check, and the tally that decides the exit code.
#pragma once

#include <string>
#include <utility>

class Checks {
public:
    // `program` names the tally.
    explicit Checks(std::string program) : program(std::move(program)) {}

    // Prints "ok" or "FAIL", `what`, and `detail` when there is one.
    bool Expect(bool passed, const std::string& what, const std::string& detail = {});
    // Prints a line that is no check, for what a reader wants to see.
    void Note(const std::string& text);
    // Prints "N passed, M failed"; the exit code: 0 when nothing failed.
    int Summary();

private:
    std::string program;
    int passed = 0;
    int failed = 0;
};
