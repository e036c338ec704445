#include "scene/FrameScene.h"

#include <limits>

void FrameScene::Clear() {
    meshDraws.clear();
    lights.clear();
    quadsUnderText.clear();
    quadsOverText.clear();
    textItems.clear();
    groundVisible = false;
}

void FrameScene::InvalidateAppliedLight() {
    constexpr float lowest = std::numeric_limits<float>::lowest();
    appliedLight.position = {lowest, lowest, lowest};
    appliedLight.indirectStrength = lowest;
}
