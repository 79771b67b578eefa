// Frame drawing: the walk over the layers, the layer operations and the drawing of one
// node with its render states, technique and shader parameters.
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CShader.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/QX_FrameDigest.h"
#include "QXLib/Render/ResourceTable.h"
#include "platform/gpu/Gpu.h"
#include "platform/Math.h"

#include <algorithm>
#include <cstring>

namespace gpu = plat::gpu;
namespace pm = plat::math;

namespace {

using RS = gpu::RenderState;
constexpr uint32_t S(RS s) { return static_cast<uint32_t>(s); }
constexpr uint32_t B(gpu::Blend b) { return static_cast<uint32_t>(b); }
constexpr uint32_t C(gpu::Cmp c) { return static_cast<uint32_t>(c); }

// Copies 16 floats (64 bytes) bit for bit, so f must point at a whole 4x4 matrix already in the
// element order of pm::Matrix; nothing is transposed.
pm::Matrix ToMatrix(const float* f)
{
    pm::Matrix m;
    std::memcpy(m.data(), f, 64);
    return m;
}

// Unpacks 0xAARRGGBB into floats in the order red, green, blue, alpha, each from 0 to 1. For
// example 0x80FF0000 becomes {1, 0, 0, 0.502}: alpha moves from the top byte to the last element.
void ColourToVector(uint32_t argb, float out[4])
{
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
}

struct BlendEntry {
    gpu::Blend src;
    gpu::Blend dest;
    gpu::BlendOp op;
    // Constant colour for the device. It affects the result only where src or dest is
    // Blend::BlendFactor, which in the table is mode 10.
    uint32_t factor;
};

// The one place that turns a node's blend number into device values; ApplyBlend and
// BlendReadsTargetAlpha both go through it. A number without a case falls back to plain
// replacement (One, Zero), so any input gives a usable entry.
BlendEntry BlendFor(uint32_t mode)
{
    using Bl = gpu::Blend;
    const gpu::BlendOp add = gpu::BlendOp::Add;
    switch (mode) {
    case 1: return {Bl::SrcAlpha, Bl::InvSrcAlpha, add, 0xFFFFFFFFu};
    case 2:
    case 6: return {Bl::SrcAlpha, Bl::One, add, 0xFFFFFFFFu};
    case 3: return {Bl::One, Bl::InvSrcAlpha, add, 0xFFFFFFFFu};
    case 4:
    // RevSubtract takes the source term away from the target: target - source * alpha. A source of
    // 0.5 with alpha 0.5 over a target of 0.75 leaves 0.5.
    case 7: return {Bl::SrcAlpha, Bl::One, gpu::BlendOp::RevSubtract, 0xFFFFFFFFu};
    // The source term is zero, so the target is multiplied by the source colour: 0.5 under a
    // source of 0.8 becomes 0.4.
    case 5:
    case 8: return {Bl::Zero, Bl::SrcColor, add, 0xFFFFFFFFu};
    // The target is multiplied by itself and the drawn colour plays no part: 0.5 becomes 0.25.
    case 9: return {Bl::Zero, Bl::DestColor, add, 0xFFFFFFFFu};
    // The target is scaled by the constant factor, 0x80 / 255 or about 0.5 in each channel, before
    // the alpha-weighted source is added.
    case 10: return {Bl::SrcAlpha, Bl::BlendFactor, add, 0x80808080u};
    case 11: return {Bl::One, Bl::SrcAlpha, add, 0xFFFFFFFFu};
    case 12: return {Bl::Zero, Bl::Zero, add, 0xFFFFFFFFu};
    case 13: return {Bl::Zero, Bl::InvSrcAlpha, add, 0xFFFFFFFFu};
    case 14: return {Bl::Zero, Bl::SrcAlpha, add, 0xFFFFFFFFu};
    case 16: return {Bl::DestAlpha, Bl::InvSrcAlpha, add, 0xFFFFFFFFu};
    default: return {Bl::One, Bl::Zero, add, 0xFFFFFFFFu};   // 0, 15, above 16
    }
}

// Shader texture parameter, UV parameter and colour parameter of a binding type.
struct BindingTarget {
    // -1 means that the binding type has no such parameter. Callers test for it before they use a
    // value as a shader semantic.
    int32_t texture = -1;
    int32_t uv = -1;
    int32_t colour = -1;
};

// DrawNode uses this to pick the shader parameters, and DigestDrawNode to skip the bindings that
// DrawNode skips. A type with no texture parameter returns -1 in all three fields.
BindingTarget TargetFor(uint32_t type)
{
    switch (type) {
    case 1:
    case 20: return {QX_SEM_DIFFUSETEXTURE, QX_SEM_DIFFUSEUVSCROLL, -1};
    case 2: return {QX_SEM_SPECULARTEXTURE, -1, -1};
    case 3: return {QX_SEM_SHININESTEXTURE, -1, -1};
    case 10: return {QX_SEM_REFRACTIONTEXTURE, -1, -1};
    case 12: return {QX_SEM_PALETTETEXTURE, -1, -1};
    case 13: return {QX_SEM_SHADOWTEXTURE, QX_SEM_SHADOWUVSCROLL, -1};
    case 14: return {QX_SEM_SHADOWMAPTEXTURE, -1, -1};
    default:
        if (type >= 15 && type <= 19) {
            // Types 15 to 19 are five numbered extra textures. Type 17 gives k = 2 and so the
            // third texture, UV and colour semantic, which needs each of the three groups of
            // constants to be consecutive.
            const int32_t k = static_cast<int32_t>(type) - 15;
            return {QX_SEM_EXTEXTURE0 + k, QX_SEM_EXTEXTUREUV0 + k, QX_SEM_EXTEXTURECOL0 + k};
        }
        return {};
    }
}

} // namespace

