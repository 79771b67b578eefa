#pragma once
// The survival run's in-game UI controller: the header band (distance, remaining time, hit
// points), the footer band (weapon slots, run level and experience) and the popup host. It
// keeps no run state: each frame it reads what it shows through a KivtanHudWorld (the
// match's own unless a test installs one), and the run's events start its animations.
//
// Layout: design pixels of a 1920 x 1080 layout times 0.666667, added to a band origin in
// 1280 x 720 screen pixels; images centred on their point; colours ARGB; a depth 0.01 smaller
// draws in front.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Survival/SurvivalHudServices.h"

// What the HUD reads of the run.
class KivtanHudWorld {
public:
    virtual ~KivtanHudWorld() = default;
    // The remaining time in frames and the distance run.
    virtual int32_t GetTimeFrames() const = 0;
    virtual float GetDistance() const = 0;
    // Player 0's hit points over their maximum; false without the character.
    virtual bool GetHpRate(float* rate) const = 0;
    // The run level (1..99) and the experience toward the next one (0..1, 1 at 99).
    virtual int32_t GetRunLevel() const = 0;
    virtual float GetExpRate() const = 0;
    // The weapon type of slot 0..5 (0 empty), a type's level, highest level and cooldown rate.
    virtual int32_t GetSlotWeapon(int32_t slot) const = 0;
    virtual int32_t GetWeaponLevel(int32_t type) const = 0;
    virtual int32_t GetMaxWeaponLevel(int32_t type) const = 0;
    virtual float GetCooldownRate(int32_t type) const = 0;
};
struct HudTextParam;
// How the bands and popups draw: images by name (centred; a turned one about its centre, in
// degrees; or from the top-left corner), frame images as nine-slices, images stretched over
// boxes, "cmn_white.hip" boxes of screen pixels (centred, or from the top-left corner) and the
// survival texts. The game's draws through the 2D layer and the
// font layer; tests record.
class KivtanHudPainter {
public:
    virtual ~KivtanHudPainter() = default;
    virtual void Image(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour, float scale,
                       bool turned, int32_t tiltDegrees);
    virtual void NineSlice(const char* name, const float rect[4], const float insets[4], float depth, int32_t layer,
                           uint32_t colour);
    virtual void Box(float x, float y, float w, float h, float depth, int32_t layer, uint32_t colour, bool corner);
    // The whole image stretched over a w x h box centred on (x, y).
    virtual void Stretched(const char* name, float x, float y, float w, float h, float depth, int32_t layer,
                           uint32_t colour);
    // The image at its texel size times the scale from its top-left corner at (x, y).
    virtual void CornerImage(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour,
                             float scale);
    virtual void Text(HudTextParam& text);
    virtual void OutlinedText(HudTextParam& text, uint32_t outline, uint32_t fill, float radius, int32_t count);
};
// The painter the bands draw with; null puts the game's back.
void SetKivtanHudPainter(KivtanHudPainter* painter);
KivtanHudPainter& GetKivtanHudPainter();

// The match's world (the sequence, player 0's character and the run's manager).
KivtanHudWorld& MatchKivtanHudWorld();
// The world the HUD reads; null puts the match's back.
void SetKivtanHudWorld(KivtanHudWorld* world);
KivtanHudWorld& GetKivtanHudWorld();

namespace Scene::MainGame::Kivtan::ETC {

constexpr float kDesign = 0.666667f;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kOrange = 0xFFFF9200u, kRed = 0xFFFF0000u, kGreen = 0xFF00DC46u;
// A counter at this value shows no flash.
constexpr int32_t kIdleCounter = 5000;

// The warning tint both bands share: invisible while calm, a red pulse while the time or the
// hit points run low.
struct DangerTint {
    uint32_t overlay = 0x00FF0000u, line = 0x00FF0000u;
    int32_t counter = 0;
    int32_t timeDanger = 0, hpDanger = 0;
    void Update();
};

struct BeatState {
    float scale = 1.0f;
    int32_t tilt = 0;
    int32_t counter = kIdleCounter;
    int32_t on = 0;
    void Update();
};

class Distance {
public:
    virtual ~Distance() = default;
    void Draw(float x, float y, float depth, int32_t layer) const;
};

struct BonusEntry {
    int32_t seconds = 0;
    float y = 0.0f;
    int32_t frame = 0;
    int32_t alpha = 0;
};

class Timer {
public:
    static constexpr int32_t kRing = 6, kMaxHeld = 5;
    virtual ~Timer() = default;
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    void DrawBonuses(float depth, int32_t layer) const;
    void PushBonus(int32_t frames);
    int32_t GetHeld() const { return (write - read + kRing) % kRing; }
    // Held entry i, oldest first.
    const BonusEntry& GetHeldEntry(int32_t i) const { return entries[(read + i) % kRing]; }

