/*
 * Turns a scene object's quads, stage records and text lines into the renderer's own request
 * structures and submits each one at once. The quad functions share one path: a `SceneQuad`
 * becomes a draw record, its stages become layer records, and optional ids of -1 become null
 * pointers. Those records hold addresses inside the caller's arguments or local arrays, so none
 * may outlive the call that built it. What persists between calls is two replaceable draw
 * functions and the vertex buffer of the strip draw.
 */
#include "TZSrc/Scene/SceneObjectRequests.h"

#include <algorithm>
#include <cmath>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Text/DrawParam2D.h"

namespace {

// A strip-cut quad gets at most this many strips (one sprite-list request, no allocation).
constexpr int32_t kMaxStrips = 256;

// The result points at the caller's own field, so the argument has to be a variable that outlives
// the draw; a temporary would leave a dangling pointer. Id 0 is a real id and gives a pointer, -1
// gives null.
const int32_t* OrNull(const int32_t& value) { return value == -1 ? nullptr : &value; }

// The record borrows the addresses of `q.texture` and `q.companion`, so it is valid only while `q`
// is. The quad's `shader` and `stencil` are not carried over.
SpriteDrawRecord RecordOf(const SceneQuad& q)
{
    SpriteDrawRecord r;
    r.texture = &q.texture;
    r.index = uint32_t(q.image);
    r.texture2 = OrNull(q.companion);
    r.index2 = uint32_t(q.companionValue);
    r.depth = q.depth;
    r.colour = q.colour;
    r.addColour = q.addColour;
    r.blend = uint32_t(q.blend);
    r.flags = q.flags;
    r.layer = uint32_t(q.layer);
    std::copy(q.corners, q.corners + 8, r.corners);
    std::copy(q.uv, q.uv + 8, r.uv);
    return r;
}

// Like RecordOf, this keeps the address of the stage's texture id, so the stage must stay alive
// until the layer is submitted.
ImageLayerRecord LayerOf(const StageRecord& s)
{
    ImageLayerRecord l;
    l.texture = &s.texture;
    l.index = uint32_t(s.image);
    l.colour = s.colour;
    l.blendKind = uint32_t(s.mode);
    std::copy(s.uv, s.uv + 8, l.uv);
    return l;
}

// Null until a layer installs its draw, which is why DrawEffectAt tests it.
EffectDrawFunction g_effectDraw = nullptr;

// The localized-text layer's line draw: the request placed by the object's world matrix,
// the background as the text's outline.
void DrawLineWithLocalizedText(const LocalizedLineRequest& request, float lineHeight, int32_t width, int32_t alignment)
{
    // A request without a text id draws nothing, not even its background.
    if (!request.textId)
        return;
    // `text` receives just the address of this local, so it has to stay in scope until
    // DrawTextInLine has returned.
    TextTransform transform;
    std::copy(request.matrix, request.matrix + 16, transform.matrix);
    TextDrawParam text;
    text.posX = 0.0f;
    text.posY = 0.0f;
    text.depth = request.depth;
    text.renderLayer = request.layer;
    text.textId = request.textId;
    text.colour = request.colour;
    text.size = request.size;
    text.revealCount = request.wrap;
    text.fontKind = request.fontSelector;
    text.renderParam = request.shaderSelector;
    text.styleFlags = uint32_t(request.lineOption);
    // The outline bit is added to whatever `lineOption` already put into the style flags; without
    // 0x10 the outline fields keep their defaults.
    if (request.options & 0x10) {
        text.styleFlags |= kTextStyleOutline;
        text.outlineWidth = request.backgroundScale;
        text.outlineColour = request.backgroundColour;
    }
    text.transform = &transform;
    cons_LocalizeText::DrawTextInLine(&text, lineHeight, uint32_t(width), alignment);
}

// Never null, because the setter turns null into this default; DrawTextInLine therefore calls it
// without a test.
LocalizedLineFunction g_lineDraw = DrawLineWithLocalizedText;

} // namespace

