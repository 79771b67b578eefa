// The game effect shaders' GPU programs.
//
// Conventions (beside those of the engine's programs):
// - Screen effects take vertex positions in screen pixels. Most map them through the first
//   three rows of `matWorld` (no translation row) and then to clip space against the
//   effect's screen width and height. Pixel edges land on pixel edges (this device samples
//   pixel centres at .5), for the effects written without the usual half-pixel correction
//   too: moved half a screen pixel right and down (three quarters of a target pixel) they
//   left a sprite's first target row and column uncovered and covered one past its last.
//   Only the passes into render targets of their own size (the bloom blurs) keep that
//   shift, which centres their taps between texels.
// - Texture coordinates are sampled as the renderer gives them (v = 0 on the top row); the
//   offsets some effects add to them keep their sign relative to that coordinate.
// - Technique numbers of the eight-technique screen effects: bit 2 (+4) reads every image
//   as an index image (its alpha x 0.99995, as both coordinates, into the palette texture);
//   the low two bits apply a filter to the finished colour: 1 sepia, 2 greyscale,
//   3 negative, alpha kept.
// - Colours arrive as ARGB vertex colours (read as r, g, b, a); `AddColor` is added to all
//   four channels.
#include "TZSrc/Scene/Shader/TZDX_GameShaderPrograms.h"

#include "platform/gpu/Gpu.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gpu = plat::gpu;

namespace {

using PT = gpu::ParamType;
using Addr = gpu::TextureAddress;

// ---- shared GLSL -------------------------------------------------------------------------------

// Filters by the low two technique bits (only where the effect has them) and the palette read.
const char* const kFragmentCommon = R"(
const vec3 kQxLuma = vec3(0.299, 0.587, 0.114);
vec4 qx_Filter(vec4 c)
{
#if defined(QX_FILTERS) && (QX_TECH & 3) == 1
    return vec4(vec3(dot(c.rgb, kQxLuma)) * vec3(0.941, 0.784, 0.569), c.a);
#elif defined(QX_FILTERS) && (QX_TECH & 3) == 2
    return vec4(vec3(dot(c.rgb, kQxLuma)), c.a);
#elif defined(QX_FILTERS) && (QX_TECH & 3) == 3
    return vec4(vec3(1.0) - c.rgb, c.a);
#else
    return c;
#endif
}
#if QX_PAL
uniform sampler2D PalTex;
// An index of 1.0 reads just inside the palette's last entry.
vec4 qx_Pal(float index) { return texture(PalTex, vec2(index * 0.99995)); }
#define QX_IMG(s, uv) qx_Pal(texture(s, uv).a)
#else
#define QX_IMG(s, uv) texture(s, uv)
#endif
)";

// Vertex program of the screen effects; QX_MAP picks how a position reaches clip space. 0 applies
// `matWorld` and divides by the screen size, 1 divides by a target size without a matrix, 2 uses
// one combined matrix, 3 uses world then projection, and the last branch takes `matWorld` straight
// to clip space. In mapping 0 with a width of 1280, x = 640 lands at clip 0, and y = 0 lands at
// clip 1, the top. `v_Raw` keeps the untransformed position, while `v_Pix` is the transformed one
// in mappings 0 and 1.
const char* const kScreenVS = R"(
layout(location = PLAT_ATTR_POSITION) in vec3 a_Position;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 a_Tex0;
layout(location = PLAT_ATTR_TEXCOORD1) in vec2 a_Tex1;
layout(location = PLAT_ATTR_TEXCOORD2) in vec2 a_Tex2;
layout(location = PLAT_ATTR_TEXCOORD3) in vec2 a_Tex3;
layout(location = PLAT_ATTR_COLOR0) in vec4 a_Color;
out vec2 v_Tex0;
out vec2 v_Tex1;
out vec2 v_Tex2;
out vec2 v_Tex3;
out vec4 v_Color;
out vec2 v_Pix;
out vec2 v_Raw;
out float v_Fog;
#if QX_MAP == 0
uniform mat4 matWorld;
uniform float QX_SW;
uniform float QX_SH;
#elif QX_MAP == 1
QX_TARGET_UNIFORMS
#elif QX_MAP == 2
uniform mat4 QX_WVP;
#ifdef QX_FOG
uniform vec2 Fog;
#endif
#elif QX_MAP == 3
uniform mat4 matWorld;
uniform mat4 matProj;
#else
uniform mat4 matWorld;
#endif
void main()
{
    v_Raw = a_Position.xy;
    v_Pix = a_Position.xy;
    v_Fog = 1.0;
#if QX_MAP <= 1
#if QX_MAP == 0
    // The whole matrix, translation included, as the engine's screen shader takes it: the
    // renderer scales sprite lists about their first vertex and places queued text with it.
    vec3 p = (matWorld * vec4(a_Position, 1.0)).xyz;
    vec2 size = vec2(QX_SW, QX_SH);
#else
    vec3 p = a_Position;
    vec2 size = vec2(QX_TW, QX_TH);
#endif
    v_Pix = p.xy;
#ifdef QX_NO_HALF_PIXEL
    vec2 e = p.xy + 0.5;
#else
    vec2 e = p.xy;
#endif
    vec2 inv = 1.0 / size;
    vec4 clip = vec4(e.x * 2.0 * inv.x - 1.0, 1.0 - e.y * 2.0 * inv.y, p.z, 1.0);
#elif QX_MAP == 2
    vec4 clip = QX_WVP * vec4(a_Position, 1.0);
#ifdef QX_FOG
    v_Fog = clip.w * Fog.y + Fog.x;
#endif
#elif QX_MAP == 3
    vec4 clip = matProj * (matWorld * vec4(a_Position, 1.0));
#else
    vec4 clip = matWorld * vec4(a_Position, 1.0);
#endif
#ifdef QX_UV_AS_GIVEN
    v_Tex0 = a_Tex0;
    v_Tex1 = a_Tex1;
    v_Tex2 = a_Tex2;
    v_Tex3 = a_Tex3;
#else
    // Screen sprites carry v from 0 at the top row down to -1 at the bottom row: the
    // programs sample (u, -v), the overlays' points too unless the effect says otherwise.
    v_Tex0 = vec2(a_Tex0.x, -a_Tex0.y);
#ifdef QX_TEX1
    v_Tex1 = QX_TEX1;
#else
    v_Tex1 = vec2(a_Tex1.x, -a_Tex1.y);
#endif
    v_Tex2 = vec2(a_Tex2.x, -a_Tex2.y);
    v_Tex3 = vec2(a_Tex3.x, -a_Tex3.y);
#endif
    v_Color = a_Color;
    plat_SetPosition(clip);
}
)";

// These inputs mirror the outputs of kScreenVS by name and type, so a change to one needs the same
// change in the other. MakePass puts them in front of the pixel body, which therefore uses them
// without declaring them.
const char* const kScreenFSHead = R"(
in vec2 v_Tex0;
in vec2 v_Tex1;
in vec2 v_Tex2;
in vec2 v_Tex3;
in vec4 v_Color;
in vec2 v_Pix;
in vec2 v_Raw;
in float v_Fog;
)";

// Skinned models: up to three bones per vertex from a 60-matrix palette (rigid vertices
// carry zero weights); diffuse coordinates scrolled by TexUVScr (offset, scale).
const char* const kModelVS = R"(
layout(location = PLAT_ATTR_POSITION) in vec3 a_Position;
layout(location = PLAT_ATTR_NORMAL) in vec3 a_Normal;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 a_Tex0;
layout(location = PLAT_ATTR_TEXCOORD1) in vec2 a_Tex1;
layout(location = PLAT_ATTR_COLOR0) in vec4 a_Color;
layout(location = PLAT_ATTR_BLENDINDICES) in vec3 a_BlendIndices;
layout(location = PLAT_ATTR_BLENDWEIGHT) in vec3 a_BlendWeights;
uniform mat4 matBone[60];
uniform vec4 TexUVScr;
#ifdef QX_BILLBOARD
uniform mat4 matWorld;
uniform mat4 matView;
uniform mat4 matProj;
#else
uniform mat4 QX_MW;
uniform mat4 matWVProj;
#endif
#ifdef QX_FOG
uniform vec2 Fog;
#endif
#ifdef QX_OUTLINE
uniform vec4 ExParam;
#endif
out vec2 v_Tex0;
out vec2 v_Tex1;
out vec4 v_Color;
out float v_Fog;
out vec3 v_Normal;
out vec3 v_WorldPos;

