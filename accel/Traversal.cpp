// The three ray queries: one walk of the tree, near child first, testing both
// children's boxes for all four lanes at once; the leaves' triangles are
// fetched from the host meshes as they are reached.
#include <algorithm>
#include <bit>
#include <cmath>

#include "accel/BoxTest.h"
#include "accel/Ray.h"
#include "accel/TreeDepth.h"
#include "accel/TriangleSoup.h"
#include "accel/TriangleTest.h"

namespace {

enum class Query {
    Nearest,          // one ray in all lanes, nearest hit
    Occlusion,        // one ray in all lanes, any hit
    Packet,           // four rays, nearest hit of each
    OcclusionPacket,  // four rays, any hit of each
};

using MeshList = std::vector<CorvaneC_SDK_105::HostMesh*>;

// Below this in all three components a direction has no usable heading.
constexpr float kShortestDirection = 0.00001f;
// Entries closer than this count as equal when ordering the children.
constexpr float kSameEntry = 0.00001f;

// A ray that can be walked: a finite origin and a finite heading. A NaN
// origin would pass every box test and walk the whole tree.
bool IsValidRay(Vec3 origin, Vec3 d) {
    if (!IsFinite(origin) || !IsFinite(d)) return false;
    return std::fabs(d.x) >= kShortestDirection || std::fabs(d.y) >= kShortestDirection ||
           std::fabs(d.z) >= kShortestDirection;
}

bool AnyLane(Vec4f mask) { return LaneBits(mask) != 0; }

// Child 0 goes first when some lane enters it before every lane enters
// child 1; when all lanes enter both at the same distance, the child that
// some lane leaves first goes first.
bool ChildZeroIsNear(const BoxCrossing& child0, const BoxCrossing& child1) {
    const Vec4f zero(0.0f);
    const Vec4f entry0 = Max(child0.tNear, zero);
    const Vec4f entry1 = Max(child1.tNear, zero);
    if (LaneBits(Abs(entry1 - entry0) < Vec4f(kSameEntry)) == 0xF)
        return AnyLane(child0.tFar < HorizontalMin(child1.tFar));
    return AnyLane(entry0 < HorizontalMin(entry1));
}

// The order for one ray, with child 0 in lane 0 and child 1 in lane 1: the
// same comparisons as ChildZeroIsNear makes when all four lanes agree.
bool ChildZeroIsNear(const BoxCrossing& children) {
    const Vec4f entry = Max(children.tNear, Vec4f(0.0f));
    const Vec4f otherEntry = SwapPairs(entry);
    if (LaneBits(Abs(otherEntry - entry) < Vec4f(kSameEntry)) & 1)
        return LaneBits(children.tFar < SwapPairs(children.tFar)) & 1;
    return LaneBits(entry < otherEntry) & 1;
}

void TestLeafWithPacket(const TriangleSoup& soup, const BvhNode& leaf, Ray& ray) {
    const MeshList& meshes = soup.Meshes();
    const TriangleRef* ref = soup.RecordsOf(leaf);
    for (uint32_t k = 0; k < leaf.TriangleCount(); ++k, ++ref) {
        CorvaneC_SDK_105::HostMesh* mesh = meshes[ref->meshIndex];
        const TriangleCrossing crossing =
            CrossTriangle(FetchCorners(*mesh, ref->triangleIndex), ray, ray.cullBackFaces);
        for (int lanes = crossing.lanes; lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            if (*ref == ray.exclude[lane]) continue;
            const float t = crossing.t[lane];
            ray.tMax = ray.tMax.WithLane(lane, t);
            *ray.hits[lane] = {1 - (crossing.u[lane] + crossing.v[lane]), crossing.u[lane],
                               crossing.v[lane], ref->meshIndex, ref->triangleIndex, t, mesh};
        }
    }
}

// Each lane stops looking at its first blocker; the walk ends when all have.
void TestLeafWithOcclusionPacket(const TriangleSoup& soup, const BvhNode& leaf, Ray& ray) {
    const MeshList& meshes = soup.Meshes();
    const TriangleRef* ref = soup.RecordsOf(leaf);
    for (uint32_t k = 0; k < leaf.TriangleCount(); ++k, ++ref) {
        const TriangleCrossing crossing =
            CrossTriangle(FetchCorners(*meshes[ref->meshIndex], ref->triangleIndex), ray, false);
        ray.unblocked &= ~crossing.lanes;
        if (ray.unblocked == 0) return;
    }
}

// Four triangles of the leaf at a time against the one ray; the hits are
// then taken in the leaf's order, each only if nearer than those before it,
// so the answer is the one a triangle-by-triangle walk gives.
template <Query query>
void TestLeafWithSingleRay(const TriangleSoup& soup, const BvhNode& leaf, Ray& ray) {
    const MeshList& meshes = soup.Meshes();
    const bool cull = query == Query::Nearest && ray.cullBackFaces;
    const TriangleRef* first = soup.RecordsOf(leaf);
    const uint32_t count = leaf.TriangleCount();
    for (uint32_t start = 0; start < count; start += 4) {
        const uint32_t group = std::min(count - start, 4u);
        // Left uninitialised: this runs for every leaf a ray reaches.
        alignas(16) float rows[9][4];
        for (uint32_t k = 0; k < 4; ++k) {
            if (k < group) {
                const TriangleRef& ref = first[start + k];
                const TriangleCorners p = FetchCorners(*meshes[ref.meshIndex], ref.triangleIndex);
                for (int c = 0; c < 3; ++c) {
                    rows[c][k] = p[c].x;
                    rows[3 + c][k] = p[c].y;
                    rows[6 + c][k] = p[c].z;
                }
            } else {
                for (auto& row : rows) row[k] = row[group - 1];
            }
        }
        const TriangleCrossing crossing = CrossTriangle(TriangleLanes(rows), ray, cull);
        for (int lanes = crossing.lanes & ((1 << group) - 1); lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            const TriangleRef& ref = first[start + uint32_t(lane)];
            if (ref == ray.exclude[0]) continue;
            const float t = crossing.t[lane];
            if constexpr (query == Query::Occlusion) {
                ray.found = true;
                ray.tMax = Vec4f(t);
                *ray.occlusion = {ref.meshIndex, ref.triangleIndex, t, 1};
                return;
            } else {
                if (!(t < ray.tMax[0])) continue;
                ray.tMax = Vec4f(t);
                const float u = crossing.u[lane];
                const float v = crossing.v[lane];
                *ray.hits[0] = {1 - (u + v), u, v, ref.meshIndex, ref.triangleIndex, t,
                                meshes[ref.meshIndex]};
            }
        }
    }
}

template <Query query>
void Walk(const TriangleSoup& soup, Ray& ray) {
    // Far children still to visit. Each lies one level deeper than the one
    // below it, and the root is never pushed, so the depth bound suffices.
    const BvhNode* pending[kMaxTreeDepth];
    uint32_t pendingCount = 0;
    const BvhNode* node = soup.Root();
    for (;;) {
        if (node->IsLeaf()) {
            if constexpr (query == Query::Packet) {
                TestLeafWithPacket(soup, *node, ray);
            } else if constexpr (query == Query::OcclusionPacket) {
                TestLeafWithOcclusionPacket(soup, *node, ray);
                if (ray.unblocked == 0) return;
            } else {
                TestLeafWithSingleRay<query>(soup, *node, ray);
                if (query == Query::Occlusion && ray.found) return;
            }
        } else {
            const BvhNode* children = soup.ChildrenOf(*node);
            bool hit0, hit1, zeroFirst;
            if constexpr (query == Query::Packet || query == Query::OcclusionPacket) {
                // Blocked lanes of an occlusion packet look no further.
                const int lanes = query == Query::Packet ? 0xF : ray.unblocked;
                const BoxCrossing box0 = CrossBox(children[0], ray);
                const BoxCrossing box1 = CrossBox(children[1], ray);
                hit0 = (HitLanes(box0, ray) & lanes) != 0;
                hit1 = (HitLanes(box1, ray) & lanes) != 0;
                zeroFirst = hit0 && hit1 && ChildZeroIsNear(box0, box1);
            } else {
                const BoxCrossing both = CrossChildBoxes(children, ray);
                const int lanes = HitLanes(both, ray);
                hit0 = (lanes & 1) != 0;
                hit1 = (lanes & 2) != 0;
                zeroFirst = hit0 && hit1 && ChildZeroIsNear(both);
            }
            if (hit0 && hit1) {
                pending[pendingCount++] = &children[zeroFirst ? 1 : 0];
                node = &children[zeroFirst ? 0 : 1];
                continue;
            }
            if (hit0 || hit1) {
                node = &children[hit0 ? 0 : 1];
                continue;
            }
        }
        if (pendingCount == 0) return;
        node = pending[--pendingCount];
    }
}

} // namespace

