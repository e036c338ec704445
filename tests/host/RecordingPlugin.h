// A stand-in graphics driver for the viewer's tests: a plug-in library that
// keeps, in a log the tests read, every call the viewer makes, with the
// arguments as the SDK declares them, and answers as the tests arrange. Its
// window is an SDL window and its pixels a pattern the tests can predict.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace recording {

struct Texture {
    uint32_t width = 0, height = 0;
    std::array<float, 4> firstPixel{};  // the image's pixel (0, 0)
    bool cubemap = false;
};

struct Mesh {
    void* hostMesh = nullptr;
    bool flag = false;
};

// One AddMeshDraw, every argument the SDK names.
struct MeshDraw {
    void* mesh = nullptr;
    void* diffuse = nullptr;
    void* normalMap = nullptr;
    uint32_t normalMapSpace = 0;
    void* specularMap = nullptr;
    uintptr_t mirror = 0;
    void* environment = nullptr;
    float environmentStrength = 0;
    bool showNormals = false, receiveShadows = false, lightingOff = false,
         showVertexColours = false;
};

struct Light {
    std::array<float, 3> position{};
    std::array<float, 4> ambient{}, diffuse{}, specular{}, rim{}, back{};
    float intensity = 0;
    bool castShadows = false;
    float shadowOffset = 0, photonRange = 0, areaRadius = 0, indirectStrength = 0;
};

struct Text {
    int32_t x = 0, y = 0;
    std::string utf8;
    std::array<float, 4> colour{};
};

// Everything from one BeginScene to the next.
struct Frame {
    std::array<float, 9> orientation{};
    std::array<float, 3> eye{}, clearColour{};
    float nearDistance = 0, farDistance = 0, fieldOfView = 0, toneMappingKey = 0;
    std::vector<MeshDraw> draws;
    std::vector<Light> lights;
    bool groundPlaneSet = false;
    float groundHalfSizeX = 0, groundHalfSizeZ = 0;
    std::array<float, 3> groundCentre{};
    bool groundColourSet = false;
    std::array<float, 4> groundColour{};
    std::vector<Text> texts;
    int renders = 0, presents = 0;
};

struct Log {
    // Arranged by the test before the viewer loads the plug-in.
    bool registerDriver = true;
    std::string initializeError;         // Initialize fails with this when not empty
    std::string meshError;               // CreateMesh fails with this when not empty
    bool raiseInterruptInBuild = false;  // as if the user pressed Ctrl-C
    int raiseInterruptAtRender = 0;      // likewise, in this RenderFrame (from 1); 0 never
    // Put into SDL's queue by the given RenderFrame (from 1) for the driver's
    // window, as if the user had pressed the key while the frame rendered;
    // key 0 is the application's quit request.
    struct KeyPress {
        int atRender = 0;
        int32_t key = 0;
    };
    std::vector<KeyPress> keyPresses;

    // Kept by the plug-in. The addresses of the meshes and textures are the
    // handles the viewer gets.
    std::deque<Mesh> meshes;
    std::deque<Texture> textures;
    int meshReleases = 0, textureReleases = 0, builds = 0;
    std::vector<std::wstring> buildReports;  // what the build told the progress object
    bool buildGoOn = true;                   // the progress object's last answer
    std::vector<Frame> frames;
    std::vector<std::wstring> screenshotFolders;
};

// The byte of colour channel `channel` (0 blue, 1 green, 2 red) of read-back
// pixel (x, y), y counted from the bottom row.
inline uint8_t PatternByte(uint32_t x, uint32_t y, uint32_t channel) {
    return uint8_t(x * 7 + y * 13 + channel * 85);
}

} // namespace recording

// The plug-in's log, found by name by the tests.
extern "C" recording::Log* RecordingPluginLog();
