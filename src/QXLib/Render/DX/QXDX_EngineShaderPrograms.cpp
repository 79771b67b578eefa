// The engine shaders' GPU programs.
//
// Conventions shared by every program:
// - Matrices are the engine's row-vector matrices: a point is multiplied on the left
//   (qx_Mul(v, M) is the engine's v x M).
// - Screen-space shaders take positions in pixels of the screen size they were created
//   with (top-left origin, y down) and z as depth 0..1.
// - Colours arrive as ARGB vertex colours (read as r, g, b, a); ADDCOLOR adds its red,
//   green and blue to the result; EXCOLOR multiplies.
// - Technique numbers: bit 2 (+4) selects the palette form where a shader has one (the
//   image holds 8-bit indices into PALETTETEXTURE, which is read texel by texel); the low
//   two bits select a colour variant: 0 image x colour, 1 sepia, 2 monochrome, 3 the
//   image's colours inverted. The filters follow the game's effects: a draw-mode word's
//   0x10, 0x20 and 0x30 ask for sepia, mono and nega whichever shader draws it.
#include "QXLib/Render/DX/QXDX_EngineShaderPrograms.h"

#include "platform/gpu/Gpu.h"

#include <string>
#include <vector>

namespace gpu = plat::gpu;

namespace {

// ---- shared GLSL ---------------------------------------------------------------------------

const char* const kCommon = R"(
vec4 qx_Mul(vec4 v, mat4 m) { return m * v; }
const vec3 kQxLuma = vec3(0.299, 0.587, 0.114);

// The colour variants of the low two technique bits.
vec4 qx_Shade(vec4 base, vec4 colour, vec4 add)
{
    vec4 c;
#if (QX_TECH & 3) == 3
    c = vec4((vec3(1.0) - base.rgb) * colour.rgb, base.a * colour.a);
#else
    c = base * colour;
#endif
#if (QX_TECH & 3) == 1
    c.rgb = vec3(dot(c.rgb, kQxLuma)) * vec3(0.941, 0.784, 0.569);
#elif (QX_TECH & 3) == 2
    c.rgb = vec3(dot(c.rgb, kQxLuma));
#endif
#ifdef QX_VOLUME_UP
    c.rgb *= 2.0;
#endif
    c.rgb = clamp(c.rgb + add.rgb, 0.0, 1.0);
    return c;
}
)";

// Palette lookups: the image holds indices in its alpha; the palette is read texel by texel
// (256 x 1, 16 x 1, 16 x 16 ... laid out row by row).
const char* const kPalette = R"(
uniform sampler2D PalTex;
vec4 qx_PaletteEntry(float index)
{
    ivec2 ps = max(textureSize(PalTex, 0), ivec2(1));
    int i = int(index * 255.0 + 0.5);
    return texelFetch(PalTex, ivec2(i % ps.x, min(i / ps.x, ps.y - 1)), 0);
}
float qx_Index(sampler2D image, ivec2 t)
{
    ivec2 size = max(textureSize(image, 0), ivec2(1));
    return texelFetch(image, ((t % size) + size) % size, 0).a;
}
vec4 qx_PaletteSample(sampler2D image, vec2 uv)
{
    vec2 size = vec2(textureSize(image, 0));
#ifdef QX_PAL_BILINEAR
    vec2 st = uv * size - 0.5;
    ivec2 t = ivec2(floor(st));
    vec2 f = st - floor(st);
    vec4 c00 = qx_PaletteEntry(qx_Index(image, t));
    vec4 c10 = qx_PaletteEntry(qx_Index(image, t + ivec2(1, 0)));
    vec4 c01 = qx_PaletteEntry(qx_Index(image, t + ivec2(0, 1)));
    vec4 c11 = qx_PaletteEntry(qx_Index(image, t + ivec2(1, 1)));
    return mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
#else
    return qx_PaletteEntry(qx_Index(image, ivec2(floor(uv * size))));
#endif
}
)";

// ---- untextured -----------------------------------------------------------------------------

