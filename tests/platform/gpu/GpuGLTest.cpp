// The OpenGL back end on an off-screen context (SDL_VIDEODRIVER=offscreen gives Mesa's
// llvmpipe without a display). Each test draws into a small back buffer and reads the
// pixels back, checking the D3D conventions the device keeps: top-left origin, clip
// depth 0 .. 1, formats by memory layout, blend, stencil and alpha-test states.
#include "GpuTestSupport.h"

#include "platform/Messages.h"
#include "platform/Runtime.h"
#include "platform/gpu/detail/GpuBackends.h"
#include "platform/gpu/detail/GpuProgramCache.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "support/Corruption.h"
#include "support/RequireGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace gputest;
namespace math = plat::math;

namespace {

constexpr uint32_t kW = 64, kH = 64;

std::unique_ptr<Device> MakeGL(std::string& error, bool noClipControl = false, bool decodeDxt = false,
                               bool noInvertedConditions = false)
{
    DeviceDesc d;
    d.backend = Backend::OpenGL;
    d.present.backBufferWidth = kW;
    d.present.backBufferHeight = kH;
    d.forceNoClipControl = noClipControl;
    d.forceDxtDecode = decodeDxt;
    d.forceNoInvertedConditions = noInvertedConditions;
    return CreateDevice(d, &error);
}

class GpuGL : public ::testing::Test {
protected:
    void Open(bool noClipControl = false, bool decodeDxt = false, bool noInvertedConditions = false)
    {
        std::string error;
        dev = MakeGL(error, noClipControl, decodeDxt, noInvertedConditions);
        if (!dev)
            FL_NO_GL_CONTEXT(error);
        colour = dev->CreateEffect(ColourEffect(), &error);
        ASSERT_TRUE(colour) << error;
        colourDecl = dev->CreateVertexDeclaration(SimpleVertexLayout());
        spriteDecl = dev->CreateVertexDeclaration(SpriteVertexLayout());
        vb = dev->CreateVertexBuffer(4096, kUsageDynamic | kUsageWriteOnly, Pool::Default);
        ASSERT_TRUE(colourDecl && spriteDecl && vb);
        colour->SetMatrix(colour->GetParameterBySemantic("WORLD"), math::Identity());
        // Depth 1 everywhere: draws at depth 0.5 pass the default LessEqual test.
        ASSERT_TRUE(dev->Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF000000, 1.0f, 0));
    }
    void SetUp() override { Open(); }

    // Draws vertices as a strip (or the given type) with an effect, one pass.
    template <class V>
    bool Draw(Effect& e, VertexDeclaration& decl, const std::vector<V>& v,
              PrimitiveType type = PrimitiveType::TriangleStrip)
    {
        EXPECT_TRUE(vb->Update(0, v.data(), uint32_t(v.size() * sizeof(V)), kLockDiscard));
        dev->SetVertexDeclaration(&decl);
        dev->SetStreamSource(0, vb.get(), 0, sizeof(V));
        const uint32_t prims = type == PrimitiveType::TriangleStrip ? uint32_t(v.size()) - 2
                               : type == PrimitiveType::TriangleList ? uint32_t(v.size()) / 3
                                                                     : uint32_t(v.size()) / 2;
        EXPECT_EQ(e.Begin(), 1u);
        EXPECT_TRUE(e.BeginPass(0));
        const bool ok = dev->DrawPrimitive(type, 0, prims);
        e.EndPass();
        e.End();
        return ok;
    }

    // Programs the device has built so far, compiled or from the program cache.
    uint32_t ProgramsBuilt() const
    {
        const auto s = plat::gpu::detail::GetProgramCacheStats(dev.get());
        return s.compiled + s.loaded;
    }

    Image Frame()
    {
        Image img;
        EXPECT_TRUE(dev->CaptureRenderTarget(img));
        return img;
    }

    std::unique_ptr<Device> dev;
    std::unique_ptr<Effect> colour;
    std::unique_ptr<VertexDeclaration> colourDecl, spriteDecl;
    std::unique_ptr<VertexBuffer> vb;
};

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, uint32_t tolerance)
{
    for (int s = 0; s < 32; s += 8) {
        const int d = int(Channel(actual, s)) - int(Channel(expected, s));
        if (uint32_t(d < 0 ? -d : d) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "0x%08X, expected 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

// Writes one A8R8G8B8 texel at the top left of a texture's first level.
bool WriteTexel(Texture& t, uint32_t argb)
{
    LockedRect lr;
    if (!t.LockRect(0, lr, nullptr, 0))
        return false;
    std::memcpy(lr.bits, &argb, 4);
    return t.UnlockRect(0);
}

// A 1 x 1 texture of one colour.
std::unique_ptr<Texture> OneTexel(Device& dev, uint32_t argb)
{
    auto t = dev.CreateTexture(1, 1, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    if (t && !WriteTexel(*t, argb))
        t.reset();
    return t;
}

TEST_F(GpuGL, ClearKeepsTopLeftOriginAndViewport)
{
    ASSERT_TRUE(dev->Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFFFF0000, 1.0f, 0));
    ASSERT_TRUE(dev->SetViewport({8, 4, 16, 8, 0.0f, 1.0f}));
    ASSERT_TRUE(dev->Clear(kClearTarget, 0x800000FF, 1.0f, 0));
    const Rect r{40, 40, 48, 44};
    dev->SetViewport({0, 0, kW, kH, 0.0f, 1.0f});
    ASSERT_TRUE(dev->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0, &r, 1));
    Image img = Frame();
    ASSERT_EQ(img.width, kW);
    EXPECT_EQ(img.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.Pixel(8, 4), 0x800000FFu);     // viewport's top-left pixel
    EXPECT_EQ(img.Pixel(23, 11), 0x800000FFu);   // its bottom-right pixel
    EXPECT_EQ(img.Pixel(24, 11), 0xFFFF0000u);
    EXPECT_EQ(img.Pixel(8, 12), 0xFFFF0000u);
    EXPECT_EQ(img.Pixel(40, 40), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(47, 43), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(48, 43), 0xFFFF0000u);
}

// Both ways of keeping D3D's conventions: glClipControl, and the conversion in the
// vertex programs.
class GpuGLClip : public GpuGL, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Open(GetParam()); }
};

TEST_P(GpuGLClip, TriangleIsUprightAndCulledByD3DWinding)
{
    // A triangle in the top-left half: (0,0), (64,0), (0,64) in pixels, clockwise on
    // screen, which D3D treats as front-facing.
    const std::vector<ColourVertex> cw = {{-1, 1, 0.5f, 0xFFFFFFFF}, {1, 1, 0.5f, 0xFFFFFFFF}, {-1, -1, 0.5f, 0xFFFFFFFF}};
    const std::vector<ColourVertex> ccw = {cw[0], cw[2], cw[1]};
    struct Case {
        Cull cull;
        bool cwVisible, ccwVisible;
    };
    for (const Case c : {Case{Cull::None, true, true}, Case{Cull::CCW, true, false}, Case{Cull::CW, false, true}}) {
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        dev->SetRenderState(RenderState::CullMode, uint32_t(c.cull));
        ASSERT_TRUE(Draw(*colour, *colourDecl, cw, PrimitiveType::TriangleList));
        Image a = Frame();
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        ASSERT_TRUE(Draw(*colour, *colourDecl, ccw, PrimitiveType::TriangleList));
        Image b = Frame();
        SCOPED_TRACE(int(c.cull));
        EXPECT_EQ(a.Pixel(4, 4), c.cwVisible ? 0xFFFFFFFFu : 0xFF000000u);
        EXPECT_EQ(b.Pixel(4, 4), c.ccwVisible ? 0xFFFFFFFFu : 0xFF000000u);
        EXPECT_EQ(a.Pixel(60, 60), 0xFF000000u);   // the bottom-right stays empty
    }
}

TEST_P(GpuGLClip, DepthRangeIsZeroToOne)
{
    // Cleared to depth 0.5: a quad at clip depth 0.3 passes LessEqual, one at 0.7 fails.
    // Without the 0 .. 1 convention 0.3 would land at 0.65 and fail.
    dev->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 0.5f, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 32, 64, kW, kH, 0xFF00FF00, 0.3f)));
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(32, 0, 64, 64, kW, kH, 0xFF00FF00, 0.7f)));
    Image img = Frame();
    EXPECT_EQ(img.Pixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(50, 10), 0xFF000000u);
    // Depth test off draws regardless; depth write off leaves the depth alone.
    dev->SetRenderState(RenderState::ZEnable, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(32, 0, 64, 32, kW, kH, 0xFFFF0000, 0.9f)));
    EXPECT_EQ(Frame().Pixel(50, 10), 0xFFFF0000u);
}

INSTANTIATE_TEST_SUITE_P(ClipPaths, GpuGLClip, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "ProgramConversion" : "ClipControl"; });

// Uploads a 4 x 4 texture of one format, draws it over the whole target with point
// sampling and returns the pixel read back.
uint32_t SampleFormat(Device& dev, Effect& tex, VertexDeclaration& decl, VertexBuffer& vb, Format f,
                      const std::vector<uint8_t>& texel)
{
    auto t = dev.CreateTexture(4, 4, 1, kUsageNone, f, Pool::Default);
    EXPECT_TRUE(t) << FormatName(f);
    if (!t)
        return 0;
    LockedRect lr;
    EXPECT_TRUE(t->LockRect(0, lr, nullptr, kLockDiscard));
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            std::memcpy(static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch) + x * texel.size(), texel.data(),
                        texel.size());
    EXPECT_TRUE(t->UnlockRect(0));
    tex.SetTexture(tex.GetParameterBySemantic("DIFFUSETEXTURE"), t.get());
    dev.Clear(kClearTarget, 0xFF123456, 1.0f, 0);
    auto q = SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF);
    vb.Update(0, q.data(), uint32_t(q.size() * sizeof(SpriteVertex)), kLockDiscard);
    dev.SetVertexDeclaration(&decl);
    dev.SetStreamSource(0, &vb, 0, sizeof(SpriteVertex));
    tex.Begin();
    tex.BeginPass(0);
    EXPECT_TRUE(dev.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
    tex.EndPass();
    tex.End();
    Image img;
    EXPECT_TRUE(dev.CaptureRenderTarget(img));
    tex.SetTexture(tex.GetParameterBySemantic("DIFFUSETEXTURE"), nullptr);
    return img.Pixel(kW / 2, kH / 2);
}

TEST_F(GpuGL, TextureFormatsSampleAsD3DDoes)
{
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    struct Case {
        Format format;
        std::vector<uint8_t> texel;
        uint32_t expected;
    };
    const Case cases[] = {
        {Format::A8R8G8B8, {0x10, 0x20, 0x30, 0x40}, 0x40302010},
        {Format::X8R8G8B8, {0x10, 0x20, 0x30, 0x40}, 0xFF302010},
        {Format::A8, {0x80}, 0x80000000},
        {Format::L8, {0x80}, 0xFF808080},
        {Format::A8L8, {0x40, 0x80}, 0x80404040},   // bytes L, A
        {Format::R5G6B5, {0x00, 0xF8}, 0xFFFF0000},
        {Format::A1R5G5B5, {0x1F, 0x80}, 0xFF0000FF},
        {Format::X1R5G5B5, {0xE0, 0x03}, 0xFF00FF00},
        // A = 3, R = 1023, G = 0, B = 512 in one little-endian word 0xFFF00200.
        {Format::A2R10G10B10, {0x00, 0x02, 0xF0, 0xFF}, 0xFFFF0080},
        // Half floats R 1.0, G 0.5, B 0.0, A 1.0.
        {Format::A16B16G16R16F, {0x00, 0x3C, 0x00, 0x38, 0x00, 0x00, 0x00, 0x3C}, 0xFFFF8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatName(c.format));
        EXPECT_TRUE(Near(SampleFormat(*dev, *tex, *spriteDecl, *vb, c.format, c.texel), c.expected, 1));
    }
}

