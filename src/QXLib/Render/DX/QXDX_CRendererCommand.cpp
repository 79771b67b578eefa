// Render command records and their execution: each record becomes one render-stream node
// whose vertices and indices are written into the frame's vertex-buffer allocations.
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "platform/Math.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Set through SetParticleService and read only by ExecuteParticles, which returns 0 while it is
// null.
QXDX_ParticleService* g_particleService = nullptr;

// Copies the bytes out instead of casting the pointer, so a record may start at any address in the
// command buffer without breaking the alignment or aliasing rules. T has to be trivially copyable.
template <class T>
T Read(const uint8_t* p)
{
    T t;
    std::memcpy(&t, p, sizeof t);
    return t;
}

// Lets CheckCommand look at one field of a record, by its byte offset in the parameters, before
// the record as a whole is known to be there. The caller checks first that offset + 4 bytes exist.
uint32_t ReadWord(const uint8_t* p, size_t offset)
{
    uint32_t w;
    std::memcpy(&w, p + offset, 4);
    return w;
}

// A rectangle asked to count as alpha-only is taken as such only when it is: black wherever
// it draws, with a blend that adds or takes away that black weighted by its alpha (the
// target's colour stays as it was, to the bit), writing neither depth nor stencil.
bool AlphaOnlyRect(const RC_Rect& r)
{
    // Each condition covers one thing the draw could change besides alpha: depth, stencil or
    // colour. The result ends in the node's alphaOnly, which PlanAlphaOnlyDraws relies on to drop
    // the draw, so a wrong true here would lose visible output.
    if (!(r.flags & QX_RECT_ALPHA_ONLY) || !(r.flags & QX_RECT_NO_DEPTH_WRITE) || r.stencil != 0)
        return false;
    if (r.blend != 2 && r.blend != 4 && r.blend != 6 && r.blend != 7)
        return false;
    // The low 24 bits are the colour and the top 8 the alpha: 0x80000000 passes, 0x80000001 does
    // not. With corner colours the single colour is not used for drawing, so it is not tested
    // then.
    if (!(r.flags & QX_RECT_CORNER_COLOURS))
        return (r.colour & 0xFFFFFFu) == 0;
    for (uint32_t c : r.cornerColours)
        if ((c & 0xFFFFFFu) != 0)
            return false;
    return true;
}

// Sprite-list entries (x, y, u, v, colour) as sprite vertices at `depth`, v negated. Long
// texts write megabytes of vertices a frame, far more than the caches hold, and nothing reads
// them before the frame's upload: on x86 they are stored past the caches (no read of the lines
// they overwrite), 16 bytes at a time, when the vertices are 16-byte aligned.
void WriteListVertices(uint8_t* out, const uint8_t* entries, uint32_t count, float depth)
{
#if defined(__SSE2__)
    // _mm_stream_si128 faults on an address that is not 16-byte aligned. A vertex is 48 bytes,
    // three such stores, so when the first vertex is aligned every later one is too.
    if ((reinterpret_cast<uintptr_t>(out) & 15u) == 0) {
        for (uint32_t i = 0; i < count; ++i) {
            const RC_SpriteListVertex e = Read<RC_SpriteListVertex>(entries + 24ull * i);
            auto* q = reinterpret_cast<__m128i*>(out + 48ull * i);
            // x y z u | v 0 0 0 | 0 0 0 colour
            _mm_stream_si128(q, _mm_castps_si128(_mm_setr_ps(e.x, e.y, depth, e.u)));
            // The zeros after v, here and in the next store, are the six further floats that
            // ExecuteSpriteBatch passes to SetSpriteVertex explicitly. This path and the plain
            // loop below have to write the same 48 bytes.
            _mm_stream_si128(q + 1, _mm_castps_si128(_mm_setr_ps(-e.v, 0.0f, 0.0f, 0.0f)));
            _mm_stream_si128(q + 2, _mm_setr_epi32(0, 0, 0, static_cast<int32_t>(e.colour)));
        }
        // Streaming stores are weakly ordered. The fence makes them visible before any store that
        // follows, so whatever hands the buffer on afterwards cannot overtake the vertices.
        _mm_sfence();
        return;
    }
#endif
    for (uint32_t i = 0; i < count; ++i) {
        const RC_SpriteListVertex e = Read<RC_SpriteListVertex>(entries + 24ull * i);
        SetSpriteVertex(out + 48ull * i, e.x, e.y, depth, e.u, -e.v, e.colour);
    }
}

QXDX_CRenderInserter* Default() { return QXDX_CRenderInserter::GetInstance(); }
QXDX_CRenderInserter* Less() { return QXDX_CRenderInserter_Less::GetInstance(); }

// The insertion bits of a sprite command's flags: front wins over tail.
uint32_t SpriteInsertBits(uint32_t flags)
{
    if (flags & QX_SPRITE_FRONT)
        return QX_INSERT_FRONT;
    if (flags & QX_SPRITE_TAIL)
        return QX_INSERT_TAIL;
    return 0;
}

// Depth and alpha flags of 4108-4111 and 4113.
uint32_t SpriteDepthBits(uint32_t flags, bool batch, bool alphaFlag)
{
    // The bits are the ones ExecuteRect sets: 0x40000000 for depth always, 0x20000000 for no depth
    // write, 0x10000000 for no depth test. A sprite without either depth flag gets 0x40000000;
    // with only QX_SPRITE_NO_DEPTH it gets 0x70000000, or 0x60000000 in a batch, which keeps the
    // test bit clear.
    uint32_t d = 0;
    if (!(flags & QX_SPRITE_DEPTH_TEST))
        d |= 0x40000000u;
    if (flags & QX_SPRITE_NO_DEPTH)
        d |= batch ? 0x20000000u : 0x30000000u;
    if (alphaFlag && (flags & QX_SPRITE_NO_ALPHA_TEST))
        d |= 0x4000000u;
    return d;
}

// Puts the per-draw fields at neutral values: identity world, unit scale, no added colour. It
// overwrites state, blend, world and the extra transform, so it has to run before a handler fills
// those in. It leaves drawFlags, stencil, alphaOnly, sortDepth and the allocations alone. Every
// state word passed in here has bit 0x2000000, by which PlanAlphaOnlyDraws knows that a draw sets
// its own blend.
void ResetDrawFields(QX_CRenderStreamNode* n, uint32_t state, int32_t camera)
{
    n->state = state;
    n->request = 0;
    n->param = 0;
    n->camera = camera;
    n->extraColourCount = 0;
    n->addColour = 0;
    n->SetWorldIdentity();
    for (int i = 0; i < 4; ++i) {
        n->exPosition[i] = 0.0f;
        n->exAngle[i] = 0.0f;
        n->exScale[i] = 1.0f;
        n->shaderVector[i] = 0.0f;
    }
    n->fog[0] = 1.0f;
    n->fog[1] = 0.0f;
    n->blend = 0;
}

