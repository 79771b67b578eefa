/*
 * Draws the parts of the eyecatch's scene objects that go beyond the common drawing. An object's
 * stateWord chooses the movie or the footer, while a class command adds the pulsing skip hint by
 * setting a draw callback on the object. DrawObject brings these together for the current object
 * and then lets it draw itself. The movie comes from the player held by GetEyecatchWork, so it
 * appears only between that record's Start and Release.
 */
#include "TZSrc/Scene/Eyecatch/Eyecatch_CBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Eyecatch/EyecatchWork.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

// The footer bar: a strip of "Common_Footer.hip" stretched over the top right corner.
constexpr float kFooterSource[4] = {28.0f, 0.0f, 8.0f, 64.0f};
// Left, top, width and height; the right edge lies at about 1260 of the 1280 wide screen. Width
// and height reach the draw call as scales of the source strip: 286.6668 / 8 is about 35.8 across
// and 42.666687 / 64 about 0.67 down.
constexpr float kFooterRect[4] = {973.3338f, 16.000008f, 286.6668f, 42.666687f};
// Alpha sits in the top byte, 180 of 255, so the bar is partly see-through.
constexpr uint32_t kFooterColour = (180u << 24) | (98u << 16) | (93u << 8) | 125u;
constexpr float kFooterDepth = 0.5f;

// Online, a local member that does not host the match sees no footer and no skip hint.
bool IsGuestOnline()
{
    // Without an online match, a session or an own slot the answer is false, so footer and hint
    // are shown as they are offline.
    if (!NetworkFlow::IsOnline() || NetworkFlow::GetOnlineMatchWord() == 0)
        return false;
    NetSession* session = GetNetSession();
    return session != nullptr && session->PtrMyselfSlot() != nullptr && !GAME_CNetworkCtrl::GetInstance().IsHost();
}

} // namespace

// The numbering table must hold an entry under this name, since the lookup's result is
// dereferenced at once.
Eyecatch_CBase::Eyecatch_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Eyecatch_CBase")) {}

int32_t Eyecatch_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    // Slots are counted from the class's first one, so 2 is command 10295. The two commands
    // without effect still return 1, as handled ones do; 0 is left for slots this class does not
    // know.
    switch (slot - kFirstClassSlot) {
    case 0:   // 10293
    case 1:   // 10294
        return 1;
    case 2: return Cmd_SetSkipHint(operands);
    default: return 0;
    }
}

int32_t Eyecatch_CBase::Cmd_SetSkipHint(const int32_t*)
{
    // Only the callback is stored here; the hint is drawn later, each time DrawObject comes to
    // this object.
    if (current)
        current->drawCallback = &Eyecatch_CBase::DrawSkipHint;
    return 1;
}

// The order matters: movie or footer first, then the callback, then the object's own Draw. The
// skip hint's callback writes the object's alpha, which is thereby set before that Draw runs.
void Eyecatch_CBase::DrawObject()
{
    if (current == nullptr)
        return;
    GAME_CETCObjParam* object = current;
    if (object->stateWord == kDrawMovie)
        DrawMovie();
    else if (object->stateWord == kDrawFooter)
        DrawFooter();
    if (object->drawCallback != nullptr)
        object->drawCallback(*this);
    // Put back in case a draw step or the callback moved current to another object.
    current = object;
    object->Draw(0, 0.0f);
}

void Eyecatch_CBase::DrawMovie()
{
    EyecatchPlayer* player = GetEyecatchWork().GetPlayer();
    if (player == nullptr || current == nullptr)
        return;
    // Depth and layer come from the scene object, so the movie takes its place among the other
    // objects and not a fixed one.
    player->Draw(0.0f, 0.0f, current->GetDepth(), current->renderLayer);
}

void Eyecatch_CBase::DrawFooter()
{
    if (current == nullptr || IsGuestOnline())
        return;
    int32_t handle = -1;
    if (!GAME_CETCManager::GetInstance().FindTexture("Common_Footer.hip", &handle, nullptr, nullptr, nullptr))
        return;
    bool highResolution = false;
    const QX_CTexture* texture = FindDrawTexture(handle, 0, &highResolution);
    if (texture == nullptr)
        return;
    const float width = float(texture->GetWidth()), height = float(texture->GetHeight());
    // The sizes are divisors below. For a texture 64 wide the strip runs from 28 / 64 = 0.4375 to
    // 36 / 64 = 0.5625.
    if (width <= 0.0f || height <= 0.0f)
        return;
    // The source strip's texels stretched to the rectangle; a high-resolution image is
    // drawn at 2/3 of its texels, so its scale grows by the inverse.
    const float grow = highResolution ? kHighResolutionGrow : 1.0f;
    DrawImageRect(handle, 0, kFooterRect[0], kFooterRect[1], kFooterDepth, kFooterSource[0] / width,
                  kFooterSource[1] / height, (kFooterSource[0] + kFooterSource[2]) / width,
                  (kFooterSource[1] + kFooterSource[3]) / height, kFooterColour, 0, current->renderLayer, 0,
                  kFooterRect[2] / kFooterSource[2] * grow, kFooterRect[3] / kFooterSource[3] * grow, 0, 0);
}

// One pulse takes 120 frames. Frame 0 gives 0.7, frame 30 would give 1.2 and is cut to 1, frame 90
// gives 0.2. The cut holds the hint at full strength from frame 13 to 47 of each pulse.
float Eyecatch_CBase::SkipHintAlpha(uint32_t frame)
{
    return std::min(1.0f, std::sin(float(frame) / 60.0f * std::numbers::pi_v<float>) * 0.5f + 0.7f);
}

float Eyecatch_CBase::SkipHintShift(int32_t language)
{
    switch (language) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8: return 10.2f;
    case 3: return -7.2f;
    default: return 0.0f;
    }
}

void Eyecatch_CBase::DrawSkipHint(GAME_CETCObjectBase& body)
{
    GAME_CETCObjParam* object = body.current;
    if (object == nullptr || IsGuestOnline())
        return;
    float at[2];
    body.GetAbsolutePosition(at);
    const float alpha = SkipHintAlpha(object->frameCounter);
    object->alpha = alpha;
    at[1] += SkipHintShift(CSaveDataManager::GetInstance()->GetLanguage());
    // Adding 0.5 rounds to the nearest step: alpha 0.2 gives 51.5, stored as 51, and alpha 1 gives
    // 255. The clamp keeps the value within the top byte; the text itself is white.
    const uint32_t colour = (uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f) << 24) | 0xFFFFFFu;
    ObjectTextArgs args;
    args.colour = args.secondColour = colour;
    args.alignH = 1;
    args.alignV = 1;
    body.DrawObjectText(nullptr, at[0], at[1], kSkipHintText, args);
}

// Scene registration keeps this body's address, so it has to be a static and not a local object.
Eyecatch_CBase& GetEyecatchBody()
{
    static Eyecatch_CBase body;
    return body;
}
