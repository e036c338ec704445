// Which way is up in a model file, and the turn that stands the model
// upright in the viewer, whose up is +y.
#pragma once

#include <optional>
#include <string_view>

#include "host/Mesh.h"

namespace viewer {

struct UpAxis {
    enum class Axis { X, Y, Z };
    Axis axis = Axis::Y;
    bool negative = false;  // the axis points down

    bool operator==(const UpAxis&) const = default;
};

// "x", "y" or "z" (also upper case), each with an optional sign: "-y"
// means the model's -y points up. Nothing for anything else.
std::optional<UpAxis> ParseUpAxis(std::string_view text);

// Turns positions, normals and tangent frames rigidly (a rotation, so faces
// keep their winding) so that `up` points along +y. Y up leaves the mesh
// untouched.
void TurnUpright(host::MeshArrays& mesh, UpAxis up);

} // namespace viewer
