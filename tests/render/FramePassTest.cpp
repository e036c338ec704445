// The primary-ray pass: which pixels of the client area it traces, what it
// writes there, and where it keeps the indirect samples.
#include "render/FramePass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "gi/PhotonMap.h"
#include "tests/render/ShadingScene.h"

namespace rt {

namespace {

using namespace shading_test;

constexpr uint8_t kUntouched = 0x11;

// A frame buffer of the client size, every byte kUntouched.
struct Client {
    Client(uint32_t width, uint32_t height)
        : width(width), height(height), pixels(std::size_t(width) * height * 4, kUntouched) {}

    FrameTarget Target(FloatImage* indirect = nullptr) {
        return {pixels.data(), width, height, indirect};
    }
    // Client pixel (x, y), y from the top.
    const uint8_t* At(uint32_t x, uint32_t y) const {
        return &pixels[(std::size_t(height - 1 - y) * width + x) * 4];
    }
    bool Touched(uint32_t x, uint32_t y) const { return At(x, y)[3] != kUntouched; }

    uint32_t width, height;
    std::vector<uint8_t> pixels;
};

// A camera at `eye` looking at `target`, y up.
CameraState LookAt(Vec3 eye, Vec3 target) {
    CameraState camera;
    camera.eye = eye;
    camera.back = Normalize(eye - target);
    camera.right = Normalize(Cross({0, 1, 0}, camera.back));
    camera.up = Cross(camera.back, camera.right);
    camera.farDistance = 100;
    camera.fieldOfView = 0.8f;
    return camera;
}

void Trace(ShadingScene& s, const CameraState& camera, Client& client,
           FloatImage* indirect = nullptr) {
    s.eye = camera.eye;
    TracePicture(s.Context(), MakeImagePlane(camera, client.width, client.height),
                 CentrePicture(client.width, client.height, 512, 320), camera.farDistance,
                 client.Target(indirect));
}

// A wall far larger than any view, facing a camera on the +z axis.
host::MeshArrays Wall() { return Rectangle(-1000, -1000, 1000, 1000, 0); }

struct Span {
    uint32_t first, last;  // inclusive; first > last: none
    bool Holds(uint32_t i) const { return first <= i && i <= last; }
};

struct ClientCase {
    const char* name;
    uint32_t width, height;
    Span columns, rows;
};

class TracedRegion : public testing::TestWithParam<ClientCase> {};

// The wall shown by its normal: every pixel it covers turns (127, 127, 255).
TEST_P(TracedRegion, IsTheCentredPictureOfWholeTiles) {
    ShadingScene s({Wall()});
    s.Draw(0).showNormals = true;
    const ClientCase& c = GetParam();
    Client client(c.width, c.height);
    Trace(s, LookAt({0, 0, 5}, {0, 0, 0}), client);

    uint32_t wrong = 0;
    for (uint32_t y = 0; y < c.height; ++y)
        for (uint32_t x = 0; x < c.width; ++x)
            if (client.Touched(x, y) != (c.columns.Holds(x) && c.rows.Holds(y))) ++wrong;
    EXPECT_EQ(wrong, 0u);
    if (c.columns.first <= c.columns.last) {
        const uint8_t* pixel = client.At(c.columns.first, c.rows.first);
        EXPECT_EQ(pixel[0], 255);  // blue
        EXPECT_EQ(pixel[1], 127);
        EXPECT_EQ(pixel[2], 127);
        EXPECT_EQ(pixel[3], 255);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clients, TracedRegion,
    testing::Values(ClientCase{"Window800x600", 800, 600, {144, 655}, {140, 459}},
                    // The picture reaches the client's edges: every tile fits.
                    ClientCase{"Exactly512x320", 512, 320, {0, 511}, {0, 319}},
                    ClientCase{"Width513", 513, 321, {0, 511}, {0, 319}},
                    ClientCase{"Narrow", 100, 50, {0, 95}, {0, 47}},
                    ClientCase{"SmallerThanATile", 15, 600, {1, 0}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each face of the cube has its own four corners and its normal.
host::MeshArrays FlatCube(float half) {
    host::MeshArrays mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n, u, v;
            n[axis] = sign;
            // u x v = n: the corners run counter-clockwise seen from outside.
            u[sign > 0 ? (axis + 1) % 3 : (axis + 2) % 3] = 1;
            v[sign > 0 ? (axis + 2) % 3 : (axis + 1) % 3] = 1;
            const uint32_t first = uint32_t(mesh.positions.size() / 3);
            for (Vec3 corner : {n - u - v, n + u - v, n + u + v, n - u + v}) {
                const Vec3 p = corner * half;
                mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
                mesh.normals.insert(mesh.normals.end(), {n.x, n.y, n.z});
            }
            mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first,
                                                         first + 2, first + 3});
        }
    }
    return mesh;
}

// Every pixel of the picture against a ray the test makes itself from the
// camera and traces alone: the cube's face normal where it meets the cube,
// untouched where it does not.
TEST(FramePass, ShowsNormalsAsIndependentlyTracedRaysSeeThem) {
    ShadingScene s({FlatCube(1)});
    s.Draw(0).showNormals = true;
    const CameraState camera = LookAt({3, 2.5f, 4}, {0, 0, 0});
    Client client(320, 208);  // all of it traced
    Trace(s, camera, client);

    const float halfHeight = std::tan(camera.fieldOfView * 0.5f) * camera.farDistance;
    const float halfWidth = 320.0f / 208.0f * halfHeight;
    const float stepX = 2 * halfWidth / 320, stepY = 2 * halfHeight / 208;
    const Vec3 centre = camera.eye - camera.back * camera.farDistance;
    const Vec3 topLeft = centre + camera.up * halfHeight - camera.right * halfWidth;
    const auto& normals = s.scene.meshes[0]->CornerArrays().normals;

    uint32_t hits = 0, wrong = 0;
    for (uint32_t y = 0; y < 208; ++y) {
        for (uint32_t x = 0; x < 320; ++x) {
            const Vec3 through =
                topLeft + camera.right * (float(x) * stepX) - camera.up * (float(y) * stepY);
            RayHit hit;
            s.scene.soup.TraceNearest(camera.eye, Normalize(through - camera.eye),
                                      camera.farDistance, true, hit);
            if (hit.mesh == nullptr) {
                wrong += client.Touched(x, y);
                continue;
            }
            ++hits;
            // Four corners per face, one normal per corner.
            const float* n = &normals[hit.triangleIndex / 2 * 4 * 3];
            const uint8_t* pixel = client.At(x, y);
            const int expected[3] = {int(255 * (0.5f * n[2] + 0.5f)),
                                     int(255 * (0.5f * n[1] + 0.5f)),
                                     int(255 * (0.5f * n[0] + 0.5f))};
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(pixel[channel] - expected[channel]) > 1) ++wrong;
        }
    }
    EXPECT_GT(hits, 5000u);
    EXPECT_EQ(wrong, 0u);
}

TEST(FramePass, PrimaryRaysPassThroughBackFaces) {
    // A square facing away from the camera between it and the wall.
    ShadingScene s({Wall(), Square(1, false)});
    s.Draw(0).showNormals = true;
    s.Draw(1).showNormals = true;
    Client client(512, 320);
    Trace(s, LookAt({0, 0, 5}, {0, 0, 0}), client);
    const uint8_t* centre = client.At(256, 160);
    EXPECT_EQ(centre[0], 255);  // the wall's normal (0, 0, 1), not (0, 0, -1)
    EXPECT_EQ(centre[2], 127);
}

TEST(FramePass, KeepsOneIndirectSamplePerQuadAtItsTopLeft) {
    ShadingScene s({Wall()});
    s.Draw(0);
    PhotonMap photons(400);
    for (int i = 0; i < 400; ++i)
        photons.Store({0.1f, 0.1f, 0.1f}, {-1 + 0.1f * float(i % 20), -1 + 0.1f * float(i / 20), 0},
                      {0, 0, -1});
    photons.Balance();
    s.photons = &photons;
    s.gatherRadius = 0.3f;
    s.light.indirectStrength = 1;
    s.light.position = {0, 0, 5};
    Client client(514, 322);  // margins 1, 1
    FloatImage indirect;
    indirect.Resize(514, 322);
    for (uint32_t i = 0; i < 514 * 322 * 4; ++i) indirect.Data()[i] = -7;
    Trace(s, LookAt({0, 0, 5}, {0, 0, 0}), client, &indirect);

    // Near the centre the photons are dense enough for an estimate.
    for (uint32_t y = 160; y < 180; ++y) {
        for (uint32_t x = 256; x < 276; ++x) {
            const bool topLeft = (x - 1) % 2 == 0 && (y - 1) % 2 == 0;
            EXPECT_EQ(indirect.At(x, y)[3], topLeft ? 1.0f : -7.0f) << x << ", " << y;
            if (topLeft) {
                EXPECT_GT(indirect.At(x, y)[0], 0.0f);
            }
        }
    }
}

} // namespace

} // namespace rt
