#include "viewer/files/CreaseNormals.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#include "base/Vec3.h"
#include "viewer/files/Vec3d.h"
#include "viewer/files/VertexCorners.h"

namespace viewer {

using rt::Vec3;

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

// Vertices are split a block at a time, blocks in parallel; each block lists
// its copies in vertex order, so that numbering them block after block gives
// the numbers one pass over the vertices would.
constexpr uint32_t kVerticesPerBlock = 4096;

// Copies the values of the given vertices to the end, for attributes stored
// `width` floats (or words) per vertex; attributes with their own corners, or
// none, stay as they are.
template <typename T>
void CopyVertices(std::vector<T>& values, std::size_t width, std::size_t vertexCount,
                  bool ownCorners, const std::vector<uint32_t>& copiedFrom) {
    if (ownCorners || values.size() != vertexCount * width) return;
    values.resize((vertexCount + copiedFrom.size()) * width);
#pragma omp parallel for schedule(static) if (copiedFrom.size() > kVerticesPerBlock)
    for (std::size_t c = 0; c < copiedFrom.size(); ++c)
        for (std::size_t i = 0; i < width; ++i)
            values[(vertexCount + c) * width + i] = values[std::size_t(copiedFrom[c]) * width + i];
}

struct BlockCopies {
    std::vector<uint32_t> copiedFrom;
    std::vector<Vec3> normals;
    // (a corner that names a copy, the copy's place in this block's list)
    std::vector<std::pair<uint32_t, uint32_t>> movedCorners;
};

// Splits vertices into their smooth sides, with buffers reused from vertex to
// vertex.
class VertexSplitter {
public:
    VertexSplitter(const host::MeshArrays& mesh, float smoothLimit)
        : mesh(mesh), smoothLimit(smoothLimit) {}

    // Writes the normal of the side that keeps `v` and adds the other sides,
    // and the corners on them, to `copies`.
    void Split(uint32_t v, const uint32_t* corners, uint32_t faces, float* normalOfV,
               BlockCopies& copies) {
        // With edges of about 1e10 and more a face's float normal (its length),
        // or a side's sum, overflows; only then is the fan grouped again from
        // normals worked out in double, so that every other fan keeps its bits.
        if (!GroupIntoSides(corners, faces, false)) GroupIntoSides(corners, faces, true);
        // A vertex of no face with an area still needs a unit normal.
        if (keeper == UINT32_MAX) {
            normalOfV[1] = 1;
            return;
        }
        for (uint32_t i = 0; i < faces; ++i) {
            const uint32_t side = Dot(unitNormals[i], unitNormals[i]) > 0 ? fan.Side(i) : keeper;
            if (sideCopy[side] == kNoCopy) {
                sideCopy[side] = uint32_t(copies.copiedFrom.size());
                copies.copiedFrom.push_back(v);
                copies.normals.push_back(SideNormal(side));
            }
            if (sideCopy[side] != kKept) copies.movedCorners.emplace_back(corners[i], sideCopy[side]);
        }
        const Vec3 n = SideNormal(keeper);
        normalOfV[0] = n.x;
        normalOfV[1] = n.y;
        normalOfV[2] = n.z;
    }

private:
    static constexpr uint32_t kNoCopy = UINT32_MAX, kKept = UINT32_MAX - 1;
    static constexpr std::size_t kPairedFaces = 16;

