// A closed box of drawn walls with a light inside, the scene of the photon
// pass tests: the walls' normals point inward and every corner has the
// texture coordinate (0.5, 0.5), so a texture's middle texel tints photons.
#pragma once

#include <algorithm>
#include <span>
#include <memory>
#include <vector>

#include "gi/PhotonPass.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"
#include "tests/common/TextureShelf.h"

namespace rt {

namespace photon_test {

inline constexpr float kBoxHalf = 1.0f;

// Generated::Cube's faces in its order (z-, z+, y-, y+, x-, x+), two
// triangles each, with the normal of each face pointing into the box.
inline host::MeshArrays InwardBox() {
    host::MeshArrays box = generated::Cube(kBoxHalf);
    box.normals = {0, 0, 1, 0, 0, -1, 0, 1, 0, 0, -1, 0, 1, 0, 0, -1, 0, 0};
    for (uint32_t triangle = 0; triangle < 12; ++triangle)
        box.normalTriangles.insert(box.normalTriangles.end(), 3, triangle / 2);
    box.texCoords.clear();
    for (int vertex = 0; vertex < 8; ++vertex) box.texCoords.insert(box.texCoords.end(), {0.5f, 0.5f});
    return box;
}

// 4 x 4 texels of one colour (packed alpha, red, green, blue).
inline TextureImage PlainTexture(uint32_t texel) {
    TextureImage texels(4, 4);
    std::fill(texels.Texels(), texels.Texels() + 16, texel);
    return texels;
}

// The box is mesh 0 and drawn; further meshes are in the geometry but not
// drawn.
struct BoxScene {
    TestScene geometry;
    MeshDraws draws;
    TextureShelf textures;
    SceneLight light;

    explicit BoxScene(std::vector<host::MeshArrays> undrawn = {})
        : geometry(WithBox(std::move(undrawn))) {
        draws[Box()];
        // Off the centre and the faces' diagonals, so that no path runs
        // along an edge.
        light.position = {0.1f, 0.23f, -0.37f};
        light.diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
        light.photonRange = 100.0f;
        light.shadowOffset = 0.02f;
    }

    CorvaneC_SDK_105::HostMesh* Box() { return geometry.meshes[0].get(); }
    // The draws resolved for the soup, as a frame resolves them.
    std::span<const DrawnMesh> Drawn() {
        ResolveDrawnMeshes(geometry.soup.Meshes(), draws, textures.Registry(), drawn);
        return drawn;
    }
    PhotonScene Photons() { return {geometry.soup, Drawn(), light}; }

private:
    std::vector<DrawnMesh> drawn;

    static std::vector<host::MeshArrays> WithBox(std::vector<host::MeshArrays> undrawn) {
        undrawn.insert(undrawn.begin(), InwardBox());
        return undrawn;
    }
};

} // namespace photon_test

} // namespace rt
