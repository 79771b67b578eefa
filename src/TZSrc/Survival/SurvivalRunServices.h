#pragma once
// What the match characters use of the survival run: its per-mode manager, reached through
// the match hub. The survival run implements it; until then the hub holds none and the
// survival-only steps are skipped. Tests install fakes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Survival/SurvivalCourseServices.h"

// A survival bullet as the stomp fires it from the course's bullet pool: where it starts,
// its size, the six values in the pool's setter order, and its launch kind with the
// launch's three arguments.
struct SurvivalBulletRequest {
    float position[3];
    float size[3];
    int32_t settings[6];
    int32_t kind;
    int32_t arguments[3];
};

class game_KivtanInherentManager : public gameDeclaredManager {
public:
    virtual ~game_KivtanInherentManager() = default;
    // Whether the alternate movement set is active for a player.
    virtual bool IsAlternateMovement(int32_t player) const = 0;
    // Told when an out-of-play character must be handled.
    virtual void NotifyOutOfPlay(int32_t player) = 0;
    virtual void NotifyDamage(int32_t player, int32_t amount) = 0;
    // Entry k (1-based) of the run's equipment effect list: its level count and the
    // percentage of a level; false outside the list.
    virtual bool GetEquipmentEffect(int32_t k, int32_t level, int32_t* levels, int32_t* percent) const = 0;
    // A value of the current course: 1 acceleration frames, 2 slow-down frames, 3 scroll
    // speed x 1000, 4 fall-back step frames, 5 lane blend frames, 6 lane change frames,
    // 47 stomp base, 48 invincibility frames after a revival.
    virtual int32_t GetWordAt(int32_t n) const = 0;
    virtual bool IsCourseScrolling() const = 0;
    virtual void HoldCourse(int32_t frames) = 0;
    // Whether the run's current entry has a follower (then an out-of-play character is
    // not reported); none until the survival run overrides it.
    virtual bool CurrentEntryHasFollower() const { return false; }
    // Whether the course reports its special state (the end of the monster form then fades
    // the run's sounds instead of granting a short invincibility); never until overridden.
    virtual bool IsCourseSpecialState() const { return false; }
    // The music name of the current course; null when the run names none.
    virtual const char* GetCourseMusicName() const { return nullptr; }
    // How far ahead the survival camera may follow: 250, or 500 when a course type is set.
    virtual float GetViewDistance() const { return 250.0f; }
    // The run's remaining time in frames; time is left until the survival run overrides it.
    virtual int32_t GetRemainingTime() const { return 1; }
    // The run's pickups and defeats as the characters report them.
    virtual void StartDefeatTimer(int32_t player, int32_t frames) { (void)player, (void)frames; }
    virtual void AddExperience(int32_t amount) { (void)amount; }
    virtual void AddMoney(int32_t amount) { (void)amount; }
    virtual void AddTime(int32_t frames) { (void)frames; }
    virtual void ClearPendingDrop() {}
    // Takes a bullet from the course's pool and launches it as asked; false when the pool
    // has none free (nothing until the survival run overrides it).
    virtual bool FireBullet(const SurvivalBulletRequest& request) { return (void)request, false; }
    // Removes every survival bullet (the bullet manager's RemoveAll).
    virtual void RemoveAllBullets() {}
    // The run's data files the loader read, one by one in load order (text null when the
    // file is missing), then the equipment's three together.
    virtual void LoadSurvivalData(const char* name, const char* text) { (void)name, (void)text; }
    virtual void LoadEquipmentData(const char* param, const char* technique, const char* rank)
    {
        (void)param, (void)technique, (void)rank;
    }

