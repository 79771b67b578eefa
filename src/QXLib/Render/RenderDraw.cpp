/*
 * Turns drawing arguments into records of fixed layout and queues each one in the
 * RenderCommandBuffer under its command id; nothing is rendered here. Commands of constant size
 * are built on the stack and go through PushRecord. Models, node models and sprite batches, whose
 * size depends on a count, are assembled in one shared scratch block as a head followed by an
 * array. Sprite lists are written straight into the buffer. Handle and shader pointers are read
 * during the call, so the record holds numbers, and a missing optional argument is replaced by a
 * default before the push.
 */
#include "QXLib/Render/RenderDraw.h"

#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"

#include <cstring>
#include <vector>

namespace {

constexpr float kHighResScale = 0.666667f;

RenderCommandBuffer* Buffer() { return RenderCommandBuffer::GetInstance(); }

// The record's bytes are passed on raw with the size of T, so T has to be plain data whose layout
// matches the command id. The id and the type are paired by hand at each call.
template <class T>
int PushRecord(uint32_t id, const T& record)
{
    return Buffer()->Push(id, &record, sizeof record);
}

// The shared scratch record of the variable-size commands (main thread only).
uint8_t* Scratch(size_t bytes)
{
    // One block serves all callers and only grows. A later call clears it and may move it, so a
    // record has to be pushed before the next one is requested.
    static std::vector<uint8_t> scratch;
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    // Clears just the requested bytes, which may still hold the previous record.
    std::memset(scratch.data(), 0, bytes);
    return scratch.data();
}

// The signed handle keeps its bit pattern, so -1 is stored as 0xFFFFFFFF, the same word that the
// model commands use as their fallback.
uint32_t HandleOr(const int32_t* p, uint32_t fallback) { return p ? static_cast<uint32_t>(*p) : fallback; }
int32_t ShaderOr(const int32_t* p) { return p ? *p : -1; }

bool IsHighResolution(const int32_t* texture)
{
    if (!texture)
        return false;
    // A handle outside the table yields null here, and the texture then counts as normal
    // resolution.
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(*texture);
    return list && list->IsHighResolution();
}

// A null source fills all four floats with the same fallback: 0 suits positions and angles, 1
// suits scales.
void Copy4(float dst[4], const float* src, float fallback)
{
    for (int i = 0; i < 4; ++i)
        dst[i] = src ? src[i] : fallback;
}

// Shared by the screen and 3D sprites; a template, so any head type with these field names will
// do.
template <class Head>
void FillSpriteHead(Head& h, const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                    const int32_t* shader, float depth, uint32_t colour0, uint32_t addColour, uint32_t blend,
                    uint32_t flags, uint32_t layer)
{
    h.texture = HandleOr(texture, 0);
    h.index = index;
    h.texture2 = texture2 ? static_cast<uint32_t>(*texture2) : 0;
    // The second index is dropped along with its texture, so a stray index2 never reaches the
    // record when texture2 is null.
    h.index2 = texture2 ? index2 : 0;
    h.shader = ShaderOr(shader);
    h.layer = layer;
    h.depth = depth;
    h.colour0 = colour0;
    h.addColour = addColour;
    h.blend = blend;
    h.flags = flags;
}

// Packs three groups of four floats: position in 0 to 3, angle in 4 to 7, scale in 8 to 11. Only
// the scale falls back to 1, as a zero there would not be neutral.
void FillExtra(float extra[12], const float* exPosition, const float* exAngle, const float* exScale)
{
    Copy4(extra + 0, exPosition, 0.0f);
    Copy4(extra + 4, exAngle, 0.0f);
    Copy4(extra + 8, exScale, 1.0f);
}

// Covers the three corners after the first, whose colour is colour0 in the head. A set flag with a
// null list still falls back to colour0.
void FillCornerColours(uint32_t out[3], uint32_t colour0, int perCorner, const uint32_t* colours)
{
    for (int i = 0; i < 3; ++i)
        out[i] = (perCorner && colours) ? colours[i] : colour0;
}

// Common path of the layer commands. The meaning of value depends on the id: a slot for copies,
// targets, queries and conditions, a colour for ClearScreen, and 0 where the command needs
// neither.
int PushLayerCommand(uint32_t id, uint32_t layer, float depth, uint32_t insertFlags, uint32_t value,
                     uint32_t blend = 0)
{
    RC_Layer r{};
    r.layer = layer;
    r.depth = depth;
    r.insertFlags = insertFlags;
    r.value = value;
    r.blend = blend;
    return PushRecord(id, r);
}

int PushSpriteList(uint32_t id, const SpriteListRequest& q)
{
    // The mask is used for sizing and copying only; the head below receives vertexCount with its
    // top two bits intact.
    const uint32_t entries = q.vertexCount & 0x3FFFFFFFu;
    if (entries == 0 || !q.vertices)
        return 0;
    // Computed in 64 bits so that a huge count cannot wrap past the limit. Four entries, one
    // sprite, give 88 + 96 = 184 bytes; the largest count accepted is 5457 entries, which make
    // 131056 bytes.
    const uint64_t size = 88 + 24ull * entries;
    if (size > 0x20000)
        return 0;
    RC_SpriteListHead h{};
    h.texture = HandleOr(q.texture, 0);
    h.index = q.index;
    h.texture2 = q.texture2 ? static_cast<uint32_t>(*q.texture2) : 0;
    h.index2 = q.texture2 ? q.index2 : 0;
    h.shader = ShaderOr(q.shader);
    h.layer = q.layer;
    h.scale[0] = q.scaleX;
    h.scale[1] = q.scaleY;
    // Only the first texture decides the rescaling; a second texture's resolution is not looked
    // at.
    if (IsHighResolution(q.texture)) {
        h.scale[0] *= kHighResScale;
        h.scale[1] *= kHighResScale;
    }
    h.depth = q.depth;
    h.word = q.word;
    h.addColour = q.addColour;
    h.blend = q.blend;
    h.flags = q.flags;
    h.vertexCount = q.vertexCount;
    h.stencil = q.stencil;
    // Written in place: a list is the largest record most frames push.
    uint8_t* rec = Buffer()->Append(id, static_cast<uint32_t>(size));
    if (!rec)
        return 0;
    std::memcpy(rec, &h, sizeof h);
    std::memcpy(rec + sizeof h, q.vertices, 24ull * entries);
    // The tail after the last entry is zeroed explicitly, because this record does not pass
    // through the cleared scratch block.
    std::memset(rec + sizeof h + 24ull * entries, 0, QX_RC_SPRITE_LIST_TAIL);
    return 1;
}

} // namespace

