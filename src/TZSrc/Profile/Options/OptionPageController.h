#pragma once
// The eight option pages and everything done inside one of them: moving through the rows,
// moving the focus to and from the page's common save button, saving a page (its rows
// commit, then the background save writes the record), resetting a page to its defaults
// (North), leaving it (cancel), and the display mode with its timed confirmation. It opens
// none of the screen's popups: it reports requests through its state, which the options
// screen reads every frame.
//
// States:
//   0 no page active (the category list has the input)     1 page active
//   2 the save button's press runs; then the page is left and the next state taken
//   3 request: confirm a save of the whole record (the System page's save row)
//   4 / 11 request: open the action keys / the keyboard menu keys (pages 4 and 5)
//   5 / 6 request: open the privacy policy / the licence (pages 6 and 7)
//   7 page saved, language changed      8 page saved, language unchanged
//   9 display change to apply (next update)      10 display confirmation open
// The request states stay until the screen activates a page again.
//
// The display confirmation: the Display page's values are applied, "Option_Display_Apply"
// asks whether to keep them; yes saves the page, anything else, or 11,000 ms of the timer
// without an answer, applies the saved mode again and puts the rows back to it (unsaved).
#include <cstdint>
#include <memory>

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Profile/Options/OptionItems.h"
#include "TZSrc/Profile/Options/game_SettingElement.h"
#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Common::UI {
class game_MenuFooter;
class YesNoPopupController;
} // namespace Scene::Common::UI

namespace Scene::Options {

// The display words of the record's display block: button guide, window mode, resolution,
// vertical sync, antialiasing.
struct OptionDisplayWords {
    int32_t words[5] = {};
};
// The renderer's request for display words (the start-up's mapping).
DisplaySettings BuildOptionDisplaySettings(const OptionDisplayWords& words);

class OptionPageController {
public:
    enum State : int32_t {
        kStateIdle = 0,
        kStateActive = 1,
        kStateSavePress = 2,
        kStateConfirmSave = 3,
        kStateActionKeys = 4,
        kStatePrivacy = 5,
        kStateLicence = 6,
        kStateSavedLanguage = 7,
        kStateSaved = 8,
        kStateDisplayApply = 9,
        kStateDisplayConfirm = 10,
        kStateMenuKeys = 11,
    };
    static constexpr uint32_t kDisplayTimeoutMs = 11000;

    OptionPageController();
    ~OptionPageController();
    OptionPageController(const OptionPageController&) = delete;
    OptionPageController& operator=(const OptionPageController&) = delete;

    // Builds the eight pages from the record; `footer` may be null (no guides shown).
    void Setup(Common::UI::game_MenuFooter* footer);
    int32_t Update();
    void Draw(float x, float y, float depth, int32_t layer);
    void SetActive(bool active, bool resetCursor);
    void SelectPage(int32_t category);
    void ResetState();
    void SavePage(int32_t page);
    void SaveAll();
    // Every row of every page back to its committed value (sliders re-apply theirs).
    void RestoreAll();
    int32_t GetPageChangedWord(int32_t page) const;
    bool AnyPageChanged() const;
    void SpeakItemGuide();
    void ReleasePages();

    bool IsDisplayChanged() const;
    void ApplyDisplayMode(const OptionDisplayWords& words);
    void RevertDisplay();

    int32_t GetState() const { return m_state; }
    int32_t GetPage() const { return m_page; }
    int32_t GetItem() const { return m_item; }
    bool IsPageActive() const { return m_pageActive != 0; }
    bool IsSaveButtonFocused() const { return m_saveFocused != 0; }
    const SelectFocusAnim& GetSaveButtonAnim() const { return m_saveAnim; }
    Common::UI::game_ElementList& GetList(int32_t page) { return m_lists[page]; }
    game_SettingElement* GetElement(int32_t page, int32_t index) const;
    game_SettingElement* GetCurrentElement() const;
    Common::UI::YesNoPopupController* GetDisplayPopup() const { return m_displayPopup.get(); }
    // The guide text last handed to the guide character.
    const char* GetLastGuide() const { return m_lastGuide; }

private:
    void BuildPage(int32_t page);
    void SetFooterGuides();
    void Speak(const char* textId);
    void LeavePage();
    void FocusList(bool last);
    void HandleListInput();
    void UpdateActive();
    void UpdateDisplayConfirm();
    OptionDisplayWords SavedDisplay() const;
    OptionDisplayWords CollectDisplayValues() const;
    void DrawWindow(float x, float y, float depth, int32_t layer);
    void DrawMicHint(float x, float y, float resetWidth, float depth, int32_t layer);

    Common::UI::game_MenuFooter* m_footer = nullptr;
    int32_t m_page = 0;
    int32_t m_item = 0;
    int32_t m_state = kStateIdle;
    int32_t m_nextState = kStateIdle;
    Common::UI::game_ElementList m_lists[kOptionPageCount];
    int32_t m_changed[kOptionPageCount] = {};
    OptionVolumeRows m_volumes;
    int32_t m_pageActive = 0;
    int32_t m_saveFocused = 0;
    SelectFocusAnim m_saveAnim;
    std::unique_ptr<Common::UI::YesNoPopupController> m_displayPopup;
    QXWin_Timer m_displayTimer;
    const char* m_lastGuide = "";
};

} // namespace Scene::Options
