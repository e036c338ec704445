// A colour as the renderer keeps it: four floats red, green, blue, alpha,
// nominally in 0..1.
#pragma once

struct Rgba {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    // From four consecutive floats, as the host hands colours.
    static Rgba Load(const float* p) { return {p[0], p[1], p[2], p[3]}; }
};
