#include "viewer/files/UpAxis.h"

#include <vector>

namespace viewer {

namespace {

using Axis = UpAxis::Axis;

// Where a vector goes: each new component is a signed old one.
struct Turn {
    int from[3];
    float sign[3];
};

// Quarter and half turns that take `up` to +y; each is a proper rotation.
Turn TurnFor(UpAxis up) {
    switch (up.axis) {
    case Axis::X:  // about z: (x, y, z) -> (-y, x, z), or (y, -x, z) for -x
        return up.negative ? Turn{{1, 0, 2}, {1, -1, 1}} : Turn{{1, 0, 2}, {-1, 1, 1}};
    case Axis::Z:  // about x: (x, y, z) -> (x, z, -y), or (x, -z, y) for -z
        return up.negative ? Turn{{0, 2, 1}, {1, -1, 1}} : Turn{{0, 2, 1}, {1, 1, -1}};
    case Axis::Y:  // a half turn about z for -y
        return up.negative ? Turn{{0, 1, 2}, {-1, -1, 1}} : Turn{{0, 1, 2}, {1, 1, 1}};
    }
    return {{0, 1, 2}, {1, 1, 1}};
}

void Apply(const Turn& turn, std::vector<float>& vectors) {
    for (std::size_t i = 0; i + 2 < vectors.size(); i += 3) {
        const float old[3] = {vectors[i], vectors[i + 1], vectors[i + 2]};
        for (int k = 0; k < 3; ++k) vectors[i + k] = turn.sign[k] * old[turn.from[k]];
    }
}

} // namespace

std::optional<UpAxis> ParseUpAxis(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text == "x" || text == "X") return UpAxis{Axis::X, negative};
    if (text == "y" || text == "Y") return UpAxis{Axis::Y, negative};
    if (text == "z" || text == "Z") return UpAxis{Axis::Z, negative};
    return std::nullopt;
}

void TurnUpright(host::MeshArrays& mesh, UpAxis up) {
    if (up == UpAxis{}) return;
    const Turn turn = TurnFor(up);
    for (std::vector<float>* vectors : {&mesh.positions, &mesh.normals, &mesh.tangents,
                                        &mesh.binormals})
        Apply(turn, *vectors);
}

} // namespace viewer
