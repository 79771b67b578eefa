#pragma once
// One row of the title list: the title's name and plate, the label "Title_Terms" with the
// condition sentence, a gauge with the current and target numbers (or "Title_Complete"), a
// check box marking the player's current title, and a selection frame that pulses while the
// cursor is on the row. An unearned row is dimmed, shows a placeholder picture instead of
// the plate and cannot be chosen. The row's key-frame player gives its scale (first pair),
// the frame's scale (second pair) and the frame's alpha.
#include <cstdint>

#include "TZSrc/Profile/Title/TitleQuery.h"
#include "TZSrc/UI/UIAnimSequence.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Profile {

class game_TitleElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 170.66667f;
    static constexpr uint8_t kMaskValue = 5;
    // The text colours over the row's alpha.
    static constexpr uint32_t kTextRgb = 0x794016u;
    static constexpr uint32_t kHiddenTextRgb = 0xBFA89Bu;

    // Takes the entry (its plate with it). "_first" is added to the condition id of the
    // one-time Run, Dodge, Basket, Didaz and Random titles (a condition number of 0 or 1).
    game_TitleElement(const Common::UI::UIAnimSequenceSet* sequences, const TitleEntryData& entry);
    ~game_TitleElement() override;

    void Initialize() override {}
    void Update() override {}
    // The plate's sparkles and, while selected, the row's animation advance here.
    void Draw(float x, float y, float depth, int32_t layer) override;
    // Releases and deletes the plate.
    void Release() override;
    // Selected: the looping pulse; else at rest.
    void SetSelect(bool selected) override;
    void SetEnabled(bool enabled) override { selectable = enabled ? 0 : 1; }
    void SetValue(int32_t value) override { m_locked = value; }
    // The decided press, when the player chooses the row's title.
    void OnCancel() override { m_anim.Select(4); }
    // The frame fades out (the tab popup opens).
    void PlayFade() { m_anim.Select(5); }

    const TitleEntryData& Entry() const { return m_entry; }
    int32_t IsLocked() const { return m_locked; }
    int32_t IsSelected() const { return m_selected; }
    void SetChosen(bool chosen) { m_entry.chosen = chosen ? 1 : 0; }
    int32_t FontGroup() const { return m_fontGroup; }
    void SetFontGroup(int32_t group) { m_fontGroup = group; }
    const Common::UI::UIAnimSequence& Anim() const { return m_anim; }
    // The gauge's fill: floor(100 x current / target) / 100 below the target, else 1.
    double Fill() const;

private:
    int32_t m_selected = 0;
    int32_t m_locked = 0;
    int32_t m_fontGroup = 0;
    TitleEntryData m_entry;
    Common::UI::UIAnimSequence m_anim;
};

} // namespace Scene::Profile
