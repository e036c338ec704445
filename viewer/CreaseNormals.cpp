#include "CreaseNormals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/Vec3.h"

namespace viewer {

using host::Vec3;

namespace {

// The faces around one vertex, grouped into smooth sides by union-find over
// the edges they share. Its buffers are reused from vertex to vertex.
class Fan {
public:
    void Reset(std::size_t faces) {
        parent.resize(faces);
        for (std::size_t i = 0; i < faces; ++i) parent[i] = uint32_t(i);
        edges.clear();
    }
    uint32_t Side(uint32_t face) {
        while (parent[face] != face) face = parent[face] = parent[parent[face]];
        return face;
    }
    void Join(uint32_t a, uint32_t b) { parent[Side(a)] = Side(b); }

    // (the far vertex of an edge out of the fan's centre, the face it bounds)
    std::vector<std::pair<uint32_t, uint32_t>> edges;

private:
    std::vector<uint32_t> parent;
};

// Copies the values of one vertex to the end, for attributes stored `width`
// floats (or words) per vertex; attributes with their own corners, or none,
// stay as they are.
template <typename T>
void CopyVertex(std::vector<T>& values, std::size_t width, std::size_t vertexCount,
                bool ownCorners, uint32_t vertex) {
    if (ownCorners || values.size() != vertexCount * width) return;
    for (std::size_t i = 0; i < width; ++i) {
        const T value = values[vertex * width + i];
        values.push_back(value);
    }
}

} // namespace

void GenerateCreaseNormals(host::MeshArrays& mesh, float creaseAngleDegrees) {
    std::vector<uint32_t>& triangles = mesh.triangles;
    const std::size_t cornerCount = triangles.size() - triangles.size() % 3;
    const std::size_t originalCount = mesh.positions.size() / 3;
    const float smoothLimit = std::cos(creaseAngleDegrees * std::numbers::pi_v<float> / 180.0f);

    // Twice the face's area, pointing out of its front.
    const auto faceNormal = [&mesh, &triangles](std::size_t face) {
        const uint32_t* c = &triangles[face * 3];
        const Vec3 p0 = Vec3::Load(&mesh.positions[std::size_t(c[0]) * 3]);
        return Cross(Vec3::Load(&mesh.positions[std::size_t(c[1]) * 3]) - p0,
                     Vec3::Load(&mesh.positions[std::size_t(c[2]) * 3]) - p0);
    };

    for (std::size_t k = 0; k < cornerCount; ++k)
        if (triangles[k] >= originalCount)
            throw std::out_of_range("a triangle names vertex " + std::to_string(triangles[k]) +
                                    " of " + std::to_string(originalCount));

    // The corners at each vertex, grouped by vertex.
    std::vector<uint32_t> fanStart(originalCount + 1, 0);
    for (std::size_t k = 0; k < cornerCount; ++k) ++fanStart[triangles[k] + 1];
    for (std::size_t v = 0; v < originalCount; ++v) fanStart[v + 1] += fanStart[v];
    std::vector<uint32_t> fanCorners(cornerCount);
    {
        std::vector<uint32_t> next(fanStart.begin(), fanStart.end() - 1);
        for (std::size_t k = 0; k < cornerCount; ++k)
            fanCorners[next[triangles[k]]++] = uint32_t(k);
    }

    // Copies made for crease sides name their original, so that edges
    // through them are still recognised.
    std::vector<uint32_t> copiedFrom;
    const auto original = [&](uint32_t v) {
        return v < originalCount ? v : copiedFrom[v - originalCount];
    };

    mesh.normals.assign(originalCount * 3, 0.0f);
    mesh.normalTriangles.clear();
    Fan fan;
    // Per face of the fan: its area-weighted normal, and its unit normal (zero
    // for a face without area, which then joins no side by its angle).
    std::vector<Vec3> faceNormals, unitNormals, sideSums;
    std::vector<uint32_t> sideVertex;
    for (uint32_t v = 0; v < originalCount; ++v) {
        const uint32_t* corners = &fanCorners[fanStart[v]];
        const uint32_t faces = fanStart[v + 1] - fanStart[v];
        fan.Reset(faces);
        faceNormals.resize(faces);
        unitNormals.resize(faces);
        for (uint32_t i = 0; i < faces; ++i) {
            const uint32_t face = corners[i] / 3, at = corners[i] % 3;
            faceNormals[i] = faceNormal(face);
            const float length = Length(faceNormals[i]);
            unitNormals[i] = length > 0 ? faceNormals[i] * (1.0f / length) : Vec3{};
            fan.edges.emplace_back(original(triangles[face * 3 + (at + 1) % 3]), i);
            fan.edges.emplace_back(original(triangles[face * 3 + (at + 2) % 3]), i);
        }
        std::sort(fan.edges.begin(), fan.edges.end());
        for (std::size_t a = 0; a < fan.edges.size(); ++a)
            for (std::size_t b = a + 1;
                 b < fan.edges.size() && fan.edges[b].first == fan.edges[a].first; ++b) {
                const uint32_t faceA = fan.edges[a].second, faceB = fan.edges[b].second;
                if (Dot(unitNormals[faceA], unitNormals[faceB]) >= smoothLimit)
                    fan.Join(faceA, faceB);
            }

        // The first side keeps the vertex; faces without area join it.
        sideSums.assign(faces, Vec3{});
        sideVertex.assign(faces, UINT32_MAX);
        uint32_t keeper = UINT32_MAX;
        for (uint32_t i = 0; i < faces; ++i) {
            if (Dot(unitNormals[i], unitNormals[i]) == 0) continue;
            const uint32_t side = fan.Side(i);
            if (keeper == UINT32_MAX) {
                keeper = side;
                sideVertex[side] = v;
            }
            sideSums[side] += faceNormals[i];
        }
        for (uint32_t i = 0; i < faces; ++i) {
            const uint32_t side = Dot(unitNormals[i], unitNormals[i]) > 0 ? fan.Side(i) : keeper;
            if (side == UINT32_MAX) continue;
            if (sideVertex[side] == UINT32_MAX) {
                const std::size_t count = mesh.positions.size() / 3;
                sideVertex[side] = uint32_t(count);
                copiedFrom.push_back(v);
                CopyVertex(mesh.positions, 3, count, false, v);
                CopyVertex(mesh.colours, 1, count, false, v);
                CopyVertex(mesh.texCoords, 2, count, !mesh.texCoordTriangles.empty(), v);
                CopyVertex(mesh.tangents, 3, count, !mesh.tangentTriangles.empty(), v);
                CopyVertex(mesh.binormals, 3, count, !mesh.binormalTriangles.empty(), v);
                mesh.normals.resize(mesh.positions.size());
            }
            triangles[corners[i]] = sideVertex[side];
        }
        for (uint32_t side = 0; side < faces; ++side) {
            if (sideVertex[side] == UINT32_MAX) continue;
            const float length = Length(sideSums[side]);
            const Vec3 n = length > 0 ? sideSums[side] * (1.0f / length) : Vec3{0, 1, 0};
            float* out = &mesh.normals[std::size_t(sideVertex[side]) * 3];
            out[0] = n.x;
            out[1] = n.y;
            out[2] = n.z;
        }
        // A vertex of no face with an area still needs a unit normal.
        if (keeper == UINT32_MAX) mesh.normals[std::size_t(v) * 3 + 1] = 1;
    }
    mesh.normals.shrink_to_fit();
}

} // namespace viewer
