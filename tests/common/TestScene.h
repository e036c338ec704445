// Host meshes and the soup over them, built the way the driver builds its
// highpoly scene.
#pragma once

#include <memory>
#include <vector>

#include "accel/TriangleSoup.h"
#include "host/Mesh.h"

struct TestScene {
    std::vector<std::unique_ptr<host::Mesh>> meshes;
    TriangleSoup soup;

    explicit TestScene(std::vector<host::MeshArrays> arrays, bool withTree = true) {
        for (host::MeshArrays& mesh : arrays) meshes.push_back(std::make_unique<host::Mesh>(std::move(mesh)));
        soup.BuildSoup(MeshList(), nullptr, [](const wchar_t*) {});
        if (withTree) soup.BuildTree(nullptr);
    }

    std::vector<CorvaneC_SDK_105::HostMesh*> MeshList() const {
        std::vector<CorvaneC_SDK_105::HostMesh*> list;
        for (const auto& mesh : meshes) list.push_back(mesh.get());
        return list;
    }
};
