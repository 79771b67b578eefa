#pragma once
// The survival run's per-mode manager (game type 5): it owns the run's nine components, in
// this order, creates them in its constructor and destroys them in reverse: the in-game
// master, the weapon data, the enemy data (settings, drops, live-enemy registry), the
// equipment tables, the danger and random-event state, the player's run level, the bullet
// pool, the pick-up pool and the course data. The match set-up makes it (through
// MainGameManagerMakers::kivtan) and publishes it in the hub; the loader hands it the run's
// files. Code of the run uses the components directly; the operations below that other
// subsystems call are one-line forwards to a component (docs/survival.md lists them). Those
// whose component's rules come with a later part of the run answer "nothing". Tests derive
// fakes from it.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Survival/SurvivalCourseServices.h"
#include "TZSrc/Survival/SurvivalDangerState.h"

class SurvivalIngameMaster;
class SurvivalWeaponData;
class SurvivalEnemyData;
class game_EquipmentData;
class SurvivalPlayerLevel;
class SurvivalPickupPool;
class SurvivalCourseData;
struct BossDropRow;

// A survival bullet as the stomp fires it from the course's bullet pool: where it starts,
// its size, the six values (fixed damage, attack, knockback, speed, power, life), and its
// kind with the launch's three arguments (level, side, volley index).
struct SurvivalBulletRequest {
    float position[3];
    float size[3];
    int32_t settings[6];
    int32_t kind;
    int32_t arguments[3];
};

class game_KivtanInherentManager : public gameManager {
public:
    game_KivtanInherentManager();
    ~game_KivtanInherentManager() override;
    game_KivtanInherentManager(const game_KivtanInherentManager&) = delete;
    game_KivtanInherentManager& operator=(const game_KivtanInherentManager&) = delete;

    // Resets the live state only (danger state, bullets, pick-ups, area order): the tables
    // are read after it. Returns 1.
    int Init() override;
    // Weapon cooldowns, the enemy scan, the level-up check, bullets, pick-ups.
    int Update() override;
    // The equipment tables, then the pick-ups.
    int Release() override;
    void Draw() override;

    // The components (never null while the manager lives).
    SurvivalIngameMaster& Master() const { return *m_master; }
    SurvivalWeaponData& Weapons() const { return *m_weapons; }
    SurvivalEnemyData& Enemies() const { return *m_enemies; }
    game_EquipmentData& Equipment() const { return *m_equipment; }
    SurvivalDangerState& Danger() const { return *m_danger; }
    SurvivalPlayerLevel& Level() const { return *m_level; }
    game_BulletObjectManager& Bullets() const { return *m_bullets; }
    SurvivalPickupPool& Pickups() const { return *m_pickups; }
    SurvivalCourseData& Course() const { return *m_course; }