const char* const kUntexturedVS = R"(
layout(location = PLAT_ATTR_POSITION) in vec3 a_Position;
layout(location = PLAT_ATTR_COLOR0) in vec4 a_Color;
out vec4 v_Color;
#ifdef QX_SCREEN
uniform mat4 matWorld;
uniform float fScreenWidth;
uniform float fScreenHeigft;
#else
uniform mat4 matWVProj;
#endif
void main()
{
#ifdef QX_SCREEN
    vec4 p = qx_Mul(vec4(a_Position, 1.0), matWorld);
    p.xyz /= p.w;
    plat_SetPosition(vec4(p.x / fScreenWidth * 2.0 - 1.0, 1.0 - p.y / fScreenHeigft * 2.0, p.z, 1.0));
#else
    plat_SetPosition(qx_Mul(vec4(a_Position, 1.0), matWVProj));
#endif
    v_Color = a_Color;
}
)";

// Passes the interpolated vertex colour through as it is. The body tests no QX_TECH bit, so
// further techniques would all draw the same picture, and the two effects that use it ask Build
// for one.
const char* const kUntexturedFS = R"(
in vec4 v_Color;
void main() { plat_Output(v_Color); }
)";

// ---- screen and sprite layout ---------------------------------------------------------------

const char* const kScreenVS = R"(
layout(location = PLAT_ATTR_POSITION) in vec3 a_Position;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 a_Tex0;
layout(location = PLAT_ATTR_TEXCOORD1) in vec2 a_Tex1;
layout(location = PLAT_ATTR_COLOR0) in vec4 a_Color;
out vec2 v_Tex0;
out vec4 v_Color;
#if defined(QX_SCREEN) || defined(QX_NO_WORLD)
uniform float fScreenWidth;
uniform float fScreenHeigft;
#endif
#if defined(QX_SCREEN)
uniform mat4 matWorld;
#elif defined(QX_BILLBOARD)
uniform mat4 matWVP;
uniform vec4 vEXAngle;
uniform vec4 vEXScale;
uniform float fAspect;
#elif defined(QX_POLYLINE)
uniform mat4 matWVProj;
uniform vec4 TexSize;
#endif
void main()
{
#if defined(QX_SCREEN) || defined(QX_NO_WORLD)
#ifdef QX_SCREEN
    vec4 p = qx_Mul(vec4(a_Position, 1.0), matWorld);
    p.xyz /= p.w;
#else
    vec4 p = vec4(a_Position, 1.0);
#endif
    plat_SetPosition(vec4(p.x / fScreenWidth * 2.0 - 1.0, 1.0 - p.y / fScreenHeigft * 2.0, p.z, 1.0));
    // Screen sprites carry v from 0 at the top row down to -1 at the bottom row.
    v_Tex0 = vec2(a_Tex0.x, -a_Tex0.y);
#elif defined(QX_BILLBOARD)
    // The vertex is the board's centre; texture coordinate 1 is the corner's offset,
    // scaled, turned by the angle's z and kept square on screen.
    vec4 clip = qx_Mul(vec4(a_Position, 1.0), matWVP);
    vec2 o = a_Tex1 * vEXScale.xy;
    float s = sin(vEXAngle.z), c = cos(vEXAngle.z);
    o = vec2(o.x * c - o.y * s, o.x * s + o.y * c);
    clip.xy += vec2(o.x / max(fAspect, 1e-6), o.y);
    plat_SetPosition(clip);
    v_Tex0 = a_Tex0;
#else
    // Lines and ribbons in the world; TexSize (when set) turns texel coordinates into UV.
    plat_SetPosition(qx_Mul(vec4(a_Position, 1.0), matWVProj));
    v_Tex0 = (TexSize.x > 0.0 && TexSize.y > 0.0) ? a_Tex0 / TexSize.xy : a_Tex0;
#endif
    v_Color = a_Color;
}
)";

// Shared by the screen, billboard and polyline effects. Technique 6, for example, has bit 4 set,
// so the image is read through the palette, and 6 & 3 = 2 then makes the result monochrome. The
// palette branch calls qx_PaletteSample, so an effect that builds techniques 4-7 from this body
// must pass palette = true to Build, or those programs have no such function to call.
const char* const kScreenTexFS = R"(
in vec2 v_Tex0;
in vec4 v_Color;
uniform sampler2D Tex;
uniform vec4 AddColor;
void main()
{
#if (QX_TECH & 4) != 0
    vec4 base = qx_PaletteSample(Tex, v_Tex0);
#else
    vec4 base = texture(Tex, v_Tex0);
#endif
    plat_Output(qx_Shade(base, v_Color, AddColor));
}
)";

