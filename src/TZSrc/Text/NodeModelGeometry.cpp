/*
 * Turns quads, curved strips, ribbons and text effects into node-model draw commands. Each builder
 * checks its input, takes vertex and index ranges through Allocate, writes them in place and hands
 * them to Push, which adds the texture binding and issues the command. Indices count from 0 within
 * the range just taken, and being 16-bit they limit how many vertices one command can carry. Text
 * effects repeat this path for each list and category with something visible.
 */
#include "TZSrc/Text/NodeModelGeometry.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "TZSrc/Text/GAME_CTextEffect.h"
#include "platform/Math.h"

#include <numbers>
#include <vector>

namespace pm = plat::math;

namespace {

constexpr float kDegToRad = 2.0f * std::numbers::pi_v<float> / 360.0f;

// The renderer's per-frame buffers the builders fill.
struct Allocations {
    // The renderer fills these two through Allocate, and Push passes their addresses on to name
    // the ranges; v and i are where the builders write.
    int32_t vertex = -1;
    int32_t index = -1;
    uint8_t* v = nullptr;
    uint16_t* i = nullptr;
};

// A zero or negative count fails before the renderer is touched. Indices come from their own
// dynamic slot, but through the same call as vertices.
bool Allocate(int32_t vertexSlot, int32_t vertices, int32_t indices, Allocations* a)
{
    if (vertices <= 0 || indices <= 0)
        return false;
    QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
    a->v = static_cast<uint8_t*>(r->AllocateVertices(vertexSlot, vertices, &a->vertex));
    if (!a->v)
        return false;
    a->i = static_cast<uint16_t*>(r->AllocateVertices(QXDX_CRenderer::kVBStripDynamic, indices, &a->index));
    return a->i != nullptr;
}

int Push(const Allocations& a, const NodeModelDrawParams& p, uint32_t primitive, uint32_t extraFlags = 0)
{
    const uint16_t index = p.index, type = 1;
    return DrawNodeModel(&a.vertex, &a.index, p.shader, p.depth, p.blend, p.drawFlags | extraFlags, p.space,
                         p.texture ? 1u : 0u, p.texture, &index, &type, p.layer, primitive, nullptr, nullptr, nullptr,
                         p.world, 0xFFFFFFFFu, p.addColour);
}

void Basic3D(uint8_t* v, const pm::Vec3& p, float u, float t, uint32_t colour)
{
    SetBasic3DVertex(v, p.x, p.y, p.z, 0, 0, -1, 1, 0, 0, u, t, 0, 0, colour, 0, 0, 0, 0, 0, 0);
}

} // namespace

int DrawQuadModel(const float corners[12], const float uv[8], uint32_t colour, const NodeModelDrawParams& p)
{
    if (!corners || !uv)
        return 0;
    Allocations a;
    if (!Allocate(QXDX_CRenderer::kVBBasic3DDynamic, 4, 4, &a))
        return 0;
    // Corner 2, for example, reads corners 6 to 8 and uv 4 and 5. The strip forms triangles 0-1-2
    // and 1-2-3, so corners given in a circle around the quad would draw a wrong shape.
    for (int k = 0; k < 4; ++k) {
        Basic3D(a.v + QX_BASIC3D_VERTEX_SIZE * k, {corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]}, uv[2 * k],
                uv[2 * k + 1], colour);
        a.i[k] = static_cast<uint16_t>(k);
    }
    return Push(a, p, QX_PRIM_TRIANGLE_STRIP);
}

