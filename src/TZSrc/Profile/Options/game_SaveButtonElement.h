#pragma once
// The wide "Option_System_Save" button at the end of the System page. It only reacts to
// decide: it plays its press, reports itself pressed while the press runs and decided once
// it has run. The page controller then asks the screen for "Option_SaveConfirmation"; the
// button commits nothing itself. After the press it shows unselected although the cursor
// stays on it; a new decide starts a new press.
#include <cstdint>

#include "TZSrc/Profile/Options/game_SettingElement.h"

namespace Scene::Options {

class game_SaveButtonElement : public game_SettingElement {
public:
    explicit game_SaveButtonElement(const char* label);

    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void SetSelect(bool selected) override;
    int32_t IsDecided() override { return m_decided; }
    int32_t IsPressed() override { return m_pressed; }
    bool IsFrameShown() const { return m_frameShown != 0; }

private:
    int32_t m_decided = 0;
    int32_t m_pressed = 0;
    int32_t m_frameShown = 1;
};

} // namespace Scene::Options
