// The steps that complete a model file once its bytes are read, in order:
// each takes seconds for a big scan, so that a progress display names them.
#pragma once

#include <functional>

namespace viewer {

enum class CompletionStep { CheckingVertices, OrientingFaces, MakingNormals, MakingTangentFrames };

// "making normals", for a line such as "Completing bunny.ply: making normals".
inline const char* StepWords(CompletionStep step) {
    switch (step) {
    case CompletionStep::CheckingVertices: return "checking vertices";
    case CompletionStep::OrientingFaces: return "orienting faces";
    case CompletionStep::MakingNormals: return "making normals";
    case CompletionStep::MakingTangentFrames: return "making tangent frames";
    }
    return "";
}

// Told as a step begins; may throw to stop the loading.
using StepStarted = std::function<void(CompletionStep)>;

} // namespace viewer
