/*
 * Moves and draws the lobby avatars in whole pixels, one step per Update. The own avatar goes from
 * buttons through step, glide, furniture test and floor push to a drawing position; the others
 * walk towards a target and pass their position on to a club room character. Both share the same
 * walk images and the same push back inside a four-edged floor outline. LobbyRoomSet owns the
 * avatars and blocking objects and derives the room's scroll from the own avatar after it has
 * moved, so its Update has to run before the scroll values are used.
 */
#include "TZSrc/ClubRoom/CLobbyAvt.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"

namespace {

constexpr int32_t kAvtUp = 7;
constexpr int32_t kAvtDown = 8;
constexpr int32_t kAvtLeft = 9;
constexpr int32_t kAvtRight = 10;
constexpr int32_t kIdleCycle = 240;
constexpr int32_t kFrameCycle = 30000;
constexpr int32_t kGlideFrames = 10;
constexpr int32_t kScrollTop = 576;
constexpr int32_t kScrollBottom = 2054;
// Equals kScrollBottom minus kScrollTop, which keeps the drawn row continuous: 2054 draws at 576
// and 2055 at 577. Change the three together.
constexpr int32_t kScrollShift = 1478;
// The avatars draw the rows below the shared figure's.
constexpr int32_t kDrawnRows = 126;
constexpr uint32_t kAvtWhite = 0xFFFFFFFFu;

// Each row holds two slopes and four edge limits that enclose a diamond. Row 0 has its top corner
// near (966, 322), its bottom near (959, 845), its left near (257, 585) and its right near (1669,
// 582).
constexpr LobbyFloorOutline kOwnOutlines[CLobbyAvtMyself::kAreas] = {
    {0.37f, 0.37f, 680, -35, 490, 1200},
    {0.37f, 0.37f, 645, -70, 560, 1270},
    {0.37f, 0.37f, 580, -135, 590, 1300},
    {0.4f, 0.4f, 590, -165, 2100, 2870},
};

int32_t Trunc(float v) { return int32_t(std::trunc(v)); }

bool Held(int32_t button) { return IsKeyPress(GAME_MENU_PAD, button, ""); }

// One pixel of a glide: 4, 3, 2, 2, 1, 1, 1, 1, 0, 0 over its ten frames.
int32_t GlideStep(int32_t* counter)
{
    if (*counter == 0)
        return 0;
    // The sign of the counter is the direction and its size the frames left. From -10 the first
    // call leaves -9 and returns -4; a whole glide covers 15 pixels.
    const int32_t sign = *counter > 0 ? 1 : -1;
    *counter -= sign;
    const int32_t t = kGlideFrames - std::abs(*counter);
    return sign * Trunc(InterpolateThreePhase(t, 5.0f, 5, 1.25f, 8, 1.0f, 10, 0.0f, -1, 0.0f));
}

} // namespace

// ---- The base ------------------------------------------------------------------------------

const char* CLobbyAvt::GetPoseName(int32_t pose) { return GetLobbyAvatarPoseName(pose); }

// Everything is cleared except the position, which CLobbyAvtOthers::Reset then takes as its
// target.
void CLobbyAvt::Reset()
{
    const int32_t keepX = x, keepY = y;
    active = 0;
    pose = kStanding;
    idleCounter = 0;
    stillFrames = 0;
    facingLeft = 0;
    walkFrame = 0;
    frameCounter = 0;
    palette = 0;
    accessory1 = accessory2 = 0;
    character = kNoCharacter;
    name[0] = '\0';
    x = keepX;
    y = keepY;
}

void CLobbyAvt::SetName(const char* text)
{
    // Null keeps the current name, and a longer text is cut to fit the array.
    if (text == nullptr)
        return;
    std::snprintf(name, sizeof name, "%s", text);
}

// The sum is constant along the upper left and lower right edges, the difference along the other
// two. For x 600 and slope 0.37 the shift is 222, so row 400 gives 622, which is outside an upper
// left limit of 680.
bool CLobbyAvt::EdgeSumLess(int32_t x, int32_t y, float s, int32_t c) { return y + Trunc(s * float(x)) < c; }

bool CLobbyAvt::EdgeDiffLess(int32_t x, int32_t y, float s, int32_t c) { return y - Trunc(s * float(x)) < c; }