// Binding 0 (diffuse) and, with flag bit 0, binding 1 (palette) plus the technique bits.
void AddSpriteBindings(QX_CRenderStreamNode* n, uint32_t tex, uint32_t idx, uint32_t tex2, uint32_t idx2,
                       uint32_t flags)
{
    // Has to come after BeginCommand and ResetDrawFields, because the palette and technique bits
    // are ORed into the state and drawFlags those two have set.
    n->AddBinding(static_cast<int32_t>(tex), static_cast<uint16_t>(idx), 1, 0xFFFFFFFFu, 0, 0, 1, 1);
    if (flags & QX_SPRITE_PALETTE) {
        // Bits 1 and 2 of the flags move to bits 8 and 9 of the binding type. Flags ending in
        // binary 101 give 12 | (2 << 8) = 0x20C; ending in 111 they give 0x30C, the type
        // ExecuteRibbon uses for its palette.
        const uint16_t type = static_cast<uint16_t>(12u | (((flags >> 1) & 3u) << 8));
        n->AddBinding(static_cast<int32_t>(tex2), static_cast<uint16_t>(idx2), type, 0xFFFFFFFFu, 0, 0, 1, 1);
        n->state |= 0x80;
        n->drawFlags |= 1;
    }
    // The three accepted values go into drawFlags unchanged, at the same bit positions. Any other
    // value under the mask adds nothing.
    const uint32_t t = flags & QX_SPRITE_TECHNIQUE_MASK;
    if (t == 16 || t == 32 || t == 48)
        n->drawFlags |= t;
}

// A record holds -1 (0xFFFFFFFF) in its shader field to ask for the command's default shader.
int32_t ShaderOr(int32_t shader, int32_t fallback) { return shader == -1 ? fallback : shader; }


// The twelve floats are three groups of four, in the order position, angle, scale. Called after
// ResetDrawFields, whose neutral values they replace.
void CopyExtra(QX_CRenderStreamNode* n, const float extra[12])
{
    std::memcpy(n->exPosition, extra, 16);
    std::memcpy(n->exAngle, extra + 4, 16);
    std::memcpy(n->exScale, extra + 8, 16);
}

// The common start of the four-corner sprite commands (screen and 3D): draw state, blend,
// stencil, texture bindings and the extra transform words.
template <class Record>
void SetUpQuadSpriteNode(QX_CRenderStreamNode* n, const Record& r, int32_t camera)
{
    const RC_SpriteHead& h = r.head;
    n->BeginCommand(QX_NODE_DRAW, SpriteInsertBits(h.flags) | SpriteDepthBits(h.flags, false, true));
    ResetDrawFields(n, 0x7741102u, camera);
    n->blend = h.blend;
    n->addColour = h.addColour;
    n->stencil = r.stencil;
    AddSpriteBindings(n, h.texture, h.index, h.texture2, h.index2, h.flags);
    CopyExtra(n, r.extra);
}

// The common end of the sprite commands that sort by depth among text: the shader (5 by
// default), the depth key, and the text layer's inline icons drawn with them.
template <class Head>
void FinishTextSpriteNode(QX_CRenderStreamNode* n, const Head& h)
{
    // Called once the node's vertices and indices exist and just before InsertNode, so the icons
    // are asked for ahead of the sprite's own insertion. Without a text service that step is
    // skipped and the sprite is drawn all the same.
    n->shader = ShaderOr(h.shader, 5);
    n->sortDepth = h.depth;
    if (QXDX_TextService* text = QXDX_GetTextService())
        text->DrawInlineIcons();
}

} // namespace

// The pointer is kept as given and used again at each later particle command, so the service has
// to stay alive until it is replaced. Passing null turns particle commands off.
void QXDX_CRenderer::SetParticleService(QXDX_ParticleService* service) { g_particleService = service; }

// Refuses a slot outside m_vbSlots before indexing it, and a negative count. The handle written to
// outAllocation is what a node keeps in vertexAlloc or indexAlloc; the returned pointer is only
// for filling the data. Every caller here treats null as a failed command and returns 0 before
// InsertNode, so no layer receives a half-filled node.
void* QXDX_CRenderer::AllocateVertices(int32_t slot, int32_t count, int32_t* outAllocation)
{
    if (slot < 0 || slot >= kVBSlotCount || count < 0)
        return nullptr;
    return VertexBufferManager::GetInstance()->AllocateData(m_vbSlots[slot], count, outAllocation);
}

// Indices come from the same manager as vertices, out of the kVBStripDynamic slot. The count is in
// 16-bit indices, not bytes.
uint16_t* QXDX_CRenderer::AllocateIndices(int32_t count, int32_t* outAllocation)
{
    return static_cast<uint16_t*>(AllocateVertices(kVBStripDynamic, count, outAllocation));
}

// Expects four vertices per quad, stored one quad after another. Both patterns cover the triangles
// 0 1 2 and 1 2 3; the particle one turns the first round. With the corners stored in rows (top
// left, top right, bottom left, bottom right), that gives both triangles the same winding, while
// the ordinary pattern winds them opposite ways. Sets indexAlloc and primitive on the node.
int QXDX_CRenderer::WriteQuadIndices(QX_CRenderStreamNode* node, int32_t quads, bool particle)
{
    uint16_t* idx = AllocateIndices(quads * 6, &node->indexAlloc);
    if (!idx)
        return 0;
    // Quad q's six indices are its first vertex 4q plus a fixed pattern; written as one
    // 8-byte and one 4-byte store (long texts write tens of thousands of quads a frame).
    const uint64_t pattern = particle ? 0x0001000100020000ull : 0x0001000200010000ull;   // 0 1 2 1 / 0 2 1 1
    const uint32_t tail = 0x00030002u;                                                   // 2 3
    for (int32_t q = 0; q < quads; ++q) {
        // Multiplying b by a word of ones copies it into each 16-bit lane, so one addition offsets
        // four indices. Quad 3 has b = 12: the head becomes 12 13 14 13 and the tail 14 15. b is
        // at most 65532 and the pattern adds at most 3, so no lane carries into the next. The
        // lowest lane is stored first, which needs a little-endian machine.
        const uint64_t b = static_cast<uint16_t>(q * 4);
        const uint64_t head = pattern + b * 0x0001000100010001ull;
        const uint32_t rest = tail + static_cast<uint32_t>(b) * 0x00010001u;
        uint16_t* o = idx + q * 6;
        std::memcpy(o, &head, 8);
        std::memcpy(o + 4, &rest, 4);
    }
    node->primitive = QX_PRIM_TRIANGLE_LIST;
    return 1;
}

