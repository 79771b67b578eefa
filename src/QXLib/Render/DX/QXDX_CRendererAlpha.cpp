// Alpha-only draws left out where nothing reads what they write. A draw that changes only the
// target's alpha (the stage glow's black rectangle of its composite's alpha, over the whole
// 1920 x 1080 target on every frame without anything bright) matters only if something later
// in the frame reads that alpha: a blend whose factors take the destination's alpha, a copy
// of the screen (a later draw may use the copy's alpha), the text service's draws (their
// blend is the service's own), or the finished frame read back with its alpha. Where none
// comes after it, the frame's colours are the same to the bit without it. On a software
// rasteriser such a rectangle cost a sixth to a quarter of a match frame's CPU.
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include <algorithm>

namespace {

constexpr uint32_t kStateBlend = 0x2000000u;

} // namespace

void QXDX_CRenderer::PlanAlphaOnlyDraws()
{
    m_alphaLeftOut.clear();
    if (m_alphaOnlyDraws == 0 || m_finishedAlphaRead)
        return;
    // The walk DrawAllLayers makes. A draw that does not set its blend draws with the one
    // before it, which a draw that fails before its blend may have left earlier still: once
    // any draw of the walk (or the state the walk starts from) used a blend that reads the
    // alpha, every such draw after it is taken as reading it. Only alpha-only draws into the
    // frame's own target and outside an occlusion count (whose result a block may depend on)
    // can be left out; a target switch that fails leaves the frame's target on and the draws
    // after it are then drawn.
    bool mayRead = BlendReadsTargetAlpha(m_blendMode);
    bool toTexture = false, counting = false;
    const int32_t* order = GetLayerOrder();
    for (int32_t i = 0; order && i < GetOrderCapacity() && order[i] != -1; ++i) {
        BeginLayer(order[i]);
        while (const QX_CRenderStreamNode* n = NextNode()) {
            bool reads = false;
            switch (n->kind) {
            case QX_NODE_SET_TARGET: toTexture = true; break;
            case QX_NODE_RESTORE_TARGET: toTexture = false; break;
            case QX_NODE_BEGIN_QUERY: counting = true; break;
            case QX_NODE_END_QUERY: counting = false; break;
            case QX_NODE_COPY_SCREEN: reads = true; break;
            case QX_NODE_SYSTEM_TEXT:
                reads = true;
                mayRead = true;
                break;
            case QX_NODE_DRAW:
                if (n->state & kStateBlend) {
                    reads = BlendReadsTargetAlpha(n->blend);
                    mayRead = mayRead || reads;
                } else {
                    reads = mayRead;
                }
                if (!reads && n->alphaOnly != 0 && !toTexture && !counting)
                    m_alphaLeftOut.push_back(n);
                break;
            default: break;
            }
            // What the alpha-only draws so far wrote is read: they are drawn.
            if (reads)
                m_alphaLeftOut.clear();
        }
    }
    std::sort(m_alphaLeftOut.begin(), m_alphaLeftOut.end());
}

bool QXDX_CRenderer::AlphaOnlyLeftOut(const QX_CRenderStreamNode* node) const
{
    return std::binary_search(m_alphaLeftOut.begin(), m_alphaLeftOut.end(), node);
}
