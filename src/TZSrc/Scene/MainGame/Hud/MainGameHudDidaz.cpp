// The eating race's HUD: per player the eating-speed number that rolls up when the speed
// rises, the skill guide, the lane guide, the table seat marks and the server/eater icon.
// The commands read the eating race's manager (its HUD records) and place their objects from
// fixed layout tables by the player's layout index (docs/hud.md).
#include <cstdio>

#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

using namespace hud_access;

namespace {

constexpr int32_t kCell = 64;
constexpr uint32_t kFlagHidden = GAME_CETCObjParam::kFlagHidden;                 // 0x20
// The commands below set this bit but do not clear it again, whereas kFlagHidden is switched both
// ways as the race state changes.
constexpr uint32_t kFlagHideChildren = GAME_CETCObjParam::kFlagHiddenUnderParent;  // 0x40

struct Point {
    float x, y;
};
// Layout tables by layout index (MainGame_CBase::CountLivePlayers).
constexpr Point kSkillGuide[4] = {{595, 194}, {838, 194}, {1081, 194}, {1325, 194}};
constexpr Point kSkillGuideRow[4] = {{595, 328}, {835, 328}, {1085, 328}, {1325, 328}};
constexpr Point kSpeedLabel[4] = {{595, 252}, {835, 252}, {1085, 252}, {1325, 252}};
constexpr Point kMarkState1[4] = {{595, 266}, {835, 266}, {1085, 266}, {1325, 266}};
constexpr Point kMarkState0[4] = {{595, 281}, {835, 281}, {1085, 281}, {1325, 281}};
constexpr Point kLaneGuide[4] = {{400, 376}, {700, 376}, {1220, 376}, {1520, 376}};
// The lane guide's corner pieces (word 7 = 1..4) from its back.
constexpr Point kLaneCorners[4] = {{-27, -23}, {30, -23}, {-30, 50}, {27, 50}};

// A null result means there is no eating race, and callers test for it. The common instance itself
// is used without a test, so it must exist before a command runs.
game_DidazInherentManager* Eating() { return game_MainGameCommon::GetInstance()->GetDidazManager(); }
// The race's manager for a player 0..3 (null for another index or without the race).
game_DidazInherentManager* EatingFor(int32_t player) { return player >= 0 && player < GameState::kPlayerCount ? Eating() : nullptr; }

// Thresholds are inclusive from below: 29 gives _n, 30 and 49 give _m, 50 gives _g.
const char* SpeedTier(int32_t v)
{
    return v > 49 ? "Eater_SpeedNun_g.hip" : v >= 30 ? "Eater_SpeedNun_m.hip" : "Eater_SpeedNun_n.hip";
}

// The % operator keeps the sign of its left side, so -8 % 10 is -8; adding 10 and reducing again
// gives 2. Walking back past zero needs this.
int32_t Mod10(int32_t v) { return ((v % 10) + 10) % 10; }

// The roll of one digit of a two-digit speed: the steps from the old to the new value
// (role 1 tens, 2 units).
int32_t RollSteps(int32_t role, int32_t speed, int32_t gain)
{
    // Going from 32 to 45 (speed 45, gain 13), the tens roll 4 - 3 = 1 step and the units roll all
    // 13. The units count is the whole gain, not the difference between the two digits.
    return role == 1 ? speed / 10 - (speed - gain) / 10 : gain;
}

// The tens are not reduced to one digit, so a speed of 100 gives 10 here. DigitAfter wraps its
// result, but the callers that pass this value straight to ShowDigitCell do not.
int32_t TargetDigit(int32_t role, int32_t speed) { return role == 1 ? speed / 10 : speed % 10; }

// The digit after `k` steps back from `target` over `steps` steps: single steps below 6,
// else five strides (steps mod 5 of steps / 5 + 1, then steps / 5).
int32_t DigitAfter(int32_t target, int32_t steps, int32_t k)
{
    // Short rolls show each digit in between, so k is taken as it is and is not capped at the
    // number of steps.
    if (steps < 6)
        return Mod10(target - k);
    int32_t walked = 0;
    // With 13 steps the strides are 3, 3, 3, 2, 2. They add up to exactly 13, so from target 5 the
    // fifth stride lands on the old digit 2. A k above 5 stays there.
    for (int32_t j = 0; j < k && j < 5; ++j)
        walked += j < steps % 5 ? steps / 5 + 1 : steps / 5;
    return Mod10(target - walked);
}

// The player's speed and its last gain, for a digit object of role 1 or 2.
bool SpeedOf(int32_t player, int32_t role, int32_t* speed, int32_t* gain)
{
    // On false the outputs are left untouched. Callers start them at 0 and return without changing
    // the object.
    const game_DidazInherentManager* eating = Eating();
    if ((role != 1 && role != 2) || eating == nullptr || player < 0 || player >= GameState::kPlayerCount)
        return false;
    *speed = eating->hudSeats[player].speed;
    *gain = eating->hudSeats[player].gain;
    return true;
}

// Turns a player into an index that is valid for the four-entry layout tables. On false the index
// is not written, so a caller must not place anything from it.
bool Layout(const MainGame_CBase& body, int32_t player, int32_t* index)
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return false;
    const int32_t d = body.CountLivePlayers(player);
    if (d < 0 || d > 3)
        return false;
    *index = d;
    return true;
}

} // namespace

