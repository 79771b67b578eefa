// A scene object's draw: its elements (layout parts, main image, drawing entries) as render
// requests, then its icon glyph, texts, model and effect. Nothing is kept between frames;
// the only changes to the object are the mask writer's render bit and a stage count taken
// from an entry.
#include "TZSrc/Scene/GAME_CETCObjParam.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneObjectRequests.h"
#include "platform/Math.h"
#include "platform/Utf.h"

namespace pm = plat::math;

namespace {

using Obj = GAME_CETCObjParam;

// The two bases differ in bit 20 alone, which the alternate one lacks. Draw picks one by
// kFlagAlternateBase and ORs the object's own render bits into it.
constexpr uint32_t kRenderBase = 0x00120000;
constexpr uint32_t kRenderBaseAlternate = 0x00020000;
// ORed with a stencil reference to form the request's stencil word, so a reference has to stay
// within its low eight bits; 0x100 would already run into these mode bits.
constexpr int32_t kStencilWrite = 0x30700;
constexpr uint32_t kManagerDrawHold = 0x3;          // bits 0 and 1 of the manager's flag word
constexpr int32_t kModeOnlineMatch = 11;
constexpr int32_t kModeTitleLoop = 12;
// Counts the main image too, so entry mode reaches entries 0 to 10 at most, although the object
// holds twelve.
constexpr int32_t kEntryModeElements = 12;
constexpr uint32_t kRectFlags = 31;
constexpr uint32_t kShapeRectFlags = 47;
constexpr uint32_t kShapeColour = 0x7FFF0000u;
constexpr uint32_t kLineFlags = 0x60100000;
constexpr uint32_t kEffectFlags = 0x30100000;
constexpr int32_t kLayerTwoPassFirst = 2;
constexpr int32_t kLayerTwoPassSecond = 3;
constexpr int32_t kLayerShadow = 26;
constexpr int32_t kShadowLayerLimit = 55;
constexpr uint32_t kShadowColour = 0xFF000000u;
constexpr int32_t kShaderScrollStage = 46;
constexpr int32_t kShader50 = 50;
constexpr int32_t kShader61 = 61;
// An entry with this shader parameter keeps the shader chosen by the object's flags; every other
// value, -1 included, replaces it.
constexpr int32_t kEntryShaderOwn = 5;
constexpr int32_t kModelPass = 23;
constexpr int32_t kModelPassVariant = 2;
constexpr uint32_t kModelMirror = 0x1000;
constexpr int32_t kModelLayerToon = 15;
constexpr float kIconOffset[2] = {3.0f, 5.0f};
constexpr float kDegreesToRadians = 2.0f * std::numbers::pi_v<float> / 360.0f;

uint32_t Alpha(uint32_t c) { return c >> 24; }
uint32_t Channel(uint32_t c, int32_t shift) { return (c >> shift) & 0xFF; }
// Maps the priority range -20000..20000 to 0..1: a sum of 0 gives 0.5 and a sum of 100 gives
// 0.5025. Nothing is clamped, so sums beyond that range leave 0..1.
float DepthOf(float value) { return (value + 20000.0f) / 40000.0f; }

// Channel products (x y / 255) of R, G and B with the given alpha.
uint32_t ModulateRgb(uint32_t a, uint32_t b, uint32_t alpha)
{
    // The alpha bytes of both inputs are ignored, as the loop stops before bit 24. The caller
    // passes the finished alpha, which must be 0..255 because higher bits are shifted out.
    // Products round down: 0x80 times 0x80 gives 16384 / 255 = 64, while 0xFF leaves the other
    // channel unchanged.
    uint32_t out = alpha << 24;
    for (int32_t shift = 0; shift < 24; shift += 8)
        out |= (Channel(a, shift) * Channel(b, shift) / 255) << shift;
    return out;
}

// Channel sums, each at most 255, over the channels of `mask`.
uint32_t AddChannels(uint32_t a, uint32_t b, uint32_t mask)
{
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        // A channel outside the mask stays 0 in the result; it is not copied from either input.
        if (!((mask >> shift) & 0xFF))
            continue;
        // The cap also keeps a sum from carrying into the next channel: 200 + 100 becomes 255, not
        // 300.
        out |= std::min<uint32_t>(255, Channel(a, shift) + Channel(b, shift)) << shift;
    }
    return out;
}

pm::Matrix ToMatrix(const float (&m)[16])
{
    pm::Matrix out;
    // The parameter is a reference to an array, so sizeof gives all 64 bytes; with a plain pointer
    // parameter it would give the pointer's size.
    std::memcpy(out.data(), m, sizeof m);
    return out;
}

// The texture list of a handle and the size of the image drawn from it (the list's own
// size when it has no such image); false when the handle names no list.
bool TextureSize(int32_t handle, int32_t image, float* w, float* h)
{
    // On failure the two outputs stay untouched, so callers have to test the result before they
    // use the size.
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    if (!list)
        return false;
    // The size is looked up in three steps: the wanted image, then image 0, then the list's own
    // size. A wrong image index therefore still yields a size and does not suppress the element.
    const QX_CTexture* t = list->GetTexture(image);
    if (!t)
        t = list->GetTexture(0);
    *w = float(t ? t->GetWidth() : list->GetWidth());
    *h = float(t ? t->GetHeight() : list->GetHeight());
    return true;
}

