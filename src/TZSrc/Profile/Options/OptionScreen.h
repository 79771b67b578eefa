#pragma once
// The options screen (scene 18) as one object, one for the whole run (GetOptionScreen):
// Build makes its parts when the scene initialises (the script objects, menu header, footer
// with the guide character, background, category list, page controller, the two key
// configuration popups, the save, back and language questions, the privacy policy and the
// licence); Update runs its state machine once a frame and answers 1 when the player has
// left; Teardown takes the parts down again.
//
// States:
//   0 start -> 1 fade-in -> 2 category select <-> 3 page
//   2 cancel: with an unsaved page 4 the back question (save / discard / cancel), else leave
//   3 -> 9 the save question -> 10 saving -> 3;  3 -> 7 page saved (waits for the save) -> 2
//   3 / 4 -> 5 saved with a new language -> 8 the language notice -> leave (to the title)
//   4 save -> 6 saving -> leave;  3 -> 11 / 12 the key popups, 13 the privacy policy,
//   14 the licence -> 2;  15 leaving (60 frames) -> finished
//
// A key popup that changed a binding in the save record starts the save when it closes and
// waits for it as a saved page does: its panels commit to the record only, and the next
// start reads the bindings from the written files. Leaving puts every unsaved row back, so
// the sound plays what the record holds.
#include <cstdint>
#include <memory>
#include <vector>

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuFooter;
class game_MenuHeader;
class NoticePopupController;
class SelectPopupController;
class YesNoPopupController;
} // namespace Scene::Common::UI

namespace Scene::Title {
class game_LicenseUI;
class game_PrivacyPolicySequence;
} // namespace Scene::Title

namespace Scene::Options {

class KeyConfigPopup;
class MenuKeyConfigPopup;
class OptionCategoryList;
class OptionPageController;

class OptionScreen {
public:
    enum State : int32_t {
        kStateStart = 0,
        kStateFadeIn = 1,
        kStateCategory = 2,
        kStatePage = 3,
        kStateBackQuestion = 4,
        kStateSavedLanguage = 5,
        kStateSavedLeaving = 6,
        kStatePageSaved = 7,
        kStateLanguageNotice = 8,
        kStateSaveQuestion = 9,
        kStateSaving = 10,
        kStateActionKeys = 11,
        kStateMenuKeys = 12,
        kStatePrivacy = 13,
        kStateLicence = 14,
        kStateLeaving = 15,
    };
    enum BackAnswer : int32_t { kAnswerSave = 0, kAnswerDiscard = 1 };
    static constexpr int32_t kExitFrames = 60;
    static constexpr int32_t kObjectIds = 6;

    OptionScreen();
    ~OptionScreen();
    OptionScreen(const OptionScreen&) = delete;
    OptionScreen& operator=(const OptionScreen&) = delete;

    void Build();
    int32_t Update();
    void Teardown();
    bool IsBuilt() const { return m_controller != nullptr; }
    void SpeakCategoryGuide();

    int32_t GetState() const { return m_state; }
    int32_t GetCurrentCategory() const { return m_category; }
    int32_t GetExitCounter() const { return m_exitCounter; }
    bool IsLanguageChanged() const { return m_languageChanged != 0; }
    // The scene the screen leaves for: the title loop after a language change, else the
    // main menu.
    int32_t GetNextScene() const;
    const char* GetLastGuide() const { return m_lastGuide; }

    OptionCategoryList* GetFirstPtrField28() const { return m_categories.get(); }
    Scene::Title::game_PrivacyPolicySequence* GetFirstPtrField52() const { return m_privacy.get(); }
    OptionCategoryList* GetCategoryList() const { return m_categories.get(); }
    Scene::Title::game_PrivacyPolicySequence* GetPrivacySequence() const { return m_privacy.get(); }
    Common::UI::game_MenuHeader* GetHeader() const { return m_header.get(); }
    Common::UI::game_MenuFooter* GetFooter() const { return m_footer.get(); }
    Common::UI::game_MenuBackground* GetBackground() const { return m_background.get(); }
    OptionPageController* GetPageController() const { return m_controller.get(); }
    KeyConfigPopup* GetKeyPopup() const { return m_keyPopup.get(); }
    MenuKeyConfigPopup* GetMenuKeyPopup() const { return m_menuKeyPopup.get(); }
    Scene::Title::game_LicenseUI* GetLicence() const { return m_licence.get(); }
    Common::UI::YesNoPopupController* GetSavePopup() const { return m_savePopup.get(); }
    Common::UI::SelectPopupController* GetBackPopup() const { return m_backPopup.get(); }
    Common::UI::NoticePopupController* GetLanguagePopup() const { return m_languagePopup.get(); }

private:
    void UpdateState();
    void StepCategory();
    void StepPage();
    void StepBackQuestion();
    void CategorySelect();
    void Leave();
    // The key popups: the record's bindings when one opens, and the save when it closed
    // with a change.
    void RememberBindings();
    void SaveBindingsIfChanged();

    std::vector<int32_t> m_objectIds;
    std::unique_ptr<Common::UI::game_MenuHeader> m_header;
    std::unique_ptr<Common::UI::game_MenuFooter> m_footer;
    std::unique_ptr<Common::UI::game_MenuBackground> m_background;
    std::unique_ptr<OptionPageController> m_controller;
    std::unique_ptr<OptionCategoryList> m_categories;
    std::unique_ptr<KeyConfigPopup> m_keyPopup;
    std::unique_ptr<MenuKeyConfigPopup> m_menuKeyPopup;
    std::unique_ptr<Common::UI::YesNoPopupController> m_savePopup;
    std::unique_ptr<Common::UI::SelectPopupController> m_backPopup;
    std::unique_ptr<Common::UI::NoticePopupController> m_languagePopup;
    std::unique_ptr<Scene::Title::game_PrivacyPolicySequence> m_privacy;
    std::unique_ptr<Scene::Title::game_LicenseUI> m_licence;
    int32_t m_exitCounter = 0;
    int32_t m_exitLength = kExitFrames;
    int32_t m_category = 0;
    int32_t m_state = kStateStart;
    int32_t m_languageChanged = 0;
    int32_t m_languageBefore = 0;
    std::vector<uint8_t> m_bindings;
    const char* m_lastGuide = "";
};

OptionScreen& GetOptionScreen();

} // namespace Scene::Options