// Turns a camera-space depth into the z that reaches the depth buffer, by sending the point (0, 0,
// depth, 1) through the first camera's view-projection and dividing by w. Only the z and w results
// are needed, so two products suffice. Without a camera the depth comes back as it was, and with w
// = 0 the division is left out.
float QXDX_CRenderer::ProjectDepth(float depth) const
{
    const QX_CCamera* cam = CameraManager::GetInstance()->GetCamera(m_cameras[0]);
    if (!cam)
        return depth;
    const float* vp = cam->viewProjection;
    const float z = depth * vp[10] + vp[14];
    const float w = depth * vp[11] + vp[15];
    return w != 0.0f ? z / w : z;
}

// An unknown list gives 0, not an error. ExecuteImageRectSprite then builds a quad of no size, and
// ExecuteGlyphCells has to avoid dividing by it.
int32_t QXDX_CRenderer::TextureWidth(int32_t list) const
{
    const QX_CTextureList* l = TextureListManager::GetInstance()->GetTextureList(list);
    return l ? l->GetWidth() : 0;
}

int32_t QXDX_CRenderer::TextureHeight(int32_t list) const
{
    const QX_CTextureList* l = TextureListManager::GetInstance()->GetTextureList(list);
    return l ? l->GetHeight() : 0;
}

// ---- validation ----------------------------------------------------------------------------

bool QXDX_CRenderer::CheckCommand(uint32_t id, uint32_t size, const uint8_t* p)
{
    // The layer word sits at a different offset in different records. The comparison is unsigned,
    // so a layer of -1 reads as 0xFFFFFFFF and fails along with those that are too large.
    auto layerOk = [&](size_t offset) { return size >= offset + 4 && ReadWord(p, offset) < static_cast<uint32_t>(m_layerCount); };
    switch (id) {
    case QX_RC_IGNORED0:
    case QX_RC_IGNORED1: return true;
    case QX_RC_LINE3D: return size == sizeof(RC_Line3D) && layerOk(0);
    case QX_RC_LINE2D: return size == sizeof(RC_Line2D) && layerOk(4);
    case QX_RC_RECT: return size == sizeof(RC_Rect) && layerOk(0);
    case QX_RC_IMAGE_RECT_SPRITE: return size == sizeof(RC_ImageRectSprite) && layerOk(20);
    case QX_RC_SCREEN_SPRITE: return size == sizeof(RC_ScreenSprite) && layerOk(20);
    case QX_RC_SPRITE3D: return size == sizeof(RC_Sprite3D) && layerOk(20);
    // This record names a scene, not a layer. The layer is known only once the particle service
    // has been asked, so ExecuteParticles checks it.
    case QX_RC_PARTICLES: return size == sizeof(RC_Particles);
    case QX_RC_COPY_SCREEN:
    case QX_RC_NOP_LAYER:
    case QX_RC_CLEAR_SCREEN:
    case QX_RC_CLEAR_DEPTH:
    case QX_RC_CLEAR_STENCIL:
    case QX_RC_SET_TARGET_TEXTURE:
    case QX_RC_RESET_TARGET:
    case QX_RC_END_QUERY:
    case QX_RC_END_CONDITION: return size == sizeof(RC_Layer) && layerOk(0);
    case QX_RC_BEGIN_QUERY:
    case QX_RC_IF_ANY_SAMPLES:
    case QX_RC_IF_NO_SAMPLES:
        // The value becomes the node's param and, for these three commands, numbers a query slot,
        // so it has to be below QX_QUERY_SLOTS.
        return size == sizeof(RC_Layer) && layerOk(0) && ReadWord(p, offsetof(RC_Layer, value)) < QX_QUERY_SLOTS;
    case QX_RC_MODEL: {
        if (size < sizeof(RC_ModelHead))
            return false;
        // The count is widened to 64 bits before it is multiplied. In 32 bits a partCount of
        // 0x40000000 times 84 would wrap to 0, and a record with no parts at all would match. The
        // other counted records are computed in 64 bits for the same reason.
        const uint64_t parts = ReadWord(p, offsetof(RC_ModelHead, partCount));
        return size == sizeof(RC_ModelHead) + 84ull * parts && layerOk(8) && layerOk(12);
    }
    case QX_RC_NODE_MODEL: {
        if (size < sizeof(RC_NodeModelHead))
            return false;
        const uint64_t n = ReadWord(p, offsetof(RC_NodeModelHead, bindingCount));
        return size == sizeof(RC_NodeModelHead) + 16ull * n && layerOk(12);
    }
    case QX_RC_GLYPH_CELLS:
    case QX_RC_SPRITE_LIST:
    case QX_RC_SPRITE_LIST3D: {
        if (size < QX_RC_SPRITE_LIST_SIZE(0))
            return false;
        // In sprite lists the top two bits of the count word are not part of the count.
        // ExecuteSpriteList masks them in the same way, and the two have to agree. Glyph cells use
        // the whole word, and their count is of cells, which are also 24 bytes each: four entries
        // of either kind make 88 + 96 = 184 bytes.
        uint64_t n = ReadWord(p, offsetof(RC_SpriteListHead, vertexCount));
        if (id != QX_RC_GLYPH_CELLS)
            n &= 0x3FFFFFFFu;
        return n > 0 && size == 88ull + 24ull * n && layerOk(20);
    }
    case QX_RC_SPRITE_BATCH: {
        if (size < sizeof(RC_SpriteBatchHead))
            return false;
        const uint64_t n = ReadWord(p, offsetof(RC_SpriteBatchHead, bindingCount));
        return size == sizeof(RC_SpriteBatchHead) + 32ull * n && layerOk(4);
    }
    case QX_RC_RIBBON:
    case QX_RC_RIBBON_PAL: {
        const uint64_t head = sizeof(RC_RibbonHead) + (id == QX_RC_RIBBON_PAL ? sizeof(RC_RibbonPalette) : 0);
        if (size < head)
            return false;
        const RC_RibbonHead h = Read<RC_RibbonHead>(p);
        // A point takes 16 bytes, plus a 4-byte colour when flag bit 0 is set. The colours follow
        // all the points and are not mixed in with them.
        const uint64_t per = 16ull + ((h.flags & 1) ? 4ull : 0ull);
        // Two points are the least that have a direction. At most 0x8000 are allowed because each
        // makes two vertices: 65536 vertices, whose last index, 65535, is the largest a 16-bit
        // index can hold.
        return h.pointCount >= 2 && h.pointCount <= 0x8000 && size == head + per * h.pointCount && layerOk(12);
    }
    default: return false;   // 4106, 4114, 4117 and unknown ids
    }
}

