#pragma once
// What the survival run's rule, course builder, enemies, bosses and pick-ups use of the
// survival run: its data records (enemy settings, course settings, background entries, the
// course plan's placements), the enemy registry, the bullet pool, the drop list and the
// survival HUD and popups, reached through its per-mode manager (game_KivtanInherentManager,
// SurvivalRunServices.h). Tests install fakes.
#include <cstdint>
#include <functional>

class game_StageObjectEnemy;

// One enemy setting row of the run's data: by kind code 51..63 and level 1..20. Fields in
// the row's order.
struct EnemySettingRow {
    uint16_t hp = 0;
    uint16_t offense = 0;        // damage dealt to the player on contact
    uint16_t defense = 0;
    uint16_t speed = 0;          // x 0.1312 x 0.01 units a frame toward -x
    uint16_t attack = 0;
    uint8_t sight = 0;
    uint8_t weight_lv = 0;       // taken off the knockback level of a hit
    uint8_t exp_drop[4] = {};    // experience items of size s, m, l, xl thrown when defeated
    float col[3] = {};           // collision box x, y, z
    uint16_t specif_param[8] = {};  // the kind's own values
};

// The current course setting record of the run.
struct KivtanCourseSetting {
    int16_t backgroundId[2] = {1, 1};  // the second while the run's course-type flag is set
    uint8_t eventBackground = 0;       // 1..5 names the event background
    uint8_t variation = 0;             // stage variation number
};

// A survival background entry.
struct KivtanBGEntry {
    int16_t id = 1;
    int16_t x = 0;
    int16_t y = 0;
    uint8_t parallax[3] = {};  // far, middle, near (percent)
    const char* name = "";
    const char* floorImage = "";
};

// One planned course entry: where, its kind character and two parameters.
struct KivtanPlacement {
    float position[3] = {};
    char kind = 0;
    int32_t first = 0;
    int32_t second = 0;
};

// The run's bullet pool and its 64 bullets (TZSrc/Survival/Bullet/game_BulletObject.h).
namespace Scene::MainGame::Kivtan::Bullet {
class game_BulletObject;
class game_BulletObjectManager;
}  // namespace Scene::MainGame::Kivtan::Bullet
using Scene::MainGame::Kivtan::Bullet::game_BulletObject;
using Scene::MainGame::Kivtan::Bullet::game_BulletObjectManager;

// A drop thrown by a defeated enemy.
class SurvivalDrop {
public:
    virtual ~SurvivalDrop() = default;
    virtual void SetEquipmentId(int32_t id) = 0;
};

class SurvivalDropList {
public:
    virtual ~SurvivalDropList() = default;
    // A new drop of the kind at the position, thrown with the vector; null when the list
    // of 128 is full.
    virtual SurvivalDrop* Spawn(int32_t kind, const float position[3], const float throwVector[3]) = 0;
};

// The enemies alive in the run.
class SurvivalEnemyRegistry {
public:
    virtual ~SurvivalEnemyRegistry() = default;
    virtual void Add(game_StageObjectEnemy* enemy) = 0;
    virtual void Remove(game_StageObjectEnemy* enemy) = 0;
    virtual void ForEachOfKind(int32_t kind, const std::function<void(game_StageObjectEnemy&)>& visit) = 0;
    virtual int32_t GetOverflow() const = 0;
    // Adds to the overflow count, never below 0.
    virtual void AddOverflow(int32_t delta) = 0;
    virtual void MarkDefeat() = 0;
    virtual bool IsDefeatMarked() const = 0;
};