void CLobbyAvt::StepWalkImage(bool moved)
{
    // Standing leaves the pose alone, so a standing or blink pose set earlier in the frame
    // survives.
    if (!moved) {
        walkFrame = 0;
        return;
    }
    idleCounter = 0;
    // A new image every 5 frames, three images in turn. The frame counter wraps at 30000, a
    // multiple of 5, so the rhythm does not jump there.
    if (frameCounter % 5 == 0)
        walkFrame = (walkFrame + 1) % 3;
    pose = kWalkFirst + walkFrame;
}

// Moves a point inside the four edges. The along flags are for walking sideways against an upper
// edge: the point then moves down without losing its x, so the avatar slides along the wall. With
// outline 0 and alongLeft, (600, 400) goes to (600, 458), where the sum reaches 680; without the
// flag it would also move right.
void PushInsideFloor(const LobbyFloorOutline& o, bool alongLeft, bool alongRight, int32_t* x, int32_t* y)
{
    // Each loop ends: every step moves the tested sum or difference by at least one pixel
    // towards the inside, and the room's outlines are finite.
    while (CLobbyAvt::EdgeSumLess(*x, *y, o.s1, o.upperLeft)) {
        *y += 1;
        if (!alongLeft)
            *x += 1;
    }
    while (CLobbyAvt::EdgeDiffLess(*x, *y, o.s1, o.upperRight)) {
        *y += 1;
        if (!alongRight)
            *x -= 1;
    }
    // The lower limits are exclusive, unlike the upper ones, and these two edges push up and
    // inwards whichever way the avatar walks.
    while (!CLobbyAvt::EdgeDiffLess(*x, *y, o.s2, o.lowerLeft)) {
        *x += 1;
        *y -= 1;
    }
    while (!CLobbyAvt::EdgeSumLess(*x, *y, o.s2, o.lowerRight)) {
        *x -= 1;
        *y -= 1;
    }
}

int32_t LobbyScrollDrawY(int32_t y)
{
    if (y < kScrollTop)
        return y;
    if (y <= kScrollBottom)
        return kScrollTop;
    return y - kScrollShift;
}

// ---- The own avatar ------------------------------------------------------------------------

const LobbyFloorOutline& CLobbyAvtMyself::GetOutline(int32_t area)
{
    return kOwnOutlines[area >= 0 && area < kAreas ? area : 0];
}

int32_t CLobbyAvtMyself::Update(int32_t inputEnabled)
{
    // Disabled input reads as all directions released, so it can still set off the glide below
    // after a fast walk.
    const bool up = inputEnabled && Held(kAvtUp), down = inputEnabled && Held(kAvtDown);
    const bool left = inputEnabled && Held(kAvtLeft), right = inputEnabled && Held(kAvtRight);
    // The blink.
    if (idleCounter <= 60 || idleCounter >= 70)
        pose = kStanding;
    else if ((GetRand(0) & 3) == 0)
        pose = kBlink;
    // Counts 61 to 69 give a one in four chance per frame of the blink pose. A miss leaves the
    // pose unchanged, so once begun the blink lasts until count 70. Walking resets the counter.
    idleCounter = (idleCounter + 1) % kIdleCycle;

    // Kept both as the base of the step and as the place to return to when furniture is hit.
    const int32_t startX = x, startY = y;
    const int32_t step = holdFrames > kFastAfter ? 6 : 4;
    bool moved = false;
    if (!inputLock) {
        if (up) {
            y = startY - step;
            moved = true;
        } else if (down) {
            y = startY + step;
            moved = true;
        }
        if (left) {
            facingLeft = 1;
            x = startX - step;
            moved = true;
        } else if (right) {
            facingLeft = 0;
            x = startX + step;
            moved = true;
        }
        if (moved)
            stillFrames = 0;
    }
    // Letting go after a fast walk starts a glide in the directions held on the previous frame.
    // Those flags are cleared at the end of this frame, so the glide starts once.
    if (!up && !down && !left && !right && holdFrames > kFastAfter) {
        if (prevUp)
            glideY = -kGlideFrames;
        if (prevDown)
            glideY = kGlideFrames;
        if (prevLeft)
            glideX = -kGlideFrames;
        if (prevRight)
            glideX = kGlideFrames;
    }
    if (glideX != 0) {
        x += GlideStep(&glideX);
        moved = true;
    }
    if (glideY != 0) {
        y += GlideStep(&glideY);
        moved = true;
    }
    // A glide counts as movement, so pressing a direction again before it ends continues at the
    // fast step.
    holdFrames = moved ? (holdFrames + 1 < kHoldCap ? holdFrames + 1 : kHoldCap) : 0;

    hitObject = -1;
    for (int32_t i = 1; i < objectCount && objects != nullptr; ++i) {
        CLobbyObject& o = objects[i];
        if (!o.inUse)
            continue;
        // Tests a point 75 rows below the avatar's position. The first hit undoes the whole move
        // of this frame, glide included; entry 0 of the list is never tested.
        if (o.HitTestPoint(float(x), float(y + 75), nullptr)) {
            x = startX;
            y = startY;
            hitObject = i;
            break;
        }
    }
    // Runs after the furniture test, so the floor edges have the last word on the position.
    PushInsideFloor(GetOutline(area), left && !up, right && !up, &x, &y);

    StepWalkImage(moved);
    // A step has set this to 0 above, so it stays at 1 while walking; a glide alone does not reset
    // it.
    ++stillFrames;
    frameCounter = (frameCounter + 1) % kFrameCycle;
    if (stillFrames > kLongIdle)
        pose = kBlink;
    prevUp = up;
    prevDown = down;
    prevLeft = left;
    prevRight = right;
    // In the scrolling area the avatar stays at the middle column and the room moves instead.
    // Elsewhere x itself is held within 0 to 1920, not just the drawn value.
    if (area == kScrollArea) {
        drawX = 960;
        drawY = LobbyScrollDrawY(y);
    } else {
        x = x < 0 ? 0 : x > 1920 ? 1920 : x;
        drawX = x;
        drawY = y;
    }
    return 1;
}

