// The tree walk shared by every query, written once and built once for each
// instruction set: Traversal.cpp includes it in a namespace that supplies
// for that set what the box tests read of the rays (SingleRay, PacketRays)
// and CrossChildren, so no #pragma once.

// Of a packet, only the rays that cross a node meet its children's boxes: a
// child's box lies within its parent's.
template <Query query>
void Walk(const TriangleSoup& soup, Ray& ray) {
    const WideTree& tree = soup.Tree();
    // Children still to visit, nearest on top. Each wide level leaves at
    // most all but one of its children behind, and a path meets at most one
    // wide node per level of the binary tree.
    PendingChild pending[(kWidth - 1) * kMaxTreeDepth];
    uint32_t pendingCount = 0;
    WideChild current = tree.root;
    int currentRays = query == Query::OcclusionPacket ? ray.unblocked : 0xF;
    const std::conditional_t<IsPacket(query), PacketRays, SingleRay> rays(ray);
    for (;;) {
        if (current.IsLeaf()) {
            const uint32_t first = current.link;
            const auto count = static_cast<uint32_t>(current.count);
            if constexpr (!IsOcclusion(query)) PrefetchRecords(soup, first);
            if constexpr (query == Query::Packet) {
                TestLeafWithPacket(soup, first, count, ray);
            } else if constexpr (query == Query::OcclusionPacket) {
                TestLeafWithOcclusionPacket(soup, first, count, ray);
                if (ray.unblocked == 0) return;
            } else {
                TestLeafWithSingleRay<query>(soup, first, count, ray);
                if (query == Query::Occlusion && ray.found) return;
            }
        } else {
            const WideNode& node = tree.nodes[current.link];
            ChildCrossings crossings;
            if constexpr (IsPacket(query)) {
                // Blocked rays look no further.
                const int lanes = query == Query::OcclusionPacket ? currentRays & ray.unblocked
                                                                  : currentRays;
                CrossChildren<query>(node, ray, rays, lanes, crossings);
            } else {
                CrossChildren(node, ray, rays, crossings);
            }
            if (crossings.children != 0) {
                int order[kWidth];
                const int found = IsOcclusion(query) ? InLaneOrder(crossings, order)
                                                     : NearestFirst(crossings, order);
                for (int i = found - 1; i > 0; --i) {
                    const float entry = IsOcclusion(query) ? 0.0f : crossings.entry[order[i]];
                    pending[pendingCount++] = {node.Child(order[i]), entry,
                                               crossings.RaysOf(order[i])};
                }
                current = node.Child(order[0]);
                currentRays = crossings.RaysOf(order[0]);
                continue;
            }
        }
        do {
            if (pendingCount == 0) return;
            --pendingCount;
        } while (!StillWanted<query>(pending[pendingCount], ray));
        current = pending[pendingCount].child;
        currentRays = pending[pendingCount].rays;
    }
}