// Answers from the blend table rather than from a list of modes, so it stays right when an entry
// changes. With the present entries only mode 16, whose source factor is DestAlpha, returns true.
bool QXDX_CRenderer::BlendReadsTargetAlpha(uint32_t mode)
{
    const auto reads = [](gpu::Blend b) { return b == gpu::Blend::DestAlpha || b == gpu::Blend::InvDestAlpha; };
    const BlendEntry e = BlendFor(mode);
    return reads(e.src) || reads(e.dest);
}

// ---- the state cache -----------------------------------------------------------------------

void QXDX_CRenderer::InitStateCache()
{
    // Marking each entry invalid makes the first SetState of each state reach the device whatever
    // its value; the stored zeros are not compared until then.
    for (int i = 0; i < 256; ++i) {
        m_cache[i] = 0;
        m_cacheValid[i] = false;
    }
    // These members describe blend mode 0 (One, Zero, Add) as the mode in effect. DrawNode
    // compares a node's mode with m_blendMode, so it calls ApplyBlend first when a node asks for
    // another mode.
    m_blendMode = 0;
    m_blendOp = static_cast<uint32_t>(gpu::BlendOp::Add);
    m_blendFactor = 0xFFFFFFFFu;
    m_srcBlend = B(gpu::Blend::One);
    m_destBlend = B(gpu::Blend::Zero);
    m_fogOn = 0;
    // With no buffer remembered, the next DrawNode binds its index buffer.
    m_indexBuffer = nullptr;
    m_renderToTexture = 0;
}

void QXDX_CRenderer::SetState(uint32_t state, uint32_t value)
{
    // Render states go through here so that a repeated value costs no device call. The cache is
    // right only while nothing else changes the state on the device; a shader pass can do so,
    // which is why DrawNode sends the cull mode again after a multi-pass draw. Numbers of 256 and
    // above would fall outside the arrays and are dropped.
    if (state >= 256 || !m_device)
        return;
    if (m_cacheValid[state] && m_cache[state] == value)
        return;
    m_device->SetRenderState(static_cast<RS>(state), value);
    m_cache[state] = value;
    m_cacheValid[state] = true;
}

void QXDX_CRenderer::ApplyBlend(uint32_t mode)
{
    // SetState drops what is already in effect, so the writes below cost little. Going from mode 1
    // to mode 4 sends just DestBlend = One and BlendOp = RevSubtract; the rest matches the cache.
    const BlendEntry e = BlendFor(mode);
    // Every change starts from the add operation and the full blend factor.
    SetState(S(RS::BlendOp), static_cast<uint32_t>(gpu::BlendOp::Add));
    SetState(S(RS::BlendFactor), 0xFFFFFFFFu);
    SetState(S(RS::SrcBlend), B(e.src));
    SetState(S(RS::DestBlend), B(e.dest));
    SetState(S(RS::BlendOp), static_cast<uint32_t>(e.op));
    SetState(S(RS::BlendFactor), e.factor);
    m_srcBlend = B(e.src);
    m_destBlend = B(e.dest);
    m_blendOp = static_cast<uint32_t>(e.op);
    m_blendFactor = e.factor;
    // DrawNode skips ApplyBlend while a node's mode equals this value, so it has to change
    // together with the states above.
    m_blendMode = mode;
}