mat4 qx_Bone(float index) { return matBone[clamp(int(index + 0.5), 0, 59)]; }

void main()
{
    vec4 pos = vec4(a_Position, 1.0);
    vec3 nrm = a_Normal;
    float weights = a_BlendWeights.x + a_BlendWeights.y + a_BlendWeights.z;
    if (weights > 0.0) {
        mat4 m = (qx_Bone(a_BlendIndices.x) * a_BlendWeights.x + qx_Bone(a_BlendIndices.y) * a_BlendWeights.y +
                  qx_Bone(a_BlendIndices.z) * a_BlendWeights.z) / weights;
        pos = vec4((m * pos).xyz, 1.0);
        nrm = mat3(m) * nrm;
    }
#ifdef QX_OUTLINE
    // The outline: the model again, pushed out along its normals.
    pos.xyz += nrm * ExParam.x;
#endif
#ifdef QX_BILLBOARD
    // The model keeps facing the viewer: its (skinned, scaled) shape is laid out in view
    // space around the view position of its world origin.
    vec4 centre = matView * matWorld[3];
    vec3 scale = vec3(length(matWorld[0].xyz), length(matWorld[1].xyz), length(matWorld[2].xyz));
    vec4 view = vec4(centre.xyz + pos.xyz * scale, 1.0);
    vec4 clip = matProj * view;
    v_WorldPos = (matWorld * pos).xyz;
    v_Normal = nrm;
    float depth = view.z;
#else
    vec4 clip = matWVProj * pos;
    v_WorldPos = (QX_MW * pos).xyz;
    v_Normal = mat3(QX_MW) * nrm;
    float depth = clip.w;
#endif
#ifdef QX_FOG
    // Fog = (end / (end - start), -1 / (end - start)): 1 at the start, 0 at the end.
    v_Fog = clamp(Fog.x + Fog.y * depth, 0.0, 1.0);
#else
    v_Fog = 1.0 + 0.0 * depth;
#endif
    v_Tex0 = a_Tex0 * TexUVScr.zw + TexUVScr.xy;
    v_Tex1 = a_Tex1;
    v_Color = a_Color;
    plat_SetPosition(clip);
}
)";

// The counterpart of kModelVS's outputs. There is no `v_Pix`, `v_Raw`, `v_Tex2` or `v_Tex3` here,
// so a pixel body that reads one of those cannot be used with a model program.
const char* const kModelFSHead = R"(
in vec2 v_Tex0;
in vec2 v_Tex1;
in vec4 v_Color;
in float v_Fog;
in vec3 v_Normal;
in vec3 v_WorldPos;
)";

// ---- pixel programs --------------------------------------------------------------------------

const char* const kShadowMapFS = R"(
uniform sampler2D Tex;
void main()
{
    float s = texture(Tex, v_Tex0).a > 0.0 ? 1.0 : 0.0;
    plat_Output(vec4(s, 0.0, 0.0, s));
}
)";

// Effects 16 and 18 share this body and differ in their vertex mapping and parameters.
const char* const kTexColourFS = R"(
uniform sampler2D Tex;
void main() { plat_Output(texture(Tex, v_Tex0) * v_Color); }
)";

// Turns the sample point about `fExPos.xy` by an angle that grows with the distance: `fExScale.y`
// is the twist per texture unit and `fExScale.z` a constant turn. The angle is wrapped into -pi to
// pi: a distance of 0.5 with a twist of 8 gives 4, which becomes about -2.28. The radius
// `fExScale.x` is compared in screen pixels, so the affected area is round on a screen that is not
// square; outside it the image is sampled unturned.
const char* const kSpiralFS = R"(
uniform sampler2D Tex;
uniform float fScreenWidth;
uniform float fScreenHeight;
uniform vec4 fExPos;
uniform vec4 fExScale;
void main()
{
    vec2 p = v_Tex0;
    vec2 r = p - fExPos.xy;
    float d = length(r);
    float t = d * fExScale.y + fExScale.z;
    t -= 6.28318530718 * floor((t + 3.14159265359) / 6.28318530718);
    vec2 q = p;
    if (length(vec2(r.x * fScreenWidth, r.y * fScreenHeight)) < fExScale.x) {
        float c = cos(t), s = sin(t);
        q = fExPos.xy + vec2(r.x * c + r.y * s, r.y * c - r.x * s);
    }
    plat_Output(texture(Tex, q) * v_Color);
}
)";

// The vertex alpha is the mix: 0 shows `Tex`, 1 shows `PalTex`, and 0.25 takes three quarters of
// the first and one quarter of the second. `PalTex` is a full second image here, not a palette.
// The output is opaque whatever alpha the images have.
const char* const kCrossFadeFS = R"(
uniform sampler2D Tex;
uniform sampler2D PalTex;
void main()
{
    vec4 c = texture(Tex, v_Tex0);
    vec4 p = texture(PalTex, v_Tex0);
    plat_Output(vec4(c.rgb * (1.0 - v_Color.a) + p.rgb * v_Color.a, 1.0));
}
)";

// Shifts the sampling of `Tex` by an offset in pixels read from `RefracTex`. Channel values of 0
// to 1 become -1 to 1 and are scaled by the rate: red 0.75 with vertex red 1 and a rate of 8 moves
// the sample 4 pixels. The offset is then turned by (z, w) as cosine and sine, so (1, 0) leaves
// its direction alone. `Tex` is addressed by the pixel's screen position, not by the quad's
// texture points, and the output alpha comes from the distortion image or its palette entry.
const char* const kDistortionFS = R"(
uniform sampler2D Tex;
uniform sampler2D RefracTex;
uniform sampler2D PalTex;
uniform vec4 fDistortionRate;
uniform float fScreenWidth;
uniform float fScreenHeigft;
void main()
{
    vec2 size = vec2(fScreenWidth, fScreenHeigft);
    vec4 d = texture(RefracTex, v_Tex0);
#if (QX_TECH & 4) != 0
    vec4 e = texture(PalTex, vec2(d.a * v_Color.a * 0.99995));
    vec2 o = 2.0 * (e.rg - 0.5) * fDistortionRate.xy;
    float alpha = e.a;
#else
    vec2 o = 2.0 * (d.rg * v_Color.rg - 0.5) * fDistortionRate.xy;
    float alpha = d.a * v_Color.a;
#endif
    float c = fDistortionRate.z, s = fDistortionRate.w;
    o = vec2(o.x * c - o.y * s, o.y * c + o.x * s);
    vec4 col = texture(Tex, (v_Pix + o) / size);
    plat_Output(vec4(col.rgb, alpha));
}
)";

// Pixel centres lie at .5, so the floor gives the row number: with a clip value of 10 the centre
// 10.5 is cleared and row 11 is the first one kept. Alpha alone is zeroed, and the filter passes
// it on unchanged.
const char* const kYClippingFS = R"(
uniform sampler2D Tex;
uniform vec4 vEXPos;
void main()
{
    vec4 c = QX_IMG(Tex, v_Tex0) * v_Color;
    // Rows on or above the clip row are cleared.
    if (floor(v_Pix.y) <= vEXPos.y)
        c.a = 0.0;
    plat_Output(qx_Filter(c));
}
)";

// The fog factor is clamped here because kScreenVS hands it over unclamped, unlike kModelVS.
const char* const kDecalFS = R"(
uniform sampler2D Tex;
void main() { plat_Output(plat_ApplyFog(qx_Filter(texture(Tex, v_Tex0) * v_Color), clamp(v_Fog, 0.0, 1.0))); }
)";

