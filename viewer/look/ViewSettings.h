// The display modes the viewer's keys switch on and off.
#pragma once

namespace viewer {

struct ViewSettings {
    bool shadows = true;
    bool mirror = true;  // meshes marked as mirrors reflect; off, they are drawn plain
    bool indirectLight = false;
    bool normals = false;        // surfaces show their normals as colours
    bool vertexColours = true;   // the meshes' vertex colours tint their surfaces
    bool ground = true;
    bool statistics = false;  // the overlay lists the scene's and the frame's numbers
    bool operator==(const ViewSettings&) const = default;
};

} // namespace viewer
