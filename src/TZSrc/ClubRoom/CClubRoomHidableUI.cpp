/*
 * Steps one shared hide state by frame count and turns it into what an edge widget needs to draw
 * itself: an alpha mask and a vertical offset. UpdateHideState counts one frame per call, and the
 * widgets only read the state, so they fade and slide in step. The cost display sums the placed
 * objects in Recount, which also moves the shake on by one frame. Its draw calls then use the
 * stored cost and shake without changing them, so Recount has to run before drawing for the number
 * to be current.
 */
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"

#include <cmath>
#include <cstdio>

#include "QXLib/Core/QX_CRandom.h"
#include "platform/Math.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneObjectRequests.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/UI/game_GraphicFont.h"

namespace Scene::ClubRoom {

namespace {

constexpr int16_t kHideFrames = 6;
constexpr int16_t kShowFrames = 12;
constexpr float kLayoutScale = 0.666667f;
constexpr int32_t kLanguageKorean = 4;

int32_t FindImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

} // namespace

ClubRoomHideState& GetClubRoomHideState()
{
    static ClubRoomHideState state;
    return state;
}

void UpdateHideState()
{
    UpdateHideState(IsKeyTrigger(GAME_MENU_PAD, kClubRoomHideButton, ""),
                    IsKeyRelease(GAME_MENU_PAD, kClubRoomHideButton, ""));
}

// A press counts only while fully shown; one that arrives during the 12 showing frames is ignored
// and a new press is needed.
void UpdateHideState(bool triggered, bool released)
{
    ClubRoomHideState& h = GetClubRoomHideState();
    if (h.state == 3) {
        // The state is drawn with counters 0 to 5, and the sixth step makes it hidden, so a
        // counter of 6 never reaches the share calculations.
        if (++h.counter > kHideFrames - 1) {
            h.state = 0;
            h.counter = 0;
        }
    } else if (h.state == 2) {
        if (triggered) {
            h.state = 3;
            h.counter = 0;
        }
    } else if (h.state == 1) {
        if (++h.counter > kShowFrames - 1) {
            h.state = 2;
            h.counter = 0;
        }
    }
    // Tested after the step above, so a press and release in the same frame goes from 2 through 3
    // to 1 and cannot leave the widgets hidden. The counter restarts at 0, so showing begins from
    // fully hidden even if hiding was only half done.
    if (released && (h.state == 3 || h.state == 0)) {
        h.state = 1;
        h.counter = 0;
    }
}

float CClubRoomHidableUI::GetHideVisibility() const
{
    const ClubRoomHideState& h = GetClubRoomHideState();
    switch (h.state) {
    case 3: return 1.0f - float(h.counter) / float(kHideFrames);
    case 0: return 0.0f;
    case 1: return float(h.counter) / float(kShowFrames);
    default: return 1.0f;
    }
}

uint32_t CClubRoomHidableUI::GetHideAlphaMask() const
{
    // The low 24 bits stay zero so that a caller can OR in an RGB value. Showing at counter 3
    // gives 0.25, then 63.75 cut to 63, so the mask is 0x3F000000.
    return uint32_t(GetHideVisibility() * 255.0f) << 24;
}

float CClubRoomHidableUI::GetHideOffset() const
{
    // The share is one minus the visibility in each state. Hiding at counter 3 with distance 20
    // and side 1 gives 0.5 * 20 = 10.
    const ClubRoomHideState& h = GetClubRoomHideState();
    float share = 0.0f;
    switch (h.state) {
    case 3: share = float(h.counter) / float(kHideFrames); break;
    case 0: share = 1.0f; break;
    case 1: share = float(kShowFrames - h.counter) / float(kShowFrames); break;
    default: break;
    }
    const float sign = side == 0 || side == 2 ? -1.0f : 1.0f;
    return share * distance * sign;
}

CClubRoomCostDisplay::CClubRoomCostDisplay(ClubRoomWork& work)
    : m_work(&work), m_costNumber(std::make_unique<Common::UI::game_UserResourceNumber>()),
      m_spareNumber(std::make_unique<Common::UI::game_UserResourceNumber>())
{
}

CClubRoomCostDisplay::~CClubRoomCostDisplay() = default;

void CClubRoomCostDisplay::SetUp(int32_t kind, float newX, float newY, bool slide)
{
    displayKind = kind;
    x = newX;
    y = newY;
    slideIn = slide ? 1 : 0;
    // Without the slide, side and distance keep their values; at the default distance of 0 the
    // display fades in place.
    if (slide) {
        side = 1;
        distance = 20.0f;
    }
}

int32_t CClubRoomCostDisplay::GetLimit() const
{
    switch (displayKind) {
    case 0: return ClubRoomWork::kFloorCostLimit;
    case 1: return ClubRoomWork::kWallCostLimit;
    default: return 999;
    }
}

// A cost equal to the limit still counts as within it and stays brown.
uint32_t CClubRoomCostDisplay::GetCostColour() const { return cost > GetLimit() ? kOverLimit : kBrown; }

void CClubRoomCostDisplay::Recount()
{
    int32_t sum = 0;
    if (displayKind == 0) {
        for (const CLobbyObject& o : m_work->floorObjects)
            if (o.inUse != 0)
                sum += o.GetCost();
    } else if (displayKind == 1) {
        for (const CLobbyWallObject& o : m_work->wallObjects)
            if (o.inUse != 0 && o.id != kClubRoomDoorId)
                sum += o.GetCost();
    } else {
        // Leaves before the shake step too, so for these kinds neither the cost nor a running
        // shake changes.
        return;
    }
    cost = uint16_t(sum + extraCost);
    if (shakeFrame >= 0) {
        // Turns 45 degrees a frame with an amplitude of 4: 0, 2.83, 4, 2.83, 0, then the same to
        // the other side. The twelfth call sets the offset back to 0 and marks the shake as over
        // with -1.
        shakeX = std::sin(float(shakeFrame) * 45.0f * 3.14159265f / 180.0f) * 4.0f * float(shakeSign);
        if (++shakeFrame >= kShakeFrames) {
            shakeX = 0.0f;
            shakeY = 0.0f;
            shakeFrame = -1;
        }
    }
}

void CClubRoomCostDisplay::StartShake()
{
    shakeFrame = 0;
    shakeSign = GetRandRange(0, 1, 0) == 1 ? -1 : 1;
}

void CClubRoomCostDisplay::DrawAt(float depth, int32_t layer)
{
    DrawComposition(0.0f, GetHideOffset(), GetHideAlphaMask(), depth, layer);
}

// Takes just the translation of the matrix and the alpha of the colour. The hide state still
// slides the display here, but its fade is not applied, unlike in DrawAt.
void CClubRoomCostDisplay::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    DrawComposition(world.m[3][0], world.m[3][1] + GetHideOffset(), colour & 0xFF000000u, GetDepth(), GetLayer());
}

