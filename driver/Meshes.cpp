// Mesh resources and the highpoly scene built from them.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "driver/HostMeshView.h"
#include "driver/HostProgressView.h"
#include "driver/LiveResources.h"
#include "driver/MyMesh.h"
#include "driver/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/Exception.h"

namespace rt {

namespace {

constexpr char kEnormousRadius[] =
    "The highpoly model radius ENOURMOUS(almost infinite or NaN), please scale it according";
constexpr char kVoidScene[] =
    "The highpoly model geometry set is VOID! Please, load almost one highpoly model and sure "
    "you mark it as 'Visible' in the highpoly mesh list";
constexpr wchar_t kSmallRadius[] =
    L"The highpoly model radius is less than two units(2.0), please scale it a bit up if you "
    L"get bad results";
// A radius below this still gets a scene built, after a warning.
constexpr double kSmallestComfortableRadius = 2.0;

} // namespace

Corvane::IGraphicsDrvMesh* RaytracingDrv::CreateMesh(Corvane::HostMesh* mesh, bool flag,
                                                     Corvane::IString* error) {
    return Corvane::ReportingErrors(error, [&]() -> Corvane::IGraphicsDrvMesh* {
        // A null host mesh is refused before anything is allocated.
        if (mesh == nullptr) throw Corvane::Exception(L"Sorry, there is no highpoly mesh!");
        // If either list insert throws, the unique_ptr deletes the wrapper, and its destructor's
        // ForgetMesh takes it out of both lists. On success the host owns the handle.
        auto wrapper = std::make_unique<MyMesh>(this, mesh, flag);
        meshes.Add(wrapper.get());
        live_resources::AddMesh(wrapper.get(), mesh);
        return wrapper.release();
    });
}

void RaytracingDrv::ReleaseMeshes() {
    Corvane::NeutralOnError([&] {
        // The scene is cleared and its version counted before the wrappers go, so nothing traces
        // against meshes that are being released.
        soup.Clear();
        ++highpolySceneVersion;
        // Taken out first, so that each wrapper's own leaving finds nothing
        // to erase while the walk goes on.
        std::vector<MyMesh*> released = meshes.TakeAll();
        // Each wrapper's destructor still calls ForgetMesh, which then removes only its live
        // handle.
        for (MyMesh*& wrapper : released) {
            if (wrapper == nullptr) continue;
            wrapper->DeletingDestructor(Corvane::kDeleteMemory);
            wrapper = nullptr;
        }
    });
}

void RaytracingDrv::ForgetMesh(MyMesh* wrapper) {
    meshes.Remove(wrapper);
    live_resources::RemoveMesh(wrapper);
}

void RaytracingDrv::BuildHighpolyScene(Corvane::HostProgress* progress) {
    Corvane::NeutralOnError([&] {
        std::vector<MeshView> views;
        // Views follow creation order, so the soup takes the meshes in the order the host made
        // them.
        views.reserve(meshes.size());
        meshes.ForEach([&](MyMesh* wrapper) { views.push_back(ViewOfHostMesh(wrapper->HostMesh())); });

        // Cleared and counted before building, so a build that throws leaves an empty scene under
        // a new version rather than the old geometry.
        soup.Clear();
        ++highpolySceneVersion;
        const BuildProgress reports = ProgressOf(progress);
        soup.BuildSoup(std::move(views), reports,
                       [this](const wchar_t* line) { platform->DebugOutput(line); });

        // There are three checks. An infinite or NaN radius throws, exactly zero counts as an
        // empty scene and throws, and a radius of 1.5 passes both but warns. The tree is built
        // only once these checks pass.
        const double radius = soup.Radius();
        if (!std::isfinite(radius)) throw std::runtime_error(kEnormousRadius);
        if (radius == 0.0) throw std::runtime_error(kVoidScene);
        if (!(radius >= kSmallestComfortableRadius)) platform->ShowWarning(kSmallRadius, L"Warning");

        soup.BuildTree(reports);
    });
}

} // namespace rt
