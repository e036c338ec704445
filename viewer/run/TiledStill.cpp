#include "viewer/run/TiledStill.h"

#include <cmath>

namespace viewer {

using rt::Vec3;

// The driver lays its image plane over the whole window: farDistance along
// -back, tan(fov / 2) x farDistance from its middle to the window's top
// edge, its pixels square, and traces the window's middle block. Scaling
// right and up by client / still rows shrinks the pixels to the still's;
// the back row then moves by what takes the block's top-left corner to the
// tile's.
host::Camera TileCamera(const host::Camera& whole, ClientSize still, ClientSize client,
                        float left, float top) {
    const ClientSize traced = TracedPicture(client);
    const float marginX = float((client.width - traced.width) / 2);
    const float marginY = float((client.height - traced.height) / 2);
    const std::array<float, 9>& o = whole.orientation;
    const Vec3 right = Vec3::Load(&o[0]), up = Vec3::Load(&o[3]), back = Vec3::Load(&o[6]);
    const float halfTan = std::tan(whole.fieldOfView * 0.5f);
    const float rows = float(still.height);
    const float scale = float(client.height) / rows;
    const Vec3 skewedBack =
        back +
        up * (halfTan * (float(client.height) - rows - 2 * marginY + 2 * top) / rows) +
        right * (halfTan * (float(still.width) - float(client.width) + 2 * marginX - 2 * left) /
                 rows);
    const Vec3 tileRight = right * scale, tileUp = up * scale;
    host::Camera camera = whole;
    camera.orientation = {tileRight.x, tileRight.y, tileRight.z, tileUp.x,     tileUp.y,
                          tileUp.z,    skewedBack.x, skewedBack.y, skewedBack.z};
    return camera;
}

} // namespace viewer
