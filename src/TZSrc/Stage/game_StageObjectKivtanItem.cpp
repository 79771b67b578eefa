/*
 * Drives the survival pick-ups from placement to removal. A level passes through SetLevelAndSprite
 * to the kind's SetLevel, which ends in UseSprite. Update then runs per frame and either watches
 * the run's shared reward flag or, for ordinary items, homes in on runner 0. OnTouch raises that
 * flag for a reward item and kills the item. Kill is followed by further use of the object, so it
 * must stay valid until its owner deletes it.
 */
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kTechniqueMagnet = 20;
// Measured along x: with the camera at 100, an item below x = 85 is killed.
constexpr float kBehindCamera = -15.0f;
constexpr int32_t kOverheadEquipment = 3;
constexpr int32_t kSoundEquipment = 160;
constexpr int32_t kMaxEquipment = 1024;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

gameCharacter* RunnerOf(int32_t player)
{
    gameCharacterManager* characters = Hub()->GetCharacterManager();
    return characters != nullptr ? characters->GetCharacter(player) : nullptr;
}

}  // namespace

game_StageObjectKivtanItem::game_StageObjectKivtanItem()
{
    SetPauseWithMatch(1);
    SetDrawParam(46);
    const float box[3] = {1.0f, 1.0f, 0.75f};
    SetCollisionBox(box);
}

void game_StageObjectKivtanItem::PlaceOnFloor()
{
    GetData()->Offset[2] = -0.315f;
    SetDepthBias(0.0f);
}

// The stored copy is cut to 39 characters, while the animation set is looked up by the full name.
// The sheet goes both to m_sheet and to the draw record.
void game_StageObjectKivtanItem::UseSprite(const char* name, int32_t sheet)
{
    std::snprintf(m_spriteName, sizeof m_spriteName, "%s", name);
    m_sheet = sheet;
    FindAnimSet(name);
    SetAnimNo(0);
    if (StageObjectData* data = GetData())
        data->SpriteHandles[2] = sheet;
    SetAnimSet();
}

void game_StageObjectKivtanItem::SetLevelAndSprite(int32_t level)
{
    // The stored level keeps 8 bits, but SetLevel receives the full value.
    m_level = static_cast<uint8_t>(level);
    SetLevel(level);
}

