/*
 * Turns the JSON tables of enemy stats, equipment drops and boss drops into fixed arrays, rolls
 * drops from them, and tracks the registered enemies. The loaders place rows by enemy name and
 * level, or by level alone for bosses, and the getters reach the same slots from a kind code and
 * level. Both drop rolls go through DrawWeightedIndex. The registry is separate from the tables:
 * Update finds the player and ScanFrom rebuilds the target and the near count from the enemies
 * registered at that moment.
 */
#include "TZSrc/Survival/SurvivalEnemyData.h"

#include <cmath>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/SurvivalJson.h"

// Indexed by DropItemCode, so the order is fixed: kDropEquipment plus rarity 2 is 6, which gives
// "EQP_SR_".
const char* const DropItemSpritePrefix[11] = {"EXP_C_", "EXP_C_", "EXP_C_",  "EXP_L_",   "EQP_C_",  "EQP_R_",
                                              "EQP_SR_", "EQP_L_", "Clock_C_", "Clock_C_", "Clock_L_"};

namespace {

using survival_json::Integer;
using survival_json::As;
using survival_json::Row;

// Drops draw from the match's local stream, so a seeded run repeats them.
constexpr int32_t kDropStream = 1;
// Capacity reserved per list, not a limit; a longer list simply grows.
constexpr size_t kDropListRoom = 32;
// The near window: 3 behind to 15 ahead; a target must be ahead, and not close beside the
// player on another lane.
constexpr float kNearBehind = -3.0f;
constexpr float kNearAhead = 15.0f;
// An enemy 2 ahead and 1.5 across is passed over as a target; one 2 ahead and 1 across, or 3 ahead
// at any width, is not.
constexpr float kBesideAhead = 2.5f;
constexpr float kBesideAcross = 1.0f;
// Starting value of the nearest search, so an enemy 1000 or more ahead is never chosen.
constexpr float kFarthestTarget = 1000.0f;

// The position is the kind index and, plus 51, the kind code: "ZAKO" at 2 is code 53. Reordering
// the names would attach rows to the wrong codes.
constexpr const char* kKindNames[kEnemyKindCount] = {"OBS",  "HUR",  "ZAKO", "TOBI",  "HAYA", "CHIBI", "TAMA",
                                                     "HANE", "KATA", "RUSH", "LASER", "DODGE", "TOGE"};
// Runs parallel to kBossWeightKeys: the weight read from key i pays out code i, so "clock_lv1" at
// 4 gives kDropClockS. Change both arrays together.
constexpr uint8_t kBossCodes[7] = {kDropExpS, kDropExpM, kDropExpL, kDropExpXl, kDropClockS, kDropClockM, kDropClockL};
constexpr const char* kBossWeightKeys[7] = {"exp_lv1",   "exp_lv2",   "exp_lv3",  "exp_lv4",
                                            "clock_lv1", "clock_lv2", "clock_lv3"};

// Levels count from 1: kind 2, level 5 is slot 44. Check the level first, since kind 2, level 0
// would land on slot 39, which is kind 1, level 20.
size_t Index(int32_t kind, int32_t level) { return static_cast<size_t>(kind * kEnemyLevelCount + level - 1); }

// Takes 64 bits so that a level from JSON is tested before it is narrowed; 4294967297 would
// otherwise pass as 1.
bool LevelInRange(int64_t level) { return level >= 1 && level <= kEnemyLevelCount; }

}  // namespace

int32_t DrawWeightedIndex(const uint32_t* weights, int32_t count)
{
    uint64_t sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += weights[i];
    // Also catches an empty list, and keeps the modulo below from dividing by zero.
    if (sum == 0)
        return -1;
    // Weights are at most 16 bits each and lists are short, so the sum fits 31 bits.
    const uint64_t r = static_cast<uint64_t>(GetRandomNum32(kDropStream)) % sum;
    // With weights 10, 0, 30, r runs 0..39: 9 gives index 0 and 10 gives index 2. The strict
    // comparison keeps a zero weight from being drawn.
    uint64_t running = 0;
    for (int32_t i = 0; i < count; ++i) {
        running += weights[i];
        if (running > r)
            return i;
    }
    return count - 1;
}

SurvivalEnemyData::SurvivalEnemyData()
{
    for (std::vector<EnemyDropEntry>& list : dropLists)
        list.reserve(kDropListRoom);
}

int32_t SurvivalEnemyData::KindFromName(const char* name)
{
    for (int32_t kind = 0; kind < kEnemyKindCount; ++kind) {
        if (name != nullptr && std::strcmp(name, kKindNames[kind]) == 0)
            return kind;
    }
    return -1;
}

