// A tile's camera sees through each of its pixels what the whole still's
// camera sees through the matching pixel of the still.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Vec3.h"
#include "viewer/run/TiledStill.h"

using namespace rt;

namespace {

// The driver's image plane, as its host documentation lays it out: over the
// whole window, farDistance along -back, tan(fov / 2) x farDistance from its
// middle to the top edge, square pixels; the direction through the corner of
// window pixel (x, y), counted from the top left.
Vec3 Through(const host::Camera& camera, float windowWidth, float windowHeight, float x, float y) {
    const Vec3 right = Vec3::Load(&camera.orientation[0]), up = Vec3::Load(&camera.orientation[3]),
               back = Vec3::Load(&camera.orientation[6]);
    const float f = camera.farDistance, halfHeight = std::tan(camera.fieldOfView * 0.5f) * f;
    const float halfWidth = windowWidth / windowHeight * halfHeight;
    const float step = 2 * halfHeight / windowHeight;
    const Vec3 d = back * -f + up * halfHeight - right * halfWidth + right * (step * x) -
                   up * (step * y);
    return d * (1 / Length(d));
}

struct TileCase {
    const char* name;
    viewer::ClientSize still, client;
    float left, top;  // the tile's corner in the still
};

class TileCamera : public testing::TestWithParam<TileCase> {};

TEST_P(TileCamera, SeesWhatTheStillSeesThroughTheSamePixel) {
    const TileCase c = GetParam();
    host::Camera whole;
    // A turned, tilted camera: right, up, back orthonormal.
    const Vec3 back = Vec3{0.3f, 0.4f, 0.866f} * (1 / Length(Vec3{0.3f, 0.4f, 0.866f}));
    const Vec3 right = Cross(Vec3{0, 1, 0}, back) * (1 / Length(Cross(Vec3{0, 1, 0}, back)));
    const Vec3 up = Cross(back, right);
    whole.orientation = {right.x, right.y, right.z, up.x, up.y, up.z, back.x, back.y, back.z};
    whole.farDistance = 500;
    whole.fieldOfView = 0.8f;

    const host::Camera tile = viewer::TileCamera(whole, c.still, c.client, c.left, c.top);
    const viewer::ClientSize traced = viewer::TracedPicture(c.client);
    const float marginX = float((c.client.width - traced.width) / 2),
                marginY = float((c.client.height - traced.height) / 2);
    for (float y : {0.0f, 1.5f, 160.0f, float(traced.height)})
        for (float x : {0.0f, 0.5f, 300.0f, float(traced.width)}) {
            const Vec3 seen = Through(tile, float(c.client.width), float(c.client.height),
                                      marginX + x, marginY + y);
            const Vec3 wanted = Through(whole, float(c.still.width), float(c.still.height),
                                        c.left + x, c.top + y);
            EXPECT_NEAR(Length(seen - wanted), 0, 1e-5f) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, TileCamera,
    testing::Values(TileCase{"TheStillIsTheWindow", {800, 600}, {800, 600}, 144, 140},
                    TileCase{"FirstOfAWideStill", {3840, 2160}, {800, 600}, 0, 0},
                    TileCase{"MiddleOfAWideStill", {3840, 2160}, {800, 600}, 1536, 960},
                    TileCase{"LastOfATallStill", {600, 1000}, {800, 600}, 512, 960},
                    TileCase{"AFractionOfAPixelOver", {1024, 640}, {1024, 768}, 512.25f, 0.75f}),
    [](const auto& info) { return info.param.name; });

} // namespace
