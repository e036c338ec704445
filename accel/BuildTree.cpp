// Bounding volume hierarchy by spatial-median splits: each node halves its
// box along one axis, the axes taken in turn, and falls back to halving its
// run of records when no axis separates them. No sorting: a level costs one
// pass over its records per axis tried, with in-place exchanges. The binary
// tree the splits describe is never stored: its nodes go straight into wide
// nodes of up to eight lanes each.
#include <algorithm>
#include <cmath>
#include <limits>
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

// What the build reads of a triangle, worked out from its corners alone.
struct TriangleBox {
    // The corners' smallest and largest coordinates, taken in corner order;
    // a NaN coordinate is left out, as it is from a node's running bounds.
    Bounds3 box;
    // The axes along which the first corner's coordinate is NaN.
    uint8_t firstCornerNaN;

    static TriangleBox Of(const TriangleCorners& p) {
        TriangleBox triangle{{}, 0};
        for (Vec3 corner : p) triangle.box.Extend(corner);
        for (int axis = 0; axis < 3; ++axis)
            if (std::isnan(p[0][axis])) triangle.firstCornerNaN |= uint8_t(1u << axis);
        return triangle;
    }
};

// A TriangleBox as TriangleBounds holds it, read in place: copied out, it
// would be spilled to the stack in the partition's loop.
struct StoredTriangle {
    const Bounds3& box;
    uint8_t firstCornerNaN;
};

// Along `axis` the middle of a triangle's extent, the key a split compares:
// NaN where the first corner is, since the smallest and the largest
// coordinate then start from it and keep it.
template <class Triangle>
float Key(const Triangle& triangle, int axis) {
    if ((triangle.firstCornerNaN & (1u << axis)) != 0) return std::numeric_limits<float>::quiet_NaN();
    return (triangle.box.min[axis] + triangle.box.max[axis]) * 0.5f;
}

// The records' triangles as every other node reads them: fetched from the
// host once instead of once per level, in two arrays alongside the records:
// 25 bytes a triangle, where one array of TriangleBox would be padded to 28.
struct TriangleBounds {
    Bounds3* box;
    uint8_t* firstCornerNaN;

    StoredTriangle At(uint64_t i) const { return {box[i], firstCornerNaN[i]}; }
    void Store(uint64_t i, const TriangleBox& triangle) const {
        box[i] = triangle.box;
        firstCornerNaN[i] = triangle.firstCornerNaN;
    }
    // The record at i has changed places with the one at mid.
    void MoveToFront(uint64_t i, uint64_t mid, const StoredTriangle&) const {
        if (i == mid) return;
        std::swap(box[i], box[mid]);
        std::swap(firstCornerNaN[i], firstCornerNaN[mid]);
    }
};

static_assert(sizeof(Bounds3) + sizeof(uint8_t) == 25, "the build's largest arrays: 25 bytes a triangle");

// The records' triangles as the root reads them: from the host's corners,
// through the records, so that a record's exchange carries its triangle.
struct HostTriangles {
    const TriangleRef* records;
    const MeshView* meshes;
    // Where the root's partition leaves the bounds of the records it moves
    // to the front, for the front half's build: it has them at hand.
    TriangleBounds front;

    TriangleBox At(uint64_t i) const {
        return TriangleBox::Of(FetchCorners(meshes[records[i].meshIndex], records[i].triangleIndex));
    }
    void MoveToFront(uint64_t, uint64_t mid, const TriangleBox& triangle) const { front.Store(mid, triangle); }
};

// The arrays of TriangleBounds. They are filled for one half of the root's
// records when the build reaches it, and the build finishes its leaves in
// record order and never reads a finished leaf's bounds again, so their
// pages go back to the system as it passes them, while the wide nodes take
// new ones: the build holds about the larger of the two, not their sum, and
// of the bounds about half.
struct BuildScratch {
    // Few calls to the system, little memory kept beyond the leaves.
    static constexpr uint64_t kDiscardStep = uint64_t{32} << 20;

