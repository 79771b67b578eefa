#pragma once
// One row of a key-configuration page: a label and the glyph of the pad button or key
// bound to its byte, or, for a two-choice switch row, the current one of its two labels
// between two arrows that breathe while the row is selected and push out when the value
// changes. The row reads no input: its panel changes the byte and tells it whether it is
// selected, waiting for a new key, and showing pad or keyboard glyphs.
#include <cstdint>

#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Options {

class game_KeyConfigSettingElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kRowHeight = 44.0f;
    enum ArrowMode : int32_t { kArrowIdle = 0, kArrowLeftPush = 1, kArrowRightPush = 2 };
    static constexpr int32_t kIdleLoop = 50;
    static constexpr int32_t kPushLoop = 12;

    game_KeyConfigSettingElement(int32_t player, uint8_t* byte, const char* label, const char* secondLabel,
                                 int32_t isSwitch);

    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;

    void StartLeftPush() { StartPush(kArrowLeftPush); }
    void StartRightPush() { StartPush(kArrowRightPush); }
    void SetWaiting(bool waiting) { m_waiting = waiting ? 1 : 0; }
    void SetPadMode(bool padMode) { m_padMode = padMode ? 1 : 0; }

    bool IsSelected() const { return m_selected != 0; }
    bool IsSwitch() const { return m_isSwitch != 0; }
    bool IsWaiting() const { return m_waiting != 0; }
    bool IsPadMode() const { return m_padMode != 0; }
    uint8_t* GetByte() const { return m_byte; }
    int32_t GetArrowMode() const { return m_arrowMode; }
    uint32_t GetArrowCounter() const { return m_arrowCounter; }
    float GetLeftArrowOffset() const { return m_leftOffset; }
    float GetRightArrowOffset() const { return m_rightOffset; }
    // The glyph name of the bound byte as this row shows it ("" for none).
    const char* GetGlyphName() const;

private:
    void StartPush(int32_t mode);
    void ResetArrows();
    void StepArrows();

    int32_t m_player = 0;
    int32_t m_selected = 0;
    const char* m_label = "";
    const char* m_secondLabel = "";
    uint8_t* m_byte = nullptr;
    int32_t m_isSwitch = 0;
    uint32_t m_arrowCounter = 0;
    int32_t m_arrowLoop = kIdleLoop;
    float m_leftOffset = 0.0f;
    float m_rightOffset = 0.0f;
    int32_t m_arrowMode = kArrowIdle;
    SelectFocusAnim m_focus;
    int32_t m_waiting = 0;
    int32_t m_padMode = 1;
};

} // namespace Scene::Options
