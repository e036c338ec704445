// The recording plug-in: a graphics driver built on the SDK's declarations,
// so that every slot the viewer calls is checked against them.
#include "RecordingPlugin.h"

#include <SDL.h>

#include <csignal>

#include "sdk/HostImage.h"
#include "sdk/HostProgress.h"
#include "sdk/HostServices.h"
#include "sdk/IGraphicsDrv.h"
#include "sdk/IString.h"

// Exports the entry points with C names and default visibility, so the host can find them by name
// in the shared library.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace Sdk = CorvaneC_SDK_105;

// One log for the whole library. The driver writes every call into it, and tests reach it through
// RecordingPluginLog, both to read it and to set the failures the driver should produce.
recording::Log theLog;

// Copies four floats from the caller's array; the caller must pass at least four.
std::array<float, 4> Colour(const float* rgba) { return {rgba[0], rgba[1], rgba[2], rgba[3]}; }

// A driver that records its calls into theLog instead of drawing. Its only real resource is a
// hidden SDL window, made by Initialize and freed by Shutdown.
class RecordingDriver final : public Sdk::IGraphicsDrv {
public:
    explicit RecordingDriver(Sdk::HostServices* host) : host(host) {}

    void Release() override { DeletingDestructor(Sdk::kDeleteMemory); }
    const wchar_t* GetName() override { return L"Recording driver"; }
    const wchar_t* GetDescription() override { return L"Keeps what the viewer asks of it"; }
    const wchar_t* GetAuthor() override { return L"tests"; }
    void GetVersion(Sdk::PluginVersion* out) override { *out = {1, 0}; }
    void GetGUID(Sdk::PluginGuid* out) override { *out = {}; }
    // Runs Shutdown first, so the window is freed whether or not the object is. It deletes itself
    // only when kDeleteMemory is set, and in that case the returned pointer must not be used.
    void* DeletingDestructor(uint32_t flags) override {
        Shutdown();
        if ((flags & Sdk::kDeleteMemory) != 0) delete this;
        return this;
    }

    // When a test has set initializeError, the message goes into the host's error string and no
    // window is made. GetWidth and GetHeight then answer 0.
    void Initialize(Sdk::IVideoMode*, bool, Sdk::IString* error) override {
        if (!theLog.initializeError.empty()) {
            error->SetUTF8(theLog.initializeError.c_str());
            return;
        }
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // ReadPixels and the read-back test depend on this 800 by 600 size.
        window = SDL_CreateWindow("recording", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  800, 600, SDL_WINDOW_HIDDEN);
    }
    // Guarded by the window pointer, so a second Shutdown, or one after a failed Initialize, does
    // nothing and the video subsystem is quit once for each window made.
    void Shutdown() override {
        if (window == nullptr) return;
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        window = nullptr;
    }
    void EnumerateVideoModes(bool, Sdk::HostArray*) override {}
    void* GetWindowHandle() override { return window; }
    uint32_t GetWidth() override { return WindowSize().w; }
    uint32_t GetHeight() override { return WindowSize().h; }

    Sdk::IGraphicsDrvTexture* CreateTexture(Sdk::HostImage* image, uintptr_t,
                                            Sdk::IString*) override {
        return MakeTexture(*image, false);
    }
    Sdk::IGraphicsDrvTexture* CreateCubemap(Sdk::HostImage* image, Sdk::IString*) override {
        return MakeTexture(*image, true);
    }
    void ReleaseTextures() override { ++theLog.textureReleases; }
    // With meshError set, reports it and returns null. Otherwise it records the mesh and flag and
    // returns the address of the new log entry as the handle, which AddMeshDraw later records as
    // given.
    Sdk::IGraphicsDrvMesh* CreateMesh(Sdk::HostMesh* mesh, bool flag,
                                      Sdk::IString* error) override {
        if (!theLog.meshError.empty()) {
            error->SetUTF8(theLog.meshError.c_str());
            return nullptr;
        }
        theLog.meshes.push_back({mesh, flag});
        return reinterpret_cast<Sdk::IGraphicsDrvMesh*>(&theLog.meshes.back());
    }
    void ReleaseMeshes() override { ++theLog.meshReleases; }
    // Counts the build and may raise SIGINT for the interrupt tests. It then reports two steps at
    // 50; a zero answer from the host stops after that step, and buildGoOn keeps the last answer.
    void BuildHighpolyScene(Sdk::HostProgress* progress) override {
        ++theLog.builds;
        if (theLog.raiseInterruptInBuild) std::raise(SIGINT);
        for (const wchar_t* step : {L"Triangles", L"Tree"}) {
            theLog.buildReports.push_back(step);
            theLog.buildGoOn = progress->Report(step, 50) != 0;
            if (!theLog.buildGoOn) return;
        }
    }

