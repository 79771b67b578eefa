#pragma once
// The small window shown while the save record is written: a dimmed screen, a window with
// the animated save icon, a pulsing glow under it and "SVSQ_SavingMessage". It zooms in when
// saving starts (8 frames, overshooting a little), keeps animating while its owner reports
// saving, and fades out (8 frames) once the owner clears the flag.
//
// States: 3 hidden -> SetSaving(1) -> 0 opening -> 2 shown (while saving) -> SetSaving(0) ->
// 1 closing -> 3 hidden. SetSaving(1) while it fades out restarts the opening from the
// counter's value; SetSaving(0) during the opening lets the zoom finish first.
//
// The icon cycles over 121 frames: by the icon counter modulo 40, "_03", "_00", "_01",
// "_02" ten frames each, so a cycle starts on the last icon frame. The glow is opaque but
// for counters 21-99, where it dims to 150 at 60 and back.
#include <cstdint>

class SaveIndicator {
public:
    enum State : int32_t { kOpening = 0, kClosing = 1, kShown = 2, kHidden = 3 };
    static constexpr int32_t kAnimationFrames = 8;
    static constexpr int32_t kIconCycle = 120;
    static constexpr int32_t kRenderLayer = 150;
    static constexpr const char* kMessageId = "SVSQ_SavingMessage";

    void Reset();
    void SetSaving(int32_t saving);
    // One frame; answers the visible flag.
    int32_t Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t IsVisible() const { return m_visible; }
    int32_t GetState() const { return m_state; }
    int32_t GetCounter() const { return m_counter; }
    int32_t GetIconCounter() const { return m_iconCounter; }
    float GetZoom() const { return m_zoom; }
    uint8_t GetAlpha() const { return m_alpha; }
    // The icon frame the counter shows now, and the glow's alpha.
    const char* GetIconName() const;
    uint8_t GetGlowAlpha() const;

private:
    int32_t m_visible = 0;
    int32_t m_saving = 0;
    int32_t m_counter = 0;
    int32_t m_limit = kAnimationFrames;
    uint8_t m_alpha = 255;
    int32_t m_iconCounter = 0;
    int32_t m_iconLimit = kIconCycle;
    int32_t m_state = kHidden;
    float m_centre[2] = {640.0f, 360.0f};
    float m_zoom = 0.0f;
};