void QXDX_CRenderer::ApplyRenderStates(const QX_CRenderStreamNode& node)
{
    // Fog, colour write, stencil enable, depth, alpha test, cull and fill are set anew for each
    // node, so none of them carries over from the node before. SetState filters out the repeats.
    const uint32_t flags = node.drawFlags;
    // Fog: device fog follows the renderer's switch for nodes that ask for fog.
    const int32_t fog = (node.state & 0x10) ? m_fogSwitch : 0;
    SetState(S(RS::FogEnable), static_cast<uint32_t>(fog));
    m_fogOn = fog;

    // Stencil.
    bool forceDepthNever = false;
    // Layout of the stencil word: bits 0 to 7 are the reference value, bits 8 to 15 the index of
    // the compare function, 0x10000 switches stencil on, and the bits from 0x20000 to 0x100000
    // choose the operation. 0x10301 means compare function 3 (LessEqual) with reference 1 and no
    // change to the stencil.
    const uint32_t st = node.stencil;
    // A pass that only counts in the stencil (a shadow or marker volume's faces) leaves the
    // target as it is. Its black adds nothing to the colour, but the additive blend raised
    // the target's alpha wherever a volume drawn later covered an earlier shadow's disc, so
    // captured screens (the monitor, the spotlight) and pictures showed a lighter wedge there.
    const bool countsOnly = (st & 0x10000) != 0 && (st & (0x20000 | 0x40000 | 0x80000)) != 0;
    // Set for ordinary nodes too: without the 0xF here the first node after a counting pass would
    // draw no colour.
    SetState(S(RS::ColorWriteEnable), countsOnly ? 0u : 0xFu);
    if (st & 0x10000) {
        SetState(S(RS::StencilEnable), 1);
        static const gpu::Cmp funcs[8] = {gpu::Cmp::Never,   gpu::Cmp::Less,     gpu::Cmp::Equal,        gpu::Cmp::LessEqual,
                                          gpu::Cmp::Greater, gpu::Cmp::NotEqual, gpu::Cmp::GreaterEqual, gpu::Cmp::Always};
        const uint32_t f = (st & 0xFF00) >> 8;
        if (f < 8)
            SetState(S(RS::StencilFunc), C(funcs[f]));
        SetState(S(RS::StencilRef), st & 0xFF);
        SetState(S(RS::StencilMask), 0xFF);
        gpu::StencilOp pass = gpu::StencilOp::Keep, zfail = gpu::StencilOp::Keep;
        // The operation bits are tested in this order and the first one set wins.
        if (st & 0x20000) {
            pass = zfail = gpu::StencilOp::Replace;
            // With the depth test failing at each pixel, the Replace on depth failure writes the
            // reference value over the whole shape, however near or far the scene is.
            forceDepthNever = true;
        } else if (st & 0x40000) {
            // This and the next case mirror each other. If the near side of a volume is drawn with
            // 0x40000 and the far side with 0x80000, a pixel whose scene depth lies between them
            // gets +1 from the near side passing and +1 from the far side failing. In front of or
            // behind both sides, the two steps cancel to 0.
            pass = gpu::StencilOp::Incr;
            zfail = gpu::StencilOp::Decr;
        } else if (st & 0x80000) {
            pass = gpu::StencilOp::Decr;
            zfail = gpu::StencilOp::Incr;
        } else if (st & 0x100000) {
            // Writes the reference value whether the depth test passes or fails, but keeps the
            // node's own depth function and its colour output, unlike 0x20000.
            pass = zfail = gpu::StencilOp::Replace;
        }
        SetState(S(RS::StencilPass), static_cast<uint32_t>(pass));
        SetState(S(RS::StencilZFail), static_cast<uint32_t>(zfail));
        SetState(S(RS::StencilFail), static_cast<uint32_t>(gpu::StencilOp::Keep));
    } else {
        SetState(S(RS::StencilEnable), 0);
    }

    // Depth test and function, depth write.
    if (forceDepthNever) {
        // The test has to be switched on for Never to reject anything, so the node's own depth-off
        // flag is ignored here.
        SetState(S(RS::ZEnable), 1);
        SetState(S(RS::ZFunc), C(gpu::Cmp::Never));
    } else {
        SetState(S(RS::ZEnable), (flags & 0x10000000u) ? 0 : 1);
        // LessEqual lets a surface drawn again at the same depth show. Of the two flags that
        // replace it, 0x40000000 (Always) wins over 0x80000000 when both are set.
        gpu::Cmp func = gpu::Cmp::LessEqual;
        if (flags & 0x40000000u)
            func = gpu::Cmp::Always;
        else if (flags & 0x80000000u)
            func = gpu::Cmp::GreaterEqual;
        SetState(S(RS::ZFunc), C(func));
    }
    SetState(S(RS::ZWriteEnable), (flags & 0x20000000u) ? 0 : 1);

    // Alpha test, cull, fill.
    SetState(S(RS::AlphaTestEnable), (flags & 0x4000000u) ? 0 : 1);
    gpu::Cull cull = gpu::Cull::None;
    // 0x40000 wins if both cull flags are set; with neither, both sides of a triangle are drawn.
    if (flags & 0x40000u)
        cull = gpu::Cull::CW;
    else if (flags & 0x8000000u)
        cull = gpu::Cull::CCW;
    SetState(S(RS::CullMode), static_cast<uint32_t>(cull));
    // Bits 4 to 7 are one field, not separate flags. DrawNode reads the same field for the
    // technique, where 16, 32 and 48 add an offset; the wireframe value 80 adds none.
    SetState(S(RS::FillMode), static_cast<uint32_t>((flags & 0xF0u) == 80 ? gpu::Fill::Wireframe : gpu::Fill::Solid));
}

// ---- layers --------------------------------------------------------------------------------

int QXDX_CRenderer::DrawAllLayers()
{
    if (!m_device)
        return 1;
    // The layers are drawn into the offscreen surface; the back buffer is bound again only after
    // the last of them.
    m_device->SetRenderTarget(0, m_offscreen.get());
    m_device->SetDepthStencilSurface(m_offscreenDepth.get());
    m_renderToTexture = 0;
    SetViewport(0, 0, m_settings.targetWidth, m_settings.targetHeight, 0.0f, 1.0f);
    if (m_present)
        m_device->Clear(gpu::kClearTarget | gpu::kClearZBuffer | gpu::kClearStencil, m_settings.clearColour, 1.0f, 0);
    if (m_lineAntialias) {
        SetState(S(RS::AntialiasedLineEnable), 1);
        SetState(S(RS::MultisampleAntialias), (m_present && m_present->multisample) ? 1 : 0);
        SetState(S(RS::MultisampleMask), 0x7FFFFFFFu);
    } else {
        SetState(S(RS::AntialiasedLineEnable), 0);
        SetState(S(RS::MultisampleAntialias), 0);
    }
    // Both plans are made before the first layer is drawn because DrawLayer and DrawNode consult
    // them node by node. They hold for this frame only and are cleared after the walk.
    PlanStencilAreas();
    PlanAlphaOnlyDraws();
    // The order ends at the first -1 or at its capacity, whichever comes first. The result of
    // DrawLayer is not looked at, so a layer that stops early does not keep the later ones from
    // being drawn.
    const int32_t* order = GetLayerOrder();
    for (int32_t i = 0; order && i < GetOrderCapacity() && order[i] != -1; ++i)
        DrawLayer(order[i]);
    // A count or a conditional block a frame left open ends with the frame (no-ops otherwise).
    m_device->EndConditionalDraws();
    m_device->EndOcclusionQuery();
    ResetLayerOrder();
    m_stencilAreas.clear();
    m_alphaLeftOut.clear();
    if (m_backBuffer)
        m_device->SetRenderTarget(0, m_backBuffer);
    m_device->SetDepthStencilSurface(m_backDepth);
    return 1;
}