class GpuGLDxt : public GpuGL, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Open(false, GetParam()); }
};

TEST_P(GpuGLDxt, CompressedBlocksReadBackAsStated)
{
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(dev->Caps().s3tc, !GetParam() && dev->Caps().s3tc);
    // DXT5: white colour, alpha rows from indices 0, 1, 2 and 7 of the eight-alpha mode
    // (255, 0, 6/7 x 255 = 218, 1/7 x 255 = 36).
    uint8_t dxt5[16] = {255, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    uint64_t alphaIdx = 0;
    const uint64_t rowIdx[4] = {0, 1, 2, 7};
    for (int i = 0; i < 16; ++i)
        alphaIdx |= rowIdx[i / 4] << (3 * i);
    for (int i = 0; i < 6; ++i)
        dxt5[2 + i] = uint8_t(alphaIdx >> (8 * i));
    const uint32_t dxt5Rows[4] = {0xFFFFFFFF, 0x00FFFFFF, 0xDAFFFFFF, 0x24FFFFFF};
    struct Case {
        Format format;
        const uint8_t* block;
        const uint32_t* rows;
    };
    for (const Case c : {Case{Format::DXT1, kDxt1FourColour, kDxt1FourColourRows},
                         Case{Format::DXT1, kDxt1ThreeColour, kDxt1ThreeColourRows},
                         Case{Format::DXT5, dxt5, dxt5Rows}}) {
        SCOPED_TRACE(FormatName(c.format));
        auto t = dev->CreateTexture(4, 4, 1, kUsageNone, c.format, Pool::Default);
        ASSERT_TRUE(t);
        LockedRect lr;
        ASSERT_TRUE(t->LockRect(0, lr, nullptr, kLockDiscard));
        EXPECT_EQ(uint32_t(lr.pitch), BytesPerBlock(c.format));
        std::memcpy(lr.bits, c.block, BytesPerBlock(c.format));
        ASSERT_TRUE(t->UnlockRect(0));
        tex->SetTexture(tex->GetParameterBySemantic("DIFFUSETEXTURE"), t.get());
        dev->Clear(kClearTarget, 0xFF123456, 1.0f, 0);
        ASSERT_TRUE(Draw(*tex, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));
        Image img = Frame();
        for (uint32_t row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            // Each texel row covers 16 pixel rows; hardware decoders round the
            // interpolated colours by up to 2 steps differently.
            EXPECT_TRUE(Near(img.Pixel(5, row * 16 + 8), c.rows[row], 2));
        }
        tex->SetTexture(tex->GetParameterBySemantic("DIFFUSETEXTURE"), nullptr);
    }
}

// A compressed texture of the default pool sent from staging and then locked reads back the
// blocks that were sent, whether the driver keeps the blocks or the device decodes them.
TEST_P(GpuGLDxt, ADefaultPoolTextureSentFromStagingLocksWithTheBlocksSent)
{
    auto staging = dev->CreateTexture(8, 4, 1, kUsageNone, Format::DXT1, Pool::SystemMem);
    auto t = dev->CreateTexture(8, 4, 1, kUsageNone, Format::DXT1, Pool::Default);
    ASSERT_TRUE(staging && t);
    LockedRect lr;
    ASSERT_TRUE(staging->LockRect(0, lr, nullptr, kLockDiscard));
    std::memcpy(lr.bits, kDxt1FourColour, 8);
    std::memcpy(static_cast<uint8_t*>(lr.bits) + 8, kDxt1ThreeColour, 8);
    ASSERT_TRUE(staging->UnlockRect(0));
    ASSERT_TRUE(dev->UpdateTexture(staging.get(), t.get()));
    const Rect second{4, 0, 8, 4};
    ASSERT_TRUE(t->LockRect(0, lr, &second, 0));
    EXPECT_EQ(std::memcmp(lr.bits, kDxt1ThreeColour, 8), 0);
    EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(lr.bits) - 8, kDxt1FourColour, 8), 0);
    ASSERT_TRUE(t->UnlockRect(0));
}

INSTANTIATE_TEST_SUITE_P(Paths, GpuGLDxt, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "CpuDecode" : "Driver"; });

// Reference blending of one channel pair in 0..1.
struct BlendCase {
    Blend src, dst;
    BlendOp op;
    uint32_t factor;
};

float Factor(Blend b, float s, float sa, float d, float da, float k)
{
    switch (b) {
    case Blend::Zero: return 0;
    case Blend::One: return 1;
    case Blend::SrcColor: return s;
    case Blend::InvSrcColor: return 1 - s;
    case Blend::SrcAlpha: return sa;
    case Blend::InvSrcAlpha: return 1 - sa;
    case Blend::DestAlpha: return da;
    case Blend::InvDestAlpha: return 1 - da;
    case Blend::DestColor: return d;
    case Blend::InvDestColor: return 1 - d;
    case Blend::BlendFactor: return k;
    case Blend::InvBlendFactor: return 1 - k;
    default: return 1;
    }
}

uint32_t ReferenceBlend(const BlendCase& c, uint32_t src, uint32_t dst)
{
    uint32_t out = 0;
    const float sa = Channel(src, 24) / 255.0f, da = Channel(dst, 24) / 255.0f;
    for (int sh = 0; sh < 32; sh += 8) {
        const float s = Channel(src, sh) / 255.0f, d = Channel(dst, sh) / 255.0f, k = Channel(c.factor, sh) / 255.0f;
        const float fs = Factor(c.src, s, sa, d, da, k), fd = Factor(c.dst, s, sa, d, da, k);
        float v = c.op == BlendOp::Add ? s * fs + d * fd
                  : c.op == BlendOp::RevSubtract ? d * fd - s * fs
                                                 : s * fs - d * fd;
        v = std::fmin(1.0f, std::fmax(0.0f, v));
        out |= uint32_t(std::lround(v * 255.0f)) << sh;
    }
    return out;
}

TEST_F(GpuGL, BlendModesMatchTheReference)
{
    const BlendCase cases[] = {
        {Blend::One, Blend::Zero, BlendOp::Add, 0},
        {Blend::SrcAlpha, Blend::InvSrcAlpha, BlendOp::Add, 0},
        {Blend::SrcAlpha, Blend::One, BlendOp::Add, 0},
        {Blend::One, Blend::InvSrcAlpha, BlendOp::Add, 0},
        {Blend::SrcAlpha, Blend::One, BlendOp::RevSubtract, 0},
        {Blend::Zero, Blend::SrcColor, BlendOp::Add, 0},
        {Blend::Zero, Blend::DestColor, BlendOp::Add, 0},
        {Blend::SrcAlpha, Blend::BlendFactor, BlendOp::Add, 0x80808080},
        {Blend::One, Blend::SrcAlpha, BlendOp::Add, 0},
        {Blend::Zero, Blend::Zero, BlendOp::Add, 0},
        {Blend::DestAlpha, Blend::InvSrcAlpha, BlendOp::Add, 0},
    };
    const uint32_t dst = 0xC0806040, src = 0x80FF2080;
    dev->SetRenderState(RenderState::AlphaBlendEnable, 1);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.src) << "/" << int(c.dst) << "/" << int(c.op));
        dev->Clear(kClearTarget, dst, 1.0f, 0);
        dev->SetRenderState(RenderState::SrcBlend, uint32_t(c.src));
        dev->SetRenderState(RenderState::DestBlend, uint32_t(c.dst));
        dev->SetRenderState(RenderState::BlendOp, uint32_t(c.op));
        dev->SetRenderState(RenderState::BlendFactor, c.factor ? c.factor : 0xFFFFFFFF);
        ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, src)));
        EXPECT_TRUE(Near(Frame().Pixel(7, 7), ReferenceBlend(c, src, dst), 2));
    }
}

TEST_F(GpuGL, StencilMasksTheSecondDraw)
{
    dev->Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF000000, 1.0f, 0);
    dev->SetRenderState(RenderState::StencilEnable, 1);
    dev->SetRenderState(RenderState::StencilFunc, uint32_t(Cmp::Always));
    dev->SetRenderState(RenderState::StencilRef, 1);
    dev->SetRenderState(RenderState::StencilPass, uint32_t(StencilOp::Replace));
    dev->SetRenderState(RenderState::ColorWriteEnable, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 32, kH, kW, kH, 0xFFFFFFFF)));
    dev->SetRenderState(RenderState::ColorWriteEnable, 0xF);
    dev->SetRenderState(RenderState::StencilFunc, uint32_t(Cmp::Equal));
    dev->SetRenderState(RenderState::StencilPass, uint32_t(StencilOp::Keep));
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFF00FF00)));
    Image img = Frame();
    EXPECT_EQ(img.Pixel(10, 30), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(50, 30), 0xFF000000u);
    // Clearing the stencil lets nothing through the Equal 1 test.
    dev->Clear(kClearStencil, 0, 1.0f, 0);
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFF00FF00)));
    EXPECT_EQ(Frame().Pixel(10, 30), 0xFF000000u);
}

TEST_F(GpuGL, AlphaTestDropsFragmentsByTheReference)
{
    dev->SetRenderState(RenderState::AlphaTestEnable, 1);
    dev->SetRenderState(RenderState::AlphaFunc, uint32_t(Cmp::Greater));
    dev->SetRenderState(RenderState::AlphaRef, 0x80);
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 32, kH, kW, kH, 0x80FFFFFF)));   // equal: dropped
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(32, 0, kW, kH, kW, kH, 0x81FFFFFF)));  // above: kept
    Image img = Frame();
    EXPECT_EQ(img.Pixel(10, 10), 0xFF000000u);
    EXPECT_EQ(img.Pixel(50, 10), 0x81FFFFFFu);
}

TEST_F(GpuGL, AlphaTestSwitchedBetweenDrawsOfOnePassTestsOnlyWhenOn)
{
    // A draw without the alpha test uses a program built without it: switching the test
    // between draws of one pass changes the program, and each must get the parameters set
    // while the other one drew.
    EffectDesc d;
    d.name = "tinted";
    d.parameters.push_back({"tint", "EXCOLOR0", ParamType::Float4, 1, false, {}});
    d.techniques.push_back({"main",
                            {{R"(
layout(location = PLAT_ATTR_POSITION) in vec3 inPos;
void main() { plat_SetPosition(vec4(inPos, 1.0)); }
)",
                              "uniform vec4 tint;\nvoid main() { plat_Output(tint); }\n",
                              {}}}});
    std::string error;
    auto e = dev->CreateEffect(d, &error);
    ASSERT_TRUE(e) << error;
    const ParamHandle tint = e->GetParameterBySemantic("excolor0");
    auto q = ColourQuad(0, 0, kW, kH, kW, kH, 0);
    vb->Update(0, q.data(), uint32_t(q.size() * sizeof(ColourVertex)));
    dev->SetVertexDeclaration(colourDecl.get());
    dev->SetStreamSource(0, vb.get(), 0, sizeof(ColourVertex));
    dev->SetRenderState(RenderState::AlphaFunc, uint32_t(Cmp::Greater));
    dev->SetRenderState(RenderState::AlphaRef, 0x80);
    struct Step {
        uint32_t alphaTest, func;
        math::Vec4 tint;
        uint32_t expected;
    };
    // Red and blue have an alpha of 0x80, which the test "greater than 0x80" drops.
    const math::Vec4 red = {1, 0, 0, 128.0f / 255.0f}, blue = {0, 0, 1, 128.0f / 255.0f};
    const Step steps[] = {
        {0, uint32_t(Cmp::Greater), red, 0x80FF0000u},     // test off: drawn
        {1, uint32_t(Cmp::Greater), blue, 0x80FF0000u},    // on: dropped, red stays
        {0, uint32_t(Cmp::Greater), blue, 0x800000FFu},    // off again: the blue set meanwhile
        {1, uint32_t(Cmp::Always), red, 0x80FF0000u},      // "always" tests nothing
        {1, uint32_t(Cmp::LessEqual), blue, 0x800000FFu},  // on, and passing
    };
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(e->Begin(), 1u);
    ASSERT_TRUE(e->BeginPass(0));
    for (const Step& s : steps) {
        dev->SetRenderState(RenderState::AlphaTestEnable, s.alphaTest);
        dev->SetRenderState(RenderState::AlphaFunc, s.func);
        ASSERT_TRUE(e->SetVector(tint, s.tint));
        ASSERT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
        EXPECT_EQ(Frame().Pixel(5, 5), s.expected) << "alpha test " << s.alphaTest << ", function " << s.func;
    }
    e->EndPass();
    e->End();
    dev->SetRenderState(RenderState::AlphaTestEnable, 0);
}

