/*
 * Resets the soup: DeleteTree drops the tree, its corner copies and counters, and Clear also drops
 * records, meshes, bounds and radius.
 */
#include "accel/TriangleSoup.h"

namespace rt {

void TriangleSoup::DeleteTree() {
    // Every query checks hasTree before walking, so from here on none of them walks the tree.
    hasTree = false;
    tree = {};
    cornerCopies.reset();
    leafCount = 0;
    nodeCount = 0;
    trianglesInLeaves = 0;
}

void TriangleSoup::Clear() {
    DeleteTree();
    radius = 0;
    cornerBounds = {};
    records.reset();
    triangleCount = 0;
    meshes.clear();
}

} // namespace rt
