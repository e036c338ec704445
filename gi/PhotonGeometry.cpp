#include "gi/PhotonGeometry.h"

#include <algorithm>

bool PhotonGeometry::Differs(uint32_t generation, const MeshDraws& draws) const {
    if (generation != sceneGeneration || draws.size() != drawn.size()) return true;
    return !std::equal(draws.begin(), draws.end(), drawn.begin(), [](const auto& draw, const auto& kept) {
        return draw.first == kept.first && draw.second.diffuseTexture == kept.second;
    });
}

void PhotonGeometry::Remember(uint32_t generation, const MeshDraws& draws) {
    sceneGeneration = generation;
    drawn.clear();
    for (const auto& [mesh, draw] : draws) drawn.emplace_back(mesh, draw.diffuseTexture);
}
