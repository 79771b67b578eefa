#pragma once
// The save sequence's saving indicator: the save icon display over its dark box, shown while
// the sequence writes. It shows from its second update (the start delay), then steps the
// icon's animation and draws it each update; it never answers.
#include <cstdint>

#include "TZSrc/Profile/SaveIconDisplay.h"
#include "TZSrc/Scene/Consumer/SaveSequenceUI.h"

class SaveSequenceUI_Saving final : public CSaveSequenceUI::UIController {
public:
    static constexpr int32_t kStartDelay = 2;
    // The box's top-left corner (it is centred on the screen) and its darkness.
    static constexpr float kBoxX = 256.66678f, kBoxY = 190.66676f;
    static constexpr int32_t kBoxAlpha = 150;

    void SetOwner(int32_t, const char (&)[SaveSequenceRequest::kTextBytes]) override {}
    // The display back to its first frame and switched on.
    void Open() override;
    // Counts the start delay down; once it has run out, steps the icon and draws it.
    void Update() override;
    int32_t GetAnswer() override { return 0; }

    const SaveIconDisplay& GetDisplay() const { return m_display; }
    int32_t GetStartDelay() const { return m_startDelay; }

private:
    SaveIconDisplay m_display;
    int32_t m_startDelay = kStartDelay;
};