// Motion blur: the colour weighted by the vertex alpha, the alpha built so that the
// destination keeps 1 - V.a of itself plus the alpha image.
const char* const kMotionBlurFS = R"(
uniform sampler2D Tex;
uniform sampler2D AlphaTex;
uniform mat4 matWorld;
uniform float fScreenWidth;
uniform float fScreenHeigft;
#ifdef QX_MASK
uniform sampler2D MaskTex;
uniform vec4 MaskUVOffset;
#endif
vec3 qx_Colour()
{
#ifdef QX_BLUR_DIR
    // Sixteen taps at +-1, +-3 .. +-15 texels; pair k weighted by row k & 3 of column k / 4.
    vec2 stepUV = QX_BLUR_DIR / vec2(fScreenWidth, fScreenHeigft);
    vec3 sum = vec3(0.0);
    for (int k = 0; k < 8; ++k) {
        float w = matWorld[k & 3][k >> 2];
        vec2 o = stepUV * float(2 * k + 1);
        sum += w * (texture(Tex, v_Tex0 + o).rgb + texture(Tex, v_Tex0 - o).rgb);
    }
    return sum;
#else
    return texture(Tex, v_Tex0).rgb;
#endif
}
void main()
{
    float m = texture(AlphaTex, v_Tex0).a;
#ifdef QX_MASK
    vec4 k = texture(MaskTex, v_Tex1 + MaskUVOffset.xy);
    plat_Output(vec4(qx_Colour() * k.rgb * v_Color.a, 1.0 + m - k.r * v_Color.a));
#else
    plat_Output(vec4(qx_Colour() * v_Color.a, 1.0 + m - v_Color.a));
#endif
}
)";

// The plain variant replaces the image's alpha by the mask's, and QX_MASK_MUL multiplies the two:
// 0.5 and 0.5 give 0.5 in the first case and 0.25 in the second. In the palette techniques the
// mask alpha is that of the palette entry, not the stored index.
const char* const kMaskFS = R"(
uniform sampler2D Tex;
uniform sampler2D CompTex;
uniform vec4 AddColor;
void main()
{
    vec4 c = QX_IMG(Tex, v_Tex0);
    vec4 x = QX_IMG(CompTex, v_Tex1);
#ifdef QX_MASK_MUL
    c.a *= x.a;
#else
    c.a = x.a;
#endif
    plat_Output(qx_Filter(c * v_Color + AddColor));
}
)";

// With TexParam.w above zero a pixel below the threshold is discarded instead of written
// black: over a target cleared to opaque black that leaves the same pixels, and an
// occlusion count around the pass then says whether anything was bright.
const char* const kPickupFS = R"(
uniform sampler2D Tex;
uniform vec4 TexParam;
void main()
{
    vec4 c = texture(Tex, v_Tex0);
    bool bright = dot(c.rgb, kQxLuma) * c.a >= TexParam.z;
    if (!bright && TexParam.w > 0.0)
        discard;
    plat_Output(bright ? c : vec4(0.0, 0.0, 0.0, 1.0));
}
)";

// Eight taps in the pairs (+1, +3), (-1, +5), (-3, +7), (-5, +9) texels, weighted by rows
// 0-3 of the first column of matWorld.
const char* const kBloomBlurFS = R"(
uniform sampler2D Tex;
uniform mat4 matWorld;
uniform vec4 TexSize;
vec4 qx_Tap(vec2 stepUV, float n) { return texture(Tex, v_Tex0 + stepUV * n); }
void main()
{
    vec2 stepUV = QX_BLUR_DIR / QX_BLUR_SIZE;
    vec4 sum = matWorld[0][0] * (qx_Tap(stepUV, 1.0) + qx_Tap(stepUV, 3.0)) +
               matWorld[1][0] * (qx_Tap(stepUV, -1.0) + qx_Tap(stepUV, 5.0)) +
               matWorld[2][0] * (qx_Tap(stepUV, -3.0) + qx_Tap(stepUV, 7.0)) +
               matWorld[3][0] * (qx_Tap(stepUV, -5.0) + qx_Tap(stepUV, 9.0));
    plat_Output(sum);
}
)";

// Shared by effects 50, 51, 61 and 66; of these, 61 alone defines QX_FILTERS, so for the others
// qx_Filter returns its input. The alpha threshold is tested after the tint and the added colour:
// an image alpha of 0.5 under a vertex alpha of 0.5 is 0.25 and becomes 0. The pixel is still
// written, with its colour intact.
const char* const kTexAddFS = R"(
uniform sampler2D Tex;
uniform vec4 AddColor;
void main()
{
    vec4 c = QX_IMG(Tex, v_Tex0) * v_Color + AddColor;
#ifdef QX_ALPHA_DISCARD
    if (c.a <= 0.3)
        c.a = 0.0;
#endif
    plat_Output(qx_Filter(c));
}
)";

// The mask's red and green form one finer value, h = r + g / `vEXScale.z`. The strength is a
// parabola in h that equals `vEXScale.y` at both position values and, for a positive `vEXScale.x`,
// peaks midway between them: with x = 4, y = 0 and positions 0 and 1, h = 0.5 gives 1 and h = 0
// gives 0. The mask variants scale the image's alpha by it, while the flash variant leaves that
// alpha alone and scales the added colour. A NaN fails the `<=` test, so it is not discarded and
// reaches the isnan line.
const char* const kGradationFS = R"(
uniform sampler2D Tex;
uniform sampler2D CompTex;
uniform vec4 vEXPosition;
uniform vec4 vEXScale;
uniform vec4 AddColor;
void main()
{
    vec4 c = texture(Tex, v_Tex0);
    vec4 x = texture(CompTex, v_Tex1);
    float h = (x.r * vEXScale.z + x.g) / vEXScale.z;
    float k0 = vEXScale.y - vEXScale.x * (h - vEXPosition.x) * (h - vEXPosition.y);
#ifdef QX_GRAD_DISCARD
    if (k0 <= 0.0)
        discard;
#endif
    // A zero scale makes k0 undefined: such a pixel gets no gradation (k = 0).
    float k = isnan(k0) ? 0.0 : clamp(k0, 0.0, 1.0);
#ifdef QX_GRAD_FLASH
    vec4 r = c * v_Color + k * AddColor;
#else
    vec4 r = vec4(c.rgb, c.a * k) * v_Color + AddColor;
#endif
    plat_Output(qx_Filter(r));
}
)";

// The mean of two images, tinted by the vertex colour. The second one, bound as `PalTex`, is
// sampled 1/128 of its width to the left and 1/64 of its height up.
const char* const kBloomDrawFS = R"(
uniform sampler2D Tex;
uniform sampler2D PalTex;
void main()
{
    vec4 c2 = texture(PalTex, v_Tex0 + vec2(-0.0078125, -0.015625));
    plat_Output((texture(Tex, v_Tex0) + c2) * v_Color * 0.5);
}
)";

// The mask is placed by the vertex position before `matWorld`, so moving the sprite through the
// matrix does not move the mask's coordinates with it: a raw x of 640 on a width of 1280 reads the
// middle of the mask. The mask alpha scales all four channels, the added colour included.
const char* const kFullScreenCompFS = R"(
uniform sampler2D Tex;
uniform sampler2D CompMask;
uniform vec4 AddColor;
uniform float fScreenWidth;
uniform float fScreenHeigft;
void main()
{
    float m = QX_IMG(CompMask, v_Raw / vec2(fScreenWidth, fScreenHeigft)).a;
    plat_Output(qx_Filter((QX_IMG(Tex, v_Tex0) * v_Color + AddColor) * m));
}
)";