    platform::LargeArray<Bounds3> boxes;
    platform::LargeArray<uint8_t> firstCornerNaN;
    uint64_t discardedTo = 0;  // records whose bounds may be gone
    uint64_t filledTo = 0;     // records whose bounds exist, or did

    explicit BuildScratch(uint64_t count) : boxes(count), firstCornerNaN(count) {}

    explicit operator bool() const { return boxes && firstCornerNaN; }
    TriangleBounds Triangles() const { return {boxes.get(), firstCornerNaN.get()}; }

    // Fills first..end - 1 on every core, each entry from its own record alone.
    void Fill(const HostTriangles& host, uint64_t first, uint64_t end) {
        const TriangleBounds triangles = Triangles();
        const auto from = static_cast<int64_t>(first), to = static_cast<int64_t>(end);
#pragma omp parallel for schedule(static)
        for (int64_t i = from; i < to; ++i) triangles.Store(uint64_t(i), host.At(uint64_t(i)));
        filledTo = end;
    }

    // Every record before `end` lies in a finished leaf.
    void PassedTo(uint64_t end) {
        if ((end - discardedTo) * sizeof(Bounds3) < kDiscardStep) return;
        boxes.Discard(discardedTo, end);
        firstCornerNaN.Discard(discardedTo, end);
        discardedTo = end;
    }
};

// A node of the binary tree while it is built: its run of records, its
// bounds (worked out as its parent split), its level (the root is 1) and
// the axis it tries first.
struct BinaryNode {
    Bounds3 bounds;
    uint32_t first, last;
    uint32_t depth;
    int axis;

    uint32_t Triangles() const { return last - first + 1; }
};

