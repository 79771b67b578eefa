#pragma once
// The game shaders on the OpenGL device (SDL_VIDEODRIVER=offscreen, Mesa's llvmpipe): one
// device per test suite, a small render target, textures made in memory, and the CPU
// arithmetic the expected images are computed with.
#include "GameShaderTestSupport.h"
#include "support/ImageCheck.h"
#include "support/RequireGL.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace shadertest {

constexpr uint32_t kSize = 32;   // render target and screen size of the screen effects

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Colour operator-(const Colour& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Colour operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
};

inline Colour FromArgb(uint32_t c)
{
    return {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f,
            float(c >> 24) / 255.0f};
}

inline uint32_t ToArgb(const Colour& c)
{
    auto q = [](float f) { return uint32_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return q(c.a) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

// A texture in memory (ARGB texels, top row first) with its device copy.
struct TestTexture {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> texels;
    std::unique_ptr<gpu::Texture> device;

    uint32_t At(int32_t x, int32_t y) const
    {
        x = std::clamp<int32_t>(x, 0, int32_t(width) - 1);
        y = std::clamp<int32_t>(y, 0, int32_t(height) - 1);
        return texels[size_t(y) * width + size_t(x)];
    }
    Colour C(int32_t x, int32_t y) const { return FromArgb(At(x, y)); }
    // Point sample with clamping.
    Colour Sample(float u, float v) const
    {
        return C(int32_t(std::floor(u * float(width))), int32_t(std::floor(v * float(height))));
    }
};

// Deterministic texel values.
inline uint32_t Noise(uint32_t seed, uint32_t i)
{
    uint32_t x = seed * 0x9E3779B9u + i * 0x85EBCA6Bu;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return x;
}

class GameShaderGL : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_session = new RendererSession;
        s_ok = s_session->Start(gpu::Backend::OpenGL);
        if (s_ok)
            s_target = s_session->Device()->CreateRenderTarget(kSize, kSize, gpu::Format::A8R8G8B8, 0);
    }
    static void TearDownTestSuite()
    {
        s_shaders.clear();
        s_target.reset();
        s_session->Stop();
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override
    {
        if (!s_ok)
            FL_NO_GL_CONTEXT("the suite could not open an OpenGL device");
    }

    static gpu::Device* Device() { return s_session->Device(); }

    // Game shader `number`, made once per suite with the screen size of the target.
    static TZDX_CGameShader* Shader(int32_t number)
    {
        auto& slot = s_shaders[number];
        if (!slot)
            slot.reset(CreateGameShader(number, float(kSize), float(kSize)));
        return static_cast<TZDX_CGameShader*>(slot.get());
    }

    TestTexture MakeTexture(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& texel)
    {
        TestTexture t;
        t.width = w;
        t.height = h;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                t.texels.push_back(texel(x, y));
        t.device = Device()->CreateTexture(w, h, 1, 0, gpu::Format::A8R8G8B8, gpu::Pool::Managed);
        gpu::LockedRect lr;
        EXPECT_TRUE(t.device->LockRect(0, lr, nullptr, 0));
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t c = t.texels[size_t(y) * w + x];
                uint8_t* p = static_cast<uint8_t*>(lr.bits) + size_t(y) * size_t(lr.pitch) + x * 4;
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = (c >> 16) & 0xFF;
                p[3] = c >> 24;
            }
        t.device->UnlockRect(0);
        return t;
    }
    TestTexture NoiseTexture(uint32_t seed, uint32_t w = kSize, uint32_t h = kSize)
    {
        return MakeTexture(w, h, [&](uint32_t x, uint32_t y) { return Noise(seed, y * w + x); });
    }

    static void Bind(TZDX_CGameShader* s, const char* name, const TestTexture& t)
    {
        gpu::Effect* e = s->GetEffect();
        ASSERT_TRUE(e->SetTexture(e->GetParameterByName(name), t.device.get())) << name;
    }
    static void Vec(TZDX_CGameShader* s, const char* name, float x, float y = 0, float z = 0, float w = 0)
    {
        gpu::Effect* e = s->GetEffect();
        ASSERT_TRUE(e->SetVector(e->GetParameterByName(name), plat::math::Vec4{x, y, z, w})) << name;
    }
    static void Mat(TZDX_CGameShader* s, const char* name, const float* m16)
    {
        gpu::Effect* e = s->GetEffect();
        plat::math::Matrix m;
        std::memcpy(m.data(), m16, 64);
        ASSERT_TRUE(e->SetMatrix(e->GetParameterByName(name), m)) << name;
    }
    static void Identity(TZDX_CGameShader* s, const char* name)
    {
        const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Mat(s, name, id);
    }

    // A screen quad of 48-byte vertices from (x0, y0) to (x1, y1) in pixels, one colour, u
    // from 0 to 1 on every coordinate set and v from 0 at the top to vBottom[k] at the bottom
    // on set k: -1 where the effect samples (u, -v), as screen sprites carry it, 1 where it
    // takes the point as given.
    static std::vector<uint8_t> ScreenQuad(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.5f,
                                           std::array<float, 4> vBottom = {-1, -1, -1, -1})
    {
        std::vector<uint8_t> v(4 * 48);
        const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
        const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            float f[11] = {xs[i], ys[i], z, us[i], vs[i] * vBottom[0], us[i], vs[i] * vBottom[1], us[i], vs[i] * vBottom[2],
                           us[i], vs[i] * vBottom[3]};
            std::memcpy(v.data() + 48 * i, f, sizeof f);
            std::memcpy(v.data() + 48 * i + 44, &colour, 4);
        }
        return v;
    }

    struct ModelVertex {
        float x, y, z, nx, ny, nz, u, v;
        uint32_t colour;
    };
    // 80-byte model vertices (rigid: zero blend weights), drawn as a strip.
    static std::vector<uint8_t> ModelStrip(const std::vector<ModelVertex>& in)
    {
        std::vector<uint8_t> v(80 * in.size(), 0);
        for (size_t i = 0; i < in.size(); ++i) {
            const ModelVertex& m = in[i];
            const float head[6] = {m.x, m.y, m.z, m.nx, m.ny, m.nz};
            std::memcpy(v.data() + 80 * i, head, sizeof head);
            const float uv[4] = {m.u, m.v, m.u, m.v};
            std::memcpy(v.data() + 80 * i + 36, uv, sizeof uv);
            std::memcpy(v.data() + 80 * i + 52, &m.colour, 4);
        }
        return v;
    }
    // A clip-space quad over the whole target, clockwise on screen (front facing).
    static std::vector<uint8_t> FullModelQuad(uint32_t colour)
    {
        return ModelStrip({{-1, 1, 0.5f, 0, 0, -1, 0, 0, colour},
                           {1, 1, 0.5f, 0, 0, -1, 1, 0, colour},
                           {-1, -1, 0.5f, 0, 0, -1, 0, 1, colour},
                           {1, -1, 0.5f, 0, 0, -1, 1, 1, colour}});
    }

    // Clears the target and draws the strip with every pass of the technique, as the
    // renderer does; returns the target's pixels.
    gpu::Image Draw(TZDX_CGameShader* s, int32_t technique, const std::vector<uint8_t>& strip, uint32_t stride,
                    uint32_t clear = 0xFF000000u, bool blend = false)
    {
        gpu::Device* d = Device();
        d->SetRenderTarget(0, s_target.get());
        d->SetDepthStencilSurface(nullptr);
        d->SetRenderState(gpu::RenderState::ZEnable, 0);
        d->SetRenderState(gpu::RenderState::StencilEnable, 0);
        d->SetRenderState(gpu::RenderState::AlphaTestEnable, 0);
        d->SetRenderState(gpu::RenderState::FogEnable, fogColour ? 1 : 0);
        d->SetRenderState(gpu::RenderState::FogColor, fogColour);
        d->SetRenderState(gpu::RenderState::CullMode, uint32_t(gpu::Cull::None));
        d->SetRenderState(gpu::RenderState::AlphaBlendEnable, blend ? 1 : 0);
        d->SetRenderState(gpu::RenderState::SrcBlend, uint32_t(gpu::Blend::SrcAlpha));
        d->SetRenderState(gpu::RenderState::DestBlend, uint32_t(gpu::Blend::InvSrcAlpha));
        d->Clear(gpu::kClearTarget, clear, 1.0f, 0);
        auto vb = d->CreateVertexBuffer(uint32_t(strip.size()), gpu::kUsageWriteOnly, gpu::Pool::Default);
        EXPECT_TRUE(vb->Update(0, strip.data(), uint32_t(strip.size())));
        d->SetStreamSource(0, vb.get(), 0, stride);
        EXPECT_EQ(s->Begin(technique), 1);
        const uint32_t vertices = uint32_t(strip.size()) / stride;
        for (uint32_t p = 0; p < s->GetPassCount(); ++p) {
            s->BeginPass(p);
            EXPECT_TRUE(d->DrawPrimitive(gpu::PrimitiveType::TriangleStrip, 0, vertices - 2));
            s->EndPass();
        }
        s->End();
        d->SetStreamSource(0, nullptr, 0, 0);
        gpu::Image out;
        EXPECT_TRUE(d->ReadSurface(s_target.get(), out));
        return out;
    }
    // How each effect's callers give v on the four coordinate sets: the polygon, spiral and
    // break fades and the floor decal take their points as given, the motion-blur masks their
    // mask point; everything else samples (u, -v).
    static std::array<float, 4> VBottoms(int32_t no)
    {
        if (no == 16 || no == 17 || no == 18 || no == 22)
            return {1, 1, 1, 1};
        if (no >= 27 && no <= 29)
            return {-1, 1, -1, -1};
        return {-1, -1, -1, -1};
    }
    // A quad over the whole target in screen pixels (moved by `shift` pixels); the world
    // matrix is the identity except for the passes that carry blur weights in it.
    gpu::Image DrawScreen(TZDX_CGameShader* s, int32_t technique, uint32_t colour, float shift = 0.0f)
    {
        const int32_t no = s->GetNumber();
        if (!(no >= 24 && no <= 29) && no != 48 && no != 49 && no != 47)
            Identity(s, "matWorld");
        return Draw(s, technique, ScreenQuad(shift, shift, float(kSize) + shift, float(kSize) + shift, colour, 0.5f,
                                             VBottoms(no)),
                    48);
    }

    // The expected image: f(x, y) for every pixel.
    static gpu::Image Expect(const std::function<Colour(int32_t, int32_t)>& f)
    {
        gpu::Image img;
        img.width = img.height = kSize;
        img.bgra.resize(size_t(kSize) * kSize * 4);
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = 0; x < kSize; ++x)
                img.SetPixel(x, y, ToArgb(f(int32_t(x), int32_t(y))));
        return img;
    }

    static void ExpectImage(const gpu::Image& actual, const gpu::Image& expected, const std::string& what,
                            uint32_t tolerance = 3)
    {
        EXPECT_TRUE(test_support::ImagesMatch(actual, expected, tolerance)) << what;
    }

    uint32_t fogColour = 0;   // non-zero: fog enabled in that colour

    static RendererSession* s_session;
    static bool s_ok;
    static std::unique_ptr<gpu::Surface> s_target;
    static std::map<int32_t, std::unique_ptr<QX_CShader>> s_shaders;
};

