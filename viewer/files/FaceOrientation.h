// Scans and exports come wound either way, or mixed, and a face wound the
// wrong way is shaded from behind. Turning faces so that each connected part
// is wound coherently, and outward where its inside is clear, lets them all
// be lit as their makers saw them.
#pragma once

#include <cstddef>

#include "host/Mesh.h"

namespace viewer {

// Per connected part (faces joined by shared edges): turns faces to agree
// with their neighbours, each shared edge run in opposite directions, and
// the whole part outward, when it is closed or a large scan with a few holes
// whose signed volume leaves no doubt. Other parts are left as they are:
// open patches and sheets, parts with an edge of three or more faces, and
// parts that cannot be wound coherently (a Moebius strip). A turned face swaps its last two corners in every
// index array. Linear in the mesh's size; returns how many faces turned.
std::size_t OrientFaces(host::MeshArrays& mesh);

} // namespace viewer