// The text as UTF-16 into a fixed buffer (cut to fit): plain ASCII is widened byte by
// byte, anything else goes through the UTF-8 decoder.
constexpr size_t kTextUnits = 512;
void WidenText(const char* text, char16_t (&out)[kTextUnits])
{
    size_t n = 0;
    bool ascii = true;
    // Stops at 511 units so that the terminator always has room; longer ASCII text is cut there.
    for (; text[n] && n + 1 < kTextUnits; ++n) {
        if (uint8_t(text[n]) >= 0x80) {
            ascii = false;
            break;
        }
        out[n] = char16_t(uint8_t(text[n]));
    }
    if (!ascii) {
        // The decoder starts again from the beginning of the text, so the units widened before the
        // first non-ASCII byte are overwritten and n is counted anew in UTF-16 units, not bytes.
        const std::u16string wide = plat::utf::ToUtf16(text);
        n = std::min(wide.size(), kTextUnits - 1);
        std::copy(wide.begin(), wide.begin() + std::ptrdiff_t(n), out);
    }
    out[n] = u'\0';
}

} // namespace

// What the draw works out for one element before submitting it.
struct GAME_CETCObjParam::DrawElement {
    // Filled in stages by DrawOneElement: texture, colour, geometry, placement, then stage count
    // and depth. Each step relies on what the earlier ones stored.
    const DrawEntry* entry = nullptr; // the drawing entry; null for a part or the main image
    bool isPart = false;              // a layout part
    bool isMain = false;              // the main image
    int32_t kind = kEntryRect;        // entry kind; parts and the main image are textured
    bool textured = false;
    // Stays null for fills and lines, so only the textured path may dereference it.
    const TextureSlot* slot = nullptr;
    int32_t slotIndex = 0;
    float width = 0.0f, height = 0.0f; // the texture's size
    float slotScale = 1.0f;           // the texture slot's scale
    // Meaningful only while `turned` is set; PlaceElement does not read it otherwise.
    pm::Matrix local;                 // a turned part's own turn
    bool turned = false;
    bool placed3D = false;            // placed by its origin in 3D (kFlagRotateXY)
    int32_t stages = 0;               // the stage count the element draws with
    // Two values per corner in the order top-left, top-right, bottom-left, bottom-right. They
    // start in object space and PlaceElement overwrites them with the placed ones. A line uses
    // just the first two points.
    float corners[8] = {};
    float uv[8] = {};
    float origin[2] = {};             // the 3D placement's origin
    uint32_t colour = 0;
    uint32_t addColour = 0;
    int32_t blend = 1;
    uint32_t flags = 0;
    int32_t shader = -1;
    float depth = 0.0f;
    // Below 2 the element is drawn as one plain quad. Parts and the main image keep this 1.
    int32_t stripCount = 1;
};

void GAME_CETCObjParam::SetStencilShape(float x, float y)
{
    // The check comes before the write because the array has just four rows. ClearStencilShape has
    // to run before a new shape is given, or its vertices are added to the old ones.
    if (stencilVertexCount >= kStencilVertices) {
        ReportFatalError("SetStencilShape に指定する頂点が限界を超えました");
        return;
    }
    stencilShape[stencilVertexCount][0] = x;
    stencilShape[stencilVertexCount][1] = y;
    ++stencilVertexCount;
}

// Takes its placement straight from the world matrix, so UpdateMatrix must have run for this frame
// before the draw.
void GAME_CETCObjParam::DrawStencilShape()
{
    if (stencilVertexCount == 0)
        return;
    // Vertices 0..3 as top-left, top-right, bottom-left, bottom-right; unset ones keep
    // their last values. The rectangle request takes its corners round the edge.
    float p[4][2];
    for (int32_t i = 0; i < 4; ++i) {
        const float x = stencilShape[i][0], y = stencilShape[i][1];
        // Row-vector transform written out for a point with z = 0: the translation sits in
        // world[12] and world[13]. With no scale or rotation and a translation of (100, 50),
        // vertex (10, 0) lands on (110, 50).
        p[i][0] = x * world[0] + y * world[4] + world[12];
        p[i][1] = x * world[1] + y * world[5] + world[13];
    }
    RC_Rect r{};
    r.layer = uint32_t(renderLayer);
    // Built directly from the object's reference, not from GetStencilTest, since the shape has to
    // write the reference and not test against it.
    r.stencil = uint32_t(stencilReference | kStencilWrite);
    r.xy[0] = p[0][0];
    r.xy[1] = p[0][1];
    r.size[0] = p[1][0];
    r.size[1] = p[1][1];
    // Vertex 3 goes in before vertex 2. Copied in index order, the outline would cross itself
    // instead of running round the edge.
    r.corners23[0] = p[3][0];
    r.corners23[1] = p[3][1];
    r.corners23[2] = p[2][0];
    r.corners23[3] = p[2][1];
    r.z = 0.0f;
    r.colour = kShapeColour;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = 1;
    r.flags = kShapeRectFlags;
    DrawRect(r);
}