int QXDX_CRenderer::DrawLayer(int32_t layer)
{
    // BeginLayer sets the position that NextNode then advances, so the nodes run strictly in list
    // order. A return of 0 drops the rest of this layer; 1 means that the list was walked to its
    // end.
    BeginLayer(layer);
    while (QX_CRenderStreamNode* n = NextNode()) {
        switch (n->kind) {
        case QX_NODE_DRAW:
            // The break leaves the switch, not the loop: the node is passed over and the walk goes
            // on.
            if (n->alphaOnly != 0 && AlphaOnlyLeftOut(n))
                break;
            if (!DrawNode(n))
                return 0;
            break;
        case QX_NODE_COPY_SCREEN: {
            // Two lookups: the parameter picks a post-effect slot and the slot holds the handle of
            // a texture list. Either may be missing. The type is checked before the cast because
            // only a 2D texture may be treated as gpu::Texture here.
            const int32_t* slot = GetPostEffectSlot(static_cast<int32_t>(n->param));
            QX_CTextureList* list = slot ? TextureListManager::GetInstance()->GetTextureList(*slot) : nullptr;
            gpu::BaseTexture* tex = list ? list->GetD3DTexture() : nullptr;
            gpu::Surface* surface = (tex && tex->Type() == gpu::TextureType::Texture2D)
                                        ? static_cast<gpu::Texture*>(tex)->GetSurfaceLevel(0)
                                        : nullptr;
            if (!surface)
                return 0;
            // The source is always the offscreen surface, also while a texture is the render
            // target. With no rectangles given, the whole picture is scaled to the size of the
            // texture.
            m_device->StretchRect(m_offscreen.get(), nullptr, surface, nullptr, gpu::TextureFilter::Linear);
            break;
        }
        case QX_NODE_NOP: break;
        case QX_NODE_CLEAR_DEFAULT:
        case QX_NODE_CLEAR_COLOUR:
            if (m_present) {
                // While a texture is the target no depth-stencil surface is bound, so the clear is
                // limited to the colour.
                const uint32_t what = m_renderToTexture ? uint32_t(gpu::kClearTarget)
                                                        : uint32_t(gpu::kClearTarget | gpu::kClearZBuffer | gpu::kClearStencil);
                m_device->Clear(what, n->kind == QX_NODE_CLEAR_DEFAULT ? m_settings.clearColour : n->param, 1.0f, 0);
            }
            break;
        case QX_NODE_CLEAR_DEPTH:
            if (!m_renderToTexture)
                m_device->Clear(gpu::kClearZBuffer, 0, 1.0f, 0);
            break;
        case QX_NODE_CLEAR_STENCIL:
            if (!m_renderToTexture)
                m_device->Clear(gpu::kClearStencil, 0, 1.0f, 0);
            break;
        case QX_NODE_SYSTEM_TEXT:
            if (QXDX_TextService* text = QXDX_GetTextService())
                text->DrawSystemText(*this, *n);
            break;
        case QX_NODE_SET_TARGET: {
            const int32_t* slot = GetPostEffectSlot(static_cast<int32_t>(n->param));
            QX_CTextureList* list = slot ? TextureListManager::GetInstance()->GetTextureList(*slot) : nullptr;
            gpu::BaseTexture* tex = list ? list->GetD3DTexture() : nullptr;
            gpu::Surface* surface = (tex && tex->Type() == gpu::TextureType::Texture2D)
                                        ? static_cast<gpu::Texture*>(tex)->GetSurfaceLevel(0)
                                        : nullptr;
            if (!surface || !m_device->SetRenderTarget(0, surface))
                return 0;
            // Draws into the texture have no depth or stencil behind them. m_renderToTexture, set
            // below, tells the clear operations about it.
            m_device->SetDepthStencilSurface(nullptr);
            SetViewport(0, 0, static_cast<uint32_t>(list->GetWidth()), static_cast<uint32_t>(list->GetHeight()), 0.0f,
                        1.0f);
            m_renderToTexture = 1;
            break;
        }
        case QX_NODE_BEGIN_QUERY:
            // A slot's query is made the first time a frame counts with it.
            if (n->param < QX_QUERY_SLOTS) {
                auto& q = m_queries[n->param];
                if (!q)
                    q = m_device->CreateOcclusionQuery();
                m_device->BeginOcclusionQuery(q.get());
            }
            break;
        case QX_NODE_END_QUERY: m_device->EndOcclusionQuery(); break;
        case QX_NODE_IF_ANY_SAMPLES:
        case QX_NODE_IF_NO_SAMPLES:
            // A slot that never counted leaves the block in effect, as the device does.
            if (n->param < QX_QUERY_SLOTS && m_queries[n->param])
                m_device->BeginConditionalDraws(m_queries[n->param].get(), n->kind == QX_NODE_IF_ANY_SAMPLES
                                                                                ? gpu::DrawCondition::AnySamples
                                                                                : gpu::DrawCondition::NoSamples);
            break;
        case QX_NODE_END_CONDITION: m_device->EndConditionalDraws(); break;
        case QX_NODE_RESTORE_TARGET:
            // Undoes QX_NODE_SET_TARGET in full. Target, depth surface, viewport and flag belong
            // together: with the flag left at 1, later clears would pass over depth and stencil.
            m_device->SetRenderTarget(0, m_offscreen.get());
            m_device->SetDepthStencilSurface(m_offscreenDepth.get());
            SetViewport(0, 0, m_settings.targetWidth, m_settings.targetHeight, 0.0f, 1.0f);
            m_renderToTexture = 0;
            break;
        default: break;
        }
    }
    return 1;
}

