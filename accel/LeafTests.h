// The leaf tests of the walk, written once and built once for each
// instruction set, as WalkLoop.h is: Traversal.cpp includes it in a
// namespace that supplies kLanes (4 or 8), how a leaf's triangles fill them
// (GatherCorners, GatherPacketTriangles) and the ray in them (SpreadRay).

// kLanes / 4 triangles of the leaf at a time, each against the packet's four
// rays. A triangle tested beside an earlier one is taken only if still
// nearer, so the answer is the one a triangle-by-triangle walk gives. With
// corner copies a record is read only for a triangle that is hit.
void TestLeafWithPacket(const TriangleSoup& soup, uint32_t first, uint32_t count, Ray& ray) {
    constexpr uint32_t kTriangles = kLanes / 4;
    for (uint32_t start = 0; start < count; start += kTriangles) {
        const uint32_t group = std::min(count - start, kTriangles);
        const auto crossing = CrossTriangle(GatherPacketTriangles(soup, first + start, group),
                                            SpreadRay(ray), ray.cullBackFaces);
        for (int lanes = crossing.lanes & ((1 << 4 * group) - 1); lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            const int rayLane = lane % 4;
            const TriangleRef& ref = soup.Records()[first + start + uint32_t(lane / 4)];
            if (ref == ray.exclude[rayLane]) continue;
            const float t = crossing.t[lane];
            if (!(t < ray.tMax[rayLane])) continue;
            ray.tMax = ray.tMax.WithLane(rayLane, t);
            *ray.hits[rayLane] = {1 - (crossing.u[lane] + crossing.v[lane]), crossing.u[lane],
                                  crossing.v[lane], ref.meshIndex, ref.triangleIndex, t,
                                  &soup.Meshes()[ref.meshIndex]};
        }
    }
}

// Each lane stops looking at its first blocker; the walk ends when all have.
void TestLeafWithOcclusionPacket(const TriangleSoup& soup, uint32_t first, uint32_t count,
                                 Ray& ray) {
    constexpr uint32_t kTriangles = kLanes / 4;
    for (uint32_t start = 0; start < count; start += kTriangles) {
        const uint32_t group = std::min(count - start, kTriangles);
        const auto crossing = CrossTriangle(GatherPacketTriangles(soup, first + start, group),
                                            SpreadRay(ray), false);
        const int blocked = crossing.lanes & ((1 << 4 * group) - 1);
        ray.unblocked &= ~(blocked | blocked >> 4);
        if (ray.unblocked == 0) return;
    }
}

// kLanes triangles of the leaf at a time against the one ray; the hits are
// then taken in the leaf's order, each only if nearer than those before it,
// so the answer is the one a triangle-by-triangle walk gives. Inlined: the
// AVX2 walk left it a call, and occlusion walks took 3-10 % longer.
template <Query query>
[[gnu::always_inline]] inline void TestLeafWithSingleRay(const TriangleSoup& soup, uint32_t first,
                                                         uint32_t count, Ray& ray) {
    const bool cull = query == Query::Nearest && ray.cullBackFaces;
    for (uint32_t start = 0; start < count; start += kLanes) {
        const uint32_t group = std::min(count - start, uint32_t(kLanes));
        const auto crossing =
            CrossTriangle(GatherCorners(soup, first + start, group), SpreadRay(ray), cull);
        for (int lanes = crossing.lanes & ((1 << group) - 1); lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(lanes));
            const TriangleRef& ref = soup.Records()[first + start + uint32_t(lane)];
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
                                &soup.Meshes()[ref.meshIndex]};
            }
        }
    }
}