TEST_F(GpuGL, AStencilOnlyPassLeavesOutOnlyAnAlphaTestThatCannotDrop)
{
    // A pass that writes no colour counts in the stencil only what passes the alpha test.
    // An effect that says its alpha is the texture's times the vertex colour's is drawn
    // without the test (by a program of its own) only where neither can drop a fragment:
    // the stencil holds the same counts either way.
    EffectDesc d = TextureEffect();
    d.name = "textured volume";
    d.alpha = {"Tex", "", true};
    struct Case {
        const char* what;
        uint32_t left, right;   // the texture's two texels
        uint32_t vertexAlpha;
        bool leftCounted, rightCounted, untested;
    };
    const Case cases[] = {
        {"opaque texture and vertices", 0xFFFFFFFFu, 0xFF000000u, 0xFF, true, true, true},
        {"a texel of alpha 1", 0x01FFFFFFu, 0xFFFFFFFFu, 0xFF, true, true, false},
        {"a transparent texel", 0x00FFFFFFu, 0xFFFFFFFFu, 0xFF, false, true, false},
        {"transparent vertices", 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00, false, false, false},
        {"faint vertices", 0xFFFFFFFFu, 0xFFFFFFFFu, 0x02, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto e = dev->CreateEffect(d, &error);
        ASSERT_TRUE(e) << error;
        auto t = dev->CreateTexture(2, 1, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
        ASSERT_TRUE(t);
        LockedRect lr;
        ASSERT_TRUE(t->LockRect(0, lr, nullptr, 0));
        std::memcpy(lr.bits, &c.left, 4);
        std::memcpy(static_cast<uint8_t*>(lr.bits) + 4, &c.right, 4);
        ASSERT_TRUE(t->UnlockRect(0));
        ASSERT_TRUE(e->SetTexture(e->GetParameterByName("Tex"), t.get()));

        dev->Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF000000, 1.0f, 0);
        dev->SetRenderState(RenderState::AlphaTestEnable, 1);
        dev->SetRenderState(RenderState::AlphaFunc, uint32_t(Cmp::Greater));
        dev->SetRenderState(RenderState::AlphaRef, 0);
        dev->SetRenderState(RenderState::StencilEnable, 1);
        dev->SetRenderState(RenderState::StencilFunc, uint32_t(Cmp::Always));
        dev->SetRenderState(RenderState::StencilPass, uint32_t(StencilOp::Incr));
        dev->SetRenderState(RenderState::ColorWriteEnable, 0);
        const uint32_t before = ProgramsBuilt();
        ASSERT_TRUE(Draw(*e, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, c.vertexAlpha << 24 | 0xFFFFFFu)));
        // The pass begins with the program of the test in force; the draw adds the one
        // without the test when it leaves the test out.
        EXPECT_EQ(ProgramsBuilt(), before + (c.untested ? 2 : 1));

        dev->SetRenderState(RenderState::AlphaTestEnable, 0);
        dev->SetRenderState(RenderState::ColorWriteEnable, 0xF);
        dev->SetRenderState(RenderState::StencilFunc, uint32_t(Cmp::Equal));
        dev->SetRenderState(RenderState::StencilRef, 1);
        dev->SetRenderState(RenderState::StencilPass, uint32_t(StencilOp::Keep));
        ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFF00FF00)));
        Image img = Frame();
        EXPECT_EQ(img.Pixel(kW / 4, kH / 2), c.leftCounted ? 0xFF00FF00u : 0xFF000000u);
        EXPECT_EQ(img.Pixel(3 * kW / 4, kH / 2), c.rightCounted ? 0xFF00FF00u : 0xFF000000u);
        dev->SetRenderState(RenderState::StencilEnable, 0);
    }
}

TEST_F(GpuGL, AnUnblendedDrawLeavesOutOnlyAnAlphaTestThatCannotDrop)
{
    // An unblended draw writing colour and depth (a stage's backdrop) goes without the test
    // where no fragment's alpha can round to the reference; a transparent texel keeps it,
    // and its fragments write neither colour nor depth.
    EffectDesc d = TextureEffect();
    d.name = "textured backdrop";
    d.alpha = {"Tex", "", true};
    struct Case {
        const char* what;
        uint32_t left, right;
        bool leftDrawn, untested;
    };
    const Case cases[] = {
        {"opaque", 0xFF8040C0u, 0xFF102030u, true, true},
        {"faint", 0x02FFFFFFu, 0xFF102030u, true, true},
        {"a transparent texel", 0x00FFFFFFu, 0xFF102030u, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto e = dev->CreateEffect(d, &error);
        ASSERT_TRUE(e) << error;
        auto t = dev->CreateTexture(2, 1, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
        ASSERT_TRUE(t);
        LockedRect lr;
        ASSERT_TRUE(t->LockRect(0, lr, nullptr, 0));
        std::memcpy(lr.bits, &c.left, 4);
        std::memcpy(static_cast<uint8_t*>(lr.bits) + 4, &c.right, 4);
        ASSERT_TRUE(t->UnlockRect(0));
        ASSERT_TRUE(e->SetTexture(e->GetParameterByName("Tex"), t.get()));

        dev->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
        dev->SetRenderState(RenderState::AlphaTestEnable, 1);
        dev->SetRenderState(RenderState::AlphaFunc, uint32_t(Cmp::Greater));
        dev->SetRenderState(RenderState::AlphaRef, 0);
        dev->SetRenderState(RenderState::ZEnable, 1);
        dev->SetRenderState(RenderState::ZWriteEnable, 1);
        dev->SetRenderState(RenderState::ZFunc, uint32_t(Cmp::LessEqual));
        const uint32_t before = ProgramsBuilt();
        ASSERT_TRUE(Draw(*e, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFFu, 0.5f)));
        EXPECT_EQ(ProgramsBuilt(), before + (c.untested ? 2 : 1));
        // A green quad behind the first one shows where it wrote depth.
        dev->SetRenderState(RenderState::AlphaTestEnable, 0);
        ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFF00FF00, 0.75f)));
        Image img = Frame();
        EXPECT_EQ(img.Pixel(kW / 4, kH / 2), c.leftDrawn ? c.left : 0xFF00FF00u);
        EXPECT_EQ(img.Pixel(3 * kW / 4, kH / 2), c.right);
    }
    dev->SetRenderState(RenderState::ZEnable, 0);
    dev->SetRenderState(RenderState::ZWriteEnable, 0);
}

TEST_F(GpuGL, AnOpaqueDrawBlendedByItsAlphaGoesUnblendedWithTheSameBytes)
{
    // Blended by its own alpha, a draw whose texture and vertices are wholly opaque writes
    // its colour as it is: it is drawn unblended, by the program without the alpha test. A
    // texel one step below opaque keeps the blending; the test "greater than 0" is left out
    // while no fragment's alpha can round to 0, and kept for a texel of alpha 1 (which,
    // filtered, may come out at 0).
    EffectDesc d = TextureEffect();
    d.name = "textured sprite";
    d.alpha = {"Tex", "", true};
    struct Case {
        const char* what;
        uint32_t texel, vertex;
        bool opaque, untested;
    };
    const Case cases[] = {
        {"opaque", 0xFF8040C0u, 0xFFFFFFFFu, true, true},
        {"a texel just below opaque", 0xFE8040C0u, 0xFFFFFFFFu, false, true},
        {"vertices just below opaque", 0xFF8040C0u, 0xFEFFFFFFu, false, true},
        {"a texel of alpha 1", 0x018040C0u, 0xFFFFFFFFu, false, false},
    };
    const uint32_t background = 0xFF20A060u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto e = dev->CreateEffect(d, &error);
        ASSERT_TRUE(e) << error;
        auto t = OneTexel(*dev, c.texel);
        ASSERT_TRUE(t);
        ASSERT_TRUE(e->SetTexture(e->GetParameterByName("Tex"), t.get()));
        dev->Clear(kClearTarget, background, 1.0f, 0);
        dev->SetRenderState(RenderState::AlphaBlendEnable, 1);
        dev->SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
        dev->SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
        dev->SetRenderState(RenderState::BlendOp, uint32_t(BlendOp::Add));
        dev->SetRenderState(RenderState::AlphaTestEnable, 1);
        dev->SetRenderState(RenderState::AlphaFunc, uint32_t(Cmp::Greater));
        dev->SetRenderState(RenderState::AlphaRef, 0);
        const uint32_t before = ProgramsBuilt();
        ASSERT_TRUE(Draw(*e, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, c.vertex)));
        EXPECT_EQ(ProgramsBuilt(), before + (c.untested ? 2 : 1));
        // What the blend gives on the 8-bit target, channel by channel.
        const uint32_t a = ((c.texel >> 24) * (c.vertex >> 24) + 127) / 255;
        uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t src = shift == 24 ? a : (Channel(c.texel, shift) * Channel(c.vertex, shift) + 127) / 255;
            const uint32_t dst = Channel(background, shift);
            expected |= ((src * a + dst * (255 - a) + 127) / 255) << shift;
        }
        EXPECT_TRUE(Near(Frame().Pixel(5, 5), expected, 1));
        if (c.opaque) {
            EXPECT_EQ(Frame().Pixel(5, 5), c.texel);
        }
        // The state the caller set is kept for the next draw.
        EXPECT_EQ(dev->GetRenderState(RenderState::AlphaBlendEnable), 1u);
    }
    dev->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev->SetRenderState(RenderState::AlphaTestEnable, 0);
}

TEST_F(GpuGL, RenderTargetTextureIsSampledTopRowFirst)
{
    auto rt = dev->CreateTexture(32, 32, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(rt);
    Surface* back = dev->GetBackBuffer();
    ASSERT_TRUE(dev->SetRenderTarget(0, rt->GetSurfaceLevel(0)));
    ASSERT_TRUE(dev->SetDepthStencilSurface(nullptr));
    EXPECT_EQ(dev->GetViewport().width, 32u);
    dev->Clear(kClearTarget, 0xFF0000FF, 1.0f, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 16, 8, 32, 32, 0xFFFF0000)));   // top-left band
    Image direct;
    ASSERT_TRUE(dev->ReadSurface(rt->GetSurfaceLevel(0), direct));
    EXPECT_EQ(direct.Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(direct.Pixel(2, 20), 0xFF0000FFu);

    ASSERT_TRUE(dev->SetRenderTarget(0, back));
    ASSERT_TRUE(dev->SetDepthStencilSurface(dev->GetBackBufferDepthStencil()));
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    tex->SetTexture(tex->GetParameterBySemantic("DIFFUSETEXTURE"), rt.get());
    dev->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(Draw(*tex, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));
    Image img = Frame();
    EXPECT_EQ(img.Pixel(4, 4), 0xFFFF0000u);     // v = 0 is the target's top row
    EXPECT_EQ(img.Pixel(4, 40), 0xFF0000FFu);
    EXPECT_EQ(img.Pixel(40, 4), 0xFF0000FFu);
}

