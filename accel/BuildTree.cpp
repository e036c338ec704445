// Bounding volume hierarchy by spatial-median splits: each node halves its
// box along one axis, the axes taken in turn, and falls back to halving its
// run of records when no axis separates them. No sorting: a level costs one
// pass over its records per axis tried, with in-place exchanges.
#include <algorithm>
#include <cmath>
#include <locale>
#include <new>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "accel/TreeDepth.h"
#include "accel/TriangleCorners.h"
#include "accel/TriangleSoup.h"
#include "base/Bounds3.h"

namespace rt {

// What the build reads of a record's triangle, fetched from the host once
// instead of once per level.
struct TriangleBounds {
    // The corners' smallest and largest coordinates; a NaN coordinate is
    // left out, as it is from a node's running bounds.
    Bounds3 box;
    // Along each axis the middle of the triangle's extent, the key a split
    // compares.
    float key[3];

    explicit TriangleBounds(const TriangleCorners& p) {
        for (Vec3 corner : p) box.Extend(corner);
        for (int axis = 0; axis < 3; ++axis) {
            const float smallest = std::min({p[0][axis], p[1][axis], p[2][axis]});
            const float largest = std::max({p[0][axis], p[1][axis], p[2][axis]});
            key[axis] = (smallest + largest) * 0.5f;
        }
    }
};

namespace {

constexpr float kFlatExtent = 0.000001f;  // below this an axis has no extent
constexpr float kBoxMargin = 0.0000005f;  // keeps rays grazing a face inside
constexpr uint32_t kSmallLeaf = 6;         // triangles a node keeps without splitting
// The progress text's megabytes count nodes of 36 bytes, as they were before
// they were paired on cache lines; the reports stay as hosts know them.
constexpr uint64_t kReportedNodeBytes = 36;

// The running bounds start at the first record's first corner (a NaN there
// stays) and take in every other corner. A start without a NaN lies in the
// first triangle's box and changes nothing: the corner is fetched from the
// host only when some triangle's first corner has one, which spares a
// scattered read per node when the triangles lie in many meshes.
Bounds3 BoundsOf(const TriangleRef* records, const TriangleBounds* triangles, uint32_t first,
                uint32_t last, const std::vector<MeshView>& meshes, bool nanFirstCorners) {
    Bounds3 bounds;
    if (nanFirstCorners) {
        const Vec3 start =
            FetchCorners(meshes[records[first].meshIndex], records[first].triangleIndex)[0];
        bounds = {start, start};
    }
    for (uint64_t i = first; i <= last; ++i) bounds.Extend(triangles[i].box);
    return bounds;
}

bool HasNaN(Vec3 p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); }

// Moves the records of first..last whose key along `axis` lies below `split`
// to the front, in place, their triangles' bounds along; answers the index
// of the first record left behind. Moves nothing when all keys lie on one
// side.
uint64_t Partition(TriangleRef* records, TriangleBounds* triangles, uint32_t first,
                   uint32_t last, int axis, float split) {
    uint64_t mid = first;  // 64-bit: may reach last + 1 at the last record index
    for (uint64_t i = first; i <= last; ++i) {
        if (triangles[i].key[axis] < split) {
            if (i != mid) {
                std::swap(records[i], records[mid]);
                std::swap(triangles[i], triangles[mid]);
            }
            ++mid;
        }
    }
    return mid;
}

} // namespace

void TriangleSoup::BuildTree(const BuildProgress& progress) {
    const BinaryTree binary = BuildBinaryTree(progress);
    try {
        tree = CollapseTree(binary);
    } catch (...) {
        DeleteTree();
        throw;
    }
    hasTree = true;
}