    // ---- The course plan, as the survival rule and its course builder read it ----------
    // The current segment's boss word (a boss segment is 500 long, its boss line at 450)
    // and its notice word (the boss notice's text and the footer's segment mark).
    virtual int32_t GetSegmentBossWord() const { return 0; }
    virtual int32_t GetSegmentNoticeWord() const { return 0; }
    // The boss line: 450 in a boss segment, else 250.
    virtual float GetBossDistance() const { return 250.0f; }
    // The planned goal distance (0: the course has no goal).
    virtual float GetGoalDistance() const { return 0.0f; }
    // Advances the plan to the next segment (the segment's end, before the next is built).
    virtual void StepPlan() {}
    // The course moves on to the next segment (the runner passed the segment's end).
    virtual void AdvanceCourse() {}
    // Lets the plan build its placement entries for the current segment.
    virtual void BuildPlacement() {}
    virtual int32_t GetPlacementCount() const { return 0; }
    virtual const KivtanPlacement* GetPlacement(int32_t n) const { return (void)n, nullptr; }
    // The kind-character table: the stage-object type id of a placement kind, -1 for none.
    virtual int32_t GetPlacementTypeId(char kind) const { return (void)kind, -1; }
    // The current course setting record and a background entry by id (null when none).
    virtual const KivtanCourseSetting* GetCourseSetting() const { return nullptr; }
    virtual const KivtanBGEntry* FindBGEntry(int32_t id) const { return (void)id, nullptr; }
    // The run's course-type flag (event courses use the second background id).
    virtual bool IsCourseTypeSet() const { return false; }
    // The course's clear reward and the money rate per segment (survival settings).
    virtual int32_t GetClearReward() const { return 0; }
    virtual int32_t GetMoneyRate() const { return 0; }
    // min(start level + play seconds / seconds per level, level cap).
    virtual int32_t GetDangerLevel(int32_t playFrames) const { return (void)playFrames, 1; }
    // Readies the run for the next segment: the 128 course-object entries reset, every
    // bullet removed, the object list emptied, the danger level set.
    virtual void ResetSegment(int32_t dangerLevel) { (void)dangerLevel; }
    // The six-slot list takes the value in its first empty slot.
    virtual void AddToSixSlotList(int32_t value) { (void)value; }

    // ---- Enemy data, drops, bullets ------------------------------------------------------
    // The setting record of (kind 51..63, variant 1..20); null outside.
    virtual const SurvivalEnemySetting* GetEnemySetting(int32_t kind, int32_t variant) const
    {
        return (void)kind, (void)variant, nullptr;
    }
    virtual SurvivalEnemyRegistry* GetEnemyRegistry() { return nullptr; }
    virtual game_BulletObjectManager* GetBulletManager() { return nullptr; }
    virtual SurvivalDropList* GetDropList() { return nullptr; }
    // Random table 48 (the obstacles' drop kinds): a random entry and its value.
    virtual int32_t PickRandomTableEntry(int32_t table) { return (void)table, 0; }
    virtual int32_t GetRandomTableValue(int32_t table, int32_t entry) const { return (void)table, (void)entry, 0; }
    // An equipment id an enemy of (kind, variant) drops, or 0.
    virtual int32_t PickEquipmentDrop(int32_t kind, int32_t variant) { return (void)kind, (void)variant, 0; }
    // The grenade's projectiles of a boss variant: the drop kind, the period and the count.
    virtual void GetBossAttack(int32_t variant, int32_t* kind, int32_t* period, int32_t* count) const
    {
        (void)variant;
        *kind = 0, *period = 0, *count = 0;
    }
    // The ids of every equipment row of that rarity, in table order (at most `capacity`
    // written); their number.
    virtual int32_t ListEquipmentOfRarity(int32_t rarity, int16_t* out, int32_t capacity) const
    {
        return (void)rarity, (void)out, (void)capacity, 0;
    }
    // The run's reward-taken word (one reward item taken makes the others vanish).
    virtual int32_t GetRewardTaken() const { return 0; }
    virtual void SetRewardTaken(int32_t value) { (void)value; }

    // ---- The survival HUD and popups ---------------------------------------------------
    // The word the UI reports while its pause popup holds the run (non-zero: held).
    virtual int32_t GetPopupWord() const { return 0; }
    // The pause popup reports that the player chose to retire.
    virtual bool IsRetireChosen() const { return false; }
    virtual void OpenPausePopup() {}
    virtual void RefreshFooterList() {}
    virtual void SetFooterSegmentMark(int32_t off) { (void)off; }
    virtual void RefreshStaminaGauge() {}
    virtual void ShowTimeBonus(int32_t frames) { (void)frames; }
    virtual void StartLowTimeWarning() {}
    virtual void StopLowTimeWarning() {}
    virtual void ShowCourseClearNotice() {}
    virtual void ShowRankUp(int32_t oldRank, int32_t newRank) { (void)oldRank, (void)newRank; }
    // The run's gains, oldest first, for the result screen's list.
    virtual void SetResultHistory(const uint16_t* values, int32_t count) { (void)values, (void)count; }
};