TEST_F(GpuGL, StretchRectScalesBetweenSurfaces)
{
    auto rt = dev->CreateRenderTarget(8, 8, Format::A8R8G8B8, 0);
    ASSERT_TRUE(rt);
    ASSERT_TRUE(dev->SetRenderTarget(0, rt.get()));
    dev->SetDepthStencilSurface(nullptr);
    dev->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0);
    const Rect top{0, 0, 8, 4};
    dev->Clear(kClearTarget, 0xFFFF0000, 1.0f, 0, &top, 1);
    dev->SetRenderTarget(0, dev->GetBackBuffer());
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    const Rect dest{16, 16, 48, 48};
    ASSERT_TRUE(dev->StretchRect(rt.get(), nullptr, dev->GetBackBuffer(), &dest, TextureFilter::Point));
    Image img = Frame();
    EXPECT_EQ(img.Pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(img.Pixel(20, 44), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(8, 8), 0xFF000000u);
    EXPECT_FALSE(dev->StretchRect(rt.get(), nullptr, dev->GetBackBufferDepthStencil(), nullptr, TextureFilter::Point));
}

TEST_F(GpuGL, OcclusionQueriesCountTheSamplesDrawsWrite)
{
    auto q = dev->CreateOcclusionQuery();
    ASSERT_TRUE(q);
    uint64_t n = 99;
    EXPECT_FALSE(dev->GetOcclusionSamples(q.get(), n));   // never counted
    EXPECT_FALSE(dev->EndOcclusionQuery());

    // Scissored, alpha-tested and depth-tested fragments are not counted, nor are clears.
    ASSERT_TRUE(dev->BeginOcclusionQuery(q.get()));
    EXPECT_FALSE(dev->BeginOcclusionQuery(q.get()));   // one count at a time
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    dev->SetScissorRect({0, 0, 16, 8});
    dev->SetRenderState(RenderState::ScissorTestEnable, 1);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));   // 16 x 8
    dev->SetRenderState(RenderState::ScissorTestEnable, 0);
    dev->SetRenderState(RenderState::AlphaTestEnable, 1);
    dev->SetRenderState(RenderState::AlphaFunc, uint32_t(Cmp::Greater));
    dev->SetRenderState(RenderState::AlphaRef, 0x80);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0x40FFFFFF)));   // all dropped
    dev->SetRenderState(RenderState::AlphaTestEnable, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF, 2.0f)));   // behind
    ASSERT_TRUE(dev->EndOcclusionQuery());
    ASSERT_TRUE(dev->GetOcclusionSamples(q.get(), n));
    EXPECT_EQ(n, 16u * 8u);

    // A new count starts from nothing.
    ASSERT_TRUE(dev->BeginOcclusionQuery(q.get()));
    EXPECT_FALSE(dev->GetOcclusionSamples(q.get(), n));   // counting
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 4, 4, kW, kH, 0xFFFFFFFF)));
    ASSERT_TRUE(dev->EndOcclusionQuery());
    ASSERT_TRUE(dev->GetOcclusionSamples(q.get(), n));
    EXPECT_EQ(n, 16u);

    // A query of another device is refused.
    DeviceDesc recording;
    recording.backend = Backend::Recording;
    auto rec = CreateDevice(recording);
    ASSERT_TRUE(rec);
    auto foreign = rec->CreateOcclusionQuery();
    EXPECT_FALSE(dev->BeginOcclusionQuery(foreign.get()));
    EXPECT_FALSE(dev->BeginConditionalDraws(foreign.get(), DrawCondition::AnySamples));
    EXPECT_FALSE(dev->BeginOcclusionQuery(nullptr));
}

// Both ways of a block that needs no samples: the GPU's inverted condition, and the count
// waited for on the CPU.
class GpuGLConditional : public GpuGL, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Open(false, false, GetParam()); }

    // A query that counted the samples of a draw of the given width (0: no draw).
    std::unique_ptr<OcclusionQuery> Counted(float width)
    {
        auto q = dev->CreateOcclusionQuery();
        EXPECT_TRUE(q && dev->BeginOcclusionQuery(q.get()));
        if (width > 0) {
            EXPECT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 60, width, kH, kW, kH, 0xFF202020)));
        }
        EXPECT_TRUE(dev->EndOcclusionQuery());
        return q;
    }
};

TEST_P(GpuGLConditional, ABlockTakesEffectOnlyWhenItsConditionIsMet)
{
    struct Case {
        float width;   // of the counted draw
        DrawCondition condition;
        bool takesEffect;
    };
    const Case cases[] = {
        {8, DrawCondition::AnySamples, true},
        {0, DrawCondition::AnySamples, false},
        {8, DrawCondition::NoSamples, false},
        {0, DrawCondition::NoSamples, true},
    };
    auto rt = dev->CreateRenderTarget(8, 8, Format::A8R8G8B8, 0);
    ASSERT_TRUE(rt);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", condition " << int(c.condition));
        dev->SetRenderTarget(0, rt.get());
        dev->Clear(kClearTarget, 0xFF0000FF, 1.0f, 0);
        dev->SetRenderTarget(0, dev->GetBackBuffer());
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        auto q = Counted(c.width);
        ASSERT_TRUE(dev->BeginConditionalDraws(q.get(), c.condition));
        EXPECT_FALSE(dev->BeginConditionalDraws(q.get(), c.condition));   // blocks do not nest
        EXPECT_FALSE(dev->BeginOcclusionQuery(q.get()));                   // the block waits on it
        const Rect clearArea{0, 0, 8, 8};
        EXPECT_TRUE(dev->Clear(kClearTarget, 0xFFFF0000, 1.0f, 0, &clearArea, 1));
        EXPECT_TRUE(Draw(*colour, *colourDecl, ColourQuad(16, 0, 24, 8, kW, kH, 0xFF00FF00)));
        const Rect copyArea{32, 0, 40, 8};
        EXPECT_TRUE(dev->StretchRect(rt.get(), nullptr, dev->GetBackBuffer(), &copyArea, TextureFilter::Point));
        ASSERT_TRUE(dev->EndConditionalDraws());
        EXPECT_FALSE(dev->EndConditionalDraws());
        // After the block everything takes effect again.
        ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(48, 0, 56, 8, kW, kH, 0xFFFFFFFF)));
        Image img = Frame();
        EXPECT_EQ(img.Pixel(4, 4), c.takesEffect ? 0xFFFF0000u : 0xFF000000u);
        EXPECT_EQ(img.Pixel(20, 4), c.takesEffect ? 0xFF00FF00u : 0xFF000000u);
        EXPECT_EQ(img.Pixel(36, 4), c.takesEffect ? 0xFF0000FFu : 0xFF000000u);
        EXPECT_EQ(img.Pixel(52, 4), 0xFFFFFFFFu);
    }
}

TEST_P(GpuGLConditional, AQueryNeverEndedOrDestroyedLeavesDrawsInEffect)
{
    // Never ended: nothing to wait for, so the block's draws take effect whatever the condition.
    for (DrawCondition condition : {DrawCondition::AnySamples, DrawCondition::NoSamples}) {
        auto q = dev->CreateOcclusionQuery();
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        ASSERT_TRUE(dev->BeginConditionalDraws(q.get(), condition));
        ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 8, 8, kW, kH, 0xFF00FF00)));
        ASSERT_TRUE(dev->EndConditionalDraws());
        EXPECT_EQ(Frame().Pixel(4, 4), 0xFF00FF00u);
    }
    // A query destroyed inside its block ends the block; one destroyed while counting ends
    // the count, and another query can count.
    {
        auto q = Counted(0);
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        ASSERT_TRUE(dev->BeginConditionalDraws(q.get(), DrawCondition::AnySamples));
        q.reset();
        EXPECT_FALSE(dev->EndConditionalDraws());
        ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, 8, 8, kW, kH, 0xFF00FF00)));
        EXPECT_EQ(Frame().Pixel(4, 4), 0xFF00FF00u);
    }
    {
        auto q = dev->CreateOcclusionQuery();
        ASSERT_TRUE(dev->BeginOcclusionQuery(q.get()));
        q.reset();
        EXPECT_FALSE(dev->EndOcclusionQuery());
        auto next = Counted(4);
        uint64_t n = 0;
        ASSERT_TRUE(dev->GetOcclusionSamples(next.get(), n));
        EXPECT_EQ(n, 4u * 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(InvertedOrWaited, GpuGLConditional, ::testing::Bool());

TEST_F(GpuGL, IndexedDrawsUseBaseVertexAndStartIndex)
{
    // Two quads in the buffer; the indices name the second through the base vertex.
    std::vector<ColourVertex> v = ColourQuad(0, 0, 32, 32, kW, kH, 0xFFFF0000);
    auto second = ColourQuad(32, 32, 64, 64, kW, kH, 0xFF00FF00);
    v.insert(v.end(), second.begin(), second.end());
    ASSERT_TRUE(vb->Update(0, v.data(), uint32_t(v.size() * sizeof(ColourVertex))));
    auto ib = dev->CreateIndexBuffer(64, kUsageWriteOnly, Format::Index16, Pool::Default);
    ASSERT_TRUE(ib);
    const uint16_t idx[] = {9, 9, 0, 1, 2, 1, 3, 2};
    ASSERT_TRUE(ib->Update(0, idx, sizeof idx));
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    dev->SetVertexDeclaration(colourDecl.get());
    dev->SetStreamSource(0, vb.get(), 0, sizeof(ColourVertex));
    dev->SetIndices(ib.get());
    colour->Begin();
    colour->BeginPass(0);
    EXPECT_TRUE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 4, 0, 4, 2, 2));
    EXPECT_FALSE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 30, 2));   // past the indices
    colour->EndPass();
    colour->End();
    Image img = Frame();
    EXPECT_EQ(img.Pixel(40, 40), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(10, 10), 0xFF000000u);
}

TEST_F(GpuGL, LinesAndWireframeDrawEdgesOnly)
{
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    dev->SetRenderState(RenderState::FillMode, uint32_t(Fill::Wireframe));
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(8.5f, 8.5f, 56.5f, 56.5f, kW, kH, 0xFFFFFFFF)));
    Image img = Frame();
    EXPECT_EQ(img.Pixel(40, 20), 0xFF000000u);   // inside (off the diagonal) stays empty
    EXPECT_EQ(img.Pixel(32, 8), 0xFFFFFFFFu);    // top edge
    dev->SetRenderState(RenderState::FillMode, uint32_t(Fill::Solid));
    const std::vector<ColourVertex> line = {{ClipX(0, kW), ClipY(20.5f, kH), 0.5f, 0xFF00FF00},
                                            {ClipX(64, kW), ClipY(20.5f, kH), 0.5f, 0xFF00FF00}};
    ASSERT_TRUE(Draw(*colour, *colourDecl, line, PrimitiveType::LineList));
    img = Frame();
    EXPECT_EQ(img.Pixel(30, 20), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(30, 24), 0xFF000000u);
}

// A DDS file of a 2 x 2 x 2 A8R8G8B8 volume: slice 0 red, slice 1 green.
std::vector<uint8_t> VolumeDds()
{
    std::vector<uint8_t> f(128, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = uint8_t(v >> (8 * i));
    };
    std::memcpy(f.data(), "DDS ", 4);
    put(4, 124);
    put(8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x800000);   // caps, height, width, pixel format, depth
    put(12, 2);                                     // height
    put(16, 2);                                     // width
    put(24, 2);                                     // depth
    put(76, 32);                                    // pixel format size
    put(80, 0x40 | 0x1);                            // RGB with alpha
    put(88, 32);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    put(108, 0x1000);                               // texture
    put(112, 0x200000);                             // volume
    for (int slice = 0; slice < 2; ++slice)
        for (int i = 0; i < 4; ++i) {
            const uint32_t c = slice == 0 ? 0xFFFF0000 : 0xFF00FF00;
            for (int b = 0; b < 4; ++b)
                f.push_back(uint8_t(c >> (8 * b)));
        }
    return f;
}