int DrawStripModel(const StripSegment* segments, int32_t count, uint32_t colour, const NodeModelDrawParams& p)
{
    if (!segments || count <= 0)
        return 0;
    // Sizes are totalled before anything is allocated, so one bad segment rejects the whole strip.
    // Segments of 3 and 4 columns need 6 + 8 = 14 vertices and 6 + 2 + 8 = 16 indices.
    int32_t vertices = 0, indices = 0;
    for (int32_t s = 0; s < count; ++s) {
        if (segments[s].columns <= 0 || !segments[s].points)
            return 0;
        vertices += 2 * segments[s].columns;
        indices += 2 * segments[s].columns + (s > 0 ? 2 : 0);
    }
    if (vertices > 0xFFFF)
        return 0;   // 16-bit indices
    Allocations a;
    if (!Allocate(QXDX_CRenderer::kVBSprite, vertices, indices, &a))
        return 0;
    int32_t vi = 0, ii = 0;
    for (int32_t s = 0; s < count; ++s) {
        const StripSegment& g = segments[s];
        const pm::Matrix m = pm::Translation(g.offset[0], g.offset[1], g.offset[2]) *
                             pm::RotationYawPitchRoll(g.rotation[0], g.rotation[1], g.rotation[2]) *
                             pm::Translation(g.translation[0], g.translation[1], g.translation[2]);
        // Two repeated indices join the segments into one strip without drawing between
        // them: the last of the previous segment and the first of this one.
        if (s > 0) {
            // After a first segment of 3 columns the indices run 4, 5, 5, 6, 6, 7. Segments and
            // joins both add even numbers, so each segment starts at an even place in the strip
            // and keeps the same winding.
            a.i[ii] = a.i[ii - 1];
            ++ii;
            a.i[ii++] = static_cast<uint16_t>(vi);
        }
        for (int32_t c = 0; c < g.columns; ++c)
            for (int k = 0; k < 2; ++k) {
                const float x = g.points[4 * c + 2 * k], y = g.points[4 * c + 2 * k + 1];
                const pm::Vec3 w = pm::TransformCoord(pm::Vec3{x, y, 0.0f}, m);
                // Texture coordinates use the point before it is transformed: x 640 and y 180 give
                // 0.5 and 0.25 however the segment is turned.
                SetSpriteVertex(a.v + QX_SPRITE_VERTEX_SIZE * size_t(vi), w.x, w.y, w.z, x / 1280.0f, y / 720.0f,
                                colour);
                a.i[ii++] = static_cast<uint16_t>(vi++);
            }
    }
    return Push(a, p, QX_PRIM_TRIANGLE_STRIP, 0x62000000u);
}

int DrawRibbon(int32_t n, const float a[2][3], const float b[2][3], const float uvA[2][2], const float uvB[2][2],
               uint32_t colour, const NodeModelDrawParams& p)
{
    if (n <= 0 || 2 * n + 2 > 0xFFFF || !a || !b || !uvA || !uvB)
        return 0;
    Allocations al;
    if (!Allocate(QXDX_CRenderer::kVBSprite, 2 * n + 2, 2 * n + 2, &al))
        return 0;
    auto lerp = [](float x, float y, float t) { return x + (y - x) * t; };
    for (int32_t i = 0; i <= n; ++i) {
        // With n = 4, pair 1 has t = 0.25, so an edge from x 100 to x 300 puts it at 150; the last
        // pair has t = 1 and ends on the edge's far point.
        const float t = float(i) / float(n);
        SetSpriteVertex(al.v + QX_SPRITE_VERTEX_SIZE * size_t(2 * i), lerp(a[0][0], a[1][0], t),
                        lerp(a[0][1], a[1][1], t), lerp(a[0][2], a[1][2], t), lerp(uvA[0][0], uvA[1][0], t),
                        lerp(uvA[0][1], uvA[1][1], t), colour);
        SetSpriteVertex(al.v + QX_SPRITE_VERTEX_SIZE * size_t(2 * i + 1), lerp(b[0][0], b[1][0], t),
                        lerp(b[0][1], b[1][1], t), lerp(b[0][2], b[1][2], t), lerp(uvB[0][0], uvB[1][0], t),
                        lerp(uvB[0][1], uvB[1][1], t), colour);
        al.i[2 * i] = static_cast<uint16_t>(2 * i);
        al.i[2 * i + 1] = static_cast<uint16_t>(2 * i + 1);
    }
    return Push(al, p, QX_PRIM_TRIANGLE_STRIP);
}