// Moves each sample along the line from the centre by reach x sin(phase), where the phase is 50 x
// frequency x distance plus the given phase; at distance 0.1 and frequency 1 that is 5 radians
// plus the phase. The test on `d` avoids a division by zero at the centre itself. The shading
// stays between 0.8 and 1 and settles at 0.8 from distance 1 outwards.
const char* const kFluctuationFS = R"(
uniform sampler2D Tex;
uniform vec4 vEXPosition;
uniform vec4 vEXAngle;
void main()
{
    vec2 r = v_Tex0 - vEXPosition.xy;
    float d = length(r);
    vec2 n = d > 0.0 ? r / d : vec2(0.0);
    float phase = 50.0 * vEXAngle.y * d + vEXAngle.z;
    vec4 c = texture(Tex, vEXPosition.xy + (d + vEXAngle.x * sin(phase)) * n);
    float fade = clamp(1.0 - d, 0.0, 1.0);
    float shade = 0.8 + 0.2 * clamp(cos(phase) * fade * fade, 0.0, 1.0);
    plat_Output(vec4(c.rgb * shade, c.a));
}
)";

// Bit 2 of the technique means a second texture in this effect, not a palette. Where that
// texture's alpha is exactly 0 the colour is left as it is.
const char* const kBillboardFS = R"(
uniform sampler2D Tex;
uniform sampler2D ShadowTex;
uniform vec4 AddColor;
void main()
{
    vec4 c = texture(Tex, v_Tex0);
#if (QX_TECH & 4) != 0
    vec4 s = texture(ShadowTex, v_Tex1);
    if (s.a != 0.0)
        c *= s;
#endif
    plat_Output(plat_ApplyFog(qx_Filter(c * v_Color + AddColor), v_Fog));
}
)";

// Five colour stops at 0, 0.25, 0.5, 0.75 and 1; the red channel picks the segment.
const char* const kVertexColourFS = R"(
uniform sampler2D Tex;
uniform vec4 ColParam0;
uniform vec4 ColParam1;
uniform vec4 ColParam2;
uniform vec4 ColParam3;
uniform vec4 ColParam4;
void main()
{
    vec4 c = texture(Tex, v_Tex0);
    vec4 lo = ColParam3, hi = ColParam4;
    float k = 3.0;
    if (c.r < 0.25) { lo = ColParam0; hi = ColParam1; k = 0.0; }
    else if (c.r < 0.5) { lo = ColParam1; hi = ColParam2; k = 1.0; }
    else if (c.r < 0.75) { lo = ColParam2; hi = ColParam3; k = 2.0; }
    vec4 r = lo + (c - k * 0.25) * 4.0 * (hi - lo);
    plat_Output(plat_ApplyFog(qx_Filter(r * v_Color), v_Fog));
}
)";

// Lit through the gradient texture by the angle between the normal and the view
// direction (techniques 4-7: unlit), a rim of EXColor1 at grazing angles, then mixed
// towards EXColor2 by its alpha.
const char* const kGradientModelFS = R"(
uniform sampler2D Tex;
uniform sampler2D TexGrad;
uniform vec3 viewPos;
uniform vec4 EXColor;
uniform vec4 EXColor1;
uniform vec4 EXColor2;
uniform vec4 AddColor;
void main()
{
    vec3 n = length(v_Normal) > 0.0 ? normalize(v_Normal) : vec3(0.0, 0.0, -1.0);
    vec3 e = viewPos - v_WorldPos;
    e = length(e) > 0.0 ? normalize(e) : -n;
    float facing = clamp(dot(n, e), -1.0, 1.0);
    vec4 c = texture(Tex, v_Tex0) * v_Color * EXColor;
#if (QX_TECH & 4) == 0
    c.rgb *= texture(TexGrad, vec2(facing * 0.5 + 0.5, 0.5)).rgb;
#endif
    float rim = 1.0 - clamp(facing, 0.0, 1.0);
    c.rgb += EXColor1.rgb * (rim * rim * EXColor1.a);
    c.rgb = mix(c.rgb, EXColor2.rgb, EXColor2.a);
    plat_Output(qx_Filter(c + AddColor));
}
)";

// Output is opaque in both passes. A positive component of `AddColor`, alpha included, adds ten
// times its rgb; if the brightest channel then exceeds 1, all three are divided by it so the
// proportions survive: (0.5, 0.2, 0) plus 0.1 red is (1.5, 0.2, 0) and ends as (1, 0.13, 0).
const char* const kToonFS = R"(
uniform sampler2D Tex;
uniform vec4 AddColor;
void main()
{
#ifdef QX_OUTLINE
    plat_Output(vec4(0.0, 0.0, 0.0, 1.0));
#else
    vec3 c = texture(Tex, v_Tex0).rgb;
    if (any(greaterThan(AddColor, vec4(0.0)))) {
        c += 10.0 * AddColor.rgb;
        float m = max(c.r, max(c.g, c.b));
        if (m > 1.0)
            c /= m;
    }
    plat_Output(vec4(c, 1.0));
#endif
}
)";

// The composite of one to three images over the base: each image's sample times its
// colour parameter; `x` its colour weighted by its alpha `a`. The operations by letter:
// A add, S subtract, L alpha (lerp), M multiply, O overlay.
std::string CompositeFS(const std::string& ops, bool indexThreshold)
{
    // One index k picks the texture, colour and coordinate of image k. The names must stay equal
    // to those in EffectBuilder::Composite, and an operation word may have at most three letters,
    // the size of these tables.
    static const char* const kTex[3] = {"CompTex", "CompTex2", "CompTex3"};
    static const char* const kCol[3] = {"CompColor", "CompColor2", "CompColor3"};
    static const char* const kCoord[3] = {"v_Tex1", "v_Tex2", "v_Tex3"};
    // `PalTex` is not declared here because kFragmentCommon declares it whenever QX_PAL is 1; a
    // second declaration would clash with it.
    std::string s = "uniform sampler2D Tex;\nuniform vec4 AddColor;\n";
    for (size_t k = 0; k < ops.size(); ++k)
        s += std::string("uniform sampler2D ") + kTex[k] + ";\nuniform vec4 " + kCol[k] + ";\n";
    if (indexThreshold)
        s += "uniform vec4 vEXPosition;\n";
    // Only the colour `b` goes through the operations. `c` is kept so that the base image's alpha
    // can be used at the end.
    s += "void main()\n{\n    vec4 c = QX_IMG(Tex, v_Tex0);\n    vec3 b = c.rgb;\n";
    std::string body;
    // The letters run in order, each working on the result of the one before. For "AL" the first
    // image is added to the base, then the second is blended over that sum.
    for (size_t k = 0; k < ops.size(); ++k) {
        const std::string n = std::to_string(k);
        // For k = 0 this writes `vec4 x0 = QX_IMG(CompTex, v_Tex1) * CompColor;`. The number in
        // the name keeps the variables of several images apart.
        body += "    vec4 x" + n + " = QX_IMG(" + kTex[k] + ", " + kCoord[k] + ") * " + kCol[k] + ";\n";
        // The parentheses let the weighted colour be pasted into any of the expressions below as a
        // single operand.
        const std::string x = "(x" + n + ".rgb * x" + n + ".a)";
        switch (ops[k]) {
        case 'A': body += "    b = b + " + x + ";\n"; break;
        case 'S': body += "    b = b - " + x + ";\n"; break;
        case 'L': body += "    b = b * (1.0 - x" + n + ".a) + " + x + ";\n"; break;
        case 'M': body += "    b = b * " + x + ";\n"; break;
        case 'O':
            // The boolean mix chooses per channel: 2xb where the base is below 0.5, otherwise 1 -
            // 2(1 - b)(1 - x). A weighted colour of 0.5 leaves the base unchanged: b = 0.25 gives
            // 0.25 and b = 0.75 gives 0.75.
            body += "    b = mix(vec3(1.0) - 2.0 * (vec3(1.0) - b) * (vec3(1.0) - " + x + "), 2.0 * " + x +
                    " * b, vec3(lessThan(b, vec3(0.5))));\n";
            break;
        default: break;
        }
    }
    // Both preprocessor branches open exactly one brace, so the single closing brace fits either.
    // `b` is declared before the block and so keeps its result after it.
    if (indexThreshold) {
        // In the palette techniques only indices above the threshold take the composite.
        s += "#if QX_PAL\n    if (texture(Tex, v_Tex0).a > vEXPosition.x) {\n#else\n    {\n#endif\n" + body + "    }\n";
    } else {
        s += body;
    }
    // Tint, added colour and filter come once, after all images, so they act on the finished
    // composite and not on each layer.
    s += "    plat_Output(qx_Filter(vec4(b, c.a) * v_Color + AddColor));\n}\n";
    return s;
}

