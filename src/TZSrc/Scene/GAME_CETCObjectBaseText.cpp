// GAME_CETCObjectBase::DrawTextById: a localized text at the current object's transform.
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

namespace {

void (*g_recorder)(const GAME_CETCObjectBase::TextByIdRequest&) = nullptr;

// Design space (1920 x 1080) to the text layout's pixels.
constexpr float kToLayout = 1280.0f / 1920.0f;

} // namespace

void GAME_CETCObjectBase::SetTextByIdRecorder(void (*recorder)(const TextByIdRequest&)) { g_recorder = recorder; }

void GAME_CETCObjectBase::DrawTextById(float outSize[2], float x, float y, const char* textId, uint32_t colour,
                                       uint32_t secondColour, float scale, int32_t alignH, int32_t alignV,
                                       uint32_t flags, const char* extra, const char* text2, const char* text3,
                                       int32_t number)
{
    if (outSize != nullptr)
        outSize[0] = outSize[1] = 0.0f;
    if (current == nullptr)
        return;
    TextByIdRequest r;
    r.x = x;
    r.y = y;
    r.textId = textId;
    r.colour = colour;
    r.secondColour = secondColour;
    r.scaleX = current->scale[0] * scale;
    r.scaleY = current->scale[1] * scale;
    r.alignH = alignH;
    r.alignV = alignV;
    r.flags = flags;
    r.extra = extra;
    r.texts[0] = text2;
    r.texts[1] = text3;
    r.number = number;
    r.rotation = current->rotationZ;
    r.depth = current->priority1 / 1000.0f;
    r.layer = current->renderLayer;
    if (g_recorder != nullptr) {
        g_recorder(r);
        return;
    }
    if (textId == nullptr)
        return;
    // Vertical alignment 3 (top) anchors the line box's top, 4 (bottom) its bottom, any other
    // value its middle. The drawer places unrotated text: the rotation is kept in the request
    // for drawers that turn it.
    const uint32_t anchor = alignV == 3 ? 0u : alignV == 4 ? 2u : 1u;
    const float scales[2] = {r.scaleX, r.scaleY};
    const int32_t width = cons_LocalizeText::DrawTextEx(x * kToLayout, y * kToLayout, r.depth, r.layer, textId, 0,
                                                        30.0f, colour, anchor, alignH, 0, 0, 0, 0, extra, number,
                                                        scales);
    if (outSize != nullptr) {
        outSize[0] = static_cast<float>(width) * r.scaleX * 1.5f;
        outSize[1] = 30.0f * r.scaleY * 1.5f;
    }
}