void MatrixIdentity(float m[16])
{
    // The diagonal of a 4 x 4 matrix stored flat lies at 0, 5, 10 and 15, the multiples of 5. The
    // mirror functions negate one of the first three.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void MatrixMirrorX(float m[16])
{
    MatrixIdentity(m);
    m[0] = -1.0f;
}

void MatrixMirrorY(float m[16])
{
    MatrixIdentity(m);
    m[5] = -1.0f;
}

void MatrixMirrorZ(float m[16])
{
    MatrixIdentity(m);
    m[10] = -1.0f;
}

int DrawLine(const float start[3], const float end[3], uint32_t colour, uint32_t blend, uint32_t layer)
{
    RC_Line3D r{};
    r.layer = layer;
    std::memcpy(r.start, start, sizeof r.start);
    std::memcpy(r.end, end, sizeof r.end);
    // Both ends share one colour, although the record has room for a gradient.
    r.startColour = r.endColour = colour;
    r.blend = blend;
    return PushRecord(QX_RC_LINE3D, r);
}

int DrawModel(const DrawModelRequest& q)
{
    // Checked before anything is built, since the count bounds the loop that writes into the fixed
    // colour array of the head.
    if (q.overrideCount > 10)
        return 0;
    // 64-bit arithmetic again, so a large partCount is refused instead of wrapping. Two parts take
    // 196 + 168 = 364 bytes, and 1558 parts are the most that fit.
    const uint64_t size = 196 + 84ull * q.partCount;
    if (size > 0x20000 || (q.partCount && !q.parts))
        return 0;
    uint8_t* rec = Scratch(size);
    RC_ModelHead h{};
    h.model = HandleOr(q.model, 0xFFFFFFFFu);
    h.instance = HandleOr(q.instance, 0xFFFFFFFFu);
    h.layer2 = q.layer2;
    h.layer = q.layer;
    std::memcpy(h.position, q.position, sizeof h.position);
    std::memcpy(h.scale, q.scale, sizeof h.scale);
    std::memcpy(h.rotation, q.rotation, sizeof h.rotation);
    h.shader = ShaderOr(q.shader);
    h.frame = q.frame;
    h.blend = q.blend;
    h.word64 = q.word64;
    h.drawFlags = q.drawFlags;
    h.extraColourCount = q.overrideCount;
    // A null list ends the loop at once and leaves the colours at the zeros set by h{}.
    for (uint32_t i = 0; i < q.overrideCount && q.overrides; ++i)
        h.extraColours[i] = q.overrides[i];
    h.word116 = q.word116;
    Copy4(h.exPosition, q.exPosition, 0.0f);
    Copy4(h.exScale, q.exScale, 1.0f);
    Copy4(h.exAngle, q.exAngle, 0.0f);
    h.partCount = q.partCount;
    h.stencil = q.stencil;
    // -1 marks a stage that keeps the model's own texture, so it has to be written here; the zero
    // from h{} would be an ordinary handle.
    for (int32_t i = 0; i < 4; ++i)
        h.textureOverrides[i] = q.textureOverrides != nullptr ? q.textureOverrides[i] : -1;
    h.secondMaterial = q.secondMaterial;
    // The head is built as a typed local and then copied as bytes, which avoids writing through a
    // cast pointer into the byte block. The parts follow it directly.
    std::memcpy(rec, &h, sizeof h);
    if (q.partCount)
        std::memcpy(rec + sizeof h, q.parts, 84ull * q.partCount);
    return Buffer()->Push(QX_RC_MODEL, rec, static_cast<uint32_t>(size));
}

int DrawNodeModel(const DrawNodeModelRequest& q)
{
    // Two bindings give 168 + 32 = 200 bytes. The limit is one byte lower than for DrawModel; with
    // steps of 16 the largest accepted count is 8181 bindings, or 131064 bytes.
    const uint64_t size = 168 + 16ull * q.bindingCount;
    if (size > 0x1FFFF)
        return 0;
    // These three arrays are required as soon as there is a binding; the colours may be null and
    // then become 0xFFFFFFFF for each binding.
    if (q.bindingCount && (!q.bindingTextures || !q.bindingIndices || !q.bindingTypes))
        return 0;
    uint8_t* rec = Scratch(size);
    RC_NodeModelHead h{};
    h.vertexAlloc = HandleOr(q.vertexAlloc, 0xFFFFFFFFu);
    h.indexAlloc = HandleOr(q.indexAlloc, 0xFFFFFFFFu);
    h.shader = HandleOr(q.shader, 0xFFFFFFFFu);
    h.layer = q.layer;
    h.depth = q.depth;
    h.blend = q.blend;
    h.drawFlags = q.drawFlags;
    h.space = q.space;
    h.bindingCount = q.bindingCount;
    h.primitive = q.primitive;
    Copy4(h.extra + 0, q.exPosition, 0.0f);
    Copy4(h.extra + 4, q.exAngle, 0.0f);
    Copy4(h.extra + 8, q.exScale, 1.0f);
    if (q.world)
        std::memcpy(h.world, q.world, sizeof h.world);
    else
        MatrixIdentity(h.world);
    h.extraColour = q.extraColour;
    h.addColour = q.addColour;
    std::memcpy(rec, &h, sizeof h);
    // Gathers the caller's parallel arrays into one record per binding, so every array given must
    // hold at least bindingCount elements. Binding i lands 16 * i bytes after the head.
    for (uint32_t i = 0; i < q.bindingCount; ++i) {
        RC_NodeBinding b{};
        b.texture = static_cast<uint32_t>(q.bindingTextures[i]);
        b.index = q.bindingIndices[i];
        b.type = q.bindingTypes[i];
        b.colour = q.bindingColours ? q.bindingColours[i] : 0xFFFFFFFFu;
        std::memcpy(rec + sizeof h + 16ull * i, &b, sizeof b);
    }
    return Buffer()->Push(QX_RC_NODE_MODEL, rec, static_cast<uint32_t>(size));
}

// Convenience form that only fills a request; size checks and defaults stay in the overload above.
// A field newly added to the request keeps its default here until it is also assigned.
int DrawNodeModel(const int32_t* vertexAlloc, const int32_t* indexAlloc, const int32_t* shader, float depth,
                  uint32_t blend, uint32_t drawFlags, uint32_t space, uint32_t bindingCount,
                  const int32_t* bindingTextures, const uint16_t* bindingIndices, const uint16_t* bindingTypes,
                  uint32_t layer, uint32_t primitive, const float* exPosition, const float* exAngle,
                  const float* exScale, const float* world, uint32_t extraColour, uint32_t addColour,
                  const uint32_t* bindingColours)
{
    DrawNodeModelRequest q;
    q.vertexAlloc = vertexAlloc;
    q.indexAlloc = indexAlloc;
    q.shader = shader;
    q.depth = depth;
    q.blend = blend;
    q.drawFlags = drawFlags;
    q.space = space;
    q.bindingCount = bindingCount;
    q.bindingTextures = bindingTextures;
    q.bindingIndices = bindingIndices;
    q.bindingTypes = bindingTypes;
    q.layer = layer;
    q.primitive = primitive;
    q.exPosition = exPosition;
    q.exAngle = exAngle;
    q.exScale = exScale;
    q.world = world;
    q.extraColour = extraColour;
    q.addColour = addColour;
    q.bindingColours = bindingColours;
    return DrawNodeModel(q);
}

int DrawLine2D(const float start[2], const float end[2], float z, uint32_t colour, uint32_t blend, uint32_t layer,
               uint32_t insertFlags)
{
    RC_Line2D r{};
    r.insertFlags = insertFlags;
    r.layer = layer;
    r.start[0] = start[0];
    r.start[1] = start[1];
    r.end[0] = end[0];
    r.end[1] = end[1];
    // One z serves both ends, so a 2D line cannot slope in depth.
    r.z = z;
    r.startColour = r.endColour = colour;
    r.blend = blend;
    return PushRecord(QX_RC_LINE2D, r);
}

int DrawRect(const RC_Rect& request)
{
    // The only check made on the rectangle; the rest of the record is pushed as the caller filled
    // it.
    if (request.layer == 0xFFFFFFFFu)
        return 0;
    return PushRecord(QX_RC_RECT, request);
}

int DrawRectAt(float x, float y, float width, float height, float z, uint32_t colour, uint32_t blend,
               uint32_t layer, int filled, int overlay)
{
    RC_Rect r{};
    r.layer = layer;
    r.stencil = 0;
    r.xy[0] = x;
    r.xy[1] = y;
    r.size[0] = width;
    r.size[1] = height;
    r.z = z;
    r.colour = colour;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = blend;
    // The two options combine by bits: a filled overlay gets 1 | 0x10C = 0x10D, an unfilled one
    // 0x10C. Going through DrawRect applies its layer check here too.
    r.flags = (filled ? QX_RECT_FILLED : 0u) | (overlay ? 0x10Cu : 0u);
    return DrawRect(r);
}

int DrawImageRectSprite(const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                        const int32_t* shader, float x, float y, const float uv0[2], const float uv1[2],
                        const float scale[2], const float anchor[2], float depth, float value, uint32_t colour,
                        uint32_t addColour, uint32_t blend, uint32_t flags, uint32_t layer)
{
    RC_ImageRectSprite r{};
    r.texture = HandleOr(texture, 0);
    r.index = index;
    r.texture2 = texture2 ? static_cast<uint32_t>(*texture2) : 0;
    r.index2 = texture2 ? index2 : 0;
    r.shader = ShaderOr(shader);
    r.layer = layer;
    r.x = x;
    r.y = y;
    // The two pairs are stored one after the other: uv0 in 0 and 1, uv1 in 2 and 3. Unlike the
    // texture and shader pointers, uv0, uv1, scale and anchor are read without a null check and
    // must be supplied.
    r.texRect[0] = uv0[0];
    r.texRect[1] = uv0[1];
    r.texRect[2] = uv1[0];
    r.texRect[3] = uv1[1];
    r.scale[0] = scale[0];
    r.scale[1] = scale[1];
    if (IsHighResolution(texture)) {
        r.scale[0] *= kHighResScale;
        r.scale[1] *= kHighResScale;
    }
    r.anchor[0] = anchor[0];
    r.anchor[1] = anchor[1];
    r.depth = depth;
    r.value = value;
    r.colour = colour;
    r.addColour = addColour;
    r.blend = blend;
    r.flags = flags;
    return PushRecord(QX_RC_IMAGE_RECT_SPRITE, r);
}

int DrawSpriteList(const SpriteListRequest& request) { return PushSpriteList(QX_RC_SPRITE_LIST, request); }
int DrawSpriteList3D(const SpriteListRequest& request) { return PushSpriteList(QX_RC_SPRITE_LIST3D, request); }

int DrawScreenSprite(const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                     const int32_t* shader, float depth, uint32_t colour0, uint32_t addColour, uint32_t blend,
                     uint32_t flags, uint32_t layer, const float corners[8], const float uv[8],
                     const float* exPosition, const float* exAngle, const float* exScale, int perCornerColours,
                     const uint32_t* colours123, uint32_t stencil)
{
    RC_ScreenSprite r{};
    FillSpriteHead(r.head, texture, index, texture2, index2, shader, depth, colour0, addColour, blend, flags, layer);
    // The size comes from the record's array, since the corners parameter is really a pointer and
    // its sizeof would be the pointer's. The caller must supply eight floats, two per corner.
    std::memcpy(r.corners, corners, sizeof r.corners);
    std::memcpy(r.uv, uv, sizeof r.uv);
    FillExtra(r.extra, exPosition, exAngle, exScale);
    FillCornerColours(r.colours, colour0, perCornerColours, colours123);
    r.stencil = stencil;
    return PushRecord(QX_RC_SCREEN_SPRITE, r);
}

int DrawSprite3D(const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                 const int32_t* shader, float depth, uint32_t colour0, uint32_t addColour, uint32_t blend,
                 uint32_t flags, uint32_t layer, const float corners[12], const float uv[8], const float* exPosition,
                 const float* exAngle, const float* exScale, int perCornerColours, const uint32_t* colours123,
                 uint32_t stencil)
{
    RC_Sprite3D r{};
    FillSpriteHead(r.head, texture, index, texture2, index2, shader, depth, colour0, addColour, blend, flags, layer);
    // Same steps as the screen sprite, but twelve floats are read here, three per corner.
    std::memcpy(r.corners, corners, sizeof r.corners);
    std::memcpy(r.uv, uv, sizeof r.uv);
    FillExtra(r.extra, exPosition, exAngle, exScale);
    FillCornerColours(r.colours, colour0, perCornerColours, colours123);
    r.stencil = stencil;
    return PushRecord(QX_RC_SPRITE3D, r);
}

int DrawSpriteBatch(const SpriteBatchRequest& q)
{
    // Three bindings make 324 + 96 = 420 bytes; at most 4085 bindings are accepted.
    const uint64_t size = 324 + 32ull * q.bindingCount;
    if (size > 0x1FFFF)
        return 0;
    if (q.bindingCount && (!q.bindingTextures || !q.bindingIndices || !q.bindingTypes))
        return 0;
    uint8_t* rec = Scratch(size);
    RC_SpriteBatchHead h{};
    h.shader = ShaderOr(q.shader);
    h.layer = q.layer;
    h.depth = q.depth;
    h.colour = q.colour;
    h.addColour = q.addColour;
    h.blend = q.blend;
    h.flags = q.flags;
    std::memcpy(h.corners, q.corners, sizeof h.corners);
    std::memcpy(h.uv, q.uv, sizeof h.uv);
    // These groups are arrays inside the request, so they need no null fallback; their neutral
    // values come from the request's own initialisers.
    std::memcpy(h.extra + 0, q.exPosition, 16);
    std::memcpy(h.extra + 4, q.exAngle, 16);
    std::memcpy(h.extra + 8, q.exScale, 16);
    std::memcpy(h.further, q.further, sizeof h.further);
    if (q.world)
        std::memcpy(h.world, q.world, sizeof h.world);
    else
        MatrixIdentity(h.world);
    h.bindingCount = q.bindingCount;
    h.stencil = q.stencil;
    std::memcpy(h.shaderVector, q.shaderVector, sizeof h.shaderVector);
    std::memcpy(rec, &h, sizeof h);
    for (uint32_t i = 0; i < q.bindingCount; ++i) {
        RC_BatchBinding b{};
        b.texture = static_cast<uint32_t>(q.bindingTextures[i]);
        b.index = q.bindingIndices[i];
        b.type = q.bindingTypes[i];
        b.colour = q.bindingColours ? q.bindingColours[i] : 0xFFFFFFFFu;
        // UV arrays hold two floats per binding, so binding 3 reads elements 6 and 7. Without them
        // the offset is (0, 0) and the scale (1, 1), which leaves coordinates unchanged.
        b.uv[0] = q.bindingUV0 ? q.bindingUV0[2 * i] : 0.0f;
        b.uv[1] = q.bindingUV0 ? q.bindingUV0[2 * i + 1] : 0.0f;
        b.uv[2] = q.bindingUV1 ? q.bindingUV1[2 * i] : 1.0f;
        b.uv[3] = q.bindingUV1 ? q.bindingUV1[2 * i + 1] : 1.0f;
        std::memcpy(rec + sizeof h + 32ull * i, &b, sizeof b);
    }
    return Buffer()->Push(QX_RC_SPRITE_BATCH, rec, static_cast<uint32_t>(size));
}

int CopyScreenToTexture(uint32_t layer, float depth, uint32_t slot, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_COPY_SCREEN, layer, depth, insertFlags, slot);
}

