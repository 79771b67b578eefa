#pragma once
// The save sequence's saving indicator: the SaveIndicator window, opened with the state and
// updated and drawn at its place every update until the sequence leaves the state (which
// destroys it); it never answers.
#include <cstdint>

#include "TZSrc/Profile/SaveIndicator.h"
#include "TZSrc/Scene/Consumer/SaveSequenceUI.h"

class SaveSequenceUI_Saving final : public CSaveSequenceUI::UIController {
public:
    // The indicator's place (its window's top-left corner once zoomed in), depth and layer.
    static constexpr float kWindowX = 256.66678f, kWindowY = 190.66676f;
    static constexpr float kDepth = 0.0f;
    static constexpr int32_t kLayer = SaveIndicator::kRenderLayer;

    void SetOwner(int32_t, const char (&)[SaveSequenceRequest::kTextBytes]) override {}
    // The indicator reset and saving.
    void Open() override;
    void Update() override;
    int32_t GetAnswer() override { return 0; }

    const SaveIndicator& GetIndicator() const { return m_indicator; }

private:
    SaveIndicator m_indicator;
};