void CLobbyAvtMyself::Draw()
{
    // The byte may come from outside: only a valid row of the drawn characters is read.
    const CharaDataTable* table = GetCharaDataTable();
    if (character < 0 || character >= kDrawnRows || !table->IsCharaFilled(character))
        return;
    char image[64];
    std::snprintf(image, sizeof image, "%s%d_%s.hip", table->GetRecord(character)->code, 100, "00");
    FurnitureImage body;
    if (!FindFurnitureImage(image, &body))
        return;
    // The depth falls as the avatar stands lower. With a height of 128 and drawY 576 it is -10000
    // - (32 + 384) = -10416, which scales to 9584 / 40000 = 0.2396.
    const float k = -10000.0f - (float(body.height) / 4.0f + 2.0f * float(drawY) / 3.0f);
    const float px = 2.0f * float(drawX) / 3.0f, py = 2.0f * float(drawY) / 3.0f;
    // The body is drawn unmirrored when facing left, the accessories when facing right, hence the
    // opposite signs of their horizontal scales.
    DrawImagePalette(body.handle, body.paletteList, body.frame, palette, px, py, (k + 20000.0f) / 40000.0f, kAvtWhite, 1,
                     139, 1, facingLeft ? 1.0f : -1.0f, 1.0f, nullptr, 0, 0);
    for (const int32_t accessory : {accessory1, accessory2}) {
        if (accessory == 0)
            continue;
        char accessoryImage[32];
        std::snprintf(accessoryImage, sizeof accessoryImage, "%d_avtacc.hip", accessory + 1000);
        FurnitureImage picture;
        if (!FindFurnitureImage(accessoryImage, &picture))
            return;
        // Without a placement table the accessory sits on the body's point.
        int32_t dx = 0, dy = 0, front = 0;
        GetLobbyWork().GetAccessoryOffset(accessory, character, pose, &dx, &dy, &front);
        const float ax = facingLeft ? px - float(dx) : px + float(dx);
        // One unit either side of the body's depth, or 0.000025 after scaling, keeps the accessory
        // next to its own body in the order.
        DrawImageScaled(picture.handle, ax, py + float(dy), (k + (front ? 1.0f : -1.0f) + 20000.0f) / 40000.0f, kAvtWhite,
                        1, 139, 1, facingLeft ? -1.0f : 1.0f, 1.0f, nullptr, 0, picture.frame, 0);
    }
    const float scale[2] = {0.75f, 0.75f};
    cons_LocalizeText::DrawTextEx(px, 2.0f * float(drawY + 75) / 3.0f, 0.5f, 286, "bushitsu", 0, 36.0f, kAvtWhite, 0, 1,
                                  0, 0, 0, 0, nullptr, 0, scale);
}

// ---- The member avatars ----------------------------------------------------------------------

LobbyFloorOutline CLobbyAvtOthers::GetOutline(int32_t area)
{
    const int32_t* e = kClubRoomEdges[area >= 0 && area < 3 ? area : 1];
    // Adding the same amount to all four limits moves the outline down by that many rows without
    // changing its shape.
    const int32_t d = GetDebugParam(kDbgMyRoomCharaWallOffsetY);
    return {0.47f, 0.48f, e[0] + d, e[1] + d, e[2] + d, e[3] + d};
}

