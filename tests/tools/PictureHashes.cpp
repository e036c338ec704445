// picture_hashes PLUGIN: renders a few scenes through the plug-in, headless,
// and prints one line per scene: its name and a hash of the picture handed
// back. Changes that no host may see (the tree's layout, the traversal
// order, the threads) must leave every line as it was; scripts/picture-hashes
// compares two builds' plug-ins with it.
//
// The scenes: the scanned bunny (a bumpy sphere without the models folder)
// lit with shadows beside a mirror box on the ground; the same with
// indirect light; in the normals view; and a sphere with a checked diffuse
// map, a specular map and a normal map.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Driver.h"
#include "host/SurfaceFrames.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/ModelFiles.h"
#include "tests/common/OffFile.h"

using namespace rt;

namespace {

constexpr float kPi = 3.14159265f;

struct Extent {
    Vec3 centre;
    float radius = 0, bottom = 0;
};

Extent ExtentOf(const host::MeshArrays& mesh) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        lo[i % 3] = std::fmin(lo[i % 3], mesh.positions[i]);
        hi[i % 3] = std::fmax(hi[i % 3], mesh.positions[i]);
    }
    const float dx = hi[0] - lo[0], dy = hi[1] - lo[1], dz = hi[2] - lo[2];
    return {{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2},
            std::sqrt(dx * dx + dy * dy + dz * dz) / 2, lo[1]};
}

void Place(host::MeshArrays& mesh, float scale, Vec3 offset) {
    const float shift[3] = {offset.x, offset.y, offset.z};
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.positions[i] = mesh.positions[i] * scale + shift[i % 3];
}

host::MeshArrays Model() {
    const std::filesystem::path bunny = ModelsFolder() / "bunny00.off";
    host::MeshArrays mesh =
        std::filesystem::exists(bunny) ? ReadOffFile(bunny) : generated::Sphere(96, 192, 1, 0.1f);
    // A unit-sized model standing on y = 0.
    const Extent extent = ExtentOf(mesh);
    const float scale = 1 / extent.radius;
    Place(mesh, scale, {-extent.centre.x * scale, -extent.bottom * scale, -extent.centre.z * scale});
    host::GenerateSmoothNormals(mesh);
    return mesh;
}

// Each triangle with corners of its own, so that the faces stay flat.
host::MeshArrays MirrorBox() {
    const host::MeshArrays cube = generated::Cube(0.6f);
    std::vector<TriangleCorners> triangles;
    for (size_t t = 0; t < cube.triangles.size(); t += 3) {
        TriangleCorners corners;
        for (int c = 0; c < 3; ++c) corners[c] = Vec3::Load(&cube.positions[cube.triangles[t + c] * 3]);
        triangles.push_back(corners);
    }
    host::MeshArrays box = generated::FromTriangles(triangles);
    Place(box, 1, {1.4f, 0.6f, -0.6f});
    host::GenerateSmoothNormals(box);
    return box;
}

// A unit sphere beside the model, with latitude and longitude as texture
// coordinates and tangent frames for its normal map.
host::MeshArrays TexturedSphere() {
    host::MeshArrays sphere = generated::Sphere(48, 96, 1, 0);
    for (size_t i = 0; i < sphere.positions.size(); i += 3) {
        const float x = sphere.positions[i], y = sphere.positions[i + 1], z = sphere.positions[i + 2];
        sphere.texCoords.push_back(0.5f + std::atan2(z, x) / (2 * kPi));
        sphere.texCoords.push_back(0.5f - std::asin(std::fmax(-1.0f, std::fmin(1.0f, y))) / kPi);
    }
    Place(sphere, 0.5f, {-1.3f, 0.5f, 0.3f});
    host::GenerateSmoothNormals(sphere);
    host::GenerateTangentFrames(sphere);
    return sphere;
}

// 64 x 64 texels from a function of the texel.
template <class Texel>
host::Image MakeImage(Texel texel) {
    std::vector<float> rgba;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const std::array<float, 4> t = texel(x, y);
            rgba.insert(rgba.end(), t.begin(), t.end());
        }
    return host::Image(64, 64, std::move(rgba));
}