void GAME_CETCObjParam::DrawScrollStage(const DrawElement& e)
{
    stageCount = 1;
    if (TextureListManager::GetInstance()->GetTextureList(e.slot->handle)) {
        // The offset falls by one step of 1/512 every two frames and repeats after 1024 frames.
        // Frame 0 gives 256 (u from 0.5 to 1.5), frame 2 gives 255, frame 512 gives 0 and frame
        // 513 wraps to 511. The unsigned subtraction and the mask keep it in 0..511 for every
        // counter value.
        const uint32_t s = ((0xFFFFFE00u - frameCounter) >> 1) & 0x1FF;
        // The right edge is exactly one texture width beyond the left, so the jump from offset 0
        // to 511 is the same single step in a repeating texture.
        const float uL = float(s) / 512.0f, uR = float(s + 512) / 512.0f;
        StageRecord stage;
        stage.texture = stages[0].texture;
        stage.colour = 0x7FFFFFFF;
        stage.mode = 1;
        const float uv[8] = {uL, 0.8333333f, uR, 0.8333333f, uL, 0.0f, uR, 0.0f};
        std::copy(uv, uv + 8, stage.uv);
        SceneQuad q;
        q.texture = e.slot->handle;
        q.image = e.slot->image;
        q.companion = e.slot->companionHandle;
        q.companionValue = e.slot->companionValue;
        q.depth = e.depth;
        q.colour = e.colour;
        q.addColour = e.addColour;
        q.blend = e.blend;
        q.flags = 7;
        q.layer = renderLayer;
        std::copy(e.corners, e.corners + 8, q.corners);
        std::copy(e.uv, e.uv + 8, q.uv);
        SubmitScrollSprite(q, stage);
    }
    // The next element copies this count in DrawOneElement. Were it left at 1, that element would
    // take the stage branch of SubmitTextured and never come back to this one.
    stageCount = 0;
}

int32_t GAME_CETCObjParam::Draw(int32_t useGivenDepth, float givenDepth)
{
    // Hidden objects, and some in the online match and the title loop, draw nothing.
    if (!(flags & kFlagVisible) || (flags & (kFlagHidden | kFlagHiddenUnderParent)))
        return 1;
    // This is the one case that returns 0. The control word matters only in the online match,
    // whereas either hold bit of the manager or the title loop suppresses the object by itself.
    if (flags & kFlagHideInSpecialModes) {
        const GameState* state = GetGameState();
        if ((state->matchMode == kModeOnlineMatch && BattleInputRecord::GetInstance().GetControlWord2() != 0) ||
            (GAME_CETCManager::GetInstance().flags & kManagerDrawHold) || state->matchMode == kModeTitleLoop)
            return 0;
    }
    // The shadow passes of the elements and texts test this copy, so they all follow the flags as
    // they were when the draw began.
    const uint32_t flagsAtEntry = flags;
    // The base render flags, before the stencil step changes the render bits.
    const uint32_t base = ((flags & kFlagAlternateBase) ? kRenderBaseAlternate : kRenderBase) | renderBits;
    // The stencil: a mask target writes its parent's reference, a stencil writer draws its shape.
    int32_t stencil = GetStencilTest();
    // The mask relation is stored on the parent: this object is the target when the parent's
    // maskTargetId names it. That test comes first, so a target which also has the stencil writer
    // flag still draws its elements.
    const GAME_CETCObjParam* parent = GetParent();
    if (parent && parent->maskTargetId == id) {
        // The number comes from this object's own stencilReference, so that field must already
        // hold the value the mask is to write.
        stencil = stencilReference | kStencilWrite;
        // The bit stays in renderBits after the draw. The base above was already formed without
        // it, but a later Draw will include it unless something resets the render bits in between.
        if (!(flags & kFlagAlternateBase))
            renderBits |= kRenderBitMaskWriter;
    } else if (flags & kFlagStencilWriter) {
        DrawStencilShape();
        return 1;
    }
    // The elements: layout parts, the main image, drawing entries.
    const float a0 = GetDrawAlpha();
    // Rounds down, so an alpha of 0.5 gives 127. The draw alpha has to lie in 0..1, because later
    // steps keep just the low eight bits.
    const int32_t a8 = int32_t(a0 * 255.0f);
    const int32_t parts = layout.GetPartCount();
    // The count is limited here because it indexes the fixed entry array; a negative count draws
    // no entries.
    const int32_t entriesUsed = std::clamp(entryCount, 0, int32_t(kDrawEntries));
    if (flags & kFlagEntryMode) {
        // The main image, then entries 0..10: twelve elements at most.
        const int32_t end = std::min(entriesUsed, kEntryModeElements - 1);
        // The bound is inclusive because element 0 is the main image and entry n is element n + 1.
        // With three entries, elements 0 to 3 are drawn; kFlagSkipFirst starts at 1 and leaves out
        // the main image.
        for (int32_t i = (flags & kFlagSkipFirst) ? 1 : 0; i <= end; ++i)
            DrawOneElement(i, 0, true, a8, base, stencil, flagsAtEntry, useGivenDepth, givenDepth);
    } else {
        // With a part limit L below the part count: parts 0..L-1, then every entry.
        const int32_t shown = partLimit > 0 && partLimit < parts ? partLimit : parts;
        // Outside entry mode kFlagSkipFirst leaves out all layout parts, not just one. With 5
        // parts, a limit of 2 and 3 entries, elements 0 and 1 are drawn, 2 to 4 are skipped, and 5
        // to 7 are entries 0 to 2. Entry numbering counts from the full part count, whatever the
        // limit.
        for (int32_t i = (flags & kFlagSkipFirst) ? parts : 0; i < parts + entriesUsed; ++i)
            if (i < shown || i >= parts)
                DrawOneElement(i, parts, false, a8, base, stencil, flagsAtEntry, useGivenDepth, givenDepth);
    }
    // The icon glyph, the texts, the model and the effect.
    DrawTexts(a0, base, stencil, flagsAtEntry);
    // Returning 1 does not mean something was drawn: hidden objects return 1 as well.
    return 1;
}

