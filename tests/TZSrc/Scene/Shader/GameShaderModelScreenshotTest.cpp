// The game's model effects (and the floor decal, drawn with the model layout) on the OpenGL
// device, compared with the test's own arithmetic. Models are rigid quads in clip space
// under identity matrices unless a test says otherwise.
#include "GameShaderGLSupport.h"

namespace {

using namespace shadertest;

// Alpha comes first: 0xF0, 0xE0, 0xD0, 0xC0 are a, r, g, b. The four channels differ and none is
// full, so a swapped channel or a dropped vertex colour shows in the comparison.
constexpr uint32_t kVertex = 0xF0E0D0C0u;
const Colour kV = FromArgb(kVertex);

// Gives a at t = 0 and b at t = 1, without clamping t. With 0.25 the result is three quarters a
// and one quarter b.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }

TEST_F(GameShaderGL, FloorDecalWithFogAndFilter)
{
    TZDX_CGameShader* s = Shader(22);
    const TestTexture tex = NoiseTexture(201);
    Bind(s, "Tex", tex);
    Identity(s, "matWVProj");
    // The first value is the share of the model's own colour that stays visible. The expectation
    // below repeats it as the literal 0.25f, so both must change together.
    const float fog[2] = {0.25f, 0.0f};
    ASSERT_EQ(s->SetFloat2(QX_SEM_FOG, fog), 1);
    fogColour = 0xFF3366CCu;
    const Colour fc = FromArgb(fogColour);
    for (int32_t t : {0, 1}) {
        ExpectImage(Draw(s, t, FullModelQuad(kVertex), 80), Expect([&](int32_t x, int32_t y) {
                        // The filter runs before the fog, so the fog colour itself is not
                        // filtered. Fog mixes into red, green and blue, while alpha passes
                        // through.
                        const Colour c = Filter(tex.C(x, y) * kV, t);
                        return Colour{Mix(fc.r, c.r, 0.25f), Mix(fc.g, c.g, 0.25f), Mix(fc.b, c.b, 0.25f), c.a};
                    }),
                    "technique " + std::to_string(t));
    }
}

// The five colour stops at 0, 0.25, 0.5, 0.75 and 1, segment chosen by the red channel.
Colour Stops(const Colour& c, const Colour stops[5])
{
    // The comparisons are strict, so a red of exactly 0.25 belongs to segment 1. Red of 0.75 or
    // more stays in segment 3, which keeps k + 1 within the five stops.
    const int k = c.r < 0.25f ? 0 : c.r < 0.5f ? 1 : c.r < 0.75f ? 2 : 3;
    // Red picks the segment, but each channel interpolates by its own value and may run past the
    // ends. For c.r = 0.6 and c.g = 0.1, k is 2: the red weight is 0.4 and the green weight is
    // -1.6, so green extrapolates beyond stop 2.
    return stops[k] + (c - Colour{k * 0.25f, k * 0.25f, k * 0.25f, k * 0.25f}) * 4.0f * (stops[k + 1] - stops[k]);
}

TEST_F(GameShaderGL, VertexColourModelsMapThroughTheirColourStops)
{
    const TestTexture tex = NoiseTexture(211);
    const Colour stops[5] = {{0.1f, 0.0f, 0.2f, 1.0f},
                             {0.5f, 0.2f, 0.1f, 0.8f},
                             {0.2f, 0.9f, 0.3f, 0.6f},
                             {0.7f, 0.4f, 0.9f, 1.0f},
                             {1.0f, 1.0f, 0.5f, 0.9f}};
    const char* const names[5] = {"ColParam0", "ColParam1", "ColParam2", "ColParam3", "ColParam4"};
    for (int32_t no : {59, 60}) {
        TZDX_CGameShader* s = Shader(no);
        Bind(s, "Tex", tex);
        for (int i = 0; i < 5; ++i)
            Vec(s, names[i], stops[i].r, stops[i].g, stops[i].b, stops[i].a);
        // One shader takes a combined matrix plus the world matrix, the other takes world, view
        // and projection apart. With identities in all of them, both must produce the same image.
        if (no == 59) {
            Identity(s, "matWVProj");
            Identity(s, "matWorld");
        } else {
            Identity(s, "matWorld");
            Identity(s, "matView");
            Identity(s, "matProj");
        }
        for (int32_t t : {0, 2, 3}) {
            ExpectImage(Draw(s, t, FullModelQuad(kVertex), 80),
                        Expect([&](int32_t x, int32_t y) { return Filter(Stops(tex.C(x, y), stops) * kV, t); }),
                        "shader " + std::to_string(no) + " technique " + std::to_string(t));
        }
    }
}

TEST_F(GameShaderGL, BillboardModelKeepsFacingTheViewerAndTakesItsShadow)
{
    TZDX_CGameShader* s = Shader(23);
    const TestTexture tex = NoiseTexture(221, 16, 16);
    // The left half has zero alpha and the right half has alpha 0x80 with green rising by 12 a
    // row, so a single draw covers both outcomes of the shadow test below.
    const TestTexture shadow =
        MakeTexture(16, 16, [](uint32_t x, uint32_t y) { return x < 8 ? 0x00FFFFFFu : 0x80000000u | (y * 12) << 8; });
    Bind(s, "Tex", tex);
    Bind(s, "ShadowTex", shadow);
    // Turned a quarter about z, half size, moved right and down: the billboard keeps only
    // the position and the size.
    const float world[16] = {0, 0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 0, 0.5f, 0, 0.25f, -0.25f, 0, 1};
    Mat(s, "matWorld", world);
    Identity(s, "matView");
    Identity(s, "matProj");
    const Colour add = {0.1f, 0.0f, 0.05f, 0.0f};
    Vec(s, "AddColor", add.r, add.g, add.b, add.a);
    // Bit 4 of the technique turns the shadow on and the low bits go to Filter, so 6 tests both at
    // once. Technique 0 must ignore the shadow texture although it is bound.
    for (int32_t t : {0, 4, 6}) {
        ExpectImage(Draw(s, t, FullModelQuad(kVertex), 80, 0xFF102030u), Expect([&](int32_t x, int32_t y) {
                        // The position (0.25, -0.25) in clip space is pixel (20, 20) of 32, and
                        // half size reaches 8 pixels each way, giving 12 to 28. Those 16 pixels
                        // match the 16 texels of the texture one to one.
                        if (x < 12 || x >= 28 || y < 12 || y >= 28)
                            return FromArgb(0xFF102030u);
                        Colour c = tex.C(x - 12, y - 12);
                        const Colour sh = shadow.C(x - 12, y - 12);
                        // A shadow texel with zero alpha leaves the colour alone. Multiplying by
                        // it anyway would wipe out the model's alpha in the left half.
                        if ((t & 4) && sh.a != 0)
                            c = c * sh;
                        return Filter(c * kV + add, t);
                    }),
                    "technique " + std::to_string(t));
    }
}

TEST_F(GameShaderGL, ToonShaderDrawsItsColourAndAnOutlineOfBackFaces)
{
    TZDX_CGameShader* s = Shader(65);
    const TestTexture tex = NoiseTexture(231);
    Bind(s, "Tex", tex);
    Identity(s, "matWVProj");
    Identity(s, "matW");
    Vec(s, "ExParam", 0.25f);
    const uint32_t clear = 0xFF204060u;

    // Front faces: the outline pass culls them, the colour pass stays.
    for (const Colour add : {Colour{0.03f, 0.0f, 0.05f, 0.0f}, Colour{}}) {
        Vec(s, "AddColor", add.r, add.g, add.b, add.a);
        ExpectImage(Draw(s, 0, FullModelQuad(kVertex), 80, clear), Expect([&](int32_t x, int32_t y) {
                        Colour c = tex.C(x, y);
                        // Without any additive colour the texture stays as it is. Otherwise ten
                        // times the colour is added, and an overflow scales all channels by the
                        // largest to keep the hue: (0.9, 0.5, 0.7) plus (0.3, 0, 0.5) is (1.2,
                        // 0.5, 1.2), which becomes (1, 0.42, 1).
                        if (add.r > 0 || add.g > 0 || add.b > 0 || add.a > 0) {
                            c = c + add * 10.0f;
                            const float m = std::max({c.r, c.g, c.b});
                            if (m > 1)
                                c = c * (1 / m);
                        }
                        // Alpha is forced to 1 and the vertex colour does not enter the result.
                        c.a = 1;
                        return c;
                    }),
                    add.r > 0 ? "lit" : "unlit");
        EXPECT_EQ(Device()->GetRenderState(gpu::RenderState::CullMode), uint32_t(gpu::Cull::CW))
            << "the outline pass leaves its cull mode for the renderer to restore";
    }

    // Back faces (counter-clockwise on screen): the outline pass draws them pushed out
    // along their normals, in opaque black.
    const std::vector<uint8_t> back = ModelStrip({{-0.5f, 0.5f, 0.5f, -1, 1, 0, 0, 0, kVertex},
                                                  {-0.5f, -0.5f, 0.5f, -1, -1, 0, 0, 1, kVertex},
                                                  {0.5f, 0.5f, 0.5f, 1, 1, 0, 1, 0, kVertex},
                                                  {0.5f, -0.5f, 0.5f, 1, -1, 0, 1, 1, kVertex}});
    // The corners at 0.5 move by ExParam = 0.25 along normals of 1 in x and y, so they land at
    // 0.75. In pixels that is (1 - 0.75) * 16 = 4 up to 28.
    ExpectImage(Draw(s, 0, back, 80, clear), Expect([&](int32_t x, int32_t y) {
                    const bool inside = x >= 4 && x < 28 && y >= 4 && y < 28;
                    return inside ? Colour{0, 0, 0, 1} : FromArgb(clear);
                }),
                "outline");
}

TEST_F(GameShaderGL, GradientModelLightsThroughItsGradient)
{
    TZDX_CGameShader* s = Shader(63);
    const TestTexture tex = NoiseTexture(241);
    // Red climbs from 60 to 246 and green falls from 200 to 76 over the 32 texels, so no channel
    // leaves its byte and a lookup at the wrong position changes the colour.
    const TestTexture grad =
        MakeTexture(32, 1, [](uint32_t x, uint32_t) { return 0xFF000000u | (60 + 6 * x) << 16 | (200 - 4 * x) << 8 | 90; });
    Bind(s, "Tex", tex);
    Bind(s, "TexGrad", grad);
    Identity(s, "matWVProj");
    Identity(s, "matW");
    const float eye[3] = {0.0f, 0.0f, -2.0f};
    ASSERT_EQ(s->SetFloat3(QX_SEM_VIEWPOSITION, eye), 1);
    const Colour rim = {0.9f, 0.5f, 0.2f, 0.8f}, tint = {0.2f, 0.3f, 0.9f, 0.25f}, add = {0.02f, 0.0f, 0.0f, 0.0f};
    Vec(s, "EXColor1", rim.r, rim.g, rim.b, rim.a);
    Vec(s, "EXColor2", tint.r, tint.g, tint.b, tint.a);
    Vec(s, "AddColor", add.r, add.g, add.b, add.a);
    for (int32_t t : {0, 4}) {
        ExpectImage(Draw(s, t, FullModelQuad(kVertex), 80), Expect([&](int32_t x, int32_t y) {
                        const float px = 2 * Centre(x) - 1, py = 1 - 2 * Centre(y), pz = 0.5f;
                        const float ex = eye[0] - px, ey = eye[1] - py, ez = eye[2] - pz;
                        // This is the cosine between the direction to the eye and a normal of (0,
                        // 0, -1). It is close to 1 in the middle of the quad and about 0.87 at the
                        // corners, where the distances are 1, 1 and 2.5.
                        const float facing = -ez / std::sqrt(ex * ex + ey * ey + ez * ez);
                        Colour c = tex.C(x, y) * kV;
                        if (!(t & 4)) {
                            // The cosine's range of -1 to 1 is mapped to 0 to 1 for the lookup.
                            // Technique 4 skips this step but keeps the rim, tint and additive
                            // colour.
                            const Colour g = Bilinear(grad, facing * 0.5f + 0.5f, 0.5f, true);
                            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a};
                        }
                        const float r = 1 - std::clamp(facing, 0.0f, 1.0f);
                        // The rim grows with the square of the turn away from the eye, and its
                        // alpha is its strength: at 0.87 it adds 0.13 * 0.13 * 0.8, about 0.014 of
                        // the rim colour.
                        c = c + Colour{rim.r, rim.g, rim.b, 0} * (r * r * rim.a);
                        // The tint's alpha is the mixing weight and does not reach the model's
                        // alpha. The additive colour follows the tint, so it is not weakened by
                        // it.
                        c = {Mix(c.r, tint.r, tint.a), Mix(c.g, tint.g, tint.a), Mix(c.b, tint.b, tint.a), c.a};
                        return c + add;
                    }),
                    "technique " + std::to_string(t));
    }
}

} // namespace
