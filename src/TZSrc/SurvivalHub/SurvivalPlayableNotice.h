#pragma once
// What other screens use of the survival mode's playable notice (the notice that the
// survival mode can now be played): opened, updated and drawn each frame until it has
// closed. The survival subsystem installs its maker (SetSurvivalPlayableNoticeMaker);
// until then there is no notice and callers say so.
#include <cstdint>

class SurvivalPlayableNotice {
public:
    virtual ~SurvivalPlayableNotice() = default;
    virtual void Open() = 0;
    virtual void Update() = 0;
    virtual void Draw(float depth, int32_t layer) = 0;
    // Opening or shown.
    virtual bool IsOpen() const = 0;
};

// A new notice, or null while the survival subsystem has installed no maker.
SurvivalPlayableNotice* CreateSurvivalPlayableNotice();
// Null forgets the maker.
void SetSurvivalPlayableNoticeMaker(SurvivalPlayableNotice* (*maker)());
