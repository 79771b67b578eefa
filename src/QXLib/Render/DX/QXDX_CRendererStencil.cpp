// Stencil-only passes drawn where the stencil is read. A shadow or marker volume's mark and
// cut passes write nothing but the stencil (colour writes off, no depth write), and what
// they write matters only where a later draw of the frame tests the stencil before it is
// cleared. On a software rasteriser every pixel a volume covers is shaded: the player rings'
// tubes reach far above and below the court, so their two passes covered about a quarter of
// the screen each to mark the small disc the ring is then drawn in. Each such pass is drawn
// scissored to the bounding rectangle of the later stencil reads (an empty one when nothing
// reads); the stencil then holds the same values everywhere a read looks, so the picture is
// the same.
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pm = plat::math;

namespace {

constexpr uint32_t kStencilOn = 0x10000u;
constexpr uint32_t kStencilCounts = 0x20000u | 0x40000u | 0x80000u;
constexpr uint32_t kStencilReplaceNoDepth = 0x20000u;
constexpr uint32_t kFuncAlways = 7;
constexpr uint32_t kNoDepthWrite = 0x20000000u;
// Shaders whose vertex program places a vertex by the world-view-projection alone (or skins
// it by its weights): the engine's model shaders.
constexpr int32_t kModelShaders[] = {2, 3, 13, 14};
constexpr uint32_t kStateWorldViewProjection = 0x4000u;
constexpr uint32_t kStateShining = 0x20000000u;
constexpr uint32_t kStateSkinned = 0x20000u;
constexpr size_t kIndexOffset = 56, kWeightOffset = 68;

// A pass that changes nothing but the stencil, whatever the stencil holds where it draws.
bool StencilOnly(const QX_CRenderStreamNode& n)
{
    const uint32_t st = n.stencil;
    if (!(st & kStencilOn) || !(st & kStencilCounts) || ((st & 0xFF00u) >> 8) != kFuncAlways)
        return false;
    // The replace with the depth test forced to fail writes no depth either.
    return (st & kStencilReplaceNoDepth) || (n.drawFlags & kNoDepthWrite);
}

} // namespace

bool QXDX_CRenderer::BoundStencilRead(const QX_CRenderStreamNode& n, StencilStep* step) const
{
    const int32_t shader = (n.state & kStateShining) ? 14 : n.shader;
    if (n.kind != QX_NODE_DRAW || !(n.state & kStateWorldViewProjection) ||
        std::find(std::begin(kModelShaders), std::end(kModelShaders), shader) == std::end(kModelShaders))
        return false;
    const VertexBufferManager* vbm = VertexBufferManager::GetInstance();
    const VertexBufferManager::Allocation* va = vbm->GetAllocation(n.vertexAlloc);
    const QX_CVertexBuffer* vb = va ? vbm->GetBuffer(va->buffer) : nullptr;
    if (!vb || !vb->GetData() || vb->GetStride() != QX_BASIC3D_VERTEX_SIZE || va->first < 0 || va->count <= 0 ||
        int64_t(va->first) + va->count > vb->GetCapacity())
        return false;
    const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(n.camera);
    pm::Matrix world, view = pm::Identity(), proj = pm::Identity();
    std::memcpy(world.data(), n.world, 64);
    if (camera) {
        std::memcpy(view.data(), camera->view, 64);
        std::memcpy(proj.data(), camera->projection, 64);
    }
    const pm::Matrix m = pm::Multiply(pm::Multiply(world, view), proj);
    const float* e = m.data();
    const float w = static_cast<float>(m_settings.targetWidth), h = static_cast<float>(m_settings.targetHeight);
    float x0 = w, y0 = h, x1 = 0.0f, y1 = 0.0f;
    // Places a point of the model's space on the target; false when it has no place there.
    const auto add = [&](const float p[3]) {
        float c[4];
        for (int j = 0; j < 4; ++j)
            c[j] = p[0] * e[j] + p[1] * e[4 + j] + p[2] * e[8 + j] + e[12 + j];
        // A point at or behind the eye has no place on the screen to bound.
        if (!(c[3] > 1e-6f))
            return false;
        const float sx = (c[0] / c[3] * 0.5f + 0.5f) * w, sy = (0.5f - c[1] / c[3] * 0.5f) * h;
        if (!std::isfinite(sx) || !std::isfinite(sy))
            return false;
        x0 = std::min(x0, sx);
        x1 = std::max(x1, sx);
        y0 = std::min(y0, sy);
        y1 = std::max(y1, sy);
        return true;
    };
    // A skinned vertex lies between the points its bones put it at (the weights are not
    // negative), so those points bound it; the palette must be wholly the node's own.
    float palette[60 * 16];
    int32_t bones = -1;
    const uint8_t* v = vb->GetData() + size_t(va->first) * QX_BASIC3D_VERTEX_SIZE;
    for (int32_t i = 0; i < va->count; ++i, v += QX_BASIC3D_VERTEX_SIZE) {
        float p[3], indices[3], weights[3];
        std::memcpy(p, v, sizeof p);
        std::memcpy(indices, v + kIndexOffset, sizeof indices);
        std::memcpy(weights, v + kWeightOffset, sizeof weights);
        if (!(weights[0] + weights[1] + weights[2] > 0.0f)) {
            if (!add(p))
                return false;
            continue;
        }
        if (bones < 0) {
            QXDX_ModelService* models = QXDX_GetModelService();
            bones = (n.state & kStateSkinned) && n.request >= 0 && models ? models->GetOwnPalette(n, palette) : 0;
        }
        for (int k = 0; k < 3; ++k) {
            if (!(weights[k] >= 0.0f) || !std::isfinite(indices[k]))
                return false;
            if (weights[k] == 0.0f)
                continue;
            // The bone the vertex program takes: the index rounded and held to the palette.
            const int32_t bone = static_cast<int32_t>(std::clamp(indices[k] + 0.5f, 0.0f, 59.0f));
            if (bone >= bones)
                return false;
            const float* b = palette + 16 * bone;
            float q[3];
            for (int j = 0; j < 3; ++j)
                q[j] = p[0] * b[j] + p[1] * b[4 + j] + p[2] * b[8 + j] + b[12 + j];
            if (!add(q))
                return false;
        }
    }
    // A pixel past each side for the rasteriser's rounding.
    step->left = std::clamp(static_cast<int32_t>(std::floor(x0)) - 1, 0, int32_t(m_settings.targetWidth));
    step->top = std::clamp(static_cast<int32_t>(std::floor(y0)) - 1, 0, int32_t(m_settings.targetHeight));
    step->right = std::clamp(static_cast<int32_t>(std::ceil(x1)) + 1, 0, int32_t(m_settings.targetWidth));
    step->bottom = std::clamp(static_cast<int32_t>(std::ceil(y1)) + 1, 0, int32_t(m_settings.targetHeight));
    return true;
}

