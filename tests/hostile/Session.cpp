/*
 * Drives one seeded session against a plug-in's driver through its slot table. Run registers a
 * driver, sets up a window and resources, performs 20 to 70 weighted random operations, then
 * releases the driver. Each driver call goes through DriverCall, which writes its log line before
 * calling, so the log shows the call in progress. The session keeps live and stale lists of
 * textures and meshes, where stale means released by the host or the driver, and keeps handing
 * stale handles, junk words and out-of-range values back to the driver. Check turns each broken
 * expectation into a HostCheckFailed exception, and the seed fixes the whole sequence.
 */
#include "Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "Dice.h"
#include "ForeignArray.h"
#include "ForeignProgress.h"
#include "ForeignServices.h"
#include "ForeignString.h"
#include "ForeignVideoMode.h"
#include "HostileShapes.h"
#include "Plugin.h"
#include "Slots.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

// %g picks the shorter of fixed and exponent form, so 0.5f logs as "0.5" and 1e-7f as "1e-07".
std::string F(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// For {1, 0.5, 2} this gives "(1,0.5,2)"; starting from a std::string makes every following + join
// strings.
std::string F3(const float* v) { return std::string("(").append(F(v[0])) + "," + F(v[1]) + "," + F(v[2]) + ")"; }

std::string P(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// Used only to mark in the log a BeginScene whose axes the dice replaced with non-finite values.
bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

void Check(bool condition, const std::string& what) {
    if (!condition) throw HostCheckFailed(what);
}

// Counts regular files directly inside folder, not in subfolders; directory_iterator throws
// filesystem_error for a folder that does not exist, so TakeScreenshot calls this only for the
// real folder.
size_t CountScreenshots(const std::string& folder) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

// The cubemap flag lets AnyTexture offer the environment slot only textures that came from
// CreateCubemap.
struct TextureHandle {
    void* handle;
    bool cubemap;
};

class Session {
public:
    // Constructing plugin loads the library from options.pluginPath; it is declared after dice,
    // options, folders and log, so those are already set when it loads.
    Session(uint64_t seed, const SessionOptions& options, const ChildFolders& folders,
            OperationLog& log)
        : dice(seed), options(options), folders(folders), log(log), plugin(options.pluginPath) {}

    void Run() {
        // Set before Register, so the services object already holds the folder when it is offered
        // to the plug-in.
        services.screenshotFolder = Wide(folders.screenshots);
        Register();
        SetUp();
        const int64_t operations = dice.Between(20, 70);
        for (int64_t i = 0; i < operations; ++i) Step();
        // Only half the sessions shut down explicitly; the others leave an initialised driver to
        // Release.
        if (dice.Chance(0.5)) DriverCall("Shutdown", driver_slot::kShutdown);
        log.Write("driver Release");
        Call<void>(driver, driver_slot::kRelease);
    }

private:
    // Widens one byte to one wchar_t; UTF-8 bytes above 0x7F are not decoded and become separate
    // wide characters.
    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

    template <typename Result = void, typename... Args>
    Result DriverCall(const std::string& line, size_t slot, Args... args) {
        log.Write(line);
        return Call<Result>(driver, slot, args...);
    }

    // A refused registration first now and then: the plug-in releases
    // that driver itself.
    void Register() {
        log.Write("CorvaneSDKVersion");
        Check(plugin.SdkVersion() == 105, "CorvaneSDKVersion is not 105");
        // One session in five first refuses with answer 0 or 2; whatever was offered then is
        // cleared below and never used.
        if (dice.Chance(0.2)) {
            services.answer = dice.Chance(0.5) ? 0 : 2;
            log.Write("CorvaneInitPlugins, host refuses with " + std::to_string(services.answer));
            plugin.InitPlugins(&services);
        }
        // offered is cleared so that only the accepted call's offers are counted, and exactly one
        // is required.
        services.answer = 1;
        services.offered.clear();
        log.Write("CorvaneInitPlugins, host accepts");
        plugin.InitPlugins(&services);
        Check(services.offered.size() == 1, "CorvaneInitPlugins did not offer exactly one driver");
        driver = services.offered.front();
        // A new driver has no window and no recording, so both flags start over.
        initialised = false;
        frameSinceBegin = false;
    }

    // What most hosts do first: a window, some meshes and textures, a scene.
    void SetUp() {
        // One session in ten skips Initialize, so the operations that follow reach a driver with
        // no window.
        if (dice.Chance(0.9)) Initialize();
        for (int64_t i = dice.Between(0, 3); i > 0; --i) CreateTexture();
        if (dice.Chance(0.3)) CreateCubemap();
        for (int64_t i = dice.Between(1, 4); i > 0; --i) CreateMesh();
        Build();
    }

    // The weights sum to 73 and the roll is 0 to 72. Rolls 0 to 5 run Initialize and 6 to 7 run
    // Shutdown; Frame owns rolls 35 to 46, 12 chances in 73.
    void Step() {
        using Op = void (Session::*)();
        struct Weighted {
            int weight;
            Op op;
        };
        // Built once per process; the roll walks it in this order, so reordering entries changes
        // which operation each seed produces.
        static const std::vector<Weighted> ops = {
            {6, &Session::Initialize},        {2, &Session::Shutdown},
            {1, &Session::ReplaceDriver},     {2, &Session::Identity},
            {2, &Session::VideoModes},        {5, &Session::CreateTexture},
            {2, &Session::CreateCubemap},     {2, &Session::ReleaseTextureByHost},
            {1, &Session::ReleaseTextures},   {5, &Session::CreateMesh},
            {2, &Session::ReleaseMeshByHost}, {1, &Session::ReleaseMeshes},
            {4, &Session::Build},             {12, &Session::Frame},
            {3, &Session::BeginScene},        {3, &Session::AddMeshDraw},
            {3, &Session::AddLight},          {2, &Session::Ground},
            {2, &Session::AddText},           {2, &Session::MeasureText},
            {2, &Session::AddQuad},           {3, &Session::RenderFrame},
            {2, &Session::Present},           {1, &Session::TakeScreenshot},
            {2, &Session::ReadPixels},        {1, &Session::ChangeScreenshotFolder},
        };
        int total = 0;
        for (const auto& w : ops) total += w.weight;
        int roll = int(dice.Between(0, total - 1));
        for (const auto& w : ops) {
            // Every roll is below the total, so some entry always matches before the loop ends.
            if (roll < w.weight) return (this->*w.op)();
            roll -= w.weight;
        }
    }

    // ---- lifecycle

    void Initialize() {
        ForeignString error;
        // Variants 0 to 3 pass no mode, 4 passes a host-made mode and 5 passes one of the driver's
        // own listed modes.
        const int variant = int(dice.Between(0, 5));
        void* mode = nullptr;
        std::unique_ptr<ForeignVideoMode> ownMode;
        std::vector<void*> listed;
        bool desktop = dice.Chance(0.4);
        if (variant == 4) {
            // The sizes include 0x0 and 3x7 so that the driver also meets degenerate modes.
            static const uint32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {0, 0}, {3, 7}};
            const auto& size = sizes[dice.Between(0, 4)];
            ownMode = std::make_unique<ForeignVideoMode>(size[0], size[1], 32, 60);
            mode = ownMode.get();
        } else if (variant == 5) {
            listed = EnumerateModes(dice.Chance(0.5));
            if (!listed.empty()) mode = listed[size_t(dice.Between(0, int64_t(listed.size()) - 1))];
        }
        DriverCall("Initialize(mode " + P(mode) + ", desktop " + std::to_string(desktop) + ")",
                   driver_slot::kInitialize, mode, desktop, static_cast<void*>(&error));
        // The listed modes are released right after the call, whether it succeeded or not.
        ReleaseModes(listed);
        // Success means error received no writes; a failed Initialize leaves the driver
        // uninitialised.
        initialised = error.writes == 0;
        if (!initialised) log.Write("  -> error: " + std::string(error.Utf8()));
        // Everything the driver held is gone with its first step, Shutdown.
        Forget();
        frameSinceBegin = false;
        if (initialised) {
            // After a successful Initialize the driver must report a window; after Shutdown it
            // must report none.
            Check(DriverCall<void*>("GetWindowHandle", driver_slot::kGetWindowHandle) != nullptr,
                  "no window after a successful Initialize");
        }
    }

    void Shutdown() {
        // Called whether or not the driver is initialised.
        DriverCall("Shutdown", driver_slot::kShutdown);
        initialised = false;
        Forget();
        Check(DriverCall<void*>("GetWindowHandle", driver_slot::kGetWindowHandle) == nullptr,
              "a window after Shutdown");
    }

    // Everything the driver made is released: the handles become stale.
    void Forget() {
        // Stale lists are never pruned, so every released handle stays within reach of AnyTexture
        // and AnyMesh until the session ends.
        for (const auto& t : textures) staleTextures.push_back(t);
        textures.clear();
        for (void* m : meshes) staleMeshes.push_back(m);
        meshes.clear();
    }

    // Handles from the old driver stay in the stale lists and can later be passed to the
    // replacement driver.
    void ReplaceDriver() {
        log.Write("driver Release");
        Call<void>(driver, driver_slot::kRelease);
        Forget();
        Register();
        SetUp();
    }

    void Identity() {
        // Read to the end: the texts must be whole and terminated.
        for (size_t slot :
             {driver_slot::kGetName, driver_slot::kGetDescription, driver_slot::kGetAuthor})
            Check(std::wcslen(DriverCall<const wchar_t*>("identity text, slot " + std::to_string(slot),
                                                         slot)) > 0,
                  "an empty identity text");
        // One 16-byte scratch buffer receives both the version and the GUID; neither is checked.
        unsigned char record[16];
        DriverCall("GetVersion", driver_slot::kGetVersion, static_cast<void*>(record));
        DriverCall("GetGUID", driver_slot::kGetGuid, static_cast<void*>(record));
        Check(DriverCall<uint32_t>("GetType", driver_slot::kGetType) == 5, "GetType is not 5");
        // These slots are called only for their return type; slot 9 also gets one junk word.
        DriverCall<uintptr_t>("slot 6", driver_slot::kUnnamed6);
        DriverCall<bool>("slot 8", driver_slot::kUnnamed8);
        DriverCall("slot 9 (junk)", driver_slot::kUnnamed9, dice.Junk());
        DriverCall<uintptr_t>("slot 10", driver_slot::kUnnamed10);
        Check(DriverCall<uintptr_t>("slot 43", driver_slot::kReturnsZero43) == 0,
              "slot 43 is not 0");
        // Each slot in kDoNothingSlots gets three junk words.
        for (size_t slot : driver_slot::kDoNothingSlots)
            DriverCall("do-nothing slot " + std::to_string(slot) + " (junk)", slot, dice.Junk(),
                       dice.Junk(), dice.Junk());
        DriverCall<uint32_t>("GetWidth", driver_slot::kGetWidth);
        DriverCall<uint32_t>("GetHeight", driver_slot::kGetHeight);
    }

    std::vector<void*> EnumerateModes(bool currentOnly) {
        ForeignArray modes;
        // A driver that appends without clearing would leave this sentinel in the list, and the
        // check below fails.
        modes.words.push_back(uintptr_t(0x1234));  // the driver empties the list first
        DriverCall("EnumerateVideoModes(current only " + std::to_string(currentOnly) + ")",
                   driver_slot::kEnumerateVideoModes, currentOnly, static_cast<void*>(&modes));
        std::vector<void*> list;
        // Each listed mode is exercised through its own table: it must describe itself, answer 0
        // for antialiasing and answer the four size getters. The caller owns the returned modes
        // and must pass them to ReleaseModes.
        for (uintptr_t word : modes.words) {
            void* mode = reinterpret_cast<void*>(word);
            Check(mode != reinterpret_cast<void*>(uintptr_t(0x1234)), "the mode list was not emptied");
            ForeignString text;
            Call<void>(mode, video_mode_slot::kDescribe, static_cast<void*>(&text));
            Check(Call<uint32_t>(mode, video_mode_slot::kGetAntialiasing) == 0,
                  "a mode answers antialiasing");
            for (size_t slot :
                 {video_mode_slot::kGetPixelWidth, video_mode_slot::kGetPixelHeight,
                  video_mode_slot::kGetBitsPerPixel, video_mode_slot::kGetRefreshRate})
                Call<uint32_t>(mode, slot);
            list.push_back(mode);
        }
        return list;
    }

    void ReleaseModes(const std::vector<void*>& modes) {
        for (void* mode : modes) Call<void>(mode, video_mode_slot::kRelease);
    }

    void VideoModes() { ReleaseModes(EnumerateModes(dice.Chance(0.5))); }

    // ---- textures

    void CreateTexture() { MakeTexture(false); }
    void CreateCubemap() { MakeTexture(true); }

    void MakeTexture(bool cubemap) {
        ForeignImage image = MakeImage(dice, cubemap);
        ForeignString error;
        const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
        void* texture =
            cubemap ? DriverCall<void*>("CreateCubemap(" + size + ")", driver_slot::kCreateCubemap,
                                        static_cast<void*>(&image), static_cast<void*>(&error))
                    : DriverCall<void*>("CreateTexture(" + size + ", junk)",
                                        driver_slot::kCreateTexture, static_cast<void*>(&image),
                                        dice.Junk(), static_cast<void*>(&error));
        // outsideReads counts pixel requests outside the image's bounds.
        Check(image.outsideReads == 0, "the driver asked for a pixel outside the image");
        // A null texture must come with an error message; a non-null one must come without any.
        if (texture == nullptr) {
            Check(error.writes > 0, "no texture and no error message");
            log.Write("  -> error: " + std::string(error.Utf8()));
            return;
        }
        log.Write("  -> texture " + P(texture));
        Check(error.writes == 0, "a texture and an error message");
        // A cubemap is six square faces stacked, so an image 64 wide must be 384 high.
        Check(!cubemap || image.height == image.width * 6, "a cubemap of the wrong height");
        Check(Call<void*>(texture, resource_slot::kGetOwner) == driver,
              "a texture's owner is not its driver");
        Check(Call<uint32_t>(texture, texture_slot::kGetWidth) == image.width, "texture width");
        Check(Call<uint32_t>(texture, texture_slot::kGetHeight) == image.height, "texture height");
        // Four bytes per pixel: a 64x384 cubemap must report 98304 bytes.
        Check(Call<uint64_t>(texture, resource_slot::kGetMemorySize) ==
                  uint64_t(image.width * image.height) * 4,
              "texture size in bytes");
        Call<bool>(texture, texture_slot::kGetFlag);
        // Only textures that passed every check are tracked as live.
        textures.push_back({texture, cubemap});
    }

    void ReleaseTextureByHost() {
        if (textures.empty()) return;
        // Between includes both ends, so this yields an index from 0 to size - 1.
        const size_t i = size_t(dice.Between(0, int64_t(textures.size()) - 1));
        log.Write("texture " + P(textures[i].handle) + " Release by the host");
        Call<void>(textures[i].handle, resource_slot::kRelease);
        staleTextures.push_back(textures[i]);
        textures.erase(textures.begin() + long(i));
    }

    void ReleaseTextures() {
        // After the driver-wide release, every texture the host still tracked becomes stale.
        DriverCall("ReleaseTextures", driver_slot::kReleaseTextures);
        for (const auto& t : textures) staleTextures.push_back(t);
        textures.clear();
    }

    // A live texture, a stale one, or none; the environment slot gets only
    // cubemaps.
    void* AnyTexture(bool cubemapOnly, bool staleAllowed) {
        // Live textures come first at 60%, else a stale one at 30%, else none. When stale textures
        // are not allowed, the stale pick is still drawn, so the dice consume the same draws
        // either way; every caller here allows them.
        std::vector<void*> live, stale;
        for (const auto& t : textures)
            if (t.cubemap || !cubemapOnly) live.push_back(t.handle);
        for (const auto& t : staleTextures)
            if (t.cubemap || !cubemapOnly) stale.push_back(t.handle);
        if (!live.empty() && dice.Chance(0.6)) return dice.Pick(live);
        if (!stale.empty() && dice.Chance(0.3)) {
            void* texture = dice.Pick(stale);
            return staleAllowed ? texture : nullptr;
        }
        return nullptr;
    }

    // ---- meshes

    void CreateMesh() {
        // A new host mesh is made when none exists or 40% of the time, so existing host meshes can
        // be wrapped again. Once a Large mesh exists, the 35% forcing stops.
        if (hostMeshes.empty() || dice.Chance(0.4)) {
            MeshKind kind = MeshKind(dice.Between(0, 4));
            if (!madeLarge && dice.Chance(0.35)) kind = MeshKind::Large;
            madeLarge |= kind == MeshKind::Large;
            hostMeshes.push_back(std::make_unique<ForeignMesh>(MakeMesh(dice, kind)));
        }
        ForeignMesh* mesh = hostMeshes[size_t(dice.Between(0, int64_t(hostMeshes.size()) - 1))].get();
        ForeignString error;
        const bool flag = dice.Chance(0.5);
        void* wrapper = DriverCall<void*>("CreateMesh(host mesh " + P(mesh) + " of " +
                                              std::to_string(mesh->TriangleCount()) + " triangles)",
                                          driver_slot::kCreateMesh, static_cast<void*>(mesh), flag,
                                          static_cast<void*>(&error));
        Check(wrapper != nullptr, "CreateMesh answered no mesh");
        Check(error.writes == 0, "a mesh and an error message");
        Check(Call<void*>(wrapper, resource_slot::kGetOwner) == driver,
              "a mesh's owner is not its driver");
        // The wrapper owns no memory of its own; the host mesh keeps the geometry.
        Check(Call<uint64_t>(wrapper, resource_slot::kGetMemorySize) == 0,
              "a mesh wrapper claims memory");
        Check(Call<int32_t>(wrapper, mesh_slot::kGetTriangleCount) == mesh->TriangleCount(),
              "the triangle count is not forwarded");
        const uintptr_t a = dice.Junk(), b = dice.Junk(), c = dice.Junk();
        // The wrapper must pass the three words on to the host mesh, whose answer is a ^ b ^ c.
        Check(Call<uintptr_t>(wrapper, mesh_slot::kForwardHostSlot5, a, b, c) == (a ^ b ^ c),
              "slot 4 is not forwarded to the host mesh");
        log.Write("  -> mesh " + P(wrapper));
        meshes.push_back(wrapper);
    }

    void ReleaseMeshByHost() {
        if (meshes.empty()) return;
        const size_t i = size_t(dice.Between(0, int64_t(meshes.size()) - 1));
        log.Write("mesh " + P(meshes[i]) + " Release by the host");
        Call<void>(meshes[i], resource_slot::kRelease);
        staleMeshes.push_back(meshes[i]);
        meshes.erase(meshes.begin() + long(i));
    }

    void ReleaseMeshes() {
        DriverCall("ReleaseMeshes", driver_slot::kReleaseMeshes);
        for (void* m : meshes) staleMeshes.push_back(m);
        meshes.clear();
    }

    void Build() {
        // One build in five passes no progress object at all.
        if (dice.Chance(0.2)) {
            DriverCall("BuildHighpolyScene(no progress)", driver_slot::kBuildHighpolyScene,
                       nullptr);
            return;
        }
        ForeignProgress progress;
        // stopAt, when drawn, is 0 to 60; left unset it logs as "never", meaning UINT64_MAX.
        if (dice.Chance(0.4)) progress.stopAt = uint64_t(dice.Between(0, 60));
        DriverCall("BuildHighpolyScene(stop at report " +
                       (progress.stopAt == UINT64_MAX ? std::string("never")
                                                      : std::to_string(progress.stopAt)) +
                       ")",
                   driver_slot::kBuildHighpolyScene, static_cast<void*>(&progress));
        log.Write("  -> " + std::to_string(progress.reports) + " reports");
        // A report above 100 percent is flagged by the progress object and checked only after the
        // build returns.
        Check(!progress.percentOutOfRange, "a progress report above 100 percent");
    }

    // ---- one frame's recording

    void Frame() {
        // A typical frame: begin, record draws, lights, ground, text and quads, render, then
        // sometimes present and read back.
        BeginScene();
        for (int64_t i = dice.Between(0, 3); i > 0; --i) AddMeshDraw();
        if (dice.Chance(0.85)) AddLight();
        if (dice.Chance(0.5)) Ground();
        if (dice.Chance(0.4)) AddText();
        if (dice.Chance(0.4)) AddQuad();
        RenderFrame();
        if (dice.Chance(0.7)) Present();
        if (dice.Chance(0.2)) ReadPixels();
    }

    void BeginScene() {
        // Right, up, back rows; the camera looks down -z from above.
        float orientation[9] = {1, 0, 0, 0, 0.96f, 0.28f, 0, -0.28f, 0.96f};
        float eye[3] = {dice.Value(-3, 3), dice.Value(4, 10), dice.Value(15, 30)};
        // Each of the nine entries has a 3% chance of becoming a hostile value.
        for (float& v : orientation)
            if (dice.Chance(0.03)) v = dice.Hostile();
        float clear[3] = {dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1)};
        const float nearDistance = dice.Value(0.01f, 1, 0.2), farDistance = dice.Value(50, 200);
        const float fov = dice.Value(0.3f, 1.4f), key = dice.Value(0.1f, 4);
        DriverCall("BeginScene(eye " + F3(eye) + ", far " + F(farDistance) + ", fov " + F(fov) +
                       ", key " + F(key) + (Finite(orientation, 9) ? "" : ", non-finite axes") +
                       ")",
                   driver_slot::kBeginScene, static_cast<const float*>(orientation),
                   static_cast<const float*>(eye), nearDistance, farDistance, fov,
                   static_cast<const float*>(clear), dice.Junk(), dice.Junk(), key, dice.Junk(),
                   dice.Chance(0.5));
        // Cleared so that the next RenderFrame counts as the first one since this BeginScene.
        frameSinceBegin = false;
    }

    void* AnyMesh() {
        // A stale mesh is picked whenever there is no live one, otherwise 15% of the time; null
        // only when both lists are empty.
        if (!staleMeshes.empty() && (meshes.empty() || dice.Chance(0.15))) return dice.Pick(staleMeshes);
        return meshes.empty() ? nullptr : dice.Pick(meshes);
    }

    void AddMeshDraw() {
        void* mesh = AnyMesh();
        if (mesh == nullptr) return;
        void* diffuse = AnyTexture(false, true);
        void* normalMap = AnyTexture(false, true);
        void* specularMap = AnyTexture(false, true);
        void* environment = AnyTexture(true, true);
        const uint32_t space = dice.Chance(0.5) ? 1 : uint32_t(dice.Bits());
        // The mirror word is 0 in 60% of draws and junk otherwise; the log records only whether it
        // was non-zero.
        const uintptr_t mirror = dice.Chance(0.6) ? 0 : dice.Junk();
        const float strength = dice.Value(0, 2);
        const bool showNormals = dice.Chance(0.1), receiveShadows = dice.Chance(0.7),
                   lightingOff = dice.Chance(0.1), showColours = dice.Chance(0.1);
        DriverCall("AddMeshDraw(mesh " + P(mesh) + ", diffuse " + P(diffuse) + ", normal " +
                       P(normalMap) + ", specular " + P(specularMap) + ", cubemap " +
                       P(environment) + ", strength " + F(strength) + ", mirror " +
                       std::to_string(mirror != 0) + ")",
                   driver_slot::kAddMeshDraw, mesh, diffuse, dice.Junk(), dice.Junk(), normalMap,
                   space, dice.Junk(), specularMap, mirror, dice.Junk(), environment, strength,
                   showNormals, dice.Junk(), dice.Junk(), dice.Junk(), dice.Junk(), dice.Junk(),
                   dice.Chance(0.5), receiveShadows, dice.Junk(), uint32_t(dice.Bits()),
                   dice.Chance(0.5), lightingOff, showColours);
    }

    void AddLight() {
        float position[3] = {dice.Value(-15, 15), dice.Value(2, 20), dice.Value(-15, 15)};
        float colours[5][4];
        // Five RGBA colours: the first three follow the position, the last two follow area.
        for (auto& colour : colours)
            for (float& c : colour) c = dice.Value(0, 1, 0.05);
        const float intensity = dice.Value(0, 2), offset = dice.Value(0, 0.05f);
        const float range = dice.Value(5, 60), area = dice.Value(0, 2);
        float indirect = dice.Chance(0.5) ? dice.Value(0, 1) : 0.0f;
        const bool shadows = dice.Chance(0.6);
        DriverCall("AddLight(position " + F3(position) + ", intensity " + F(intensity) +
                       ", shadows " + std::to_string(shadows) + ", offset " + F(offset) +
                       ", range " + F(range) + ", area " + F(area) + ", indirect " + F(indirect) +
                       ")",
                   driver_slot::kAddLight, static_cast<const float*>(position),
                   static_cast<const float*>(colours[0]), static_cast<const float*>(colours[1]),
                   static_cast<const float*>(colours[2]), intensity, shadows, offset, range,
                   dice.Junk(), area, static_cast<const float*>(colours[3]),
                   static_cast<const float*>(colours[4]), indirect);
    }

    void Ground() {
        const float halfX = dice.Value(5, 40), halfZ = dice.Value(5, 40);
        float centre[3] = {dice.Value(-2, 2), dice.Value(-3, 0), dice.Value(-2, 2)};
        DriverCall("SetGroundPlane(" + F(halfX) + ", " + F(halfZ) + ", junk, junk, centre " +
                       F3(centre) + ")",
                   driver_slot::kSetGroundPlane, halfX, halfZ, dice.Junk(), dice.Junk(),
                   static_cast<const float*>(centre));
        if (dice.Chance(0.8)) {
            float colour[4] = {dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1)};
            DriverCall("SetGroundColor(" + F3(colour) + ")", driver_slot::kSetGroundColor,
                       static_cast<const float*>(colour));
        }
    }

    std::wstring AnyText() {
        std::wstring text;
        // One text in ten is empty; otherwise the length is 1 to 30, or 1 to 400 one time in ten.
        const int64_t length = dice.Chance(0.1) ? 0 : dice.Between(1, dice.Chance(0.1) ? 400 : 30);
        for (int64_t i = 0; i < length; ++i) {
            // Kinds 0 to 5 give printable ASCII, 6 control characters, 7 code points from 0x80 to
            // 0xFFFF, 8 supplementary planes, and 9 either lone surrogates or values beyond
            // Unicode.
            const int kind = int(dice.Between(0, 9));
            const int64_t code = kind < 6    ? dice.Between(0x20, 0x7E)
                                 : kind == 6 ? dice.Between(1, 0x1F)
                                 : kind == 7 ? dice.Between(0x80, 0xFFFF)
                                 : kind == 8 ? dice.Between(0x10000, 0x10FFFF)
                                 : dice.Chance(0.5) ? dice.Between(0xD800, 0xDFFF)
                                                    : dice.Between(0x110000, 0x7FFFFFFF);
            Append(text, code);
        }
        return text;
    }

    // A value beyond Unicode keeps the low bits wide text holds, but is
    // never the terminator.
    static void Append(std::wstring& text, int64_t code) {
        if (code <= 0x10FFFF) return AppendCharacter(text, uint32_t(code));
        // With a 16-bit wchar_t, 0x110000 truncates to 0 and is appended as '?'.
        const auto c = wchar_t(code);
        text += c == 0 ? L'?' : c;
    }

    void AddText() {
        ForeignString text(AnyText());
        // One coordinate in five is an arbitrary 32-bit value rather than a point near the screen.
        const int32_t x = dice.Chance(0.8) ? int32_t(dice.Between(-50, 850)) : int32_t(dice.Bits());
        const int32_t y = dice.Chance(0.8) ? int32_t(dice.Between(-50, 650)) : int32_t(dice.Bits());
        float colour[4] = {dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1)};
        DriverCall("AddText(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                       std::to_string(text.Length()) + " characters)",
                   driver_slot::kAddText, x, y, static_cast<void*>(&text),
                   static_cast<const float*>(colour));
    }

    void MeasureText() {
        ForeignString text(AnyText());
        // Both start non-zero, so an empty text passes only if the driver actually writes width 0.
        uint32_t width = 0xABCD, height = 0xABCD;
        DriverCall("MeasureText(" + std::to_string(text.Length()) + " characters)",
                   driver_slot::kMeasureText, static_cast<void*>(&text), &width, &height);
        if (text.IsEmpty()) Check(width == 0, "an empty text measured wider than 0");
    }

    void AddQuad() {
        const bool overText = dice.Chance(0.5);
        const auto coordinate = [&](int64_t high) {
            // 85% of coordinates lie between 0 and high; the rest are arbitrary 32-bit values. The
            // uv values below range from -1 to 2, past the 0 to 1 span.
            return dice.Chance(0.85) ? uint32_t(dice.Between(0, high)) : uint32_t(dice.Bits());
        };
        const uint32_t x = coordinate(800), y = coordinate(600), w = coordinate(300),
                       h = coordinate(300);
        void* texture = AnyTexture(false, true);
        float colour[4] = {dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1), dice.Value(0, 1)};
        const float u0 = dice.Value(-1, 2), v0 = dice.Value(-1, 2), u1 = dice.Value(-1, 2),
                    v1 = dice.Value(-1, 2);
        DriverCall(std::string(overText ? "AddQuadOverText(" : "AddQuad(") + std::to_string(x) +
                       ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
                       std::to_string(h) + ", texture " + P(texture) + ", uv " + F(u0) + " " +
                       F(v0) + " " + F(u1) + " " + F(v1) + ")",
                   overText ? driver_slot::kAddQuadOverText : driver_slot::kAddQuad, x, y, w, h,
                   texture, static_cast<const float*>(colour), u0, v0, u1, v1);
    }

    // ---- the frame and the picture

    void RenderFrame() {
        // True when a RenderFrame already followed the last BeginScene, so this one renders the
        // same recording again.
        const bool again = frameSinceBegin;
        DriverCall(again ? "RenderFrame (again, no BeginScene)" : "RenderFrame",
                   driver_slot::kRenderFrame);
        // An uninitialised driver has no size to read, and the read-back dimensions keep their
        // last values.
        if (!initialised) return;
        frameSinceBegin = true;
        const uint32_t width = DriverCall<uint32_t>("GetWidth", driver_slot::kGetWidth);
        const uint32_t height = DriverCall<uint32_t>("GetHeight", driver_slot::kGetHeight);
        // The read-back is rounded down to multiples of 16: 1000x750 gives 992x736.
        readbackWidth = width & ~15u;
        readbackHeight = height & ~15u;
        if (dice.Chance(0.5)) SameCornerWhenRenderedAgain(width, height);
    }

    // The corner badge lies outside the traced picture: a frame rendered
    // again from the same recording must leave it as it was.
    void SameCornerWhenRenderedAgain(uint32_t width, uint32_t height) {
        // Only half the frames run the comparison, because it costs two read-backs and a second
        // render.
        const std::vector<uint8_t> before = Corner(width, height);
        DriverCall("RenderFrame (again, no BeginScene)", driver_slot::kRenderFrame);
        Check(Corner(width, height) == before,
              "the corner changed when the same recording was rendered again");
    }

    std::vector<uint8_t> Corner(uint32_t width, uint32_t height) {
        const auto* pixels = DriverCall<const uint8_t*>("ReadPixels", driver_slot::kReadPixels);
        std::vector<uint8_t> corner;
        // Below 128 pixels, or with no pixels, the result is empty, and two empty results compare
        // equal.
        if (pixels == nullptr || width < 128 || height < 128) return corner;
        // Rows use readbackWidth as their stride at three bytes per pixel; for width 1000 the
        // columns run from 872 to 991.
        for (uint32_t y = height - 128; y < readbackHeight; ++y)
            for (uint32_t x = width - 128; x < readbackWidth; ++x)
                corner.insert(corner.end(), pixels + (size_t(y) * readbackWidth + x) * 3,
                              pixels + (size_t(y) * readbackWidth + x) * 3 + 3);
        return corner;
    }

    void Present() { DriverCall("Present", driver_slot::kPresent); }

    void TakeScreenshot() {
        // The folder is counted only while the services point at the real folder; counting the
        // missing one would throw.
        const bool folderExists = services.screenshotFolder == Wide(folders.screenshots);
        const size_t before = folderExists ? CountScreenshots(folders.screenshots) : 0;
        DriverCall("TakeScreenshot", driver_slot::kTakeScreenshot);
        // An initialised driver must add exactly one file per screenshot.
        if (initialised && folderExists)
            Check(CountScreenshots(folders.screenshots) == before + 1,
                  "TakeScreenshot wrote no new file into the screenshot folder");
    }

    // Every byte of the read-back, so that a buffer too small shows.
    void ReadPixels() {
        const auto* pixels = DriverCall<const uint8_t*>("ReadPixels", driver_slot::kReadPixels);
        if (pixels == nullptr) return;
        unsigned sum = 0;
        // Touches every byte of the read-back; the unsigned sum may wrap and is only logged.
        for (size_t i = 0; i < size_t(readbackWidth) * readbackHeight * 3; ++i) sum += pixels[i];
        log.Write("  -> " + std::to_string(readbackWidth) + "x" + std::to_string(readbackHeight) +
                  ", byte sum " + std::to_string(sum));
    }

    void ChangeScreenshotFolder() {
        const bool missing = dice.Chance(0.5);
        // Switching to the missing folder makes later screenshots target a directory that does not
        // exist.
        services.screenshotFolder = Wide(missing ? folders.missing : folders.screenshots);
        log.Write(std::string("host's screenshot folder: ") + (missing ? "a missing one" : "the real one"));
    }

    Dice dice;
    const SessionOptions& options;
    const ChildFolders& folders;
    OperationLog& log;
    Plugin plugin;
    ForeignServices services;
    void* driver = nullptr;
    // Mirrors the outcome of the last Initialize; Shutdown and a new registration clear it.
    bool initialised = false;
    bool frameSinceBegin = false;
    bool madeLarge = false;
    // Set by the last RenderFrame on an initialised driver; read by Corner and ReadPixels.
    uint32_t readbackWidth = 0, readbackHeight = 0;
    // Host meshes live for the whole session: the driver may name them
    // until it is released.
    std::vector<std::unique_ptr<ForeignMesh>> hostMeshes;
    // A texture moves from textures to staleTextures when the host or the driver releases it, and
    // never moves back.
    std::vector<TextureHandle> textures, staleTextures;
    std::vector<void*> meshes, staleMeshes;
    // Diffuse textures the current recording names.
};

} // namespace

void RunSession(uint64_t seed, const SessionOptions& options, const ChildFolders& folders,
                OperationLog& log) {
    // The Session is a temporary; any HostCheckFailed from Check propagates to the caller.
    Session(seed, options, folders, log).Run();
}

} // namespace hostile
