#include "OperationLog.h"

#include <unistd.h>

namespace hostile {

void OperationLog::Write(const std::string& line) {
    const std::string text = std::to_string(++count) + ": " + line + "\n";
    // Unbuffered: a crash right after must not lose the line.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

} // namespace hostile
