/*
 * Opens the mapping, and for files of 16 MiB or more a progress bar on standard error. Passed
 * turns a position into a whole percent and does work only when that percent changes.
 */
#include "viewer/files/ModelFile.h"

#include <iostream>

namespace viewer {

ModelFile::ModelFile(const std::filesystem::path& file, ReadingWatcher* watcher)
    : path(file), mapped(file), watcher(watcher) {
    if (watcher) watcher->Reading(path, 0);
    if (Bytes().size() >= kProgressLinesFrom) {
        bar.emplace(std::cerr, IsTerminal(stderr));
        bar->Show("Reading " + path.filename().string(), 0);
    }
}

ModelFile::~ModelFile() {
    if (bar) {
        bar->Show("", 0);
        bar->Finish();
    }
}

void ModelFile::Passed(const char* position) {
    const std::size_t done = std::size_t(position - Bytes().data());
    // 50 MiB read of 200 MiB gives 25; the max keeps an empty file from dividing by zero.
    const auto percent = uint32_t(done * 100 / std::max<std::size_t>(Bytes().size(), 1));
    if (percent == shownPercent) return;
    shownPercent = percent;
    mapped.ReleaseBefore(position);
    if (bar) bar->Show("Reading " + path.filename().string(), percent);
    if (watcher) watcher->Reading(path, percent);
}

} // namespace viewer
