#include <gtest/gtest.h>

#include <cmath>
#include <array>

#include "viewer/look/CameraJitter.h"

using namespace rt;

namespace {


// Centred on the pixel's corner, where the driver's one ray goes, so that
// the averaged picture lies where a single frame's does.
TEST(CameraJitter, OffsetsStayInsideThePixelAndSpreadEvenlyOverIt) {
    constexpr uint32_t kFrames = 64;
    std::array<int, 4> perQuarter{};
    float sumX = 0, sumY = 0;
    for (uint32_t i = 0; i < kFrames; ++i) {
        const viewer::SubPixel offset = viewer::JitterOffset(i);
        EXPECT_GE(offset.dx, -0.5f);
        EXPECT_LT(offset.dx, 0.5f);
        EXPECT_GE(offset.dy, -0.5f);
        EXPECT_LT(offset.dy, 0.5f);
        ++perQuarter[(offset.dx < 0 ? 1 : 0) + (offset.dy < 0 ? 2 : 0)];
        sumX += offset.dx;
        sumY += offset.dy;
    }
    for (const int count : perQuarter) EXPECT_NEAR(count, kFrames / 4, 2);
    EXPECT_NEAR(sumX / kFrames, 0, 0.02f);
    EXPECT_NEAR(sumY / kFrames, 0, 0.02f);
}

// Where a point straight ahead of the camera lands, in pixels right of and
// below the middle of a window of `height` rows.
std::pair<float, float> PixelsFromTheMiddle(const host::Camera& camera, Vec3 point, float height) {
    const Vec3 right = Vec3::Load(&camera.orientation[0]), up = Vec3::Load(&camera.orientation[3]),
               back = Vec3::Load(&camera.orientation[6]);
    const Vec3 toPoint = point - camera.eye;
    const float depth = -Dot(toPoint, back);
    const float pixelsPerUnit = height / (2 * std::tan(camera.fieldOfView * 0.5f) * depth);
    return {Dot(toPoint, right) * pixelsPerUnit, -Dot(toPoint, up) * pixelsPerUnit};
}

TEST(CameraJitter, MovesThePictureByTheOffsetAndKeepsTheFrameUpright) {
    host::Camera camera;
    camera.orientation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    camera.eye = {0, 0, 10};
    camera.fieldOfView = 0.8f;
    const viewer::SubPixel offset{0.25f, -0.375f};
    const host::Camera turned = viewer::Jittered(camera, offset, 600);
    // The point the middle pixel saw now lies that far against the offset:
    // the pixel sees what lay `offset` away from it.
    const auto [x, y] = PixelsFromTheMiddle(turned, {0, 0, 0}, 600);
    EXPECT_NEAR(x, -offset.dx, 1e-3f);
    EXPECT_NEAR(y, -offset.dy, 1e-3f);
    const Vec3 right = Vec3::Load(&turned.orientation[0]), up = Vec3::Load(&turned.orientation[3]),
               back = Vec3::Load(&turned.orientation[6]);
    EXPECT_NEAR(Length(right), 1, 1e-6f);
    EXPECT_NEAR(Length(up), 1, 1e-6f);
    EXPECT_NEAR(Dot(right, up), 0, 1e-6f);
    EXPECT_NEAR(Dot(up, back), 0, 1e-6f);
    EXPECT_NEAR(Dot(right, back), 0, 1e-6f);
}

} // namespace