BinaryTree TriangleSoup::BuildBinaryTree(const BuildProgress& progress) {
    DeleteTree();
    if (triangleCount == 0)
        throw std::runtime_error("The highpoly model polygon set is void!(have 0 triangles)");
    progressInterval = static_cast<uint32_t>(std::max<uint64_t>(1, triangleCount / 50));
    BinaryTree binary;
    try {
        // 24 bytes per triangle (36 with the keys), freed with the build;
        // filled on every core, each entry from its own record alone.
        const platform::LargeArray<TriangleBounds> triangles(triangleCount);
        if (!triangles) throw std::bad_alloc();
        const auto count = static_cast<int64_t>(triangleCount);
        bool nanFirstCorners = false;
#pragma omp parallel for schedule(static) reduction(|| : nanFirstCorners)
        for (int64_t i = 0; i < count; ++i) {
            const TriangleCorners corners =
                FetchCorners(meshes[records[i].meshIndex], records[i].triangleIndex);
            triangles[i] = TriangleBounds(corners);
            nanFirstCorners = nanFirstCorners || HasNaN(corners[0]);
        }
        // About one pair per three triangles on scanned surfaces. The spare
        // room is never touched, and goes with the binary tree.
        binary.nodePairs.reserve(size_t(triangleCount / 3 + 1));
        BuildNode(binary, binary.root, triangles.get(), 1, 0,
                  static_cast<uint32_t>(triangleCount - 1), 0, nanFirstCorners, progress);
    } catch (...) {
        DeleteTree();
        throw;
    }
    return binary;
}

void TriangleSoup::ReportNodeProgress(const BuildProgress& progress) const {
    std::wostringstream text;
    text.imbue(std::locale::classic());  // plain digits, whatever the host's locale
    text << L"Generating nodes (" << nodeCount << L" / " << leafCount << L" - "
         << ((uint64_t{nodeCount} * kReportedNodeBytes) >> 20) << L" Mb) ...";
    const uint64_t percent = std::min<uint64_t>(uint64_t{trianglesInLeaves} * 100 / triangleCount, 100);
    if (!progress(text.str().c_str(), static_cast<uint32_t>(percent)))
        throw std::runtime_error("aborted by user");
}

void TriangleSoup::BuildNode(BinaryTree& binary, BvhNode& node, TriangleBounds* triangles,
                             uint32_t depth, uint32_t first, uint32_t last, int axis,
                             bool nanFirstCorners, const BuildProgress& progress) {
    ++nodeCount;
    if (progress && leafCount % progressInterval == 0) ReportNodeProgress(progress);

    const Bounds3 bounds = BoundsOf(records.get(), triangles, first, last, meshes, nanFirstCorners);
    const Vec3 extent = bounds.max - bounds.min;
    const bool isPoint = extent.x < kFlatExtent && extent.y < kFlatExtent && extent.z < kFlatExtent;

    if (isPoint || last - first + 1 <= kSmallLeaf || depth == kMaxTreeDepth) {
        node.countOrAxis = static_cast<int32_t>(last - first + 1);
        node.link = first;
        // Atomic, like every counter a parallel loop of the driver may share.
#pragma omp atomic
        leafCount += 1;
#pragma omp atomic
        trianglesInLeaves += last - first + 1;
    } else {
        // Spatial median: halve the box along the axes in turn until one
        // separates the records.
        auto separates = [&](uint64_t mid) { return mid != first && mid != uint64_t{last} + 1; };
        uint64_t mid = first;
        int a = axis;
        for (int attempt = 0; attempt < 3; ++attempt, a = (a + 1) % 3) {
            if (extent[a] < kFlatExtent) continue;
            mid = Partition(records.get(), triangles, first, last, a, bounds.min[a] + extent[a] * 0.5f);
            if (separates(mid)) break;
        }
        // None did (a has come back to `axis`): halve the run as it stands.
        if (!separates(mid)) mid = first + (last - first) / 2;

        node.countOrAxis = ~a;
        node.link = static_cast<uint32_t>(binary.nodePairs.size());
        binary.nodePairs.emplace_back();
        const uint32_t split = static_cast<uint32_t>(mid);
        BvhNode child;
        BuildNode(binary, child, triangles, depth + 1, first, split - 1, (a + 1) % 3,
                  nanFirstCorners, progress);
        binary.nodePairs[node.link].child[0] = child;
        child = {};
        BuildNode(binary, child, triangles, depth + 1, split, last, (a + 1) % 3,
                  nanFirstCorners, progress);
        binary.nodePairs[node.link].child[1] = child;
    }

    node.boxMin = bounds.min - Vec3(kBoxMargin, kBoxMargin, kBoxMargin);
    node.boxMax = bounds.max + Vec3(kBoxMargin, kBoxMargin, kBoxMargin);
}

} // namespace rt
