// The calls of a well-behaved host, for the runs that stress one thing at a
// time: a framed window, meshes and textures, and a frame looking at the
// origin from above with one light.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ForeignImage.h"
#include "ForeignMesh.h"
#include "ForeignServices.h"
#include "Plugin.h"

namespace hostile {

void* RegisterDriver(const Plugin& plugin, ForeignServices& services);
void InitializeWindowed(void* driver);
void* CreateMesh(void* driver, ForeignMesh& mesh);
void* CreateTexture(void* driver, ForeignImage& image);

struct PlainFrame {
    std::vector<void*> meshes;
    void* diffuse = nullptr;
    void* overlay = nullptr;   // a quad's texture
    float light[3] = {4, 12, 8};
    float indirect = 0;        // above 0.017: indirect light on
};

// BeginScene, the draws, the light, the ground, a caption and a quad,
// RenderFrame and Present.
void RenderPlainFrame(void* driver, const PlainFrame& frame);

// Blue, green, red of the read-back pixel at the centre of the window.
std::array<uint8_t, 3> CentrePixel(void* driver);

} // namespace hostile