namespace {

constexpr float kFlatExtent = 0.000001f;  // below this an axis has no extent
constexpr float kBoxMargin = 0.0000005f;  // keeps rays grazing a face inside
constexpr uint32_t kSmallLeaf = 6;         // triangles a node keeps without splitting
// A lane of at most this many triangles holds them as one leaf, however the
// build splits them: a walk tests them all at once (two rounds of eight
// lanes for a single ray) rather than read one more node, which on scans too
// large for the cache is one more wait on memory.
constexpr uint32_t kLaneLeaf = 2 * kSmallLeaf;
// The progress text's megabytes count nodes of 36 bytes, as they were before
// they were paired on cache lines; the reports stay as hosts know them.
constexpr uint64_t kReportedNodeBytes = 36;
// Three times what scanned surfaces need (a wide node per 25 triangles);
// room never touched holds no memory.
constexpr uint64_t kTrianglesPerWideNode = 8;

// A node's running bounds start at its first record's first corner (a NaN
// there stays) and take in every other corner: the union of its triangles'
// boxes, but for that corner's NaN coordinates, since each of its other
// coordinates lies within the first triangle's box. So no corner need be
// read from the host again, which in a scene of many small meshes would be
// a scattered read per node.
template <class Triangles>
Bounds3 StartedAt(const Triangles& triangles, uint64_t first, Bounds3 boxes) {
    const uint8_t firstCornerNaN = triangles.At(first).firstCornerNaN;
    for (int axis = 0; axis < 3; ++axis) {
        if ((firstCornerNaN & (1u << axis)) != 0) {
            boxes.min[axis] = std::numeric_limits<float>::quiet_NaN();
            boxes.max[axis] = std::numeric_limits<float>::quiet_NaN();
        }
    }
    return boxes;
}

template <class Triangles>
Bounds3 BoxesOf(const Triangles& triangles, uint32_t first, uint32_t last) {
    Bounds3 boxes;
    for (uint64_t i = first; i <= last; ++i) boxes.Extend(triangles.At(i).box);
    return boxes;
}

// Where a partition leaves the records: the index of the first one left
// behind, and the union of the boxes on either side.
struct Halves {
    uint64_t mid;  // 64-bit: may reach last + 1 at the last record index
    Bounds3 front, back;
};

// Moves the records of first..last whose key along `axis` lies below `split`
// to the front, in place, their triangles' bounds along. Moves nothing when
// all keys lie on one side.
template <class Triangles>
Halves Partition(TriangleRef* records, const Triangles& triangles, uint32_t first, uint32_t last,
                 int axis, float split) {
    // Locals, not the answer's fields, so that the unions stay in registers.
    uint64_t mid = first;
    Bounds3 front, back;
    for (uint64_t i = first; i <= last; ++i) {
        const auto triangle = triangles.At(i);
        if (Key(triangle, axis) < split) {
            // Before the exchange, which may move another triangle to i.
            front.Extend(triangle.box);
            if (i != mid) std::swap(records[i], records[mid]);
            triangles.MoveToFront(i, mid, triangle);
            ++mid;
        } else {
            back.Extend(triangle.box);
        }
    }
    return {mid, front, back};
}

// Spatial median: halves the node's box along the axes in turn until one
// separates its records. Answers false when none did and the run was
// halved as it stood.
template <class Triangles>
bool Divide(TriangleRef* records, const Triangles& triangles, const BinaryNode& node,
            BinaryNode (&children)[2]) {
    const Bounds3& bounds = node.bounds;
    const uint32_t first = node.first, last = node.last;
    const Vec3 extent = bounds.max - bounds.min;
    auto separates = [&](uint64_t mid) { return mid != first && mid != uint64_t{last} + 1; };
    Halves halves{first, {}, {}};
    int a = node.axis;
    for (int attempt = 0; attempt < 3; ++attempt, a = (a + 1) % 3) {
        if (extent[a] < kFlatExtent) continue;
        halves = Partition(records, triangles, first, last, a, bounds.min[a] + extent[a] * 0.5f);
        if (separates(halves.mid)) break;
    }
    const bool partitioned = separates(halves.mid);
    if (!partitioned) {
        // None did (a has come back to `axis`): halve the run as it stands.
        halves.mid = first + (last - first) / 2;
        halves.front = BoxesOf(triangles, first, static_cast<uint32_t>(halves.mid - 1));
        halves.back = BoxesOf(triangles, static_cast<uint32_t>(halves.mid), last);
    }
    const auto split = static_cast<uint32_t>(halves.mid);
    const int next = (a + 1) % 3;
    children[0] = {StartedAt(triangles, first, halves.front), first, split - 1, node.depth + 1, next};
    children[1] = {StartedAt(triangles, split, halves.back), split, last, node.depth + 1, next};
    return partitioned;
}

WideChild LeafOf(const BinaryNode& node) {
    return {static_cast<int32_t>(node.Triangles()), node.first};
}

// The one place that knows how a lane is stored.
void SetLane(WideNode& node, int lane, const Bounds3& bounds, WideChild child) {
    const Vec3 margin(kBoxMargin, kBoxMargin, kBoxMargin);
    const Vec3 boxMin = bounds.min - margin;
    const Vec3 boxMax = bounds.max + margin;
    node.minX[lane] = boxMin.x;
    node.minY[lane] = boxMin.y;
    node.minZ[lane] = boxMin.z;
    node.maxX[lane] = boxMax.x;
    node.maxY[lane] = boxMax.y;
    node.maxZ[lane] = boxMax.z;
    node.count[lane] = child.count;
    node.link[lane] = child.link;
}

} // namespace