int DrawSceneQuad(const SceneQuad& q)
{
    return DrawScreenSprite(&q.texture, uint32_t(q.image), OrNull(q.companion), uint32_t(q.companionValue),
                            OrNull(q.shader), q.depth, q.colour, q.addColour, uint32_t(q.blend), q.flags,
                            uint32_t(q.layer), q.corners, q.uv, nullptr, nullptr, nullptr, 0, nullptr, q.stencil);
}

int DrawSprite3DQuad(int32_t texture, int32_t image, const float corners[8], const float uv[8],
                     const float origin[2], uint32_t colour, int32_t blend, int32_t layer, float depth, uint32_t flags)
{
    // The 2D corners are spread to three floats each with z = 0: corner 2 is read from elements 4
    // and 5 and written to elements 6 to 8.
    float corners3[12];
    for (int32_t i = 0; i < 4; ++i) {
        corners3[3 * i] = corners[2 * i];
        corners3[3 * i + 1] = corners[2 * i + 1];
        corners3[3 * i + 2] = 0.0f;
    }
    const float exPosition[4] = {origin[0], origin[1], 0.0f, 0.0f};
    return DrawSprite3D(&texture, uint32_t(image), nullptr, 0, nullptr, depth, colour, 0, uint32_t(blend), flags,
                        uint32_t(layer), corners3, uv, exPosition, nullptr, nullptr, 0, nullptr, 0);
}

// Each strip takes its share of the top and bottom edges. With 4 strips on a top edge from x = 0
// to 100, strip 1 gets t = 0.25 and 0.5 and spans x = 25 to 50.
int DrawStripSprite(const SceneQuad& q, int32_t strips)
{
    // One buffer serves all calls and is overwritten by each, so two calls must not run at the
    // same time.
    static RC_SpriteListVertex vertices[4 * kMaxStrips];
    // A count of 0 or less becomes 1, which also keeps the divisions by `n` valid; 1000 becomes
    // 256, the size of the buffer.
    const int32_t n = std::clamp(strips, 1, kMaxStrips);
    const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    for (int32_t i = 0; i < n; ++i) {
        const float t[2] = {float(i) / float(n), float(i + 1) / float(n)};
        for (int32_t k = 0; k < 4; ++k) {
            // Corners 0 and 2 are the left edge, 1 and 3 the right edge of the whole quad.
            const int32_t top = k < 2 ? 0 : 4;   // first corner of the row (top or bottom)
            const float s = t[k & 1];
            RC_SpriteListVertex& v = vertices[4 * i + k];
            // `top` indexes floats, not corners: `top + 2` is the x of the right corner in the
            // same row.
            v.x = lerp(q.corners[top], q.corners[top + 2], s);
            v.y = lerp(q.corners[top + 1], q.corners[top + 3], s);
            v.u = lerp(q.uv[top], q.uv[top + 2], s);
            // A sprite list's v runs downwards from 0; the quad's points run from 0 to -1.
            v.v = -lerp(q.uv[top + 1], q.uv[top + 3], s);
            v.colour = q.colour;
            v.unused = 0;
        }
    }
    SpriteListRequest r;
    r.texture = &q.texture;
    r.index = uint32_t(q.image);
    r.texture2 = OrNull(q.companion);
    r.index2 = uint32_t(q.companionValue);
    r.depth = q.depth;
    r.addColour = q.addColour;
    r.blend = uint32_t(q.blend);
    r.flags = q.flags;
    r.vertexCount = uint32_t(4 * n);
    r.vertices = vertices;
    r.layer = uint32_t(q.layer);
    return DrawSpriteList(r);
}

