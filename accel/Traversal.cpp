// The three ray queries: one walk of the tree, near child first, testing both
// children's boxes for all four lanes at once; the leaves' triangles are
// fetched from the host meshes as they are reached.
#include <bit>
#include <cmath>

#include "accel/BoxTest.h"
#include "accel/Ray.h"
#include "accel/TreeDepth.h"
#include "accel/TriangleSoup.h"
#include "accel/TriangleTest.h"

namespace {

enum class Query {
    Nearest,    // one ray in all lanes, nearest hit
    Occlusion,  // one ray in all lanes, any hit
    Packet,     // four rays, nearest hit of each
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

template <Query query>
void TestLeaf(const BvhNode& leaf, const MeshList& meshes, Ray& ray) {
    constexpr int tracedLanes = query == Query::Packet ? 0xF : 0x1;
    const bool cull = query != Query::Occlusion && ray.cullBackFaces;
    const TriangleRef* ref = leaf.FirstTriangle();
    for (uint32_t k = 0; k < leaf.TriangleCount(); ++k, ++ref) {
        CorvaneC_SDK_105::HostMesh* mesh = meshes[ref->meshIndex];
        const TriangleCrossing crossing =
            CrossTriangle(FetchCorners(*mesh, ref->triangleIndex), ray, cull);
        for (int lanes = crossing.lanes & tracedLanes; lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            if (*ref == ray.exclude[lane]) continue;
            const float t = crossing.t[lane];
            if constexpr (query == Query::Occlusion) {
                ray.found = true;
                ray.tMax = Vec4f(t);
                *ray.occlusion = {ref->meshIndex, ref->triangleIndex, t, 1};
                return;
            } else {
                // A single ray fills every lane, so every lane's box test
                // takes the shorter reach.
                ray.tMax = query == Query::Packet ? ray.tMax.WithLane(lane, t) : Vec4f(t);
                const float u = crossing.u[lane];
                const float v = crossing.v[lane];
                *ray.hits[lane] = {1 - (u + v), u, v, ref->meshIndex, ref->triangleIndex, t, mesh};
            }
        }
    }
}

template <Query query>
void Walk(const BvhNode& root, const MeshList& meshes, Ray& ray) {
    // Far children still to visit. Each lies one level deeper than the one
    // below it, and the root is never pushed, so the depth bound suffices.
    const BvhNode* pending[kMaxTreeDepth];
    uint32_t pendingCount = 0;
    const BvhNode* node = &root;
    for (;;) {
        if (node->IsLeaf()) {
            TestLeaf<query>(*node, meshes, ray);
            if (query == Query::Occlusion && ray.found) return;
        } else {
            const BvhNode* children = node->Children();
            const BoxCrossing box0 = CrossBox(children[0], ray);
            const BoxCrossing box1 = CrossBox(children[1], ray);
            const bool hit0 = HitLanes(box0, ray) != 0;
            const bool hit1 = HitLanes(box1, ray) != 0;
            if (hit0 && hit1) {
                const bool zeroFirst = ChildZeroIsNear(box0, box1);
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
    if (!root || !IsValidRay(origin, direction)) return;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    ray.hits[0] = &hit;
    ray.exclude[0] = exclude;
    ray.cullBackFaces = cullBackFaces;
    Walk<Query::Nearest>(*root, meshes, ray);
}

void TriangleSoup::TraceOcclusion(Vec3 origin, Vec3 direction, float maxDistance,
                                  OcclusionHit& result, TriangleRef exclude) const {
    if (!root || !IsValidRay(origin, direction)) return;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    ray.occlusion = &result;
    ray.exclude[0] = exclude;
    Walk<Query::Occlusion>(*root, meshes, ray);
}

void TriangleSoup::TraceNearestPacket(RayPacket& packet, bool cullBackFaces) const {
    for (RayHit& hit : packet.hit) hit = RayHit{};
    for (int lane = 0; lane < 4; ++lane)
        if (!IsValidRay(packet.origin[lane], packet.direction[lane])) return;
    if (!root) return;
    Ray ray = Ray::Lanes(packet.origin, packet.direction, packet.maxDistance);
    for (int lane = 0; lane < 4; ++lane) {
        ray.hits[lane] = &packet.hit[lane];
        ray.exclude[lane] = packet.exclude[lane];
    }
    ray.cullBackFaces = cullBackFaces;
    Walk<Query::Packet>(*root, meshes, ray);
}