// ---- Rolling speed digits -------------------------------------------------------------------------

void MainGame_CBase::ShowDigitCell(int32_t digit)
{
    // An object without entries gets its cell added; one that already has entries has its cell
    // moved to the new digit.
    if (current->entryCount > 0)
        MoveGlyphCell(kCell, digit);
    else
        AddGlyphCellForDigit(kCell, digit);
}

// Prepares the roll that Cmd_EaterSpeedRoll draws. Word 7 is the digit's role, word 3 receives the
// step count (at most 5) and word 2, the step the roll reads, goes back to 0. Word 5 tells apart
// the two objects that share one digit.
int32_t MainGame_CBase::Cmd_EaterSpeedDigitOwn(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t role = o.paramWords[7];
    int32_t speed = 0, gain = 0;
    if (!SpeedOf(GetPlayerOfObject(), role, &speed, &gain))
        return 1;
    const int32_t n = RollSteps(role, speed, gain);
    if (n < 6) {
        o.paramWords[3] = n;
        // Shares out 6 units for each step short of five over n + 1 parts, in whole numbers: n = 0
        // gives 30, 1 gives 12, 2 gives 6, 4 gives 1. At n = 5 it reaches 0, the same value the
        // longer rolls get.
        o.paramWords[1] = (5 - n) * 6 / (n + 1);
    } else {
        o.paramWords[3] = 5;
        o.paramWords[1] = 0;
    }
    o.paramWords[2] = 0;
    // Zero steps means this digit stays the same, as the tens do from 32 to 34, though the units
    // still roll.
    if (o.paramWords[3] == 0)
        Common(18, 0);
    if (o.paramWords[5] == 0) {
        // This object gets just the old speed's colour tier here; its digit is set by the roll
        // command. The other one starts on the final digit in the new tier.
        o.SetImage(0, SpeedTier(speed - gain));
    } else {
        ShowDigitCell(TargetDigit(role, speed));
        o.SetImage(0, SpeedTier(speed));
    }
    return 1;
}

// Draws one step of the roll, recomputed from the seat record on each call. It reads the step k
// from word 2 but does not advance it.
int32_t MainGame_CBase::Cmd_EaterSpeedRoll(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t role = o.paramWords[7];
    int32_t speed = 0, gain = 0;
    if (!SpeedOf(GetPlayerOfObject(), role, &speed, &gain))
        return 1;
    const int32_t n = RollSteps(role, speed, gain);
    const int32_t target = TargetDigit(role, speed);
    const int32_t k = o.paramWords[2];
    if (o.paramWords[5] == 0) {
        // This object is one step further back than its partner, so the pair shows neighbouring
        // digits. Rolling 31 to 34 at k = 1, it shows 2 while the partner shows 3.
        ShowDigitCell(DigitAfter(target, n, k + 1));
        return 1;
    }
    ShowDigitCell(DigitAfter(target, n, k));
    // At k = 0 the digit is the target and keeps the new speed's tier. One step back it belongs to
    // the old side of the roll, so the image changes to the old tier.
    if (k == 1)
        o.SetImage(0, SpeedTier(speed - gain));
    return 1;
}

