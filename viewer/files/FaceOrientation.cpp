#include "viewer/files/FaceOrientation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "viewer/files/Vec3d.h"
#include "viewer/files/VertexCorners.h"

namespace viewer {

namespace {

// An open part counts as having a clear inside when it is a scan with a few
// holes rather than a patch: enough faces, few of their edges on a border,
// and a volume, measured from its centre, of at least a share of its area to
// the power 3/2 (a sphere's is 0.094, a flat sheet's 0). Small patches, such
// as three faces of a box, can look like that too but have most edges on
// their border.
constexpr std::size_t kFewestScanFaces = 100;
constexpr double kMostBorderEdges = 0.05;  // of the part's face sides (a grid of 100 faces has 10 %)
constexpr double kClearInside = 0.01;

// What lies across each face side (face * 3 + e, the side from corner e to
// the next): no face, more than one, or one face g as g * 2 + 1 when g runs
// the side the same way (so one of the two must turn) and g * 2 when not.
constexpr uint32_t kBorder = UINT32_MAX;
constexpr uint32_t kCrowded = UINT32_MAX - 1;

// Below this many faces a loop runs on the calling thread: starting the
// thread team costs more than the work, and a file of many small parts would
// start it once a part.
constexpr std::ptrdiff_t kParallelFaces = 4096;

// Searched in parallel, from whichever end of a side has fewer faces, and
// only until a side is known to be crowded; the corners around the vertices
// are needed only for this, and their buffer, three words a face, is handed
// on in `spare`: fresh memory is slow to touch the first time.
std::vector<uint32_t> NeighboursAcrossSides(const std::vector<uint32_t>& triangles,
                                            std::size_t vertices, std::vector<uint32_t>& spare) {
    VertexCorners around = CornersAroundVertices(triangles, triangles.size(), vertices);
    const std::size_t faces = triangles.size() / 3;
    std::vector<uint32_t> across(triangles.size());
#pragma omp parallel for schedule(static) if (std::ptrdiff_t(faces) >= kParallelFaces)
    for (std::ptrdiff_t f = 0; f < std::ptrdiff_t(faces); ++f)
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = triangles[f * 3 + e], b = triangles[f * 3 + (e + 1) % 3];
            uint32_t found = kBorder;
            if (a != b) {
                const bool fromA = around.start[a + 1] - around.start[a] <=
                                   around.start[b + 1] - around.start[b];
                const uint32_t from = fromA ? a : b;
                for (uint32_t k = around.start[from]; k < around.start[from + 1]; ++k) {
                    const uint32_t g = around.corners[k] / 3;
                    if (g == uint32_t(f)) continue;
                    const uint32_t* other = &triangles[std::size_t(g) * 3];
                    for (int c = 0; c < 3; ++c) {
                        if (other[c] != a) continue;
                        const bool sameWay = other[(c + 1) % 3] == b;
                        if (!sameWay && other[(c + 2) % 3] != b) break;
                        found = found == kBorder ? g * 2 + (sameWay ? 1 : 0) : kCrowded;
                        break;
                    }
                    // A third face on the side settles it; looking on would
                    // make a pile of faces on one edge cost its size squared.
                    if (found == kCrowded) break;
                }
            }
            across[f * 3 + e] = found;
        }
    spare = std::move(around.corners);
    return across;
}

// kListed: the face's part has its faces listed in `order` for good.
enum : uint8_t { kVisited = 1, kTurned = 2, kListed = 4 };

// One connected part as the walk over shared edges finds it.
struct Part {
    std::size_t begin, end;  // its faces in `order`
    uint32_t first, last;    // its lowest and highest face
    bool decidable = true;   // every edge has at most two faces, all agree
    std::size_t borderSides = 0;  // face sides with no neighbour
};

// A part whose faces lie this close together in the file is listed again in
// the file's order, which its sums then read nearly in sequence; the walk's
// own order jumps about the part's memory. A part spread wider is left in
// the walk's order, so that listing costs at most this many steps a face.
constexpr std::size_t kMostSpreadToList = 4;

// Sums are taken over blocks of this many faces, added block after block,
// so that they do not depend on the number of threads.
constexpr std::ptrdiff_t kFacesPerSum = 1 << 14;

// The sums of terms(i, sums) over i in [begin, end).
template <std::size_t N, typename Terms>
std::array<double, N> SumInBlocks(std::ptrdiff_t begin, std::ptrdiff_t end, const Terms& terms) {
    const auto sumBlock = [&](std::ptrdiff_t block) {
        std::array<double, N> sums{};
        const std::ptrdiff_t from = begin + block * kFacesPerSum;
        for (std::ptrdiff_t i = from; i < std::min(end, from + kFacesPerSum); ++i) terms(i, sums);
        return sums;
    };
    const std::ptrdiff_t blocks = (end - begin + kFacesPerSum - 1) / kFacesPerSum;
    if (blocks <= 1) return sumBlock(0);
    std::vector<std::array<double, N>> blockSums(blocks);
#pragma omp parallel for schedule(static)
    for (std::ptrdiff_t b = 0; b < blocks; ++b) blockSums[b] = sumBlock(b);
    std::array<double, N> sums{};
    for (const std::array<double, N>& block : blockSums)
        for (std::size_t k = 0; k < N; ++k) sums[k] += block[k];
    return sums;
}

class Orienter {
public:
    explicit Orienter(host::MeshArrays& mesh)
        : mesh(mesh), faces(mesh.triangles.size() / 3),
          across(NeighboursAcrossSides(mesh.triangles, mesh.positions.size() / 3, order)),
          state(faces) {
        order.clear();
        order.reserve(faces);
    }