// The texture step runs first because it can reject the element and supplies the size that the
// texture coordinates are divided by. Colour and geometry follow, and the world matrix is applied
// last, to finished object-space corners.
void GAME_CETCObjParam::DrawOneElement(int32_t i, int32_t parts, bool entryMode, int32_t a8, uint32_t base,
                                       int32_t stencil, uint32_t flagsAtEntry, int32_t useGivenDepth, float givenDepth)
{
    DrawElement e;
    if (entryMode) {
        e.isMain = i == 0;
        if (!e.isMain)
            e.entry = &entries[i - 1];
    } else if (i < parts) {
        e.isPart = true;
    } else {
        e.entry = &entries[i - parts];
    }
    e.kind = e.entry ? e.entry->kind : kEntryRect;
    if (!TakeElementTexture(e, i))
        return;
    TakeElementColour(e, i, a8);
    BuildElementGeometry(e, i);
    PlaceElement(e);
    // A count of 0 or more is stored in the object and stays there, so it also holds for later
    // elements whose own count is negative. If entry 0 sets 2 and entry 1 has -1, entry 1 is drawn
    // with 2 stages as well.
    if (e.entry && e.entry->stageCount >= 0)
        stageCount = e.entry->stageCount;
    e.stages = stageCount;
    // A given depth replaces the whole sum, so the entries' depth offsets have no effect then and
    // the elements share one depth.
    e.depth = useGivenDepth ? givenDepth : DepthOf(priority1 + priority2 + (e.entry ? e.entry->depthOffset : 0.0f));
    switch (e.kind) {
    case kEntryFill:
        SubmitFill(e, stencil);
        return;
    case kEntryLine:
        // Neither the line nor the fill gets shadow or overlay passes, and the line request
        // carries no stencil word.
        DrawLine2D(&e.corners[0], &e.corners[2], e.depth, e.colour, uint32_t(e.blend), uint32_t(renderLayer),
                   kLineFlags);
        return;
    default: {
        const SceneQuad q = SubmitTextured(e, base, stencil);
        DrawExtraPasses(e, q, flagsAtEntry);
        return;
    }
    }
}

bool GAME_CETCObjParam::TakeElementTexture(DrawElement& e, int32_t i) const
{
    const DrawEntry* entry = e.entry;
    e.textured = !entry || entry->kind == kEntryRect || entry->kind == kEntryQuadTextureScaled ||
                 entry->kind == kEntryQuadCornersScaled;
    if (e.textured) {
        // Parts name their slot in the layout, the main image uses slot 0, and entries carry their
        // own slot number.
        e.slotIndex = e.isPart ? layout.GetPartTexture(i) : (e.isMain ? 0 : entry->textureSlot);
        // The number comes from layout or entry data, so it is checked before it indexes the slot
        // array; an element with a bad one is dropped without a report.
        if (e.slotIndex < 0 || e.slotIndex >= kTextureSlots)
            return false;
        e.slot = &textures[e.slotIndex];
        if (!TextureSize(e.slot->handle, e.slot->image, &e.width, &e.height))
            return false;
        // A texture of no width or height would give infinite texture coordinates.
        if (e.width <= 0.0f || e.height <= 0.0f)
            return false;
    } else if (entry->kind != kEntryFill && entry->kind != kEntryLine) {
        return false;
    }
    // The scales lie in an array of their own, parallel to the texture slots, so both are read
    // with the same index.
    e.slotScale = e.textured ? textureScales[e.slotIndex] : 1.0f;
    return true;
}

void GAME_CETCObjParam::TakeElementColour(DrawElement& e, int32_t i, int32_t a8) const
{
    // The blend and the alpha factor: a part may bring its own.
    e.blend = blend;
    float factor = 1.0f;
    if (e.isPart) {
        const int32_t partBlend = layout.GetPartBlend(i);
        // The part's alpha counts only together with a blend of 1 or 2. With any other value the
        // part takes the object's blend, and its alpha is ignored too.
        if (partBlend == 1 || partBlend == 2) {
            e.blend = partBlend;
            factor = layout.GetPartAlpha(i);
        }
    }
    const DrawEntry* entry = e.entry;
    // A negative entry blend means that the object's blend stays in force.
    if (entry && entry->blend >= 0)
        e.blend = entry->blend;
    // The colours: the object's, replaced (colour mode 0) or modulated by the entry's.
    const uint32_t A = uint32_t(int32_t(float(a8) * factor)) & 0xFF;
    // The object's colour supplies R, G and B while its alpha byte is dropped; the alpha comes
    // from the draw alpha and the part's factor.
    e.colour = (A << 24) | (color & 0x00FFFFFFu);
    e.addColour = addColor;
    if (entry) {
        // The entry's alpha scales the element's alpha in both colour modes: 128 with an entry
        // alpha of 128 gives 64.
        const uint32_t a = A * Alpha(entry->color) / 255;
        if (entry->colorMode == 0) {
            e.colour = (a << 24) | (entry->color & 0x00FFFFFFu);
            // In replace mode R, G and B of the added colour come from the entry alone, but the
            // two alphas are still summed and capped at 255.
            e.addColour = (entry->addColor & 0x00FFFFFFu) |
                          (std::min<uint32_t>(255, Alpha(addColor) + Alpha(entry->addColor)) << 24);
        } else {
            e.colour = ModulateRgb(color, entry->color, a);
            e.addColour = AddChannels(addColor, entry->addColor, 0xFFFFFFFFu);
        }
    }
}