// Returns 1 when the command was accepted and 0 when it came to nothing. A command that is not
// found or fails its check is counted in m_droppedCommands; a handler that fails for want of a
// node or buffer space returns 0 without being counted.
int QXDX_CRenderer::ExecuteCommand(uint32_t position)
{
    const uint8_t* cmd = RenderCommandBuffer::GetInstance()->GetCommand(position);
    if (!cmd) {
        ++m_droppedCommands;
        return 0;
    }
    const RC_Header h = Read<RC_Header>(cmd);
    const uint8_t* p = cmd + QX_RC_HEADER_SIZE;
    // The size in the header includes the header itself, while CheckCommand and the handlers work
    // with the parameters alone.
    const uint32_t size = h.size - QX_RC_HEADER_SIZE;
    if (!CheckCommand(h.id, size, p)) {
        ++m_droppedCommands;
        return 0;
    }
    switch (h.id) {
    case QX_RC_IGNORED0:
    case QX_RC_IGNORED1: return 1;
    case QX_RC_LINE3D: return ExecuteLine3D(p);
    case QX_RC_MODEL: {
        QXDX_ModelService* models = QXDX_GetModelService();
        return models ? models->ExecuteModel(*this, p, size) : 0;
    }
    case QX_RC_NODE_MODEL: return ExecuteNodeModel(p, size);
    case QX_RC_RIBBON:
    case QX_RC_RIBBON_PAL: return ExecuteRibbon(h.id, p, size);
    case QX_RC_LINE2D: return ExecuteLine2D(p);
    case QX_RC_RECT: return ExecuteRect(p);
    case QX_RC_IMAGE_RECT_SPRITE: return ExecuteImageRectSprite(p);
    case QX_RC_GLYPH_CELLS: return ExecuteGlyphCells(p, size);
    case QX_RC_SPRITE_LIST:
    case QX_RC_SPRITE_LIST3D: return ExecuteSpriteList(p, size);
    case QX_RC_SCREEN_SPRITE: return ExecuteScreenSprite(p);
    case QX_RC_SPRITE3D: return ExecuteSprite3D(p);
    case QX_RC_PARTICLES: return ExecuteParticles(p);
    case QX_RC_SPRITE_BATCH: return ExecuteSpriteBatch(p, size);
    // CheckCommand has already refused unknown ids, so what arrives here is one of the commands
    // with an RC_Layer record.
    default: return ExecuteLayerCommand(h.id, p);
    }
}

// ---- layer commands ------------------------------------------------------------------------

int QXDX_CRenderer::ExecuteLayerCommand(uint32_t id, const uint8_t* params)
{
    const RC_Layer r = Read<RC_Layer>(params);
    int32_t kind;
    switch (id) {
    case QX_RC_COPY_SCREEN: kind = QX_NODE_COPY_SCREEN; break;
    case QX_RC_NOP_LAYER: kind = QX_NODE_NOP; break;
    case QX_RC_CLEAR_SCREEN: kind = QX_NODE_CLEAR_COLOUR; break;
    case QX_RC_CLEAR_DEPTH: kind = QX_NODE_CLEAR_DEPTH; break;
    case QX_RC_CLEAR_STENCIL: kind = QX_NODE_CLEAR_STENCIL; break;
    case QX_RC_SET_TARGET_TEXTURE: kind = QX_NODE_SET_TARGET; break;
    case QX_RC_RESET_TARGET: kind = QX_NODE_RESTORE_TARGET; break;
    case QX_RC_BEGIN_QUERY: kind = QX_NODE_BEGIN_QUERY; break;
    case QX_RC_END_QUERY: kind = QX_NODE_END_QUERY; break;
    case QX_RC_IF_ANY_SAMPLES: kind = QX_NODE_IF_ANY_SAMPLES; break;
    case QX_RC_IF_NO_SAMPLES: kind = QX_NODE_IF_NO_SAMPLES; break;
    case QX_RC_END_CONDITION: kind = QX_NODE_END_CONDITION; break;
    default: return 0;
    }
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    // Only the two placement bits go on to the node. QX_INSERT_BY_DEPTH is used below to pick the
    // inserter and is kept out of the node's flags.
    n->BeginCommand(kind, r.insertFlags & (QX_INSERT_FRONT | QX_INSERT_TAIL));
    n->blend = r.blend;
    n->sortDepth = r.depth;
    n->param = r.value;
    return InsertNode(static_cast<int32_t>(r.layer), (r.insertFlags & QX_INSERT_BY_DEPTH) ? Less() : Default());
}

// ---- lines and rectangles ---------------------------------------------------------------------

int QXDX_CRenderer::ExecuteLine3D(const uint8_t* params)
{
    const RC_Line3D r = Read<RC_Line3D>(params);
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, 0);
    // Resets blend to 0, so the record's blend is set after it. The same order holds in all the
    // handlers that follow.
    ResetDrawFields(n, 0x3004100u, m_cameras[0]);
    n->blend = r.blend;
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSimple, 2, &n->vertexAlloc));
    if (!v)
        return 0;
    // A simple vertex is 16 bytes: three floats and a colour word. The second end of the line
    // therefore starts at v + 16.
    SetSimpleVertex(v, r.start[0], r.start[1], r.start[2], r.startColour);
    SetSimpleVertex(v + 16, r.end[0], r.end[1], r.end[2], r.endColour);
    uint16_t* idx = AllocateIndices(2, &n->indexAlloc);
    if (!idx)
        return 0;
    idx[0] = 0;
    idx[1] = 1;
    n->primitive = QX_PRIM_LINE_LIST;
    n->shader = 0;
    return InsertNode(static_cast<int32_t>(r.layer), Default());
}

int QXDX_CRenderer::ExecuteLine2D(const uint8_t* params)
{
    const RC_Line2D r = Read<RC_Line2D>(params);
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, r.insertFlags & (QX_INSERT_FRONT | QX_INSERT_TAIL));
    ResetDrawFields(n, 0x7001100u, m_cameras[0]);
    n->blend = r.blend;
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSimple, 2, &n->vertexAlloc));
    if (!v)
        return 0;
    // Both ends share the record's single z, since a 2D line has no depth of its own along its
    // length.
    SetSimpleVertex(v, r.start[0], r.start[1], r.z, r.startColour);
    SetSimpleVertex(v + 16, r.end[0], r.end[1], r.z, r.endColour);
    uint16_t* idx = AllocateIndices(2, &n->indexAlloc);
    if (!idx)
        return 0;
    idx[0] = 0;
    idx[1] = 1;
    n->primitive = QX_PRIM_LINE_LIST;
    n->shader = 4;
    // Bits 20 to 23 are read as one number, and only the value 1 selects the Less inserter. A
    // value of 3 has the same low bit set but takes the default. ExecuteNodeModel makes the same
    // test on its draw flags.
    const bool less = ((r.insertFlags >> 20) & 0xFu) == 1;
    return InsertNode(static_cast<int32_t>(r.layer), less ? Less() : Default());
}

