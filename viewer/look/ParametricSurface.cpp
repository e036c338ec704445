/*
 * Samples the surface once per grid point into positions, with a closed direction reusing its
 * first row or column in place of a last one. Texture coordinates get their own full (columns + 1)
 * x (rows + 1) grid and their own index list. Each cell becomes two triangles, and any that
 * collapse are dropped from both index lists together, so the lists stay aligned.
 */
#include "viewer/look/ParametricSurface.h"

namespace viewer {


host::MeshArrays SampleSurface(const SurfaceGrid& grid,
                               const std::function<Vec3(float s, float t)>& surface) {
    // A closed direction stores one point fewer than an open one, since p(1) equals p(0): 64
    // closed columns give 64 points, 64 open ones give 65.
    const uint32_t pointColumns = grid.closedS ? grid.columns : grid.columns + 1;
    const uint32_t pointRows = grid.closedT ? grid.rows : grid.rows + 1;
    const uint32_t uvColumns = grid.columns + 1;
    host::MeshArrays mesh;
    mesh.positions.reserve(std::size_t(pointColumns) * pointRows * 3);
    for (uint32_t j = 0; j < pointRows; ++j)
        for (uint32_t i = 0; i < pointColumns; ++i) {
            const Vec3 p = surface(float(i) / grid.columns, float(j) / grid.rows);
            mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
        }
    mesh.texCoords.reserve(std::size_t(uvColumns) * (grid.rows + 1) * 2);
    for (uint32_t j = 0; j <= grid.rows; ++j)
        for (uint32_t i = 0; i <= grid.columns; ++i)
            mesh.texCoords.insert(mesh.texCoords.end(),
                                  {grid.repeatS * i / grid.columns, grid.repeatT * j / grid.rows});

    auto point = [&](uint32_t i, uint32_t j) {
        // The modulo sends index `columns` back to 0 in a closed direction; in an open one the
        // index never reaches the count, so it changes nothing.
        return (j % pointRows) * pointColumns + i % pointColumns;
    };
    auto texel = [&](uint32_t i, uint32_t j) { return j * uvColumns + i; };
    auto position = [&](uint32_t index) {
        return Vec3::Load(&mesh.positions[index * std::size_t(3)]);
    };
    auto addTriangle = [&](const uint32_t(&cell)[3][2]) {
        uint32_t corners[3], uvCorners[3];
        for (int k = 0; k < 3; ++k) {
            corners[k] = point(cell[k][0], cell[k][1]);
            uvCorners[k] = texel(cell[k][0], cell[k][1]);
        }
        const Vec3 e1 = position(corners[1]) - position(corners[0]);
        const Vec3 e2 = position(corners[2]) - position(corners[0]);
        // Collapsed or flat to within rounding: the sine of its angle is tiny.
        if (Length(Cross(e1, e2)) <= 1e-4f * Length(e1) * Length(e2)) return;
        mesh.triangles.insert(mesh.triangles.end(), corners, corners + 3);
        mesh.texCoordTriangles.insert(mesh.texCoordTriangles.end(), uvCorners, uvCorners + 3);
    };
    for (uint32_t j = 0; j < grid.rows; ++j)
        for (uint32_t i = 0; i < grid.columns; ++i) {
            // Both triangles wind (s, t) counter-clockwise, which puts their front on the dp/ds x
            // dp/dt side.
            addTriangle({{i, j}, {i + 1, j}, {i + 1, j + 1}});
            addTriangle({{i, j}, {i + 1, j + 1}, {i, j + 1}});
        }
    return mesh;
}

} // namespace viewer