TEST_F(GpuGL, VolumeTextureFromDdsSamplesItsSlices)
{
    const auto dds = VolumeDds();
    auto vol = dev->CreateVolumeTextureFromDds(dds.data(), dds.size());
    ASSERT_TRUE(vol);
    EXPECT_EQ(vol->Depth(), 2u);
    EXPECT_EQ(vol->GetFormat(), Format::A8R8G8B8);
    for (const auto& [w, expected] : {std::pair{0.25f, 0xFFFF0000u}, std::pair{0.75f, 0xFF00FF00u}}) {
        std::string error;
        auto tex = dev->CreateEffect(TextureEffect(true, w), &error);
        ASSERT_TRUE(tex) << error;
        tex->SetTexture(tex->GetParameterByName("Tex"), vol.get());
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        ASSERT_TRUE(Draw(*tex, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));
        EXPECT_EQ(Frame().Pixel(32, 32), expected);
    }
    // A truncated file is refused.
    EXPECT_FALSE(dev->CreateVolumeTextureFromDds(dds.data(), dds.size() - 1));
}

TEST_F(GpuGL, UpdateTextureCopiesStagingIntoTheGpuTexture)
{
    auto staging = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8R8G8B8, Pool::SystemMem);
    auto gpu = dev->CreateTexture(4, 4, 1, kUsageDynamic, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(staging && gpu);
    LockedRect lr;
    ASSERT_TRUE(staging->LockRect(0, lr, nullptr, kLockDiscard));
    for (int i = 0; i < 16; ++i)
        std::memcpy(static_cast<uint8_t*>(lr.bits) + i * 4, "\x00\x00\xFF\xFF", 4);   // red
    ASSERT_TRUE(staging->UnlockRect(0));
    ASSERT_TRUE(dev->UpdateTexture(staging.get(), gpu.get()));
    EXPECT_FALSE(dev->UpdateTexture(gpu.get(), staging.get()));
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    tex->SetTexture(0, gpu.get());
    ASSERT_TRUE(Draw(*tex, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));
    EXPECT_EQ(Frame().Pixel(10, 10), 0xFFFF0000u);
}

// A texture of the default pool keeps no memory copy of what staging sent it; a lock then
// starts from the GPU's pixels (what was sent), keeps what it leaves alone and draws what it
// wrote, and the smallest alpha the draws go by is the sent pixels' until a lock writes.
TEST_F(GpuGL, ADefaultPoolTextureSentFromStagingLocksWithWhatWasSent)
{
    auto staging = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8R8G8B8, Pool::SystemMem);
    auto gpu = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(staging && gpu);
    LockedRect lr;
    ASSERT_TRUE(staging->LockRect(0, lr, nullptr, kLockDiscard));
    auto texel = [&lr](int x, int y) { return static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            std::memcpy(texel(x, y), x < 2 ? "\x00\x00\xFF\xFF" : "\xFF\x00\x00\xC0", 4);   // red, blue
    ASSERT_TRUE(staging->UnlockRect(0));
    ASSERT_TRUE(dev->UpdateTexture(staging.get(), gpu.get()));
    EXPECT_EQ(gpu->SmallestAlpha(), 0xC0);
    staging.reset();

    const Rect corner{0, 0, 1, 1};
    ASSERT_TRUE(gpu->LockRect(0, lr, &corner, 0));
    EXPECT_EQ(std::memcmp(lr.bits, "\x00\x00\xFF\xFF", 4), 0) << "the sent red";
    std::memcpy(lr.bits, "\x00\xFF\x00\x40", 4);   // green, alpha 0x40
    ASSERT_TRUE(gpu->UnlockRect(0));
    EXPECT_EQ(gpu->SmallestAlpha(), 0x40);
    ASSERT_TRUE(gpu->LockRect(0, lr, nullptr, 0));
    EXPECT_EQ(std::memcmp(texel(0, 0), "\x00\xFF\x00\x40", 4), 0);
    EXPECT_EQ(std::memcmp(texel(1, 0), "\x00\x00\xFF\xFF", 4), 0);
    EXPECT_EQ(std::memcmp(texel(3, 3), "\xFF\x00\x00\xC0", 4), 0);
    ASSERT_TRUE(gpu->UnlockRect(0));

    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    tex->SetTexture(0, gpu.get());
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(Draw(*tex, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));
    Image img = Frame();
    EXPECT_EQ(img.Pixel(kW / 8, kH / 8) & 0x00FFFFFFu, 0x0000FF00u) << "the texel the lock wrote";
    EXPECT_EQ(img.Pixel(3 * kW / 8, kH / 8), 0xFFFF0000u) << "a texel the lock left";
    tex->SetTexture(0, nullptr);
}

TEST_F(GpuGL, EffectCompileErrorsAreReported)
{
    EffectDesc bad = ColourEffect();
    bad.techniques[0].passes[0].fragmentSource = "void main() { undefined_thing(); }";
    std::string error;
    // Programs are built when first used, so the effect is made...
    auto e = dev->CreateEffect(bad, &error);
    ASSERT_TRUE(e) << error;
    // ...and the fault shows, once on stderr, when its program is built.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(e->BuildPrograms(&error));
    ASSERT_EQ(e->Begin(), 1u);
    EXPECT_FALSE(e->BeginPass(0));
    e->End();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("colour: technique main pass 0: fragment program"), std::string::npos) << error;
    EXPECT_NE(said.find("colour: technique main pass 0"), std::string::npos) << said;
    EXPECT_EQ(said.find("colour", said.find("colour") + 1), std::string::npos) << "said more than once: " << said;

    // A pass without a program is refused at once, as on the recording device.
    EffectDesc empty = ColourEffect();
    empty.techniques[0].passes[0].vertexSource.clear();
    EXPECT_FALSE(dev->CreateEffect(empty, &error));
}