int QXDX_CRenderer::ExecuteRect(const uint8_t* params)
{
    const RC_Rect r = Read<RC_Rect>(params);
    uint32_t draw = 0;
    if (r.flags & QX_RECT_NO_DEPTH_WRITE)
        draw |= 0x20000000u;
    if (r.flags & QX_RECT_NO_DEPTH_TEST)
        draw |= 0x10000000u;
    if (r.flags & QX_RECT_DEPTH_ALWAYS)
        draw |= 0x40000000u;
    // Front wins when both placement flags are set, as in SpriteInsertBits.
    if (r.flags & QX_RECT_FRONT)
        draw |= QX_INSERT_FRONT;
    else if (r.flags & QX_RECT_TAIL)
        draw |= QX_INSERT_TAIL;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, draw);
    ResetDrawFields(n, 0x7001100u, m_cameras[0]);
    n->blend = r.blend;
    n->stencil = r.stencil;
    // The verdict is stored on the node, and the counter tells PlanAlphaOnlyDraws whether a walk
    // is worth making. That function only compares the counter with 0, so a rectangle counted here
    // that then fails to get its buffers costs a walk and nothing else.
    n->alphaOnly = AlphaOnlyRect(r) ? 1u : 0u;
    m_alphaOnlyDraws += int32_t(n->alphaOnly);
    float c[4][2];
    // With free corners the record's fields change meaning: xy is corner 0, size is corner 1 as a
    // position and not an extent, and corners23 holds the other two.
    if (r.flags & QX_RECT_CORNERS) {
        c[0][0] = r.xy[0];
        c[0][1] = r.xy[1];
        c[1][0] = r.size[0];
        c[1][1] = r.size[1];
        c[2][0] = r.corners23[0];
        c[2][1] = r.corners23[1];
        c[3][0] = r.corners23[2];
        c[3][1] = r.corners23[3];
    } else {
        // The corners go round the edge, which both the fan and the line strip need. For x = 10, y
        // = 20, w = 30, h = 40 they are (10, 20), (10, 60), (40, 60) and (40, 20).
        const float x = r.xy[0], y = r.xy[1], w = r.size[0], h = r.size[1];
        c[0][0] = x;
        c[0][1] = y;
        c[1][0] = x;
        c[1][1] = y + h;
        c[2][0] = x + w;
        c[2][1] = y + h;
        c[3][0] = x + w;
        c[3][1] = y;
    }
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSimple, 4, &n->vertexAlloc));
    if (!v)
        return 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t colour = (r.flags & QX_RECT_CORNER_COLOURS) ? r.cornerColours[i] : r.colour;
        SetSimpleVertex(v + 16 * i, c[i][0], c[i][1], r.z, colour);
    }
    uint16_t* idx = AllocateIndices(5, &n->indexAlloc);
    if (!idx)
        return 0;
    // One index list serves both shapes. As a line strip the final 0 closes the outline; as a fan
    // it gives triangles 0 1 2 and 0 2 3, plus 0 3 0, which has no area and draws nothing.
    const uint16_t order[5] = {0, 1, 2, 3, 0};
    std::memcpy(idx, order, sizeof order);
    n->primitive = (r.flags & QX_RECT_FILLED) ? QX_PRIM_TRIANGLE_FAN : QX_PRIM_LINE_STRIP;
    n->shader = 4;
    n->sortDepth = r.z;
    return InsertNode(static_cast<int32_t>(r.layer), (r.flags & QX_RECT_LESS) ? Less() : Default());
}

// ---- sprites -------------------------------------------------------------------------------

int QXDX_CRenderer::ExecuteImageRectSprite(const uint8_t* params)
{
    const RC_ImageRectSprite r = Read<RC_ImageRectSprite>(params);
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, SpriteInsertBits(r.flags));
    ResetDrawFields(n, 0x7041102u, m_cameras[0]);
    n->blend = r.blend;
    n->addColour = r.addColour;
    AddSpriteBindings(n, r.texture, r.index, r.texture2, r.index2, r.flags);

    // The quad covers the image rectangle at the given scale, placed by its anchor.
    const float tw = static_cast<float>(TextureWidth(static_cast<int32_t>(r.texture)));
    const float th = static_cast<float>(TextureHeight(static_cast<int32_t>(r.texture)));
    // The rectangle is in fractions of the texture, so it is multiplied by the texture's size to
    // get texels. fabs keeps the quad's size positive when a rectangle is given back to front; the
    // texture coordinates below still run in the order given.
    const float rw = std::fabs(r.texRect[2] - r.texRect[0]) * tw, rh = std::fabs(r.texRect[3] - r.texRect[1]) * th;
    const float w = r.scale[0] * rw, h = r.scale[1] * rh;
    // The anchor is in texels, measured from the left edge or, with the flag, from the right. With
    // x = 100, scale 2, a 64-texel width and anchor 10, left is 100 - 20 = 80; anchored right it
    // is 100 - 2 * 54 = -8, which puts the right edge at 120. The vertical anchor works the same
    // way.
    const float left = (r.flags & QX_SPRITE_ANCHOR_RIGHT) ? r.x - r.scale[0] * (rw - r.anchor[0])
                                                          : r.x - r.scale[0] * r.anchor[0];
    const float top = (r.flags & QX_SPRITE_ANCHOR_BOTTOM) ? r.y - r.scale[1] * (rh - r.anchor[1])
                                                          : r.y - r.scale[1] * r.anchor[1];
    float u0 = r.texRect[0], v0 = r.texRect[1], u1 = r.texRect[2], v1 = r.texRect[3];
    // Mirroring swaps only the texture coordinates. The quad keeps its place, so it turns over
    // within its own outline and not about the anchor.
    if (r.flags & QX_SPRITE_MIRROR_U)
        std::swap(u0, u1);
    if (r.flags & QX_SPRITE_MIRROR_V)
        std::swap(v0, v1);
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, 4, &n->vertexAlloc));
    if (!v)
        return 0;
    // The corners are written in rows, the order WriteQuadIndices expects. v is stored as the
    // record gives it, while ExecuteGlyphCells and WriteListVertices negate theirs.
    SetSpriteVertex(v, left, top, 0.0f, u0, v0, r.colour);
    SetSpriteVertex(v + 48, left + w, top, 0.0f, u1, v0, r.colour);
    SetSpriteVertex(v + 96, left, top + h, 0.0f, u0, v1, r.colour);
    SetSpriteVertex(v + 144, left + w, top + h, 0.0f, u1, v1, r.colour);
    if (!WriteQuadIndices(n, 1))
        return 0;
    n->shader = ShaderOr(r.shader, 5);
    n->sortDepth = -r.depth;
    return InsertNode(static_cast<int32_t>(r.layer), Default());
}

