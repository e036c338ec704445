#include "driver/HostMeshView.h"

#include <cstddef>

namespace rt {

namespace {

// The slots read, as sdk/HostMesh.h declares them.
enum HostMeshSlot : size_t {
    kHasTexCoords1 = 33,
    kHasVertexColours = 40,
    kTriangleCount = 47,
    kHasSeparateNormalCorners = 54,
    kHasTexCoords2 = 75,
    kPosition = 100,
    kNormal = 102,
    kBinormal = 104,
    kTangent = 106,
    kTexCoord = 108,
    kVertexColour = 110,
    kPositionCorners = 112,
    kNormalCorners = 114,
    kBinormalCorners = 116,
    kTangentCorners = 118,
    kTexCoordCorners = 120,
};

// The binary interface calls a host object's slot N as entry N of its
// virtual table with the object first, on every compiler it is built with;
// such an entry is therefore callable as a plain function taking the object.
template <typename Function>
Function SlotOf(CorvaneC_SDK_105::HostMesh* mesh, HostMeshSlot slot) {
    const auto table = *reinterpret_cast<void* const* const*>(mesh);
    return reinterpret_cast<Function>(table[slot]);
}

} // namespace

MeshView ViewOfHostMesh(CorvaneC_SDK_105::HostMesh* mesh) {
    if (mesh == nullptr) return {};
    MeshView view;
    view.object = mesh;
    view.positionCorners = SlotOf<MeshView::Corners>(mesh, kPositionCorners);
    view.position = SlotOf<MeshView::Attribute>(mesh, kPosition);
    view.triangleCount = SlotOf<MeshView::Count>(mesh, kTriangleCount);
    view.normalCorners = SlotOf<MeshView::Corners>(mesh, kNormalCorners);
    view.binormalCorners = SlotOf<MeshView::Corners>(mesh, kBinormalCorners);
    view.tangentCorners = SlotOf<MeshView::Corners>(mesh, kTangentCorners);
    view.texCoordCorners = SlotOf<MeshView::Corners>(mesh, kTexCoordCorners);
    view.normal = SlotOf<MeshView::Attribute>(mesh, kNormal);
    view.binormal = SlotOf<MeshView::Attribute>(mesh, kBinormal);
    view.tangent = SlotOf<MeshView::Attribute>(mesh, kTangent);
    view.texCoord = SlotOf<MeshView::Attribute>(mesh, kTexCoord);
    view.vertexColour = SlotOf<MeshView::PackedColour>(mesh, kVertexColour);
    view.hasTexCoords1 = SlotOf<MeshView::Count>(mesh, kHasTexCoords1);
    view.hasTexCoords2 = SlotOf<MeshView::Count>(mesh, kHasTexCoords2);
    view.hasVertexColours = SlotOf<MeshView::Count>(mesh, kHasVertexColours);
    view.hasSeparateNormalCorners = SlotOf<MeshView::Count>(mesh, kHasSeparateNormalCorners);
    return view;
}

} // namespace rt