TEST_F(GpuGL, AProgramFirstUsedMidRunDrawsCorrectly)
{
    // The second technique is first used after a frame was drawn and read back.
    EffectDesc d = ColourEffect();
    d.name = "two techniques";
    TechniqueDesc inverted = d.techniques[0];
    inverted.name = "inverted";
    inverted.passes[0].fragmentSource = "in vec4 colour;\nvoid main() { plat_Output(vec4(1.0 - colour.rgb, colour.a)); }\n";
    d.techniques.push_back(inverted);
    const uint32_t before = ProgramsBuilt();
    std::string error;
    auto e = dev->CreateEffect(d, &error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(ProgramsBuilt(), before) << "nothing is built before it is drawn with";
    e->SetMatrix(e->GetParameterBySemantic("WORLD"), math::Identity());

    const uint32_t colourIn = 0xFF3080C0u, invertedOut = 0xFFCF7F3Fu;
    ASSERT_TRUE(dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(Draw(*e, *colourDecl, ColourQuad(0, 0, kW / 2, kH, kW, kH, colourIn)));
    Image first = Frame();
    EXPECT_TRUE(Near(first.Pixel(5, 5), colourIn, 1));
    EXPECT_EQ(first.Pixel(kW - 5, 5), 0xFF000000u);
    EXPECT_EQ(ProgramsBuilt(), before + 1);

    ASSERT_TRUE(e->SetTechnique(1));
    ASSERT_TRUE(Draw(*e, *colourDecl, ColourQuad(kW / 2, 0, kW, kH, kW, kH, colourIn)));
    Image second = Frame();
    EXPECT_TRUE(Near(second.Pixel(5, 5), colourIn, 1));
    EXPECT_TRUE(Near(second.Pixel(kW - 5, kH - 5), invertedOut, 1));
    EXPECT_EQ(ProgramsBuilt(), before + 2);
}

TEST_F(GpuGL, PassStatesAndSharedParametersApply)
{
    // A two-pass technique: the first pass draws red without blending, the second adds
    // green through its own blend states. The colour comes from a shared parameter that a
    // second effect sets.
    EffectDesc d;
    d.name = "passes";
    d.parameters.push_back({"tint", "EXCOLOR0", ParamType::Float4, 1, true, {}});
    const std::string vs = R"(
layout(location = PLAT_ATTR_POSITION) in vec3 inPos;
void main() { plat_SetPosition(vec4(inPos, 1.0)); }
)";
    d.techniques.push_back(
        {"main",
         {{vs, "uniform vec4 tint;\nvoid main() { plat_Output(vec4(tint.r, 0.0, 0.0, 1.0)); }\n",
           {{RenderState::AlphaBlendEnable, 0}}},
          {vs, "uniform vec4 tint;\nvoid main() { plat_Output(vec4(0.0, tint.g, 0.0, 1.0)); }\n",
           {{RenderState::AlphaBlendEnable, 1}, {RenderState::SrcBlend, uint32_t(Blend::One)},
            {RenderState::DestBlend, uint32_t(Blend::One)}}}}});
    std::string error;
    auto a = dev->CreateEffect(d, &error);
    auto b = dev->CreateEffect(d, &error);
    ASSERT_TRUE(a && b) << error;
    ASSERT_TRUE(b->SetVector(b->GetParameterBySemantic("excolor0"), {1.0f, 1.0f, 0.0f, 0.0f}));
    auto q = ColourQuad(0, 0, kW, kH, kW, kH, 0);
    vb->Update(0, q.data(), uint32_t(q.size() * sizeof(ColourVertex)));
    dev->SetVertexDeclaration(colourDecl.get());
    dev->SetStreamSource(0, vb.get(), 0, sizeof(ColourVertex));
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(a->Begin(), 2u);
    for (uint32_t p = 0; p < 2; ++p) {
        ASSERT_TRUE(a->BeginPass(p));
        ASSERT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
        a->EndPass();
    }
    a->End();
    EXPECT_EQ(Frame().Pixel(5, 5), 0xFFFFFF00u);
    EXPECT_EQ(dev->GetRenderState(RenderState::DestBlend), uint32_t(Blend::One));
}

TEST_F(GpuGL, ScreenshotRoundTripsThroughPng)
{
    dev->Clear(kClearTarget, 0xFF204060, 1.0f, 0);
    const Rect r{0, 0, 10, 10};
    dev->Clear(kClearTarget, 0x80FF0000, 1.0f, 0, &r, 1);
    Image img = Frame();
    const auto dir = std::filesystem::temp_directory_path() / ("gpu_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(WritePng(path, img));
    Image back;
    ASSERT_TRUE(ReadPng(path, back));
    std::filesystem::remove_all(dir);
    const ImageDiff d = CompareImages(back, img, 0, 0);
    EXPECT_TRUE(d.match);
    EXPECT_EQ(back.Pixel(5, 5), 0x80FF0000u);
    EXPECT_EQ(back.Pixel(20, 20), 0xFF204060u);
}

TEST_F(GpuGL, ResetResizesTheBackBuffer)
{
    PresentParams p = dev->GetPresentParams();
    p.backBufferWidth = 32;
    p.backBufferHeight = 16;
    ASSERT_TRUE(dev->Reset(p));
    EXPECT_EQ(dev->GetBackBuffer()->Width(), 32u);
    EXPECT_EQ(dev->GetBackBuffer()->Height(), 16u);
    EXPECT_EQ(dev->GetViewport().height, 16u);
    dev->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0);
    Image img = Frame();
    EXPECT_EQ(img.width, 32u);
    EXPECT_EQ(img.Pixel(31, 15), 0xFF00FF00u);
    EXPECT_TRUE(dev->Present());
}

TEST_F(GpuGL, ScissorLimitsDrawsAndClears)
{
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    dev->SetScissorRect({10, 20, 30, 40});
    dev->SetRenderState(RenderState::ScissorTestEnable, 1);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFFFF0000)));
    const Rect corner{0, 0, 15, 25};
    dev->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0, &corner, 1);
    Image img = Frame();
    EXPECT_EQ(img.Pixel(10, 20), 0xFF00FF00u);   // inside scissor and clear rectangle
    EXPECT_EQ(img.Pixel(16, 26), 0xFFFF0000u);   // scissored draw only
    EXPECT_EQ(img.Pixel(29, 39), 0xFFFF0000u);
    EXPECT_EQ(img.Pixel(30, 39), 0xFF000000u);
    EXPECT_EQ(img.Pixel(5, 5), 0xFF000000u);     // clear rectangle outside the scissor
    dev->SetRenderState(RenderState::ScissorTestEnable, 0);
    ASSERT_TRUE(Draw(*colour, *colourDecl, ColourQuad(0, 0, kW, kH, kW, kH, 0xFF0000FF)));
    EXPECT_EQ(Frame().Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(GpuGL, SamplersFilterAndAddress)
{
    // A 2 x 1 texture, red then green, drawn with u from 0 to 2 over the target.
    auto t = dev->CreateTexture(2, 1, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(t);
    const uint8_t texels[8] = {0, 0, 255, 255, 0, 255, 0, 255};
    LockedRect lr;
    ASSERT_TRUE(t->LockRect(0, lr, nullptr, 0));
    std::memcpy(lr.bits, texels, 8);
    ASSERT_TRUE(t->UnlockRect(0));
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    const ParamHandle p = tex->GetParameterBySemantic("DIFFUSETEXTURE");
    tex->SetTexture(p, t.get());
    auto quad = SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF);
    for (auto& v : quad)
        v.uv[0][0] *= 2.0f;
    struct Case {
        TextureFilter filter;
        TextureAddress address;
        uint32_t at40, at1;   // pixel x 40 (u = 1.25), pixel x 1 (u = 0.03)
    };
    const Case cases[] = {
        {TextureFilter::Point, TextureAddress::Clamp, 0xFF00FF00, 0xFFFF0000},
        {TextureFilter::Point, TextureAddress::Wrap, 0xFFFF0000, 0xFFFF0000},
        {TextureFilter::Linear, TextureAddress::Clamp, 0xFF00FF00, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SamplerDesc s;
        s.minFilter = s.magFilter = c.filter;
        s.addressU = s.addressV = c.address;
        ASSERT_TRUE(tex->SetSampler(p, s));
        ASSERT_TRUE(Draw(*tex, *spriteDecl, quad));
        Image img = Frame();
        EXPECT_TRUE(Near(img.Pixel(40, 8), c.at40, 1)) << int(c.filter) << "/" << int(c.address);
        EXPECT_TRUE(Near(img.Pixel(1, 8), c.at1, 1));
    }
    // Linear filtering blends the two texels at the middle of the first repeat (u = 0.5).
    const uint32_t mid = Frame().Pixel(16, 8);
    EXPECT_GT((mid >> 16) & 0xFF, 0x40u);
    EXPECT_GT((mid >> 8) & 0xFF, 0x40u);
}

TEST_F(GpuGL, DestroyedTexturesAndTargetsAreDroppedFromTheDevice)
{
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    auto t = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    auto rt = dev->CreateTexture(8, 8, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(t && rt);
    tex->SetTexture(0, t.get());
    ASSERT_TRUE(dev->SetRenderTarget(0, rt->GetSurfaceLevel(0)));
    t.reset();
    rt.reset();
    EXPECT_EQ(dev->GetRenderTarget(0), dev->GetBackBuffer());
    dev->SetViewport({0, 0, kW, kH, 0.0f, 1.0f});
    dev->Clear(kClearTarget, 0xFFFFFFFF, 1.0f, 0);
    // The parameter still names the destroyed texture: the draw samples no texture.
    ASSERT_TRUE(Draw(*tex, *spriteDecl, SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF)));
    EXPECT_EQ(Frame().Pixel(5, 5) & 0x00FFFFFFu, 0u);
}

// The device keeps one vertex array per declaration, buffer, stride and offset within the
// stride, and draws an offset's whole vertices through the base vertex: draws that move
// between declarations, offsets, buffers and index buffers each read their own vertices.
TEST_F(GpuGL, DrawsMovingBetweenFormatsOffsetsAndBuffersReadTheirOwnVertices)
{
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    auto white = OneTexel(*dev, 0xFFFFFFFF);
    ASSERT_TRUE(white);
    tex->SetTexture(tex->GetParameterBySemantic("DIFFUSETEXTURE"), white.get());

    // Colour quads at 0, after 8 bytes of padding (an offset inside the stride) and after
    // three whole vertices; a sprite quad in a second buffer.
    const uint32_t pad = 8;
    std::vector<uint8_t> bytes(1024, 0);
    auto put = [&](uint32_t at, const std::vector<ColourVertex>& q) {
        std::memcpy(bytes.data() + at, q.data(), q.size() * sizeof(ColourVertex));
    };
    put(0, ColourQuad(0, 0, 16, 16, kW, kH, 0xFFFF0000));
    put(64 + pad, ColourQuad(16, 0, 32, 16, kW, kH, 0xFF00FF00));
    put(64 * 3, ColourQuad(32, 0, 48, 16, kW, kH, 0xFF0000FF));
    ASSERT_TRUE(vb->Update(0, bytes.data(), uint32_t(bytes.size())));
    auto sprites = dev->CreateVertexBuffer(1024, kUsageWriteOnly, Pool::Default);
    ASSERT_TRUE(sprites);
    const auto sq = SpriteQuad(48, 0, 64, 16, kW, kH, 0xFFFFFF00);
    ASSERT_TRUE(sprites->Update(0, sq.data(), uint32_t(sq.size() * sizeof(SpriteVertex))));

    const uint16_t strip[] = {0, 1, 2, 3}, shifted[] = {4, 5, 6, 7};
    auto ibA = dev->CreateIndexBuffer(64, kUsageWriteOnly, Format::Index16, Pool::Default);
    auto ibB = dev->CreateIndexBuffer(64, kUsageWriteOnly, Format::Index16, Pool::Default);
    ASSERT_TRUE(ibA && ibB && ibA->Update(0, strip, sizeof strip) && ibB->Update(0, shifted, sizeof shifted));

    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    auto colourDraw = [&](uint32_t offset, uint32_t start) {
        dev->SetVertexDeclaration(colourDecl.get());
        dev->SetStreamSource(0, vb.get(), offset, sizeof(ColourVertex));
        colour->Begin();
        colour->BeginPass(0);
        EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, start, 2));
        colour->EndPass();
        colour->End();
    };
    auto spriteDraw = [&] {
        dev->SetVertexDeclaration(spriteDecl.get());
        dev->SetStreamSource(0, sprites.get(), 0, sizeof(SpriteVertex));
        tex->Begin();
        tex->BeginPass(0);
        EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
        tex->EndPass();
        tex->End();
    };
    auto indexedDraw = [&](IndexBuffer* ib, uint32_t offset, int32_t base, uint32_t row) {
        // The quads `row` rows of 16 pixels down, through the indices.
        dev->SetVertexDeclaration(colourDecl.get());
        dev->SetStreamSource(0, vb.get(), offset, sizeof(ColourVertex));
        dev->SetIndices(ib);
        colour->SetMatrix(colour->GetParameterBySemantic("WORLD"),
                          math::Translation(0.0f, -float(row) * 32.0f / kH, 0.0f));
        colour->Begin();
        colour->BeginPass(0);
        EXPECT_TRUE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleStrip, base, 0, 8, 0, 2));
        colour->EndPass();
        colour->End();
        colour->SetMatrix(colour->GetParameterBySemantic("WORLD"), math::Identity());
    };
    colourDraw(0, 0);
    spriteDraw();
    colourDraw(pad, 4);
    colourDraw(64 * 3, 0);
    colourDraw(64, 8);   // whole vertices of the offset and the start together: the blue quad
    indexedDraw(ibA.get(), 0, 0, 1);         // red, one row down
    indexedDraw(ibB.get(), pad, 0, 2);       // green, two rows down
    indexedDraw(ibA.get(), 64 * 2, 4, 3);    // blue, three rows down
    Image img = Frame();
    const uint32_t top[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(img.Pixel(i * 16 + 8, 8), top[i]) << "top quad " << i;
    EXPECT_EQ(img.Pixel(8, 24), 0xFFFF0000u);
    EXPECT_EQ(img.Pixel(24, 40), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(40, 56), 0xFF0000FFu);
    EXPECT_EQ(img.Pixel(56, 40), 0xFF000000u);

    // An index buffer destroyed and another made in its place (GL may hand its name out
    // again): the next indexed draw reads the new one.
    ibA.reset();
    auto ibC = dev->CreateIndexBuffer(64, kUsageWriteOnly, Format::Index16, Pool::Default);
    ASSERT_TRUE(ibC && ibC->Update(0, shifted, sizeof shifted));
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    indexedDraw(ibC.get(), 64 * 2, 0, 1);   // vertices 8..11 from the offset: blue, one row down
    img = Frame();
    EXPECT_EQ(img.Pixel(40, 24), 0xFF0000FFu);
    EXPECT_EQ(img.Pixel(8, 24), 0xFF000000u);
}

// Buffers rewritten with a discard every frame (new storage each time, while the frames
// before may still be drawing from the old): every frame draws its own vertices and indices,
// whether it writes less than the storage held or more, and a draw made before a rewrite in
// the same frame keeps what it read. The device's own buffer of joined index lists fills
// and is renewed on the way.
TEST_F(GpuGL, BuffersRewrittenEveryFrameDrawEachFramesOwnContents)
{
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    auto white = OneTexel(*dev, 0xFFFFFFFF);
    auto vertices = dev->CreateVertexBuffer(1 << 21, kUsageDynamic | kUsageWriteOnly, Pool::Default);
    auto indices = dev->CreateIndexBuffer(1 << 18, kUsageDynamic | kUsageWriteOnly, Format::Index16, Pool::Default);
    ASSERT_TRUE(white && vertices && indices);
    tex->SetTexture(0, white.get());
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
    const Rect kNowhere{0, 0, 0, 0};
    // `quads` quads piled on one 8 x 8 square at (at, at), written with a discard and drawn.
    auto drawPile = [&](uint32_t quads, float at, uint32_t argb) {
        std::vector<SpriteVertex> v;
        std::vector<uint16_t> idx;
        for (uint32_t q = 0; q < quads; ++q) {
            const auto quad = SpriteQuad(at, at, at + 8, at + 8, kW, kH, argb);
            v.insert(v.end(), quad.begin(), quad.end());
            for (const uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u})
                idx.push_back(uint16_t(q * 4 + k));
        }
        EXPECT_TRUE(vertices->Update(0, v.data(), uint32_t(v.size() * sizeof(SpriteVertex)), kLockDiscard));
        EXPECT_TRUE(indices->Update(0, idx.data(), uint32_t(idx.size() * sizeof(uint16_t)), kLockDiscard));
        dev->SetVertexDeclaration(spriteDecl.get());
        dev->SetStreamSource(0, vertices.get(), 0, sizeof(SpriteVertex));
        dev->SetIndices(indices.get());
        EXPECT_EQ(tex->Begin(), 1u);
        EXPECT_TRUE(tex->BeginPass(0));
        // Twice: the second draw joins the first, and the two go as one list of indices
        // through the device's own index buffer.
        const auto before = plat::gpu::detail::GetDrawCallStats(dev.get());
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_TRUE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, quads * 4, 0, quads * 2));
        tex->EndPass();
        tex->End();
        ASSERT_TRUE(dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0, &kNowhere, 1));   // sends the held draws
        const auto after = plat::gpu::detail::GetDrawCallStats(dev.get());
        EXPECT_EQ(after.draws - before.draws, 2u);
        EXPECT_EQ(after.calls - before.calls, 1u);
    };
    for (uint32_t frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Odd frames write past the first storage both buffers get (6,000 quads: 1.1 MB of
        // vertices, 72 KB of indices), even frames one quad.
        const uint32_t quads = frame % 2 ? 6000 : 1;
        const float at = float(frame * 2);
        const uint32_t first = colours[frame % 6], second = colours[(frame + 1) % 6];
        ASSERT_TRUE(dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0));
        drawPile(quads, at, first);
        drawPile(quads, at + 30, second);
        ASSERT_TRUE(dev->Present(nullptr));
        // Reading the target waits for the GPU; frames not read leave it still drawing
        // when the next rewrite comes.
        if (frame % 3 == 1)
            continue;
        const Image img = Frame();
        EXPECT_EQ(img.Pixel(uint32_t(at) + 4, uint32_t(at) + 4), first);
        EXPECT_EQ(img.Pixel(uint32_t(at) + 34, uint32_t(at) + 34), second);
        EXPECT_EQ(img.Pixel(uint32_t(at) + 20, uint32_t(at) + 20), 0xFF000000u);
        if (frame > 0) {   // the frame before's piles are cleared away
            EXPECT_EQ(img.Pixel(uint32_t(at) + 29, uint32_t(at) + 29), 0xFF000000u);
        }
    }
}