    // Whether the alternate movement set is active for a player.
    virtual bool IsAlternateMovement(int32_t player) const;
    // Told when an out-of-play character must be handled.
    virtual void NotifyOutOfPlay(int32_t player);
    // The bullet pool hears of player 0's damage.
    virtual void NotifyDamage(int32_t player, int32_t amount);
    // Technique k of the run's equipment tables: its highest level and its value at
    // `level` (1..6, clamped); false when the tables have no such technique.
    virtual bool GetEquipmentEffect(int32_t k, int32_t level, int32_t* levels, int32_t* percent) const;
    // Word n of the in-game master (IngameMasterWord); 0 outside 0..49.
    virtual int32_t GetWordAt(int32_t n) const;
    virtual bool IsCourseScrolling() const;
    virtual void HoldCourse(int32_t frames);
    // Whether the run's current entry has a follower (then an out-of-play character is
    // not reported); none until the survival run overrides it.
    virtual bool CurrentEntryHasFollower() const { return false; }
    // Whether the course reports its special state (the end of the monster form then fades
    // the run's sounds instead of granting a short invincibility); never until overridden.
    virtual bool IsCourseSpecialState() const { return false; }
    // How far ahead the survival camera may follow: the section's length (250, or 500 while
    // a random event is current).
    virtual float GetViewDistance() const;
    // The run's remaining time in frames (the sequence's survival time).
    virtual int32_t GetRemainingTime() const;
    // The run's pickups and defeats as the characters report them.
    virtual void StartDefeatTimer(int32_t player, int32_t frames) { (void)player, (void)frames; }
    virtual void AddExperience(int32_t amount);
    // The rule's coins and remaining time (through the match sequence).
    virtual void AddMoney(int32_t amount);
    virtual void AddTime(int32_t frames);
    virtual void ClearPendingDrop() {}
    // Takes a bullet from the course's pool and launches it as asked; false when the pool
    // has none free (or play is not on).
    virtual bool FireBullet(const SurvivalBulletRequest& request);
    // Player 0's weapon slots fire (while the current random event allows weapons).
    virtual void FireWeapons();
    // Removes every survival bullet (the bullet manager's RemoveAll).
    virtual void RemoveAllBullets();
    // The run's data files the loader read, one by one in load order (text null when the
    // file is missing), then the equipment's three together.
    // A fault (text that is not JSON, a missing file or key, a wrong type) is a fatal data
    // error naming the file and the key.
    virtual void LoadSurvivalData(const char* name, const char* text);
    virtual void LoadEquipmentData(const char* param, const char* technique, const char* rank);

    // ---- The course plan, as the survival rule and its course builder read it ----------
    // The current segment's boss word: the random event of the section (0 none; an event
    // section is 500 long, its hazard line at 450), and its notice word: 1 when the event's
    // weapons are off (the boss notice's text and the footer's segment mark).
    virtual int32_t GetSegmentBossWord() const;
    virtual int32_t GetSegmentNoticeWord() const;
    // The hazard line: 450 in an event section, else 250.
    virtual float GetBossDistance() const;
    // The planned goal distance (0: the course has no goal).
    virtual float GetGoalDistance() const;
    // The random-event lottery of the next segment (the segment's end, before it is built).
    virtual void StepPlan();
    // The course moves on to the next segment (the runner passed the segment's end).
    virtual void AdvanceCourse();
    // The section builder's placements of the current segment: the kind character is the
    // stage-object type as a character, the first word the level, the second the reward flag.
    virtual void BuildPlacement();
    virtual int32_t GetPlacementCount() const;
    virtual const KivtanPlacement* GetPlacement(int32_t n) const;
    // The kind-character table: the stage-object type id of a placement kind (44..63), -1
    // for any other.
    virtual int32_t GetPlacementTypeId(char kind) const;
    // The current course setting record and a background entry by id (null when none).
    // Read from the course data's current area and background rows.
    virtual const KivtanCourseSetting* GetCourseSetting() const;
    virtual const KivtanBGEntry* FindBGEntry(int32_t id) const;
    // The run's course-type flag (event courses use the second background id).
    virtual bool IsCourseTypeSet() const { return false; }
    // The course's first-clear reward.
    virtual int32_t GetClearReward() const;
    // min(start level + play seconds / seconds per level, level cap).
    virtual int32_t GetDangerLevel(int32_t playFrames) const;
    // Readies the run for the next segment: the 128 course-object entries reset, every
    // bullet removed, the object list emptied, the danger level set.
    virtual void ResetSegment(int32_t dangerLevel);
    // Gives player 0 the weapon type or raises it a level (the rule's first weapon).
    virtual void AddToSixSlotList(int32_t value);