void GAME_CETCObjParam::BuildElementGeometry(DrawElement& e, int32_t i)
{
    // The source margins: left, right, top, bottom.
    float m[4] = {0, 0, 0, 0};
    if (flags & kFlagSourceMargins)
        std::copy(sourceMargins, sourceMargins + 4, m);
    const float W = e.width, H = e.height, slotScale = e.slotScale;
    // Turns texels into texture coordinates with V negated. For a 256 x 256 texture, a source of
    // (64, 32, 128, 64) without margins gives u from 0.25 to 0.75 and v from -0.125 to -0.375. The
    // margins shift each edge separately, so a positive right or bottom margin enlarges the
    // source.
    const auto rectUv = [&](float sx, float sy, float sw, float sh) {
        const float uL = (sx + m[0]) / W, uR = (sx + sw + m[1]) / W;
        const float vT = -(sy + m[2]) / H, vB = -(sy + sh + m[3]) / H;
        const float uv[8] = {uL, vT, uR, vT, uL, vB, uR, vB};
        std::copy(uv, uv + 8, e.uv);
    };
    // Writes the corners in the same order as the texture points above. Both lists have to agree
    // corner by corner, or the image is drawn twisted.
    const auto rectCorners = [&](float x, float y, float w, float h) {
        const float c[8] = {x, y, x + w, y, x, y + h, x + w, y + h};
        std::copy(c, c + 8, e.corners);
    };
    if (e.isPart) {
        QX_CCollision_JON::Rect s{}, d{};
        layout.GetPartSource(&s, i);
        layout.GetPartDestination(&d, i);
        // The destination below is always scaled by partScale, but the source only when the slot's
        // scale is exactly 1; otherwise it is used as the layout gives it.
        if (slotScale == 1.0f) {
            s.x *= partScale;
            s.y *= partScale;
            s.width *= partScale;
            s.height *= partScale;
        }
        rectCorners(d.x * partScale, d.y * partScale, d.width * partScale, d.height * partScale);
        rectUv(s.x, s.y, s.width, s.height);
        // An unturned part's local matrix is the identity.
        if (const float angle = layout.GetPartAngle(i); angle != 0.0f) {
            const float px = layout.GetPartPivotX(i), py = layout.GetPartPivotY(i);
            // With row vectors the leftmost factor acts first: the pivot moves to the origin, the
            // part turns by the negated angle, and the pivot moves back. The pivot itself
            // therefore stays in place.
            e.local = pm::Translation(-px, -py, 0.0f) * pm::RotationZ(-angle) * pm::Translation(px, py, 0.0f);
            e.turned = true;
        }
        return;
    }
    if (e.isMain) {
        // The slot scale changes the drawn size only. A 256 x 128 image with scale 2 covers 512 x
        // 256 units and still shows its whole texture.
        rectCorners(0.0f, 0.0f, W * slotScale, H * slotScale);
        rectUv(0.0f, 0.0f, W, H);
        return;
    }
    const DrawEntry& entry = *e.entry;
    const float* g = entry.geometry;
    const float* src = entry.source;
    switch (entry.kind) {
    case kEntryRect:
        // This kind takes its geometry as it stands; the slot scale applies only to the two quad
        // kinds.
        rectCorners(g[0], g[1], g[2], g[3]);
        rectUv(src[0], src[1], src[2], src[3]);
        break;
    case kEntryQuadTextureScaled:
    case kEntryQuadCornersScaled: {
        // Each quad kind applies the slot scale on one side only, and the other side gets 1. With
        // a texture 256 wide and a scale of 2, a texture point at 128 becomes u = 0.25 for the
        // texture-scaled kind and 0.5 for the corner-scaled one.
        const float cornerScale = entry.kind == kEntryQuadCornersScaled ? slotScale : 1.0f;
        const float texScale = entry.kind == kEntryQuadTextureScaled ? slotScale : 1.0f;
        for (int32_t k = 0; k < 4; ++k) {
            e.corners[2 * k] = g[2 * k] * cornerScale;
            e.corners[2 * k + 1] = g[2 * k + 1] * cornerScale;
            // Bit 0 of k marks the right corners and bit 1 the bottom ones, which selects the
            // margin that belongs to each corner.
            const float mx = (k & 1) ? m[1] : m[0];
            const float my = (k & 2) ? m[3] : m[2];
            e.uv[2 * k] = (src[2 * k] + mx) / (W * texScale);
            e.uv[2 * k + 1] = -(src[2 * k + 1] + my) / (H * texScale);
        }
        break;
    }
    case kEntryFill:
        rectCorners(g[0], g[1], g[2], g[3]);
        break;
    default: // kEntryLine: from (x0, y0) to (x1, y1)
        e.corners[0] = g[0];
        e.corners[1] = g[1];
        e.corners[2] = g[2];
        e.corners[3] = g[3];
        break;
    }
    e.stripCount = entry.stripCount;
}

void GAME_CETCObjParam::PlaceElement(DrawElement& e) const
{
    // The part's own turn comes first and happens in object space, before the object's scale,
    // rotation and position.
    const pm::Matrix m4 = e.turned ? e.local * ToMatrix(world) : ToMatrix(world);
    e.placed3D = (flags & kFlagRotateXY) && e.textured;
    // A line has two points, so the unused corners are left alone instead of being moved by the
    // translation.
    const int32_t cornerCount = e.kind == kEntryLine ? 2 : 4;
    if (!e.placed3D) {
        for (int32_t k = 0; k < cornerCount; ++k) {
            const pm::Vec4 v = pm::Transform(pm::Vec4{e.corners[2 * k], e.corners[2 * k + 1], 0.0f, 1.0f}, m4);
            e.corners[2 * k] = v.x;
            e.corners[2 * k + 1] = v.y;
        }
        return;
    }
    // The 3D path keeps the placed origin apart and stores the corners relative to it, since
    // DrawSprite3DQuad takes the two separately. An origin at (100, 50) and a corner placed at
    // (130, 70) leave (30, 20).
    const pm::Vec3 o = pm::TransformCoord(pm::Vec3{0.0f, 0.0f, 0.0f}, m4);
    e.origin[0] = o.x;
    e.origin[1] = o.y;
    for (int32_t k = 0; k < 4; ++k) {
        const pm::Vec3 v = pm::TransformCoord(pm::Vec3{e.corners[2 * k], e.corners[2 * k + 1], 0.0f}, m4);
        e.corners[2 * k] = v.x - o.x;
        e.corners[2 * k + 1] = v.y - o.y;
    }
}

