#include "render/FramePass.h"

#include <cstring>

#include "render/Shading.h"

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
// gathers indirect light; the image passes fill in the other three.
void TraceQuad(const ShadingContext& context, const ImagePlane& plane, RayPacket& packet,
               uint32_t x, uint32_t y, const FrameTarget& target) {
    for (uint32_t r = 0; r < 4; ++r)
        packet.direction[r] = Normalize(plane.PointOf(x + (r & 1), y + (r >> 1)) - context.eye);
    context.soup->TraceNearestPacket(packet, true);

    for (uint32_t r = 0; r < 4; ++r) {
        Colour colour, indirect;
        const RayHit& hit = packet.hit[r];
        const bool shaded =
            hit.mesh != nullptr
                ? ShadeHit(context, hit, true, r == 0, colour, indirect)
                : ShadeGroundPlane(context, packet.origin[r], packet.direction[r], colour,
                                   indirect);
        if (!shaded) continue;
        WritePixel(target, x + (r & 1), y + (r >> 1), colour);
        // A NaN marker counts as no sample.
        if (r == 0 && target.indirect != nullptr && (indirect.a < 0 || indirect.a > 0))
            std::memcpy(target.indirect->At(x, y), &indirect, sizeof indirect);
    }
}

// The body of one band's parallel region, run by every thread of it: the
// tiles are handed out one per grab. Each thread copies the packet template
// (origins, reaches, exclusions) once and replaces only the directions.
void TraceBand(const ShadingContext& context, const ImagePlane& plane,
               const RayPacket& packetTemplate, uint32_t bandTop, uint32_t tileColumns,
               uint32_t xMargin, const FrameTarget& target) {
    RayPacket packet = packetTemplate;
#pragma omp for schedule(dynamic, 1)
    for (uint32_t i = 0; i < tileColumns; ++i) {
        const uint32_t tileLeft = i * kTileSize + xMargin;
        if (!TileFits(tileLeft, target.width)) continue;
        for (uint32_t y = bandTop; y < bandTop + kTileSize; y += 2)
            for (uint32_t x = tileLeft; x < tileLeft + kTileSize; x += 2)
                TraceQuad(context, plane, packet, x, y, target);
    }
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
    for (uint32_t k = 0; k < layout.bands; ++k) {
        const uint32_t bandTop = layout.yMargin + k * kTileSize;
        if (!TileFits(bandTop, target.height)) continue;
#pragma omp parallel
        TraceBand(context, plane, packetTemplate, bandTop, layout.tileColumns, layout.xMargin,
                  target);
    }
}
