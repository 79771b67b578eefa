#pragma once
// The survival run's enemy data: the setting rows of every kind and level, the equipment
// drop lists and the boss drop rows, and the registry of live enemies with the per-frame
// scan that chooses the homing weapons' target and counts the enemies near the player.
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "TZSrc/Survival/SurvivalCourseServices.h"

class game_StageObjectEnemy;

// The kinds 0..12 carry the kind codes 51..63 (their stage-object type numbers).
constexpr int32_t kEnemyKindCount = 13;
constexpr int32_t kEnemyKindCodeFirst = 51;
constexpr int32_t kEnemyLevelCount = 20;

// The pick-up item codes the droppers throw.
enum DropItemCode : uint8_t {
    kDropExpS = 0,
    kDropExpM = 1,
    kDropExpL = 2,
    kDropExpXl = 3,
    kDropEquipment = 4,   // + the equipment's rarity 0..3
    kDropClockS = 8,
    kDropClockM = 9,
    kDropClockL = 10,
};
// The sprite-name prefix of each pick-up item code.
extern const char* const DropItemSpritePrefix[11];

struct EnemyDropEntry {
    uint8_t eq_id = 0;
    uint8_t prob = 0;
};

struct BossDropRow {
    int32_t drop_count = 0;
    uint16_t drop_span = 0;
    // exp_lv1..exp_lv4, clock_lv1..clock_lv3: the weights of the codes 0, 1, 2, 3, 8, 9, 10.
    uint16_t weights[7] = {};
};

// One index drawn from random stream 1 with the weights: r in 0..sum - 1 and the first index
// whose running sum exceeds r. -1 when every weight is 0 (nothing is drawn then).
int32_t DrawWeightedIndex(const uint32_t* weights, int32_t count);

class SurvivalEnemyData : public SurvivalEnemyRegistry {
public:
    SurvivalEnemyData();

    // The readers; faults throw (SurvivalJson.h).
    void LoadSettings(const char* text);
    void LoadDropTable(const char* text);
    void LoadBossDropTable(const char* text);

    // The kind index of an "enemy_type" name (exact), -1 for any other.
    static int32_t KindFromName(const char* name);
    // The row of (kind of the code, level 1..20); an unlisted code reads kind 0; null for a
    // level outside 1..20.
    const EnemySettingRow* GetSetting(int32_t code, int32_t level) const;
    // The drop list of (kind of the code, level 1..20); null for a level outside.
    const std::vector<EnemyDropEntry>* GetDropList(int32_t code, int32_t level) const;
    const BossDropRow* GetBossDropRow(int32_t level) const;
    // An equipment id (0: no drop). One entry gives its id without a draw.
    uint8_t RollEquipmentDrop(int32_t code, int32_t level) const;
    // A boss drop's item code; 0 for a level outside 1..20 or weights all 0.
    uint8_t RollBossDrop(int32_t level) const;

    // The registry.
    void RegisterEnemy(game_StageObjectEnemy* enemy);
    void UnregisterEnemy(game_StageObjectEnemy* enemy);
    void ClearEnemies() { registry.clear(); }
    bool IsRegistered(const game_StageObjectEnemy* enemy) const;
    game_StageObjectEnemy* FindEnemyOfKind(int32_t code) const;
    void ForEachEnemyOfKind(int32_t code, const std::function<void(game_StageObjectEnemy&)>& visit) const;
    game_StageObjectEnemy* PickRandomEnemy(const std::function<bool(const game_StageObjectEnemy&)>& test) const;
    int32_t GetRegisteredCount() const { return static_cast<int32_t>(registry.size()); }
    // The per-frame scan (target, near count, defeat-sound mark).
    void Update();
    // The scan around a player position (x along the course, z across the lanes).
    void ScanFrom(float playerX, float playerZ);
    int32_t GetNearCount() const { return nearCount; }
    void AddNearCount(int32_t amount);
    void MarkDefeatSound() { defeatSoundMarked = 1; }
    bool IsDefeatSoundMarked() const { return defeatSoundMarked != 0; }
    game_StageObjectEnemy* GetTarget() const { return target; }

    // The registry interface the enemy stage objects use: one-line forwards.
    void Add(game_StageObjectEnemy* enemy) override { RegisterEnemy(enemy); }
    void Remove(game_StageObjectEnemy* enemy) override { UnregisterEnemy(enemy); }
    void ForEachOfKind(int32_t code, const std::function<void(game_StageObjectEnemy&)>& visit) override
    {
        ForEachEnemyOfKind(code, visit);
    }
    int32_t GetOverflow() const override { return GetNearCount(); }
    void AddOverflow(int32_t amount) override { AddNearCount(amount); }
    void MarkDefeat() override { MarkDefeatSound(); }
    bool IsDefeatMarked() const override { return IsDefeatSoundMarked(); }

private:
    static int32_t KindOfCode(int32_t code);

    EnemySettingRow settings[kEnemyKindCount * kEnemyLevelCount] = {};
    std::vector<EnemyDropEntry> dropLists[kEnemyKindCount * kEnemyLevelCount];
    BossDropRow bossDrops[kEnemyLevelCount] = {};
    std::list<game_StageObjectEnemy*> registry;
    game_StageObjectEnemy* target = nullptr;
    int32_t defeatSoundMarked = 0;
    int32_t nearCount = 0;
};
