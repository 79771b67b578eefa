/*
 * Draws localized text at a script object and, built on that, the commentator's current line. A
 * callback takes the live manager from its scene's reference, DrawLiveLineAtObject turns the line
 * and the object's position, alpha and colour into an ObjectTextRequest, and DrawTextAtObject
 * measures, aligns and draws it. Requests use 1920-wide layout units while the text layer works in
 * 1280-wide ones, so measured sizes are multiplied by 1.5 and positions by 2/3. A recorder, when
 * set, receives the request and nothing is drawn.
 */
#include "TZSrc/Result/ResultLiveDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "platform/Math.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"

namespace pm = plat::math;

namespace {

void (*g_recorder)(const GAME_CETCObjParam&, const ObjectTextRequest&) = nullptr;

constexpr float kLayoutToScreen = 1280.0f / 1920.0f;
// The text layer measures in 1280-wide units.
constexpr float kScreenToLayout = 1.5f;
constexpr int32_t kWrapWidth = 960;
constexpr int32_t kFieldBytes = 32;
constexpr int32_t kLineWidth = 1000;
constexpr int32_t kLineOption = 1;
constexpr float kOffsets[9] = {-6.0f, 10.0f, -7.0f, -13.0f, 1.0f, 10.0f, 10.0f, 10.0f, 10.0f};

// A text of at most 31 characters (its 32-byte field).
struct Field {
    char bytes[kFieldBytes] = {};
    const char* Set(const char* source)
    {
        if (source == nullptr)
            return nullptr;
        std::snprintf(bytes, sizeof bytes, "%s", source);
        return bytes;
    }
};

// Clamps before the cast and drops the fraction: 0.5 gives 127.5 and so 127, while 1.2 gives 306
// and so 255.
uint8_t Byte(float unit)
{
    const float v = unit * 255.0f;
    return static_cast<uint8_t>(v <= 0.0f ? 0 : v >= 255.0f ? 255 : static_cast<int32_t>(v));
}

void CopyMatrix(float to[16], const pm::Matrix& m) { std::memcpy(to, m.data(), 64); }

} // namespace

InterimSceneReference& InterimSceneReference::GetInstance()
{
    static InterimSceneReference reference;
    return reference;
}

void SetObjectTextRecorder(void (*recorder)(const GAME_CETCObjParam&, const ObjectTextRequest&))
{
    g_recorder = recorder;
}

