/*
 * Finds a model's texture file by trying the reference as given, then its bare file name in the
 * model folder.
 */
#include "viewer/files/TextureFile.h"

#include <algorithm>

namespace viewer {

namespace fs = std::filesystem;

fs::path ResolveTextureFile(const fs::path& modelFolder, std::string reference) {
    std::replace(reference.begin(), reference.end(), '\\', '/');
    const fs::path path(reference);
    const fs::path candidate = (path.is_absolute() ? path : modelFolder / path).lexically_normal();
    if (!fs::exists(candidate)) {
        // For example, '..\tex\wood.png' first tries tex/wood.png in the folder's parent, then
        // wood.png in the folder itself.
        const fs::path besideModel = (modelFolder / path.filename()).lexically_normal();
        if (fs::exists(besideModel)) return besideModel;
    }
    return candidate;
}

} // namespace viewer