void TriangleSoup::TraceNearest(Vec3 origin, Vec3 direction, float maxDistance,
                                bool cullBackFaces, RayHit& hit, TriangleRef exclude) const {
    hit = RayHit{};
    if (!hasTree || !IsValidRay(origin, direction)) return;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    ray.hits[0] = &hit;
    ray.exclude[0] = exclude;
    ray.cullBackFaces = cullBackFaces;
    Walk<Query::Nearest>(*this, ray);
}

void TriangleSoup::TraceOcclusion(Vec3 origin, Vec3 direction, float maxDistance,
                                  OcclusionHit& result, TriangleRef exclude) const {
    if (!hasTree || !IsValidRay(origin, direction)) return;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    ray.occlusion = &result;
    ray.exclude[0] = exclude;
    Walk<Query::Occlusion>(*this, ray);
}

void TriangleSoup::TraceNearestPacket(RayPacket& packet, bool cullBackFaces) const {
    for (RayHit& hit : packet.hit) hit = RayHit{};
    for (int lane = 0; lane < 4; ++lane)
        if (!IsValidRay(packet.origin[lane], packet.direction[lane])) return;
    if (!hasTree) return;
    Ray ray = Ray::Lanes(packet.origin, packet.direction, packet.maxDistance);
    for (int lane = 0; lane < 4; ++lane) {
        ray.hits[lane] = &packet.hit[lane];
        ray.exclude[lane] = packet.exclude[lane];
    }
    ray.cullBackFaces = cullBackFaces;
    Walk<Query::Packet>(*this, ray);
}

int TriangleSoup::TraceOcclusionPacket(const Vec3 (&origin)[4], const Vec3 (&direction)[4],
                                       const float (&maxDistance)[4], int lanes) const {
    if (!hasTree) return 0;
    Ray ray = Ray::Lanes(origin, direction, maxDistance);
    ray.unblocked = lanes & 0xF;
    for (int lane = 0; lane < 4; ++lane)
        if (!IsValidRay(origin[lane], direction[lane])) ray.unblocked &= ~(1 << lane);
    const int traced = ray.unblocked;
    if (traced != 0) Walk<Query::OcclusionPacket>(*this, ray);
    return traced & ~ray.unblocked;
}
