/*
 * Answers the HUD's questions about shooting, results, the intro, screen positions, condition
 * marks and input through small free functions. Several basket and sequence queries first try a
 * function pointer from one of two file-wide tables and, where it is null, fall back to the
 * character or the match state. Each setter replaces its whole table, so a null member brings that
 * query's fallback back. Head and plate positions both end in WorldToHudScreen, which tilts,
 * projects and scales the point.
 */
#include "TZSrc/Scene/MainGame/Hud/MainGameHudCompanionAccess.h"

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

namespace hud_companion {

namespace {

BasketLookups g_lookups;
SequenceLookups g_sequence;

} // namespace

void SetBasketLookups(const BasketLookups& lookups) { g_lookups = lookups; }

int32_t GoalPoints(const gameCharacter& c)
{
    return g_lookups.goalPoints != nullptr ? g_lookups.goalPoints(c) : c.GetGoalPoints();
}

bool IsShootCharging(const gameCharacter& c)
{
    return g_lookups.shootCharging != nullptr ? g_lookups.shootCharging(c) : c.IsShootCharging();
}

bool IsShootChargeHeld(const gameCharacter& c)
{
    return g_lookups.shootChargeHeld != nullptr ? g_lookups.shootChargeHeld(c) : c.IsShootChargeHeld();
}

bool IsLongRange(const gameCharacter& c, const gameItem& ball)
{
    // Has no fallback on the character: without a lookup every shot counts as not long range.
    return g_lookups.longRange != nullptr && g_lookups.longRange(c, ball);
}

void SetSequenceLookups(const SequenceLookups& lookups) { g_sequence = lookups; }

void GetResultSummary(int32_t out[4])
{
    // Cleared first so that the caller gets four defined values even when there is neither a
    // lookup nor a sequence manager.
    out[0] = out[1] = out[2] = out[3] = 0;
    if (g_sequence.resultSummary != nullptr) {
        g_sequence.resultSummary(out);
    } else if (const MainGameSequenceManager* s = hud_access::Sequence()) {
        int32_t marks[4] = {};
        s->GetWinners(marks);
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            out[p] = marks[p];
    }
}

int32_t GetIntroPlayerCount()
{
    if (g_sequence.introPlayerCount != nullptr)
        return g_sequence.introPlayerCount();
    int32_t n = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        n += hud_access::CharacterOf(p) != nullptr ? 1 : 0;
    return n;
}

int32_t GetIntroPlayer(int32_t k)
{
    if (g_sequence.introPlayer != nullptr)
        return g_sequence.introPlayer(k);
    // Finds the k-th existing character, as n advances only on occupied slots: with characters in
    // 0, 2 and 3, k = 1 returns 2. Past the last one the result is 0xFF, which callers must not
    // use as an index.
    for (int32_t p = 0, n = 0; p < GameState::kPlayerCount; ++p)
        if (hud_access::CharacterOf(p) != nullptr && n++ == k)
            return p;
    return 0xFF;
}

int32_t GetIntroCounter()
{
    const MainGameSequenceManager* s = hud_access::Sequence();
    return s != nullptr ? s->GetDesignatedPlayer() : 0;
}

bool WorldToHudScreen(const float world[3], float out[2])
{
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    if (camera == nullptr)
        return false;
    // The tilt is applied to a copy, since the caller's point is const.
    float point[3] = {world[0], world[1], world[2]};
    ApplySideViewTilt(point);
    float screen[3] = {};
    if (!camera->WorldToScreen(point, screen))
        return false;
    // Scales screen fractions to a 1920 by 1080 layout: 0.5, 0.5 becomes 960, 540. On failure out
    // is left unwritten.
    out[0] = screen[0] * 1920.0f;
    out[1] = screen[1] * 1080.0f;
    return true;
}

bool GetPlateScreenPos(const gameCharacter& c, float out[2], float shift, float factor)
{
    const CharacterVec3* at = c.GetPosition();
    if (at == nullptr)
        return false;
    // Despite its name, factor is added to the height and does not multiply it.
    const float world[3] = {at->x + shift, at->y + factor, at->z};
    return WorldToHudScreen(world, out);
}

bool GetHeadScreenPos(const gameCharacter& c, float raise, float out[2])
{
    return GetPlateScreenPos(c, out, 0.0f, kHeadHeight + raise);
}

// Only asks the character and resets nothing; clearing the mark takes a separate call to
// ClearBuffStartEvent.
bool TakeBuffStartEvent(const gameCharacter& c, int32_t kind) { return c.IsBuffTagged(kind); }
bool TakeDebuffStartEvent(const gameCharacter& c, int32_t kind) { return c.IsDebuffTagged(kind); }

void ClearBuffStartEvent(const gameCharacter& c, int32_t kind)
{
    if (CharacterBuffEntry* e = c.FindBuff(kind))
        e->unseen = 0;
}

void ClearDebuffStartEvent(const gameCharacter& c, int32_t kind)
{
    if (CharacterDebuffEntry* e = c.FindDebuff(kind))
        e->unseen = 0;
}

bool IsWorldStopped()
{
    const MainGameSequenceManager* s = hud_access::Sequence();
    return s != nullptr && s->IsFocusActive();
}

uint32_t InputWord(int32_t player)
{
    const MainGameKeyManager* keys = game_MainGameCommon::GetInstance()->GetKeyManager();
    const MainGameKeyRecord* record = keys != nullptr ? keys->GetRecord(player) : nullptr;
    // A missing manager or record gives 0, the same as a record with no key bits set.
    return record != nullptr ? static_cast<uint32_t>(record->Newest().keys) : 0u;
}

} // namespace hud_companion