// Shows the digit object whose word 6 fits the seat's role and hides the others: role 0 needs word
// 6 = 1, role 1 needs 2, and other roles need 0.
int32_t MainGame_CBase::Cmd_EaterSpeedDigit(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    // This test has to stay ahead of the hudSeats[player] access below, because the command makes
    // no range check of its own.
    if (CharacterOf(player) == nullptr) {
        o.flags |= kFlagHideChildren;
        return 1;
    }
    const MainGameSequenceManager* s = Sequence();
    const int32_t sub = s != nullptr ? s->GetSubPhase() : -1;
    // Quit to end is tested as one range, so this depends on the order of the sub-phase constants.
    if (sub >= kSubQuit && sub <= kSubEnd) {
        o.flags |= kFlagHidden;
        return 1;
    }
    const game_DidazInherentManager* eating = Eating();
    if (eating == nullptr)
        return 1;
    const game_DidazInherentManager::HudSeat& seat = eating->hudSeats[player];
    // Word 4 remembers the last seat handled. The object is revealed and its script flag reset
    // just when the seat changes; with the same seat its flags are left alone.
    auto followSeat = [&] {
        if (o.paramWords[4] != seat.seat) {
            o.flags &= ~kFlagHidden;
            o.scriptFlags[0] = 0;
            o.paramWords[4] = seat.seat;
        }
    };
    int32_t value = seat.speed;
    if (seat.role == 0) {
        if (o.paramWords[6] == 1)
            followSeat();
        else
            o.flags |= kFlagHidden;
    } else if (seat.role == 1) {
        if (o.paramWords[6] != 2)
            o.flags |= kFlagHidden;
        else
            followSeat();
        // Role 1 leaves before the drawing below, so this command does not overwrite the digit and
        // tier the object already has.
        return 1;
    } else {
        if (o.paramWords[6] == 0) {
            o.flags &= ~kFlagHidden;
            o.scriptFlags[0] = 0;
        } else {
            o.flags |= kFlagHidden;
        }
        // Beyond roles 0 and 1 the number shown comes from hudValue instead of the seat's speed.
        value = eating->hudValue[player];
    }
    const int32_t role = o.paramWords[7];
    // Objects that are not a tens or units digit take part in the show and hide logic above but
    // get no digit.
    if (role != 1 && role != 2)
        return 1;
    ShowDigitCell(TargetDigit(role, value));
    o.SetImage(0, SpeedTier(value));
    return 1;
}