    void AddMeshDraw(Sdk::IGraphicsDrvMesh* mesh, Sdk::IGraphicsDrvTexture* diffuse, uintptr_t,
                     uintptr_t, Sdk::IGraphicsDrvTexture* normalMap, uint32_t normalMapSpace,
                     uintptr_t, Sdk::IGraphicsDrvTexture* specularMap, uintptr_t mirror, uintptr_t,
                     Sdk::IGraphicsDrvTexture* environment, float environmentStrength,
                     bool showNormals, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, bool,
                     bool receiveShadows, uintptr_t, uint32_t, bool, bool lightingOff,
                     bool showVertexColours) override {
        // Only the parameters that tests check are kept; the unnamed ones are dropped.
        Current().draws.push_back({mesh, diffuse, normalMap, normalMapSpace, specularMap, mirror,
                                   environment, environmentStrength, showNormals, receiveShadows,
                                   lightingOff, showVertexColours});
    }
    void Nothing25() override {}
    void Nothing26() override {}
    void AddText(int32_t x, int32_t y, Sdk::IString* text, const float* colour) override {
        Current().texts.push_back({x, y, text->GetUTF8(), Colour(colour)});
    }
    // Every text measures 0 by 0.
    void MeasureText(Sdk::IString*, uint32_t* width, uint32_t* height) override {
        *width = *height = 0;
    }
    void AddQuad(uint32_t, uint32_t, uint32_t, uint32_t, Sdk::IGraphicsDrvTexture*, const float*,
                 float, float, float, float) override {}
    void AddQuadOverText(uint32_t, uint32_t, uint32_t, uint32_t, Sdk::IGraphicsDrvTexture*,
                         const float*, float, float, float, float) override {}
    void Nothing31() override {}
    void Nothing32() override {}
    void Nothing33() override {}
    void SetGroundPlane(float halfSizeX, float halfSizeZ, uintptr_t, uintptr_t,
                        const float* centre) override {
        recording::Frame& frame = Current();
        frame.groundPlaneSet = true;
        frame.groundHalfSizeX = halfSizeX;
        frame.groundHalfSizeZ = halfSizeZ;
        frame.groundCentre = {centre[0], centre[1], centre[2]};
    }
    void SetGroundColor(const float* rgba) override {
        Current().groundColourSet = true;
        Current().groundColour = Colour(rgba);
    }
    void Nothing36() override {}
    void Nothing37() override {}
    // Each colour pointer is read as four floats and the position as three; the unnamed argument
    // is not kept.
    void AddLight(const float* position, const float* ambient, const float* diffuse,
                  const float* specular, float intensity, bool castShadows, float shadowOffset,
                  float photonRange, uintptr_t, float areaRadius, const float* rim,
                  const float* back, float indirectStrength) override {
        Current().lights.push_back({{position[0], position[1], position[2]},
                                    Colour(ambient),
                                    Colour(diffuse),
                                    Colour(specular),
                                    Colour(rim),
                                    Colour(back),
                                    intensity,
                                    castShadows,
                                    shadowOffset,
                                    photonRange,
                                    areaRadius,
                                    indirectStrength});
    }
    // Each BeginScene starts a new Frame, and through Current every later draw, text, light and
    // count goes to it until the next BeginScene. The orientation is read as nine floats.
    void BeginScene(const float* orientation, const float* eye, float nearDistance,
                    float farDistance, float fieldOfView, const float* clearColour, uintptr_t,
                    uintptr_t, float toneMappingKey, uintptr_t, bool) override {
        recording::Frame frame;
        std::copy(orientation, orientation + 9, frame.orientation.begin());
        frame.eye = {eye[0], eye[1], eye[2]};
        frame.clearColour = {clearColour[0], clearColour[1], clearColour[2]};
        frame.nearDistance = nearDistance;
        frame.farDistance = farDistance;
        frame.fieldOfView = fieldOfView;
        frame.toneMappingKey = toneMappingKey;
        theLog.frames.push_back(frame);
    }
    // Pumps the window's events as the real driver does.
    void RenderFrame() override {
        // Empties SDL's event queue, then counts the render both in the current frame and in the
        // driver's running total.
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
        }
        ++Current().renders;
        ++renders;
        // renders counts every RenderFrame call from 1 across all frames, so
        // raiseInterruptAtRender and each press's atRender name the nth call overall. Keys are
        // pushed after the drain, so they wait in the queue for the next poll.
        if (renders == theLog.raiseInterruptAtRender) std::raise(SIGINT);
        for (const recording::Log::KeyPress& press : theLog.keyPresses)
            if (press.atRender == renders) PushKey(press.key);
    }
    void Present() override { ++Current().presents; }
    void Nothing42() override {}
    uintptr_t ReturnsZero43() override { return 0; }
    // Records the folder exactly as the host spells it, which lets tests compare spellings.
    void TakeScreenshot() override { theLog.screenshotFolders.push_back(host->GetScreenshotFolder()); }
    const uint8_t* ReadPixels() override {
        // Clearing the low four bits rounds each side down to a multiple of 16: 600 becomes 592
        // and 800 stays 800. Without a window both sides are 0 and the buffer is empty.
        const uint32_t width = GetWidth() & ~15u, height = GetHeight() & ~15u;
        pixels.resize(std::size_t(width) * height * 3);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                for (uint32_t channel = 0; channel < 3; ++channel)
                    pixels[(std::size_t(y) * width + x) * 3 + channel] =
                        recording::PatternByte(x, y, channel);
        // The buffer is a member, so the pointer stays valid until the next ReadPixels or until
        // the driver is deleted.
        return pixels.data();
    }
    void Nothing46() override {}
    void Nothing47() override {}
    void Nothing48() override {}
    void Nothing49() override {}