// A 3 x 3 box blur of the texture, one texel apart.
const char* const kBlurFS = R"(
in vec2 v_Tex0;
in vec4 v_Color;
uniform sampler2D Tex;
void main()
{
    vec2 texel = 1.0 / vec2(max(textureSize(Tex, 0), ivec2(1)));
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(Tex, v_Tex0 + vec2(float(x), float(y)) * texel);
    plat_Output(sum / 9.0 * v_Color);
}
)";

// ---- models -------------------------------------------------------------------------------------

const char* const kModelVS = R"(
layout(location = PLAT_ATTR_POSITION) in vec3 a_Position;
layout(location = PLAT_ATTR_NORMAL) in vec3 a_Normal;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 a_Tex0;
layout(location = PLAT_ATTR_TEXCOORD1) in vec2 a_Tex1;
layout(location = PLAT_ATTR_COLOR0) in vec4 a_Color;
layout(location = PLAT_ATTR_BLENDINDICES) in vec3 a_BlendIndices;
layout(location = PLAT_ATTR_BLENDWEIGHT) in vec3 a_BlendWeights;
uniform mat4 matWVProj;
uniform mat4 matBone[60];
uniform vec4 TexUVScr;
#ifdef QX_FOG
uniform vec2 Fog;
#endif
#ifdef QX_SHADOWMAP
uniform vec4 ShadowMapParam;
uniform vec4 ShadowMapAngle;
out vec2 v_ShadowMap;
#endif
out vec2 v_Tex0;
out vec2 v_Tex1;
out vec4 v_Color;
out float v_Fog;

vec4 qx_BonePoint(vec4 p, float index, float weight)
{
    return qx_Mul(p, matBone[clamp(int(index + 0.5), 0, 59)]) * weight;
}

void main()
{
    vec4 pos = vec4(a_Position, 1.0);
    // Skinned vertices carry weights; rigid ones (all weights 0) are drawn as they are.
    float weights = a_BlendWeights.x + a_BlendWeights.y + a_BlendWeights.z;
    if (weights > 0.0) {
        vec4 s = qx_BonePoint(pos, a_BlendIndices.x, a_BlendWeights.x) +
                 qx_BonePoint(pos, a_BlendIndices.y, a_BlendWeights.y) +
                 qx_BonePoint(pos, a_BlendIndices.z, a_BlendWeights.z);
        pos = vec4(s.xyz / weights, 1.0);
    }
    vec4 clip = qx_Mul(pos, matWVProj);
    plat_SetPosition(clip);
#ifdef QX_PLANE_UV
    // The texture is laid over the screen plane at the vertex's projected position.
    vec2 screen = clip.xy / max(abs(clip.w), 1e-6) * vec2(0.5, -0.5) + 0.5;
    v_Tex0 = screen * TexUVScr.zw + TexUVScr.xy;
#else
    v_Tex0 = a_Tex0 * TexUVScr.zw + TexUVScr.xy;
#endif
    v_Tex1 = a_Tex1;
    v_Color = a_Color;
#ifdef QX_FOG
    // Fog = (end / (end - start), -1 / (end - start)): 1 at the start, 0 at the end.
    v_Fog = clamp(Fog.x + Fog.y * clip.w, 0.0, 1.0);
#else
    v_Fog = 1.0;
#endif
#ifdef QX_SHADOWMAP
    // The shadow map lies over the ground plane: x and z turned by the angle's y, then
    // scaled and offset by the parameter (xy scale, zw offset).
    float s = sin(ShadowMapAngle.y), c = cos(ShadowMapAngle.y);
    vec2 g = vec2(pos.x * c - pos.z * s, pos.x * s + pos.z * c);
    v_ShadowMap = g * ShadowMapParam.xy + ShadowMapParam.zw;
#endif
}
)";

