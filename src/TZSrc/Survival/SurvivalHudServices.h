#pragma once
// What the match HUD uses of the survival run's in-game UI controller: the held survival
// slots the footer lists, the progress value of the header, and the header, footer and popup
// content it steps. The survival run builds the controller; the HUD object controller makes
// it (through the maker the survival run installs) at its set-up of a survival match, holds
// it as `kivtanUi` and destroys it with its objects. Until the survival run installs a maker
// the HUD holds none: the survival slot and progress commands leave their objects alone and
// no survival popup opens. Tests install fakes.
#include <cstdint>

// The header and the footer: one frame each, and their draws (the HUD's survival panels call
// them after their objects).
class game_KivtanIngameHeader {
public:
    virtual ~game_KivtanIngameHeader() = default;
    virtual void Update() = 0;
    virtual void Draw() {}
};
class game_KivtanIngameFooter {
public:
    virtual ~game_KivtanIngameFooter() = default;
    virtual void Update() = 0;
    virtual void Draw() {}
};

// The content of the common popup: kinds 1..4 (2 the treasure, with its value).
class game_KivtanIngamePopupContent {
public:
    virtual ~game_KivtanIngamePopupContent() = default;
    // Builds the content of that kind and its button guide; the kind becomes the current one.
    virtual void Open(int32_t kind, int32_t value) = 0;
    virtual void Update() = 0;
    virtual bool IsFinished() const = 0;
    // Closes the current content; its kind becomes 0.
    virtual void Close() = 0;
    virtual int32_t GetKind() const = 0;
    // The treasure content's finished word (read while the kind is 2).
    virtual bool IsTreasureFinished() const = 0;
    // The pause popup's answer: Retire confirmed with Yes (false in a content without one).
    virtual bool IsRetireConfirmed() const { return false; }
    // What the rule writes into the result popup at the run's end: the course cleared for
    // the first time, the survival rank before and after a rise.
    virtual void SetResultFirstClear() {}
    virtual void SetResultRankUp(int32_t before, int32_t after) { (void)before, (void)after; }
    // Drawn at a point of the 1280 x 720 screen with a depth, layer and alpha.
    virtual void Draw(float x, float y, float depth, int32_t layer, float alpha)
    {
        (void)x, (void)y, (void)depth, (void)layer, (void)alpha;
    }
};

class game_KivtanETCController {
public:
    virtual ~game_KivtanETCController() = default;
    // Its three parts (null: the controller has none of that part).
    virtual game_KivtanIngameHeader* GetHeader() { return nullptr; }
    virtual game_KivtanIngameFooter* GetFooter() { return nullptr; }
    virtual game_KivtanIngamePopupContent* GetPopupContent() { return nullptr; }
    // The footer's weapon list refreshed after a popup has closed.
    virtual void AfterPopupClosed() {}
    // The number of held survival slots, and the kind byte of one (0..15; others have no
    // image).
    virtual int32_t GetSlotCount() const = 0;
    virtual int32_t GetSlotKind(int32_t slot) const = 0;
    // Adds to the progress value, which the controller keeps within its bounds.
    virtual void AddProgress(float amount) = 0;
    virtual float GetProgress() const = 0;

    // What the run reports: each starts an animation or refreshes a list; the HUD draws what
    // the run holds, so none changes the run.
    // Player 0's hit points crossed a tenth of the maximum, down (low) or back up.
    virtual void OnHpLow() {}
    virtual void OnHpRecovered() {}
    // The remaining time crossed 900 frames, down (low) or back up.
    virtual void OnTimeLow() {}
    virtual void OnTimeRecovered() {}
    // The hit-point gauge flashes red and shakes (damage) or flashes green (healing).
    virtual void FlashHpDamage() {}
    virtual void FlashHpHeal() {}
    // A bonus text of frames / 60 seconds rises under the timer, which flashes.
    virtual void PushTimeBonus(int32_t frames) { (void)frames; }
    // The level gauge flashes (experience was gained), not at the last level.
    virtual void FlashExpGauge() {}
    // The footer's weapon list read again from the held slots.
    virtual void RefreshWeapons() {}
    // The footer's weapons crossed out (the current section forbids them) or back.
    virtual void SetWeaponsDisabled(bool disabled) { (void)disabled; }
};

// The controller the HUD holds for the survival match being played (null: none).
game_KivtanETCController* GetKivtanUi();

// The maker of the controller the HUD calls at its set-up of a survival match (null: none).
using KivtanUiMaker = game_KivtanETCController* (*)();
void SetKivtanUiMaker(KivtanUiMaker maker);
KivtanUiMaker GetKivtanUiMaker();
