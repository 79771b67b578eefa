/*
 * Turns the run's collected experience into levels, by a table read from JSON. Load has to come
 * first, because an unread row asks for 0 experience and any amount above that would raise the
 * level. Experience then gathers in `exp`, and Update lets StepLevel spend it, passing the gains
 * on to player 0's character, the HUD popup and a sound. GetExpRate reads the same `level` and
 * `exp` for a gauge.
 */
#include "TZSrc/Survival/SurvivalPlayerLevel.h"

#include <algorithm>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalJson.h"

namespace {

using survival_json::Integer;
using survival_json::As;
using survival_json::Row;

constexpr int32_t kLevelUpSound = 162;

}  // namespace

void SurvivalPlayerLevel::Load(const char* text)
{
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int64_t lv = Integer(row, "level");
        if (lv < 1 || lv > kMaxLevel)
            return;
        PlayerLevelRow& r = rows[lv - 1];
        r.req_exp = As<uint32_t>(row, "req_exp");
        r.speed = As<uint16_t>(row, "speed");
        r.stamina = As<uint16_t>(row, "stamina");
        r.power = As<uint16_t>(row, "power");
        r.guts = As<uint16_t>(row, "guts");
        r.intel = As<uint16_t>(row, "intel");
    });
}

bool SurvivalPlayerLevel::StepLevel(PlayerLevelRow* gained)
{
    if (level >= kMaxLevel)
        return false;
    // The row is taken before `level` rises, so cost and gains both belong to the level being
    // left.
    const PlayerLevelRow& row = GetRow(level);
    // Strictly more is needed: with req_exp 100, 100 experience stays put, while 101 levels up and
    // carries 1 over.
    if (!(exp > row.req_exp))
        return false;
    exp -= row.req_exp;
    ++level;
    *gained = row;
    return true;
}

void SurvivalPlayerLevel::Update()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const MainGameSequenceManager* sequence = hub->GetSequenceManager();
    if (sequence == nullptr || sequence->IsKivtanRunOver() || sequence->IsKivtanCleared())
        return;
    PlayerLevelRow gained;
    if (!StepLevel(&gained))
        return;
    gameCharacterManager* characters = hub->GetCharacterManager();
    if (gameCharacter* player = characters != nullptr ? characters->GetCharacter(0) : nullptr)
        player->AddLevelStats(gained.speed, gained.stamina, gained.power, gained.guts, gained.intel);
    MainGameHud::GetInstance().OpenKivtanPopupKind1();
    PlaySe(kLevelUpSound, 0);
}

float SurvivalPlayerLevel::GetExpRate() const
{
    const uint32_t need = GetRow(level).req_exp;
    // The last level shows a full gauge, and a requirement of 0 must not reach the division.
    if (level >= kMaxLevel || need == 0)
        return 1.0f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f);
}