    int32_t read = 0, write = 0;
    BonusEntry entries[kRing];
    uint32_t colour = kWhite;
    int32_t flashCounter = kIdleCounter;
    int32_t seconds = 0;
    BeatState beat;
};

class HPGauge {
public:
    virtual ~HPGauge() = default;
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    void FlashDamage();
    void FlashHeal();

    uint32_t colour = kWhite;
    uint32_t flashColour = 0;
    int32_t flashCounter = kIdleCounter;
    float rate = 0.0f;
    int32_t shake = 0;
    float shakeX = 0.0f, shakeY = 0.0f;
    BeatState beat;
};

class Header : public game_KivtanIngameHeader {
public:
    void Update() override;
    void Draw() override;
    void OnHpLow();
    void OnTimeLow();
    void OnHpRecovered();
    void OnTimeRecovered();

    float x = 640.0f, y = 46.6666f;
    int32_t layer = 142;
    float depth = 0.525f;
    Distance distance;
    Timer timer;
    HPGauge gauge;
    DangerTint danger;
};

struct WeaponEntry {
    int32_t type = 0;
    int32_t level = 0;
};

class Weapons {
public:
    static constexpr int32_t kSlots = 6;
    Weapons() { list.reserve(8); }
    virtual ~Weapons() = default;
    void SetDisabled(bool disabled);
    void Draw(float x, float y, float depth, int32_t layer) const;

    std::vector<WeaponEntry> list;
    int32_t enabled = 1;
    int32_t crossCounter = 0;
};

class LevelGauge {
public:
    virtual ~LevelGauge() = default;
    void Flash();
    void Draw(float x, float y, float depth, int32_t layer) const;

    uint32_t colour = kWhite;
    int32_t flashCounter = kIdleCounter;
};

class Footer : public game_KivtanIngameFooter {
public:
    void Update() override;
    void Draw() override;

    float x = 640.0f, y = 640.0f;
    int32_t layer = 142;
    float depth = 0.525f;
    Weapons weapons;
    LevelGauge level;
    DangerTint danger;
};

class PopupHost;

class Controller : public game_KivtanETCController {
public:
    Controller();
    ~Controller() override;

    game_KivtanIngameHeader* GetHeader() override { return header.get(); }
    game_KivtanIngameFooter* GetFooter() override { return footer.get(); }
    game_KivtanIngamePopupContent* GetPopupContent() override;
    void AfterPopupClosed() override { RefreshWeapons(); }
    int32_t GetSlotCount() const override { return GetTreasureRewardCount(); }
    int32_t GetSlotKind(int32_t slot) const override { return GetTreasureRewardKind(slot); }
    void AddProgress(float amount) override { AddTreasureProgress(amount); }
    float GetProgress() const override;

    void OnHpLow() override;
    void OnHpRecovered() override;
    void OnTimeLow() override;
    void OnTimeRecovered() override;
    void FlashHpDamage() override { header->gauge.FlashDamage(); }
    void FlashHpHeal() override { header->gauge.FlashHeal(); }
    void PushTimeBonus(int32_t frames) override { header->timer.PushBonus(frames); }
    void FlashExpGauge() override { footer->level.Flash(); }
    void RefreshWeapons() override;
    void SetWeaponsDisabled(bool disabled) override { footer->weapons.SetDisabled(disabled); }

    // The treasure popup's rewards (their kinds; 0 for an index outside the list) and its
    // count-up, which the scene's script drives.
    int32_t GetTreasureRewardCount() const;
    int32_t GetTreasureRewardKind(int32_t i) const;
    void AddTreasureProgress(float step);

    std::unique_ptr<Header> header;
    std::unique_ptr<Footer> footer;
    std::unique_ptr<PopupHost> popup;
};

// The reward-kind icon names the footer and the popups share (0..19); null outside
// (RewardIconOf).
const char* RewardKindIcon(int32_t kind);

} // namespace Scene::MainGame::Kivtan::ETC

// The maker the survival run installs into the HUD.
game_KivtanETCController* MakeKivtanETCController();
