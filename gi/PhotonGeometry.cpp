#include "gi/PhotonGeometry.h"

#include <algorithm>

bool PhotonGeometry::Differs(uint64_t version, const MeshDraws& draws) const {
    if (version != sceneVersion || draws.size() != drawn.size()) return true;
    return !std::equal(draws.begin(), draws.end(), drawn.begin(), [](const auto& draw, const auto& kept) {
        return draw.first == kept.first && draw.second.diffuseTexture == kept.second;
    });
}

void PhotonGeometry::Remember(uint64_t version, const MeshDraws& draws) {
    sceneVersion = version;
    drawn.clear();
    for (const auto& [mesh, draw] : draws) drawn.emplace_back(mesh, draw.diffuseTexture);
}
