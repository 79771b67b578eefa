#pragma once
// The focus frame of a list row or button: the frame shrinks onto the row when it gains the
// focus, breathes while it stays focused and dips when the row is pressed. A plain value
// embedded in its owner; it draws nothing: the owner asks it each frame for the frame's
// rectangle, alpha and press scale and draws its own frame image with them.
//
// States and their lengths in frames: idle 0, focus in 7, focus out 2, focused (the pulse,
// repeating) 50, pressed 13. Sizes are layout units (1920 x 1080) before the two-thirds
// factor that brings them to the 1280 x 720 screen.
#include <cstdint>

class SelectFocusAnim {
public:
    enum State : int32_t { kIdle = 0, kFocusIn = 1, kFocusOut = 2, kFocused = 3, kPressed = 4 };
    static constexpr float kScale = 0.666667f;
    static constexpr int32_t kDurations[5] = {0, 7, 2, 50, 13};

    // Focus out over 2 frames; the configured values stay.
    void Init();
    // `size` with the default press (scale 0.95, pulse 16 then 0).
    void Configure(float size);
    void ConfigureEx(float size, float pressScale, float pulseStart, float pulseEnd);
    void SetFocused(bool focused);
    void Press();
    // One frame: the counter counts up to the state's length, and the state that has run out
    // gives way (focus in, focused and pressed to a fresh pulse, focus out to idle).
    void Update();
    // The frame for the element rectangle (x, y, w, h): grown by m on both axes about the
    // element, and shrunk about its centre by the press scale while pressed.
    void ComputeFrame(float x, float y, float w, float h, float outPosition[2], float outSize[2],
                      float* outAlpha) const;
    void Draw(float x, float y, float w, float h, float outPosition[2], float outSize[2]) const
    {
        ComputeFrame(x, y, w, h, outPosition, outSize, nullptr);
    }
    // The press dip; 1 in every state but pressed.
    float GetPressScale() const;

    int32_t GetState() const { return state; }
    int32_t GetCounter() const { return counter; }
    int32_t GetDuration() const { return duration; }
    bool IsPressed() const { return pressFlag != 0; }

    int32_t pressFlag = 0;
    float size = 0.0f;
    float pressScale = 1.0f;
    float pulseStart = 0.0f;
    float pulseEnd = 0.0f;
    int32_t counter = 0;
    int32_t duration = 0;
    int32_t state = kIdle;

private:
    void Enter(int32_t next);
    // Growth, press scale and alpha of the current frame.
    void Shape(float& grow, float& scale, float& alpha) const;
};
