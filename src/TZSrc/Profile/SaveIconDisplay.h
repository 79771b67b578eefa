#pragma once
// The saving indicator: the animated save icon over a dark box with the "SVSQ_SavingMessage"
// text beneath it, shown while the save sequence writes.
//
// The icon's frames are the static images "Common_SaveIcon_00.hip", "_01.hip" ... (at most
// eight, the first missing name ends the list), each shown for kStepsPerFrame steps. Draw
// (x, y) is the top-left corner of the box, which is centred on the 1280 x 768 screen: it
// spans (x, y) to (1280 - x, 768 - y). The two further arguments are the depth and the box's
// darkness (alpha 0..255 of black).
#include <cstdint>

class SaveIconDisplay {
public:
    static constexpr int32_t kMaxFrames = 8;
    static constexpr int32_t kStepsPerFrame = 4;
    static constexpr int32_t kRenderLayer = 286;
    static constexpr const char* kMessageId = "SVSQ_SavingMessage";

    // Back to the first frame and switched on.
    void Start();
    bool IsOn() const { return m_on; }
    // One step of the animation (nothing while off).
    void Step();
    int32_t GetFrame() const { return m_frame; }
    // Nothing while off.
    void Draw(float x, float y, float depth, int32_t backdropAlpha) const;

private:
    bool m_on = false;
    int32_t m_steps = 0;
    int32_t m_frame = 0;
};