    // Groups the fan's faces into smooth sides and sums each side's normals;
    // the first side with an area keeps the vertex. With `scaled` the face
    // normals come from double and are scaled by one power of two for the
    // whole fan, which keeps their ratios and their directions. Returns false
    // when a face normal or a side's sum is not finite.
    bool GroupIntoSides(const uint32_t* corners, uint32_t faces, bool scaled) {
        fan.Reset(faces);
        faceNormals.resize(faces);
        unitNormals.resize(faces);
        const double scale = scaled ? FanScale(corners, faces) : 1;
        const std::vector<uint32_t>& triangles = mesh.triangles;
        for (uint32_t i = 0; i < faces; ++i) {
            const uint32_t face = corners[i] / 3, at = corners[i] % 3;
            faceNormals[i] = scaled ? ScaledFaceNormal(face, scale) : FaceNormal(face);
            const float length = Length(faceNormals[i]);
            if (!scaled && !std::isfinite(length)) return false;
            // A face without area, or with a coordinate that is not a number,
            // has no direction to join by.
            const bool hasDirection = length > 0 && std::isfinite(length);
            if (!hasDirection) faceNormals[i] = Vec3{};
            unitNormals[i] = hasDirection ? faceNormals[i] * (1.0f / length) : Vec3{};
            fan.edges.emplace_back(triangles[face * 3 + (at + 1) % 3], i);
            fan.edges.emplace_back(triangles[face * 3 + (at + 2) % 3], i);
        }
        if (faces <= kPairedFaces / 2) {
            JoinEveryPair(faces);
        } else {
            std::sort(fan.edges.begin(), fan.edges.end());
            for (std::size_t first = 0, end; first < fan.edges.size(); first = end) {
                end = first + 1;
                while (end < fan.edges.size() && fan.edges[end].first == fan.edges[first].first)
                    ++end;
                JoinAlongEdge(first, end);
            }
        }

        // Faces without area join the keeper's side later.
        sideSums.assign(faces, Vec3{});
        sideCopy.assign(faces, kNoCopy);
        keeper = UINT32_MAX;
        for (uint32_t i = 0; i < faces; ++i) {
            if (Dot(unitNormals[i], unitNormals[i]) == 0) continue;
            const uint32_t side = fan.Side(i);
            if (keeper == UINT32_MAX) {
                keeper = side;
                sideCopy[side] = kKept;
            }
            sideSums[side] += faceNormals[i];
        }
        if (scaled) return true;
        // A length is finite where its square is.
        return std::all_of(sideSums.begin(), sideSums.end(),
                           [](Vec3 sum) { return std::isfinite(Dot(sum, sum)); });
    }

    // The face's normal in double.
    Vec3d DoubleFaceNormal(std::size_t face) const {
        const uint32_t* c = &mesh.triangles[face * 3];
        const Vec3d p = PositionOf(mesh, c[0]);
        return Cross(PositionOf(mesh, c[1]) - p, PositionOf(mesh, c[2]) - p);
    }

    // A power of two that brings the fan's longest finite normal, and so the
    // rest, to at most 1: every side's sum is then a float too.
    double FanScale(const uint32_t* corners, uint32_t faces) const {
        double longest = 0;
        for (uint32_t i = 0; i < faces; ++i) {
            const double length = Length(DoubleFaceNormal(corners[i] / 3));
            if (std::isfinite(length)) longest = std::max(longest, length);
        }
        int exponent = 0;
        std::frexp(longest, &exponent);
        return std::ldexp(1.0, -exponent);
    }

    Vec3 ScaledFaceNormal(std::size_t face, double scale) const {
        const Vec3d n = DoubleFaceNormal(face);
        return {float(n.x * scale), float(n.y * scale), float(n.z * scale)};
    }

    // In a fan this small no edge has more than kPairedFaces faces, so that
    // JoinAlongEdge would compare every pair on each edge: the same sides
    // come from comparing the pairs of faces that share an edge, without
    // sorting the edges (most fans of a surface are this small).
    void JoinEveryPair(uint32_t faces) {
        const auto& edges = fan.edges;  // a face's two edges side by side
        for (uint32_t a = 0; a < faces; ++a)
            for (uint32_t b = a + 1; b < faces; ++b) {
                const uint32_t a0 = edges[2 * a].first, a1 = edges[2 * a + 1].first;
                const uint32_t b0 = edges[2 * b].first, b1 = edges[2 * b + 1].first;
                if ((a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1) &&
                    Dot(unitNormals[a], unitNormals[b]) >= smoothLimit)
                    fan.Join(a, b);
            }
    }

    // Joins the faces of fan.edges[first, end), which share one edge, where
    // they meet without a crease: every pair of them on a surface, where an
    // edge has one or two faces. Past kPairedFaces faces on one edge (a pile
    // of copies, never a surface) each face is compared with the first face
    // of every side found so far, so that a pile costs linear time: sides
    // whose first faces are all more than the crease angle apart are few.
    // Faces without area join no side by their angle, and are left out of
    // that list, which they would grow by one each.
    void JoinAlongEdge(std::size_t first, std::size_t end) {
        const auto smooth = [&](std::size_t a, std::size_t b) {
            return Dot(unitNormals[fan.edges[a].second], unitNormals[fan.edges[b].second]) >=
                   smoothLimit;
        };
        if (end - first <= kPairedFaces) {
            for (std::size_t a = first; a < end; ++a)
                for (std::size_t b = a + 1; b < end; ++b)
                    if (smooth(a, b)) fan.Join(fan.edges[a].second, fan.edges[b].second);
            return;
        }
        sideFirsts.clear();
        for (std::size_t a = first; a < end; ++a) {
            if (Dot(unitNormals[fan.edges[a].second], unitNormals[fan.edges[a].second]) == 0)
                continue;
            const auto side = std::find_if(sideFirsts.begin(), sideFirsts.end(),
                                           [&](std::size_t b) { return smooth(a, b); });
            if (side == sideFirsts.end())
                sideFirsts.push_back(a);
            else
                fan.Join(fan.edges[a].second, fan.edges[*side].second);
        }
    }

