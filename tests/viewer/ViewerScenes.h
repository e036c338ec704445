// Small scenes for the tests of the viewer's driving half.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "viewer/files/LoadedScene.h"

// One triangle at height y, with or without texture coordinates and tangent
// frames.
inline viewer::SceneMesh Triangle(const char* name, float y, bool withTangentFrames) {
    viewer::SceneMesh mesh;
    mesh.name = name;
    mesh.arrays.positions = {0, y, 0, 1, y, 0, 0, y, 1};
    mesh.arrays.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    mesh.arrays.triangles = {0, 2, 1};
    if (withTangentFrames) {
        mesh.arrays.texCoords = {0, 0, 1, 0, 0, 1};
        mesh.arrays.tangents = {1, 0, 0, 1, 0, 0, 1, 0, 0};
        mesh.arrays.binormals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    }
    return mesh;
}

// A textured, tangent-framed triangle whose normal map is an image that
// cannot be decoded, and a mirror sharing its diffuse texture.
inline viewer::LoadedScene TexturedAndMirror() {
    viewer::LoadedScene scene;
    scene.textures.push_back(
        {"checker (embedded *0)", viewer::RawImage{2, 1, {0xFF336699, 0xFF000000}}});
    scene.textures.push_back({"broken.png", viewer::EncodedImage{{'n', 'o', 'p', 'e'}, "png"}});
    viewer::SceneMesh textured = Triangle("model.obj:textured", 0, true);
    textured.textures.diffuse = 0;
    textured.textures.normal = 1;
    viewer::SceneMesh mirror = Triangle("model.obj:mirror", 1, false);
    mirror.textures.diffuse = 0;
    mirror.mirror = true;
    scene.meshes = {textured, mirror};
    return scene;
}

// An environment cubemap file: six red 4 x 4 faces stacked vertically.
inline void WriteRedCubemap(const std::filesystem::path& file) {
    SDL_Surface* faces = SDL_CreateRGBSurfaceWithFormat(0, 4, 24, 24, SDL_PIXELFORMAT_RGB24);
    if (faces == nullptr) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(faces, nullptr, SDL_MapRGB(faces->format, 255, 0, 0));
    const int saved = IMG_SavePNG(faces, file.string().c_str());
    SDL_FreeSurface(faces);
    if (saved != 0) throw std::runtime_error(IMG_GetError());
}
