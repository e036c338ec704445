// Host meshes and the soup over them, built the way the driver builds its
// highpoly scene: through a view of each host mesh.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "accel/TriangleSoup.h"
#include "driver/HostMeshView.h"
#include "driver/HostProgressView.h"
#include "host/Mesh.h"

namespace rt {

// A view of each host mesh, in order; null ones give views of no mesh.
inline std::vector<MeshView> ViewsOf(const std::vector<CorvaneC_SDK_105::HostMesh*>& meshes) {
    std::vector<MeshView> views;
    for (CorvaneC_SDK_105::HostMesh* mesh : meshes) views.push_back(ViewOfHostMesh(mesh));
    return views;
}

// The host objects the views read.
inline std::vector<const void*> ObjectsOf(std::span<const MeshView> views) {
    std::vector<const void*> objects;
    for (const MeshView& view : views) objects.push_back(view.object);
    return objects;
}

struct TestScene {
    std::vector<std::unique_ptr<host::Mesh>> meshes;
    TriangleSoup soup;

    explicit TestScene(std::vector<host::MeshArrays> arrays, bool withTree = true) {
        for (host::MeshArrays& mesh : arrays) meshes.push_back(std::make_unique<host::Mesh>(std::move(mesh)));
        soup.BuildSoup(Views(), {}, [](const wchar_t*) {});
        if (withTree) soup.BuildTree({});
    }

    std::vector<CorvaneC_SDK_105::HostMesh*> MeshList() const {
        std::vector<CorvaneC_SDK_105::HostMesh*> list;
        for (const auto& mesh : meshes) list.push_back(mesh.get());
        return list;
    }
    std::vector<MeshView> Views() const { return ViewsOf(MeshList()); }
};

} // namespace rt
