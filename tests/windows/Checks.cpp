#include "Checks.h"

#include <cstdio>

bool Checks::Expect(bool ok, const std::string& what, const std::string& detail) {
    ++(ok ? passed : failed);
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.empty() ? "" : ": ",
                detail.c_str());
    // Wine hands the output on through a pipe: keep lines in order with a
    // crash's report.
    std::fflush(stdout);
    return ok;
}

void Checks::Note(const std::string& text) {
    std::printf("     %s\n", text.c_str());
    std::fflush(stdout);
}

int Checks::Summary() {
    std::printf("%s: %d passed, %d failed\n", program.c_str(), passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
