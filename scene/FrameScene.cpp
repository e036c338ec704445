#include "scene/FrameScene.h"

void FrameScene::Clear() {
    meshDraws.clear();
    lights.clear();
    quadsUnderText.clear();
    quadsOverText.clear();
    textItems.clear();
    groundVisible = false;
}