int ClearScreen(uint32_t layer, float depth, uint32_t colour, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_CLEAR_SCREEN, layer, depth, insertFlags, colour);
}

int ClearDepth(uint32_t layer, float depth, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_CLEAR_DEPTH, layer, depth, insertFlags, 0);
}

int SetRenderTargetTexture(uint32_t layer, float depth, uint32_t slot, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_SET_TARGET_TEXTURE, layer, depth, insertFlags, slot);
}

int ResetRenderTarget(uint32_t layer, float depth, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_RESET_TARGET, layer, depth, insertFlags, 0);
}

int BeginOcclusionQuery(uint32_t layer, float depth, uint32_t slot, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_BEGIN_QUERY, layer, depth, insertFlags, slot);
}

int EndOcclusionQuery(uint32_t layer, float depth, uint32_t insertFlags)
{
    return PushLayerCommand(QX_RC_END_QUERY, layer, depth, insertFlags, 0);
}

int BeginDrawsIf(uint32_t layer, float depth, uint32_t slot, bool anySamples, uint32_t insertFlags, uint32_t sortBlend)
{
    // The test is chosen by the command id, not by a field: slot 3 with anySamples true pushes
    // QX_RC_IF_ANY_SAMPLES with value 3. sortBlend travels in the record's blend field and should
    // match the one given to EndDrawsIf.
    return PushLayerCommand(anySamples ? QX_RC_IF_ANY_SAMPLES : QX_RC_IF_NO_SAMPLES, layer, depth, insertFlags, slot,
                            sortBlend);
}

int EndDrawsIf(uint32_t layer, float depth, uint32_t insertFlags, uint32_t sortBlend)
{
    return PushLayerCommand(QX_RC_END_CONDITION, layer, depth, insertFlags, 0, sortBlend);
}

int RenderLayerToTexture(uint32_t layer, float depth, uint32_t slot)
{
    // Both results are stored before they are combined; calling the second inside the && would
    // skip the reset after a failed first push. A return of 0 can therefore still leave one of the
    // two commands queued.
    const int a = SetRenderTargetTexture(layer, depth, slot, 0x1000000u);
    const int b = ResetRenderTarget(layer, depth, 0x2000000u);
    return (a && b) ? 1 : 0;
}