void GAME_CETCObjParam::SubmitFill(const DrawElement& e, int32_t stencil) const
{
    RC_Rect r{};
    r.layer = uint32_t(renderLayer);
    r.stencil = uint32_t(stencil);
    // The request goes round the edge: top-left, top-right, bottom-right, bottom-left.
    r.xy[0] = e.corners[0];
    r.xy[1] = e.corners[1];
    r.size[0] = e.corners[2];
    r.size[1] = e.corners[3];
    // As in DrawStencilShape, the last two corners swap places to turn row order into edge order.
    r.corners23[0] = e.corners[6];
    r.corners23[1] = e.corners[7];
    r.corners23[2] = e.corners[4];
    r.corners23[3] = e.corners[5];
    r.z = e.depth;
    r.colour = e.colour;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = uint32_t(e.blend);
    r.flags = kRectFlags;
    DrawRect(r);
}

SceneQuad GAME_CETCObjParam::SubmitTextured(DrawElement& e, uint32_t base, int32_t stencil)
{
    // A companion handle of -1 means the slot has no companion texture, and the three low flag
    // bits are then not added.
    e.flags = base | (e.slot->companionHandle != -1 ? 7u : 0u);
    // The later choice wins: shader 61 over shader 50, and an entry's own parameter over both.
    if (flags & kFlagShader50)
        e.shader = kShader50;
    if (flags & kFlagShader61)
        e.shader = kShader61;
    if (e.entry && e.entry->shaderParam != kEntryShaderOwn)
        e.shader = e.entry->shaderParam;
    SceneQuad q;
    q.texture = e.slot->handle;
    q.image = e.slot->image;
    q.companion = e.slot->companionHandle;
    q.companionValue = e.slot->companionValue;
    q.shader = e.shader;
    q.depth = e.depth;
    q.colour = e.colour;
    q.addColour = e.addColour;
    q.blend = e.blend;
    q.flags = e.flags;
    q.layer = renderLayer;
    std::copy(e.corners, e.corners + 8, q.corners);
    std::copy(e.uv, e.uv + 8, q.uv);
    // The branches from here on exclude one another and their order is their priority. An object
    // with both the two-pass and the wave flag, for example, gets the two passes and no wave.
    if (flags & kFlagTwoPass) {
        q.layer = kLayerTwoPassFirst;
        DrawSceneQuad(q);
        // Blend 2 is finished after the first pass; blend 0 gets a second one with 12, and the
        // others one with 13.
        if (e.blend != 2) {
            q.blend = e.blend == 0 ? 12 : 13;
            q.layer = kLayerTwoPassSecond;
            DrawSceneQuad(q);
        }
    } else if (e.placed3D) {
        DrawSprite3DQuad(q.texture, q.image, e.corners, e.uv, e.origin, e.colour, e.blend, renderLayer, e.depth,
                         kLineFlags);
    } else if (flags & (kFlagWave | kFlagWaveAlt)) {
        const float wave[4] = {distortion.strength, distortion.phase, 0.0f, 0.0f};
        const float scales[4] = {distortion.scales[0], distortion.scales[1], distortion.value, 0.0f};
        float uv2[8];
        // The override holds left, top, right and bottom, spread here over the four corners.
        // Without it the distortion uses the element's own texture points.
        if (distortion.overrideFlag) {
            const float* r = distortion.overrides;
            const float o[8] = {r[0], r[1], r[2], r[1], r[0], r[3], r[2], r[3]};
            std::copy(o, o + 8, uv2);
        } else {
            std::copy(e.uv, e.uv + 8, uv2);
        }
        const int32_t option = (flags & kFlagShader50) ? 1 : 0;
        // When both wave flags are set, kFlagWave decides.
        if (flags & kFlagWave) {
            DrawWaveSpriteAlt(q, distortion.texture, wave, scales, uv2, option, 0);
        } else {
            // This changes the quad that is returned, which is why DrawExtraPasses takes the image
            // from the slot again.
            q.image = 0;
            DrawWaveSprite(q, distortion.texture, wave, scales, uv2, option);
        }
    } else if (e.stages >= 1) {
        StageRecord records[kStages];
        // The count can come from script data or an entry, so it is limited to the three stage
        // records that exist.
        const int32_t n = std::min(e.stages, int32_t(kStages));
        for (int32_t s = 0; s < n; ++s) {
            const Stage& st = stages[s];
            records[s].texture = st.texture;
            records[s].colour = st.color;
            records[s].mode = st.mode;
            // Stage coordinates are used as stored: they are not divided by a texture size, and V
            // is not negated as it is in rectUv.
            const float uv[8] = {st.x, st.y, st.x + st.w, st.y, st.x, st.y + st.h, st.x + st.w, st.y + st.h};
            std::copy(uv, uv + 8, records[s].uv);
        }
        if (stageSelector)
            SubmitSpriteWithStages(q, records, n);
        else
            SubmitStageSprite(q, records, n);
    } else if (shaderId == kShaderScrollStage) {
        DrawScrollStage(e);
    } else if (flags & kFlagLegacySprite) {
        // Any kind other than 0 and 1 submits nothing here.
        if (legacy.kind == 0) {
            const pm::Matrix twoThirds = pm::Scaling(2.0f / 3.0f, 2.0f / 3.0f, 1.0f);
            DrawSprite2DCentered(q.texture, (float(legacy.rect[0]) + e.corners[0]) * 1.5f,
                                 (float(legacy.rect[1]) + e.corners[1]) * 1.5f, float(legacy.rect[2]) * 1.5f,
                                 float(legacy.rect[3]), e.depth, renderLayer, e.colour, e.blend, twoThirds.data());
        } else if (legacy.kind == 1) {
            const float destination[4] = {0.0f, 0.0f, legacy.scale[0] * positionScale, legacy.scale[1] * positionScale};
            const float stretch[4] = {legacy.centre[0], legacy.centre[1], 0.0f, 0.0f};
            DrawSprite2D(q.texture, destination, stretch, e.depth, uint32_t(renderLayer), e.colour, uint32_t(e.blend),
                         0, world, 1.0f, 1.0f);
        }
    } else if (e.stripCount < 2) {
        // Only this branch hands the stencil word on; the special sprites above and the strip
        // below are submitted without it.
        q.stencil = uint32_t(stencil);
        DrawSceneQuad(q);
    } else {
        q.shader = -1;
        DrawStripSprite(q, e.stripCount);
    }
    return q;
}