inline RendererSession* GameShaderGL::s_session = nullptr;
inline bool GameShaderGL::s_ok = false;
inline std::unique_ptr<gpu::Surface> GameShaderGL::s_target;
inline std::map<int32_t, std::unique_ptr<QX_CShader>> GameShaderGL::s_shaders;

// The filters of the low two technique bits on a finished colour.
inline Colour Filter(Colour c, int32_t technique)
{
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    switch (technique & 3) {
    case 1: return {l * 0.941f, l * 0.784f, l * 0.569f, c.a};
    case 2: return {l, l, l, c.a};
    case 3: return {1 - c.r, 1 - c.g, 1 - c.b, c.a};
    default: return c;
    }
}

// A palette read at an index alpha (256 x 1 palette, point sampled).
inline Colour PaletteAt(const TestTexture& palette, float index)
{
    return palette.Sample(index * 0.99995f, index * 0.99995f);
}

} // namespace shadertest

namespace shadertest {

// Bilinear sample with clamping or wrapping (texel centres at (i + 0.5) / size).
inline Colour Bilinear(const TestTexture& t, float u, float v, bool wrap = false)
{
    const float x = u * float(t.width) - 0.5f, y = v * float(t.height) - 0.5f;
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const int32_t x0 = int32_t(std::floor(x)), y0 = int32_t(std::floor(y));
    auto at = [&](int32_t tx, int32_t ty) {
        if (wrap) {
            tx = ((tx % int32_t(t.width)) + int32_t(t.width)) % int32_t(t.width);
            ty = ((ty % int32_t(t.height)) + int32_t(t.height)) % int32_t(t.height);
        }
        return t.C(tx, ty);
    };
    const Colour top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    const Colour bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// The centre of pixel (x, y) in texture coordinates of a quad over the whole target.
inline float Centre(int32_t i) { return (float(i) + 0.5f) / float(kSize); }

} // namespace shadertest
