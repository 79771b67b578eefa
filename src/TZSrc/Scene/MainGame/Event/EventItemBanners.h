#pragma once
// The short 2D displays drawn over a match on the 1280 x 720 screen: the catch burst over a
// player (kind 10), a player's out banner (11), the round winner's banner (12), the
// round-end text (13) and a floating damage number (9). Each plays a fixed timeline through
// its phase hooks, keeps itself alive while it plays and ends itself.
#include <cstddef>
#include <cstdint>

#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"

namespace event_ramp {

// The value going from a at frame m to b at frame n (a at m, b at n), in single precision.
inline float Ramp(int32_t f, int32_t m, int32_t n, float a, float b)
{
    return b + (a - b) * (1.0f - static_cast<float>(f - m) / static_cast<float>(n - m));
}
// The same for whole numbers, the step truncated toward zero.
inline int32_t RampInt(int32_t f, int32_t m, int32_t n, int32_t a, int32_t b)
{
    return b + static_cast<int32_t>(static_cast<float>(a - b) * (1.0f - static_cast<float>(f - m) / static_cast<float>(n - m)));
}
// An alpha as a colour: the alpha over white.
inline uint32_t AlphaWhite(int32_t alpha) { return static_cast<uint32_t>(alpha & 0xFF) << 24 | 0x00FFFFFFu; }

// A beat of a timeline: the value a track has at a frame.
template <typename T>
struct Key {
    int32_t frame;
    T value;
};

inline float RampBetween(int32_t f, const Key<float>& from, const Key<float>& to)
{
    return Ramp(f, from.frame, to.frame, from.value, to.value);
}
inline int32_t RampBetween(int32_t f, const Key<int32_t>& from, const Key<int32_t>& to)
{
    return RampInt(f, from.frame, to.frame, from.value, to.value);
}

// The value of a track of beats (in frame order) at frame f: the ramp between the two beats
// around f, the last beat's value after it. A frame on a beat belongs to the stretch that ends
// there, so two beats on one frame make a jump that shows from the next frame on.
template <typename T, size_t N>
T Track(const Key<T> (&beats)[N], int32_t f)
{
    static_assert(N > 1, "a track ramps between two beats at least");
    for (size_t i = 1; i < N; ++i)
        if (f <= beats[i].frame)
            return RampBetween(f, beats[i - 1], beats[i]);
    return beats[N - 1].value;
}

// The value of a stepped track at frame f: the value of the first beat at or after f, `after`
// once every beat has passed.
template <typename T, size_t N>
T Steps(const Key<T> (&beats)[N], int32_t f, T after)
{
    for (const Key<T>& beat : beats)
        if (f <= beat.frame)
            return beat.value;
    return after;
}

} // namespace event_ramp

// The screen point of a world point through the match camera, in 1280 x 720; false without
// a camera.
bool EventItemScreenPoint(const game_MainCameraManager* camera, const float world[3], float out[2]);

class game_EventItemJustCatch final : public game_EventItemBase {
public:
    void Create() override;
    void Update() override;
    void Draw() override;
    void PhaseStep1() override;
    void PhaseStep2() override;
    void PhaseStep3() override { }

    float screenX = 0.0f, screenY = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float scale = 0.0f;
    uint32_t colour = 0x00FFFFFFu;
    uint8_t decoration = 255;   // 0..2, 255 none
};

class game_EventItemOutDisp final : public game_EventItemBase {
public:
    void Create() override;
    void Draw() override;
    void PhaseStep1() override;
    void PhaseStep2() override;
    void PhaseStep3() override;
    void PhaseStep4() override { }
    void SetParam(int32_t p) override { player = p; }

    int32_t player = 0;
    float plateX = 0.0f, plateY = 0.0f;
    uint32_t plateColour = 0;
    float bannerX = 0.0f, bannerY = 0.0f;
    uint32_t bannerColour = 0;
    float bannerScaleX = 1.0f, bannerScaleY = 1.0f;
    float extraX = 0.0f;
    float messageOffset = 0.0f;
    int32_t decorationShown = 0;
    uint32_t decorationColour = 0;

private:
    void BeginHook();
};

class game_EventItemWinDisp final : public game_EventItemBase {
public:
    void Create() override;
    void Draw() override;
    void PhaseStep1() override;
    void PhaseStep2() override;
    void PhaseStep3() override;
    void PhaseStep4() override { }
    void SetParam(int32_t p) override { player = p; }

    int32_t player = 0;
    int32_t decorationFrame = 0;   // 0..4
    float scaleX = 0.0f, scaleY = 0.0f;
    uint32_t colour = 0;
};

class game_EventItemDodgeRoundEnd final : public game_EventItemBase {
public:
    void Create() override;
    void Draw() override;
    void PhaseStep1() override;
    void PhaseStep2() override;
    void PhaseStep3() override;
    void PhaseStep4() override { }

    uint32_t colour = 0;
    float scaleX = 3.0f, scaleY = 3.0f;
};

class game_EventItemDamage final : public game_EventItemBase {
public:
    void Create() override;
    void Update() override;
    void Draw() override;
    void PhaseStep1() override { SetPhase(1); }
    // The number shown: |value| / 1000, in green when the value is negative.
    void SetValue(int32_t value) override;

    int32_t shownValue = 0;
    char text[8] = {};
    uint8_t digitCount = 0;
    int32_t negative = 0;
    EventItemParam block;
};

// The player sprite name of the dodgeball banners: "UI_Dodge_CPU<n>.hip" for a computer
// player, else "UI_Dodge_<n>P.hip" (n = player + 1); false when the player has no character.
bool DodgePlateName(int32_t player, char (&out)[64]);