// A return of 0 makes DrawLayer give up the rest of the layer: no device, unusable buffers or a
// failed device call. A node that merely has nothing to show (no primitives, no shader, no texture
// for a type 20 binding) returns 1 so that the nodes after it are still drawn.
int QXDX_CRenderer::DrawNode(QX_CRenderStreamNode* node)
{
    if (!m_device || !node)
        return 0;
    VertexBufferManager* vbm = VertexBufferManager::GetInstance();
    const VertexBufferManager::Allocation* va = vbm->GetAllocation(node->vertexAlloc);
    const VertexBufferManager::Allocation* ia = vbm->GetAllocation(node->indexAlloc);
    if (!va || !ia)
        return 0;
    auto* vb = static_cast<QXDX_CBaseVertexBuffer*>(vbm->GetBuffer(va->buffer));
    auto* ib = static_cast<QXDX_CBaseVertexBuffer*>(vbm->GetBuffer(ia->buffer));
    // The static casts to device vertex and index buffers below check nothing at run time, so the
    // kind of each buffer has to be settled here.
    if (!vb || !ib || vb->IsIndexBuffer() || !ib->IsIndexBuffer() || !vb->GetDeviceBuffer() || !ib->GetDeviceBuffer())
        return 0;

    // 1. Vertices and indices.
    const uint32_t stride = static_cast<uint32_t>(vb->GetStride());
    // The stream starts at the run's first vertex, in bytes: first = 100 with a stride of 32 gives
    // 3200. The indices therefore count from the start of the run, and the draw call passes 0 as
    // its base vertex.
    if (!m_device->SetStreamSource(0, static_cast<gpu::VertexBuffer*>(vb->GetDeviceBuffer()),
                                   static_cast<uint32_t>(va->first) * stride, stride))
        return 0;
    auto* indices = static_cast<gpu::IndexBuffer*>(ib->GetDeviceBuffer());
    // The index buffer is remembered like a render state, so neighbouring nodes that share one
    // bind it once.
    if (indices != m_indexBuffer) {
        m_device->SetIndices(indices);
        m_indexBuffer = indices;
    }

    // 2. Primitive type and count.
    const int32_t n = ia->count;
    // The count is in primitives, not indices: 6 indices make 4 triangles as a strip or a fan and
    // 2 as a list.
    gpu::PrimitiveType type;
    int32_t count;
    switch (node->primitive) {
    case QX_PRIM_TRIANGLE_STRIP:
        type = gpu::PrimitiveType::TriangleStrip;
        count = n - 2;
        break;
    case QX_PRIM_TRIANGLE_LIST:
        type = gpu::PrimitiveType::TriangleList;
        count = n / 3;
        break;
    case QX_PRIM_TRIANGLE_FAN:
        type = gpu::PrimitiveType::TriangleFan;
        count = n - 2;
        break;
    case QX_PRIM_LINE_STRIP:
        type = gpu::PrimitiveType::LineStrip;
        count = n - 1 > 1 ? n - 1 : 1;
        break;
    default:
        type = gpu::PrimitiveType::LineList;
        // This first value is cut down by the check after the switch: 8 indices give 6 here and
        // then 4 lines, 2 indices give 1, and 0 or 1 index ends at 0 and draws nothing.
        count = n - 2 > 1 ? n - 2 : 1;
        break;
    }
    // A line list of n indices draws n / 2 lines; never more than the indices hold.
    if (type == gpu::PrimitiveType::LineList && count > n / 2)
        count = n / 2;
    // Leaves before the blend mode or the shader is touched, so an empty node has no effect on
    // later ones.
    if (count <= 0)
        return 1;

    // 3. Blend mode.
    if ((node->state & 0x2000000u) && node->blend != m_blendMode)
        ApplyBlend(node->blend);

    // 4. Camera and shader.
    const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(node->camera);
    // This flag overrides the node's own shader number with 14 and feeds that shader the clock.
    // DigestDrawNode repeats the choice and must stay in step with it.
    const bool shining = (node->state & 0x20000000u) != 0;
    QX_CShader* shader = ShaderManager::GetInstance()->GetShader(GetShaderSlot(shining ? 14 : node->shader));
    if (!shader)
        return 1;
    if (shining) {
        const float clock = GetShaderClock();
        shader->SetFloat(QX_SEM_TIMER, &clock);
    }

    // 5. Technique.
    int32_t technique = 0;
    if ((node->drawFlags & 1u) || (node->state & 0x8u))
        technique = 4;
    switch (node->drawFlags & 0x30000u) {
    case 0x10000u: technique = 4; break;
    case 0x20000u: technique = 8; break;
    case 0x30000u: technique = 12; break;
    default: break;
    }
    switch (node->drawFlags & 0xF0u) {
    case 16: technique += 1; break;
    case 32: technique += 2; break;
    case 48: technique += 3; break;
    default: break;
    }

    // 6. Matrices.
    // Built only for the nodes that ask for a product (most 2D nodes set the world alone).
    if (node->state & 0x1000u)
        shader->SetMatrix(QX_SEM_WORLD, node->world);
    // 0x1E000 is the union of the four bits tested inside, so a new matrix bit has to be added to
    // this mask as well.
    if (node->state & 0x1E000u) {
        const pm::Matrix world = ToMatrix(node->world);
        // Without a camera, view and projection are identity, and the combined product is then the
        // world matrix alone.
        const pm::Matrix view = camera ? ToMatrix(camera->view) : pm::Identity();
        const pm::Matrix proj = camera ? ToMatrix(camera->projection) : pm::Identity();
        if (node->state & 0x2000u)
            shader->SetMatrix(QX_SEM_WORLDVIEW, pm::Multiply(world, view).data());
        // The order of the factors matters: world is applied first, then view, then projection.
        if (node->state & 0x4000u)
            shader->SetMatrix(QX_SEM_WORLDVIEWPROJECTION, pm::Multiply(pm::Multiply(world, view), proj).data());
        if (node->state & 0x8000u)
            shader->SetMatrix(QX_SEM_PROJECTION, proj.data());
        if (node->state & 0x10000u) {
            shader->SetMatrix(QX_SEM_VIEW, view.data());
            const pm::Matrix vi = camera ? ToMatrix(camera->viewInverse) : pm::Identity();
            shader->SetMatrix(QX_SEM_VIEWI, vi.data());
        }
    }

    // 7. Skinning.
    if ((node->state & 0x20000u) && node->request >= 0)
        if (QXDX_ModelService* models = QXDX_GetModelService())
            models->SetSkinning(*this, *node, *shader);

    // 8. Textures.
    for (int32_t i = 0; i < node->bindingCount && i < QX_CRenderStreamNode::kMaxBindings; ++i) {
        const QX_TextureBinding& b = node->bindings[i];
        // The type word is split in two: 0x010C is binding type 12, the palette, with upload flag
        // 0x100.
        const uint32_t bindingType = b.type & 0xFFu;
        // The high byte goes to the texture operation in place: it is the upload flags a
        // dynamic list decodes with (a palette's 0x100 and 0x200 make entries 0 and 255
        // transparent). Shifted down it read as other bits, and a palette brought in at draw
        // time had its transparent entries opaque.
        const uint32_t samplerFlags = b.type & 0xFF00u;
        // A type 20 binding without a texture cancels the whole node, not just the binding, and
        // still counts as success.
        if (bindingType == 20 && b.texture == 0)
            return 1;
        const BindingTarget t = TargetFor(bindingType);
        // Types without a texture parameter are passed over; DigestDrawNode does the same.
        if (t.texture < 0)
            continue;
        shader->SetTexture(t.texture, b.texture, b.index, samplerFlags);
        // Binding type 2, the specular texture, also supplies the camera's eye position to the
        // shader.
        if (bindingType == 2 && camera)
            shader->SetFloat3(QX_SEM_VIEWPOSITION, camera->eye);
        if ((node->state & 0x800000u) && t.uv >= 0)
            shader->SetVector(t.uv, b.uv);
        if (t.colour >= 0) {
            float c[4];
            ColourToVector(b.colour, c);
            shader->SetVector(t.colour, c);
        }
    }

    // 9. Fog, stencil, depth, alpha test, cull, fill.
    if (node->state & 0x10u)
        shader->SetFloat2(QX_SEM_FOG, node->fog);
    // Must come before the passes: it leaves this node's cull mode in m_cache, which is sent again
    // after a multi-pass draw.
    ApplyRenderStates(*node);

    // 10. Colours and extra values.
    float v[4];
    if (node->state & 0x40000u) {
        ColourToVector(node->addColour, v);
        shader->SetVector(QX_SEM_ADDCOLOR, v);
    }
    if (node->state & 0x20u)
        shader->SetVector(42, node->shaderVector);
    if (node->state & 0x80000u) {
        // The count is limited to the array's size, so a larger value in the node cannot read past
        // extraColours; a negative one sets nothing.
        const int32_t k = node->extraColourCount < QX_CRenderStreamNode::kMaxExtraColours ? node->extraColourCount
                                                                                           : QX_CRenderStreamNode::kMaxExtraColours;
        for (int32_t i = 0; i < k; ++i) {
            ColourToVector(node->extraColours[i], v);
            shader->SetVector(QX_SEM_EXCOLOR0 + i, v);
        }
    }
    if (node->state & 0x100000u)
        shader->SetVector(QX_SEM_EXPOSITION, node->exPosition);
    if (node->state & 0x200000u)
        shader->SetVector(QX_SEM_EXANGLE, node->exAngle);
    if (node->state & 0x400000u)
        shader->SetVector(QX_SEM_EXSCALE, node->exScale);

    // 11. Draw every pass; a stencil-only pass only where a later draw reads the stencil.
    const StencilArea* area = (node->stencil & 0x10000u) && !m_stencilAreas.empty() ? FindStencilArea(node) : nullptr;
    if (area) {
        // Limits the draw to the planned rectangle. Other nodes do not set the scissor test
        // themselves, so it is switched off again after the passes; otherwise they would be
        // clipped to this area.
        m_device->SetScissorRect({area->left, area->top, area->right, area->bottom});
        SetState(S(RS::ScissorTestEnable), 1);
    }
    shader->Begin(technique);
    const uint32_t passes = shader->GetPassCount();
    int ok = 1;
    // A failed draw ends the loop, but EndPass and End still run, so each begin call has its
    // matching end.
    for (uint32_t p = 0; p < passes && ok; ++p) {
        shader->BeginPass(p);
        if (!m_device->DrawIndexedPrimitive(type, 0, 0, static_cast<uint32_t>(va->count),
                                            static_cast<uint32_t>(ia->first), static_cast<uint32_t>(count)))
            ok = 0;
        shader->EndPass();
    }
    shader->End();
    if (area)
        SetState(S(RS::ScissorTestEnable), 0);
    if (passes > 1) {
        // A pass may have set its own cull mode: send the cached one again.
        m_device->SetRenderState(RS::CullMode, m_cache[S(RS::CullMode)]);
    }
    return ok;
}

