// What the walk needs on four lanes with SSE, which every x86-64 processor
// runs: Traversal.cpp alone includes it, in its namespace for SSE, before
// LeafTests.h and WalkLoop.h; so no #pragma once.

constexpr int kLanes = 4;

RayLanes<Vec4f> SpreadRay(const Ray& ray) { return LanesOf(ray); }

// The corners of records first..first + group - 1 (group at most 4) by
// lane, the last one repeated in the lanes beyond. Inlined: as a call its
// answer went through memory.
[[gnu::always_inline]] inline TriangleLanes GatherCorners(const TriangleSoup& soup,
                                                         uint32_t first, uint32_t group) {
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