    std::size_t Run() {
        std::size_t turned = 0;
        for (uint32_t seed = 0; seed < faces; ++seed)
            if (state[seed] == 0) turned += Settle(Walk(seed));
        if (turned > 0) Apply();
        return turned;
    }

private:
    static constexpr std::size_t kLookAhead = 16;

    const uint32_t* Face(uint32_t f) const { return &mesh.triangles[std::size_t(f) * 3]; }
    bool IsTurned(uint32_t f) const { return (state[f] & kTurned) != 0; }

    // Visits the part of `seed`, giving each face the turn that makes it
    // agree with the face it was reached from.
    Part Walk(uint32_t seed) {
        Part part{order.size(), 0, seed, seed};
        order.push_back(seed);
        state[seed] = kVisited;
        for (std::size_t i = part.begin; i < order.size(); ++i) {
            // The walk jumps about the mesh: asking early for the sides of a
            // face queued further on, and nearer on for the states of the
            // faces across them, hides most of the wait for memory.
            if (i + 2 * kLookAhead < order.size())
                __builtin_prefetch(&across[std::size_t(order[i + 2 * kLookAhead]) * 3]);
            if (i + kLookAhead < order.size()) {
                const uint32_t* sides = &across[std::size_t(order[i + kLookAhead]) * 3];
                for (int e = 0; e < 3; ++e)
                    if (sides[e] < kCrowded) __builtin_prefetch(&state[sides[e] / 2]);
            }
            const uint32_t f = order[i];
            for (int e = 0; e < 3; ++e) {
                const uint32_t side = across[std::size_t(f) * 3 + e];
                if (side == kBorder) {
                    ++part.borderSides;
                } else if (side == kCrowded) {
                    part.decidable = false;
                } else {
                    const uint32_t neighbour = side / 2;
                    const bool turn = IsTurned(f) != ((side & 1) != 0);
                    if (state[neighbour] == 0) {
                        state[neighbour] = kVisited | (turn ? kTurned : 0);
                        order.push_back(neighbour);
                        part.last = std::max(part.last, neighbour);
                    } else if (IsTurned(neighbour) != turn) {
                        part.decidable = false;
                    }
                }
            }
        }
        part.end = order.size();
        return part;
    }