// ---- idle frames ---------------------------------------------------------------------------

namespace {

// Adds where the run lies and, for data written this frame, its bytes. A run that does not fit its
// buffer contributes its position only, so nothing outside the buffer is read.
void AddVertexRun(QX_FrameDigest& d, const VertexBufferManager& vbm, const VertexBufferManager::Allocation* a)
{
    if (a == nullptr) {
        // A missing allocation still leaves a mark in the digest, so a node that loses its
        // vertices does not look unchanged.
        d.AddWord(~0ull);
        return;
    }
    d.AddValue(a->buffer);
    d.AddValue(a->first);
    d.AddValue(a->count);
    const QX_CVertexBuffer* vb = vbm.GetBuffer(a->buffer);
    // The sum is made in 64 bits so that a large first and count cannot overflow and slip past the
    // limit.
    if (vb == nullptr || vb->GetData() == nullptr || a->first < 0 || a->count <= 0 ||
        int64_t(a->first) + a->count > vb->GetCapacity())
        return;
    // Elements kept from an earlier frame (a stage's models) reach the device only through
    // a commit, which the manager's generation counts; this frame's are read as written.
    if (int64_t(a->first) + a->count <= vb->GetMark())
        return;
    // Reached also by a run that straddles the mark, which is then read whole. With a mark of
    // 1000, a run of 100 from 900 is skipped above, while one of 101 is read.
    const size_t stride = size_t(vb->GetStride());
    d.Add(vb->GetData() + size_t(a->first) * stride, size_t(a->count) * stride);
}

} // namespace

