/*
 * Checks the command line's paths before anything loads. Each folder is created if missing and
 * then proved writable by making and removing a file in it, and the environment image is proved
 * readable by opening it. Any failure throws a one-line runtime_error through Refuse naming the
 * action, the path and the reason.
 */
#include "viewer/run/PathChecks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Refuse(const std::string& what, const fs::path& path, const std::string& why) {
    throw std::runtime_error("cannot " + what + " '" + path.string() + "': " + why);
}

// Permission bits say nothing for root or a read-only file system: only
// making a file shows that one can be made.
void ProveWritable(const fs::path& folder) {
    std::string probe = (folder / ".rtview-XXXXXX").string();
    // mkstemp replaces the six X's in place with a name no file has yet, so the probe never
    // replaces an existing file; it needs the string's writable buffer.
    const int file = mkstemp(probe.data());
    if (file < 0) Refuse("write into", folder, std::strerror(errno));
    close(file);
    // The probe is closed and removed at once, leaving the folder as it was.
    unlink(probe.c_str());
}

void MakeWritableFolder(const fs::path& folder, const std::string& role) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Refuse("use", folder, error.message() + " (" + role + ")");
    // Catches a path that exists as something other than a folder.
    if (!fs::is_directory(folder)) Refuse("use", folder, "it is not a folder (" + role + ")");
    ProveWritable(folder);
}

} // namespace

void CheckPaths(const ViewerOptions& options) {
    MakeWritableFolder(options.outDir, "the output folder");
    if (options.output) {
        if (fs::is_directory(*options.output))
            Refuse("write the picture", *options.output, "it is a folder");
        const fs::path folder = options.output->parent_path();
        // A bare file name for --output has an empty parent, so the current folder is checked in
        // its place.
        MakeWritableFolder(folder.empty() ? fs::path(".") : folder, "the picture's folder");
    }
    if (options.environment) {
        std::ifstream image(*options.environment, std::ios::binary);
        // A folder is refused whatever the open did; fs::exists picks between the two messages.
        if (!image || fs::is_directory(*options.environment))
            Refuse("read", *options.environment,
                   fs::exists(*options.environment) ? "it cannot be opened" : "no such file");
    }
}

} // namespace viewer