// ---- parameters and samplers --------------------------------------------------------------------

// Sampler states of the game effects, by shader number and sampler name: point sampling
// and clamping unless listed; no mip-maps.
gpu::SamplerDesc SamplerFor(int32_t no, const std::string& sampler)
{
    // Both ends are included: in(30, 45) holds for 30 and for 45.
    auto in = [no](int32_t a, int32_t b) { return no >= a && no <= b; };
    auto any = [no](std::initializer_list<int32_t> l) {
        for (int32_t x : l)
            if (x == no)
                return true;
        return false;
    };
    // The sampler names serve as keys for the choices below: base is the effect's own image, comp
    // the images laid over it.
    const bool base = sampler == "Samp" || sampler == "SampTex";
    const bool comp = sampler == "CompSamp" || sampler == "CompSamp2" || sampler == "CompSamp3";
    // None of the effects that set `palette` appears in these lists. Their images hold palette
    // indices in alpha, and linear filtering would mix neighbouring indices into the index of an
    // unrelated entry.
    bool linear = any({22, 23, 25, 26, 53, 55, 58, 59, 60}) || in(47, 51) || in(63, 66);
    // In these shaders just some samplers are linear: 20 smooths its distortion map but reads the
    // image itself by points.
    linear = linear || (no == 20 && sampler == "SampDist") || (no == 57 && sampler == "SampTex") ||
             ((no == 28 || no == 29) && (sampler == "Samp" || sampler == "SampAlpha"));
    // Clamping is the start value and the tests below override it. For shader 31, "CompSamp2"
    // wraps while "SampTex" stays clamped, so an overlay can repeat over an image that does not.
    Addr u = Addr::Clamp, v = Addr::Clamp;
    if (any({16, 18, 19, 22, 23, 59, 60, 63, 65}) || (any({54, 55, 61}) && base) ||
        ((in(30, 45) || no == 68) && comp) || (no == 62 && sampler == "MaskSamp"))
        u = v = Addr::Wrap;
    // 46 lies outside the 30 to 45 range above, so its overlay gets its addressing here: repeating
    // sideways, mirrored vertically.
    if (no == 46 && sampler == "CompSamp") {
        u = Addr::Wrap;
        v = Addr::Mirror;
    }
    if (no == 67 && (sampler == "CompSamp" || sampler == "CompSamp2")) {
        u = Addr::Wrap;
        v = Addr::Clamp;
    }
    gpu::SamplerDesc s;
    s.minFilter = s.magFilter = linear ? gpu::TextureFilter::Linear : gpu::TextureFilter::Point;
    s.mipFilter = gpu::TextureFilter::None;
    s.addressU = u;
    s.addressV = v;
    s.addressW = Addr::Clamp;
    return s;
}

// Collects the parameter list of one effect through chained calls; the parameters keep the order
// of those calls. A name has to match the uniform in the GLSL text letter for letter, including
// spellings such as `fScreenHeigft`.
struct EffectBuilder {
    // The shader number, needed by T to look up the sampler state.
    int32_t no;
    std::vector<gpu::ParameterDesc> params;