uint64_t Fnv1a(const uint8_t* bytes, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

enum class Look { Lit, Indirect, Normals, Textured };

class Scenes {
public:
    explicit Scenes(host::Driver& driver) : driver(driver) {
        driver.Initialize();
        modelHandle = driver.CreateMesh(model, "model");
        boxHandle = driver.CreateMesh(box, "box");
        sphereHandle = driver.CreateMesh(sphere, "sphere");
        diffuse = driver.CreateTexture(checks, "checks");
        specular = driver.CreateTexture(gloss, "gloss");
        normalMap = driver.CreateTexture(ripples, "ripples");
        driver.BuildHighpolyScene(nullptr);
    }

    uint64_t Render(Look look) {
        host::Camera camera;
        const float pitch = 0.3f;
        camera.orientation = {1, 0, 0, 0, std::cos(pitch), -std::sin(pitch),
                              0, std::sin(pitch), std::cos(pitch)};
        camera.eye = {0.0f, 1.6f, 4.2f};
        camera.nearDistance = 0.01f;
        camera.farDistance = 30.0f;
        camera.fieldOfView = 0.8f;
        driver.BeginScene(camera, {0.2f, 0.3f, 0.45f}, 1.0f);
        const bool normals = look == Look::Normals;
        driver.AddMeshDraw(modelHandle, {.showNormals = normals});
        driver.AddMeshDraw(boxHandle, {.mirror = true, .showNormals = normals});
        if (look == Look::Textured)
            driver.AddMeshDraw(sphereHandle, {.diffuse = diffuse,
                                              .normalMap = normalMap,
                                              .specularMap = specular,
                                              .tangentSpaceNormals = true});
        driver.AddLight({.position = {-2.0f, 4.0f, 3.0f},
                         .ambient = {0.1f, 0.1f, 0.12f, 1},
                         .diffuse = {0.85f, 0.8f, 0.7f, 1},
                         .specular = {0.5f, 0.5f, 0.5f, 1},
                         .rim = {0.1f, 0.1f, 0.15f, 1},
                         .back = {0.05f, 0.05f, 0.08f, 1},
                         .shadowOffset = 0.002f,
                         .photonRange = 20.0f,
                         .indirectStrength = look == Look::Indirect ? 0.5f : 0.0f});
        driver.SetGroundPlane({{0, 0, 0}, 6, 6});
        driver.SetGroundColor({0.8f, 0.8f, 0.75f, 1});
        driver.RenderFrame();
        const host::Readback picture = driver.ReadPixels();
        if (picture.bgr == nullptr) throw std::runtime_error("no picture was handed back");
        return Fnv1a(picture.bgr, size_t{picture.width} * picture.height * 3);
    }

private:
    host::Driver& driver;
    host::Mesh model{Model()}, box{MirrorBox()}, sphere{TexturedSphere()};
    host::Image checks = MakeImage([](uint32_t x, uint32_t y) {
        const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
        return std::array<float, 4>{dark ? 0.2f : 0.9f, 0.5f, dark ? 0.7f : 0.3f, 1};
    });
    host::Image gloss = MakeImage([](uint32_t x, uint32_t) {
        return std::array<float, 4>{0.9f, 0.9f, 0.9f, float(x) / 63};
    });
    host::Image ripples = MakeImage([](uint32_t x, uint32_t) {
        const float tilt = 0.3f * std::sin(float(x) * kPi / 8);
        return std::array<float, 4>{0.5f + 0.5f * tilt, 0.5f, 1.0f, 1};
    });
    host::MeshHandle modelHandle = nullptr, boxHandle = nullptr, sphereHandle = nullptr;
    host::TextureHandle diffuse = nullptr, specular = nullptr, normalMap = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_hashes PLUGIN\n");
        return 2;
    }
    // The warning box must not wait for anyone, whatever display there is.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        host::Driver driver(argv[1], std::filesystem::temp_directory_path());
        Scenes scenes(driver);
        const std::pair<const char*, Look> looks[] = {{"lit", Look::Lit},
                                                      {"indirect", Look::Indirect},
                                                      {"normals", Look::Normals},
                                                      {"textured", Look::Textured}};
        for (const auto& [name, look] : looks)
            std::printf("%-10s %016llx\n", name, static_cast<unsigned long long>(scenes.Render(look)));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_hashes: %s\n", e.what());
        return 1;
    }
}
