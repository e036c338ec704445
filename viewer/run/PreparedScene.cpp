/*
 * Builds the scene a run shows: either the built-in scene with indirect light turned on, or every
 * model file appended in order. The mesh count after each file is recorded so that several models
 * can be set side by side. Repairs made while loading are reported on `notes`, and the triangles
 * are counted. Unless rescaling is off, the whole scene is then centred and scaled before its
 * final bounds are taken. SceneName reads only the options, so it can title the window before any
 * file is read.
 */
#include "viewer/run/PreparedScene.h"

#include "viewer/files/ModelLoader.h"
#include "viewer/look/DefaultScene.h"
#include "viewer/look/SceneFraming.h"
#include "viewer/terminal/TextFormat.h"

namespace viewer {

std::string SceneName(const ViewerOptions& options) {
    if (options.models.empty()) return "default-scene";
    std::string name = options.models.front().stem().string();
    // For example, three models a.ply, b.obj and c.stl give the name "a+2".
    if (options.models.size() > 1) name += Format("+%zu", options.models.size() - 1);
    return name;
}

namespace {

void NoteRepairs(const ScanRepairs& repairs, std::ostream& notes) {
    if (repairs.facesDropped > 0)
        notes << "rtview: warning: dropped " << Counted(repairs.facesDropped, "face", "faces")
              << " on vertices with a coordinate that is not a finite number\n";
    if (repairs.verticesDropped > 0)
        notes << "Dropped " << Counted(repairs.verticesDropped, "vertex", "vertices")
              << " that no face uses\n";
    if (repairs.facesTurned > 0)
        notes << "Turned " << Counted(repairs.facesTurned, "face", "faces")
              << " to agree with their neighbours and face outward (--keep-winding keeps the "
                 "files' own)\n";
}

} // namespace

PreparedScene PrepareScene(const ViewerOptions& options, std::ostream& notes,
                           ReadingWatcher* watcher) {
    PreparedScene prepared;
    prepared.name = SceneName(options);
    if (options.models.empty()) {
        prepared.startSettings.indirectLight = true;
        prepared.scene = DefaultScene();
    } else {
        // modelEnds[i] is the mesh count once file i has been appended, so it marks where that
        // model's meshes end; files of 2 and 3 meshes give {2, 5}.
        std::vector<std::size_t> modelEnds;
        prepared.scene.repairs.keepWinding = options.keepWinding;
        for (const std::filesystem::path& file : options.models) {
            AppendModel(prepared.scene, file, options.up, watcher);
            modelEnds.push_back(prepared.scene.meshes.size());
        }
        NoteRepairs(prepared.scene.repairs, notes);
        if (options.rescale && modelEnds.size() > 1) {
            SetSideBySide(prepared.scene.meshes, modelEnds);
            notes << "Set the " << modelEnds.size()
                  << " models side by side, each at the same size (--no-rescale keeps them "
                     "where their files put them)\n";
        }
    }
    // Each triangle takes three entries of the triangles array, so the entry count divided by 3
    // gives the triangles.
    for (const SceneMesh& mesh : prepared.scene.meshes)
        prepared.triangles += mesh.arrays.triangles.size() / 3;
    if (options.rescale) {
        // The placement is worked out from the bounds after the side-by-side step, so the models
        // are centred and scaled together as one group.
        ApplyPlacement(CentreAndScale(MeshBounds(prepared.scene.meshes)), prepared.scene.meshes);
        notes << "Centred the scene and scaled it to a radius of " << kFramedRadius
              << " units (--no-rescale keeps the files' own units)\n";
    }
    // The bounds are taken again so that they describe where the meshes sit after placement; with
    // --no-rescale they are the files' own.
    prepared.bounds = MeshBounds(prepared.scene.meshes);
    return prepared;
}

} // namespace viewer
