// The operations a child process performs, one line each, written to a file
// before each call so that the line of a call that never returns survives.
#pragma once

#include <string>

namespace hostile {

class OperationLog {
public:
    explicit OperationLog(int fd) : fd(fd) {}
    void Write(const std::string& line);
    // The last line a finished session writes.
    static constexpr const char* kComplete = "(session complete)";

private:
    int fd;
    long count = 0;
};

} // namespace hostile
