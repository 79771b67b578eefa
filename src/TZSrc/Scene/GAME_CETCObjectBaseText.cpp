// The object text painter (GAME_CETCObjectBase::DrawObjectText): a localized text at the
// running object's transform, and the parent chain's position.
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

#include <numbers>
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

namespace {

void (*g_recorder)(const GAME_CETCObjectBase::TextByIdRequest&) = nullptr;

// Design space (1920 x 1080) to the text layout's pixels.
constexpr float kToLayout = 1280.0f / 1920.0f;
constexpr float kLineHeight = 30.0f;

// The drawer's vertical anchor: 3 (top) and any value the painter does not move by anchor
// the line box's top, 1 its middle, 4 its bottom.
uint32_t AnchorOf(int32_t alignV) { return alignV == 1 ? 1u : alignV == 4 ? 2u : 0u; }

} // namespace

void GAME_CETCObjectBase::SetTextByIdRecorder(void (*recorder)(const TextByIdRequest&)) { g_recorder = recorder; }

void GAME_CETCObjectBase::DrawObjectText(float outSize[2], float x, float y, const char* textId,
                                         const ObjectTextArgs& args)
{
    if (outSize != nullptr)
        outSize[0] = outSize[1] = 0.0f;
    if (current == nullptr)
        return;
    TextByIdRequest r;
    r.x = x;
    r.y = y;
    r.textId = textId;
    r.colour = args.colour;
    r.secondColour = args.secondColour;
    r.scaleX = current->scale[0] * args.scale;
    r.scaleY = current->scale[1] * args.scale;
    r.font = args.font;
    r.alignH = args.alignH;
    r.alignV = args.alignV;
    r.flags = args.flags;
    r.extraFlags = args.extraFlags;
    r.extra = args.strings[0];
    r.texts[0] = args.strings[1];
    r.texts[1] = args.strings[2];
    r.texts[2] = args.strings[3];
    r.extraValue = args.extraValue;
    r.number = args.number;
    r.width = args.width;
    r.limit = args.limit;
    if (args.limit >= 0) {
        r.extraFlags |= TextByIdRequest::kExtraFlagLimited;
        r.maxWidth = TextByIdRequest::kLimitedWidth;
    }
    r.rotation = current->rotationZ;
    r.depth = current->priority1 / 1000.0f;
    r.layer = current->renderLayer;
    if (g_recorder != nullptr) {
        g_recorder(r);
        return;
    }
    if (textId == nullptr)
        return;
    // The drawer aligns the text itself (horizontally by alignH, 0 left, 1 centre, 2 right;
    // vertically by the anchor); the text turns about its point with the object (degrees).
    const float scales[2] = {r.scaleX, r.scaleY};
    const int32_t wrap = r.maxWidth > 0.0f ? int32_t(r.maxWidth) : 0;
    const int32_t width = cons_LocalizeText::DrawTextEx(x * kToLayout, y * kToLayout, r.depth, r.layer, textId, 0,
                                                        kLineHeight, r.colour, AnchorOf(r.alignV), r.alignH, 0, 0, 0,
                                                        wrap, r.extra, r.number, scales, r.rotation * std::numbers::pi_v<float> / 180.0f);
    if (outSize != nullptr) {
        outSize[0] = static_cast<float>(width) * r.scaleX * 1.5f;
        outSize[1] = kLineHeight * r.scaleY * 1.5f;
    }
}

void GAME_CETCObjectBase::DrawTextById(float outSize[2], float x, float y, const char* textId, uint32_t colour,
                                       uint32_t secondColour, float scale, int32_t alignH, int32_t alignV,
                                       uint32_t flags, const char* extra, const char* text2, const char* text3,
                                       int32_t number)
{
    ObjectTextArgs args;
    args.colour = colour;
    args.secondColour = secondColour;
    args.scale = scale;
    args.alignH = alignH;
    args.alignV = alignV;
    args.flags = flags;
    args.strings[0] = extra;
    args.strings[1] = text2;
    args.strings[2] = text3;
    args.number = number;
    DrawObjectText(outSize, x, y, textId, args);
}

void GAME_CETCObjectBase::GetAbsolutePosition(float out[2]) const
{
    out[0] = out[1] = 0.0f;
    const GAME_CETCObjParam* o = current;
    // A parent chain is at most as long as the pool.
    for (int32_t guard = 0; o != nullptr && guard <= GAME_CETCManager::kPoolSize; ++guard) {
        out[0] += o->position[0] + o->offset[0];
        out[1] += o->position[1] + o->offset[1];
        o = o->parentId != 0 ? o->GetParent() : nullptr;
    }
}
