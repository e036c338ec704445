#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"
#include "viewer/run/PreparedScene.h"

using namespace rt;

namespace {

// The scene framed for the camera from the command line as given: a mast
// modelled with z up stands upright only when --up says so.
TEST(PreparedScene, UpZStandsAZUpModelUpright) {
    TempFolder folder;
    const std::string mast =
        folder.Write("mast.obj", "v 0 0 0\nv 1 0 0\nv 0 0 5\nf 1 2 3\n").string();
    const auto heightOverWidth = [&](std::vector<const char*> argv) {
        argv.insert(argv.begin(), "rtview");
        argv.push_back(mast.c_str());
        const viewer::CommandLine line =
            viewer::ParseCommandLine(int(argv.size()), argv.data(), "driver.so");
        EXPECT_EQ(line.outcome, viewer::CommandLine::Outcome::Run) << line.text;
        std::ostringstream notes;
        const Bounds3 bounds = viewer::PrepareScene(line.options, notes).bounds;
        return (bounds.max.y - bounds.min.y) / (bounds.max.x - bounds.min.x);
    };
    EXPECT_EQ(heightOverWidth({}), 0.0f);
    EXPECT_FLOAT_EQ(heightOverWidth({"--up", "z"}), 5.0f);
}

} // namespace