// A missing effect or font, too many quads or a failed allocation ends the call with 0, leaving
// commands already pushed in place; a failed push only marks the result, and the remaining
// categories are still tried.
int DrawTextEffect(int32_t id, float x, float y, float z, uint32_t layer, float depth, uint32_t blend,
                   uint32_t drawFlags)
{
    GAME_CTextEffect* e = GetTextEffect(id);
    if (!e)
        return 0;
    // The cast also gives null for a missing font, so one test covers both no font and a font of
    // another kind.
    auto* font = dynamic_cast<QX_CFont_Tool*>(FontManager::GetInstance()->GetFont(e->fontHandle));
    if (!font)
        return 0;
    const int32_t texture = font->m_textureHandle;

    // The base transform: the caller's position moved by the alignment.
    const uint32_t h = e->alignment & 0xFF, v = (e->alignment >> 8) & 0xFF;
    // An alignment of 0x0102 has h = 2 and v = 1: x moves left by the whole width, y up by half
    // the height.
    if (h == 1)
        x -= e->width / 2.0f;
    else if (h == 2)
        x -= e->width;
    if (v == 1)
        y -= e->height / 2.0f;
    else if (v == 2)
        y -= e->height;
    const pm::Matrix base = pm::Scaling(1.0f, 1.0f, 1.0f) * pm::Translation(x, y, z);
    // Screen coordinates become world units for the model path.
    const pm::Matrix modelBase = base * pm::Translation(-960.0f, -540.0f, 0.0f) * pm::Scaling(1.0f, -1.0f, 1.0f);

    int result = 1;
    for (int32_t l = 0; l < e->listCount && l < GAME_CTextEffect::kLists; ++l) {
        auto* first = static_cast<GAME_CTextEffectObject*>(e->lists[l].head);
        if (!first)
            continue;
        // The head object settles the vertex format, shader and space for the whole list, so
        // objects sharing a list must agree on modelFlag.
        const bool model = first->modelFlag != 0;
        const int32_t shader = model ? 2 : (first->bilinearFlag ? 50 : 5);
        for (int32_t c = 0; c < GAME_CTextEffect::kCategories; ++c) {
            const int32_t visible = e->visibleCounts[l][c];
            if (visible <= 0)
                continue;
            if (4 * visible > 0xFFFF)
                return 0;
            Allocations a;
            if (!Allocate(model ? QXDX_CRenderer::kVBBasic3DDynamic : QXDX_CRenderer::kVBSprite, 4 * visible,
                          6 * visible, &a))
                return 0;
            int32_t q = 0;
            // Stopping at the counted number keeps the writes inside the allocation even when more
            // objects match than were counted.
            for (QX_ListNode* n = e->lists[l].head; n && q < visible; n = n->next) {
                const auto* o = static_cast<const GAME_CTextEffectObject*>(n);
                if (!o->visible || o->category != c)
                    continue;
                const float* val = o->values.v;
                // The pivot in val[3] to val[5] moves to the origin, rotation and scale act there,
                // and the last step puts it back plus position and offset. With pivot x 10, scale
                // 2, position x 100 and no offset, an unrotated corner at 14 goes to 4, 8, then
                // 118.
                const pm::Matrix m = pm::Translation(-val[3], -val[4], -val[5]) *
                                     pm::RotationYawPitchRoll(val[7] * kDegToRad, val[6] * kDegToRad, val[8] * kDegToRad) *
                                     pm::Scaling(val[9], val[10], val[11]) *
                                     pm::Translation(val[0] + val[3] + o->offset[0], val[1] + val[4] + o->offset[1],
                                                     val[2] + val[5]);
                for (int k = 0; k < 4; ++k) {
                    const pm::Vec3 w = pm::TransformCoord(pm::Vec3{o->corners[2 * k], o->corners[2 * k + 1], 0.0f}, m);
                    if (model)
                        Basic3D(a.v + QX_BASIC3D_VERTEX_SIZE * size_t(4 * q + k), w, o->uv[2 * k], o->uv[2 * k + 1],
                                o->colour);
                    else
                        SetSpriteVertex(a.v + QX_SPRITE_VERTEX_SIZE * size_t(4 * q + k), w.x, w.y, w.z, o->uv[2 * k],
                                        o->uv[2 * k + 1], o->colour);
                }
                const uint16_t b = static_cast<uint16_t>(4 * q);
                const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2),
                                          uint16_t(b + 3)};
                for (int k = 0; k < 6; ++k)
                    a.i[6 * q + k] = quad[k];
                ++q;
            }
            // Counts that no longer match the objects (an Update is missing) leave the rest
            // of the allocation as degenerate quads.
            for (; q < visible; ++q)
                for (int k = 0; k < 6; ++k)
                    a.i[6 * q + k] = 0;
            NodeModelDrawParams p;
            p.shader = &shader;
            p.depth = depth;
            p.blend = blend;
            p.drawFlags = drawFlags;
            p.space = model ? 0 : 2;
            p.texture = &texture;
            p.layer = layer;
            // Model space has its origin at the screen centre with y upwards: screen (1060, 440)
            // becomes (100, 100).
            p.world = model ? modelBase.data() : base.data();
            if (!Push(a, p, QX_PRIM_TRIANGLE_LIST))
                result = 0;
        }
    }
    return result;
}
