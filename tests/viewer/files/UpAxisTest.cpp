/*
 * Checks that TurnUpright rotates a mesh so its chosen up axis, signed or not, becomes +y while
 * keeping lengths and winding. It also checks that ParseUpAxis accepts exactly one optional sign
 * followed by one axis letter in either case.
 */
#include <gtest/gtest.h>

#include "base/Vec3.h"
#include "viewer/files/UpAxis.h"

using namespace rt;

namespace {

using viewer::UpAxis;
using Axis = UpAxis::Axis;

struct TurnCase {
    const char* name;
    UpAxis up;
    Vec3 upVector;  // the axis as a vector
};

class Turn : public testing::TestWithParam<TurnCase> {};

// The up axis ends on +y, and the turn is a rotation: lengths, right angles
// and the winding (the face normal follows the corners) all survive.
TEST_P(Turn, StandsTheAxisUpAndKeepsTheWinding) {
    const Vec3 u = GetParam().upVector;
    host::MeshArrays mesh;
    // The second corner is the up vector itself, so after the turn it must sit at exactly y = 1.
    // The third corner lies off every axis, so it also tests the turn away from the axes.
    mesh.positions = {0, 0, 0, u.x, u.y, u.z, 2, 3, 5};
    mesh.triangles = {0, 1, 2};
    const Vec3 faceBefore = Cross(Vec3{u.x, u.y, u.z}, Vec3{2, 3, 5});
    mesh.normals = {faceBefore.x, faceBefore.y, faceBefore.z, 0, 0, 0, 0, 0, 0};
    viewer::TurnUpright(mesh, GetParam().up);

    EXPECT_EQ(Vec3::Load(&mesh.positions[3]).y, 1.0f);
    const Vec3 other = Vec3::Load(&mesh.positions[6]);
    EXPECT_FLOAT_EQ(Length(other), Length(Vec3{2, 3, 5}));
    // A reflection would make the cross product of the turned corners point against the turned
    // normal, so matching them rules out mirror images.
    const Vec3 faceAfter = Cross(Vec3::Load(&mesh.positions[3]), other);
    const Vec3 turnedNormal = Vec3::Load(&mesh.normals[0]);
    EXPECT_FLOAT_EQ(faceAfter.x, turnedNormal.x);
    EXPECT_FLOAT_EQ(faceAfter.y, turnedNormal.y);
    EXPECT_FLOAT_EQ(faceAfter.z, turnedNormal.z);
}

// Each instance is labelled by its name field, so names must be plain identifiers such as MinusX.
INSTANTIATE_TEST_SUITE_P(
    Axes, Turn,
    testing::Values(TurnCase{"X", {Axis::X}, {1, 0, 0}}, TurnCase{"Y", {Axis::Y}, {0, 1, 0}},
                    TurnCase{"Z", {Axis::Z}, {0, 0, 1}},
                    TurnCase{"MinusX", {Axis::X, true}, {-1, 0, 0}},
                    TurnCase{"MinusY", {Axis::Y, true}, {0, -1, 0}},
                    TurnCase{"MinusZ", {Axis::Z, true}, {0, 0, -1}}),
    [](const auto& info) { return info.param.name; });

TEST(UpAxis, ParsesOneLetter) {
    EXPECT_EQ(viewer::ParseUpAxis("x"), UpAxis{Axis::X});
    EXPECT_EQ(viewer::ParseUpAxis("Z"), UpAxis{Axis::Z});
    EXPECT_EQ(viewer::ParseUpAxis("-y"), (UpAxis{Axis::Y, true}));
    EXPECT_EQ(viewer::ParseUpAxis("+z"), UpAxis{Axis::Z});
    EXPECT_EQ(viewer::ParseUpAxis("-X"), (UpAxis{Axis::X, true}));
    for (const char* bad : {"", "w", "--y", "-", "+-z", "xy", "y "})
        EXPECT_FALSE(viewer::ParseUpAxis(bad).has_value()) << bad;
}

} // namespace