void GAME_CETCObjParam::DrawExtraPasses(const DrawElement& e, const SceneQuad& q, uint32_t flagsAtEntry) const
{
    // Elements with an alpha below 2 are practically invisible and cast no shadow, and layers from
    // 55 up get none either.
    if ((flagsAtEntry & kFlagShadow) && Alpha(e.colour) >= 2 && renderLayer < kShadowLayerLimit) {
        SceneQuad s = q;
        s.shader = -1;
        // Opaque black whatever the element's alpha, so a half-transparent element passes the same
        // shadow colour as a solid one.
        s.colour = kShadowColour;
        s.addColour = 0;
        s.blend = 1;
        s.flags = e.flags & 0xFFFFFF0Fu;
        s.layer = kLayerShadow;
        s.stencil = 0;
        s.image = e.slot->image;
        DrawSceneQuad(s);
    }
    // Draws the element once more with the overlay as companion texture. It goes to the same layer
    // as the shadow and is submitted after it.
    if ((flags & kFlagOverlay) && overlayHandle != -1) {
        SceneQuad o = q;
        o.image = e.slot->image;
        o.companion = overlayHandle;
        o.companionValue = overlayValue;
        o.shader = -1;
        o.colour = e.colour;
        o.addColour = 0;
        o.blend = e.blend;
        o.flags = e.flags;
        o.layer = kLayerShadow;
        o.stencil = 0;
        DrawSceneQuad(o);
    }
}

