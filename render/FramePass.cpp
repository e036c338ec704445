#include "render/FramePass.h"

#include <cstring>

#include "render/Shading.h"

namespace rt {

namespace {

void WritePixel(const FrameTarget& target, uint32_t x, uint32_t y, const Colour& colour) {
    uint8_t* pixel = target.pixels +
                     (std::size_t(target.height - 1 - y) * target.width + x) * 4;
    pixel[0] = ChannelByte(colour.b);
    pixel[1] = ChannelByte(colour.g);
    pixel[2] = ChannelByte(colour.r);
    pixel[3] = 255;
}

// One 2 x 2 quad whose top-left pixel is (x, y). Only the top-left ray
// gathers indirect light; the image passes fill in the other three. The
// quad's shadow rays all leave the light toward neighbouring points, so
// they are traced together.
void TraceQuad(const ShadingContext& context, const ImagePlane& plane, RayPacket& packet,
               uint32_t x, uint32_t y, const FrameTarget& target) {
    for (uint32_t r = 0; r < 4; ++r)
        packet.direction[r] = Normalize(plane.PointOf(x + (r & 1), y + (r >> 1)) - context.eye);
    context.soup->TraceNearestPacket(packet, true);
    PrefetchHitAttributes(packet.hit, context.meshes);

    PendingShade pending[4];
    int shaded = 0, shadowed = 0;
    Vec3 shadowPoints[4];
    for (uint32_t r = 0; r < 4; ++r) {
        const RayHit& hit = packet.hit[r];
        const bool begun =
            hit.mesh != nullptr
                ? BeginShadeHit(context, hit, true, r == 0, pending[r])
                : BeginShadeGroundPlane(context, packet.origin[r], packet.direction[r], pending[r]);
        if (!begun) continue;
        shaded |= 1 << r;
        if (!pending[r].NeedsShadow()) continue;
        shadowed |= 1 << r;
        shadowPoints[r] = pending[r].point;
    }
    float shadows[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (shadowed != 0) ShadowFactors(context, shadowPoints, shadowed, shadows);

    for (uint32_t r = 0; r < 4; ++r) {
        if ((shaded >> r & 1) == 0) continue;
        Colour colour, indirect;
        FinishShade(context, pending[r], shadows[r], colour, indirect);
        WritePixel(target, x + (r & 1), y + (r >> 1), colour);
        // A NaN marker counts as no sample.
        if (r == 0 && target.indirect != nullptr && (indirect.a < 0 || indirect.a > 0))
            std::memcpy(target.indirect->At(x, y), &indirect, sizeof indirect);
    }
}

// One 16 x 16 tile whose top-left pixel is (left, top).
void TraceTile(const ShadingContext& context, const ImagePlane& plane, RayPacket& packet,
               uint32_t left, uint32_t top, const FrameTarget& target) {
    for (uint32_t y = top; y < top + kTileSize; y += 2)
        for (uint32_t x = left; x < left + kTileSize; x += 2)
            TraceQuad(context, plane, packet, x, y, target);
}

} // namespace

void TracePicture(const ShadingContext& context, const ImagePlane& plane,
                  const PictureLayout& layout, float farDistance, const FrameTarget& target) {
    RayPacket packetTemplate;
    for (uint32_t r = 0; r < 4; ++r) {
        packetTemplate.origin[r] = context.eye;
        packetTemplate.maxDistance[r] = farDistance;
        packetTemplate.exclude[r] = kNoTriangle;
    }
    // One region for the whole picture, tiles handed out band by band one
    // per grab: a barrier per band left threads idle at the end of each.
    const int64_t tileCount = int64_t{layout.bands} * layout.tileColumns;
#pragma omp parallel
    {
        // Each thread copies the template (origins, reaches, exclusions) once
        // and replaces only the directions.
        RayPacket packet = packetTemplate;
#pragma omp for schedule(dynamic, 1)
        for (int64_t i = 0; i < tileCount; ++i) {
            const uint32_t top = layout.yMargin + uint32_t(i / layout.tileColumns) * kTileSize;
            const uint32_t left = layout.xMargin + uint32_t(i % layout.tileColumns) * kTileSize;
            if (TileFits(top, target.height) && TileFits(left, target.width))
                TraceTile(context, plane, packet, left, top, target);
        }
    }
}

} // namespace rt
