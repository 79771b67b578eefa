#pragma once
// Vertex fill helpers beside the renderer's vertex writers: four floats in place.
#include <cstring>

// Writes a, b, c, d as four consecutive floats (the target need not be aligned).
inline void SetVector4(void* target, float a, float b, float c, float d)
{
    const float v[4] = {a, b, c, d};
    std::memcpy(target, v, sizeof v);
}