int QXDX_CRenderer::ExecuteGlyphCells(const uint8_t* params, uint32_t)
{
    const RC_SpriteListHead h = Read<RC_SpriteListHead>(params);
    const uint32_t cells = h.vertexCount;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, SpriteInsertBits(h.flags) | SpriteDepthBits(h.flags, false, false));
    ResetDrawFields(n, 0x7041102u, m_cameras[0]);
    n->blend = h.blend;
    n->addColour = h.addColour;
    n->stencil = h.stencil;
    AddSpriteBindings(n, h.texture, h.index, h.texture2, h.index2, h.flags);
    const float tw = static_cast<float>(TextureWidth(static_cast<int32_t>(h.texture)));
    const float th = static_cast<float>(TextureHeight(static_cast<int32_t>(h.texture)));
    // A texture of unknown size gives a factor of 0 in place of a division by zero. Every texture
    // coordinate is then 0 and the cells keep their positions and sizes.
    const float iw = tw > 0.0f ? 1.0f / tw : 0.0f, ih = th > 0.0f ? 1.0f / th : 0.0f;
    // Four vertices per cell fit an int32_t: the record's size is a 32-bit number and a cell takes
    // 24 bytes, so there are fewer than 179 million cells and 716 million vertices.
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, static_cast<int32_t>(cells * 4), &n->vertexAlloc));
    if (!v)
        return 0;
    for (uint32_t i = 0; i < cells; ++i) {
        const RC_GlyphCell c = Read<RC_GlyphCell>(params + sizeof h + 24ull * i);
        const float w = h.scale[0] * c.texelWidth, hh = h.scale[1] * c.texelHeight;
        // Anchored right, the offset runs leftwards from the origin to the cell's right edge. With
        // origin 100, scale 2, offset 5 and a cell 8 texels wide, w is 16: left is 110 normally,
        // and 100 - 10 - 16 = 74 when anchored right, with the right edge at 90.
        const float left = (h.flags & QX_SPRITE_ANCHOR_RIGHT) ? h.origin[0] - h.scale[0] * c.offsetX - w
                                                              : h.origin[0] + h.scale[0] * c.offsetX;
        const float top = (h.flags & QX_SPRITE_ANCHOR_BOTTOM) ? h.origin[1] - h.scale[1] * c.offsetY - hh
                                                              : h.origin[1] + h.scale[1] * c.offsetY;
        float u0 = c.texelX * iw, u1 = (c.texelX + c.texelWidth) * iw;
        // Texel rows become negated fractions: in a 256-texel texture, a cell at row 32 that is 16
        // high runs from -0.125 to -0.1875.
        float v0 = -c.texelY * ih, v1 = -(c.texelY + c.texelHeight) * ih;
        if (h.flags & QX_SPRITE_MIRROR_U)
            std::swap(u0, u1);
        if (h.flags & QX_SPRITE_MIRROR_V)
            std::swap(v0, v1);
        // Four vertices of 48 bytes make 192 bytes per cell, so cell i owns vertices 4i to 4i + 3,
        // the ones quad i's indices name.
        uint8_t* q = v + 192ull * i;
        SetSpriteVertex(q, left, top, h.depth, u0, v0, h.word);
        SetSpriteVertex(q + 48, left + w, top, h.depth, u1, v0, h.word);
        SetSpriteVertex(q + 96, left, top + hh, h.depth, u0, v1, h.word);
        SetSpriteVertex(q + 144, left + w, top + hh, h.depth, u1, v1, h.word);
    }
    if (!WriteQuadIndices(n, static_cast<int32_t>(cells)))
        return 0;
    n->shader = ShaderOr(h.shader, 5);
    n->sortDepth = -h.depth;
    return InsertNode(static_cast<int32_t>(h.layer), Default());
}

int QXDX_CRenderer::ExecuteSpriteList(const uint8_t* params, uint32_t)
{
    const RC_SpriteListHead h = Read<RC_SpriteListHead>(params);
    const uint32_t entries = h.vertexCount & 0x3FFFFFFFu;
    // The entries are ready-made vertices, four to a quad. Any left over after the last whole quad
    // are still written, but no index refers to them: 10 entries give 2 quads.
    const int32_t quads = static_cast<int32_t>(entries / 4);
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, SpriteInsertBits(h.flags) | SpriteDepthBits(h.flags, false, false));
    ResetDrawFields(n, 0x7041102u, m_cameras[0]);
    n->blend = h.blend;
    n->addColour = h.addColour;
    n->stencil = h.stencil;
    AddSpriteBindings(n, h.texture, h.index, h.texture2, h.index2, h.flags);
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, static_cast<int32_t>(entries), &n->vertexAlloc));
    if (!v)
        return 0;
    WriteListVertices(v, params + sizeof h, entries, h.depth);
    if (!WriteQuadIndices(n, quads))
        return 0;
    // The vertices are stored unscaled and the scale goes into the world matrix, so the bulk copy
    // above stays a plain one. At scale 1 the identity from ResetDrawFields is left in place.
    if (h.scale[0] != 1.0f || h.scale[1] != 1.0f) {
        // Scaled about the first vertex.
        const RC_SpriteListVertex first = Read<RC_SpriteListVertex>(params + sizeof h);
        namespace pm = plat::math;
        // The product applies from left to right: move the first vertex to the origin, scale, move
        // back. With the first vertex at x = 100 and a scale of 2, x = 130 goes to 30, then 60,
        // then 160, while x = 100 stays put. z has scale 1 and is unchanged.
        const pm::Matrix m = pm::Translation(-first.x, -first.y, -h.depth) * pm::Scaling(h.scale[0], h.scale[1], 1.0f) *
                             pm::Translation(first.x, first.y, h.depth);
        std::memcpy(n->world, m.data(), 64);
    }
    FinishTextSpriteNode(n, h);
    return InsertNode(static_cast<int32_t>(h.layer), Less());
}

int QXDX_CRenderer::ExecuteScreenSprite(const uint8_t* params)
{
    const RC_ScreenSprite r = Read<RC_ScreenSprite>(params);
    const RC_SpriteHead& h = r.head;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    SetUpQuadSpriteNode(n, r, m_cameras[0]);
    // The record's depth is a camera-space distance, so it is projected to give the corners' z.
    // The sort depth set in FinishTextSpriteNode stays the unprojected value.
    const float z = (h.flags & QX_SPRITE_Z_ZERO) ? 0.0f : ProjectDepth(h.depth);
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, 4, &n->vertexAlloc));
    if (!v)
        return 0;
    for (int i = 0; i < 4; ++i) {
        // The first corner's colour is stored in the shared head and the other three in the
        // record's own array, hence i - 1.
        const uint32_t colour = i == 0 ? h.colour0 : r.colours[i - 1];
        SetSpriteVertex(v + 48 * i, r.corners[2 * i], r.corners[2 * i + 1], z, r.uv[2 * i], r.uv[2 * i + 1], colour);
    }
    if (!WriteQuadIndices(n, 1))
        return 0;
    FinishTextSpriteNode(n, h);
    return InsertNode(static_cast<int32_t>(h.layer), Less());
}