void DrawTextAtObject(float outSize[2], const GAME_CETCObjParam& o, const ObjectTextRequest& request)
{
    // Zeroed first, so a recorder or a null text, which both return early, leaves a size of 0 by
    // 0.
    if (outSize != nullptr)
        outSize[0] = outSize[1] = 0.0f;
    if (g_recorder != nullptr) {
        g_recorder(o, request);
        return;
    }
    Field text, arguments[ObjectTextRequest::kArguments];
    TextDrawParam r;
    r.renderLayer = o.renderLayer;
    r.depth = o.priority1 / 1000.0f;
    r.textId = text.Set(request.text);
    r.colour = request.colour;
    r.outlineColour = request.outlineColour;
    r.outlineWidth = request.outlineWidth;
    r.fontKind = request.fontChoice;
    r.renderParam = request.option;
    r.revealCount = request.shown;
    r.styleFlags = request.flags;
    for (int32_t i = 0; i < ObjectTextRequest::kArguments; ++i)
        if (request.arguments[i] != nullptr)
            r.insertIds[i] = arguments[i].Set(request.arguments[i]);
    r.number = request.extra < 0 ? -request.extra : request.extra;
    // The width works as a switch: 0 and 1000 alike wrap at 960, and a negative value adds no
    // wrapping.
    if (request.width >= 0) {
        r.wrapWidth = kWrapWidth;
        r.styleFlags |= kTextStyleWrap;
    }
    if (r.textId == nullptr)
        return;
    r.posX = r.posY = 0.0f;
    // Measuring has to come first because textWidth feeds the alignment: a width of 200 at scale 1
    // is 300 layout units, so centring moves x left by 150.
    cons_LocalizeText::MeasureText(&r);
    float line[2] = {};
    cons_LocalizeText::GetLineSize(line, &r);
    const float w = o.scale[0] * static_cast<float>(r.textWidth) * kScreenToLayout;
    const float h = o.scale[1] * line[1] * kScreenToLayout;
    float x = request.x, y = request.y;
    if (request.alignH == 1)
        x -= w / 2.0f;
    else if (request.alignH == 2)
        x -= w;
    if (request.alignV == 1)
        y -= h / 2.0f;
    else if (request.alignV == 4)
        y -= h;
    // Rotation is given in degrees, so 90 becomes pi / 2. The whole position sits in this matrix,
    // which is why posX and posY are 0: x 960 and y 540 become 640 and 360.
    const pm::Matrix m = pm::RotationZ(o.rotationZ * 2.0f * std::numbers::pi_v<float> / 360.0f) *
                         pm::Scaling(o.scale[0], o.scale[1], 1.0f) *
                         pm::Translation(x * kLayoutToScreen, y * kLayoutToScreen, 0.0f);
    TextTransform transform;
    CopyMatrix(transform.matrix, m);
    r.transform = &transform;
    cons_LocalizeText::DrawText(&r);
    cons_LocalizeText::GetLineSize(line, &r);
    if (outSize != nullptr) {
        outSize[0] = line[0] * o.scale[0] * kScreenToLayout;
        outSize[1] = line[1] * o.scale[1] * kScreenToLayout;
    }
}

float GetLiveLineOffsetY(int32_t language) { return language >= 0 && language < 9 ? kOffsets[language] : 0.0f; }

void DrawLiveLineAtObject(GAME_CETCObjectBase& body, const game_LiveManagerRemake* live)
{
    const GAME_CETCObjParam* o = body.current;
    if (o == nullptr || live == nullptr || !live->IsBusy())
        return;
    const LiveLineSlot& line = live->GetCurrent();
    char text[16] = {};
    char arguments[LiveLineRecord::kSlots][16] = {};
    std::snprintf(text, sizeof text, "LIVE_%03d", line.line.UID);
    ObjectTextRequest request;
    request.text = text;
    for (int32_t k = 0; k < LiveLineRecord::kSlots; ++k) {
        // A silent word keeps its empty string, so the slot is passed as blank rather than null,
        // which would leave the text layer's default in place.
        if (line.silent[k] == 0)
            std::snprintf(arguments[k], sizeof arguments[k], "LIVE_%03d", line.word[k]);
        request.arguments[k] = arguments[k];
    }
    const int32_t shown = live->GetTextShown();
    if (shown <= 0)
        return;
    request.x = o->position[0];
    request.y = o->position[1] + GetLiveLineOffsetY(CSaveDataManager::GetInstance()->GetLanguage());
    // The object's alpha drives both text and outline, so the line fades with its object: alpha
    // 0.5 gives 127 in the top byte of each colour.
    const uint32_t alpha = Byte(o->alpha);
    request.colour = alpha << 24 | (o->color & 0x00FFFFFFu);
    request.outlineColour = alpha << 24;
    request.outlineWidth = 1.0f;
    request.fontChoice = 0;
    request.alignH = 0;
    request.alignV = 1;
    request.option = kLineOption;
    request.flags = 0;
    request.extra = 0;
    request.shown = static_cast<float>(shown);
    request.width = kLineWidth;
    DrawTextAtObject(nullptr, *o, request);
}

void DrawResultLiveText(GAME_CETCObjectBase& body) { DrawLiveLineAtObject(body, ResultSceneReference::GetInstance().live); }

void DrawInterimLiveText(GAME_CETCObjectBase& body) { DrawLiveLineAtObject(body, InterimSceneReference::GetInstance().live); }