    // `count` is the number of array elements, such as the 60 bone matrices; plain values keep 1.
    EffectBuilder& P(const char* name, const char* semantic, PT type, uint32_t count = 1)
    {
        gpu::ParameterDesc p;
        p.name = name;
        p.semantic = semantic;
        p.type = type;
        p.count = count;
        params.push_back(std::move(p));
        return *this;
    }
    EffectBuilder& T(const char* name, const char* semantic, const char* sampler)
    {
        P(name, semantic, PT::Texture);
        // This relies on P having just appended the texture, so that `back()` is that entry. The
        // sampler's name is used for the lookup and is not stored.
        params.back().sampler = SamplerFor(no, sampler);
        return *this;
    }
    // `matWorld`, the screen width and height (by the names given) and `Tex`.
    EffectBuilder& Base(const char* sampler, const char* height = "fScreenHeigft")
    {
        return P("matWorld", "WORLD", PT::Matrix)
            .P("fScreenWidth", "SCREENWIDTH", PT::Float)
            .P(height, "SCREENHEIGHT", PT::Float)
            .T("Tex", "DIFFUSETEXTURE", sampler);
    }
    // `images` runs from 1 to 3. The first image is added unconditionally together with
    // `AddColor`.
    EffectBuilder& Composite(int images)
    {
        Base("SampTex").T("PalTex", "PALETTETEXTURE", "PalSamp");
        static const char* const tex[3] = {"CompTex", "CompTex2", "CompTex3"};
        static const char* const col[3] = {"CompColor", "CompColor2", "CompColor3"};
        static const char* const texSem[3] = {"EXTEXTURE0", "EXTEXTURE1", "EXTEXTURE2"};
        static const char* const colSem[3] = {"EXTEXTURECOL0", "EXTEXTURECOL1", "EXTEXTURECOL2"};
        static const char* const samp[3] = {"CompSamp", "CompSamp2", "CompSamp3"};
        T(tex[0], texSem[0], samp[0]).P(col[0], colSem[0], PT::Float4).P("AddColor", "ADDCOLOR", PT::Float4);
        // Starts at 1 because image 0 has been added above.
        for (int k = 1; k < images; ++k)
            T(tex[k], texSem[k], samp[k]).P(col[k], colSem[k], PT::Float4);
        return *this;
    }
    // `world` must be the name that the effect's QX_MW define gives, `matWorld` or `matW`, since
    // kModelVS declares the uniform through that define. The 60 has to agree with the array size
    // and the index clamp in the same program.
    EffectBuilder& SkinnedModel(const char* world)
    {
        return P(world, "WORLD", PT::Matrix)
            .P("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix)
            .P("matBone", "BONEMATRIXARRAY", PT::Matrix, 60);
    }
    // World, view and projection are passed separately, because the billboard branch of kModelVS
    // lays the shape out in view space between the view and projection steps.
    EffectBuilder& Billboard()
    {
        return P("matWorld", "WORLD", PT::Matrix)
            .P("matView", "VIEW", PT::Matrix)
            .P("matProj", "PROJECTION", PT::Matrix)
            .P("matBone", "BONEMATRIXARRAY", PT::Matrix, 60)
            .P("vEXPosition", "EXPOSITION", PT::Float4)
            .P("fScreenWidth", "SCREENWIDTH", PT::Float)
            .P("fScreenHeigft", "SCREENHEIGHT", PT::Float)
            .T("Tex", "DIFFUSETEXTURE", "SampTex")
            .T("ShadowTex", "SHADOWTEXTURE", "SampShadow")
            .P("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4)
            .P("Fog", "FOG", PT::Float2)
            .P("EXColor", "EXCOLOR0", PT::Float4);
    }
    // The stops begin at EXCOLOR1, as EXCOLOR0 is already taken by `EXColor` in both effects that
    // use them.
    EffectBuilder& ColourStops()
    {
        static const char* const names[5] = {"ColParam0", "ColParam1", "ColParam2", "ColParam3", "ColParam4"};
        static const char* const sems[5] = {"EXCOLOR1", "EXCOLOR2", "EXCOLOR3", "EXCOLOR4", "EXCOLOR5"};
        for (int i = 0; i < 5; ++i)
            P(names[i], sems[i], PT::Float4);
        return *this;
    }
};

// What varies between the effects besides their parameters.
struct Program {
    // Chooses the vertex program and the matching pixel inputs in MakePass: kModelVS when set,
    // otherwise kScreenVS.
    bool model = false;
    std::string defines;   // vertex and pixel program switches
    std::string pixel;     // the pixel program's body
    // Technique numbers the effect has ("main" = 0, "main01" = 1 ...).
    std::vector<int> techniques{0};
    // With this unset QX_PAL stays 0 even in techniques 4 to 7. Effects 20, 23 and 63 depend on
    // that, as they give bit 2 a meaning of their own.
    bool palette = false;  // bit 2 of the technique selects palette images
    // Adds a second pass to each technique, built from the same text with QX_OUTLINE defined.
    bool outlinePass = false;
};

// Range(4) gives techniques 0 to 3, the unfiltered one and the three filters; Range(8) adds the
// same four with bit 2 set.
std::vector<int> Range(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

// Screen-space defines: the mapping and the size uniforms' names. Every screen effect maps
// pixel edges to pixel edges, those written without the usual half-pixel correction too: a
// sprite covers exactly the target pixels between its edges whatever effect draws it.
std::string ScreenMap(const char* width = "fScreenWidth", const char* height = "fScreenHeigft")
{
    // The names are passed because effects spell their size uniforms differently; kScreenVS
    // declares whatever QX_SW and QX_SH expand to. The closing line break matters, since further
    // defines are appended directly.
    return std::string("#define QX_MAP 0\n#define QX_SW ") + width + "\n#define QX_SH " + height + "\n";
}
// `w` and `h` may be vector components such as `TexParam.x`, which cannot be declared as uniforms,
// so the declaration comes separately in `uniforms`. With `half` false the positions move by half
// a pixel: on a target 256 wide, x = 0 maps to -1 + 1/256.
std::string TargetMap(const char* uniforms, const char* w, const char* h, bool half)
{
    return std::string("#define QX_MAP 1\n#define QX_TARGET_UNIFORMS ") + uniforms + "\n#define QX_TW " + w +
           "\n#define QX_TH " + h + "\n" + (half ? "" : "#define QX_NO_HALF_PIXEL\n");
}

// Without this define qx_Filter returns its input, whatever the low technique bits are.
const char* const kFilters = "#define QX_FILTERS\n";
// The effects that take their texture points as given (the polygon, spiral and break fades,
// the floor decal): their callers give v downwards from 0.
const char* const kUVAsGiven = "#define QX_UV_AS_GIVEN\n";

// The composite classes' operation words, by shader number.
const char* CompositeOps(int32_t no)
{
    // The length of the word is the number of overlay images and its letters are their operations
    // in order. Null tells Describe that the effect is not a composite and needs its own case.
    switch (no) {
    case 30: return "L";
    case 31: return "LL";
    case 32: return "LLL";
    case 33: return "A";
    case 34: return "AA";
    case 35: return "AAA";
    case 36: return "M";
    case 37: return "MM";
    case 38: return "MMM";
    case 39: return "AL";
    case 40: return "ALL";
    case 41: return "AM";
    case 42: return "AMM";
    case 43: return "AO";
    case 46: return "L";
    case 67: return "MM";
    case 68: return "S";
    default: return nullptr;
    }
}

// Looked up by position: the entry for a number is at that number minus kTZDX_FirstGameShader, so
// the order here must follow the case numbers in Describe.
const char* const kEffectNames[] = {
    "SpriteShadowMap",        "FadeEffectPolygon",
    "FadeEffectSpiral",       "FadeEffectBreak",
    "FadeEffectCrossFade",    "DistortionTexture",
    "ScreenTexYClipping",     "FloreDecal",
    "WorldBillBoardModel",    "MotionBlur",
    "MotionBlurGaussianX",    "MotionBlurGaussianY",
    "MotionBlurMask",         "MotionBlurMaskGaussianX",
    "MotionBlurMaskGaussianY", "ScreenCompTex_Alp",
    "ScreenCompTex_AlpAlp",   "ScreenCompTex_AlpAlpAlp",
    "ScreenCompTex_Add",      "ScreenCompTex_AddAdd",
    "ScreenCompTex_AddAddAdd", "ScreenCompTex_Mul",
    "ScreenCompTex_MulMul",   "ScreenCompTex_MulMulMul",
    "ScreenCompTex_AddAlp",   "ScreenCompTex_AddAlpAlp",
    "ScreenCompTex_AddMul",   "ScreenCompTex_AddMulMul",
    "ScreenCompTex_AddOvl",   "ScreenCompTex_Mask",
    "ScreenCompTex_MaskMul",  "ScreenCompTex_Vesprel",
    "LightBloomPickupLuminance", "LightBloomGaussianX",
    "LightBloomGaussianY",    "ScreenTexBiLinear",
    "ScreenTexAlphaDiscard",  "GradationMask",
    "GradationMaskBiLinear",  "GradationMaskWrap",
    "GradationMaskBiLinearWrap", "GradationFlash",
    "GradationFlashBiLinear", "LightBloomDraw_Tex2",
    "WorldModelLinearVertexColor", "WorldBillBoardModelLinearVertexColor",
    "ScreenWrapTex",          "FullScreenCompTex",
    "Stormwarden",            "FluctuationTexture",
    "ToonShader",             "UNI_PANI",
    "ToneRange",              "ScreenCompTex_Sub",
};
// Catches a missing or surplus name at compile time; two swapped names would still pass.
static_assert(sizeof(kEffectNames) / sizeof(kEffectNames[0]) == kTZDX_LastGameShader - kTZDX_FirstGameShader + 1);

// Parameters and programs of effect `no`.
void Describe(int32_t no, EffectBuilder& b, Program& p)
{
    p.defines.clear();
    // All composites are settled here and return early, so none of their numbers appears in the
    // switch below.
    if (const char* ops = CompositeOps(no)) {
        const int images = static_cast<int>(std::string(ops).size());
        b.Composite(images);
        // The threshold that CompositeFS reads when its second argument is true, which is for the
        // same number.
        if (no == 46)
            b.P("vEXPosition", "EXPOSITION", PT::Float4);
        if (no == 67)
            b.T("ToneRange", "SEMANTIC_EX_TEXTURE_2", "SampToneRange");
        // QX_TEX1 replaces the usual sign flip of the first overlay's v in kScreenVS. For 46 a
        // given v of 0.25 is sampled at 0.75, where the default would give -0.25.
        p.defines = (no == 46 ? "#define QX_TEX1 vec2(a_Tex1.x, 1.0 - a_Tex1.y)\n" : "") + ScreenMap() + kFilters;
        p.pixel = CompositeFS(ops, no == 46);
        p.techniques = Range(8);
        p.palette = true;
        return;
    }
    switch (no) {
    case 15:
        b.P("matWorld", "WORLD", PT::Matrix)
            .P("fShadowScreenWidth", "SCREENWIDTH", PT::Float)
            .P("fShadowScreenHeigft", "SCREENHEIGHT", PT::Float)
            .T("Tex", "DIFFUSETEXTURE", "Samp")
            .P("TextureSize", "EXPOSITION", PT::Float4);
        // The two names must repeat the size parameters listed above, since this effect does not
        // use the default ones.
        p.defines += ScreenMap("fShadowScreenWidth", "fShadowScreenHeigft");
        p.pixel = kShadowMapFS;
        break;
    case 16:
        b.P("matWorldViewProj", "WORLDVIEWPROJECTION", PT::Matrix).T("Tex", "DIFFUSETEXTURE", "Samp");
        // The combined matrix already leads to clip space, so this effect has no screen size
        // parameters.
        p.defines += "#define QX_MAP 2\n#define QX_WVP matWorldViewProj\n" + std::string(kUVAsGiven);
        p.pixel = kTexColourFS;
        break;
    case 17:
        b.P("matWorld", "World", PT::Matrix)
            .P("fScreenWidth", "SCREENWIDTH", PT::Float)
            .P("fScreenHeight", "SCREENHEIGHT", PT::Float)
            .P("fExPos", "EXPOSITION", PT::Float4)
            .P("fExScale", "EXSCALE", PT::Float4)
            .T("Tex", "DIFFUSETEXTURE", "Samp");
        // The spiral body also reads `fScreenHeight`, so the vertex program has to use this
        // spelling instead of ScreenMap's default.
        p.defines += ScreenMap("fScreenWidth", "fScreenHeight") + kUVAsGiven;
        p.pixel = kSpiralFS;
        break;
    case 18:
        b.P("matWorld", "WORLD", PT::Matrix)
            .P("matProj", "PROJECTION", PT::Matrix)
            .P("fScreenWidth", "SCREENWIDTH", PT::Float)
            .P("fScreenHeight", "SCREENHEIGHT", PT::Float)
            .T("Tex", "DIFFUSETEXTURE", "Samp");
        p.defines += std::string("#define QX_MAP 3\n") + kUVAsGiven;
        p.pixel = kTexColourFS;
        break;
    case 19:
        // The second image of the cross-fade goes under the palette's name and semantic. `palette`
        // stays false, so kFragmentCommon does not declare `PalTex` a second time beside the pixel
        // body.
        b.Base("Samp").T("PalTex", "PALETTETEXTURE", "PalSamp");
        p.defines += ScreenMap();
        p.pixel = kCrossFadeFS;
        break;
    case 20:
        b.P("matWorld", "WORLD", PT::Matrix)
            .P("fScreenWidth", "SCREENWIDTH", PT::Float)
            .P("fScreenHeigft", "SCREENHEIGHT", PT::Float)
            .P("fDistortionRate", "EXPOSITION", PT::Float4)
            .T("Tex", "DIFFUSETEXTURE", "Samp")
            .T("PalTex", "PALETTETEXTURE", "PalSamp")
            .T("RefracTex", "REFRACTIONTEXTURE", "SampDist");
        p.defines += ScreenMap();
        p.pixel = kDistortionFS;
        // Two techniques whose numbers are not their positions: the second entry is number 4 and
        // is named "main04". `palette` stays false because the distortion body declares `PalTex`
        // itself and tests QX_TECH directly.
        p.techniques = {0, 4};
        break;
    case 21:
        b.Base("SampTex").P("vEXPos", "EXPOSITION", PT::Float4).T("PalTex", "PALETTETEXTURE", "PalSamp");
        p.defines += ScreenMap() + kFilters;
        p.pixel = kYClippingFS;
        p.techniques = Range(8);
        p.palette = true;
        break;
    case 22:
        b.P("matWVProj", "WORLDVIEWPROJECTION", PT::Matrix)
            .T("Tex", "DIFFUSETEXTURE", "SampTex")
            .P("Fog", "FOG", PT::Float2);
        // kScreenVS declares the `Fog` uniform and computes the factor only under QX_FOG;
        // otherwise the factor stays 1.
        p.defines += std::string("#define QX_MAP 2\n#define QX_WVP matWVProj\n#define QX_FOG\n") + kFilters + kUVAsGiven;
        p.pixel = kDecalFS;
        p.techniques = Range(4);
        break;
    case 23:
        b.Billboard().P("AddColor", "ADDCOLOR", PT::Float4);
        p.model = true;
        p.defines = std::string("#define QX_BILLBOARD\n#define QX_FOG\n") + kFilters;
        p.pixel = kBillboardFS;
        // Techniques 4 to 7 turn on the shadow texture in kBillboardFS, with the filters in the
        // low two bits as usual.
        p.techniques = Range(8);
        break;
    case 24: case 25: case 26: case 27: case 28: case 29: {
        // 24 to 26 are the unmasked versions and 27 to 29 the masked ones, each in the order
        // single tap, horizontal, vertical.
        const bool mask = no >= 27;
        b.Base("Samp").T("AlphaTex", "EXTEXTURE0", "SampAlpha");
        if (mask)
            b.T("MaskTex", "EXTEXTURE1", "SampMask").P("MaskUVOffset", "EXTEXTUREUV1", PT::Float4);
        // This mapping takes positions directly in target pixels. That leaves `matWorld` free to
        // carry the blur weights, which is how kMotionBlurFS reads it.
        p.defines += TargetMap("uniform float fScreenWidth; uniform float fScreenHeigft;", "fScreenWidth",
                               "fScreenHeigft", true);
        // Both defines belong together: the mask's texture points are passed on as given, without
        // the sign flip that the default applies to v.
        if (mask)
            p.defines += "#define QX_MASK\n#define QX_TEX1 a_Tex1\n";
        // 24 and 27 match neither test, so QX_BLUR_DIR stays undefined and the pixel program reads
        // one sample instead of sixteen.
        if (no == 25 || no == 28)
            p.defines += "#define QX_BLUR_DIR vec2(1.0, 0.0)\n";
        if (no == 26 || no == 29)
            p.defines += "#define QX_BLUR_DIR vec2(0.0, 1.0)\n";
        p.pixel = kMotionBlurFS;
        break;
    }
    case 44: case 45:
        b.Base("SampTex")
            .T("PalTex", "PALETTETEXTURE", "PalSamp")
            .T("CompTex", "EXTEXTURE0", "CompSamp")
            .P("AddColor", "ADDCOLOR", PT::Float4);
        p.defines += ScreenMap() + kFilters + (no == 45 ? "#define QX_MASK_MUL\n" : "");
        p.pixel = kMaskFS;
        p.techniques = Range(8);
        p.palette = true;
        break;
    case 47:
        b.T("Tex", "DIFFUSETEXTURE", "SampTex").P("TexParam", "EXPOSITION", PT::Float4);
        // One vector serves both programs: x and y are the target size for the vertex mapping, z
        // the brightness threshold and w the discard switch of kPickupFS.
        p.defines += TargetMap("uniform vec4 TexParam;", "TexParam.x", "TexParam.y", true);
        p.pixel = kPickupFS;
        break;
    case 48: case 49:
        b.P("matWorld", "WORLD", PT::Matrix).T("Tex", "DIFFUSETEXTURE", "SampTex").P("TexSize", "EXPOSITION", PT::Float4);
        // z and w give the target size for the mapping, while x or y below gives the size that
        // turns tap distances into texture steps. The last argument turns the half-pixel shift on.
        p.defines += TargetMap("uniform vec4 TexSize;", "TexSize.z", "TexSize.w", false);
        p.defines += no == 48 ? "#define QX_BLUR_DIR vec2(1.0, 0.0)\n#define QX_BLUR_SIZE TexSize.x\n"
                              : "#define QX_BLUR_DIR vec2(0.0, 1.0)\n#define QX_BLUR_SIZE TexSize.y\n";
        p.pixel = kBloomBlurFS;
        break;
    case 50: case 51: case 66:
        b.Base("SampTex").P("AddColor", "ADDCOLOR", PT::Float4);
        // 66 sends its vertices through `matWorld` directly to clip space, so the screen size
        // plays no part in its position; 50 and 51 use pixel positions.
        if (no == 66)
            p.defines += "#define QX_MAP 4\n";
        else
            p.defines += ScreenMap();
        if (no == 51)
            p.defines += "#define QX_ALPHA_DISCARD\n";
        p.pixel = kTexAddFS;
        break;
    case 52: case 53: case 54: case 55: case 56: case 57: {
        b.Base("SampTex")
            .T("CompTex", "EXTEXTURE0", "CompSamp")
            .P("vEXPosition", "EXPOSITION", PT::Float4)
            .P("vEXScale", "EXSCALE", PT::Float4)
            .P("AddColor", "ADDCOLOR", PT::Float4);
        p.defines += ScreenMap() + kFilters;
        // Each pair shares one program: 53, 55 and 57 have the same text as 52, 54 and 56 and
        // differ from them in the sampler filter chosen by SamplerFor.
        if (no == 54 || no == 55)
            p.defines += "#define QX_GRAD_DISCARD\n";
        if (no == 56 || no == 57)
            p.defines += "#define QX_GRAD_FLASH\n";
        p.pixel = kGradationFS;
        p.techniques = Range(4);
        break;
    }
    case 58:
        b.Base("SampTex").T("PalTex", "PALETTETEXTURE", "SampTex2");
        p.defines += ScreenMap();
        p.pixel = kBloomDrawFS;
        break;
    case 59:
        b.SkinnedModel("matWorld")
            .T("Tex", "DIFFUSETEXTURE", "SampTex")
            .T("ShadowTex", "SHADOWTEXTURE", "SampShadow")
            .P("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4)
            .P("Fog", "FOG", PT::Float2)
            .P("EXColor", "EXCOLOR0", PT::Float4)
            .ColourStops();
        p.model = true;
        // QX_MW gives the name under which kModelVS declares the world matrix; it has to be the
        // one passed to SkinnedModel above.
        p.defines = std::string("#define QX_MW matWorld\n#define QX_FOG\n") + kFilters;
        p.pixel = kVertexColourFS;
        p.techniques = Range(4);
        break;
    case 60:
        b.Billboard().ColourStops();
        p.model = true;
        // The billboard branch reads `matWorld` by its own name, so no QX_MW is needed here.
        p.defines = std::string("#define QX_BILLBOARD\n#define QX_FOG\n") + kFilters;
        p.pixel = kVertexColourFS;
        p.techniques = Range(4);
        break;
    case 61:
        b.Base("SampTex").T("PalTex", "PALETTETEXTURE", "PalSamp").P("AddColor", "ADDCOLOR", PT::Float4);
        // The same pixel body as 50, now with filters and palette techniques.
        p.defines += ScreenMap() + kFilters;
        p.pixel = kTexAddFS;
        p.techniques = Range(8);
        p.palette = true;
        break;
    case 62:
        b.Base("SampTex")
            .T("PalTex", "PALETTETEXTURE", "PalSamp")
            .T("CompMask", "EXTEXTURE0", "MaskSamp")
            .P("AddColor", "ADDCOLOR", PT::Float4);
        p.defines += ScreenMap() + kFilters;
        p.pixel = kFullScreenCompFS;
        p.techniques = Range(8);
        p.palette = true;
        break;
    case 63:
        b.SkinnedModel("matW")
            .P("viewPos", "VIEWPOSITION", PT::Float3)
            .T("Tex", "DIFFUSETEXTURE", "SampTex")
            .T("TexGrad", "SPECULARTEXTURE", "SampGrad")
            .P("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4)
            .P("EXColor", "EXCOLOR0", PT::Float4)
            .P("AddColor", "ADDCOLOR", PT::Float4)
            .P("ExParam", "EXPOSITION", PT::Float4)
            .P("EXColor1", "EXCOLOR1", PT::Float4)
            .P("EXColor2", "EXCOLOR2", PT::Float4);
        p.model = true;
        // QX_FOG is not defined, so the model program leaves the fog factor at 1. `palette` stays
        // unset too, since bit 2 switches the gradient lighting off in this effect.
        p.defines = std::string("#define QX_MW matW\n") + kFilters;
        p.pixel = kGradientModelFS;
        p.techniques = Range(8);
        break;
    case 64:
        b.P("matWorld", "WORLD", PT::Matrix)
            .P("fScreenWidth", "SCREENWIDTH", PT::Float)
            .P("fScreenHeight", "SCREENHEIGHT", PT::Float)
            .T("Tex", "DIFFUSETEXTURE", "SampTex")
            .P("vEXPosition", "EXPOSITION", PT::Float4)
            .P("vEXAngle", "EXANGLE", PT::Float4)
            .P("AddColor", "ADDCOLOR", PT::Float4);
        // The height is spelled `fScreenHeight` in this effect's list, so the default name of
        // ScreenMap would refer to a uniform without a parameter.
        p.defines += ScreenMap("fScreenWidth", "fScreenHeight");
        p.pixel = kFluctuationFS;
        break;
    case 65:
        b.SkinnedModel("matW")
            .P("matViewI", "VIEWI", PT::Matrix)
            .P("viewPos", "VIEWPOSITION", PT::Float3)
            .T("Tex", "DIFFUSETEXTURE", "SampTex")
            .P("TexUVScr", "DIFFUSEUVSCROLL", PT::Float4)
            .P("EXColor", "EXCOLOR0", PT::Float4)
            .P("AddColor", "ADDCOLOR", PT::Float4)
            .P("ExParam", "EXPOSITION", PT::Float4)
            .P("EXColor1", "EXCOLOR1", PT::Float4)
            .P("EXColor2", "EXCOLOR2", PT::Float4);
        p.model = true;
        // No filter define and the default technique list: this effect has technique 0 alone, made
        // of two passes.
        p.defines = "#define QX_MW matW\n";
        p.pixel = kToonFS;
        p.outlinePass = true;
        break;
    default: break;
    }
}

// Indexed by technique number, not by position in the effect's list, so numbers up to 15 have a
// name.
const char* const kTechniqueNames[16] = {"main",   "main01", "main02", "main03", "main04", "main05",
                                         "main06", "main07", "main08", "main09", "main10", "main11",
                                         "main12", "main13", "main14", "main15"};

// Assembles the two sources of one pass. The defines come first because the vertex program, the
// shared GLSL and the pixel body all test them; `extra` adds switches for this pass alone.
gpu::PassDesc MakePass(const Program& p, int technique, const std::string& extra)
{
    // Technique 5 of a palette effect has bit 2 set and gets QX_PAL 1 with filter 1; without
    // `palette` the same number gets QX_PAL 0.
    const bool pal = p.palette && (technique & 4) != 0;
    const std::string head = "#define QX_TECH " + std::to_string(technique) + "\n#define QX_PAL " +
                             (pal ? "1" : "0") + "\n" + p.defines + extra;
    gpu::PassDesc pass;
    pass.vertexSource = head + (p.model ? kModelVS : kScreenVS);
    // The order matters: kFragmentCommon supplies qx_Filter, QX_IMG and kQxLuma, and the head
    // declares the inputs, before the body uses them.
    pass.fragmentSource = head + kFragmentCommon + (p.model ? kModelFSHead : kScreenFSHead) + p.pixel;
    return pass;
}

// Describe fills the parameters and the program switches, then each listed technique number
// becomes one technique with its own sources. `no` must lie in the game shader range, as it
// indexes the name table directly.
gpu::EffectDesc Make(int32_t no)
{
    EffectBuilder b{no, {}};
    Program p;
    Describe(no, b, p);
    gpu::EffectDesc d;
    d.name = kEffectNames[no - kTZDX_FirstGameShader];
    d.parameters = std::move(b.params);
    for (int t : p.techniques) {
        gpu::TechniqueDesc tech;
        tech.name = kTechniqueNames[t];
        tech.passes.push_back(MakePass(p, t, ""));
        if (p.outlinePass) {
            // The outline is appended after the normal pass, so it is the second in the list.
            // QX_OUTLINE pushes the vertices out along their normals and makes the pixel program
            // write black.
            gpu::PassDesc outline = MakePass(p, t, "#define QX_OUTLINE\n");
            // Dropping one winding keeps part of the enlarged shell from being drawn; with all its
            // faces the near side would lie in front of the model and paint it black.
            outline.states.push_back({gpu::RenderState::CullMode, static_cast<uint32_t>(gpu::Cull::CW)});
            tech.passes.push_back(std::move(outline));
        }
        d.techniques.push_back(std::move(tech));
    }
    return d;
}

} // namespace

// Gives null for a number outside the game range. Otherwise the pointer refers to an entry of a
// static table that does not change after it is built, so callers may keep it and must not free
// it.
const gpu::EffectDesc* TZDX_GetGameEffect(int32_t number)
{
    if (number < kTZDX_FirstGameShader || number > kTZDX_LastGameShader)
        return nullptr;
    // The first call with a valid number builds all effects together, and later calls just index
    // the result. The language makes this initialisation run once even if several threads arrive
    // at the same time.
    static const std::vector<gpu::EffectDesc> effects = [] {
        std::vector<gpu::EffectDesc> all;
        for (int32_t no = kTZDX_FirstGameShader; no <= kTZDX_LastGameShader; ++no)
            all.push_back(Make(no));
        return all;
    }();
    return &effects[static_cast<size_t>(number - kTZDX_FirstGameShader)];
}

// Covers the effects whose Program sets `model`, and also 22, which runs on the screen vertex
// program. A new model effect has to be added here as well as in Describe.
bool TZDX_GameEffectUsesModelLayout(int32_t number)
{
    switch (number) {
    case 22: case 23: case 59: case 60: case 63: case 65: return true;
    default: return false;
    }
}