// ---- Guides, labels and marks ------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_EaterSkillGuide(const int32_t*)
{
    const int32_t player = GetPlayerOfObject();
    int32_t d = 0;
    if (SecondCharacterOf(player) == nullptr || !Layout(*this, player, &d))
        return 1;
    GAME_CETCObjParam& o = *current;
    switch (o.paramWords[6]) {
    case 0:
        o.position[0] = kSkillGuide[d].x, o.position[1] = kSkillGuide[d].y;
        o.offset[0] = -58.0f, o.offset[1] = 4.0f;
        o.scale[0] = o.scale[1] = 0.87f;
        Common(125, 255, 255, 255);
        o.paramWords[7] = 7;
        SetDrawCallback(DrawPadButtonIconIfSkillCallback);
        break;
    case 1: {
        Common(124, 128, 64);
        o.position[0] = kSkillGuide[d].x, o.position[1] = kSkillGuide[d].y;
        o.scale[0] = o.scale[1] = 1.0f;
        Common(125, 255, 255, 255);
        char name[48];
        // The picture follows the player number, counted from 1, while the position follows the
        // layout index. Player 2 at layout index 1 shows the 3P picture at x = 838.
        std::snprintf(name, sizeof name, "UI_DidazEaterSkillGuide_%dP.hip", player + 1);
        o.SetImage(0, name);
        break;
    }
    case 2: o.position[0] = kSkillGuide[d].x, o.position[1] = kSkillGuide[d].y; break;
    default: break;
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_PlaceEaterSkillGuide(const int32_t*)
{
    int32_t d = 0;
    if (Eating() != nullptr && Layout(*this, GetPlayerOfObject(), &d)) {
        current->position[0] = kSkillGuideRow[d].x;
        current->position[1] = kSkillGuideRow[d].y;
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_EaterSpeedLabel(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    int32_t d = 0;
    if (CharacterOf(player) == nullptr) {
        o.flags |= kFlagHideChildren;
        return 1;
    }
    if (!Layout(*this, player, &d))
        return 1;
    const Point at = kSpeedLabel[d];
    const int32_t role = o.paramWords[7];
    if (role == 1 || role == 2) {
        // The digits hang off the label's position: at layout index 0 the tens sit at (638, 248)
        // and the units at (666, 248), beside the label at (595, 252).
        o.position[0] = at.x + (role == 1 ? 43.0f : 71.0f);
        o.position[1] = at.y - 4.0f;
        o.scale[0] = o.scale[1] = 1.0f;
        Common(125, 255, 255, 255);
        // Dropping the entries makes the next line add a fresh cell for 0, which later
        // ShowDigitCell calls can move.
        o.entryCount = 0;
        AddGlyphCellForDigit(kCell, 0);
        o.SetImage(0, "Eater_SpeedNun_m.hip");
        return 1;
    }
    Common(124, 128, 32);
    o.position[0] = at.x, o.position[1] = at.y;
    o.scale[0] = o.scale[1] = 1.0f;
    Common(125, 255, 255, 255);
    o.SetImage(0, "Eater_Speed.hip");
    return 1;
}

// Word 7 chooses the mark: 0 is half-size text drawn by the callback, 1 is placed at full scale
// with its image left as it is. Other values change nothing.
int32_t MainGame_CBase::Cmd_PlaceEaterMark(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    int32_t d = 0;
    if (Eating() == nullptr || !Layout(*this, GetPlayerOfObject(), &d))
        return 1;
    if (o.paramWords[7] == 0) {
        o.position[0] = kMarkState0[d].x, o.position[1] = kMarkState0[d].y;
        o.scale[0] = o.scale[1] = 0.5f;
        Common(125, 241, 78, 34);
        Common(126, 255, 255, 255);
        SetDrawCallback(DrawSurvivalPlayerTextCallback);
    } else if (o.paramWords[7] == 1) {
        o.position[0] = kMarkState1[d].x, o.position[1] = kMarkState1[d].y;
        o.scale[0] = o.scale[1] = 1.0f;
        Common(125, 255, 255, 255);
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_LaneGuideBack(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    int32_t d = 0;
    if (!Layout(*this, player, &d))
        return 1;
    const int32_t wide = d == 2 || d == 3 ? 1 : 0;
    const int32_t piece = o.paramWords[7];
    if (piece == 0) {
        char name[48];
        std::snprintf(name, sizeof name, "UI_DidazPutLaneGuideBack_%dP.hip", player + 1);
        o.SetImage(0, name);
        Common(34, wide);
        o.position[0] = kLaneGuide[d].x, o.position[1] = kLaneGuide[d].y;
    } else if (piece >= 1 && piece <= 4) {
        // Corners are added to the position the object already holds, so running this twice on one
        // object would shift it twice. From a back at (1220, 376), layout index 2, piece 1 lands
        // at (1197, 353).
        o.position[0] += kLaneCorners[piece - 1].x + (wide != 0 ? 4.0f : 0.0f);
        o.position[1] += kLaneCorners[piece - 1].y;
    }
    // Words 5 and 6 keep the result in whole pixels, the form in which PlaceEaterArrow reads its
    // base position.
    o.paramWords[5] = static_cast<int32_t>(o.position[0]);
    o.paramWords[6] = static_cast<int32_t>(o.position[1]);
    return 1;
}

void MainGame_CBase::PlaceEaterArrow(int32_t role, HudDrawCallback callback, int32_t side)
{
    GAME_CETCObjParam& o = *current;
    o.paramWords[7] = role;
    o.scale[0] = o.scale[1] = 0.87f;
    SetDrawCallback(callback);
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    if (c == nullptr)
        return;
    // The side offset applies until both dish hand statuses are set. With a base x of 400 the
    // right arrow stands at 428, then at 400. Starting from words 5 and 6 rather than the current
    // position keeps repeated calls from adding up.
    const bool ready = c->IsStatus(kStatusDishHand1) && c->IsStatus(kStatusDishHand2);
    o.position[0] = static_cast<float>(o.paramWords[5] + (ready ? 0 : side));
    o.position[1] = static_cast<float>(o.paramWords[6]);
}

int32_t MainGame_CBase::Cmd_EaterArrowRight(const int32_t*)
{
    PlaceEaterArrow(2, DrawPadButtonIconIfReadyCallback, 28);
    return 1;
}

int32_t MainGame_CBase::Cmd_EaterArrowLeft(const int32_t*)
{
    PlaceEaterArrow(3, DrawPadButtonIconIfStatusCallback, -28);
    return 1;
}

// ---- Following the eaters and their tables -------------------------------------------------------

int32_t MainGame_CBase::Cmd_BallIcon(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    const gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return 1;
    char name[32];
    // The image number changes every 8 counts of the frame counter and runs 0 to 3, so the cycle
    // repeats after 32.
    std::snprintf(name, sizeof name, "UI_BallIcon0%u.hip", (o.frameCounter / 8u) % 4u);
    o.SetImage(0, name);
    const game_DidazInherentManager* eating = Eating();
    const int32_t team = c->GetTeamNo();
    // The team range is tested before hudTableShown is indexed, and the later use of
    // hudTablePosition relies on the same test.
    const bool table = eating != nullptr && team >= 0 && team < 4 && eating->hudTableShown[team];
    if (!table || (c->IsStatus(kStatusDishHand1) && c->IsStatus(kStatusDishHand2))) {
        o.flags |= kFlagHidden;
        return 1;
    }
    if (!InSubPhase(kSubPlay)) {
        o.flags |= kFlagHideChildren;
        return 1;
    }
    o.flags &= ~kFlagHidden;
    // Counts teammates with a lower player number, so icons over one table stack instead of
    // overlapping. The third teammate's icon is raised by 0.9 + 2 * 0.375 = 1.65.
    int32_t below = 0;
    for (int32_t p = 0; p < player; ++p)
        if (const gameCharacter* other = CharacterOf(p); other != nullptr && other->GetTeamNo() == team)
            ++below;
    const float* at = eating->hudTablePosition[team];
    const float raised[3] = {at[0], at[1] + 0.9f + 0.375f * static_cast<float>(below), at[2]};
    float screen[3] = {};
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    // The projection yields fractions of the screen, scaled here to 1920 by 1080. If it fails, the
    // icon keeps its last position.
    if (camera != nullptr && camera->WorldToScreen(raised, screen)) {
        o.position[0] = screen[0] * 1920.0f;
        o.position[1] = screen[1] * 1080.0f;
    }
    return 1;
}

// Whether the serving record's role matches the object's role (word 7: 1 server, 2 eater).
static bool ServingMatches(const game_DidazInherentManager::HudServing& serving, int32_t word7)
{
    // The record counts roles from 0 and the object from 1. Any other role in the record matches
    // neither icon.
    return (serving.role == 0 && word7 == 1) || (serving.role == 1 && word7 == 2);
}

int32_t MainGame_CBase::Cmd_FollowEater(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    const gameCharacter* c = CharacterOf(player);
    const CharacterVec3* at = c != nullptr ? c->GetPosition() : nullptr;
    if (at == nullptr) {
        o.flags |= kFlagHideChildren;
        return 1;
    }
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    if (camera != nullptr) {
        const float world[3] = {at->x, at->y, at->z};
        const float raised[3] = {at->x, at->y + 0.45f, at->z};
        float first[3] = {}, second[3] = {};
        camera->WorldToScreen(world, first);
        camera->WorldToScreen(raised, second);
        // Across comes from the character's own point and down from the point 0.45 above it, so
        // the raise does not shift the icon sideways.
        o.position[0] = first[0] * 1920.0f;
        o.position[1] = second[1] * 1080.0f;
    }
    const game_DidazInherentManager* eating = Eating();
    if (eating == nullptr)
        return 1;
    const game_DidazInherentManager::HudServing& serving = eating->hudServing[player];
    // Word 4 holds the last serving value seen and is updated whether or not the role matches, so
    // each change is handled once per object.
    if (o.paramWords[4] != serving.value) {
        Common(18, ServingMatches(serving, o.paramWords[7]) ? 2 : 0);
        o.paramWords[4] = serving.value;
    }
    // This comes after the change test so that a finished race overrides the 2 that may just have
    // been issued.
    if (eating->hudFinish != 0)
        Common(18, 0);
    return 1;
}

int32_t MainGame_CBase::Cmd_ServerState(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    const game_DidazInherentManager* eating = Eating();
    if (CharacterOf(player) == nullptr || eating == nullptr || eating->hudFinish != 0)
        return 1;
    const game_DidazInherentManager::HudServing& serving = eating->hudServing[player];
    // Unlike in Cmd_FollowEater, word 4 is updated just on a match. A change that arrives while
    // the role differs stays pending and restarts the script once the role fits.
    if (o.paramWords[4] != serving.value && ServingMatches(serving, o.paramWords[7])) {
        o.scriptFlags[0] = 0;
        o.paramWords[4] = serving.value;
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_TableSeatState(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    const game_DidazInherentManager* eating = EatingFor(player);
    if (eating == nullptr)
        return 1;
    const game_DidazInherentManager::HudSeat& seat = eating->hudSeats[player];
    if (seat.role > 1) {
        o.flags |= kFlagHidden;
        return 1;
    }
    // A mark for the other role keeps its flags as they are; it is neither shown nor hidden here.
    if (seat.role != o.paramWords[7])
        return 1;
    // A new seat reveals the mark and resets its script flag. The next call that finds the same
    // seat hides it again.
    if (o.paramWords[5] != seat.seat) {
        o.flags &= ~kFlagHidden;
        o.scriptFlags[0] = 0;
        o.paramWords[5] = seat.seat;
    } else {
        o.flags |= kFlagHidden;
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_RepeatBySpeed(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = GetPlayerOfObject();
    const game_DidazInherentManager* eating = EatingFor(player);
    if (eating == nullptr)
        return 1;
    const int32_t v = eating->hudValue[player];
    const int32_t n = v >= 30 ? 10 : v >= 20 ? 20 : v >= 10 ? 30 : 40;
    // Jumps back to label 0 until the counter reaches n, so a higher value means fewer repeats: 5
    // gives 40, 25 gives 20. The limit is worked out anew on each pass, so a rise from 5 to 30 at
    // counter 15 ends the loop at once.
    if (o.loopCounters[0] < n) {
        o.programCounter = o.labels[0];
        ++o.loopCounters[0];
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_EaterServerIcon(const int32_t*)
{
    // In other game types the object keeps the image it has.
    if (GetGameType() == kGameTypeDidaz)
        current->SetImage(0, current->paramWords[1] != 0 ? "UI_DidazIcon_Eater.hip" : "UI_DidazIcon_Server.hip");
    return 1;
}
