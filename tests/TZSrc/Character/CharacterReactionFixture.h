#pragma once
// A character of the movement fixture's document with the match's items, stage objects and
// hit history faked, the result counters kept aside, and the tuning the reaction, held-item,
// race and skill tests rely on.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "CharacterMoveFixture.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "support/FakeItems.h"
#include "support/FakeStageObjects.h"

namespace chara_test {

class CharacterReactionTest : public CharacterMoveTest {
protected:
    void SetUp() override
    {
        CharacterMoveTest::SetUp();
        std::memcpy(savedCounters_, GetGameState()->resultCounters, sizeof savedCounters_);
        std::memset(GetGameState()->resultCounters, 0, sizeof savedCounters_);
        game_MainGameCommon::GetInstance()->SetItemManager(&items_);
        SetStageObjectManager(&objects_);
        SetPlayerHitHistory(&history_);
        Fresh();
    }
    // A new character of the fixture's document, with the tuning the tests rely on.
    void Fresh()
    {
        character_.~gameCharacter();
        new (&character_) gameCharacter();
        Make({4, 6, 7, 9, 16, 20, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 22, 28, 30, 31, 33, 37, 40, 42, 56, 57,
              58, 61, 63, 68, 74, 106, 108, 117, 118, 119, 120, 162, 165, 183, 218, 243});
        Params().dodgeJustGuardFrame = 6;
        Params().dodgeSpShotGuardMul = 1000;
        Params().dodgeSpShotGuardDef = 50000;
        Params().dodgeSpShotJustGuardGaugeMul = 1.5f;
        Params().dodgeBallClockViolation = 300;
        for (int32_t i = 0; i < 6; ++i)
            Params().dodgeHitStopFrameAtkLevel[i] = 10 + i;
    }
    void TearDown() override
    {
        SetPlayerHitHistory(nullptr);
        SetStageObjectManager(nullptr);
        game_MainGameCommon::GetInstance()->SetItemManager(nullptr);
        std::memcpy(GetGameState()->resultCounters, savedCounters_, sizeof savedCounters_);
        CharacterMoveTest::TearDown();
    }

    // A tackle from player 1 as the collision manager hands it over.
    int32_t Tackle(uint32_t damage = 2000, uint16_t level = 0, uint32_t attacker = 1)
    {
        return character_.TakeHit(damage, level, true, 0.2f, attacker, true, true, false, true);
    }
    bool Logged(const std::vector<std::string>& lines, const std::string& line) const
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int32_t Counter(int32_t kind) const
    {
        int32_t sum = 0;
        for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot)
            sum += GetGameState()->resultCounters[kind][0][slot];
        return sum;
    }

    FakeItems items_;
    FakeStageObjects objects_;
    PlayerHitHistory history_;

private:
    int32_t savedCounters_[GameState::kResultKinds][GameState::kPlayerCount][GameState::kMemberSlots]{};
};

}  // namespace chara_test