void QXDX_CRenderer::PlanStencilAreas()
{
    m_stencilAreas.clear();
    m_stencilSteps.clear();
    const int32_t width = int32_t(m_settings.targetWidth), height = int32_t(m_settings.targetHeight);
    // The walk DrawAllLayers makes. Into a texture no depth-stencil surface is bound, so
    // nothing there writes or reads the stencil; a target switch that fails leaves the
    // frame's target on, and a read after it is then taken as reading everywhere.
    bool toTexture = false, passes = false;
    const int32_t* order = GetLayerOrder();
    for (int32_t i = 0; order && i < GetOrderCapacity() && order[i] != -1; ++i) {
        BeginLayer(order[i]);
        while (const QX_CRenderStreamNode* n = NextNode()) {
            StencilStep step{n, 1, 0, 0, width, height};
            switch (n->kind) {
            case QX_NODE_SET_TARGET: toTexture = true; continue;
            case QX_NODE_RESTORE_TARGET: toTexture = false; continue;
            // The text service draws a node of its own with its request's stencil word:
            // taken as reading everywhere.
            case QX_NODE_SYSTEM_TEXT: break;
            case QX_NODE_DRAW:
                if (!(n->stencil & kStencilOn))
                    continue;
                if (StencilOnly(*n)) {
                    if (toTexture)
                        continue;
                    step.what = 0;
                    passes = true;
                } else if (!toTexture && !BoundStencilRead(*n, &step)) {
                    step.left = step.top = 0;
                    step.right = width;
                    step.bottom = height;
                }
                break;
            default: continue;
            }
            m_stencilSteps.push_back(step);
        }
    }
    if (!passes)
        return;
    // From the end back: what the reads after each pass cover. (A clear between them is not
    // taken into account: a layer that ends early on a failed draw leaves its clears undone.)
    int32_t l = width, t = height, r = 0, b = 0;
    for (auto s = m_stencilSteps.rbegin(); s != m_stencilSteps.rend(); ++s) {
        if (s->what == 1) {
            l = std::min(l, s->left);
            t = std::min(t, s->top);
            r = std::max(r, s->right);
            b = std::max(b, s->bottom);
        } else {
            m_stencilAreas.push_back(r > l && b > t ? StencilArea{s->node, l, t, r, b} : StencilArea{s->node, 0, 0, 0, 0});
        }
    }
    std::sort(m_stencilAreas.begin(), m_stencilAreas.end(),
              [](const StencilArea& a, const StencilArea& c) { return a.node < c.node; });
}

const QXDX_CRenderer::StencilArea* QXDX_CRenderer::FindStencilArea(const QX_CRenderStreamNode* node) const
{
    auto it = std::lower_bound(m_stencilAreas.begin(), m_stencilAreas.end(), node,
                               [](const StencilArea& a, const QX_CRenderStreamNode* n) { return a.node < n; });
    return it != m_stencilAreas.end() && it->node == node ? &*it : nullptr;
}
