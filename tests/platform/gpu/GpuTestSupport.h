#pragma once
// Small programs and vertex helpers shared by the GPU device tests.
#include "platform/gpu/Gpu.h"

#include <cstring>
#include <string>
#include <vector>

namespace gputest {

using namespace plat::gpu;

// 16-byte untextured vertex {x, y, z, ARGB} in clip space.
struct ColourVertex {
    float x, y, z;
    uint32_t argb;
};

// 48-byte sprite vertex: position, four texture-coordinate pairs, colour.
struct SpriteVertex {
    float x, y, z;
    float uv[4][2];
    uint32_t argb;
};
static_assert(sizeof(ColourVertex) == 16 && sizeof(SpriteVertex) == 48);

// Clip-space x and y of a pixel edge of a w x h target (y = 0 at the top).
inline float ClipX(float px, float w) { return px / w * 2.0f - 1.0f; }
inline float ClipY(float py, float h) { return 1.0f - py / h * 2.0f; }

inline EffectDesc ColourEffect()
{
    EffectDesc d;
    d.name = "colour";
    d.parameters.push_back({"matWorld", "WORLD", ParamType::Matrix, 1, false, {}});
    d.techniques.push_back({"main",
                            {{R"(
layout(location = PLAT_ATTR_POSITION) in vec3 inPos;
layout(location = PLAT_ATTR_COLOR0) in vec4 inColour;
uniform mat4 matWorld;
out vec4 colour;
void main() { colour = inColour; plat_SetPosition(matWorld * vec4(inPos, 1.0)); }
)",
                              R"(
in vec4 colour;
void main() { plat_Output(colour); }
)",
                              {}}}});
    return d;
}

// Samples "Tex" (2D) at the first texture coordinates, times the vertex colour.
inline EffectDesc TextureEffect(bool volume = false, float w = 0.0f)
{
    EffectDesc d;
    d.name = "texture";
    SamplerDesc point;
    point.minFilter = point.magFilter = TextureFilter::Point;
    point.addressU = point.addressV = point.addressW = TextureAddress::Clamp;
    d.parameters.push_back({"Tex", "DIFFUSETEXTURE", ParamType::Texture, 1, false, point});
    std::string fs = volume ? "uniform sampler3D Tex;\nin vec2 uv;\nin vec4 colour;\nvoid main() { plat_Output(texture(Tex, "
                              "vec3(uv, " + std::to_string(w) + ")) * colour); }\n"
                            : "uniform sampler2D Tex;\nin vec2 uv;\nin vec4 colour;\nvoid main() { plat_Output(texture(Tex, "
                              "uv) * colour); }\n";
    d.techniques.push_back({"main",
                            {{R"(
layout(location = PLAT_ATTR_POSITION) in vec3 inPos;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 inUv;
layout(location = PLAT_ATTR_COLOR0) in vec4 inColour;
out vec2 uv;
out vec4 colour;
void main() { uv = inUv; colour = inColour; plat_SetPosition(vec4(inPos, 1.0)); }
)",
                              fs,
                              {}}}});
    return d;
}

// Four sprite vertices of a rectangle in pixels (top-left origin) with uv 0..1, for a
// triangle strip.
inline std::vector<SpriteVertex> SpriteQuad(float l, float t, float r, float b, float w, float h, uint32_t argb,
                                            float z = 0.5f)
{
    auto v = [&](float px, float py, float u, float vv) {
        SpriteVertex s{};
        s.x = ClipX(px, w);
        s.y = ClipY(py, h);
        s.z = z;
        s.uv[0][0] = u;
        s.uv[0][1] = vv;
        s.argb = argb;
        return s;
    };
    return {v(l, t, 0, 0), v(r, t, 1, 0), v(l, b, 0, 1), v(r, b, 1, 1)};
}

inline std::vector<ColourVertex> ColourQuad(float l, float t, float r, float b, float w, float h, uint32_t argb,
                                            float z = 0.5f)
{
    return {{ClipX(l, w), ClipY(t, h), z, argb},
            {ClipX(r, w), ClipY(t, h), z, argb},
            {ClipX(l, w), ClipY(b, h), z, argb},
            {ClipX(r, w), ClipY(b, h), z, argb}};
}

// One DXT1 block, 4 x 4 pixels: colour 0 pure red (0xF800), colour 1 pure blue (0x001F).
// Rows use index 0, 1, 2, 3: red; blue; two thirds red and one third blue
// (0xFFAA0055); one third red and two thirds blue (0xFF5500AA).
inline const uint8_t kDxt1FourColour[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
inline const uint32_t kDxt1FourColourRows[4] = {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA};
// Colour 0 blue below colour 1 red: three colours and transparent black. Rows use index
// 2 (the average, 0xFF7F007F) and 3 (0x00000000), alternating.
inline const uint8_t kDxt1ThreeColour[8] = {0x1F, 0x00, 0x00, 0xF8, 0xAA, 0xFF, 0xAA, 0xFF};
inline const uint32_t kDxt1ThreeColourRows[4] = {0xFF7F007F, 0x00000000, 0xFF7F007F, 0x00000000};

} // namespace gputest
