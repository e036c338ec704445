#include <algorithm>
#include <cmath>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <omp.h>

#include "accel/TriangleCorners.h"
#include "accel/TriangleSoup.h"

namespace rt {

namespace {

constexpr uint64_t kMaxTriangles = 0xFFFFFFFF;  // record indices are 32-bit

// Blanks the host's progress display however the build ends.
class ProgressGuard {
public:
    explicit ProgressGuard(const BuildProgress& progress) : progress(progress) {}
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;
    ~ProgressGuard() {
        if (progress) progress(L"", 0);
    }

private:
    const BuildProgress& progress;
};

void ReportOrAbort(const BuildProgress& progress, const wchar_t* text, uint32_t percent) {
    if (progress && !progress(text, percent)) throw std::runtime_error("aborted by user");
}

// From this many triangles a mesh is named by all threads; below it, on
// this thread alone: starting a team for each of many small meshes cost more
// than their triangles.
constexpr uint32_t kTeamFrom = 4096;

// What naming a mesh's triangles measures on the way: the largest distance
// of a corner from the world origin (0 for none; a NaN distance never wins
// the comparison and is left out), and the box of its corners.
struct MeshExtent {
    float farthest = 0;
    Bounds3 box;

    // `later`'s corners come after these. Extend keeps the earlier of equal
    // values, so boxes taken in order are the box of all corners in order,
    // to the bit.
    void Take(const MeshExtent& later) {
        farthest = std::max(farthest, later.farthest);
        box.Extend(later.box);
    }
};

// Writes a record for each of the mesh's `count` triangles to `out` and
// answers their extent. The square root is taken of a triangle's largest
// square only: it keeps order, so the distance is the same.
MeshExtent NameTriangles(const MeshView& mesh, uint32_t meshIndex, uint32_t count,
                         TriangleRef* out) {
    const auto name = [&](uint32_t triangle, MeshExtent& extent) {
        float farthest = 0;
        for (Vec3 p : FetchCorners(mesh, triangle)) {
            const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
            if (squared >= farthest) farthest = squared;
            extent.box.Extend(p);
        }
        out[triangle] = {meshIndex, triangle};
        extent.farthest = std::max(extent.farthest, std::sqrt(farthest));
    };
    MeshExtent extent;
    if (count < kTeamFrom) {
        for (uint32_t t = 0; t < count; ++t) name(t, extent);
        return extent;
    }
    // Each worker measures its run of triangles in registers and publishes
    // it once; the runs are taken in the workers' order, which is theirs.
    std::vector<MeshExtent> runs(static_cast<size_t>(omp_get_max_threads()));
#pragma omp parallel
    {
        MeshExtent mine;
#pragma omp for schedule(static) nowait
        for (int64_t t = 0; t < int64_t{count}; ++t) name(static_cast<uint32_t>(t), mine);
        runs[size_t(omp_get_thread_num())] = mine;
    }
    for (const MeshExtent& run : runs) extent.Take(run);
    return extent;
}

} // namespace

void TriangleSoup::BuildSoup(std::vector<MeshView> meshList, const BuildProgress& progress,
                             const DebugOutput& debugOutput) {
    ProgressGuard guard(progress);
    Clear();
    try {
        meshes = std::move(meshList);
        const uint64_t n = meshes.size();
        // The fill trusts these, not a second answer that might be larger
        // than the block allocated for the first.
        std::vector<uint32_t> counts(n);

        for (uint64_t i = 0; i < n; ++i) {
            ReportOrAbort(progress, L"Creating triangle soup (counting vertices and triangles)...",
                          static_cast<uint32_t>(100 * i / n));
            counts[i] = meshes[i].Triangles();
            triangleCount += counts[i];
        }
        if (triangleCount > kMaxTriangles)
            throw std::runtime_error("The highpoly model has more than 4294967295 triangles");

        if (progress) progress(L"Allocating triangle soup...", 0);
        wchar_t message[2048];
        std::swprintf(message, std::size(message),
                      L"Trying to allocate %4.3f Mb in virtual memory for highpoly triangles...",
                      static_cast<double>(static_cast<float>(triangleCount * sizeof(TriangleRef)) *
                                          (1.0f / 1048576.0f)));
        debugOutput(message);
        if (triangleCount > 0) {
            records = platform::LargeArray<TriangleRef>(triangleCount);
            if (!records) throw std::bad_alloc();
        }

        uint64_t base = 0;
        for (uint64_t i = 0; i < n; ++i) {
            ReportOrAbort(progress, L"Creating triangle soup...",
                          static_cast<uint32_t>(std::min<uint64_t>(100 * i / n, 100)));
            const MeshExtent extent = NameTriangles(meshes[i], static_cast<uint32_t>(i), counts[i],
                                                    records.get() + base);
            radius = std::max(radius, extent.farthest);
            cornerBounds.Extend(extent.box);
            base += counts[i];
        }
    } catch (...) {
        // A half-filled soup would name records that were never written.
        Clear();
        throw;
    }
}

} // namespace rt
