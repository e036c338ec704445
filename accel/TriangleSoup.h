// The driver's ray-tracing geometry: one flat array that names every triangle
// of every highpoly mesh, the bounding volume hierarchy built over it, the
// scene radius, and the ray queries.
//
// Beside the tree, a scene that fits the copy budget keeps a copy of every
// triangle's corner positions in record order, so that a leaf's triangles
// lie together in memory: a walk that fetches them from the host's meshes
// waits on three reads one after another (record, corner indices,
// positions) for each. Larger scenes fetch them; the answers are the same
// floats either way.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "accel/BuildProgress.h"
#include "accel/InstructionSet.h"
#include "accel/MeshView.h"
#include "accel/RayHit.h"
#include "accel/RayPacket.h"
#include "accel/TriangleCorners.h"
#include "accel/TriangleRef.h"
#include "accel/WideNode.h"
#include "base/Bounds3.h"
#include "base/Vec3.h"
#include "platform/LargeBlock.h"

namespace rt {

struct BinaryNode;
struct BuildScratch;

class TriangleSoup {
public:
    // Where a line for a developer's debugger goes.
    using DebugOutput = std::function<void(const wchar_t*)>;

    // 2 GiB: every corner copied up to about 60 million triangles. Beyond
    // that the memory a scene takes matters more than its frame rate.
    static constexpr uint64_t kCornerCopyBudget = uint64_t{2} << 30;
    // What the copies may take on this machine: an eighth of its memory, at
    // most kCornerCopyBudget; nothing where the system does not say.
    static uint64_t CornerCopyBudget();

    TriangleSoup() = default;
    TriangleSoup(const TriangleSoup&) = delete;
    TriangleSoup& operator=(const TriangleSoup&) = delete;

    // Back to empty: no tree, no records, no meshes, counters and radius 0.
    void Clear();

    // Keeps `meshList` as its meshes, names every triangle of them (grouped
    // by mesh, in order) and measures the radius. Starts from an empty soup and leaves an empty one
    // when it fails. Throws "aborted by user" when `progress` says stop.
    void BuildSoup(std::vector<MeshView> meshList, const BuildProgress& progress,
                   const DebugOutput& debugOutput);

    // Builds the tree over the records, reordering them in place, and keeps
    // it in its wide form, with the corner copies when they take at most
    // `cornerCopyBudget` bytes. Throws on an empty soup and on a user abort;
    // a failed build leaves no tree.
    void BuildTree(const BuildProgress& progress, uint64_t cornerCopyBudget = CornerCopyBudget());

    // Whether the queries walk this ray at all: a finite origin and a finite
    // heading. Every other ray hits nothing and is never blocked.
    static bool CanWalk(Vec3 origin, Vec3 direction);

    // The nearest hit along origin + t * direction, 0 < t < maxDistance.
    // With cullBackFaces only faces whose corners run counter-clockwise as
    // seen from the origin count.
    void TraceNearest(Vec3 origin, Vec3 direction, float maxDistance, bool cullBackFaces,
                      RayHit& hit, TriangleRef exclude = kNoTriangle) const;
    // Whether anything lies along the ray before maxDistance; stops at the
    // first blocker found. `result` is left untouched when nothing is found.
    void TraceOcclusion(Vec3 origin, Vec3 direction, float maxDistance, OcclusionHit& result,
                        TriangleRef exclude = kNoTriangle) const;
    // TraceOcclusion for those of four rays whose bit is set in `lanes`, in
    // one walk: answers a bit per blocked ray. Rays that TraceOcclusion
    // would not walk (no valid origin or direction) are never blocked.
    int TraceOcclusionPacket(const Vec3 (&origin)[4], const Vec3 (&direction)[4],
                             const float (&maxDistance)[4], int lanes) const;
    // TraceNearest for four rays in one walk; one ray that CanWalk refuses leaves
    // all four answers at nothing hit.
    void TraceNearestPacket(RayPacket& packet, bool cullBackFaces) const;
    // What the queries walk with: the fastest the processor has, unless set
    // (tests check every set the processor runs).
    InstructionSet WalkInstructions() const { return walkInstructions; }
    void SetWalkInstructions(InstructionSet instructions) { walkInstructions = instructions; }

