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

// The corners of records first..first + group - 1 fetched from the host
// meshes, as GatherFourCorners.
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

// The corners of records first..first + group - 1 (group at most 4) by
// lane, the last one repeated in the lanes beyond. Inlined: as a call its
// answer went through memory.
[[gnu::always_inline]] inline TriangleLanes GatherFourCorners(const TriangleSoup& soup,
                                                              uint32_t first, uint32_t group) {
    static_assert(sizeof(TriangleCorners) == 9 * sizeof(float), "a copy is nine floats");
    const TriangleCorners* copies = soup.CornerCopies();
    if (!copies) return FetchFourCorners(soup, first, group);
    // Each copy as three loads (x0 y0 z0 x1, y1 z1 x2 y2, z1 x2 y2 z2),
    // turned about in registers: put into memory a float at a time and read
    // back four at a time, every read would wait on the writes.
    __m128 a[4], b[4], c[4];
    for (uint32_t k = 0; k < 4; ++k) {
        const auto* p = reinterpret_cast<const float*>(copies + first + std::min(k, group - 1));
        a[k] = _mm_loadu_ps(p);
        b[k] = _mm_loadu_ps(p + 4);
        c[k] = _mm_loadu_ps(p + 5);
    }
    _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
    _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
    _MM_TRANSPOSE4_PS(c[0], c[1], c[2], c[3]);
    TriangleLanes lanes;
    lanes.x[0] = Vec4f(a[0]), lanes.y[0] = Vec4f(a[1]), lanes.z[0] = Vec4f(a[2]);
    lanes.x[1] = Vec4f(a[3]), lanes.y[1] = Vec4f(b[0]), lanes.z[1] = Vec4f(b[1]);
    lanes.x[2] = Vec4f(b[2]), lanes.y[2] = Vec4f(b[3]), lanes.z[2] = Vec4f(c[3]);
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

// A child left for later: where the first ray to cross it enters it, and
// for packets which rays cross it.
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

constexpr int kLanes = 4;

RayLanes<Vec4f> SpreadRay(const Ray& ray) { return LanesOf(ray); }

[[gnu::always_inline]] inline TriangleLanes GatherCorners(const TriangleSoup& soup,
                                                         uint32_t first, uint32_t group) {
    return GatherFourCorners(soup, first, group);
}

// One triangle, in every lane.
TriangleLanes GatherPacketTriangles(const TriangleSoup& soup, uint32_t first, uint32_t) {
    return SpreadCorners(soup.CornersAt(first));
}

// What the box tests read of a single ray, made once a walk.
struct SingleRay {
    SlabPlanes planes;

    explicit SingleRay(const Ray& ray) : planes(PlanesOf(ray, 0)) {}
};

// Each ray of a packet spread over four lanes, made once a walk for the
// box tests, with the planes it meets first on each axis.
struct PacketRays {
    Vec4f originX[4], originY[4], originZ[4], inverseX[4], inverseY[4], inverseZ[4];
    SlabPlanes planes[4];

    explicit PacketRays(const Ray& ray) {
        for (int lane = 0; lane < 4; ++lane) {
            planes[lane] = PlanesOf(ray, lane);
            originX[lane] = Vec4f(ray.originX[lane]);
            originY[lane] = Vec4f(ray.originY[lane]);
            originZ[lane] = Vec4f(ray.originZ[lane]);
            inverseX[lane] = Vec4f(ray.inverseX[lane]);
            inverseY[lane] = Vec4f(ray.inverseY[lane]);
            inverseZ[lane] = Vec4f(ray.inverseZ[lane]);
        }
    }
};

// A single ray in every lane: four boxes in one test. Inlined, like the
// packet form below: each runs once per node visited, and as a call its
// answer went through memory (5-6 % of a walk's time).
[[gnu::always_inline]] inline void CrossChildren(const WideNode& node, const Ray& ray,
                                                 const SingleRay& single,
                                                 ChildCrossings& crossings) {
    int children = 0;
    for (int firstLane = 0; firstLane < kWidth; firstLane += 4) {
        const BoxCrossing boxes =
            CrossChildBoxes(node, firstLane, single.planes, ray.originX, ray.originY, ray.originZ,
                            ray.inverseX, ray.inverseY, ray.inverseZ, ray.tMax);
        children |= LaneBits(boxes.HitMask()) << firstLane;
        boxes.tNear.Store(crossings.entry + firstLane);
        boxes.tFar.Store(crossings.exit + firstLane);
    }
    crossings.children = children & ChildLanes(node);
}

// The rays of a packet in `lanes`, one after the other: a child counts as
// crossed when one of them crosses it.
template <Query query>
[[gnu::always_inline]] inline void CrossChildren(const WideNode& node, const Ray& ray,
                                                 const PacketRays& rays, int lanes,
                                                 ChildCrossings& crossings) {
    const Vec4f none(std::numeric_limits<float>::infinity());
    Vec4f entry[2] = {none, none}, exit[2] = {none, none};
    alignas(16) float tMax[4];
    ray.tMax.Store(tMax);
    uint32_t rayBits = 0;
    for (; lanes != 0; lanes &= lanes - 1) {
        const int lane = std::countr_zero(static_cast<unsigned>(lanes));
        for (int half = 0; half < 2; ++half) {
            const BoxCrossing boxes = CrossChildBoxes(
                node, 4 * half, rays.planes[lane], rays.originX[lane], rays.originY[lane],
                rays.originZ[lane], rays.inverseX[lane], rays.inverseY[lane], rays.inverseZ[lane],
                Vec4f(tMax[lane]));
            rayBits |= uint32_t(LaneBits(boxes.HitMask())) << (8 * lane + 4 * half);
            if constexpr (!IsOcclusion(query)) {
                entry[half] = Min(boxes.tNear, entry[half]);
                exit[half] = Min(boxes.tFar, exit[half]);
            }
        }
    }
    crossings.SetRays(rayBits, ChildLanes(node));
    if constexpr (!IsOcclusion(query)) {
        for (int half = 0; half < 2; ++half) {
            entry[half].Store(crossings.entry + 4 * half);
            exit[half].Store(crossings.exit + 4 * half);
        }
    }
}

#include "accel/LeafTests.h"
#include "accel/WalkLoop.h"

} // namespace
} // namespace sse

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
namespace {

constexpr int kLanes = 8;

// The ray's four lanes in both halves: a single ray in all eight lanes, or
// a packet beside itself.
RayLanes<Vec8f> SpreadRay(const Ray& ray) {
    const auto twice = [](Vec4f lanes) { return Vec8f(lanes, lanes); };
    return {twice(ray.originX),    twice(ray.originY),    twice(ray.originZ), twice(ray.directionX),
            twice(ray.directionY), twice(ray.directionZ), twice(ray.tMax)};
}

// _MM_TRANSPOSE4_PS in each half of four registers at once.
[[gnu::always_inline]] inline void TurnAbout(__m256 (&rows)[4]) {
    const __m256 t0 = _mm256_unpacklo_ps(rows[0], rows[1]), t1 = _mm256_unpacklo_ps(rows[2], rows[3]);
    const __m256 t2 = _mm256_unpackhi_ps(rows[0], rows[1]), t3 = _mm256_unpackhi_ps(rows[2], rows[3]);
    rows[0] = _mm256_shuffle_ps(t0, t1, 0x44);
    rows[1] = _mm256_shuffle_ps(t0, t1, 0xEE);
    rows[2] = _mm256_shuffle_ps(t2, t3, 0x44);
    rows[3] = _mm256_shuffle_ps(t2, t3, 0xEE);
}

TriangleLanesOf<Vec8f> Join(const TriangleLanes& low, const TriangleLanes& high) {
    TriangleLanesOf<Vec8f> lanes;
    for (int c = 0; c < 3; ++c) {
        lanes.x[c] = Vec8f(low.x[c], high.x[c]);
        lanes.y[c] = Vec8f(low.y[c], high.y[c]);
        lanes.z[c] = Vec8f(low.z[c], high.z[c]);
    }
    return lanes;
}

// Up to eight triangles, the last repeated in the lanes beyond. Copies are
// turned about as GatherFourCorners turns four, the second four in the
// upper halves of the same registers.
[[gnu::always_inline]] inline TriangleLanesOf<Vec8f> GatherCorners(const TriangleSoup& soup,
                                                                   uint32_t first, uint32_t group) {
    const TriangleCorners* copies = soup.CornerCopies();
    if (!copies) {
        const TriangleLanes low = FetchFourCorners(soup, first, std::min(group, 4u));
        return Join(low, group > 4 ? FetchFourCorners(soup, first + 4, group - 4) : low);
    }
    __m256 a[4], b[4], c[4];
    for (uint32_t k = 0; k < 4; ++k) {
        const auto* p = reinterpret_cast<const float*>(copies + first + std::min(k, group - 1));
        const auto* q = reinterpret_cast<const float*>(copies + first + std::min(k + 4, group - 1));
        a[k] = _mm256_loadu2_m128(q, p);
        b[k] = _mm256_loadu2_m128(q + 4, p + 4);
        c[k] = _mm256_loadu2_m128(q + 5, p + 5);
    }
    TurnAbout(a);
    TurnAbout(b);
    TurnAbout(c);
    TriangleLanesOf<Vec8f> lanes;
    lanes.x[0] = Vec8f(a[0]), lanes.y[0] = Vec8f(a[1]), lanes.z[0] = Vec8f(a[2]);
    lanes.x[1] = Vec8f(a[3]), lanes.y[1] = Vec8f(b[0]), lanes.z[1] = Vec8f(b[1]);
    lanes.x[2] = Vec8f(b[2]), lanes.y[2] = Vec8f(b[3]), lanes.z[2] = Vec8f(c[3]);
    return lanes;
}

// Two triangles (or one twice), each in four lanes: every coordinate read
// straight into all eight lanes of both and the halves blended.
[[gnu::always_inline]] inline TriangleLanesOf<Vec8f> GatherPacketTriangles(
    const TriangleSoup& soup, uint32_t first, uint32_t group) {
    TriangleCorners fetched[2];
    const TriangleCorners* pair = soup.CornerCopies() ? soup.CornerCopies() + first : fetched;
    if (!soup.CornerCopies()) {
        fetched[0] = soup.CornersAt(first);
        if (group > 1) fetched[1] = soup.CornersAt(first + 1);
    }
    const auto* low = reinterpret_cast<const float*>(pair);
    const float* high = group > 1 ? low + 9 : low;
    const auto lanes = [&](int at) {
        return Vec8f(_mm256_blend_ps(_mm256_broadcast_ss(low + at), _mm256_broadcast_ss(high + at), 0xF0));
    };
    TriangleLanesOf<Vec8f> corners;
    for (int c = 0; c < 3; ++c) {
        corners.x[c] = lanes(3 * c);
        corners.y[c] = lanes(3 * c + 1);
        corners.z[c] = lanes(3 * c + 2);
    }
    return corners;
}

// A ray in all eight lanes.
EightLaneRay EightLanesOf(const Ray& ray, int lane) {
    const auto spread = [&](Vec4f value) { return _mm256_set1_ps(value[lane]); };
    return {spread(ray.originX),  spread(ray.originY),  spread(ray.originZ),
            spread(ray.inverseX), spread(ray.inverseY), spread(ray.inverseZ)};
}

// What the box tests read of a single ray, made once a walk.
struct SingleRay {
    SlabPlanes planes;
    EightLaneRay lanes;