// Indexed draws that change nothing GL holds go to it as one call. The quads still come out
// in their order (they overlap, half transparent), each with the vertices, texture and states
// it had when it was drawn, whatever happens between them: the same picture as draws sent one
// by one (a count around each draw sends it on its own).
TEST_F(GpuGL, IndexedDrawsSentTogetherKeepTheirOrderAndWhatEachRead)
{
    std::string error;
    auto tex = dev->CreateEffect(TextureEffect(), &error);
    ASSERT_TRUE(tex) << error;
    auto texel = OneTexel(*dev, 0xFFFFFFFF);
    auto other = OneTexel(*dev, 0xFFFFFF00);
    auto ib = dev->CreateIndexBuffer(64, kUsageWriteOnly, Format::Index16, Pool::Default);
    auto query = dev->CreateOcclusionQuery();
    ASSERT_TRUE(texel && other && ib && query);
    // Lists go as one draw of their indices; strips as a multi-draw.
    const uint16_t quad[] = {0, 1, 2, 2, 1, 3, 0, 1, 2, 3};
    ASSERT_TRUE(ib->Update(0, quad, sizeof quad));
    PrimitiveType type = PrimitiveType::TriangleList;
    // Six quads stepping down and right, each overlapping the one before; vertex runs of four.
    auto quads = [](uint32_t shift) {
        const uint32_t colours[] = {0x80FF0000, 0x8000FF00, 0x800000FF, 0x80FFFFFF, 0x80FF00FF, 0x8000FFFF};
        std::vector<SpriteVertex> v;
        for (uint32_t i = 0; i < 6; ++i) {
            const float at = float(i * 8 + shift);
            auto q = SpriteQuad(at, at, at + 20, at + 20, kW, kH, colours[i]);
            v.insert(v.end(), q.begin(), q.end());
        }
        return v;
    };
    const auto first = quads(0), moved = quads(3);
    enum class Between {
        Nothing,
        VerticesRewritten,
        IndicesRewritten,
        TextureWritten,
        TextureSwapped,
        BlendChanged,
        TextureSetAgain
    };
    const uint16_t none[10] = {};   // every triangle empty
    struct Case {
        const char* name;
        Between between;   // what happens after the third draw
    };
    const Case cases[] = {
        {"nothing", Between::Nothing},
        {"the vertex buffer written again, discarding", Between::VerticesRewritten},
        {"the index buffer written again", Between::IndicesRewritten},
        {"the sampled texture written", Between::TextureWritten},
        {"another texture set", Between::TextureSwapped},
        {"another blend", Between::BlendChanged},
        {"the same texture set again", Between::TextureSetAgain},
    };
    auto draw = [&](const Case& c, bool alone) {
        EXPECT_TRUE(vb->Update(0, first.data(), uint32_t(first.size() * sizeof(SpriteVertex)), kLockDiscard));
        EXPECT_TRUE(WriteTexel(*texel, 0xFFFFFFFF));
        EXPECT_TRUE(ib->Update(0, quad, sizeof quad));
        tex->SetTexture(0, texel.get());
        dev->SetRenderState(RenderState::AlphaBlendEnable, 1);
        dev->SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
        dev->SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        const auto before = plat::gpu::detail::GetDrawCallStats(dev.get());
        for (uint32_t i = 0; i < 6; ++i) {
            dev->SetVertexDeclaration(spriteDecl.get());
            dev->SetStreamSource(0, vb.get(), i * 4 * uint32_t(sizeof(SpriteVertex)), sizeof(SpriteVertex));
            dev->SetIndices(ib.get());
            if (alone) {
                EXPECT_TRUE(dev->BeginOcclusionQuery(query.get()));
            }
            tex->Begin();
            tex->BeginPass(0);
            EXPECT_TRUE(dev->DrawIndexedPrimitive(type, 0, 0, 4, type == PrimitiveType::TriangleList ? 0 : 6, 2));
            tex->EndPass();
            tex->End();
            if (alone) {
                EXPECT_TRUE(dev->EndOcclusionQuery());
            }
            if (i != 2)
                continue;
            switch (c.between) {
            case Between::Nothing: break;
            case Between::VerticesRewritten:
                EXPECT_TRUE(vb->Update(0, moved.data(), uint32_t(moved.size() * sizeof(SpriteVertex)), kLockDiscard));
                break;
            case Between::IndicesRewritten: EXPECT_TRUE(ib->Update(0, none, sizeof none)); break;
            case Between::TextureWritten: EXPECT_TRUE(WriteTexel(*texel, 0xFF00FFFF)); break;
            case Between::TextureSwapped: tex->SetTexture(0, other.get()); break;
            case Between::BlendChanged: dev->SetRenderState(RenderState::DestBlend, uint32_t(Blend::One)); break;
            case Between::TextureSetAgain: tex->SetTexture(0, texel.get()); break;
            }
        }
        Image img = Frame();   // reading the target sends what is held
        const auto after = plat::gpu::detail::GetDrawCallStats(dev.get());
        EXPECT_EQ(after.draws - before.draws, 6u);
        return std::pair{img, after.calls - before.calls};
    };
    for (const PrimitiveType kind : {PrimitiveType::TriangleStrip, PrimitiveType::TriangleList}) {
        type = kind;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == PrimitiveType::TriangleList ? ", lists" : ", strips"));
            const auto [expected, sentAlone] = draw(c, true);
            const auto [joined, sentJoined] = draw(c, false);
            EXPECT_EQ(sentAlone, 6u);
            // What happened after the third draw ends the first call, unless it changed nothing.
            EXPECT_EQ(sentJoined, c.between == Between::Nothing || c.between == Between::TextureSetAgain ? 1u : 2u);
            ASSERT_EQ(joined.bgra.size(), expected.bgra.size());
            EXPECT_TRUE(joined.bgra == expected.bgra);
        }
    }
    // The first quads read what they had: the first quad's corner is half red, not left
    // black by vertices moved under it or darkened by the texel written after it.
    const auto [plain, plainCalls] = draw(cases[0], false);
    const auto [rewritten, rewrittenCalls] = draw(cases[1], false);
    const auto [reindexed, reindexedCalls] = draw(cases[2], false);
    const auto [written, writtenCalls] = draw(cases[3], false);
    EXPECT_TRUE(Near(plain.Pixel(1, 1), 0xBF800000, 1));   // the alpha blended too
    EXPECT_EQ(rewritten.Pixel(1, 1), plain.Pixel(1, 1));
    EXPECT_EQ(written.Pixel(1, 1), plain.Pixel(1, 1));
    EXPECT_EQ(reindexed.Pixel(1, 1), plain.Pixel(1, 1));
    EXPECT_EQ(reindexed.Pixel(50, 50), 0xFF000000u);   // the last quads named no triangle
    // The last quads read what came after: the moved last quad reaches the corner.
    EXPECT_EQ(plain.Pixel(62, 62), 0xFF000000u);
    EXPECT_NE(rewritten.Pixel(62, 62), 0xFF000000u);
}

// The device keeps what each texture unit holds and binds only what changed: uploads,
// storage made in the middle of a draw's bindings and textures trading units are all seen.
TEST_F(GpuGL, TextureUnitsFollowUploadsNewStorageAndSwaps)
{
    EffectDesc d;
    d.name = "two-textures";
    SamplerDesc point;
    point.minFilter = point.magFilter = TextureFilter::Point;
    point.addressU = point.addressV = TextureAddress::Clamp;
    d.parameters.push_back({"TexA", "DIFFUSETEXTURE", ParamType::Texture, 1, false, point});
    d.parameters.push_back({"TexB", "TEXTURE1", ParamType::Texture, 1, false, point});
    d.techniques.push_back({"main",
                            {{R"(
layout(location = PLAT_ATTR_POSITION) in vec3 inPos;
layout(location = PLAT_ATTR_TEXCOORD0) in vec2 inUv;
out vec2 uv;
void main() { uv = inUv; plat_SetPosition(vec4(inPos, 1.0)); }
)",
                              "uniform sampler2D TexA;\nuniform sampler2D TexB;\nin vec2 uv;\n"
                              "void main() { plat_Output(uv.x < 0.5 ? texture(TexA, uv) : texture(TexB, uv)); }\n",
                              {}}}});
    std::string error;
    auto two = dev->CreateEffect(d, &error);
    ASSERT_TRUE(two) << error;
    auto make = [&](uint32_t argb) { return OneTexel(*dev, argb); };
    const auto quad = SpriteQuad(0, 0, kW, kH, kW, kH, 0xFFFFFFFF);
    auto halves = [&](BaseTexture* a, BaseTexture* b) {
        two->SetTexture(0, a);
        two->SetTexture(1, b);
        EXPECT_TRUE(Draw(*two, *spriteDecl, quad));
        Image img = Frame();
        return std::pair{img.Pixel(8, 8), img.Pixel(56, 8)};
    };
    using Halves = std::pair<uint32_t, uint32_t>;
    // A texture never written gets its storage while the draw binds (and samples zeros):
    // making it may not undo the binding of the unit before it.
    auto red = make(0xFFFF0000), green = make(0xFF00FF00);
    auto unwritten = dev->CreateTexture(1, 1, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(unwritten);
    EXPECT_EQ(halves(red.get(), unwritten.get()), (Halves{0xFFFF0000, 0x00000000}));
    EXPECT_EQ(halves(red.get(), green.get()), (Halves{0xFFFF0000, 0xFF00FF00}));
    // Written again between draws (the upload binds on the active unit).
    ASSERT_TRUE(WriteTexel(*red, 0xFF0000FF));
    EXPECT_EQ(halves(red.get(), green.get()), (Halves{0xFF0000FF, 0xFF00FF00}));
    // The two trade units; then a texture that has no storage yet takes the first.
    EXPECT_EQ(halves(green.get(), red.get()), (Halves{0xFF00FF00, 0xFF0000FF}));
    auto white = make(0xFFFFFFFF);
    EXPECT_EQ(halves(white.get(), red.get()), (Halves{0xFFFFFFFF, 0xFF0000FF}));
    // A destroyed texture is dropped; another made after it (perhaps under its GL name)
    // samples its own texel.
    green.reset();
    auto grey = make(0xFF808080);
    EXPECT_EQ(halves(white.get(), grey.get()), (Halves{0xFFFFFFFF, 0xFF808080}));
}

