#pragma once
// What the match characters use of the survival run: its per-mode manager, reached through
// the match hub. The survival run implements it; until then the hub holds none and the
// survival-only steps are skipped. Tests install fakes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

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
};
