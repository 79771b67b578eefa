#pragma once
// What the match characters use of the in-game scene's HUD: the per-player flags set by an
// item effect, the survival course display's hold, the defeat mark and the low-guts
// warning. The in-game scene installs it; until then nothing is shown and every flag is 0.
#include <cstdint>

class InGameHudServices {
public:
    virtual ~InGameHudServices() = default;
    virtual int32_t GetPlayerFlag(int32_t player) const = 0;
    virtual void HoldCourseDisplay(int32_t frames) = 0;
    virtual void SetDefeatMark(int32_t player, bool on) = 0;
    virtual void SetLowGutsWarning(bool on) = 0;
    // The per-player charge mark of a ready basketball charge, and the per-player skill mark
    // (a skill's start, the eating race's full partner gauge); the match's HUD shows them,
    // a scene without one shows nothing.
    virtual void SetChargeFlag(int32_t, bool) {}
    virtual void SetPlayerMark(int32_t, bool) {}
    // A basketball shot's goal line over the player's head, raised by the height in
    // thousandths; a scene without the match HUD shows none.
    virtual void ShowGoalLine(int32_t, int32_t) {}
    // The coin shower gave a player a coin (the HUD pops the next points up as a coin's).
    virtual void MarkCoins(int32_t) {}
    // Sets the player's flag in the scene-object manager's table (item effect 22).
    virtual void SetPlayerFlag(int32_t) {}
    // The player's catch display (dodgeball) shown for a number of frames.
    virtual void SetCatchDisplay(int32_t, int32_t) {}
    // The eating race's skill guide of a player: on while the player's eater has its skill
    // gauge full; nothing until the HUD overrides it.
    virtual void SetEaterSkillGuide(int32_t, bool) {}
    // The survival run's damage to a player: the course display and the scene-object
    // manager's run display show it. Kept neutral: those displays are the survival run's own
    // HUD, which this game does not build yet; the match HUD has no course display.
    virtual void NotifyRunDamage(int32_t, int32_t) {}
    // The survival course display: whether it reports its finished state, and the notice of
    // a player's revive. Kept neutral for the same reason: never finished, nothing shown.
    virtual bool IsCourseDisplayFinished() const { return false; }
    virtual void NotifyRevive(int32_t) {}
    // The coin-kind byte of a player (3 iron, 2 gold, 1 rainbow): shown with the next change
    // of the player's points, then cleared by the HUD; nothing until the HUD overrides it.
    virtual void SetCoinKind(int32_t player, int32_t kind) { (void)player, (void)kind; }
    // The weather indicator: its shown flag (the weather sets it on a new weather and
    // clears it for none) and its restart when a new weather starts while it is shown. The
    // flag is kept here until the HUD keeps it in its own data.
    virtual bool IsWeatherShown() const { return weatherShown != 0; }
    virtual void SetWeatherShown(int32_t shown) { weatherShown = shown; }
    virtual void RestartWeatherIndicator() {}

    // A text notice of that number (the survival run's boss notices 4, 6 and 7); nothing until
    // the HUD overrides it.
    virtual void ShowTextNotice(int32_t notice) { (void)notice; }
    // The dodgeball round's special-ball banner (special balls are on this round); nothing
    // until the HUD overrides it.
    virtual void ShowSpecialBallBanner() {}

    // A secret panel was stepped on: the HUD marks the stage object of that handle with its
    // gimmick effect; nothing until the HUD overrides it.
    virtual void SetGimmickMark(int32_t handle) { (void)handle; }
    // The result presentation's words: the result word (set with the achievements), the
    // winners' marks (`firstWord` the first of the words firstWord, firstWord + 2, ... set
    // for the `count` winners, with the board's shown word) and the result board opened;
    // nothing until the HUD overrides them.
    virtual void SetResultWord() {}
    virtual void MarkResultWinners(int32_t firstWord, int32_t count) { (void)firstWord, (void)count; }
    virtual void OpenResultBoard() {}

private:
    int32_t weatherShown = 0;
};

// The installed HUD, or null.
InGameHudServices* GetInGameHudServices();
void SetInGameHudServices(InGameHudServices* services);
