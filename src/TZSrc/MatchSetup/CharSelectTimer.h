#pragma once
// The member selection's time limit: one minute counted in frames, only in an online
// battle (an inactive timer neither counts nor draws). Once it has run out the panels decide
// with the member under the cursor and Cancel no longer works. Drawn as minutes and seconds
// beside its label, red for the last five seconds.
#include <cstdint>

#include "TZSrc/MatchSetup/CharSelectServices.h"

class CharSelectTimer final : public CharSelectOptionWindow {
public:
    static constexpr int32_t kLimit = 3600;   // 60 seconds at 60 frames a second
    static constexpr int32_t kRedBelow = 6;   // seconds shown in red below this

    CharSelectTimer();

    // Limit 3600, counter 0.
    void Start();
    // Counts one frame: false while inactive or below the limit (the counter then rises),
    // true once the counter stands at the limit (it never passes it).
    bool Count();
    bool IsExpired() const { return counter == limit; }
    // The seconds shown for a counter: 60 down to 1 while 0 <= counter < 3600, else 0.
    static int32_t RemainingSeconds(int32_t counter);
    // The plate, label and digits at (x, y) in screen units (layout units times 2/3 from
    // there); nothing while inactive, no digits when any digit image is missing.
    void Draw(float x, float y, float depth, int32_t layer) const;

    // The flow's option window: Initialize starts, SetOnlineMode activates.
    void Initialize() override { Start(); }
    void SetOnlineMode() override { active = 1; }
    void Update() override { Count(); }
    bool IsTimeUp() override { return IsExpired(); }

    int32_t counter = 0;
    int32_t limit = 0;
    char digitPattern[32] = {};
    char redDigitPattern[32] = {};
    int32_t active = 0;
};