    // Twice the face's area, pointing out of its front.
    Vec3 FaceNormal(std::size_t face) const {
        const uint32_t* c = &mesh.triangles[face * 3];
        const Vec3 p0 = Vec3::Load(&mesh.positions[std::size_t(c[0]) * 3]);
        return Cross(Vec3::Load(&mesh.positions[std::size_t(c[1]) * 3]) - p0,
                     Vec3::Load(&mesh.positions[std::size_t(c[2]) * 3]) - p0);
    }

    Vec3 SideNormal(uint32_t side) const {
        const float length = Length(sideSums[side]);
        return length > 0 ? sideSums[side] * (1.0f / length) : Vec3{0, 1, 0};
    }

    const host::MeshArrays& mesh;
    const float smoothLimit;
    Fan fan;
    // Per face of the fan: its area-weighted normal, and its unit normal (zero
    // for a face without area, which then joins no side by its angle).
    std::vector<Vec3> faceNormals, unitNormals, sideSums;
    std::vector<uint32_t> sideCopy;
    std::vector<std::size_t> sideFirsts;  // JoinAlongEdge's, kept for its buffer
    uint32_t keeper = UINT32_MAX;         // the side that keeps the vertex
};

} // namespace

void GenerateCreaseNormals(host::MeshArrays& mesh, float creaseAngleDegrees) {
    std::vector<uint32_t>& triangles = mesh.triangles;
    const std::size_t cornerCount = triangles.size() - triangles.size() % 3;
    const std::size_t originalCount = mesh.positions.size() / 3;
    const float smoothLimit = std::cos(creaseAngleDegrees * std::numbers::pi_v<float> / 180.0f);

    // The fan of faces around each vertex, as the corners at it.
    VertexCorners around = CornersAroundVertices(triangles, cornerCount, originalCount);

    mesh.normals.assign(originalCount * 3, 0.0f);
    mesh.normalTriangles.clear();
    const std::size_t blockCount = (originalCount + kVerticesPerBlock - 1) / kVerticesPerBlock;
    std::vector<BlockCopies> blocks(blockCount);
    bool outOfMemory = false;
    // A mesh of one block (most parts of a many-part file) is split on this
    // thread: starting a team costs more than such a block.
#pragma omp parallel if (blockCount > 1)
    {
        VertexSplitter splitter(mesh, smoothLimit);
#pragma omp for schedule(dynamic)
        for (std::size_t b = 0; b < blockCount; ++b) {
            // No exception may leave the parallel region.
            try {
                const std::size_t end = std::min(originalCount, (b + 1) * kVerticesPerBlock);
                for (std::size_t v = b * kVerticesPerBlock; v < end; ++v)
                    splitter.Split(uint32_t(v), around.corners.data() + around.start[v],
                                   around.start[v + 1] - around.start[v], &mesh.normals[v * 3],
                                   blocks[b]);
            } catch (const std::bad_alloc&) {
#pragma omp atomic write
                outOfMemory = true;
            }
        }
    }
    if (outOfMemory) throw std::bad_alloc();
    around = {};

    std::vector<uint32_t> copiedFrom;
    std::vector<Vec3> copyNormals;
    for (BlockCopies& block : blocks) {
        const uint32_t firstCopy = uint32_t(originalCount + copiedFrom.size());
        for (const auto& [corner, copy] : block.movedCorners) triangles[corner] = firstCopy + copy;
        copiedFrom.insert(copiedFrom.end(), block.copiedFrom.begin(), block.copiedFrom.end());
        copyNormals.insert(copyNormals.end(), block.normals.begin(), block.normals.end());
        block = {};
    }

    CopyVertices(mesh.positions, 3, originalCount, false, copiedFrom);
    CopyVertices(mesh.colours, 1, originalCount, false, copiedFrom);
    CopyVertices(mesh.texCoords, 2, originalCount, !mesh.texCoordTriangles.empty(), copiedFrom);
    CopyVertices(mesh.tangents, 3, originalCount, !mesh.tangentTriangles.empty(), copiedFrom);
    CopyVertices(mesh.binormals, 3, originalCount, !mesh.binormalTriangles.empty(), copiedFrom);
    mesh.normals.resize(mesh.positions.size());
    for (std::size_t c = 0; c < copyNormals.size(); ++c) {
        float* out = &mesh.normals[(originalCount + c) * 3];
        out[0] = copyNormals[c].x;
        out[1] = copyNormals[c].y;
        out[2] = copyNormals[c].z;
    }
}

} // namespace viewer