void game_StageObjectKivtanItem::Update()
{
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    const float cameraX = camera != nullptr ? camera->GetCameraPosX() : 0.0f;
    float* p = GetPosition();
    if (p[0] - cameraX < kBehindCamera)
        Kill();
    // Reward items return from this branch, so the magnet below never moves them.
    if (m_reward != 0) {
        const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
        // The touched item raised the flag in OnTouch; its siblings see it here. The dead check
        // keeps an item that has just scrolled off from playing the effect.
        if (run != nullptr && run->GetRewardTaken() != 0 && !IsObjectDead()) {
            Kill();
            const float at[3] = {p[0], p[1] + 0.2f, p[2]};
            PlayEffect("Ball_E", at, 1, 0, 0, 0, 0, 1.0f, 0);
        }
        return;
    }
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    const gameCharacter* c = RunnerOf(0);
    if (sequence == nullptr || c == nullptr || !sequence->CheckPhase(kSubPlay, -1))
        return;
    const CharacterVec3* at = c->GetPosition();
    const float d[3] = {at->x - p[0], at->y - p[1], at->z - p[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Once attracted, an item follows the runner for good, whatever the distance. Leaving the play
    // phase merely pauses it, through the return above.
    if (m_attracted != 0) {
        // Guards the division when the item sits exactly on the runner.
        if (length > 0.0f) {
            // The step grows by 0.01 per frame from 0: the first attracted frame does not move the
            // item, and ten frames cover 0.45 in all. The cap of 255 gives 2.55 per frame and
            // stops the byte from wrapping to 0.
            const float step = static_cast<float>(m_step) * 0.01f;
            for (int32_t i = 0; i < 3; ++i)
                p[i] += d[i] / length * step;
        }
        m_step = static_cast<uint8_t>(std::min(m_step + 1, 255));
        return;
    }
    int32_t level = 0, value = 0;
    // The technique's value widens the reach in thousandths: 500 gives a radius of 1.5.
    if (c->GetTechnique(kTechniqueMagnet, &level, &value) && length <= 1.0f + static_cast<float>(value) * 0.001f)
        m_attracted = 1;
}

int32_t game_StageObjectKivtanItem::OnTouch(int32_t player)
{
    if (RunnerOf(player) == nullptr)
        return 0;
    if (m_reward != 0) {
        if (game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            run->SetRewardTaken(1);
    }
    // The item goes even when there is no run manager to take the flag.
    Kill();
    return 0;
}

void game_StageObjectKivtanCarrot::SetLevel(int32_t level)
{
    UseSprite(level < 2 ? "kivtan_carrot" : "kivtan_carrot_ex", 0);
}

void game_StageObjectKivtanClock::SetLevel(int32_t level)
{
    // Levels 1 and 2 use sheets 0 and 1; level 0 is clamped to sheet 0, and 3 or more takes the
    // separate sprite.
    if (level < 3)
        UseSprite("kivtan_clock", std::max(level - 1, 0));
    else
        UseSprite("kivtan_clock_ex", 0);
}

void game_StageObjectKivtanExp::SetLevel(int32_t level)
{
    // Same scheme as the clock with one more sheet: levels 1 to 3 map to sheets 0 to 2.
    if (level < 4)
        UseSprite("kivtan_exp", std::max(level - 1, 0));
    else
        UseSprite("kivtan_exp_ex", 0);
}

void game_StageObjectKivtanMoney::SetLevel(int32_t level)
{
    // Any level other than 1 and 2, 0 included, shows the large sprite.
    UseSprite(level == 1 ? "kivtan_money_small" : level == 2 ? "kivtan_money_medium" : "kivtan_money_large", 0);
}

void game_StageObjectKivtanEquipment::SetLevel(int32_t level)
{
    // 0 means no equipment, which the check at the end relies on.
    m_equipmentId = 0;
    if (const game_KivtanInherentManager* run = Hub()->GetKivtanManager()) {
        int16_t ids[kMaxEquipment];
        // The clamp keeps the index below inside ids even if the reported count exceeds the
        // buffer.
        const int32_t count = std::min(run->ListEquipmentOfRarity(level - 1, ids, kMaxEquipment), kMaxEquipment);
        // One uniform draw from the match's stream keeps a run repeatable.
        if (count > 0)
            m_equipmentId = ids[static_cast<uint32_t>(GetRand(kStream)) % static_cast<uint32_t>(count)];
    }
    char name[40];
    // Level 1 carries no number; level 2 gives "kivtan_equipment2".
    if (level == 1)
        std::snprintf(name, sizeof name, "kivtan_equipment");
    else
        std::snprintf(name, sizeof name, "kivtan_equipment%d", level);
    UseSprite(name, 0);
    // No equipment of that rarity: there is nothing to drop.
    if (m_equipmentId == 0)
        Kill();
}

int32_t game_StageObjectKivtanEquipment::OnTouch(int32_t player)
{
    // The base handles the reward flag and the kill first; m_equipmentId is still read afterwards.
    game_StageObjectKivtanItem::OnTouch(player);
    gameCharacter* c = RunnerOf(player);
    if (c == nullptr)
        return 0;
    if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
        sequence->AddObtainedEquipment(m_equipmentId);
    if (game_EventManager* events = Hub()->GetEventManager()) {
        const CharacterVec3* p = c->GetPosition();
        const float at[3] = {p->x, p->y, p->z};
        if (game_EventBase* text = events->CreateEventItem(kEventItemOverheadText, player, at, 0, 1))
            text->PushText(kOverheadEquipment, m_equipmentId);
    }
    CSaveDataManager::GetInstance()->AddAchievementProgress(28, 1);
    CSaveDataManager::GetInstance()->AddAchievementProgress(29, 1);
    PlaySe(kSoundEquipment, 0);
    return 0;
}

void game_StageObjectKivtanSegway::Init()
{
    PlaceOnFloor();
    // The base SetLevel does nothing, so this kind sets its sprite here, whatever its level.
    UseSprite("kivtan_segway", 0);
}

void game_StageObjectKivtanTreasure::Init()
{
    PlaceOnFloor();
    UseSprite("kivtan_treasure", 0);
}
