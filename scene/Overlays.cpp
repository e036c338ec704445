// 2D overlay requests: text and textured quads drawn over the picture.
#include "display/RaytracingDrv.h"

void RaytracingDrv::AddText(int32_t, int32_t, Corvane::IString*, const float*) {}

void RaytracingDrv::MeasureText(Corvane::IString*, uint32_t* width, uint32_t* height) {
    if (width != nullptr) *width = 0;
    if (height != nullptr) *height = 0;
}

void RaytracingDrv::AddQuad(uint32_t, uint32_t, uint32_t, uint32_t,
                            Corvane::IGraphicsDrvTexture*, const float*, float, float, float,
                            float) {}

void RaytracingDrv::AddQuadOverText(uint32_t, uint32_t, uint32_t, uint32_t,
                                    Corvane::IGraphicsDrvTexture*, const float*, float, float,
                                    float, float) {}