    explicit SingleRay(const Ray& ray) : planes(PlanesOf(ray, 0)), lanes(EightLanesOf(ray, 0)) {}
};

// What the box tests read of each ray of a packet, made once a walk, and
// whether all four meet the same planes first: most packets' rays head the
// same way on every axis, and then a node's planes are read once for all.
struct PacketRays {
    SlabPlanes planes[4];
    EightLaneRay lanes[4];
    bool samePlanes;

    explicit PacketRays(const Ray& ray) {
        for (int lane = 0; lane < 4; ++lane) {
            planes[lane] = PlanesOf(ray, lane);
            lanes[lane] = EightLanesOf(ray, lane);
        }
        const auto same = [&](const SlabPlanes& p) {
            return p.nearX == planes[0].nearX && p.nearY == planes[0].nearY &&
                   p.nearZ == planes[0].nearZ;
        };
        samePlanes = same(planes[1]) && same(planes[2]) && same(planes[3]);
    }
};

// A single ray: all eight boxes in one test.
[[gnu::always_inline]] inline void CrossChildren(const WideNode& node, const Ray& ray,
                                                 const SingleRay& single,
                                                 ChildCrossings& crossings) {
    const EightBoxCrossings boxes = CrossEightBoxes(EightPlanes(node, single.planes), single.lanes,
                                                    _mm256_broadcastss_ps(ray.tMax.v));
    // Unaligned stores: the stack of a Windows thread keeps only 16 bytes.
    _mm256_storeu_ps(crossings.entry, boxes.tNear);
    _mm256_storeu_ps(crossings.exit, boxes.tFar);
    const __m256 hit = _mm256_cmp_ps(boxes.tNear, boxes.tFar, _CMP_LE_OQ);
    crossings.children = _mm256_movemask_ps(hit) & ChildLanes(node);
}

// Where the rays of a packet cross a node's children so far, as
// ChildCrossings keeps them.
template <Query query>
struct PacketBoxes {
    __m256 entry, exit;
    uint32_t rayBits = 0;

