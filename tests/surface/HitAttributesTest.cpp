// Attributes at a hit come from the right corners with the hit's weights,
// whether the mesh is plain arrays or a host's object.
#include "surface/HitAttributes.h"

#include <gtest/gtest.h>

#include <memory>

#include "driver/HostMeshView.h"
#include "tests/common/ArrayMesh.h"

namespace rt {

namespace {

// Two triangles over four vertices; each attribute is the vertex number
// times a per-attribute step, so a wrong corner shows in the answer.
host::MeshArrays TwoTriangles() {
    host::MeshArrays mesh;
    for (float v = 0; v < 4; ++v) {
        mesh.positions.insert(mesh.positions.end(), {v, 10 * v, 100 * v});
        mesh.normals.insert(mesh.normals.end(), {-v, -2 * v, -3 * v});
        mesh.tangents.insert(mesh.tangents.end(), {2 * v, 0, 0});
        mesh.binormals.insert(mesh.binormals.end(), {0, 3 * v, 0});
        mesh.texCoords.insert(mesh.texCoords.end(), {v, 0.5f * v});
        mesh.colours.push_back(0xFF000000u | uint32_t(v) * 0x10);
    }
    mesh.triangles = {0, 1, 2, 1, 3, 2};
    return mesh;
}

// The hit on triangle 1 with weights 0.2, 0.3, 0.5.
RayHit HitOnSecondTriangle() {
    RayHit hit;
    hit.weight0 = 0.2f;
    hit.weight1 = 0.3f;
    hit.weight2 = 0.5f;
    hit.triangleIndex = 1;
    return hit;
}

// 0.2 a + 0.3 b + 0.5 c for vertex numbers a, b, c.
float Mix(float a, float b, float c) { return 0.2f * a + 0.3f * b + 0.5f * c; }

// The same arrays behind either kind of view.
class HitAttributesOf : public testing::TestWithParam<bool> {
protected:
    MeshView ViewOf(host::MeshArrays arrays) {
        if (GetParam()) {
            hostMesh = std::make_unique<host::Mesh>(std::move(arrays));
            return ViewOfHostMesh(hostMesh.get());
        }
        arrayMesh = std::make_unique<ArrayMesh>(std::move(arrays));
        return arrayMesh->View();
    }

    std::unique_ptr<host::Mesh> hostMesh;
    std::unique_ptr<ArrayMesh> arrayMesh;
};

INSTANTIATE_TEST_SUITE_P(Meshes, HitAttributesOf, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "HostMesh" : "PlainArrays"; });

TEST_P(HitAttributesOf, PositionNormalAndColourFromThePositionCorners) {
    const MeshView view = ViewOf(TwoTriangles());
    const RayHit hit = HitOnSecondTriangle();
    const HitAttributes attributes(view, hit);
    const Vec3 p = attributes.Position();
    const Vec3 n = attributes.Normal(false);
    const Colour c = attributes.VertexColour();
    const float m = Mix(1, 3, 2);
    EXPECT_FLOAT_EQ(p.x, m);
    EXPECT_FLOAT_EQ(p.y, 10 * m);
    EXPECT_FLOAT_EQ(p.z, 100 * m);
    EXPECT_FLOAT_EQ(n.x, -m);
    EXPECT_FLOAT_EQ(n.y, -2 * m);
    EXPECT_FLOAT_EQ(n.z, -3 * m);
    EXPECT_FLOAT_EQ(c.b, 16 * m / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_P(HitAttributesOf, EachOtherAttributeFromItsOwnCorners) {
    host::MeshArrays arrays = TwoTriangles();
    arrays.normalTriangles = {3, 2, 1, 0, 0, 3};
    arrays.texCoordTriangles = {2, 2, 2, 3, 1, 0};
    arrays.tangentTriangles = {0, 0, 0, 2, 2, 1};
    arrays.binormalTriangles = {1, 1, 1, 1, 0, 0};
    const MeshView view = ViewOf(std::move(arrays));
    const RayHit hit = HitOnSecondTriangle();
    const HitAttributes attributes(view, hit);
    EXPECT_FLOAT_EQ(attributes.Normal(true).x, -Mix(0, 0, 3));
    EXPECT_FLOAT_EQ(attributes.Normal(false).x, -Mix(1, 3, 2)) << "the position corners";
    const TexCoord uv = attributes.TexCoords();
    EXPECT_FLOAT_EQ(uv.u, Mix(3, 1, 0));
    EXPECT_FLOAT_EQ(uv.v, 0.5f * Mix(3, 1, 0));
    EXPECT_FLOAT_EQ(attributes.Tangent().x, 2 * Mix(2, 2, 1));
    EXPECT_FLOAT_EQ(attributes.Binormal().y, 3 * Mix(1, 0, 0));
}

} // namespace

} // namespace rt