bool QXDX_CRenderer::DigestFrame(QX_FrameDigest& d)
{
    // Digests what the frame's drawing depends on, so that two frames with the same picture give
    // the same value. A false result means that some content could not be digested, and the value
    // collected so far must not be used. Whatever new input the drawing code reads has to be added
    // here or in the node functions, or a changed frame would pass for an idle one.
    const VertexBufferManager& vbm = *VertexBufferManager::GetInstance();
    // Stands in for the contents of kept vertices, which AddVertexRun does not read.
    d.AddWord(vbm.GetKeptGeneration());
    d.AddValue(m_settings.targetWidth);
    d.AddValue(m_settings.targetHeight);
    d.AddValue(m_settings.clearColour);
    d.AddValue(m_fogSwitch);
    d.AddValue(m_lineAntialias);
    d.AddValue(m_present != nullptr ? m_present->multisample : 0u);
    d.AddValue(m_windowMode);
    d.Add(m_letterbox, sizeof m_letterbox);
    d.AddValue(m_presentLetterbox);
    d.AddValue(m_stretchLetterbox);
    d.AddValue(m_backBuffer != nullptr ? m_backBuffer->Width() : 0u);
    d.AddValue(m_backBuffer != nullptr ? m_backBuffer->Height() : 0u);
    float ow = 0.0f, oh = 0.0f;
    GetOutputSize(&ow, &oh);
    d.AddValue(ow);
    d.AddValue(oh);
    // The whole slot tables go in because nodes name slots: pointing a slot elsewhere changes the
    // picture though no node has changed.
    d.Add(m_shaderSlots.data(), m_shaderSlots.size() * sizeof(int32_t));
    d.Add(m_postEffectSlots.data(), m_postEffectSlots.size() * sizeof(int32_t));
    // Notes for this one pass, filled by the node functions: the texture handles written so far,
    // and which cameras are already in the digest. The max keeps a negative count from becoming a
    // huge size in the cast.
    m_restWritten.clear();
    m_restCameras.assign(static_cast<size_t>(std::max(0, CameraManager::GetInstance()->GetCount())), 0);

    const int32_t* order = GetLayerOrder();
    for (int32_t i = 0; order && i < GetOrderCapacity() && order[i] != -1; ++i) {
        d.AddValue(order[i]);
        const QX_LooseList* layer = GetLayer(order[i]);
        // Follows the list links directly instead of using BeginLayer and NextNode, so the drawing
        // walk's position is left alone.
        for (const QX_ListNode* n = layer != nullptr ? layer->head : nullptr; n != nullptr; n = n->next) {
            // DigestNode looks one node ahead to see whether a clear follows a change of target.
            // The last node of a layer gets null, so a clear that opens the next layer does not
            // count.
            const QX_ListNode* next = n->next;
            if (!DigestNode(*static_cast<const QX_CRenderStreamNode*>(n),
                            next != nullptr ? static_cast<const QX_CRenderStreamNode*>(next) : nullptr, d))
                return false;
        }
    }
    return true;
}

bool QXDX_CRenderer::DigestNode(const QX_CRenderStreamNode& n, const QX_CRenderStreamNode* next, QX_FrameDigest& d)
{
    // Kind and parameter are enough for the clear, query and condition nodes, which end in the
    // default case.
    d.AddValue(n.kind);
    d.AddValue(n.param);
    switch (n.kind) {
    case QX_NODE_DRAW: return DigestDrawNode(n, d);
    case QX_NODE_COPY_SCREEN:
    case QX_NODE_SET_TARGET: {
        const int32_t* slot = GetPostEffectSlot(static_cast<int32_t>(n.param));
        const int32_t handle = slot != nullptr ? *slot : -1;
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
        d.AddValue(handle);
        // The serial goes in beside the handle, so a list with another serial under the same
        // handle changes the digest.
        d.AddValue(list != nullptr ? list->GetSerial() : 0u);
        // A copy of the screen covers the whole texture, and so does a target cleared first;
        // drawing into a target left as it was reads what an earlier frame drew there.
        const bool whole = n.kind == QX_NODE_COPY_SCREEN ||
                           (next != nullptr && (next->kind == QX_NODE_CLEAR_COLOUR || next->kind == QX_NODE_CLEAR_DEFAULT));
        // The old contents have to be digested before the handle is noted below; afterwards
        // DigestImage would take the texture as drawn in this frame and leave them out.
        if (!whole && list != nullptr && !DigestImage(*list, handle, 0, d))
            return false;
        m_restWritten.push_back(handle);
        return true;
    }
    case QX_NODE_SYSTEM_TEXT: {
        QXDX_TextService* text = QXDX_GetTextService();
        // Without a text service DrawLayer draws nothing for this node, so there is nothing more
        // to add.
        return text == nullptr || text->DigestSystemText(*this, n, d);
    }
    default: return true;
    }
}

