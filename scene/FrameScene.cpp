/*
 * Empties every per-frame list and hides the ground; groundColour is kept.
 */
#include "scene/FrameScene.h"

namespace rt {

void FrameScene::Clear() {
    meshDraws.clear();
    lights.clear();
    quadsUnderText.clear();
    quadsOverText.clear();
    textItems.clear();
    groundVisible = false;
}

} // namespace rt