// Here technique bit 4 turns on the second texture, not a palette. The order of the steps matters:
// the colour variant comes first, so sepia or mono does not touch the light map or the shine;
// AddColor comes after the shadows, so they do not darken it, which is why qx_Shade gets a zero
// add; fog is last and covers it all. EXColor1 holds the shadow's tint in rgb and its strength in
// alpha: with tint 0.5, strength 1 and a map alpha of 1 the colour is halved, and with a map alpha
// of 0 it is unchanged.
const char* const kModelFS = R"(
in vec2 v_Tex0;
in vec2 v_Tex1;
in vec4 v_Color;
in float v_Fog;
uniform sampler2D Tex;
uniform sampler2D ShadowTex;
uniform vec4 EXColor;
uniform vec4 AddColor;
#ifdef QX_SHADOWMAP
in vec2 v_ShadowMap;
uniform sampler2D ShadowMap;
uniform vec4 EXColor1;
#endif
#ifdef QX_SHINING
uniform sampler2D HighlightTex;
uniform sampler2D NoizeTex;
uniform float Timer;
#endif
void main()
{
    vec4 c = qx_Shade(texture(Tex, v_Tex0), v_Color * EXColor, vec4(0.0));
#if (QX_TECH & 4) != 0
    // The second texture is a baked shadow (light) map on the second coordinates.
    c.rgb *= texture(ShadowTex, v_Tex1).rgb;
#endif
#ifdef QX_SHADOWMAP
    float shadow = texture(ShadowMap, v_ShadowMap).a * EXColor1.a;
    c.rgb = mix(c.rgb, c.rgb * EXColor1.rgb, shadow);
#endif
#ifdef QX_SHINING
    // A highlight sweeping over the second coordinates with the clock, broken up by noise.
    vec3 shine = texture(HighlightTex, v_Tex1 + vec2(Timer * 0.25, 0.0)).rgb *
                 texture(NoizeTex, v_Tex0 + vec2(0.0, Timer * 0.05)).r;
    c.rgb += shine;
#endif
    c.rgb = clamp(c.rgb + AddColor.rgb, 0.0, 1.0);
    plat_Output(plat_ApplyFog(c, v_Fog));
}
)";

// ---- particles ------------------------------------------------------------------------------

const char* const kParticleVS = R"(
layout(location = PLAT_ATTR_POSITION) in vec4 a_Position;
layout(location = PLAT_ATTR_COLOR0) in vec4 a_Color;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 a_Corner;
layout(location = PLAT_ATTR_TEXCOORD1) in vec2 a_Tex;
layout(location = PLAT_ATTR_BLENDWEIGHT) in vec2 a_Extra;
uniform mat4 matWView;
uniform mat4 matProj;
out vec2 v_Tex0;
out vec4 v_Color;
void main()
{
    // The particle faces the viewer: its corner offset is added in view space, turned by
    // the particle's angle (first extra value, radians).
    vec4 view = qx_Mul(vec4(a_Position.xyz, 1.0), matWView);
    float s = sin(a_Extra.x), c = cos(a_Extra.x);
    view.xy += vec2(a_Corner.x * c - a_Corner.y * s, a_Corner.x * s + a_Corner.y * c);
    plat_SetPosition(qx_Mul(view, matProj));
    v_Tex0 = a_Tex;
    v_Color = a_Color;
}
)";

// Uses all four technique bits: the low two for the colour variant, 4 for glow and 8 for soft
// particles, so technique 13 (8 + 4 + 1) is soft, glowing and sepia. With bit 4 taken, the palette
// is chosen by a define for the whole effect. Soft must run before qx_Shade, because it replaces
// the image by white whose opacity is the image's brightness: an opaque mid grey of 0.5 becomes
// white at alpha 0.5, which the vertex colour then tints. Glow must run after it, since it needs
// the final alpha.
const char* const kParticleFS = R"(
in vec2 v_Tex0;
in vec4 v_Color;
uniform sampler2D Tex;
void main()
{
#ifdef QX_PARTICLE_PAL
    vec4 base = qx_PaletteSample(Tex, v_Tex0);
#else
    vec4 base = texture(Tex, v_Tex0);
#endif
#if (QX_TECH & 8) != 0
    // Soft particles: the image's brightness is their opacity.
    base = vec4(1.0, 1.0, 1.0, dot(base.rgb, kQxLuma) * base.a);
#endif
    vec4 c = qx_Shade(base, v_Color, vec4(0.0));
#if (QX_TECH & 4) != 0
    // Glow: colour weighted by opacity, for additive drawing.
    c.rgb *= c.a;
#endif
    plat_Output(c);
}
)";

