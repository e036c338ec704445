/*
 * Tests OrbitCamera, the mouse-driven view around a scene's bounds. The starting view must fit the
 * scene's bounding sphere into the traced picture. Horizontal drags circle the eye at a fixed
 * height and distance, and vertical drags tilt it up to a margin short of the poles. Pans keep a
 * grabbed point under the mouse, the wheel zooms within limits, and Reset returns to the start.
 * Each test builds a fresh camera from bounds and a client size, calls Orbit, Pan, Zoom or Reset,
 * and compares View() and Pose() before and after. The helpers read the orientation rows and
 * project points as the driver does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewer/look/OrbitCamera.h"

using namespace rt;

namespace {

using host::Camera;
using viewer::ClientSize;
using viewer::OrbitCamera;

constexpr float kPi = std::numbers::pi_v<float>;

// Builds a box from two corners by extending an empty Bounds3 with each, so the corners may come
// in either order.
Bounds3 Box(Vec3 low, Vec3 high) {
    Bounds3 bounds;
    bounds.Extend(low);
    bounds.Extend(high);
    return bounds;
}

// The orientation is a row-major 3 x 3 matrix with rows right (0-2), up (3-5) and back (6-8); the
// camera looks along minus back.
Vec3 Right(const Camera& c) { return Vec3::Load(&c.orientation[0]); }
Vec3 Up(const Camera& c) { return Vec3::Load(&c.orientation[3]); }
Vec3 Back(const Camera& c) { return Vec3::Load(&c.orientation[6]); }

struct Pixel {
    float x, y;
};

// Where a point lands in the window, by the driver's image plane: it spans
// the whole client area, the vertical field of view over its height.
Pixel Project(const Camera& c, ClientSize client, Vec3 point) {
    const Vec3 v = point - c.eye;
    // Distance in front of the eye along the view direction, which is positive for points the
    // camera can see.
    const float depth = -Dot(v, Back(c));
    // At depth 1 the image plane's half height is tan(fov / 2) and it spans half the client
    // height: with a 90 degree field of view and a height of 600, that is 300 pixels per unit.
    const float pixelsPerUnit = client.height * 0.5f / std::tan(c.fieldOfView * 0.5f);
    // Screen y grows downward, so the up component is subtracted from the centre row.
    return {client.width * 0.5f + Dot(v, Right(c)) / depth * pixelsPerUnit,
            client.height * 0.5f - Dot(v, Up(c)) / depth * pixelsPerUnit};
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Checks that right, up and back are unit length, that right is orthogonal to up and to back, and
// that there is no roll.
void ExpectLevelAndOrthonormal(const Camera& c) {
    EXPECT_NEAR(Length(Right(c)), 1, 1e-5f);
    EXPECT_NEAR(Length(Up(c)), 1, 1e-5f);
    EXPECT_NEAR(Length(Back(c)), 1, 1e-5f);
    EXPECT_NEAR(Dot(Right(c), Up(c)), 0, 1e-5f);
    EXPECT_NEAR(Dot(Right(c), Back(c)), 0, 1e-5f);
    EXPECT_NEAR(Right(c).y, 0, 1e-5f);  // the horizon stays level
    EXPECT_GT(Up(c).y, 0);              // and the world's top stays up
}

struct FramingCase {
    const char* name;
    Vec3 low, high;
    ClientSize client;
};

class StartingView : public testing::TestWithParam<FramingCase> {};

// The driver traces only a picture of at most 512 x 320 in the middle of the
// window: the scene's bounding sphere must fit that, and fill most of it.
TEST_P(StartingView, FitsTheSceneIntoTheTracedPicture) {
    const Bounds3 bounds = Box(GetParam().low, GetParam().high);
    const ClientSize client = GetParam().client;
    const Camera camera = OrbitCamera(bounds, client).View();
    ExpectLevelAndOrthonormal(camera);

    const Vec3 toCentre = bounds.Centre() - camera.eye;
    const float distance = Length(toCentre);
    ExpectNear(toCentre * (1 / distance), -Back(camera), 1e-5f);  // looking at the centre
    // The angular radius of the bounding sphere as seen from the eye: asin(radius / distance).
    const float sphereHalfAngle = std::asin(bounds.Radius() / distance);
    const float tangent = std::tan(camera.fieldOfView * 0.5f);
    const float pictureWidth = std::min(512.0f, float(client.width));
    const float pictureHeight = std::min(320.0f, float(client.height));
    // Turns the picture's pixel extent into an angle on the same image plane. The horizontal angle
    // also divides by the client height, because pixels are square: for 800 x 600, the vertical
    // tangent is tan(fov / 2) * 320 / 600.
    const float verticalHalfAngle = std::atan(tangent * pictureHeight / client.height);
    const float horizontalHalfAngle = std::atan(tangent * pictureWidth / client.height);
    // The sphere must fit within the narrower of the two half angles and fill at least 80% of it.
    const float narrower = std::min(verticalHalfAngle, horizontalHalfAngle);
    EXPECT_LE(sphereHalfAngle, narrower);
    EXPECT_GE(sphereHalfAngle, 0.8f * narrower);
    // Rays reach past the far side of the ground, four radii around the centre.
    EXPECT_GT(camera.farDistance, distance + 4 * std::sqrt(2.0f) * bounds.Radius());
}

// Every window here exceeds 512 x 320, so the picture is 512 x 320 in each case and the vertical
// half angle is the narrower one.
INSTANTIATE_TEST_SUITE_P(
    Scenes, StartingView,
    testing::Values(FramingCase{"FramedSceneIn800x600", {-8, -6, 0}, {8, 6, 0}, {800, 600}},
                    FramingCase{"OffCentreBoxIn1024x768", {100, 5, -3}, {140, 9, 3}, {1024, 768}},
                    FramingCase{"TallBoxInAWideWindow", {0, 0, 0}, {1, 50, 1}, {1600, 800}}),
    [](const auto& info) { return info.param.name; });

const Bounds3 kScene = Box({-5, -5, -5}, {5, 5, 5});
constexpr ClientSize kClient{800, 600};

struct TurnCase {
    const char* name;
    float dx;
    float turn;  // radians about the vertical axis, counted as the eye moves
};

class HorizontalDrag : public testing::TestWithParam<TurnCase> {};

TEST_P(HorizontalDrag, CirclesTheEyeAtItsHeightAndDistance) {
    OrbitCamera camera(kScene, kClient);
    const Camera before = camera.View();
    camera.Orbit(GetParam().dx, 0);
    const Camera after = camera.View();
    ExpectLevelAndOrthonormal(after);
    const Vec3 target = camera.Pose().target;
    EXPECT_NEAR(after.eye.y, before.eye.y, 1e-4f);
    EXPECT_NEAR(Length(after.eye - target), Length(before.eye - target), 1e-4f);
    // Azimuth about the vertical axis, measured from +z toward +x around the target.
    const float angleBefore = std::atan2(before.eye.x - target.x, before.eye.z - target.z);
    const float angleAfter = std::atan2(after.eye.x - target.x, after.eye.z - target.z);
    // Compared as directions, so that a half turn either way agrees.
    EXPECT_NEAR(std::cos(angleAfter - angleBefore), std::cos(GetParam().turn), 1e-4f);
    EXPECT_NEAR(std::sin(angleAfter - angleBefore), std::sin(GetParam().turn), 1e-4f);
}

// kPixelsPerTurn pixels make one full turn. A quarter of it to the right gives -pi / 2, and 12
// pixels give -12 * 2pi / kPixelsPerTurn.
INSTANTIATE_TEST_SUITE_P(
    Drags, HorizontalDrag,
    testing::Values(
        // Dragging right carries the scene's front along: the eye moves left,
        // turning clockwise seen from above.
        TurnCase{"QuarterTurnRight", OrbitCamera::kPixelsPerTurn / 4, -kPi / 2},
        TurnCase{"HalfTurnLeft", -OrbitCamera::kPixelsPerTurn / 2, kPi},
        TurnCase{"AFewPixels", 12, -12 * 2 * kPi / OrbitCamera::kPixelsPerTurn}),
    [](const auto& info) { return info.param.name; });

TEST(OrbitCamera, DraggingDownRaisesTheEyeUpToJustShortOfStraightAbove) {
    OrbitCamera camera(kScene, kClient);
    const float heightBefore = camera.View().eye.y;
    // A positive dy raises the eye above its starting height.
    camera.Orbit(0, 30);
    EXPECT_GT(camera.View().eye.y, heightBefore);
    // Huge drags either way clamp the elevation, whose sine is the height above the target over
    // the distance. Its arcsine must be pi / 2 - kPoleMargin, with its sign following dy, so 1e5
    // ends above the target and -1e5 below it.
    for (float dy : {1e5f, -1e5f}) {
        camera.Orbit(0, dy);
        const Camera view = camera.View();
        ExpectLevelAndOrthonormal(view);
        const float sine = (view.eye.y - camera.Pose().target.y) / camera.Pose().distance;
        EXPECT_NEAR(std::abs(std::asin(sine)), kPi / 2 - OrbitCamera::kPoleMargin, 1e-3f);
        EXPECT_EQ(std::signbit(sine), std::signbit(dy));
    }
}

TEST(OrbitCamera, PanningKeepsThePointUnderTheMouseWithIt) {
    OrbitCamera camera(kScene, kClient);
    // Orbiting first makes the pan work from a tilted, turned view rather than the axis-aligned
    // start.
    camera.Orbit(40, -25);  // any view, not only the starting one
    const Camera before = camera.View();
    const Vec3 grabbed = camera.Pose().target;
    // The target is where the drag grabs. After the pan it must move on screen by exactly the
    // mouse delta, within 0.01 pixel, and the orientation must stay unchanged.
    const Pixel start = Project(before, kClient, grabbed);
    camera.Pan(37, -21, kClient);
    const Camera after = camera.View();
    const Pixel end = Project(after, kClient, grabbed);
    EXPECT_NEAR(end.x - start.x, 37, 0.01f);
    EXPECT_NEAR(end.y - start.y, -21, 0.01f);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(after.orientation[i], before.orientation[i], 1e-6f);
}

TEST(OrbitCamera, TheWheelMovesAlongTheViewWithinLimits) {
    OrbitCamera camera(kScene, kClient);
    const Camera start = camera.View();
    const float distance = camera.Pose().distance;
    // Each wheel step multiplies the distance by kZoomStep, so two steps give kZoomStep squared,
    // and the view direction stays the same.
    camera.Zoom(2);
    EXPECT_NEAR(camera.Pose().distance, distance * OrbitCamera::kZoomStep * OrbitCamera::kZoomStep,
                1e-4f);
    ExpectNear(Back(camera.View()), Back(start), 1e-6f);
    // An extreme zoom in must clamp to a positive distance inside the scene radius. An extreme
    // zoom out must clamp beyond five times the start while keeping a finite far distance.
    camera.Zoom(1000);
    const float nearest = camera.Pose().distance;
    EXPECT_GT(nearest, 0);
    EXPECT_LT(nearest, kScene.Radius());
    camera.Zoom(-1000);
    const float farthest = camera.Pose().distance;
    EXPECT_GT(farthest, 5 * distance);
    EXPECT_TRUE(std::isfinite(camera.View().farDistance));
}

TEST(OrbitCamera, ResetGoesBackToTheStartingView) {
    OrbitCamera camera(kScene, kClient);
    const Camera start = camera.View();
    camera.Orbit(123, 45);
    camera.Pan(10, 20, kClient);
    camera.Zoom(3);
    // Reset takes the client size, as the constructor does, to rebuild the starting view.
    camera.Reset(kClient);
    const Camera reset = camera.View();
    ExpectNear(reset.eye, start.eye, 1e-5f);
    // EXPECT_FLOAT_EQ allows only a few ULPs, so the rebuilt orientation must match the start
    // almost exactly.
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(reset.orientation[i], start.orientation[i]);
    EXPECT_FLOAT_EQ(reset.farDistance, start.farDistance);
}

} // namespace