private:
    // Key 0 stands for a quit request; any other key becomes a key-down event addressed to this
    // window.
    void PushKey(int32_t key) {
        SDL_Event event{};
        if (key == 0) {
            event.type = SDL_QUIT;
        } else {
            event.type = SDL_KEYDOWN;
            event.key.windowID = SDL_GetWindowID(window);
            event.key.keysym.sym = key;
        }
        SDL_PushEvent(&event);
    }

    // Zero by zero when no window exists.
    SDL_Rect WindowSize() {
        SDL_Rect size{};
        if (window != nullptr) SDL_GetWindowSize(window, &size.w, &size.h);
        return size;
    }

    // Records before any BeginScene land in a frame of their own.
    recording::Frame& Current() {
        if (theLog.frames.empty()) theLog.frames.emplace_back();
        return theLog.frames.back();
    }

    // Records the image's size and first pixel, then returns the address of the log entry as the
    // texture handle. The image must have at least one pixel.
    Sdk::IGraphicsDrvTexture* MakeTexture(Sdk::HostImage& image, bool cubemap) {
        const float* first = image.GetPixel(0, 0);
        theLog.textures.push_back({image.GetWidth(), image.GetHeight(), Colour(first), cubemap});
        return reinterpret_cast<Sdk::IGraphicsDrvTexture*>(&theLog.textures.back());
    }

    Sdk::HostServices* host;
    SDL_Window* window = nullptr;
    std::vector<uint8_t> pixels;
    // RenderFrame calls made on this driver, counted across all frames.
    int renders = 0;
};

} // namespace

// The host checks this against its own version before it asks for drivers, so a mismatch never
// reaches CorvaneInitPlugins.
EXPORT uint32_t CorvaneSDKVersion() { return 105; }

// With registerDriver off, nothing is registered and the host finds no driver. If registration
// returns anything but 1, the driver is released here, since the host will not.
EXPORT void CorvaneInitPlugins(Sdk::HostServices* host) {
    if (!theLog.registerDriver) return;
    auto* driver = new RecordingDriver(host);
    if (host->RegisterGraphicsDriver(driver) != 1) driver->Release();
}

// Gives tests the same log the driver writes into.
EXPORT recording::Log* RecordingPluginLog() { return &theLog; }