void CClubRoomCostDisplay::DrawComposition(float ox, float oy, uint32_t alphaMask, float depth, int32_t layer)
{
    // The position is in layout units and is scaled by two thirds, while ox, oy and the shake are
    // added unscaled, as they are already in drawing units.
    const float left = x * kLayoutScale + ox;
    const float top = y * kLayoutScale + oy;
    const uint32_t white = alphaMask | 0xFFFFFFu;
    const float frame[4] = {left, top, 320.0f, 42.666668f};
    const float frameStretch[4] = {56.0f, 0.0f, 16.0f, 64.0f};
    DrawSprite2D(FindImage("Common_CostBg_00.hip"), frame, frameStretch, depth, uint32_t(layer), white, 0, 0, nullptr,
                 1.0f, 1.0f);
    const float plate[4] = {(x + 24.0f) * kLayoutScale + ox, top, 166.666748f, 42.666687f};
    const float plateStretch[4] = {24.0f, 0.0f, 4.0f, 64.0f};
    DrawSprite2D(FindImage("ClubRoom_CostBg_00.hip"), plate, plateStretch, depth, uint32_t(layer), white, 0, 0, nullptr,
                 1.0f, 1.0f);

    const uint32_t colour = alphaMask | GetCostColour();
    LocalizedLineRequest title;
    title.textId = displayKind == 0 ? "Clubroom_Topic_03" : "Clubroom_Topic_04";
    title.size = CSaveDataManager::GetInstance()->GetLanguage() == kLanguageKorean ? 32.0f : 30.0f;
    title.matrix[12] = (x + 63.0f) * kLayoutScale + shakeX + ox;
    // The size is part of the vertical position, so the Korean title at 32 sits 1.33 units lower
    // than the others at 30.
    title.matrix[13] = oy + (y + title.size) * kLayoutScale + shakeY;
    title.colour = colour;
    title.depth = depth;
    title.layer = layer;
    // The text layer's own render parameter: the line request's default (-1) would draw the
    // title into no stencil, and nothing of it would show.
    title.shaderSelector = 0;
    DrawTextInLine(title, 30.0f, 1, 1);

    char costText[32];
    char limitText[32];
    FormatNumberWithCommas(costText, cost);
    FormatNumberWithCommas(limitText, GetLimit());
    // Holds two full 31-character numbers, the slash and the terminator exactly.
    char text[64];
    std::snprintf(text, sizeof(text), "%s/%s", costText, limitText);
    m_costNumber->SetText(text);
    m_costNumber->SetAlignment(2, 0);
    m_costNumber->SetScale(0.94f, 0.94f);
    m_costNumber->SetPosition((x + 230.0f) * kLayoutScale + shakeX + ox, oy + (y + 31.0f) * kLayoutScale + shakeY);
    m_costNumber->SetColour(colour);
    m_costNumber->SetDepth(depth, layer, false);
    // Placed by its own position and scale, as a node of the UI tree is.
    m_costNumber->DrawTree(nullptr, 1.0f);
}

} // namespace Scene::ClubRoom