// ---- building the effects ---------------------------------------------------------------------

const char* const kTechniqueNames[16] = {"main",   "main01", "main02", "main03", "main04", "main05",
                                         "main06", "main07", "main08", "main09", "main10", "main11",
                                         "main12", "main13", "main14", "main15"};

// The name is the uniform's name in the GLSL text and the semantic is the key the shader classes
// bind by, so a renamed uniform has to be renamed in both places. A count above 1 describes an
// array and has to agree with the array's length in the GLSL, as 60 does for matBone.
gpu::ParameterDesc Param(const char* name, const char* semantic, gpu::ParamType type, uint32_t count = 1)
{
    gpu::ParameterDesc p;
    p.name = name;
    p.semantic = semantic;
    p.type = type;
    p.count = count;
    return p;
}

// One address mode serves all three axes. The linear filters and the address mode act on texture()
// reads; the palette code reads with texelFetch, which ignores both. That is why indices are not
// blended by the sampler and why qx_Index wraps coordinates itself: texel -1 of a 64 texel row
// gives (-1 + 64) % 64 = 63, even where the image is declared with clamp.
gpu::ParameterDesc TextureParam(const char* name, const char* semantic, gpu::TextureAddress address)
{
    gpu::ParameterDesc p = Param(name, semantic, gpu::ParamType::Texture);
    p.sampler.minFilter = gpu::TextureFilter::Linear;
    p.sampler.magFilter = gpu::TextureFilter::Linear;
    p.sampler.addressU = p.sampler.addressV = p.sampler.addressW = address;
    return p;
}

// Makes one single-pass technique for each number from 0 to techniques - 1 by putting the program
// text together from pieces, with the preprocessor choosing the branches. The count must not
// exceed the 16 entries of kTechniqueNames. The defines are pasted in as they are, so each needs
// its own line end. Set palette when the fragment body calls qx_PaletteSample in one of its
// techniques.
gpu::EffectDesc Build(const char* name, std::vector<gpu::ParameterDesc> params, int techniques,
                      const std::string& defines, const char* vs, const char* fs, bool palette)
{
    gpu::EffectDesc d;
    d.name = name;
    d.parameters = std::move(params);
    for (int t = 0; t < techniques; ++t) {
        // QX_TECH and the defines have to stand before kCommon, because qx_Shade tests QX_TECH and
        // QX_VOLUME_UP while it is being preprocessed. Both stages get the same head, so the
        // outputs a define adds to the vertex program are matched by the fragment program's
        // inputs.
        const std::string head = "#define QX_TECH " + std::to_string(t) + "\n" + defines + kCommon;
        gpu::PassDesc pass;
        pass.vertexSource = head + vs;
        // The palette functions go between the head and the body: they test QX_PAL_BILINEAR from
        // the head, and the body calls them, which GLSL allows only after their declaration.
        pass.fragmentSource = head + (palette ? kPalette : "") + fs;
        gpu::TechniqueDesc tech;
        // The number t is both the QX_TECH value and the index of the name, so technique 5 is
        // found as "main05" and technique 0 as plain "main".
        tech.name = kTechniqueNames[t];
        tech.passes.push_back(std::move(pass));
        d.techniques.push_back(std::move(tech));
    }
    return d;
}

using PT = gpu::ParamType;
// Clamp suits pictures laid once over a quad, where linear filtering at the border would otherwise
// mix in texels from the opposite edge. Wrap suits model and line textures, whose coordinates may
// run past 1, for instance when TexUVScr scrolls them.
constexpr gpu::TextureAddress kClamp = gpu::TextureAddress::Clamp;
constexpr gpu::TextureAddress kWrap = gpu::TextureAddress::Wrap;

// Shared by ScreenTex, ScreenTexPalBiLinear and ScreenTexVolumUp, which differ in their defines
// alone. A uniform added to the QX_SCREEN path of kScreenVS or to kScreenTexFS needs its entry
// here to reach all three. The spelling fScreenHeigft is the one the vertex programs declare.
std::vector<gpu::ParameterDesc> ScreenTexParams()
{
    return {Param("matWorld", "WORLD", PT::Matrix),
            Param("fScreenWidth", "SCREENWIDTH", PT::Float),
            Param("fScreenHeigft", "SCREENHEIGHT", PT::Float),
            TextureParam("Tex", "DIFFUSETEXTURE", kClamp),
            TextureParam("PalTex", "PALETTETEXTURE", kClamp),
            Param("AddColor", "ADDCOLOR", PT::Float4)};
}

