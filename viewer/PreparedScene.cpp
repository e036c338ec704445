/*
 * Loads the models named in the options, or the default scene with indirect light on when none are
 * named. It counts the scene's triangles and, if asked, centres and scales it before measuring its
 * final bounds.
 */
#include "PreparedScene.h"

#include "DefaultScene.h"
#include "ModelLoader.h"
#include "SceneFraming.h"

namespace viewer {

PreparedScene PrepareScene(const ViewerOptions& options, std::ostream& notes) {
    PreparedScene prepared;
    if (options.models.empty()) {
        prepared.name = "default-scene";
        prepared.startSettings.indirectLight = true;
        prepared.scene = DefaultScene();
    } else {
        // Named after the first model: models/chair.obj gives chair.
        prepared.name = options.models.front().stem().string();
        prepared.scene = LoadModels(options.models, options.up);
    }
    for (const SceneMesh& mesh : prepared.scene.meshes)
        prepared.triangles += mesh.arrays.triangles.size() / 3;
    if (options.rescale) {
        ApplyPlacement(CentreAndScale(MeshBounds(prepared.scene.meshes)), prepared.scene.meshes);
        notes << "Centred the scene and scaled it to a radius of " << kFramedRadius
              << " units (--no-rescale keeps the files' own units)\n";
    }
    // Measured after placement, so the bounds describe the scene as drawn.
    prepared.bounds = MeshBounds(prepared.scene.meshes);
    return prepared;
}

} // namespace viewer