int32_t SurvivalEnemyData::KindOfCode(int32_t code)
{
    // Code 55 gives kind 4; 50 and 64 fall outside and give 0, so Index always gets a valid kind.
    const int32_t kind = code - kEnemyKindCodeFirst;
    return kind >= 0 && kind < kEnemyKindCount ? kind : 0;
}

void SurvivalEnemyData::LoadSettings(const char* text)
{
    static constexpr const char* kParams[8] = {"specif_param1", "specif_param2", "specif_param3", "specif_param4",
                                               "specif_param5", "specif_param6", "specif_param7", "specif_param8"};
    // Rows overwrite their slot, so the last duplicate wins and slots without a row keep their
    // values. A row with an unknown name or level is skipped.
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int64_t level = Integer(row, "level");
        if (!LevelInRange(level))
            return;
        const int32_t kind = KindFromName(survival_json::Text(row, "enemy_type").c_str());
        if (kind < 0)
            return;
        EnemySettingRow& s = settings[Index(kind, static_cast<int32_t>(level))];
        s.hp = As<uint16_t>(row, "hp");
        s.offense = As<uint16_t>(row, "offense");
        s.defense = As<uint16_t>(row, "defense");
        s.speed = As<uint16_t>(row, "speed");
        s.attack = As<uint16_t>(row, "attack");
        s.sight = As<uint8_t>(row, "sight");
        s.weight_lv = As<uint8_t>(row, "weight_lv");
        s.exp_drop[0] = As<uint8_t>(row, "exp_drop_s");
        s.exp_drop[1] = As<uint8_t>(row, "exp_drop_m");
        s.exp_drop[2] = As<uint8_t>(row, "exp_drop_l");
        s.exp_drop[3] = As<uint8_t>(row, "exp_drop_xl");
        s.col[2] = survival_json::Float(row, "col_z");
        s.col[1] = survival_json::Float(row, "col_y");
        s.col[0] = survival_json::Float(row, "col_x");
        for (int32_t i = 0; i < 8; ++i)
            s.specif_param[i] = As<uint16_t>(row, kParams[i]);
    });
}

void SurvivalEnemyData::LoadDropTable(const char* text)
{
    // Checked before the clearing, so that a text without an array root leaves the loaded lists as
    // they were.
    if (!survival_json::IsArray(text))
        return;
    // Rows are appended below, so without this a second load would add to the old entries.
    for (std::vector<EnemyDropEntry>& list : dropLists)
        list.clear();
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int64_t level = Integer(row, "level");
        if (!LevelInRange(level))
            return;
        const int32_t kind = KindFromName(survival_json::Text(row, "enemy_type").c_str());
        if (kind < 0)
            return;
        EnemyDropEntry entry;
        entry.eq_id = As<uint8_t>(row, "eq_id");
        entry.prob = As<uint8_t>(row, "prob");
        dropLists[Index(kind, static_cast<int32_t>(level))].push_back(entry);
    });
}

void SurvivalEnemyData::LoadBossDropTable(const char* text)
{
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int64_t level = Integer(row, "level");
        if (!LevelInRange(level))
            return;
        BossDropRow& boss = bossDrops[level - 1];
        boss.drop_span = As<uint16_t>(row, "drop_span");
        boss.drop_count = As<int32_t>(row, "drop_count");
        for (int32_t i = 0; i < 7; ++i)
            boss.weights[i] = As<uint16_t>(row, kBossWeightKeys[i]);
    });
}

const EnemySettingRow* SurvivalEnemyData::GetSetting(int32_t code, int32_t level) const
{
    // Points into this object's own array: a later load changes the row behind the pointer.
    return LevelInRange(level) ? &settings[Index(KindOfCode(code), level)] : nullptr;
}

const std::vector<EnemyDropEntry>* SurvivalEnemyData::GetDropList(int32_t code, int32_t level) const
{
    return LevelInRange(level) ? &dropLists[Index(KindOfCode(code), level)] : nullptr;
}

const BossDropRow* SurvivalEnemyData::GetBossDropRow(int32_t level) const
{
    return LevelInRange(level) ? &bossDrops[level - 1] : nullptr;
}

uint8_t SurvivalEnemyData::RollEquipmentDrop(int32_t code, int32_t level) const
{
    const std::vector<EnemyDropEntry>* list = GetDropList(code, level);
    if (list == nullptr || list->empty())
        return 0;
    // The single entry's prob is not looked at, even when 0, and stream 1 does not advance.
    if (list->size() == 1)
        return list->front().eq_id;
    std::vector<uint32_t> weights;
    weights.reserve(list->size());
    for (const EnemyDropEntry& entry : *list)
        weights.push_back(entry.prob);
    // Probs are relative weights, not percentages: 30 and 10 give the first entry three times in
    // four.
    const int32_t index = DrawWeightedIndex(weights.data(), static_cast<int32_t>(weights.size()));
    return index >= 0 ? (*list)[static_cast<size_t>(index)].eq_id : 0;
}