int DrawWaveSprite(const SceneQuad& q, int32_t distortion, const float wave[4], const float scales[4],
                   const float uv2[8], int32_t option)
{
    SpriteDrawRecord r = RecordOf(q);
    r.uv1 = uv2;
    if (option == 0) {
        std::copy(scales, scales + 4, r.shaderVector);
        return SubmitDistortionSprite(r, &distortion, 0, wave[0], wave[1], 0);
    }
    // The option (the object's flag 0x400, which picks the filtered shaders elsewhere)
    // ripples the image itself, sampled linearly: about (scale 1, scale 2) in its texture
    // points, with the strength as the ripple's reach, the value as its frequency and the
    // phase, which the script step advances, as its phase.
    const float centre[4] = {scales[0], scales[1], 0.0f, 0.0f};
    // The order changes here: wave (0.1, 2) with value 3 becomes (0.1, 3, 2, 0), so the phase
    // moves from second to third place.
    const float ripple[4] = {wave[0], scales[2], wave[1], 0.0f};
    r.exPosition = centre;
    r.exAngle = ripple;
    return SubmitFluctuationSprite(r);
}

int DrawWaveSpriteAlt(const SceneQuad& q, int32_t distortion, const float wave[4], const float scales[4],
                      const float uv2[8], int32_t option, int32_t further)
{
    // The gradation shaders read the mask at the second texture points and shape it with
    // (strength, phase) as their position and (scale 1, scale 2, value) as their scale.
    SpriteDrawRecord r = RecordOf(q);
    r.uv1 = uv2;
    r.exPosition = wave;
    r.exScale = scales;
    return SubmitGradationMask(r, &distortion, 0, option != 0, further != 0);
}

int SubmitStageSprite(const SceneQuad& q, const StageRecord* stages, int32_t count)
{
    ImageLayerRecord layers[3];
    // A negative count submits the quad with no layers; a count of 5 uses the first three stages.
    const int32_t n = std::clamp(count, 0, 3);
    for (int32_t i = 0; i < n; ++i)
        layers[i] = LayerOf(stages[i]);
    return SubmitCompositeSprite(RecordOf(q), layers, n);
}

int SubmitSpriteWithStages(const SceneQuad& q, const StageRecord* stages, int32_t count)
{
    // Returns before `stages` is read, so the pointer may be null when the count is 0.
    if (count < 1)
        return 0;
    return SubmitSprite2D(RecordOf(q), LayerOf(stages[0]));
}

int SubmitScrollSprite(const SceneQuad& q, const StageRecord& stage)
{
    const ImageLayerRecord layer = LayerOf(stage);
    SpriteDrawRecord r = RecordOf(q);
    // This value is all that sets the request apart from SubmitStageSprite with one stage.
    r.shaderVector[0] = 1.0f;
    return SubmitCompositeSprite(r, &layer, 1);
}

int DrawSprite2DCentered(int32_t texture, float x, float y, float width, float height, float depth, int32_t layer,
                         uint32_t colour, int32_t blend, const float matrix[16])
{
    // The right edge is the rounded left plus the rounded width, so the size does not vary with
    // the position: x = 100 and width = 33 give left = 84 and right = 117.
    const float left = std::round(x - width / 2.0f), top = std::round(y - height / 2.0f);
    const float right = left + std::round(width), bottom = top + std::round(height);
    float corners[8] = {left, top, right, top, left, bottom, right, bottom};
    for (int32_t i = 0; i < 4; ++i) {
        // Both coordinates are saved first, because the y line still needs the x that the line
        // before it overwrites.
        const float cx = corners[2 * i], cy = corners[2 * i + 1];
        corners[2 * i] = cx * matrix[0] + cy * matrix[4] + matrix[12];
        corners[2 * i + 1] = cx * matrix[1] + cy * matrix[5] + matrix[13];
    }
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    return DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, depth, colour, 0, uint32_t(blend), 0, uint32_t(layer),
                            corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

void SetEffectDrawFunction(EffectDrawFunction draw) { g_effectDraw = draw; }

void DrawEffectAt(int32_t handle, float x, float y, float depth, uint32_t flags, int32_t layer)
{
    if (g_effectDraw)
        g_effectDraw(handle, x, y, depth, flags, layer);
}

void SetLocalizedLineFunction(LocalizedLineFunction draw) { g_lineDraw = draw ? draw : DrawLineWithLocalizedText; }

void DrawTextInLine(const LocalizedLineRequest& request, float lineHeight, int32_t width, int32_t alignment)
{
    g_lineDraw(request, lineHeight, width, alignment);
}