void CLobbyAvtOthers::Reset()
{
    CLobbyAvt::Reset();
    // The target equals the position, so a reset avatar does not start walking.
    targetX = x;
    targetY = y;
    fx = float(x);
    fy = float(y);
    area = 1;
    statusA = statusB = statusC = 0;
    local = 0;
}

int32_t CLobbyAvtOthers::Update(int32_t skipMove)
{
    if (!active)
        return 0;
    bool movedLeft = false, movedRight = false, movedUp = false, movedDown = false;
    // Skipping the move still leaves the floor push, the standing pose and the hand-over to the
    // character below.
    if (!skipMove) {
        if (x < targetX) {
            // Both axes step in the same frame, and a step that would pass the target ends exactly
            // on it.
            x = x + kStep < targetX ? x + kStep : targetX;
            facingLeft = 0;
            movedRight = true;
        } else if (x > targetX) {
            x = x - kStep > targetX ? x - kStep : targetX;
            facingLeft = 1;
            movedLeft = true;
        }
        if (y < targetY) {
            y = y + kStep < targetY ? y + kStep : targetY;
            movedDown = true;
        } else if (y > targetY) {
            y = y - kStep > targetY ? y - kStep : targetY;
            movedUp = true;
        }
    }
    PushInsideFloor(GetOutline(area), movedLeft && !movedUp, movedRight && !movedUp, &x, &y);
    const bool moved = movedLeft || movedRight || movedUp || movedDown;
    pose = kStanding;
    StepWalkImage(moved);
    frameWord = 0;
    fx = float(x);
    fy = float(y);
    frameCounter = (frameCounter + 1) % kFrameCycle;
    CClubRoomCharacterManager* manager = CClubRoomCharacterManager::GetInstance();
    if (local || manager == nullptr)
        return 1;
    CClubRoomCharacter* c = manager->GetCharacter(characterSlot & 0xFFFF);
    if (c == nullptr)
        return 1;
    // Here the character leads and the avatar follows. Taking its position as the target as well
    // keeps the avatar from walking back to an old target afterwards.
    if (c->state == CClubRoomCharacter::kExternalWalk) {
        x = targetX = c->x;
        y = targetY = c->y;
        return 1;
    }
    // Otherwise the avatar leads: its position goes to the character before the sync. Facing is
    // set for sideways steps only, so a purely vertical walk keeps the last one.
    c->x = int32_t(fx);
    c->y = int32_t(fy);
    c->SyncPosition();
    if (movedRight)
        c->SetFacing(1);
    else if (movedLeft)
        c->SetFacing(0);
    c->PlayActionIndex(moved ? 2 : 0);
    return 1;
}

// ---- The room test set -----------------------------------------------------------------------

LobbyRoomSet& LobbyRoomSet::GetInstance()
{
    static LobbyRoomSet set;
    return set;
}

LobbyRoomSet::LobbyRoomSet()
{
    // Reserving room for all of them first means no object is moved while the list is filled.
    objects.reserve(kObjects);
    for (int32_t i = 0; i < kObjects; ++i)
        objects.emplace_back(ClubRoomWork::GetInstance());
}

LobbyRoomSet::~LobbyRoomSet() = default;

void LobbyRoomSet::Update(int32_t inputEnabled)
{
    savedX = myself.x;
    savedY = myself.y;
    if (myself.active) {
        myself.SetArea3();
        myself.Update(inputEnabled);
        // Set after the move, so this list is the one tested by the next Update.
        myself.SetObjects(objects.data(), kBlockingObjects);
    }
    // The scroll brings the avatar to its drawing position: at y 1000 it is -424, which gives row
    // 576, and at y 2100 it is -1478, which gives 622, the same as LobbyScrollDrawY.
    scrollX = 960 - myself.x;
    scrollY = myself.y < kScrollTop ? 0 : myself.y <= kScrollBottom ? kScrollTop - myself.y : -kScrollShift;
}

void LobbyRoomSet::Draw()
{
    for (CLobbyAvtOthers& o : others)
        if (o.active)
            o.Draw();
}

const char* LobbyRoomSet::GetLayerPrefix() const
{
    static constexpr const char* kPrefixes[11] = {"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"};
    // A layer outside 0 to 10 gets the prefix of layer 0.
    return kPrefixes[layer >= 0 && layer <= 10 ? layer : 0];
}
