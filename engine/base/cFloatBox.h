#pragma once

// A box of the picture in its pixels, at float precision (where triangles' corners lie); empty
// until something is added.
struct cFloatBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool empty() const { return right < left; }
    void add(float x, float y);
    void add(const cFloatBox& box);
};