    const TriangleRef* Records() const { return records.get(); }
    uint64_t TriangleCount() const { return triangleCount; }
    const std::vector<MeshView>& Meshes() const { return meshes; }
    bool HasTree() const { return hasTree; }
    const WideTree& Tree() const { return tree; }
    // A leaf's first record; its others follow.
    const TriangleRef* RecordsOf(const WideChild& leaf) const { return records.get() + leaf.link; }
    // Whether the tree came with corner copies.
    bool HasCornerCopies() const { return static_cast<bool>(cornerCopies); }
    // The copies in record order, or null.
    const TriangleCorners* CornerCopies() const { return cornerCopies.get(); }
    // The corners of the triangle at `record`.
    TriangleCorners CornersAt(uint64_t record) const {
        if (cornerCopies) return cornerCopies[record];
        const TriangleRef& ref = records[record];
        return FetchCorners(meshes[ref.meshIndex], ref.triangleIndex);
    }
    uint32_t LeafCount() const { return leafCount; }
    uint32_t NodeCount() const { return nodeCount; }
    uint32_t TrianglesInLeaves() const { return trianglesInLeaves; }
    uint32_t ProgressInterval() const { return progressInterval; }
    // The largest distance of any corner from the world origin.
    float Radius() const { return radius; }

private:
    void DeleteTree();
    // Copies every record's corners, on every core, when they fit `budget`
    // and there is room; otherwise the walk fetches them.
    void CopyCorners(uint64_t budget);
    // `node` lies at a wide level (the root, or a node its parent's wide
    // node had no lane left to open): it becomes a leaf, or a wide node whose
    // lanes hold nodes below it. Answers what its parent's lane holds.
    WideChild BuildWideNode(BuildScratch& scratch, const BinaryNode& node,
                            const BuildProgress& progress);
    // Puts two children into at most `lanes` next lanes of `wide`: the first
    // gets half of them, or more when the second's triangles need fewer, and
    // the second what the first leaves. Answers how many lanes they took.
    int AddChildLanes(BuildScratch& scratch, const BinaryNode (&children)[2], int lanes,
                      WideNode& wide, int& lane, const BuildProgress& progress);
    // Puts `node` into at most `lanes` next lanes of `wide`: a leaf, or,
    // when one lane is all it has, a wide node of its own or, at most
    // twelve triangles, one leaf of them all, takes one; otherwise its
    // children share them. Answers how many it took.
    int AddLanes(BuildScratch& scratch, const BinaryNode& node, int lanes, WideNode& wide,
                 int& lane, const BuildProgress& progress);
    // Splits `node` down to its leaves as the build would, in the same
    // order, with no wide node for them.
    void SplitToLeaves(BuildScratch& scratch, const BinaryNode& node,
                       const BuildProgress& progress);
    // Counts `node` and reports; then makes it a leaf (answers false) or
    // splits its records between `children`.
    bool Split(BuildScratch& scratch, const BinaryNode& node, BinaryNode (&children)[2],
               const BuildProgress& progress);
    void ReportNodeProgress(const BuildProgress& progress) const;

    // triangleCount entries, null when empty.
    platform::LargeArray<TriangleRef> records;
    uint64_t triangleCount = 0;
    std::vector<MeshView> meshes;  // a record's meshIndex indexes it
    bool hasTree = false;
    // Wide nodes in the order the build made their binary nodes: depth
    // first, so that a walk down the near side reads on through memory.
    WideTree tree;
    uint32_t leafCount = 0;
    uint32_t nodeCount = 0;
    uint32_t trianglesInLeaves = 0;
    uint32_t progressInterval = 0;  // leaves between two progress reports
    // triangleCount entries in record order with the tree, or null.
    platform::LargeArray<TriangleCorners> cornerCopies;
    float radius = 0;
    InstructionSet walkInstructions = FastestInstructionSet();
    // Every corner's box, taken in record order: the tree's root, measured
    // while the records are named so that the build need not read every
    // corner again first.
    Bounds3 cornerBounds;
};

} // namespace rt
