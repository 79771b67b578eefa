#pragma once
// One row of an options page: a labelled button, a choice that steps through a few values
// (wrapping), or a 0-100 volume slider (clamped, five-step acceleration while held). It is
// bound to one 32-bit word of the save record and edits a working value; the page's changed
// word is raised while the working value differs from the committed one.
//
// Only Commit writes the word. A volume slider applies its working value to its sound
// category while it moves, and the Master slider re-applies the five categories from the
// working values of their rows (OptionVolumeRows), so what plays is what the page shows;
// Revert puts the committed value back and applies it again. A save started from another
// page therefore writes only committed volumes.
//
// A word outside its range (the record's limits) is shown and edited as its default; a
// language code outside the list shows as its first row.
#include <cstdint>

#include "TZSrc/Profile/Options/OptionItems.h"
#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Options {

class game_SettingElement;

// The layout every options list takes (the category list and the eight pages): a cursor
// list over the rectangle, stepping 10 units, with the cursor sound, on stencil value 5.
// The key configuration's lists take it too, each on a stencil value of its own and with
// the scroll bar moved in.
void SetupOptionList(Common::UI::game_ElementList& list, float x, float y, float w, float h, uint32_t maskValue = 5,
                     float barOffsetX = 0.0f);

// The volume rows of the Sound page by the word they edit, so that the Master slider
// re-applies the categories from what their rows show. A word without a row applies the
// record's value.
struct OptionVolumeRows {
    game_SettingElement* master = nullptr;
    game_SettingElement* music = nullptr;
    game_SettingElement* voice = nullptr;
    game_SettingElement* systemVoice = nullptr;
    game_SettingElement* se = nullptr;
    void Add(game_SettingElement* row);
    // The working value of the row of `word`, else the record's word.
    int32_t Value(int32_t word) const;
};

class game_SettingElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kRowHeight = 60.0f;
    static constexpr int32_t kAccelerationSteps = 5;
    static constexpr int32_t kFastStep = 5;
    enum ArrowState : int32_t { kArrowIdle = 0, kArrowPulse = 1, kArrowPush = 2 };
    static constexpr int32_t kArrowDurations[3] = {0, 50, 12};
    static constexpr int32_t kCharacterChannel = 13;
    static constexpr int32_t kSystemChannel = 14;
    static constexpr const char* kSystemSample = "Live_236.wav";

    game_SettingElement(OptionItemKind kind, const char* label);
    ~game_SettingElement() override = default;

    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // Non-null hands the row to an owner: it takes no input while owned.
    virtual void SetOwner(const void* owner) { m_active = owner == nullptr ? 1 : 0; }

    // Binds the row (choices and sliders): the word's value, or its default when the word
    // is outside [min, max].
    void Setup(int32_t saveWord, int32_t def, int32_t max, int32_t min, int32_t* pageChanged,
               const OptionItem* item);
    void SetLanguageMode(bool on) { m_languageMode = on ? 1 : 0; }
    void SetVolumeRows(const OptionVolumeRows* rows) { m_volumes = rows; }

    // The working value (a language row in language mode) becomes the word and the
    // committed value; the page's changed word is cleared.
    virtual void Commit();
    // The committed value back; sliders apply it.
    virtual void Revert();
    // The default value; sliders apply it (no voice sample meanwhile).
    virtual void ResetToDefault();
    // Only the save button is decided or pressed (it overrides both); a setting row changes
    // its value and is never decided.
    virtual int32_t IsDecided() { return 0; }
    virtual int32_t IsPressed() { return 0; }
    // The Character and System volume sliders play a voice sample on R2.
    bool IsVoiceSlider() const;
    // Sliders: the working value to the row's sound category; Master re-applies all five.
    void ApplyVolume();
    void StartArrowAnim(int32_t state);

    OptionItemKind GetKind() const { return m_kind; }
    const char* GetLabel() const { return m_label; }
    int32_t GetWorkingValue() const { return m_value; }
    void SetWorkingValue(int32_t value) { m_value = value; }
    int32_t GetCommitted() const { return m_committed; }
    int32_t GetDefault() const { return m_default; }
    int32_t GetMin() const { return m_min; }
    int32_t GetMax() const { return m_max; }
    int32_t GetSaveWord() const { return m_saveWord; }
    // The value the word would hold: the working value, mapped in language mode.
    int32_t GetStoredValue() const;
    bool IsSelected() const { return m_selected != 0; }
    bool IsActive() const { return m_active != 0; }
    int32_t GetArrowState() const { return m_arrowState; }
    int32_t GetArrowCounter() const { return m_arrowCounter; }
    int32_t GetLastDirection() const { return m_lastDirection; }
    int32_t GetSampleChannel() const { return m_sampleChannel; }
    const SelectFocusAnim& GetFocus() const { return m_focus; }
    // The left and right arrows' outward offset this frame.
    float GetArrowBounce() const;
    // The value's text id (choices).
    const char* GetValueText() const;

protected:
    void DrawRowBackground(float x, float y, float s, float depth, int32_t layer, uint32_t flags) const;

    const char* m_label = "";
    int32_t m_selected = 0;
    int32_t m_active = 0;
    SelectFocusAnim m_focus;
    OptionItemKind m_kind = OptionItemKind::kButton;
    int32_t m_max = 0, m_min = 0, m_default = 0;
    int32_t m_value = 0;
    int32_t m_committed = 0;
    int32_t m_saveWord = -1;
    int32_t m_languageMode = 0;
    int32_t* m_pageChanged = nullptr;
    int32_t m_resetting = 0;
    uint8_t m_repeatCount = 0;
    uint8_t m_repeatDirection = 0;   // 1 right, 0xFF left, 0 none
    const OptionItem* m_item = nullptr;
    int32_t m_arrowCounter = 0, m_arrowDuration = 0, m_arrowState = kArrowIdle;
    int32_t m_lastDirection = 0;
    int32_t m_sampleChannel = kCharacterChannel;
    const OptionVolumeRows* m_volumes = nullptr;

private:
    void UpdateSlider(int32_t pad);
    void StepSlider(int32_t direction);
    void PlaySample();
};

} // namespace Scene::Options