void TriangleSoup::BuildTree(const BuildProgress& progress, uint64_t cornerCopyBudget) {
    DeleteTree();
    if (triangleCount == 0)
        throw std::runtime_error("The highpoly model polygon set is void!(have 0 triangles)");
    progressInterval = static_cast<uint32_t>(std::max<uint64_t>(1, triangleCount / 50));
    try {
        // Freed with the build.
        BuildScratch scratch(triangleCount);
        if (!scratch) throw std::bad_alloc();
        tree.nodes.reserve(size_t(triangleCount / kTrianglesPerWideNode + 1));
        const HostTriangles host{records.get(), meshes.data(), scratch.Triangles()};
        const auto last = static_cast<uint32_t>(triangleCount - 1);
        const BinaryNode root{StartedAt(host, 0, cornerBounds), 0, last, 1, 0};
        tree.root = BuildWideNode(scratch, root, progress);
    } catch (...) {
        DeleteTree();
        throw;
    }
    CopyCorners(cornerCopyBudget);
    hasTree = true;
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

WideChild TriangleSoup::BuildWideNode(BuildScratch& scratch, const BinaryNode& node,
                                      const BuildProgress& progress) {
    BinaryNode children[2];
    if (!Split(scratch, node, children, progress)) return LeafOf(node);
    // Taken before the wide nodes below it: depth first, so that a walk
    // down the near side reads on through memory.
    const auto index = static_cast<uint32_t>(tree.nodes.size());
    tree.nodes.emplace_back();
    WideNode wide;
    int lane = 0;
    AddChildLanes(scratch, children, WideNode::kWidth, wide, lane, progress);
    tree.nodes[index] = wide;
    return {WideChild::kInner, index};
}

int TriangleSoup::AddChildLanes(BuildScratch& scratch, const BinaryNode (&children)[2], int lanes,
                                WideNode& wide, int& lane, const BuildProgress& progress) {
    // The second child holds at least a leaf per kSmallLeaf triangles; when
    // that is fewer lanes than half, the first may take the rest.
    const uint32_t second = children[1].Triangles();
    const auto secondNeeds =
        static_cast<int>(std::min<uint32_t>((second + kSmallLeaf - 1) / kSmallLeaf, uint32_t(lanes)));
    const int firstGets = std::clamp(lanes - secondNeeds, lanes / 2, lanes - 1);
    const int front = AddLanes(scratch, children[0], firstGets, wide, lane, progress);
    return front + AddLanes(scratch, children[1], lanes - front, wide, lane, progress);
}

int TriangleSoup::AddLanes(BuildScratch& scratch, const BinaryNode& node, int lanes, WideNode& wide,
                           int& lane, const BuildProgress& progress) {
    if (lanes == 1) {
        WideChild child;
        if (node.Triangles() <= kLaneLeaf) {
            SplitToLeaves(scratch, node, progress);
            child = LeafOf(node);
        } else {
            child = BuildWideNode(scratch, node, progress);
        }
        SetLane(wide, lane++, node.bounds, child);
        return 1;
    }
    BinaryNode children[2];
    if (!Split(scratch, node, children, progress)) {
        SetLane(wide, lane++, node.bounds, LeafOf(node));
        return 1;
    }
    return AddChildLanes(scratch, children, lanes, wide, lane, progress);
}

void TriangleSoup::SplitToLeaves(BuildScratch& scratch, const BinaryNode& node,
                                 const BuildProgress& progress) {
    BinaryNode children[2];
    if (!Split(scratch, node, children, progress)) return;
    SplitToLeaves(scratch, children[0], progress);
    SplitToLeaves(scratch, children[1], progress);
}

bool TriangleSoup::Split(BuildScratch& scratch, const BinaryNode& node, BinaryNode (&children)[2],
                         const BuildProgress& progress) {
    ++nodeCount;
    if (progress && leafCount % progressInterval == 0) ReportNodeProgress(progress);

    const Bounds3& bounds = node.bounds;
    const uint32_t first = node.first, last = node.last;
    const Vec3 extent = bounds.max - bounds.min;
    const bool isPoint = extent.x < kFlatExtent && extent.y < kFlatExtent && extent.z < kFlatExtent;

    if (isPoint || node.Triangles() <= kSmallLeaf || node.depth == kMaxTreeDepth) {
        // Atomic, like every counter a parallel loop of the driver may share.
#pragma omp atomic
        leafCount += 1;
#pragma omp atomic
        trianglesInLeaves += node.Triangles();
        scratch.PassedTo(uint64_t{last} + 1);
        return false;
    }
    const HostTriangles host{records.get(), meshes.data(), scratch.Triangles()};
    if (node.depth == 1) {
        // Before any bounds exist: the partition keeps the front half's,
        // the back half gets them only when the build reaches it.
        if (Divide(records.get(), host, node, children)) scratch.filledTo = children[1].first;
        return true;
    }
    if (first >= scratch.filledTo) scratch.Fill(host, first, uint64_t{last} + 1);
    Divide(records.get(), scratch.Triangles(), node, children);
    return true;
}

} // namespace rt
