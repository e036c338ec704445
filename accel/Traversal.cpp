// The ray queries: one walk of the wide tree, nearest child first (any
// order for occlusion), testing a node's eight boxes at once (AVX2) or four
// at a time (SSE) for a single ray, and so for each ray of a packet that
// crossed the node. A leaf's triangles are tested eight (AVX2) or four at a
// time against a single ray, two or one at a time against a packet's four
// rays; they are read from the soup's corner copies, or fetched from the
// host meshes as they are reached.
//
// What a caller may rely on is the nearest hit and every occlusion answer.
// Of two triangles hit at exactly the same distance either may be answered,
// and the order in which children are visited is free to change.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "accel/BoxTest.h"
#include "accel/Ray.h"
#include "accel/TreeDepth.h"
#include "accel/TriangleSoup.h"
#include "accel/TriangleTest.h"
#include "base/Vec8f.h"

namespace rt {

namespace {

enum class Query {
    Nearest,          // one ray in all lanes, nearest hit
    Occlusion,        // one ray in all lanes, any hit
    Packet,           // four rays, nearest hit of each
    OcclusionPacket,  // four rays, any hit of each
};

// Below this in all three components a direction has no usable heading.
constexpr float kShortestDirection = 0.00001f;
// Entries closer than this count as equal when ordering the children.
constexpr float kSameEntry = 0.00001f;

// Both walks read corner copies as runs of floats.
static_assert(sizeof(TriangleCorners) == 9 * sizeof(float), "a copy is nine floats");

// The corners of records first..first + group - 1 (group at most 4) by
// lane, fetched from the host meshes, the last one repeated in the lanes
// beyond.
TriangleLanes FetchFourCorners(const TriangleSoup& soup, uint32_t first, uint32_t group) {
    // Every triangle's corner indices first, then their positions: the reads
    // of four triangles wait on memory together, not one after another.
    const MeshView* views[4];
    const uint32_t* corners[4];
    for (uint32_t k = 0; k < group; ++k) {
        const TriangleRef& ref = soup.Records()[first + k];
        views[k] = &soup.Meshes()[ref.meshIndex];
        corners[k] = views[k]->PositionCorners(ref.triangleIndex);
    }
    alignas(16) float x[3][4], y[3][4], z[3][4];
    for (uint32_t k = 0; k < 4; ++k) {
        for (int c = 0; c < 3; ++c) {
            if (k >= group) {
                x[c][k] = x[c][group - 1], y[c][k] = y[c][group - 1], z[c][k] = z[c][group - 1];
                continue;
            }
            const float* p = views[k]->Position(CornerIndex(corners[k][c]));
            x[c][k] = p[0];
            y[c][k] = p[1];
            z[c][k] = p[2];
        }
    }
    TriangleLanes lanes;
    for (int c = 0; c < 3; ++c) {
        lanes.x[c] = Vec4f::Load(x[c]);
        lanes.y[c] = Vec4f::Load(y[c]);
        lanes.z[c] = Vec4f::Load(z[c]);
    }
    return lanes;
}

// A hit reads its record, which the triangle tests do not bring in: asked
// for as a leaf is reached, it arrives while they run.
void PrefetchRecords(const TriangleSoup& soup, uint32_t first) {
    _mm_prefetch(reinterpret_cast<const char*>(soup.Records() + first), _MM_HINT_T0);
}

constexpr int kWidth = WideNode::kWidth;

// The lanes of a wide node that hold a child.
int ChildLanes(const WideNode& node) {
    const auto* count = reinterpret_cast<const __m128i*>(node.count);
    const __m128i none = _mm_set1_epi32(WideNode::kNoChild);
    const auto used = [&](int half) {
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_load_si128(count + half), none)));
    };
    return used(0) | used(1) << 4;
}

// Where the rays pass through each child of a node: the children some ray
// of the query passes through, and for each the ray parameter at which the
// first of them enters it and the first leaves it. Of a packet, entry and
// exit are the least of all its rays tested, whether they cross the child
// or not: an entry no later than theirs orders the children and tells when
// one can be skipped as well, and costs no selecting. Occlusion packets
// need neither.
struct ChildCrossings {
    int children;
    // Packets: bit 8 * ray + child set when that ray crosses that child.
    uint32_t rayBits = 0;
    alignas(16) float entry[kWidth], exit[kWidth];

    // A packet's crossings from the bits of every ray's box test (laid out
    // as rayBits), keeping the lanes that hold a child.
    void SetRays(uint32_t bits, int childLanes) {
        const auto lanes = uint32_t(childLanes);
        children = int((bits | bits >> 8 | bits >> 16 | bits >> 24) & lanes);
        rayBits = bits & (lanes * 0x01010101u);
    }

    // The rays of a packet that cross `child`, one bit each.
    int RaysOf(int child) const {
        const uint32_t bits = rayBits >> child;
        return int((bits & 1) | ((bits >> 7) & 2) | ((bits >> 14) & 4) | ((bits >> 21) & 8));
    }
};

// The planes a ray of the query meets first on each axis.
SlabPlanes PlanesOf(const Ray& ray, int lane) {
    return SlabPlanes(ray.inverseX[lane], ray.inverseY[lane], ray.inverseZ[lane]);
}

