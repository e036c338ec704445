// Whole-file writes on disks that say no: a failure names the file and its
// reason and leaves no partial file behind.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "tests/common/TempFolder.h"
#include "viewer/run/CheckedWrite.h"

namespace {

namespace fs = std::filesystem;

// Files this process writes may grow to `bytes` and no further; a write past
// that fails with "File too large" instead of raising SIGXFSZ, as on a disk
// that fills up halfway through.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

std::string ErrorOf(const fs::path& file, const std::vector<uint8_t>& bytes) {
    try {
        viewer::WriteWholeFile(file, bytes);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(CheckedWrite, WritesEveryByte) {
    TempFolder folder;
    std::vector<uint8_t> bytes(100000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    viewer::WriteWholeFile(folder.path / "out.bin", bytes);
    std::ifstream in(folder.path / "out.bin", std::ios::binary);
    const std::vector<uint8_t> read{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(read, bytes);
}

TEST(CheckedWrite, AFileCutShortIsReportedAndRemoved) {
    TempFolder folder;
    const fs::path file = folder.path / "cut.png";
    std::string error;
    {
        const FileSizeLimit limit(4096);
        error = ErrorOf(file, std::vector<uint8_t>(100000, 1));
    }
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file));
}

TEST(CheckedWrite, AFullDeviceIsReportedAndTheLinkToItKept) {
    TempFolder folder;
    const fs::path link = folder.path / "full.png";
    fs::create_symlink("/dev/full", link);
    // Smaller than the stream's buffer: only the flush or the close can fail.
    const std::string error = ErrorOf(link, std::vector<uint8_t>(10, 1));
    EXPECT_NE(error.find(link.string()), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(CheckedWrite, AnUnopenableFileNamesItsReason) {
    TempFolder folder;
    const fs::path file = folder.path / "missing" / "out.png";
    const std::string error = ErrorOf(file, {1, 2, 3});
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

} // namespace