void GAME_CETCObjParam::DrawTexts(float a0, uint32_t base, int32_t stencil, uint32_t flagsAtEntry)
{
    const int32_t a8 = int32_t(a0 * 255.0f);
    // Depends on the priorities alone; a depth given to Draw is not passed on to the glyph, the
    // texts, the model or the effect.
    const float textDepth = DepthOf(priority1 + priority2);
    // The icon glyph, placed 3 right and 5 down of the object after its scale and rotation.
    if (flags & kFlagIconGlyph) {
        TextTransform t;
        const pm::Matrix m = ToMatrix(world) * pm::Translation(kIconOffset[0], kIconOffset[1], 0.0f);
        std::memcpy(t.matrix, m.data(), sizeof t.matrix);
        // The first text entry serves as the icon's name. It is not taken out of the text loop
        // below, so it is also drawn as text when textCount includes it.
        const int32_t icon = GetIconIndexByName(MakeName32(texts[0].text));
        DrawIconGlyph(&GetResidentImageSet(), icon, 0.0f, 0.0f, textDepth, renderLayer,
                      (uint32_t(a8) << 24) | (color & 0x00FFFFFFu), 1, &t, 1, 0, 0);
    }
    // The texts, or one localized line.
    if (flags & kFlagLocalizedLine) {
        // Read whatever textCount says, so entry 0 has to be filled whenever this flag is set.
        const TextEntry& t = texts[0];
        LocalizedLineRequest r;
        std::memcpy(r.matrix, world, sizeof r.matrix);
        // Only the draw alpha is applied; the object's own R, G and B do not tint this line,
        // unlike the texts below.
        r.colour = ScaleColor(t.color, a0, 1.0f, 1.0f, 1.0f);
        r.textId = t.text;
        r.depth = textDepth;
        r.layer = renderLayer;
        r.lineOption = t.lineOption;
        r.fontSelector = t.fontSelector;
        r.shaderSelector = t.shaderSelector;
        if (t.background) {
            r.options = 0x10;
            r.backgroundScale = t.backgroundScale;
            r.backgroundColour = t.backgroundColor;
        }
        // The position is truncated to whole units and passed with y before x.
        DrawTextInLine(r, t.lineWidth, int32_t(t.y), int32_t(t.x));
    } else {
        for (int32_t i = 0; i < textCount && i < kTextEntries; ++i) {
            const TextEntry& t = texts[i];
            if (!t.text)
                continue;
            DrawTextEntry(t, a8, base, stencil, flagsAtEntry);
        }
    }
    // The model.
    if (flags & kFlagModel) {
        // The pose has to be set before the request is submitted below, or the model would be
        // drawn in its earlier pose.
        PoseModel();
        const int32_t shaders[2] = {renderLayer == kModelLayerToon ? 15 : 137, renderLayer == kModelLayerToon ? 28 : 141};
        uint32_t renderFlags = modelRenderFlags | (mirrorX ? kModelMirror : 0u);
        // The variant swaps bits 28 and 29 for bit 27, so the default 0x30000000 becomes
        // 0x08000000; all other bits are kept.
        if (flags & kFlagModelVariant)
            renderFlags = (renderFlags & ~0x30000000u) | 0x08000000u;
        const float screen[4] = {world[12], world[13], 0.0f, 0.0f};
        const uint32_t colour = (uint32_t(a8) << 24) | (color & 0x00FFFFFFu);
        DrawModelRequest r;
        r.model = &modelHandle;
        r.instance = &modelInstance;
        std::copy(position3D, position3D + 3, r.position);
        r.scale[0] = scale[0];
        r.scale[1] = scale[1];
        r.scale[2] = 1.0f;
        // Only the Z rotation is passed on, turned from degrees into radians: 90 becomes about
        // 1.571.
        r.rotation[2] = rotationZ * kDegreesToRadians;
        r.layer = uint32_t((flags & kFlagModelVariant) ? kModelPassVariant : kModelPass);
        r.layer2 = uint32_t(renderLayer);
        r.frame = frameCounter;
        r.blend = uint32_t(blend);
        r.drawFlags = renderFlags;
        // The request holds pointers to these local arrays and to the colour, so they must stay
        // alive until DrawModel is called.
        r.shader = &shaders[0];
        r.word116 = uint32_t(shaders[1]);
        r.exPosition = screen;
        r.overrideCount = 1;
        r.overrides = &colour;
        // Declared outside the condition because the request keeps its address up to the DrawModel
        // call.
        const int32_t slotTexture[4] = {textures[0].handle, -1, -1, -1};
        if (modelTakesSlotTexture && textures[0].handle >= 0)
            r.textureOverrides = slotTexture;
        DrawModel(r);
    }
    // The effect.
    if (flags & kFlagTextEffect)
        DrawEffectAt(textEffect, world[12], world[13], DepthOf(priority1), kEffectFlags, renderLayer);
}

void GAME_CETCObjParam::DrawTextEntry(const TextEntry& t, int32_t a8, uint32_t base, int32_t stencil,
                                      uint32_t flagsAtEntry)
{
    FontDrawRequest r;
    r.Init();
    int32_t font = t.fontSelector;
    // 0xffff passes through unchanged. Selector 3 asks the manager for scene font slot 3, and
    // selector 20 becomes system font 4.
    if (font != 0xffff) {
        if (font >= 0 && font < 16) {
            int32_t handle = -1;
            GAME_CETCManager::GetInstance().GetSceneFont(font, &handle);
            font = handle;
        } else {
            font -= 16;
        }
    }
    r.fontHandle = font;
    // The object's and the text's alpha are multiplied: 200 with 128 gives 100.
    const uint32_t textAlpha = uint32_t(a8) * Alpha(t.color) / 255;
    r.color = ModulateRgb(color, t.color, textAlpha & 0xFF);
    r.addColor = AddChannels(addColor, t.addColor, 0xFFFFFFFFu);
    // Uses priority1 and the entry's offset without priority2, unlike the depth of the glyph and
    // the localized line.
    r.sortDepth = DepthOf(t.depthOffset + priority1);
    // Text is scaled evenly by the object's horizontal scale; the vertical scale has no influence
    // on the glyph size.
    r.scale = t.scale * scale[0];
    r.glyphScale = t.lineWidth;
    r.layoutWidth = t.furtherFloat;
    r.layer = renderLayer;
    r.blendMode = blend;
    r.fixedAdvance = t.further;
    // The flag has to go with the buffer: the text is widened to UTF-16 below, whatever the
    // entry's own draw word says.
    r.textFlags = t.drawWord | QX_TEXTFLAG_UTF16;
    r.drawFlags = base;
    r.firstChar = t.params[0];
    r.charCount = t.params[1];
    r.charsPerLine = t.params[2];
    r.revealLimit = t.params[3];
    r.stencil = stencil;
    r.shader = (t.shaderSelector >= 0 || (flags & kFlagShader50)) ? kShader50 : -1;
    char16_t text[kTextUnits];
    WidenText(t.text, text);
    // Only the anchor point goes through the world matrix. The request receives no matrix, so a
    // rotated object moves its text without turning the glyphs.
    const pm::Vec4 at = pm::Transform(pm::Vec4{t.x, t.y, 0.0f, 1.0f}, ToMatrix(world));
    // Copied before the first draw, because that call receives r through a pointer and the shadow
    // has to start from the values set above.
    FontDrawRequest shadow = r;
    DrawFontText(text, at.x, at.y, &r, nullptr, 0, 0);
    if ((flagsAtEntry & kFlagShadow) && Alpha(r.color) >= 2 && renderLayer < kShadowLayerLimit) {
        shadow.color = kShadowColour;
        shadow.addColor = 0;
        shadow.layer = kLayerShadow;
        shadow.stencil = 0;
        DrawFontText(text, at.x, at.y, &shadow, nullptr, 0, 0);
    }
}