TEST(GpuGLWindow, DeviceOnTheApplicationWindowPresents)
{
    plat::SetHeadless(false);
    plat::WindowDesc wd;
    wd.title = "gpu window test";
    wd.clientWidth = 320;
    wd.clientHeight = 180;
    const plat::WindowHandle window = plat::CreateAppWindow(wd);
    if (!window) {
        plat::SetHeadless(true);
        FL_NO_GL_CONTEXT("no off-screen window");
    }
    {
        DeviceDesc d;
        d.backend = Backend::OpenGL;
        d.window = window;
        std::string error;
        auto dev = CreateDevice(d, &error);
        if (!dev) {
            plat::DestroyWindow(window);
            plat::SetHeadless(true);
            FL_NO_GL_CONTEXT("on the window: " << error);
        }
        // A back buffer of 0 x 0 takes the window's client size.
        EXPECT_EQ(dev->GetBackBuffer()->Width(), 320u);
        EXPECT_EQ(dev->GetBackBuffer()->Height(), 180u);
        uint32_t w = 0, h = 0;
        dev->GetWindowClientSize(w, h);
        EXPECT_EQ(w, 320u);
        EXPECT_GE(GetAdapterCount(), 1u);
        EXPECT_FALSE(EnumDisplayModes(0).empty());
        EXPECT_TRUE(dev->Clear(kClearTarget, 0xFF336699, 1.0f, 0));
        const Rect letterbox{0, 10, 320, 170};
        EXPECT_TRUE(dev->Present(&letterbox));
        EXPECT_TRUE(dev->Present());
        PresentParams p;
        p.mode = WindowMode::Windowed;
        p.backBufferWidth = 640;
        p.backBufferHeight = 360;
        ASSERT_TRUE(dev->Reset(p));
        EXPECT_EQ(dev->GetBackBuffer()->Width(), 640u);
        p.mode = WindowMode::Borderless;
        p.backBufferWidth = 1280;
        p.backBufferHeight = 720;
        EXPECT_TRUE(dev->Reset(p));
        EXPECT_EQ(dev->GetBackBuffer()->Width(), 1280u);
        EXPECT_TRUE(dev->Present());
    }
    plat::DestroyWindow(window);
    plat::SetHeadless(true);
}

// A machine without GL, made on purpose: this binary run again with SDL's dummy video
// driver. A GL test then fails and says why (skips only when allowed by hand), and the
// process ends normally instead of aborting in the failed device's clean-up.
TEST(GpuGLWithoutGL, TheTestsFailWithTheReasonUnlessSkippingIsAllowed)
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const struct {
        const char* allow;
        int exitCode;
        const char* verdict;
    } cases[] = {
        {"0", 1, "[  FAILED  ] GpuGL.ClearKeepsTopLeftOriginAndViewport"},
        {"1", 0, "[  SKIPPED ] GpuGL.ClearKeepsTopLeftOriginAndViewport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("FERROLUNE_ALLOW_NO_GL=") + c.allow);
        const std::string command = std::string("SDL_VIDEODRIVER=dummy FERROLUNE_ALLOW_NO_GL=") + c.allow + " '" +
                                    self + "' --gtest_filter=GpuGL.ClearKeepsTopLeftOriginAndViewport 2>&1";
        std::FILE* child = ::popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
            output.append(buffer, got);
        const int status = ::pclose(child);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << output;
        EXPECT_NE(output.find("no off-screen OpenGL context"), std::string::npos) << output;
        EXPECT_NE(output.find(c.verdict), std::string::npos) << output;
    }
}

TEST(GpuGLWindow, TheFramesCopyOntoTheBackBufferKeepsWhatItCopied)
{
    // On a window the whole-image copy onto the back buffer waits for Present; whatever
    // touches the back buffer or the image before then must see the copy made first.
    plat::SetHeadless(false);
    plat::WindowDesc wd;
    wd.title = "gpu copy test";
    wd.clientWidth = 96;
    wd.clientHeight = 64;
    const plat::WindowHandle window = plat::CreateAppWindow(wd);
    ASSERT_TRUE(window) << "no off-screen window";
    {
        DeviceDesc d;
        d.backend = Backend::OpenGL;
        d.window = window;
        std::string error;
        auto dev = CreateDevice(d, &error);
        ASSERT_TRUE(dev) << "no OpenGL context on the window: " << error;
        Surface* back = dev->GetBackBuffer();
        auto image = dev->CreateRenderTarget(back->Width(), back->Height(), Format::A8R8G8B8, 0);
        ASSERT_TRUE(image);
        auto fill = [&](uint32_t argb) {
            ASSERT_TRUE(dev->SetRenderTarget(0, image.get()));
            ASSERT_TRUE(dev->Clear(kClearTarget, argb, 1.0f, 0));
        };
        auto backPixel = [&] {
            Image img;
            EXPECT_TRUE(dev->ReadSurface(back, img));
            return img.width ? img.Pixel(img.width / 2, img.height / 2) : 0u;
        };
        struct Step {
            const char* what;
            std::function<void()> touch;   // runs between the copy and the read-back
            uint32_t expected;
        };
        const uint32_t red = 0xFFC02010u, blue = 0xFF1030D0u;
        const Step steps[] = {
            {"read back at once", [] {}, red},
            {"the image cleared again", [&] { fill(blue); }, red},
            {"the back buffer drawn into", [&] {
                 dev->SetRenderTarget(0, back);
                 dev->Clear(kClearTarget, blue, 1.0f, 0);
             },
             blue},
            {"the image destroyed", [&] { image.reset(); }, red},
        };
        for (const Step& step : steps) {
            if (!image)
                image = dev->CreateRenderTarget(back->Width(), back->Height(), Format::A8R8G8B8, 0);
            fill(red);
            ASSERT_TRUE(dev->StretchRect(image.get(), nullptr, back, nullptr, TextureFilter::Point)) << step.what;
            step.touch();
            EXPECT_EQ(backPixel(), step.expected) << step.what;
            EXPECT_TRUE(dev->Present()) << step.what;
        }
        // Present itself takes the waiting copy; the device goes on drawing afterwards.
        image = dev->CreateRenderTarget(back->Width(), back->Height(), Format::A8R8G8B8, 0);
        ASSERT_TRUE(image);
        fill(red);
        ASSERT_TRUE(dev->StretchRect(image.get(), nullptr, back, nullptr, TextureFilter::Point));
        EXPECT_TRUE(dev->Present());
        fill(blue);
        Image img;
        EXPECT_TRUE(dev->ReadSurface(image.get(), img));
        EXPECT_EQ(img.Pixel(1, 1), blue);
    }
    plat::DestroyWindow(window);
    plat::SetHeadless(true);
}

// One device made, one full-screen quad drawn with the colour effect, its pixel and what
// the program cache did.
struct CachedDraw {
    uint32_t pixel = 0;
    plat::gpu::detail::ProgramCacheStats stats;
};

CachedDraw DrawOnFreshDevice()
{
    CachedDraw out;
    std::string error;
    auto dev = MakeGL(error);
    EXPECT_TRUE(dev) << "no off-screen OpenGL context: " << error;
    if (!dev)
        return out;
    auto e = dev->CreateEffect(ColourEffect(), &error);
    auto decl = dev->CreateVertexDeclaration(SimpleVertexLayout());
    auto vb = dev->CreateVertexBuffer(4096, kUsageDynamic, Pool::Default);
    EXPECT_TRUE(e && decl && vb) << error;
    if (!e || !decl || !vb)
        return out;
    e->SetMatrix(e->GetParameterBySemantic("WORLD"), math::Identity());
    const auto q = ColourQuad(0, 0, kW, kH, kW, kH, 0xFF40A020u);
    vb->Update(0, q.data(), uint32_t(q.size() * sizeof(ColourVertex)));
    dev->SetVertexDeclaration(decl.get());
    dev->SetStreamSource(0, vb.get(), 0, sizeof(ColourVertex));
    dev->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(e->Begin(), 1u);
    EXPECT_TRUE(e->BeginPass(0));
    EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
    e->EndPass();
    e->End();
    Image img;
    EXPECT_TRUE(dev->CaptureRenderTarget(img));
    out.pixel = img.Pixel(kW / 2, kH / 2);
    out.stats = plat::gpu::detail::GetProgramCacheStats(dev.get());
    return out;
}

TEST(GpuGLProgramCache, StoresReloadsAndRefusesBadEntries)
{
    save_test::TempDir dir;
    save_test::ScopedEnv cache("XDG_CACHE_HOME", dir.Path().c_str());
    const std::filesystem::path folder = dir.Path() / "ferrolune" / "programs";

    const CachedDraw cold = DrawOnFreshDevice();
    EXPECT_TRUE(Near(cold.pixel, 0xFF40A020u, 1));
    EXPECT_EQ(cold.stats.compiled, 1u);
    EXPECT_EQ(cold.stats.stored, 1u);
    EXPECT_EQ(cold.stats.loaded, 0u);
    std::vector<std::filesystem::path> entries;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        entries.push_back(f.path());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].extension(), ".bin");

    const CachedDraw warm = DrawOnFreshDevice();
    EXPECT_TRUE(Near(warm.pixel, 0xFF40A020u, 1));
    EXPECT_EQ(warm.stats.loaded, 1u);
    EXPECT_EQ(warm.stats.compiled, 0u);

    auto readEntry = [&] {
        std::vector<uint8_t> bytes(std::filesystem::file_size(entries[0]));
        std::FILE* f = std::fopen(entries[0].c_str(), "rb");
        EXPECT_TRUE(f && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size());
        if (f)
            std::fclose(f);
        return bytes;
    };
    const std::vector<uint8_t> good = readEntry();
    ASSERT_GT(good.size(), 64u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {{"damaged binary", good}, {"made by another driver", good},
                               {"another driver's format number", good}, {"cut short", good},
                               {"empty", {}}, {"not an entry", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'e', 'n', 't', 'r', 'y'}}};
    cases[0].bytes[48] ^= 0x01;
    cases[1].bytes[8] ^= 0x80;
    cases[2].bytes[40] ^= 0x01;
    cases[3].bytes.resize(good.size() - 7);
    for (const Case& c : cases) {
        std::FILE* f = std::fopen(entries[0].c_str(), "wb");
        ASSERT_TRUE(f) << c.what;
        if (!c.bytes.empty())
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        const CachedDraw bad = DrawOnFreshDevice();
        EXPECT_TRUE(Near(bad.pixel, 0xFF40A020u, 1)) << c.what;
        EXPECT_EQ(bad.stats.refused, 1u) << c.what;
        EXPECT_EQ(bad.stats.compiled, 1u) << c.what;
        EXPECT_EQ(bad.stats.stored, 1u) << c.what << ": the entry is written anew";
        EXPECT_EQ(readEntry(), good) << c.what;
    }
}

TEST(GpuProgramEntry, EveryChangedByteIsRefused)
{
    using namespace plat::gpu::detail;
    ProgramEntry e;
    e.driver = DriverDigest("vendor", "renderer", "4.5");
    e.sources = SourcesDigest("vertex", "fragment");
    e.format = 0x8741;
    e.binary = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<uint8_t> bytes = EncodeProgramEntry(e);
    ASSERT_EQ(bytes.size(), 48u + 9u + 16u);
    ProgramEntry back;
    ASSERT_TRUE(DecodeProgramEntry(bytes.data(), bytes.size(), e.driver, e.sources, back, nullptr));
    EXPECT_EQ(back.format, 0x8741u);
    EXPECT_EQ(back.binary, e.binary);
    // The sources are told apart where they meet: "ab" + "c" is not "a" + "bc".
    EXPECT_NE(SourcesDigest("ab", "c"), SourcesDigest("a", "bc"));
    EXPECT_FALSE(DecodeProgramEntry(bytes.data(), bytes.size(), e.driver, SourcesDigest("vertex", "other"), back,
                                    nullptr));
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> changed = bytes;
        changed[i] ^= 0x20;
        std::string why;
        EXPECT_FALSE(DecodeProgramEntry(changed.data(), changed.size(), e.driver, e.sources, back, &why))
            << "byte " << i;
        EXPECT_FALSE(why.empty()) << "byte " << i;
    }
    test_support::ExpectEveryTruncationRefused(bytes, [&](const uint8_t* data, size_t size) {
        return DecodeProgramEntry(data, size, e.driver, e.sources, back, nullptr);
    });
}

} // namespace