bool QXDX_CRenderer::DigestImage(QX_CTextureList& list, int32_t handle, int32_t index, QX_FrameDigest& d) const
{
    // What was drawn into a texture earlier in this frame follows from nodes already in the
    // digest, so a fixed word replaces its pixels. The match is by handle alone and covers each
    // index of the list.
    for (int32_t written : m_restWritten)
        if (written == handle) {
            d.AddWord(0x5752495454454Eull);   // drawn earlier in this frame
            return true;
        }
    return list.DigestImage(index, d);
}

// Follows DrawNode step by step, with the same conditions and limits, and adds what each step
// reads.
bool QXDX_CRenderer::DigestDrawNode(const QX_CRenderStreamNode& n, QX_FrameDigest& d)
{
    // The words DrawNode reads, gathered so that they go into the digest in one piece.
    struct Words {
        uint32_t drawFlags, blend, state, alphaOnly;
        int32_t request;
        uint32_t modelWord2, modelWord3;
        int32_t bindingCount, shader, camera, primitive;
        uint32_t stencil, addColour;
        float world[16], exPosition[4], exAngle[4], exScale[4], fog[2], shaderVector[4];
        int32_t colours;
        uint32_t extraColours[QX_CRenderStreamNode::kMaxExtraColours];
    } w;
    // Proves that the struct has no padding: 13 single words, then the arrays and the colour
    // count. Padding bytes would hold leftover values, and equal nodes could then give different
    // digests.
    static_assert(sizeof(Words) == (13 + 16 + 3 * 4 + 2 + 4 + 1 + QX_CRenderStreamNode::kMaxExtraColours) * 4);
    w.drawFlags = n.drawFlags;
    w.blend = n.blend;
    w.state = n.state;
    w.alphaOnly = n.alphaOnly;
    w.request = n.request;
    w.modelWord2 = n.modelWord2;
    w.modelWord3 = n.modelWord3;
    w.bindingCount = n.bindingCount;
    w.shader = n.shader;
    w.camera = n.camera;
    w.primitive = n.primitive;
    w.stencil = n.stencil;
    w.addColour = n.addColour;
    std::memcpy(w.world, n.world, sizeof w.world);
    std::memcpy(w.exPosition, n.exPosition, sizeof w.exPosition);
    std::memcpy(w.exAngle, n.exAngle, sizeof w.exAngle);
    std::memcpy(w.exScale, n.exScale, sizeof w.exScale);
    std::memcpy(w.fog, n.fog, sizeof w.fog);
    std::memcpy(w.shaderVector, n.shaderVector, sizeof w.shaderVector);
    // The clamp also bounds the memcpy below, where a negative count would turn into a huge size.
    w.colours = std::clamp(n.extraColourCount, 0, int32_t(QX_CRenderStreamNode::kMaxExtraColours));
    // Colours past the count are not drawn: they go in as zeros.
    std::memset(w.extraColours, 0, sizeof w.extraColours);
    std::memcpy(w.extraColours, n.extraColours, size_t(w.colours) * sizeof(uint32_t));
    d.AddValue(w);

    const VertexBufferManager& vbm = *VertexBufferManager::GetInstance();
    AddVertexRun(d, vbm, vbm.GetAllocation(n.vertexAlloc));
    AddVertexRun(d, vbm, vbm.GetAllocation(n.indexAlloc));

    const bool shining = (n.state & 0x20000000u) != 0;
    d.AddValue(GetShaderSlot(shining ? 14 : n.shader));
    // The clock goes in only for a node that uses it. Added for each node, it would make every
    // frame differ as time runs on.
    if (shining)
        d.AddValue(GetShaderClock());
    // A camera's matrices are added at its first use in the frame; later nodes are covered by the
    // camera number among their words. The range check keeps an unknown number from indexing
    // outside m_restCameras.
    if (n.camera >= 0 && size_t(n.camera) < m_restCameras.size() && m_restCameras[size_t(n.camera)] == 0) {
        m_restCameras[size_t(n.camera)] = 1;
        if (const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(n.camera)) {
            d.Add(camera->view, sizeof camera->view);
            d.Add(camera->viewInverse, sizeof camera->viewInverse);
            d.Add(camera->projection, sizeof camera->projection);
            d.Add(camera->eye, sizeof camera->eye);
        }
    }
    if ((n.state & 0x20000u) && n.request >= 0) {
        QXDX_ModelService* models = QXDX_GetModelService();
        if (models != nullptr && !models->DigestSkinning(n, d))
            return false;
    }
    static_assert(sizeof(QX_TextureBinding) == 28, "a binding goes into the digest whole, without padding");
    for (int32_t i = 0; i < n.bindingCount && i < QX_CRenderStreamNode::kMaxBindings; ++i) {
        const QX_TextureBinding& b = n.bindings[i];
        // Texture, index, flags, UV and colour go in together, before the type is looked at, so a
        // change in a binding that is not drawn also changes the digest.
        d.AddValue(b);
        if (TargetFor(b.type & 0xFFu).texture < 0)
            continue;
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(b.texture);
        if (list == nullptr)
            d.AddWord(0);
        else if (!DigestImage(*list, b.texture, b.index, d))
            return false;
    }
    return true;
}