// The children crossed, nearest first: by entry, and for entries this close
// by exit. Answers how many.
int NearestFirst(const ChildCrossings& crossings, int (&order)[kWidth]) {
    const auto before = [&](int a, int b) {
        if (std::fabs(crossings.entry[a] - crossings.entry[b]) < kSameEntry)
            return crossings.exit[a] < crossings.exit[b];
        return crossings.entry[a] < crossings.entry[b];
    };
    int found = 0;
    for (int children = crossings.children; children != 0; children &= children - 1) {
        const int k = std::countr_zero(static_cast<unsigned>(children));
        int at = found++;
        for (; at > 0 && before(k, order[at - 1]); --at) order[at] = order[at - 1];
        order[at] = k;
    }
    return found;
}

// The children crossed as they lie: an occlusion query wants any blocker,
// and most of its rays are not blocked and visit every child they cross.
int InLaneOrder(const ChildCrossings& crossings, int (&order)[kWidth]) {
    int found = 0;
    for (int children = crossings.children; children != 0; children &= children - 1)
        order[found++] = std::countr_zero(static_cast<unsigned>(children));
    return found;
}

constexpr bool IsOcclusion(Query query) {
    return query == Query::Occlusion || query == Query::OcclusionPacket;
}

constexpr bool IsPacket(Query query) {
    return query == Query::Packet || query == Query::OcclusionPacket;
}

// A child left for later: where the rays enter it (for a packet, no later
// than any ray that crosses it), and for packets which rays cross it.
struct PendingChild {
    WideChild child;
    float entry;
    int rays;
};

// Whether a child left for later can still change an answer: not when every
// ray that crossed it has since found a hit nearer than where it enters, nor
// when every one of them is already blocked.
template <Query query>
bool StillWanted(const PendingChild& pending, const Ray& ray) {
    if constexpr (query == Query::Nearest) {
        return pending.entry <= ray.tMax[0];
    } else if constexpr (query == Query::Packet) {
        const Vec4f crossing = Vec4f(_mm_castsi128_ps(_mm_cmpgt_epi32(
            _mm_and_si128(_mm_set1_epi32(pending.rays), _mm_setr_epi32(1, 2, 4, 8)),
            _mm_setzero_si128())));
        return LaneBits(crossing & (Vec4f(pending.entry) <= ray.tMax)) != 0;
    } else if constexpr (query == Query::OcclusionPacket) {
        return (pending.rays & ray.unblocked) != 0;
    } else {
        return true;
    }
}

} // namespace

// The walk is built twice from one source: on four lanes with SSE, which
// every x86-64 processor runs, and on eight with AVX2. Each soup walks with
// the fastest its processor has.
namespace sse {
namespace {

#include "accel/FourLaneWalk.h"
#include "accel/LeafTests.h"
#include "accel/WalkLoop.h"

} // namespace
} // namespace sse

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
namespace {

#include "accel/EightLaneWalk.h"
#include "accel/LeafTests.h"
#include "accel/WalkLoop.h"

} // namespace
} // namespace avx2
#pragma GCC pop_options

namespace {

template <Query query>
void Walk(const TriangleSoup& soup, Ray& ray) {
    if (soup.WalkInstructions() == InstructionSet::Avx2)
        avx2::Walk<query>(soup, ray);
    else
        sse::Walk<query>(soup, ray);
}

} // namespace

// A NaN origin would pass every box test and walk the whole tree.
bool TriangleSoup::CanWalk(Vec3 origin, Vec3 direction) {
    if (!IsFinite(origin) || !IsFinite(direction)) return false;
    return std::fabs(direction.x) >= kShortestDirection ||
           std::fabs(direction.y) >= kShortestDirection ||
           std::fabs(direction.z) >= kShortestDirection;
}

void TriangleSoup::TraceNearest(Vec3 origin, Vec3 direction, float maxDistance,
                                bool cullBackFaces, RayHit& hit, TriangleRef exclude) const {
    hit = RayHit{};
    if (!hasTree || !CanWalk(origin, direction)) return;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    ray.hits[0] = &hit;
    ray.exclude[0] = exclude;
    ray.cullBackFaces = cullBackFaces;
    Walk<Query::Nearest>(*this, ray);
}

void TriangleSoup::TraceOcclusion(Vec3 origin, Vec3 direction, float maxDistance,
                                  OcclusionHit& result, TriangleRef exclude) const {
    if (!hasTree || !CanWalk(origin, direction)) return;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    ray.occlusion = &result;
    ray.exclude[0] = exclude;
    Walk<Query::Occlusion>(*this, ray);
}

void TriangleSoup::TraceNearestPacket(RayPacket& packet, bool cullBackFaces) const {
    for (RayHit& hit : packet.hit) hit = RayHit{};
    for (int lane = 0; lane < 4; ++lane)
        if (!CanWalk(packet.origin[lane], packet.direction[lane])) return;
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
        if (!CanWalk(origin[lane], direction[lane])) ray.unblocked &= ~(1 << lane);
    const int traced = ray.unblocked;
    if (traced != 0) {
        Walk<Query::OcclusionPacket>(*this, ray);
    }
    return traced & ~ray.unblocked;
}

} // namespace rt
