/*
 * Builds one Embree scene from the host meshes by copying each into its own triangle geometry,
 * then commits the scene once. The geometry handles are kept so Rebuild can commit each again and
 * then the scene. The destructor releases the scene before the device it came from.
 */
#include "EmbreeScene.h"

#include <cstring>
#include <stdexcept>

namespace {

// Copies a mesh into a new triangle geometry: Embree reads 16 bytes at its
// last vertex, so the host's arrays cannot be shared as they are.
RTCGeometry Attach(RTCDevice device, RTCScene scene, const host::MeshArrays& mesh) {
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    // Positions and indices are flat triples, so 9 floats give 3 vertices and 6 indices give 2
    // triangles.
    const size_t vertexCount = mesh.positions.size() / 3;
    const size_t triangleCount = mesh.triangles.size() / 3;
    auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), vertexCount));
    std::memcpy(vertices, mesh.positions.data(), mesh.positions.size() * sizeof(float));
    auto* indices = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), triangleCount));
    std::memcpy(indices, mesh.triangles.data(), mesh.triangles.size() * sizeof(uint32_t));
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);  // the scene holds it
    // The handle stays usable for Rebuild while the scene keeps its reference.
    return geometry;
}

} // namespace

EmbreeScene::EmbreeScene(const std::vector<const host::MeshArrays*>& meshes, const char* config) {
    device = rtcNewDevice(config);
    // Throwing here means the destructor never runs, so nothing is released twice.
    if (device == nullptr) throw std::runtime_error("Embree: no device");
    scene = rtcNewScene(device);
    for (const host::MeshArrays* mesh : meshes) geometries.push_back(Attach(device, scene, *mesh));
    rtcCommitScene(scene);
}

EmbreeScene::~EmbreeScene() {
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
}

void EmbreeScene::Rebuild() {
    // Geometries are committed before the scene so its rebuild sees them.
    for (RTCGeometry geometry : geometries) rtcCommitGeometry(geometry);
    rtcCommitScene(scene);
}