    PacketBoxes() : entry(_mm256_set1_ps(std::numeric_limits<float>::infinity())), exit(entry) {}

    [[gnu::always_inline]] void Add(int lane, const EightPlanes& planes, const EightLaneRay& ray,
                                    float tMax) {
        const EightBoxCrossings boxes = CrossEightBoxes(planes, ray, _mm256_set1_ps(tMax));
        const __m256 hit = _mm256_cmp_ps(boxes.tNear, boxes.tFar, _CMP_LE_OQ);
        rayBits |= uint32_t(_mm256_movemask_ps(hit)) << (8 * lane);
        if constexpr (!IsOcclusion(query)) {
            entry = _mm256_min_ps(boxes.tNear, entry);
            exit = _mm256_min_ps(boxes.tFar, exit);
        }
    }
};

// The rays of a packet in `lanes`, one after the other, each against all
// eight boxes at once; as the four-lane form.
template <Query query>
[[gnu::always_inline]] inline void CrossChildren(const WideNode& node, const Ray& ray,
                                                 const PacketRays& rays, int lanes,
                                                 ChildCrossings& crossings) {
    alignas(16) float tMax[4];
    ray.tMax.Store(tMax);
    PacketBoxes<query> boxes;
    if (rays.samePlanes) {
        const EightPlanes planes(node, rays.planes[0]);
        for (; lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            boxes.Add(lane, planes, rays.lanes[lane], tMax[lane]);
        }
    } else {
        for (; lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            boxes.Add(lane, EightPlanes(node, rays.planes[lane]), rays.lanes[lane], tMax[lane]);
        }
    }
    crossings.SetRays(boxes.rayBits, ChildLanes(node));
    if constexpr (!IsOcclusion(query)) {
        _mm256_storeu_ps(crossings.entry, boxes.entry);
        _mm256_storeu_ps(crossings.exit, boxes.exit);
    }
}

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