int QXDX_CRenderer::ExecuteSprite3D(const uint8_t* params)
{
    const RC_Sprite3D r = Read<RC_Sprite3D>(params);
    const RC_SpriteHead& h = r.head;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    SetUpQuadSpriteNode(n, r, m_cameras[0]);
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, 4, &n->vertexAlloc));
    if (!v)
        return 0;
    // The whole quad lies at the first corner's z; only x and y are read from the other three. The
    // z is used as given, without the ProjectDepth step of ExecuteScreenSprite.
    const float z = r.corners[2];
    for (int i = 0; i < 4; ++i) {
        const uint32_t colour = i == 0 ? h.colour0 : r.colours[i - 1];
        SetSpriteVertex(v + 48 * i, r.corners[3 * i], r.corners[3 * i + 1], z, r.uv[2 * i], r.uv[2 * i + 1], colour);
    }
    if (!WriteQuadIndices(n, 1))
        return 0;
    FinishTextSpriteNode(n, h);
    return InsertNode(static_cast<int32_t>(h.layer), Less());
}

int QXDX_CRenderer::ExecuteSpriteBatch(const uint8_t* params, uint32_t)
{
    const RC_SpriteBatchHead h = Read<RC_SpriteBatchHead>(params);
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    const int32_t shader = ShaderOr(h.shader, 5);
    // The palette and technique bits are set by hand here because the bindings come as a list in
    // the record, so AddSpriteBindings with its fixed one or two is not used.
    uint32_t state = 0x7F41102u;
    if (h.flags & QX_SPRITE_PALETTE)
        state |= 0x80;
    if (shader == 67)
        state |= 0x20;
    n->BeginCommand(QX_NODE_DRAW, SpriteInsertBits(h.flags) | SpriteDepthBits(h.flags, true, true));
    ResetDrawFields(n, state, m_cameras[0]);
    if (h.flags & QX_SPRITE_PALETTE)
        n->drawFlags |= 1;
    const uint32_t t = h.flags & QX_SPRITE_TECHNIQUE_MASK;
    if (t == 16 || t == 32 || t == 48)
        n->drawFlags |= t;
    n->blend = h.blend;
    n->addColour = h.addColour;
    n->stencil = h.stencil;
    // The transform, world matrix and shader vector all replace neutral values from
    // ResetDrawFields and would be lost if copied before it.
    CopyExtra(n, h.extra);
    std::memcpy(n->world, h.world, 64);
    std::memcpy(n->shaderVector, h.shaderVector, 16);
    for (uint32_t i = 0; i < h.bindingCount; ++i) {
        const RC_BatchBinding b = Read<RC_BatchBinding>(params + sizeof h + 32ull * i);
        n->AddBinding(static_cast<int32_t>(b.texture), static_cast<uint16_t>(b.index),
                      static_cast<uint16_t>(b.type & 0xFFFFu), b.colour, b.uv[0], b.uv[1], b.uv[2], b.uv[3]);
    }
    const float z = (h.flags & QX_SPRITE_Z_ZERO) ? 0.0f : ProjectDepth(h.depth);
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, 4, &n->vertexAlloc));
    if (!v)
        return 0;
    for (int i = 0; i < 4; ++i) {
        // Each corner has six further floats of its own, so corner i starts at 6 * i and the array
        // holds 24. The other sprite commands do not pass these.
        const float* f = h.further + 6 * i;
        SetSpriteVertex(v + 48 * i, h.corners[2 * i], h.corners[2 * i + 1], z, h.uv[2 * i], h.uv[2 * i + 1], h.colour,
                        f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    if (!WriteQuadIndices(n, 1))
        return 0;
    n->shader = shader;
    n->sortDepth = h.depth;
    return InsertNode(static_cast<int32_t>(h.layer), Less());
}

int QXDX_CRenderer::ExecuteNodeModel(const uint8_t* params, uint32_t)
{
    const RC_NodeModelHead h = Read<RC_NodeModelHead>(params);
    VertexBufferManager* vbm = VertexBufferManager::GetInstance();
    // This command writes no geometry: it draws from allocations made earlier and named by handle.
    // Both have to resolve to data now, and this is tested before a node is taken.
    if (!vbm->GetAllocationData(static_cast<int32_t>(h.vertexAlloc)) ||
        !vbm->GetAllocationData(static_cast<int32_t>(h.indexAlloc)))
        return 0;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    uint32_t state = h.space == 2 ? 0x7FC1111u : 0x7FDD111u;
    if (h.drawFlags & 1)
        state |= 0x80;
    n->BeginCommand(QX_NODE_DRAW, h.drawFlags);
    ResetDrawFields(n, state, m_cameras[0]);
    n->vertexAlloc = static_cast<int32_t>(h.vertexAlloc);
    n->indexAlloc = static_cast<int32_t>(h.indexAlloc);
    n->shader = static_cast<int32_t>(h.shader);
    n->blend = h.blend;
    n->primitive = static_cast<int32_t>(h.primitive);
    CopyExtra(n, h.extra);
    std::memcpy(n->world, h.world, 64);
    // ResetDrawFields set the count to 0, so it has to be raised here for the one extra colour to
    // count.
    n->extraColourCount = 1;
    n->extraColours[0] = h.extraColour;
    n->addColour = h.addColour;
    for (uint32_t i = 0; i < h.bindingCount; ++i) {
        const RC_NodeBinding b = Read<RC_NodeBinding>(params + sizeof h + 16ull * i);
        n->AddBinding(static_cast<int32_t>(b.texture), b.index, b.type, b.colour, 0, 0, 1, 1);
    }
    n->sortDepth = h.depth;
    const bool less = (h.drawFlags & 0xF00000u) == 0x100000u;
    return InsertNode(static_cast<int32_t>(h.layer), less ? Less() : Default());
}

int QXDX_CRenderer::ExecuteRibbon(uint32_t id, const uint8_t* params, uint32_t)
{
    const RC_RibbonHead h = Read<RC_RibbonHead>(params);
    // The parameters are laid out as the head, then the palette block for QX_RC_RIBBON_PAL only,
    // then the points, then the optional colours. CheckCommand adds up the size from the same
    // layout, so a change to one needs the other.
    size_t offset = sizeof h;
    RC_RibbonPalette pal{};
    if (id == QX_RC_RIBBON_PAL) {
        pal = Read<RC_RibbonPalette>(params + offset);
        offset += sizeof pal;
    }
    const uint32_t count = h.pointCount;
    const uint8_t* points = params + offset;
    // Without flag bit 0 this points at the end of the record and is not read; the loop takes the
    // head's colour instead.
    const uint8_t* colours = points + 16ull * count;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, h.drawFlags);
    ResetDrawFields(n, 0x3004100u, m_cameras[0]);
    n->blend = h.blend;
    n->AddBinding(static_cast<int32_t>(h.texture), static_cast<uint16_t>(h.index), 1, 0xFFFFFFFFu, 0, 0, 1, 1);
    if (id == QX_RC_RIBBON_PAL) {
        n->AddBinding(static_cast<int32_t>(pal.texture), static_cast<uint16_t>(pal.index), 12 | (3 << 8), 0xFFFFFFFFu,
                      0, 0, 1, 1);
        n->state |= 0x80;
        n->drawFlags |= 1;
    }
    // Each point becomes two vertices, one on either edge of the ribbon, stored side by side so
    // that the strip can run through them in order.
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBSprite, static_cast<int32_t>(count * 2), &n->vertexAlloc));
    if (!v)
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        const RC_RibbonPoint pt = Read<RC_RibbonPoint>(points + 16ull * i);
        // The direction at a point is taken from the one before to the one after, which evens out
        // the bend at a joint. The first and last points have one neighbour and use themselves as
        // the other end.
        const RC_RibbonPoint a = Read<RC_RibbonPoint>(points + 16ull * (i > 0 ? i - 1 : i));
        const RC_RibbonPoint b = Read<RC_RibbonPoint>(points + 16ull * (i + 1 < count ? i + 1 : i));
        // The ribbon spreads across its direction in the x-y plane.
        float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Used when the neighbours coincide in x and y and there is no direction to turn; it also
        // avoids dividing by zero. Otherwise the direction is turned a quarter and made unit
        // length: (10, 0) gives (0, 1), so a half width of 2 puts the edges at y + 2 and y - 2.
        float nx = 0.0f, ny = 1.0f;
        if (len > 0.0f) {
            nx = -dy / len;
            ny = dx / len;
        }
        const uint32_t colour = (h.flags & 1) ? ReadWord(colours, 4ull * i) : h.colour;
        // u comes from the point and runs along the ribbon; v runs across it, 0 on this edge and 1
        // on the other.
        SetSpriteVertex(v + 96ull * i, pt.x + nx * h.halfWidth, pt.y + ny * h.halfWidth, pt.z, pt.u, 0.0f, colour);
        SetSpriteVertex(v + 96ull * i + 48, pt.x - nx * h.halfWidth, pt.y - ny * h.halfWidth, pt.z, pt.u, 1.0f, colour);
    }
    uint16_t* idx = AllocateIndices(static_cast<int32_t>(count * 2), &n->indexAlloc);
    if (!idx)
        return 0;
    for (uint32_t i = 0; i < count * 2; ++i)
        idx[i] = static_cast<uint16_t>(i);
    n->primitive = QX_PRIM_TRIANGLE_STRIP;
    n->shader = h.shader == 0xFFFFFFFFu ? 11 : static_cast<int32_t>(h.shader);
    return InsertNode(static_cast<int32_t>(h.layer), Default());
}

