#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <new>
#include <stdexcept>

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

} // namespace

void TriangleSoup::BuildSoup(std::span<const MeshView> meshList, const BuildProgress& progress,
                             const DebugOutput& debugOutput) {
    ProgressGuard guard(progress);
    Clear();
    try {
        const uint64_t n = meshList.size();
        std::vector<float> maxima(static_cast<size_t>(omp_get_max_threads()), 0.0f);
        // The fill trusts these, not a second answer that might be larger
        // than the block allocated for the first.
        std::vector<uint32_t> counts(n);

        for (uint64_t i = 0; i < n; ++i) {
            ReportOrAbort(progress, L"Creating triangle soup (counting vertices and triangles)...",
                          static_cast<uint32_t>(100 * i / n));
            counts[i] = meshList[i].Triangles();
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
            const MeshView& mesh = meshList[i];
            meshes.push_back(mesh);
            const int64_t count = counts[i];
            const uint32_t meshIndex = static_cast<uint32_t>(i);
            TriangleRef* meshRecords = records.get() + base;
            std::fill(maxima.begin(), maxima.end(), 0.0f);

            // Each worker keeps its maximum in a register and publishes it once,
            // so that no lock and no shared cache line is touched per triangle.
            // A NaN distance never wins the comparison and is left out. A small
            // mesh is done on this thread: starting a team for each of many
            // small meshes cost more than their triangles.
#pragma omp parallel num_threads(static_cast<int>(maxima.size())) if (count >= 4096)
            {
                float farthest = 0;
#pragma omp for schedule(static)
                for (int64_t t = 0; t < count; ++t) {
                    const uint32_t triangle = static_cast<uint32_t>(t);
                    for (Vec3 p : FetchCorners(mesh, triangle)) {
                        const float d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                        if (d >= farthest) farthest = d;
                    }
                    meshRecords[t] = {meshIndex, triangle};
                }
                maxima[static_cast<size_t>(omp_get_thread_num())] = farthest;
            }
            for (float farthest : maxima) radius = std::max(radius, farthest);
            base += static_cast<uint64_t>(count);
        }
    } catch (...) {
        // A half-filled soup would name records that were never written.
        Clear();
        throw;
    }
}

} // namespace rt
