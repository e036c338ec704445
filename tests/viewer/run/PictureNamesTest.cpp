#include <gtest/gtest.h>

#include "tests/common/TempFolder.h"
#include "viewer/run/PictureNames.h"

namespace {

TEST(PictureNames, NoNameIsThatOfAFileAlreadyThere) {
    TempFolder folder;
    viewer::PictureNames names(folder.path, "bunny+2");
    EXPECT_EQ(names.Still(), folder.path / "bunny+2.png");
    folder.Write("bunny+2.png", "");
    folder.Write("bunny+2-002.png", "");
    EXPECT_EQ(names.Still(), folder.path / "bunny+2-001.png");
    // The counter goes on from there, over the file it finds.
    EXPECT_EQ(names.Numbered(), folder.path / "bunny+2-003.png");
}

} // namespace