// ---- particles -----------------------------------------------------------------------------

int QXDX_CRenderer::ExecuteParticles(const uint8_t* params)
{
    const RC_Particles r = Read<RC_Particles>(params);
    if (!g_particleService)
        return 0;
    // The service describes the scene in twelve words. The ones used here are the depth as float
    // bits (1), the layer (2), the blend (3), the depth-test switch (4), two draw-flag switches (6
    // and 7), the texture key (8), ready-made draw flags (9) and the second texture with its index
    // (10 and 11).
    uint32_t state[12] = {};
    uint32_t count = 0;
    if (!g_particleService->GetScene(r.scene, state, &count))
        return 0;
    const uint32_t layer = state[2];
    // The layer test CheckCommand makes for the other commands. It is made before a node or buffer
    // space is taken, and a failure counts as a dropped command in the same way.
    if (layer >= static_cast<uint32_t>(m_layerCount)) {
        ++m_droppedCommands;
        return 0;
    }
    float depth;
    std::memcpy(&depth, &state[1], 4);
    uint32_t draw = state[9];
    // Any blend other than 0 turns depth writes off, so blended particles do not hide what is
    // drawn behind them later. The two depth bits are those of ExecuteRect.
    if (state[3] != 0)
        draw |= 0x20000000u;
    if (state[4] == 0)
        draw |= 0x10000000u;
    if (state[6])
        draw |= 0x20000u;
    if (state[7])
        draw |= 0x10000u;
    QX_CRenderStreamNode* n = GetFreeNode();
    if (!n)
        return 0;
    n->BeginCommand(QX_NODE_DRAW, draw);
    ResetDrawFields(n, 0x700A002u, m_cameras[0]);
    n->blend = state[3];
    n->stencil = r.stencil;
    auto* v = static_cast<uint8_t*>(AllocateVertices(kVBParticle, static_cast<int32_t>(count * 4), &n->vertexAlloc));
    if (!v)
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Cleared for every particle, so anything GetParticle leaves unset is zero and not a value
        // from the particle before.
        QXDX_ParticleCorner corners[4] = {};
        g_particleService->GetParticle(r.scene, i, corners);
        for (int c = 0; c < 4; ++c) {
            // A particle vertex is 44 bytes: position 16, colour 4, offset 8, uv 8, extra 8.
            // Corner 1 of particle 2 is vertex 9, at byte 396. The fourth position component is
            // always 1.
            uint8_t* q = v + 44ull * (4 * i + static_cast<uint32_t>(c));
            const float pos[4] = {corners[c].position[0], corners[c].position[1], corners[c].position[2], 1.0f};
            std::memcpy(q, pos, 16);
            std::memcpy(q + 16, &corners[c].colour, 4);
            std::memcpy(q + 20, corners[c].offset, 8);
            std::memcpy(q + 28, corners[c].uv, 8);
            std::memcpy(q + 36, corners[c].extra, 8);
        }
    }
    if (!WriteQuadIndices(n, static_cast<int32_t>(count), true))
        return 0;
    n->AddBinding(g_particleService->FindTexture(state[8]), 0, 1, 0xFFFFFFFFu, 0, 0, 1, 1);
    // All ones means that the scene has no second texture. The shader has to match the bindings:
    // 10 with the second texture, 9 without it.
    if (state[10] != 0xFFFFFFFFu) {
        n->AddBinding(static_cast<int32_t>(state[10]), static_cast<uint16_t>(state[11]), 12, 0xFFFFFFFFu, 0, 0, 1, 1);
        n->shader = 10;
    } else {
        n->shader = 9;
    }
    // The depth is negated, as in ExecuteImageRectSprite and ExecuteGlyphCells, while the sprites
    // that go through the Less inserter keep its sign.
    n->sortDepth = -depth;
    return InsertNode(static_cast<int32_t>(layer), Default());
}
