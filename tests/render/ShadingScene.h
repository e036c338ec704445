// Small scenes for the shading tests: host meshes with their soup, the
// frame's draws, light, ground and textures, and the context the workers
// would get for them. Textures made here are registered with the scene.
#pragma once

#include <memory>
#include <vector>

#include "base/Colour.h"
#include "render/ShadingContext.h"
#include "tests/common/TestScene.h"
#include "tests/common/TextureShelf.h"

namespace rt {

namespace shading_test {

// The square [-1, 1]^2 at height z (two triangles, counter-clockwise seen
// from +z when `up`, from -z otherwise) with flat normals facing its front,
// texture coordinates ((x + 1) / 2, (y + 1) / 2), tangent (0, 1, 0) and
// binormal (-1, 0, 0) when `tangentFrame`, and the packed vertex colours of
// its corners (-1,-1), (1,-1), (1,1), (-1,1) when `colours` is not empty.
host::MeshArrays Square(float z, bool up, bool tangentFrame = false,
                        std::vector<uint32_t> colours = {});

// The square [x0, x1] x [y0, y1] at height z, seen from +z, normals (0, 0, 1).
host::MeshArrays Rectangle(float x0, float y0, float x1, float y1, float z);

// A channel's value as the renderer reads the byte.
inline float Byte(uint8_t value) { return float(value) * kByteToFloat; }

struct ShadingScene {
    explicit ShadingScene(std::vector<host::MeshArrays> meshes, bool withTree = true);

    // The draw of mesh i, made on first use with the recording's defaults.
    MeshDraw& Draw(std::size_t mesh);
    // Owned and registered by the scene; answers the texture's handle.
    CorvaneC_SDK_105::IGraphicsDrvTexture* AddTexture(TextureImage texels);
    // Owned by the scene; the texels, for what takes no handle.
    const TextureImage* AddTexels(TextureImage texels);
    // The workers' view of the scene as it stands.
    ShadingContext Context();

    // The primary ray from the eye through `target`, back faces culled.
    RayHit TraceFromEye(Vec3 target) const;
    // Shades the primary hit at `target`; fails the test when nothing is
    // shaded.
    Colour ShadeAt(Vec3 target, bool computeIndirect = false);

    TestScene scene;
    MeshDraws draws;
    TextureShelf textures;
    std::vector<DrawnMesh> drawn;
    SceneLight light;
    Vec3 eye{0, 0, 5};
    GroundPlane ground;
    bool groundVisible = false;
    Colour groundColour;
    const TextureImage* groundTexture = nullptr;
    const PhotonMap* photons = nullptr;
    float gatherRadius = 1.0f;
};

} // namespace shading_test

} // namespace rt