uint8_t SurvivalEnemyData::RollBossDrop(int32_t level) const
{
    const BossDropRow* row = GetBossDropRow(level);
    if (row == nullptr)
        return 0;
    uint32_t weights[7];
    for (int32_t i = 0; i < 7; ++i)
        weights[i] = row->weights[i];
    const int32_t index = DrawWeightedIndex(weights, 7);
    // 0 is also kDropExpS, so a missing row reads the same as a drawn "exp_lv1".
    return index >= 0 ? kBossCodes[index] : 0;
}

void SurvivalEnemyData::RegisterEnemy(game_StageObjectEnemy* enemy) { registry.push_back(enemy); }

void SurvivalEnemyData::UnregisterEnemy(game_StageObjectEnemy* enemy)
{
    // Removes every entry equal to the pointer. The target is dropped too, or GetTarget would
    // return the removed enemy until the next scan.
    registry.remove(enemy);
    if (target == enemy)
        target = nullptr;
}

bool SurvivalEnemyData::IsRegistered(const game_StageObjectEnemy* enemy) const
{
    for (const game_StageObjectEnemy* e : registry) {
        if (e == enemy)
            return true;
    }
    return false;
}

game_StageObjectEnemy* SurvivalEnemyData::FindEnemyOfKind(int32_t code) const
{
    // The first match in registration order. The code is compared as is, without the fallback to
    // kind 0 that the tables use.
    for (game_StageObjectEnemy* e : registry) {
        if (e->GetKindCode() == code)
            return e;
    }
    return nullptr;
}

void SurvivalEnemyData::ForEachEnemyOfKind(int32_t code, const std::function<void(game_StageObjectEnemy&)>& visit) const
{
    // A visit may unregister the enemy it is handed, so walk a copy.
    const std::vector<game_StageObjectEnemy*> snapshot(registry.begin(), registry.end());
    // Enemies registered during the walk are not visited. A visit must not destroy an enemy still
    // to come, because its pointer is still read.
    for (game_StageObjectEnemy* e : snapshot) {
        if (e->GetKindCode() == code)
            visit(*e);
    }
}

game_StageObjectEnemy*
SurvivalEnemyData::PickRandomEnemy(const std::function<bool(const game_StageObjectEnemy&)>& test) const
{
    std::vector<game_StageObjectEnemy*> accepted;
    // Walks the registry itself, so the test must not register or unregister enemies.
    for (game_StageObjectEnemy* e : registry) {
        if (test(*e))
            accepted.push_back(e);
    }
    if (accepted.empty())
        return nullptr;
    const int32_t k = GetRandRange(0, static_cast<int32_t>(accepted.size()) - 1, 0);
    return accepted[static_cast<size_t>(k)];
}

void SurvivalEnemyData::AddNearCount(int32_t amount)
{
    // Summed in 64 bits so that it cannot overflow, then held to 0..INT32_MAX: a count of 2 with
    // -5 added becomes 0.
    const int64_t sum = static_cast<int64_t>(nearCount) + amount;
    nearCount = sum < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void SurvivalEnemyData::Update()
{
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const gameCharacter* player = characters != nullptr ? characters->GetCharacter(0) : nullptr;
    const CharacterVec3* at = player != nullptr ? player->GetPosition() : nullptr;
    if (at != nullptr) {
        ScanFrom(at->x, at->z);
    } else {
        // Without a player position there is nothing to measure from, so the last scan's results
        // are dropped.
        target = nullptr;
        nearCount = 0;
    }
    // A defeat-sound mark therefore lasts until the end of the next Update.
    defeatSoundMarked = 0;
}

void SurvivalEnemyData::ScanFrom(float playerX, float playerZ)
{
    // Each scan starts afresh, so amounts added through AddNearCount last only until the next one.
    target = nullptr;
    nearCount = 0;
    float best = kFarthestTarget;
    for (game_StageObjectEnemy* e : registry) {
        // A defeated enemy may still be registered; it is neither counted nor targeted.
        if (e->IsDefeated())
            continue;
        const float* p = e->GetPositionConst();
        const float dx = p[0] - playerX;
        const float dz = p[2] - playerZ;
        // Independent of the target choice: an enemy 2 behind is counted but cannot be the target,
        // and one 40 ahead is the reverse.
        if (dx >= kNearBehind && dx <= kNearAhead)
            nearCount = nearCount == INT32_MAX ? 0 : nearCount + 1;
        // Nearness is the distance along the course alone; dz only rules out enemies close beside
        // the player. On a tie the one registered earlier stays.
        if (dx >= 0.0f && !(dx < kBesideAhead && std::fabs(dz) > kBesideAcross) && dx < best) {
            target = e;
            best = dx;
        }
    }
}