// The common part of the two fogged model effects; the shadow map form appends its own entries.
// The 60 bones are also the limit in qx_BonePoint, which clamps an index to 0-59, so a larger
// skeleton needs the GLSL array, that clamp and the counts in the parameter lists changed
// together. Skinned positions still pass through matWVProj, so the bone matrices must not contain
// that transform.
std::vector<gpu::ParameterDesc> BasicModelParams()
{
    return {Param("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix),
            Param("matBone", "BONEMATRIXARRAY", PT::Matrix, 60),
            TextureParam("Tex", "DIFFUSETEXTURE", kWrap),
            TextureParam("ShadowTex", "SHADOWTEXTURE", kWrap),
            Param("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4),
            Param("Fog", "FOG", PT::Float2),
            Param("EXColor", "EXCOLOR0", PT::Float4),
            Param("AddColor", "ADDCOLOR", PT::Float4)};
}

// The model programs' alpha is the texture's times the vertex colour's times EXColor's
// (every colour variant multiplies the alphas; the second texture, the shadow map, the
// highlight, the added colour and fog change only the colour).
gpu::EffectDesc ModelAlpha(gpu::EffectDesc d)
{
    // Names the factors of the alpha: the texture, the colour parameter, and true for the vertex
    // colour. A change in kModelFS that alters alpha in another way has to be reflected here,
    // since this description is kept apart from the GLSL text.
    d.alpha = {"Tex", "EXColor", true};
    return d;
}

// The screen programs' alpha is the texture's times the vertex colour's, where they sample
// the image (techniques 0-3; the palette forms read indices from it).
gpu::EffectDesc ScreenAlpha(gpu::EffectDesc d)
{
    // The last value is a mask with one bit per technique: 0x0F sets bits 0 to 3. Technique 4
    // would be bit 4 (0x10), which stays clear because the alpha of a palette image is an index
    // and says nothing about opacity.
    d.alpha = {"Tex", "", true, 0x0Fu};
    return d;
}

// Pairs each effect with its parameters, its defines and its two program bodies. The technique
// count follows from the QX_TECH bits the fragment body tests: 1 for none, 4 for the colour
// variants, 8 with bit 4 added, 16 with bit 8 as well. A new enumerator needs a case here.
gpu::EffectDesc Make(QX_EngineEffect which)
{
    switch (which) {
    // Without QX_SCREEN the untextured vertex program takes its world path, so matWVProj is the
    // one uniform it reads.
    case QX_EngineEffect::WorldNoTex:
        return Build("WorldNoTex", {Param("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix)}, 1, "", kUntexturedVS,
                     kUntexturedFS, false);
    // The corner offset is added to the clip position before the division by w, so boards shrink
    // with distance: an offset of 1 covers 1 unit of the screen's -1..1 range at w = 1 and 0.1 at
    // w = 10. Dividing x by the aspect ratio keeps the board square; at 16:9 an x offset of 1
    // becomes 0.5625.
    case QX_EngineEffect::WorldTexBorad:
        return Build("WorldTexBorad",
                     {Param("matWVP", "WORLDVIEWPROJECTION", PT::Matrix), Param("vEXAngle", "EXANGLE", PT::Float4),
                      Param("vEXScale", "EXSCALE", PT::Float4), Param("fAspect", "ASPECTRATIO", PT::Float),
                      TextureParam("Tex", "DIFFUSETEXTURE", kClamp), TextureParam("PalTex", "PALETTETEXTURE", kClamp)},
                     8, "#define QX_BILLBOARD\n", kScreenVS, kScreenTexFS, true);
    case QX_EngineEffect::WorldTexBasicModel:
        return ModelAlpha(
            Build("WorldTexBasicModel", BasicModelParams(), 8, "#define QX_FOG\n", kModelVS, kModelFS, false));
    // The shadow map's placement travels under EXSCALE and EXANGLE, the semantics the billboard
    // uses for its size and turn. With angle 0, scale 0.01 and offset 0.5, x from -50 to 50 maps
    // to 0..1 across the map. Outside that range the clamped sampler repeats the map's border
    // texels, so an empty border keeps distant ground unshadowed.
    case QX_EngineEffect::WorldTexBasicModel_ShadowMap: {
        std::vector<gpu::ParameterDesc> p = BasicModelParams();
        p.push_back(Param("EXColor1", "EXCOLOR1", PT::Float4));
        p.push_back(TextureParam("ShadowMap", "SHADOWMAPTEXTURE", kClamp));
        p.push_back(Param("ShadowMapParam", "EXSCALE", PT::Float4));
        p.push_back(Param("ShadowMapAngle", "EXANGLE", PT::Float4));
        return ModelAlpha(Build("WorldTexBasicModel_ShadowMap", std::move(p), 8,
                                "#define QX_FOG\n#define QX_SHADOWMAP\n", kModelVS, kModelFS, false));
    }
    // The screen path divides by the screen size and flips y: on a width of 1280, x = 320 gives
    // 320 / 1280 * 2 - 1 = -0.5, and y = 0 gives 1, the top edge.
    case QX_EngineEffect::ScreenNoTex:
        return Build("ScreenNoTex",
                     {Param("matWorld", "WORLD", PT::Matrix), Param("fScreenWidth", "SCREENWIDTH", PT::Float),
                      Param("fScreenHeigft", "SCREENHEIGHT", PT::Float)},
                     1, "#define QX_SCREEN\n", kUntexturedVS, kUntexturedFS, false);
    case QX_EngineEffect::ScreenTex:
        return ScreenAlpha(
            Build("ScreenTex", ScreenTexParams(), 8, "#define QX_SCREEN\n", kScreenVS, kScreenTexFS, true));
    // The bilinear define changes techniques 4-7; the others do not call the palette code. Four
    // indices are turned into colours first and the colours are blended. Blending the indices
    // instead would be wrong: halfway between entries 10 and 20 lies entry 15, whose colour need
    // not resemble either.
    case QX_EngineEffect::ScreenTexPalBiLinear:
        return ScreenAlpha(Build("ScreenTexPalBiLinear", ScreenTexParams(), 8,
                                 "#define QX_SCREEN\n#define QX_PAL_BILINEAR\n", kScreenVS, kScreenTexFS, true));
    // QX_NO_WORLD takes vertex positions as finished pixel coordinates, with no matWorld applied,
    // and shares the screen path's conversion and its negated v. Clamping makes the blur repeat
    // the border texels instead of reaching round to the far side of the image.
    case QX_EngineEffect::PostEffectBlur:
        return Build("PostEffectBlur",
                     {Param("fScreenWidth", "SCREENWIDTH", PT::Float),
                      Param("fScreenHeigft", "SCREENHEIGHT", PT::Float), TextureParam("Tex", "DIFFUSETEXTURE", kClamp)},
                     1, "#define QX_NO_WORLD\n", kScreenVS, kBlurFS, false);
    // View and projection are separate parameters because the corner offset is added between them;
    // a combined matrix would leave no view space to turn the particle in.
    case QX_EngineEffect::Particle:
        return Build("Particle",
                     {Param("matWView", "WORLDVIEW", PT::Matrix), Param("matProj", "PROJECTION", PT::Matrix),
                      TextureParam("Tex", "DIFFUSETEXTURE", kClamp)},
                     16, "", kParticleVS, kParticleFS, false);
    // The same programs as Particle, with the image read through the palette in all 16 techniques.
    // The define and the palette flag belong together: the define makes the body call functions
    // that the flag supplies.
    case QX_EngineEffect::ParticlePal:
        return Build("ParticlePal",
                     {Param("matWView", "WORLDVIEW", PT::Matrix), Param("matProj", "PROJECTION", PT::Matrix),
                      TextureParam("Tex", "DIFFUSETEXTURE", kClamp), TextureParam("PalTex", "PALETTETEXTURE", kClamp)},
                     16, "#define QX_PARTICLE_PAL\n", kParticleVS, kParticleFS, true);
    // TexSize arrives under the EXPOSITION semantic. With a size of 256 x 64, texel coordinates
    // (128, 32) become (0.5, 0.5); if x or y of the size is 0 or less, the coordinates are taken
    // as UV already. The wrapped image can repeat along a line.
    case QX_EngineEffect::WorldPolyLine:
        return Build("WorldPolyLine",
                     {Param("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix),
                      TextureParam("Tex", "DIFFUSETEXTURE", kWrap), TextureParam("PalTex", "PALETTETEXTURE", kClamp),
                      Param("AddColor", "ADDCOLOR", PT::Float4), Param("TexSize", "EXPOSITION", PT::Float4)},
                     8, "#define QX_POLYLINE\n", kScreenVS, kScreenTexFS, true);
    // The doubling happens after the colour variant and before the added colour and the clamp: 0.3
    // becomes 0.6, while 0.7 becomes 1.4 and is cut to 1. A vertex colour of 0x80 per channel
    // therefore leaves the image at about its own brightness. Alpha is not doubled.
    case QX_EngineEffect::ScreenTexVolumUp:
        return ScreenAlpha(Build("ScreenTexVolumUp", ScreenTexParams(), 8, "#define QX_SCREEN\n#define QX_VOLUME_UP\n",
                                 kScreenVS, kScreenTexFS, true));
    // The image stays fixed to the screen while the model moves over it: a vertex projected to the
    // centre samples (0.5, 0.5) and one at the top left corner (0, 0), before TexUVScr is applied.
    // QX_FOG is not defined, so v_Fog is a constant 1.
    case QX_EngineEffect::WorldModelPlaneUV:
        return ModelAlpha(Build("WorldModelPlaneUV",
                     {Param("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix), Param("matView", "VIEW", PT::Matrix),
                      Param("matProj", "PROJECTION", PT::Matrix), Param("matBone", "BONEMATRIXARRAY", PT::Matrix, 60),
                      TextureParam("Tex", "DIFFUSETEXTURE", kWrap), TextureParam("ShadowTex", "SHADOWTEXTURE", kWrap),
                      Param("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4), Param("EXColor", "EXCOLOR0", PT::Float4),
                      Param("AddColor", "ADDCOLOR", PT::Float4)},
                     8, "#define QX_PLANE_UV\n", kModelVS, kModelFS, false));
    // Stops at 4 techniques because bit 4 would sample ShadowTex, which this parameter list does
    // not offer. The highlight moves one full texture width per 4 units of Timer and the noise one
    // height per 20, so both need the wrapped address mode as the clock grows.
    case QX_EngineEffect::ShiningModel:
        return ModelAlpha(Build("ShiningModel",
                     {Param("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix),
                      Param("matBone", "BONEMATRIXARRAY", PT::Matrix, 60),
                      Param("viewPos", "VIEWPOSITION", PT::Float3), TextureParam("Tex", "DIFFUSETEXTURE", kWrap),
                      TextureParam("HighlightTex", "SHININESTEXTURE", kWrap),
                      TextureParam("NoizeTex", "SPECULARTEXTURE", kWrap),
                      Param("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4), Param("Timer", "TIMER", PT::Float),
                      Param("EXColor", "EXCOLOR0", PT::Float4), Param("AddColor", "ADDCOLOR", PT::Float4)},
                     4, "#define QX_SHINING\n", kModelVS, kModelFS, false));
    }
    // Reached for a value outside the enumeration; the result is a description with no techniques.
    return {};
}

} // namespace

// The first call builds the descriptions of all effects together, and C++ guarantees that this
// runs once even if threads arrive at the same time. The vector is not changed afterwards, so
// references and pointers to its elements stay valid, which the shader descriptions depend on when
// they store the address.
const gpu::EffectDesc& QX_GetEngineEffect(QX_EngineEffect effect)
{
    static const std::vector<gpu::EffectDesc> effects = [] {
        std::vector<gpu::EffectDesc> all;
        // Effects are stored at the position of their enumerator's value, so the enumeration has
        // to stay gapless from 0, and the bound has to name its last member; one added after
        // ShiningModel would otherwise not be built.
        for (int i = 0; i <= static_cast<int>(QX_EngineEffect::ShiningModel); ++i)
            all.push_back(Make(static_cast<QX_EngineEffect>(i)));
        return all;
    }();
    return effects[static_cast<size_t>(effect)];
}
