/*
 * Builds the small scenes the shading tests use: a square or rectangle mesh, then a ShadingScene
 * that owns the test scene, the per-mesh draws, the textures, the light and the ground, and turns
 * them into a ShadingContext. Context resolves the draws into the drawn meshes on every call, so
 * draws and textures changed after construction still count. ShadeAt ties the steps together: it
 * builds the context, traces the eye's ray to the target and runs ShadeHit on that hit.
 */
#include "tests/render/ShadingScene.h"

#include <gtest/gtest.h>

#include "render/Shading.h"

namespace rt {

namespace shading_test {

host::MeshArrays Square(float z, bool up, bool tangentFrame, std::vector<uint32_t> colours) {
    host::MeshArrays mesh;
    mesh.positions = {-1, -1, z, 1, -1, z, 1, 1, z, -1, 1, z};
    // When up is false, the normals flip to -z and the triangles below wind the other way, so the
    // square faces down and a culled ray from above passes through it.
    const float nz = up ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) mesh.normals.insert(mesh.normals.end(), {0, 0, nz});
    mesh.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
    if (tangentFrame) {
        for (int i = 0; i < 4; ++i) {
            mesh.tangents.insert(mesh.tangents.end(), {0, 1, 0});
            mesh.binormals.insert(mesh.binormals.end(), {-1, 0, 0});
        }
    }
    mesh.colours = std::move(colours);
    mesh.triangles = up ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3}
                        : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    return mesh;
}

host::MeshArrays Rectangle(float x0, float y0, float x1, float y1, float z) {
    host::MeshArrays mesh;
    mesh.positions = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
    for (int i = 0; i < 4; ++i) mesh.normals.insert(mesh.normals.end(), {0, 0, 1});
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

ShadingScene::ShadingScene(std::vector<host::MeshArrays> meshes, bool withTree)
    : scene(std::move(meshes), withTree) {}

MeshDraw& ShadingScene::Draw(std::size_t mesh) {
    // Draws are keyed by the mesh's pointer in scene.meshes. at() throws std::out_of_range for an
    // index past the mesh count, while operator[] makes a default MeshDraw on first use.
    return draws[scene.meshes.at(mesh).get()];
}

CorvaneC_SDK_105::IGraphicsDrvTexture* ShadingScene::AddTexture(TextureImage texels) {
    return textures.Add(std::move(texels));
}

const TextureImage* ShadingScene::AddTexels(TextureImage texels) {
    // Adds the texture, then looks its texels up by the handle that Add returns.
    return textures.Texels(textures.Add(std::move(texels)));
}

ShadingContext ShadingScene::Context() {
    // Rebuilt on each call, so a draw or texture set after an earlier Context call is picked up.
    ResolveDrawnMeshes(scene.soup.Meshes(), draws, textures.Registry(), drawn);
    ShadingContext context;
    context.meshes = drawn;
    context.light = &light;
    context.eye = eye;
    context.soup = &scene.soup;
    context.ground = groundVisible ? &ground : nullptr;
    context.groundTexture = groundTexture;
    context.groundColour = groundColour;
    context.photons = photons;
    // Indirect light needs a map with stored photons and a strength strictly above 0.017. A
    // strength of exactly 0.017 leaves it off.
    context.indirectOn =
        photons != nullptr && photons->StoredCount() > 0 && light.indirectStrength > 0.017f;
    context.gatherRadius = gatherRadius;
    context.gatherCount = 50;
    return context;
}

RayHit ShadingScene::TraceFromEye(Vec3 target) const {
    RayHit hit;
    scene.soup.TraceNearest(eye, Normalize(target - eye), 1000.0f, true, hit);
    return hit;
}

Colour ShadingScene::ShadeAt(Vec3 target, bool computeIndirect) {
    const ShadingContext context = Context();
    // Starting at -1 makes a colour that ShadeHit never wrote stand out as out of range.
    Colour colour{-1, -1, -1, -1}, indirect;
    const RayHit hit = TraceFromEye(target);
    EXPECT_NE(hit.mesh, nullptr) << "nothing at the target";
    EXPECT_TRUE(ShadeHit(context, hit, true, computeIndirect, colour, indirect));
    return colour;
}

} // namespace shading_test

} // namespace rt
