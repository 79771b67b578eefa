// The game shaders' programs on the OpenGL device: every effect compiles and links, and one
// or more classes of every family draw what the test's own arithmetic says they compute.
#include "GameShaderGLSupport.h"

#include "TZSrc/Scene/Shader/TZDX_GameShaderPrograms.h"

namespace {

using namespace shadertest;

constexpr uint32_t kVertex = 0xF0E0D0C0u;   // a = 0.94, r = 0.88, g = 0.82, b = 0.75
const Colour kV = FromArgb(kVertex);
// The alpha is zero, so adding this colour shifts the colour channels and leaves alpha to the
// textures and the vertex colour.
const Colour kAdd = {0.05f, 0.02f, 0.1f, 0.0f};

TEST_F(GameShaderGL, EveryProgramCompilesAndLinks)
{
    // The range includes the last number. A missing effect ends the test because the next check
    // dereferences it, while a build failure is recorded and the loop goes on, so one run reports
    // every shader that does not build.
    for (int32_t no = kTZDX_FirstGameShader; no <= kTZDX_LastGameShader; ++no) {
        TZDX_CGameShader* s = Shader(no);
        ASSERT_NE(s->GetEffect(), nullptr) << "shader " << no;
        // Programs are otherwise built when first drawn with.
        std::string error;
        EXPECT_TRUE(s->GetEffect()->BuildPrograms(&error)) << "shader " << no << ": " << error;
    }
}

// ---- composite -----------------------------------------------------------------------------------

struct CompositeCase {
    int32_t number;
    // One letter stands for one image, in the order of binding, so the length is also the image
    // count: "AL" adds the first image and then blends the second over that sum.
    const char* ops;   // A add, S subtract, L alpha, M multiply, O overlay
};

// Works as a chain: each image is combined with the result of the ones before it, without clamping
// in between, and the base's alpha is returned unchanged. Vertex colour, additive colour and
// filter are left to the caller.
Colour Compose(Colour base, const std::vector<Colour>& images, const char* ops)
{
    Colour b = base;
    for (size_t k = 0; k < images.size(); ++k) {
        const Colour& X = images[k];
        const float a = X.a;
        // The image is weighted by its own alpha before any operation. A fully transparent image
        // therefore contributes nothing to a sum, but turns a product black.
        const float x[3] = {X.r * a, X.g * a, X.b * a};
        float* ch[3] = {&b.r, &b.g, &b.b};
        for (int i = 0; i < 3; ++i) {
            float& B = *ch[i];
            switch (ops[k]) {
            case 'A': B = B + x[i]; break;
            case 'S': B = B - x[i]; break;
            case 'L': B = B * (1 - a) + x[i]; break;
            case 'M': B = B * x[i]; break;
            // The base value, not the image, selects the branch. An image value of 0.5 is neutral:
            // a base of 0.25 gives 2 * 0.5 * 0.25 = 0.25, and a base of 0.75 gives 1 - 2 * 0.25 *
            // 0.5 = 0.75.
            case 'O': B = B < 0.5f ? 2 * x[i] * B : 1 - 2 * (1 - B) * (1 - x[i]); break;
            default: break;
            }
        }
    }
    b.a = base.a;
    return b;
}

TEST_F(GameShaderGL, CompositeFamilyCombinesItsImagesInOrder)
{
    // A string may have at most three letters, because the textures, colours and parameter names
    // below are arrays of three.
    const CompositeCase cases[] = {{30, "L"},   {31, "LL"},  {32, "LLL"}, {33, "A"},  {34, "AA"},  {35, "AAA"},
                                   {36, "M"},   {37, "MM"},  {38, "MMM"}, {39, "AL"}, {40, "ALL"}, {41, "AM"},
                                   {42, "AMM"}, {43, "AO"},  {67, "MM"},  {68, "S"}};
    const TestTexture base = NoiseTexture(1);
    const TestTexture images[3] = {NoiseTexture(2), NoiseTexture(3), NoiseTexture(4)};
    // The palette is a single row with one entry for each of the 256 possible alpha bytes.
    const TestTexture palette = NoiseTexture(9, 256, 1);
    const Colour colours[3] = {{0.9f, 0.8f, 1.0f, 0.7f}, {1.0f, 0.6f, 0.9f, 1.0f}, {0.8f, 1.0f, 0.7f, 0.9f}};
    const char* const tex[3] = {"CompTex", "CompTex2", "CompTex3"};
    const char* const col[3] = {"CompColor", "CompColor2", "CompColor3"};
    for (const CompositeCase& c : cases) {
        TZDX_CGameShader* s = Shader(c.number);
        Bind(s, "Tex", base);
        Bind(s, "PalTex", palette);
        Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
        const size_t n = std::strlen(c.ops);
        for (size_t k = 0; k < n; ++k) {
            Bind(s, tex[k], images[k]);
            Vec(s, col[k], colours[k].r, colours[k].g, colours[k].b, colours[k].a);
        }
        // Every class direct; one of each image count also through the filters and the
        // palette techniques.
        std::vector<int32_t> techniques = {0};
        // These three classes use one, two and three images. Techniques 1 to 3 cover the filters,
        // 4 the palette alone and 7 the palette together with filter 3.
        if (c.number == 33 || c.number == 39 || c.number == 40)
            techniques = {0, 1, 2, 3, 4, 7};
        for (int32_t t : techniques) {
            const bool pal = (t & 4) != 0;
            // In palette mode the texel's alpha is the index and its colour is ignored. The lookup
            // applies to the base and to the images alike, each before it is tinted or combined.
            auto img = [&](const TestTexture& tx, int32_t x, int32_t y) {
                const Colour raw = tx.C(x, y);
                return pal ? PaletteAt(palette, raw.a) : raw;
            };
            const gpu::Image expected = Expect([&](int32_t x, int32_t y) {
                std::vector<Colour> xs;
                // The tint includes alpha, so it also changes the weight Compose gives the image:
                // the first image counts at 0.7 of its own alpha.
                for (size_t k = 0; k < n; ++k)
                    xs.push_back(img(images[k], x, y) * colours[k]);
                // The order matters: images first, then the vertex colour, then the additive
                // colour, which is thus not darkened by the vertex colour, and the filter last.
                return Filter(Compose(img(base, x, y), xs, c.ops) * kV + kAdd, t);
            });
            ExpectImage(DrawScreen(s, t, kVertex), expected,
                        "shader " + std::to_string(c.number) + " technique " + std::to_string(t));
        }
    }
}

TEST_F(GameShaderGL, CompositeEdgeCasesOfAZeroAlphaImage)
{
    const TestTexture base = NoiseTexture(5);
    // Alpha is zero but the colour is almost white, so an operation that forgot the alpha weight
    // would visibly change the base. Subtracting x, at most 31, alters the blue byte alone.
    const TestTexture clear = MakeTexture(kSize, kSize, [](uint32_t x, uint32_t) { return 0x00FFFFFFu - x; });
    struct Case {
        int32_t number;
        bool black;
    };
    // Adding, subtracting and alpha blending with zero weight return the base. Multiplying by a
    // colour weighted to zero gives black, with the base's alpha kept.
    for (const Case c : {Case{33, false}, Case{68, false}, Case{30, false}, Case{36, true}}) {
        TZDX_CGameShader* s = Shader(c.number);
        Bind(s, "Tex", base);
        Bind(s, "CompTex", clear);
        // White tint, white vertex colour and no additive colour leave the operation itself as the
        // one thing that can change the base.
        Vec(s, "CompColor", 1, 1, 1, 1);
        Vec(s, "AddColor", 0, 0, 0, 0);
        const gpu::Image expected = Expect([&](int32_t x, int32_t y) {
            const Colour b = base.C(x, y);
            return c.black ? Colour{0, 0, 0, b.a} : b;
        });
        ExpectImage(DrawScreen(s, 0, 0xFFFFFFFFu), expected, "shader " + std::to_string(c.number));
    }
}

TEST_F(GameShaderGL, MaskFamilyTakesItsAlphaFromTheImage)
{
    const TestTexture base = NoiseTexture(11);
    const TestTexture mask = NoiseTexture(12);
    const TestTexture palette = NoiseTexture(13, 256, 1);
    for (int32_t no : {44, 45}) {
        TZDX_CGameShader* s = Shader(no);
        Bind(s, "Tex", base);
        Bind(s, "CompTex", mask);
        Bind(s, "PalTex", palette);
        Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
        for (int32_t t : {0, 4}) {
            const gpu::Image expected = Expect([&](int32_t x, int32_t y) {
                Colour c = base.C(x, y), m = mask.C(x, y);
                // Both textures go through the palette before the alphas are combined, so the
                // mask's alpha is then that of its palette entry and not the index.
                if (t & 4) {
                    c = PaletteAt(palette, c.a);
                    m = PaletteAt(palette, m.a);
                }
                // One class replaces the alpha and the other multiplies it. With 0.8 in the base
                // and 0.5 in the mask, 44 gives 0.5 and 45 gives 0.4.
                c.a = no == 44 ? m.a : c.a * m.a;
                return c * kV + kAdd;
            });
            ExpectImage(DrawScreen(s, t, kVertex), expected, "shader " + std::to_string(no) + " technique " +
                                                                 std::to_string(t));
        }
    }
}

TEST_F(GameShaderGL, VesprelMirrorsItsImageAndKeepsLowIndicesInPaletteMode)
{
    TZDX_CGameShader* s = Shader(46);
    const TestTexture base = NoiseTexture(21);
    const TestTexture image = NoiseTexture(22);
    const TestTexture palette = NoiseTexture(23, 256, 1);
    Bind(s, "Tex", base);
    Bind(s, "CompTex", image);
    Bind(s, "PalTex", palette);
    Vec(s, "CompColor", 1, 1, 1, 1);
    Vec(s, "AddColor", 0, 0, 0, 0);
    // This is the index limit that the palette branch below compares with.
    Vec(s, "vEXPosition", 0.5f);
    for (int32_t t : {0, 4}) {
        const gpu::Image expected = Expect([&](int32_t x, int32_t y) {
            const Colour raw = base.C(x, y);
            // The image's coordinate runs one further in v, where it mirrors: upside down.
            Colour X = image.C(x, int32_t(kSize) - 1 - y);
            Colour b = raw;
            if (t & 4) {
                b = PaletteAt(palette, raw.a);
                X = PaletteAt(palette, X.a);
                // The limit is tested on the raw index, not on the palette colour. Byte 127 is
                // 0.498 and shows the base alone, while byte 128 is 0.502 and gets the image
                // blended over it. The direct technique has no such test.
                if (!(raw.a > 0.5f))
                    return b * kV;
            }
            return Compose(b, {X}, "L") * kV;
        });
        ExpectImage(DrawScreen(s, t, kVertex), expected, "technique " + std::to_string(t));
    }
}

// ---- screen textures -----------------------------------------------------------------------------

TEST_F(GameShaderGL, ScreenTextureFamily)
{
    const TestTexture tex = NoiseTexture(31);
    const TestTexture palette = NoiseTexture(32, 256, 1);
    // Shared by the blocks whose result is the plain tinted texture, so it reads the same texture
    // and additive colour that each of them binds.
    auto plain = [&](int32_t x, int32_t y) { return tex.C(x, y) * kV + kAdd; };
    {
        // Written without the half-pixel correction, it still maps pixel edges to pixel
        // edges: placed on the target, it covers it texel for texel.
        TZDX_CGameShader* s = Shader(50);
        Bind(s, "Tex", tex);
        Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
        ExpectImage(DrawScreen(s, 0, kVertex), Expect(plain), "shader 50");
    }
    {
        TZDX_CGameShader* s = Shader(51);
        Bind(s, "Tex", tex);
        Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
        ExpectImage(DrawScreen(s, 0, kVertex), Expect([&](int32_t x, int32_t y) {
                        Colour c = plain(x, y);
                        // The cut applies after the vertex alpha of 0.94 and includes the limit
                        // itself. A texel alpha of 81 becomes 0.299 and is cleared, while 82
                        // becomes 0.303 and stays. The colour channels are kept either way.
                        if (c.a <= 0.3f)
                            c.a = 0;
                        return c;
                    }),
                    "shader 51");
    }
    {
        TZDX_CGameShader* s = Shader(61);
        Bind(s, "Tex", tex);
        Bind(s, "PalTex", palette);
        Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
        // Technique 2 is a filter without the palette, and 5 is the palette with filter 1.
        for (int32_t t : {2, 5}) {
            ExpectImage(DrawScreen(s, t, kVertex), Expect([&](int32_t x, int32_t y) {
                            const Colour c = (t & 4) ? PaletteAt(palette, tex.C(x, y).a) : tex.C(x, y);
                            return Filter(c * kV + kAdd, t);
                        }),
                        "shader 61 technique " + std::to_string(t));
        }
    }
    {
        // The full matrix takes the positions straight to clip space.
        TZDX_CGameShader* s = Shader(66);
        Bind(s, "Tex", tex);
        Identity(s, "matWorld");
        Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
        ExpectImage(Draw(s, 0, ScreenQuad(-1, 1, 1, -1, kVertex), 48), Expect(plain), "shader 66");
    }
}

TEST_F(GameShaderGL, YClippingClearsRowsOnAndAboveTheClipRow)
{
    TZDX_CGameShader* s = Shader(21);
    const TestTexture tex = NoiseTexture(41);
    Bind(s, "Tex", tex);
    // Row 10 clears the eleven rows 0 to 10, row 40 lies below the 32-row target and clears
    // everything, and row -5 clears nothing.
    for (float row : {10.0f, 40.0f, -5.0f}) {
        Vec(s, "vEXPos", 0, row);
        ExpectImage(DrawScreen(s, 0, kVertex), Expect([&](int32_t x, int32_t y) {
                        Colour c = tex.C(x, y) * kV;
                        // Pixel rows count from the top, and the comparison includes the clip row.
                        // Just the alpha is cleared, so the colour must still match.
                        if (float(y) <= row)
                            c.a = 0;
                        return c;
                    }),
                    "clip row " + std::to_string(row));
    }
}

TEST_F(GameShaderGL, SpriteShadowMapMarksCoveredTexels)
{
    TZDX_CGameShader* s = Shader(15);
    const TestTexture tex = MakeTexture(kSize, kSize, [](uint32_t x, uint32_t y) {
        // The checkerboard has cells of four texels whose alpha is 0 or 1 of 255. The smallest
        // nonzero alpha must already count as covered, and the grey colour must have no influence.
        return ((x / 4 + y / 4) % 2 ? 0x01000000u : 0u) | 0x00808080u;
    });
    Bind(s, "Tex", tex);
    ExpectImage(DrawScreen(s, 0, kVertex), Expect([&](int32_t x, int32_t y) {
                    // Coverage is written to red and alpha at full strength, without the vertex
                    // colour scaling it.
                    const float v = tex.C(x, y).a > 0 ? 1.0f : 0.0f;
                    return Colour{v, 0, 0, v};
                }),
                "shader 15");
}

// ---- gradation -------------------------------------------------------------------------------------

TEST_F(GameShaderGL, GradationFamily)
{
    const TestTexture tex = NoiseTexture(51);
    const TestTexture grad = NoiseTexture(52);
    const float sx = 4.0f, sy = 0.6f, sz = 2.0f, px = 0.3f, py = 0.9f;
    for (int32_t no : {52, 54, 56, 57}) {
        TZDX_CGameShader* s = Shader(no);
        Bind(s, "Tex", tex);
        Bind(s, "CompTex", grad);
        Vec(s, "vEXScale", sx, sy, sz);
        Vec(s, "vEXPosition", px, py);
        Vec(s, "AddColor", 0.2f, 0.1f, 0.3f, 0.25f);
        const Colour add = {0.2f, 0.1f, 0.3f, 0.25f};
        // Shader 52 is drawn with filter 3 and the others directly. The same t must go to the draw
        // and to Filter.
        const int32_t t = no == 52 ? 3 : 0;
        const gpu::Image actual = DrawScreen(s, t, kVertex);
        ExpectImage(actual, Expect([&](int32_t x, int32_t y) {
                        const Colour X = grad.C(x, y), C = tex.C(x, y);
                        // Red is the coarse part of the height and green a finer part, divided by
                        // sz: with sz = 2, red 0.5 and green 0.5 give 0.5 + 0.25 = 0.75.
                        const float h = (X.r * sz + X.g) / sz;
                        // A parabola that equals sy at h = px and h = py and is higher between
                        // them. For h = 0.6 it is 0.6 - 4 * 0.3 * -0.3 = 0.96; for h = 0 it is 0.6
                        // - 4 * 0.27 = -0.48, which clamps to 0.
                        const float k0 = sy - sx * (h - px) * (h - py);
                        const float k = std::clamp(k0, 0.0f, 1.0f);
                        // The test needs the value before clamping or at zero. The other classes
                        // still draw such a pixel, with a gradation of 0.
                        if (no == 54 && k0 <= 0)
                            return FromArgb(0xFF000000u);   // discarded: the clear colour
                        // Here the gradation scales the additive colour, including its alpha of
                        // 0.25, and the texture keeps its own alpha. In the remaining classes it
                        // scales the texture's alpha and the additive colour is added in full.
                        if (no == 56 || no == 57)
                            return C * kV + add * k;
                        return Filter(Colour{C.r, C.g, C.b, C.a * k} * kV + add, t);
                    }),
                    "shader " + std::to_string(no));
    }
}

TEST_F(GameShaderGL, GradationWithAZeroScaleGivesNoGradation)
{
    TZDX_CGameShader* s = Shader(52);
    const TestTexture tex = NoiseTexture(53);
    const TestTexture grad = NoiseTexture(54);
    Bind(s, "Tex", tex);
    Bind(s, "CompTex", grad);
    // The third scale is the divisor of the height, so no height can be computed. The expected
    // gradation is 0: the texture's colour remains and its alpha vanishes.
    Vec(s, "vEXScale", 4.0f, 0.6f, 0.0f);
    Vec(s, "vEXPosition", 0.3f, 0.9f);
    Vec(s, "AddColor", 0, 0, 0, 0);
    ExpectImage(DrawScreen(s, 0, kVertex), Expect([&](int32_t x, int32_t y) {
                    const Colour c = tex.C(x, y);
                    return Colour{c.r, c.g, c.b, 0} * kV;
                }),
                "zero scale");
}

// ---- motion blur and bloom ------------------------------------------------------------------------

TEST_F(GameShaderGL, MotionBlurFamily)
{
    const TestTexture tex = NoiseTexture(61);
    const TestTexture alpha = NoiseTexture(62);
    const TestTexture mask = NoiseTexture(63);
    // Blur weights: rows 0-3 of the first column, then of the second.
    const float w[8] = {0.2f, 0.1f, 0.06f, 0.04f, 0.03f, 0.02f, 0.02f, 0.01f};
    float m[16] = {};
    // The low two bits of k select the row and the next bit the column, so weight 3 goes to m[12],
    // weight 4 to m[1] and weight 5 to m[5].
    for (int k = 0; k < 8; ++k)
        m[(k & 3) * 4 + (k >> 2)] = w[k];
    const float va = kV.a;
    for (int32_t no : {24, 25, 26, 27, 29}) {
        TZDX_CGameShader* s = Shader(no);
        Bind(s, "Tex", tex);
        Bind(s, "AlphaTex", alpha);
        Mat(s, "matWorld", m);
        // From 27 on the classes also take a mask; the zero offset keeps it aligned with the
        // screen.
        if (no >= 27) {
            Bind(s, "MaskTex", mask);
            Vec(s, "MaskUVOffset", 0, 0);
        }
        const gpu::Image expected = Expect([&](int32_t x, int32_t y) {
            Colour c = tex.C(x, y);
            // Classes 24 and 27 copy the texture without blurring. Of the others, 25 blurs along
            // x, and 26 and 29 along y.
            if (no != 24 && no != 27) {
                c = {};
                const bool alongX = no == 25;
                for (int k = 0; k < 8; ++k) {
                    // The taps lie at odd distances from 1 to 15 on both sides, and the pixel
                    // itself is not sampled. Coordinates run from -15 to 46, so C has to resolve
                    // positions outside the texture just as the device's sampler does.
                    const int32_t o = 2 * k + 1;
                    const Colour a = alongX ? tex.C(x + o, y) : tex.C(x, y + o);
                    const Colour b = alongX ? tex.C(x - o, y) : tex.C(x, y - o);
                    c = c + (a + b) * w[k];
                }
            }
            const float ma = alpha.C(x, y).a;
            if (no >= 27) {
                // Each colour channel is scaled by its own mask channel, but the alpha uses the
                // mask's red alone.
                const Colour k = mask.C(x, y);
                return Colour{c.r * k.r * va, c.g * k.g * va, c.b * k.b * va, 1 + ma - k.r * va};
            }
            // Alpha rises with the alpha texture and falls with the vertex alpha: at 0.94 it is
            // the texture's alpha plus 0.06.
            return Colour{c.r * va, c.g * va, c.b * va, 1 + ma - va};
        });
        ExpectImage(DrawScreen(s, 0, kVertex), expected, "shader " + std::to_string(no));
    }
}

TEST_F(GameShaderGL, BloomFamily)
{
    const TestTexture tex = NoiseTexture(71);
    {
        TZDX_CGameShader* s = Shader(47);
        Bind(s, "Tex", tex);
        Vec(s, "TexParam", float(kSize), float(kSize), 0.3f);
        ExpectImage(DrawScreen(s, 0, kVertex), Expect([&](int32_t x, int32_t y) {
                        const Colour c = tex.C(x, y);
                        const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                        // Brightness is weighted by alpha before the test, so a mid grey of 0.5
                        // with alpha 0.5 counts as 0.25 and becomes opaque black. A texel that
                        // passes keeps its full colour, without the vertex colour.
                        return l * c.a >= 0.3f ? c : Colour{0, 0, 0, 1};
                    }),
                    "shader 47");
    }
    for (int32_t no : {48, 49}) {
        TZDX_CGameShader* s = Shader(no);
        Bind(s, "Tex", tex);
        // The weights occupy the first column of the matrix, one per row. They add up to 0.5 and
        // each serves two taps, so the blur keeps the overall brightness.
        const float w[4] = {0.2f, 0.15f, 0.1f, 0.05f};
        float m[16] = {};
        for (int i = 0; i < 4; ++i)
            m[i * 4] = w[i];
        Mat(s, "matWorld", m);
        Vec(s, "TexSize", float(kSize), float(kSize), float(kSize), float(kSize));
        // Each row holds the two offsets that share a weight. Every pair is centred on 2, so the
        // blurred image is shifted by two texels and the offsets must not be made symmetric around
        // 0.
        const int32_t pairs[4][2] = {{1, 3}, {-1, 5}, {-3, 7}, {-5, 9}};
        ExpectImage(DrawScreen(s, 0, kVertex, -0.5f), Expect([&](int32_t x, int32_t y) {
                        Colour sum;
                        for (int i = 0; i < 4; ++i)
                            for (int32_t o : pairs[i])
                                sum = sum + (no == 48 ? tex.C(x + o, y) : tex.C(x, y + o)) * w[i];
                        return sum;
                    }),
                    "shader " + std::to_string(no));
    }
    {
        TZDX_CGameShader* s = Shader(58);
        const TestTexture second = NoiseTexture(72);
        Bind(s, "Tex", tex);
        Bind(s, "PalTex", second);
        ExpectImage(DrawScreen(s, 0, kVertex), Expect([&](int32_t x, int32_t y) {
                        const float u = Centre(x), v = Centre(y);
                        // On 32 texels these shifts are a quarter texel in u and half a texel in
                        // v. The sample falls between texels, so the expectation must interpolate
                        // rather than read one texel.
                        const Colour c2 = Bilinear(second, u - 0.0078125f, v - 0.015625f);
                        // The two images are averaged, alpha included, after tinting with the
                        // vertex colour.
                        return (Bilinear(tex, u, v) + c2) * kV * 0.5f;
                    }),
                    "shader 58");
    }
}

// ---- fades and distortion --------------------------------------------------------------------------

// A smooth image: neighbouring texels differ by 2 steps, so a sample one texel off stays
// within the comparison's tolerance.
uint32_t Smooth(uint32_t x, uint32_t y) { return 0xFF000080u | (40 + 2 * x) << 16 | (40 + 2 * y) << 8; }

TEST_F(GameShaderGL, FadeFamily)
{
    const TestTexture tex = NoiseTexture(81);
    for (int32_t no : {16, 18}) {
        TZDX_CGameShader* s = Shader(no);
        Bind(s, "Tex", tex);
        // Shader 16 takes one combined matrix and 18 takes world and projection separately; with
        // identities the clip space quad covers the target for both.
        if (no == 16) {
            Identity(s, "matWorldViewProj");
        } else {
            Identity(s, "matWorld");
            Identity(s, "matProj");
        }
        ExpectImage(Draw(s, 0, ScreenQuad(-1, 1, 1, -1, kVertex, 0.5f, VBottoms(no)), 48),
                    Expect([&](int32_t x, int32_t y) { return tex.C(x, y) * kV; }), "shader " + std::to_string(no));
    }
    {
        TZDX_CGameShader* s = Shader(19);
        const TestTexture second = NoiseTexture(82);
        Bind(s, "Tex", tex);
        Bind(s, "PalTex", second);
        ExpectImage(DrawScreen(s, 0, 0x40FFFFFFu), Expect([&](int32_t x, int32_t y) {
                        // The vertex alpha is the progress of the fade: 0x40 / 255 is about 0.25,
                        // so the result is three quarters first image and one quarter second.
                        // Alpha ends at 1 whatever the textures hold.
                        const float a = 0x40 / 255.0f;
                        Colour c = tex.C(x, y) * (1 - a) + second.C(x, y) * a;
                        c.a = 1;
                        return c;
                    }),
                    "shader 19");
    }
    {
        TZDX_CGameShader* s = Shader(17);
        const TestTexture smooth = MakeTexture(kSize, kSize, Smooth);
        Bind(s, "Tex", smooth);
        const float cx = 0.5f, cy = 0.5f, radius = 10.0f, twist = 3.0f, turn = 0.5f;
        Vec(s, "fExPos", cx, cy);
        Vec(s, "fExScale", radius, twist, turn);
        ExpectImage(DrawScreen(s, 0, 0xFFFFFFFFu), Expect([&](int32_t x, int32_t y) {
                        const float u = Centre(x), v = Centre(y);
                        const float rx = u - cx, ry = v - cy;
                        const float d = std::sqrt(rx * rx + ry * ry);
                        float su = u, sv = v;
                        // The centre is in texture coordinates but the radius is in texels, so the
                        // distance is scaled by kSize: 10 texels are 0.3125 of the image. Outside
                        // the circle the coordinates stay untouched.
                        if (std::hypot(rx * kSize, ry * kSize) < radius) {
                            // The angle uses the unscaled distance and grows outwards from turn:
                            // 0.5 at the centre and 0.3 * 3 + 0.5 = 1.4 radians at a distance of
                            // 0.3.
                            const float a = d * twist + turn;
                            su = cx + rx * std::cos(a) + ry * std::sin(a);
                            sv = cy + ry * std::cos(a) - rx * std::sin(a);
                        }
                        return smooth.Sample(su, sv);
                    }),
                    "shader 17");
    }
}

TEST_F(GameShaderGL, DistortionShiftsTheScreenByItsImage)
{
    TZDX_CGameShader* s = Shader(20);
    const TestTexture screen = MakeTexture(kSize, kSize, Smooth);
    const TestTexture dist = NoiseTexture(91);
    const TestTexture palette = NoiseTexture(92, 256, 1);
    Bind(s, "Tex", screen);
    Bind(s, "RefracTex", dist);
    Bind(s, "PalTex", palette);
    const float angle = 0.6f;
    // The first two values scale the shift in x and y. The rotation is passed as cosine and sine,
    // not as an angle.
    Vec(s, "fDistortionRate", 3.0f, 2.0f, std::cos(angle), std::sin(angle));
    for (int32_t t : {0, 4}) {
        ExpectImage(DrawScreen(s, t, kVertex), Expect([&](int32_t x, int32_t y) {
                        const Colour d = dist.C(x, y);
                        float ox, oy, alpha;
                        if (t == 4) {
                            // The index is scaled by the vertex alpha before the lookup. Shift and
                            // alpha both come from the palette entry, and the vertex's red and
                            // green are not used.
                            const Colour e = PaletteAt(palette, d.a * kV.a);
                            ox = 2 * (e.r - 0.5f) * 3.0f;
                            oy = 2 * (e.g - 0.5f) * 2.0f;
                            alpha = e.a;
                        } else {
                            // A product of 0.5 means no shift. Because the vertex colour is
                            // applied first, a full red of 1 gives 2 * (0.88 - 0.5) * 3, about 2.3
                            // texels instead of 3.
                            ox = 2 * (d.r * kV.r - 0.5f) * 3.0f;
                            oy = 2 * (d.g * kV.g - 0.5f) * 2.0f;
                            alpha = d.a * kV.a;
                        }
                        const float c = std::cos(angle), sn = std::sin(angle);
                        const float rx = ox * c - oy * sn, ry = oy * c + ox * sn;
                        // The rotated shift is in texels, so it is added to the pixel centre
                        // before the division by kSize. The screen supplies the colour, while its
                        // alpha is replaced by that of the distortion.
                        Colour col = screen.Sample((float(x) + 0.5f + rx) / kSize, (float(y) + 0.5f + ry) / kSize);
                        col.a = alpha;
                        return col;
                    }),
                    "technique " + std::to_string(t));
    }
}

TEST_F(GameShaderGL, FluctuationWavesTheImageAroundItsCentre)
{
    TZDX_CGameShader* s = Shader(64);
    const TestTexture smooth = MakeTexture(kSize, kSize, Smooth);
    Bind(s, "Tex", smooth);
    const float cx = 0.4f, cy = 0.6f, amp = 0.05f, freq = 0.3f, phase = 0.7f;
    Vec(s, "vEXPosition", cx, cy);
    Vec(s, "vEXAngle", amp, freq, phase);
    ExpectImage(DrawScreen(s, 0, 0x80402010u), Expect([&](int32_t x, int32_t y) {
                    const float rx = Centre(x) - cx, ry = Centre(y) - cy;
                    const float d = std::sqrt(rx * rx + ry * ry);
                    // The guard avoids dividing zero by zero at the exact centre, where there is
                    // no direction to move in.
                    const float nx = d > 0 ? rx / d : 0, ny = d > 0 ? ry / d : 0;
                    const float ph = 50 * freq * d + phase;
                    // The wave moves the sample along the line from the centre. At d = 0.2 the
                    // phase is 15 * 0.2 + 0.7 = 3.7, its sine is -0.53, and the distance becomes
                    // 0.2 - 0.026 = 0.174.
                    const float r = d + amp * std::sin(ph);
                    Colour c = smooth.Sample(cx + r * nx, cy + r * ny);
                    const float fade = std::clamp(1 - d, 0.0f, 1.0f);
                    // Brightness stays between 0.8 and 1. Where the cosine is negative it rests at
                    // 0.8, and the highlights weaken with the square of the fade towards the
                    // outside.
                    const float shade = 0.8f + 0.2f * std::clamp(std::cos(ph) * fade * fade, 0.0f, 1.0f);
                    return Colour{c.r * shade, c.g * shade, c.b * shade, c.a};
                }),
                "shader 64");
}

TEST_F(GameShaderGL, FullScreenCompositeMasksByTheScreenPosition)
{
    TZDX_CGameShader* s = Shader(62);
    const TestTexture tex = NoiseTexture(101, 16, 16);
    const TestTexture mask = NoiseTexture(102, 16, 16);
    Bind(s, "Tex", tex);
    Bind(s, "CompMask", mask);
    Identity(s, "matWorld");
    Vec(s, "AddColor", kAdd.r, kAdd.g, kAdd.b, kAdd.a);
    // The sprite covers the lower right quarter; the mask still follows the screen.
    ExpectImage(Draw(s, 0, ScreenQuad(16, 16, 32, 32, kVertex), 48), Expect([&](int32_t x, int32_t y) {
                    if (x < 16 || y < 16)
                        return FromArgb(0xFF000000u);
                    // The sprite's 16 pixels match its 16 texels; adding a half samples each texel
                    // at its centre.
                    const Colour c = tex.Sample(float(x - 16 + 0.5f) / 16, float(y - 16 + 0.5f) / 16);
                    // The 16 texel mask spans the full 32 pixels, two pixels to a texel, so the
                    // sprite reads mask texels 8 to 15 and not 0 to 15. The mask's alpha scales
                    // the finished colour, with the additive part and alpha included.
                    return (c * kV + kAdd) * mask.C(x / 2, y / 2).a;
                }),
                "shader 62");
}

} // namespace
