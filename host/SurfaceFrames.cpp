/*
 * Derives per-vertex normals and tangent frames for a MeshArrays whose triangle lists still hold
 * plain vertex indices, before a Mesh turns them into corner values. Each function sums
 * per-triangle vectors onto the triangle's three vertices and then normalises each sum. It also
 * clears the attribute's own corner lists, so the results are read through the position corners.
 * Tangent frames read the normals, so smooth normals come first.
 */
#include "SurfaceFrames.h"

#include <cmath>
#include <vector>

#include "base/Vec3.h"

namespace host {

using rt::Vec3;


namespace {

Vec3 Unit(Vec3 v) {
    const float length = Length(v);
    // A zero vector comes back unchanged, so callers test the length to catch it.
    return length > 0 ? v * (1.0f / length) : v;
}

Vec3 AnyPerpendicular(Vec3 n) {
    // Crosses with the x axis unless |n.x| is 0.9 or more, then with y, so a unit n never meets a
    // near-parallel axis; n = (1, 0, 0) gives (0, 0, 1).
    return Unit(Cross(n, std::fabs(n.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
}

void Store(std::vector<float>& out, std::size_t index, Vec3 v) {
    out[index * 3] = v.x;
    out[index * 3 + 1] = v.y;
    out[index * 3 + 2] = v.z;
}

} // namespace

void GenerateSmoothNormals(host::MeshArrays& mesh) {
    const std::vector<float>& p = mesh.positions;
    // The sums build up in the normals array itself: a highpoly mesh needs
    // no second copy.
    mesh.normals.assign(p.size(), 0.0f);
    mesh.normalTriangles.clear();
    // A trailing group of fewer than three indices is ignored.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t* corner = &mesh.triangles[t];
        const Vec3 p0 = Vec3::Load(&p[corner[0] * std::size_t(3)]);
        const Vec3 p1 = Vec3::Load(&p[corner[1] * std::size_t(3)]);
        const Vec3 p2 = Vec3::Load(&p[corner[2] * std::size_t(3)]);
        // Twice the area, pointing out of the front face.
        const Vec3 faceNormal = Cross(p1 - p0, p2 - p0);
        for (int k = 0; k < 3; ++k) {
            float* sum = &mesh.normals[corner[k] * std::size_t(3)];
            Store(mesh.normals, corner[k], Vec3::Load(sum) + faceNormal);
        }
    }
    for (std::size_t v = 0; v < p.size() / 3; ++v) {
        const Vec3 n = Unit(Vec3::Load(&mesh.normals[v * 3]));
        // A vertex in no triangle, or only in degenerate ones, sums to zero and gets the normal
        // (0, 1, 0).
        Store(mesh.normals, v, Length(n) > 0 ? n : Vec3{0, 1, 0});
    }
}

void GenerateTangentFrames(host::MeshArrays& mesh) {
    const std::vector<float>& p = mesh.positions;
    const std::vector<float>& uv = mesh.texCoords;
    const std::vector<uint32_t>& uvCorners =
        mesh.texCoordTriangles.empty() ? mesh.triangles : mesh.texCoordTriangles;
    const std::size_t vertexCount = p.size() / 3;
    std::vector<Vec3> alongU(vertexCount), alongV(vertexCount);
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t* corner = &mesh.triangles[t];
        const uint32_t* uvCorner = &uvCorners[t];
        const Vec3 p0 = Vec3::Load(&p[corner[0] * std::size_t(3)]);
        const Vec3 e1 = Vec3::Load(&p[corner[1] * std::size_t(3)]) - p0;
        const Vec3 e2 = Vec3::Load(&p[corner[2] * std::size_t(3)]) - p0;
        const float* uv0 = &uv[uvCorner[0] * std::size_t(2)];
        const float* uv1 = &uv[uvCorner[1] * std::size_t(2)];
        const float* uv2 = &uv[uvCorner[2] * std::size_t(2)];
        const float du1 = uv1[0] - uv0[0], dv1 = uv1[1] - uv0[1];
        const float du2 = uv2[0] - uv0[0], dv2 = uv2[1] - uv0[1];
        const float determinant = du1 * dv2 - du2 * dv1;
        if (determinant == 0.0f) continue;  // the triangle has no extent in texture space
        const float inverse = 1.0f / determinant;
        // Solves e1 = du1·T + dv1·B and e2 = du2·T + dv2·B for T and B; with uv (0,0), (1,0),
        // (0,1) the determinant is 1 and u = e1, v = e2.
        const Vec3 u = (e1 * dv2 - e2 * dv1) * inverse;
        const Vec3 v = (e2 * du1 - e1 * du2) * inverse;
        for (int k = 0; k < 3; ++k) {
            alongU[corner[k]] += u;
            alongV[corner[k]] += v;
        }
    }
    mesh.tangents.assign(p.size(), 0.0f);
    mesh.binormals.assign(p.size(), 0.0f);
    mesh.tangentTriangles.clear();
    mesh.binormalTriangles.clear();
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vec3 n = Vec3::Load(&mesh.normals[i * 3]);
        // Removes the part along the normal and normalises; a tangent parallel to the normal, or
        // none at all, falls back to any perpendicular.
        Vec3 tangent = Unit(alongU[i] - n * Dot(n, alongU[i]));
        if (Length(tangent) == 0) tangent = AnyPerpendicular(n);
        // Mirrored texture coordinates flip the binormal.
        const float handedness = Dot(Cross(n, tangent), alongV[i]) < 0 ? -1.0f : 1.0f;
        Store(mesh.tangents, i, tangent);
        Store(mesh.binormals, i, Cross(n, tangent) * handedness);
    }
}

} // namespace host
