/*
 * Builds a sphere and a box in memory, hands them to a driver, and records one frame of camera,
 * draws, light and ground. Record draws the resources that Build stores, so Build comes first.
 */
#include "ReferenceScene.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "DriverCalls.h"

namespace reference {

namespace {

// A sphere of `radius` at `centre`, smooth normals, corners counter-clockwise
// seen from outside.
host::MeshArrays Sphere(float radius, const float centre[3], int rings, int segments) {
    constexpr float kPi = 3.14159265358979f;
    host::MeshArrays arrays;
    // A grid of rings + 1 by segments + 1 vertices: theta runs from the top pole (y = 1) to the
    // bottom, and the last segment repeats the first along the seam. For 48 rings and 96 segments
    // that is 49 × 97 = 4753 vertices.
    for (int ring = 0; ring <= rings; ++ring) {
        const float theta = kPi * float(ring) / float(rings);
        for (int segment = 0; segment <= segments; ++segment) {
            const float phi = 2 * kPi * float(segment) / float(segments);
            // n is a unit direction, so it serves as the normal and, scaled by the radius, as the
            // offset from the centre.
            const float n[3] = {std::sin(theta) * std::cos(phi), std::cos(theta),
                                std::sin(theta) * std::sin(phi)};
            for (int axis = 0; axis < 3; ++axis) {
                arrays.positions.push_back(centre[axis] + radius * n[axis]);
                arrays.normals.push_back(n[axis]);
            }
        }
    }
    const uint32_t row = uint32_t(segments) + 1;
    for (uint32_t ring = 0; ring < uint32_t(rings); ++ring) {
        for (uint32_t segment = 0; segment < uint32_t(segments); ++segment) {
            // Vertex a and its neighbour a + 1 lie on one ring, b directly below on the next; each
            // quad gives two triangles, 48 × 96 × 2 = 9216 for this scene's sphere.
            const uint32_t a = ring * row + segment, b = a + row;
            arrays.triangles.insert(arrays.triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return arrays;
}

// An axis-aligned box between `low` and `high`, four own corners per face
// for flat normals.
host::MeshArrays Box(const float low[3], const float high[3]) {
    host::MeshArrays arrays;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            // u and v are the other two axes in cyclic order; corners 0 to 3 run low-low,
            // high-low, high-high, low-high in (u, v), giving 24 vertices and 12 triangles in all.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float sign = side ? 1.0f : -1.0f;
            const uint32_t first = uint32_t(arrays.positions.size() / 3);
            for (int corner = 0; corner < 4; ++corner) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = side ? high[axis] : low[axis];
                p[u] = (corner == 1 || corner == 2) ? high[u] : low[u];
                p[v] = (corner >= 2) ? high[v] : low[v];
                n[axis] = sign;
                arrays.positions.insert(arrays.positions.end(), p, p + 3);
                arrays.normals.insert(arrays.normals.end(), n, n + 3);
            }
            // Wound so that the face's corners run counter-clockwise seen
            // from outside.
            if (side)
                arrays.triangles.insert(arrays.triangles.end(),
                                        {first, first + 1, first + 2, first, first + 2, first + 3});
            else
                arrays.triangles.insert(arrays.triangles.end(),
                                        {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    }
    return arrays;
}

// Radius 3 at height 3 puts the sphere's lowest point at y = 0, level with the box's base.
constexpr float kSphereCentre[3] = {-2.5f, 3.0f, 0.0f};
constexpr float kBoxLow[3] = {1.5f, 0.0f, -2.0f};
constexpr float kBoxHigh[3] = {5.0f, 5.0f, 1.5f};

} // namespace

Scene::Scene() : sphere(Sphere(3.0f, kSphereCentre, 48, 96)), box(Box(kBoxLow, kBoxHigh)) {}

bool Scene::Build(void* driver) {
    host::DriverCalls calls(driver);
    try {
        sphereResource = calls.CreateMesh(sphere, "sphere");
        boxResource = calls.CreateMesh(box, "box");
    } catch (const std::runtime_error&) {
        return false;
    }
    calls.BuildHighpolyScene(nullptr);
    return true;
}

void Scene::Record(void* driver) {
    host::DriverCalls calls(driver);
    // Looking at the scene from the front, slightly above, tilted down.
    const float pitch = 0.35f;
    host::Camera camera;
    // Rows right, up, back for a pitch of 0.35 radians: the camera looks along minus back, (0,
    // -0.343, -0.939), downward and toward minus z from its eye at (0, 9, 18).
    camera.orientation = {1, 0, 0,                               // right
                          0, std::cos(pitch), -std::sin(pitch),  // up
                          0, std::sin(pitch), std::cos(pitch)};  // back
    camera.eye = {0.0f, 9.0f, 18.0f};
    camera.nearDistance = 0.1f;
    camera.farDistance = 60.0f;
    camera.fieldOfView = 0.9f;
    calls.BeginScene(camera, {0.2f, 0.3f, 0.45f}, 1.0f);
    calls.AddMeshDraw(sphereResource, {});
    // Only the box is drawn as a mirror; the sphere takes every default draw setting.
    calls.AddMeshDraw(boxResource, {.mirror = true});

    host::Light light;
    light.position = {-8.0f, 16.0f, 10.0f};
    light.ambient = {0.12f, 0.12f, 0.14f, 1.0f};
    light.diffuse = {0.85f, 0.8f, 0.7f, 1.0f};
    light.specular = {0.6f, 0.6f, 0.6f, 1.0f};
    light.rim = {0.1f, 0.1f, 0.15f, 1.0f};
    light.back = {0.05f, 0.05f, 0.08f, 1.0f};
    light.shadowOffset = 0.01f;
    light.photonRange = 100.0f;
    // No indirect light: the photon pass stores in thread order, which would
    // make the two pictures differ by more than their arithmetic does.
    calls.AddLight(light);

    calls.SetGroundPlane({{0.0f, 0.0f, 0.0f}, 20.0f, 20.0f});
    calls.SetGroundColor({0.9f, 0.9f, 0.85f, 1.0f});
}

} // namespace reference