    // Marks the part's faces listed, first listing them again in the file's
    // order where they lie close: the part's faces are those visited but not
    // yet listed, as the parts before it are listed and the ones after it
    // not yet visited.
    void List(const Part& part) {
        if (std::size_t(part.last - part.first) >= kMostSpreadToList * (part.end - part.begin)) {
            for (std::size_t i = part.begin; i < part.end; ++i) state[order[i]] |= kListed;
            return;
        }
        std::size_t i = part.begin;
        for (uint32_t f = part.first; f <= part.last; ++f)
            if ((state[f] & (kVisited | kListed)) == kVisited) {
                state[f] |= kListed;
                order[i++] = f;
            }
    }

    // Leaves the part as the file has it.
    std::size_t Keep(const Part& part) {
        for (std::size_t i = part.begin; i < part.end; ++i) state[order[i]] &= ~kTurned;
        return 0;
    }

    // Chooses which way the coherent part faces; returns how many of its
    // faces end up turned.
    std::size_t Settle(const Part& part) {
        List(part);
        const std::size_t size = part.end - part.begin;
        std::size_t turned = 0;
        for (std::size_t i = part.begin; i < part.end; ++i) turned += IsTurned(order[i]);
        if (!part.decidable) return Keep(part);
        // Volume from the part's centre, in double: coordinates may be huge.
        // A closed part's volume is the same from any point: its first
        // corner then serves, and no area is needed.
        const bool closed = part.borderSides == 0;
        const std::ptrdiff_t begin = std::ptrdiff_t(part.begin), end = std::ptrdiff_t(part.end);
        Vec3d centre = PositionOf(mesh, Face(order[part.begin])[0]);
        if (!closed) {
            const auto [x, y, z] = SumInBlocks<3>(begin, end, [&](std::ptrdiff_t i, auto& sums) {
                for (int c = 0; c < 3; ++c) {
                    const Vec3d p = PositionOf(mesh, Face(order[i])[c]);
                    sums[0] += p.x, sums[1] += p.y, sums[2] += p.z;
                }
            });
            const double corners = 3.0 * double(size);
            centre = {x / corners, y / corners, z / corners};
        }
        auto [volume, area] = SumInBlocks<2>(begin, end, [&](std::ptrdiff_t i, auto& sums) {
            const uint32_t* face = Face(order[i]);
            const Vec3d p = PositionOf(mesh, face[0], centre);
            Vec3d q = PositionOf(mesh, face[1], centre), r = PositionOf(mesh, face[2], centre);
            if (IsTurned(order[i])) std::swap(q, r);
            sums[0] += Dot(p, Cross(q, r));
            if (!closed) sums[1] += Length(Cross(q - p, r - p));
        });
        volume /= 6;
        area /= 2;
        const bool scan = size >= kFewestScanFaces &&
                          double(part.borderSides) <= kMostBorderEdges * 3.0 * double(size) &&
                          std::abs(volume) >= kClearInside * area * std::sqrt(area);
        if (!closed && !scan) return Keep(part);
        if (volume >= 0) return turned;
        for (std::size_t i = part.begin; i < part.end; ++i) state[order[i]] ^= kTurned;
        return size - turned;
    }

    // Swaps the last two corners of every turned face in each index array.
    void Apply() {
        for (std::vector<uint32_t>* indices :
             {&mesh.triangles, &mesh.normalTriangles, &mesh.binormalTriangles,
              &mesh.tangentTriangles, &mesh.texCoordTriangles}) {
            if (indices->empty()) continue;
            for (std::size_t f = 0; f < faces; ++f)
                if (IsTurned(uint32_t(f))) std::swap((*indices)[f * 3 + 1], (*indices)[f * 3 + 2]);
        }
    }

    host::MeshArrays& mesh;
    const std::size_t faces;
    // Before `across`, whose search hands its buffer on to it.
    std::vector<uint32_t> order;  // faces in the order the walks reach them
    const std::vector<uint32_t> across;
    std::vector<uint8_t> state;   // kVisited, kTurned, kListed per face
};

} // namespace

std::size_t OrientFaces(host::MeshArrays& mesh) {
    // Face numbers must leave a bit free in NeighboursAcrossSides.
    if (mesh.triangles.empty() || mesh.triangles.size() / 3 >= kCrowded / 2) return 0;
    return Orienter(mesh).Run();
}

} // namespace viewer