    // ---- Enemy data, drops, bullets ------------------------------------------------------
    // The setting row of (kind 51..63, level 1..20); null outside the levels.
    virtual const EnemySettingRow* GetEnemySetting(int32_t kind, int32_t variant) const;
    virtual SurvivalEnemyRegistry* GetEnemyRegistry();
    virtual game_BulletObjectManager* GetBulletManager();
    // The pick-up pool the defeated enemies throw their drops into.
    virtual SurvivalDropList* GetDropList();
    // Random table 48 (the obstacles' clock drops): an entry is a clock level drawn from the
    // current danger setting (stage-object type 48), its value that level.
    virtual int32_t PickRandomTableEntry(int32_t table);
    virtual int32_t GetRandomTableValue(int32_t table, int32_t entry) const;
    // An equipment id an enemy of (kind, variant) drops, or 0.
    virtual int32_t PickEquipmentDrop(int32_t kind, int32_t variant);
    // A boss of that level throws drop_count items every drop_span frames (null outside
    // 1..20), each item's code drawn by RollBossDrop.
    virtual const BossDropRow* GetBossDropRow(int32_t level) const;
    virtual int32_t RollBossDrop(int32_t level);
    // The ids of every equipment row of that rarity, in table order (at most `capacity`
    // written); their number.
    virtual int32_t ListEquipmentOfRarity(int32_t rarity, int16_t* out, int32_t capacity) const;
    // The rarity of an equipment id in the run's tables (-1 for an unknown id).
    virtual int32_t GetEquipmentRarity(int32_t id) const;
    // The run's reward-taken word (one reward item taken makes the others vanish): the rule's
    // reward flag, which the event text reads.
    virtual int32_t GetRewardTaken() const;
    virtual void SetRewardTaken(int32_t value);
    // The HUD's event text of the section ("DUNEX_Event_Reward" once the reward is taken).
    virtual const char* GetEventText() const;
    // The inputs of the section's lottery and build, read from the match.
    virtual SectionInputs GetSectionInputs() const;

    // ---- The survival HUD and popups ---------------------------------------------------
    // The kind of the survival popup the HUD shows (0: none); the rule holds the run (its
    // time, the characters, the bullets) while it is not 0.
    virtual int32_t GetPopupWord() const;
    // Player 0 opened a treasure box of that level (1..3): the HUD's treasure popup.
    virtual void OpenTreasurePopup(int32_t level);
    // The pause popup's answer (Retire confirmed with Yes), and its opening (the HUD's kind 3).
    virtual bool IsRetireChosen() const;
    virtual void OpenPausePopup();
    // The HUD's footer, gauges and warnings (forwards to the HUD's survival UI controller,
    // nothing without one): the weapon list read again; the weapons crossed out while `off`
    // is 0 (the section forbids them); the hit-point gauge's heal flash; a time bonus text;
    // the experience gauge's flash; the low-time warning on and off.
    virtual void RefreshFooterList();
    virtual void SetFooterSegmentMark(int32_t off);
    virtual void RefreshStaminaGauge();
    virtual void ShowTimeBonus(int32_t frames);
    virtual void FlashExpGauge();
    virtual void StartLowTimeWarning();
    virtual void StopLowTimeWarning();
    // The result popup's first-clear row and its rank-up overlay's ranks.
    virtual void ShowCourseClearNotice();
    virtual void ShowRankUp(int32_t oldRank, int32_t newRank);
    // The run's gains, oldest first, for the result screen's list.
    virtual void SetResultHistory(const uint16_t* values, int32_t count) { (void)values, (void)count; }

private:
    std::unique_ptr<SurvivalIngameMaster> m_master;
    std::unique_ptr<SurvivalWeaponData> m_weapons;
    std::unique_ptr<SurvivalEnemyData> m_enemies;
    std::unique_ptr<game_EquipmentData> m_equipment;
    std::unique_ptr<SurvivalDangerState> m_danger;
    std::unique_ptr<SurvivalPlayerLevel> m_level;
    std::unique_ptr<game_BulletObjectManager> m_bullets;
    std::unique_ptr<SurvivalPickupPool> m_pickups;
    std::unique_ptr<SurvivalCourseData> m_course;
    // The declared course records the background objects read, filled from the course data.
    mutable KivtanCourseSetting m_areaView;
    mutable KivtanBGEntry m_bgView;
    std::vector<KivtanPlacement> m_placements;
};

// The match set-up's maker of the run's manager (MainGameManagerMakers::kivtan).
game_KivtanInherentManager* MakeKivtanInherentManager();
