// What the walk needs on eight lanes with AVX2: Traversal.cpp alone includes
// it, in its namespace built for AVX2, before LeafTests.h and WalkLoop.h; so
// no #pragma once.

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
    const __m256 t0 = _mm256_unpacklo_ps(rows[0], rows[1]);
    const __m256 t1 = _mm256_unpacklo_ps(rows[2], rows[3]);
    const __m256 t2 = _mm256_unpackhi_ps(rows[0], rows[1]);
    const __m256 t3 = _mm256_unpackhi_ps(rows[2], rows[3]);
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
// turned about as the four-lane walk turns four, the second four in the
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
        return Vec8f(
            _mm256_blend_ps(_mm256_broadcast_ss(low + at), _mm256_broadcast_ss(high + at), 0xF0));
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
