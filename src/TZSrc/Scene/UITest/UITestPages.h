#pragma once
// What the UI test pages show: the popup set, the menu header and footer with its guide
// character, the tutorial pages, the form test, the movie background, the loading UI, the
// privacy-policy sequence and the survival playable notice. The page logic (UITestWork)
// decides when; this class holds the widgets and their test content.
#include <cstdint>
#include <memory>

namespace Scene::Title {
class game_PrivacyPolicySequence;
class game_LicenseUI;
} // namespace Scene::Title
namespace Scene::VantoMainMenu {
class NewsController;
}

namespace Scene::UITest {

class UITestPages {
public:
    // File-buffer slots of the music popup's choice and preview reads.
    static constexpr int32_t kBgmChoiceSlot = 2923;
    static constexpr int32_t kBgmPreviewSlot = 2924;

    UITestPages();
    ~UITestPages();
    UITestPages(const UITestPages&) = delete;
    UITestPages& operator=(const UITestPages&) = delete;

    void Build();
    // Every frame, whatever the page: the menu frame, the movie and the loading UI.
    void UpdateFrame();
    // The header and footer, and the loading UI while it shows.
    void DrawAlways(int32_t layer);

    void SpeakGuide(const char* textId);
    void RequestSlideMessage(const char* textId);

    // Sets the popup of a popup-menu item up with its test texts and opens it; false (said
    // on stderr) when that popup is not built.
    bool OpenPopup(int32_t item, const char* guideText);
    void UpdatePopup(int32_t item);
    // The popup is opening, shown, deciding or closing.
    bool IsPopupUp(int32_t item) const;
    // The popup's answer as its controller gives it (the chosen button or choice; the music
    // popup's decided flag); 0 for items without one.
    int32_t GetPopupAnswer(int32_t item) const;

    void LayoutForm(int32_t direction, float anchorX, float anchorY, float align);
    void RandomizeForm();
    void DrawForm(int32_t layer);

    void ChangeMovie(const char* name);
    void StopMovie();
    void DrawMovie(int32_t layer);

    void ShowLoading(int32_t mode);
    void HideLoading();
    bool IsLoadingShown() const;

    void OpenTutorial(int32_t index);
    void UpdateTutorial();
    void CloseTutorial();
    void DrawTutorial(int32_t layer);
    int32_t GetTutorial() const { return m_tutorial; }

    // Starts the sequence with the test screen's mock parts (made and loaded on first use).
    bool StartPrivacyPolicy();
    // True once the sequence has finished.
    bool UpdatePrivacyPolicy();
    void DrawPrivacyPolicy(int32_t layer);
    Scene::Title::game_PrivacyPolicySequence* GetPrivacyPolicy() const;
    // The news window as the main menu will open it: a controller made on first use,
    // reading the content folder's news package.
    bool StartNews();
    // True once the showing has ended.
    bool UpdateNews();
    void DrawNews(int32_t layer);
    Scene::VantoMainMenu::NewsController* GetNews() const;
    // The licence window as the options screen will show it (opened on first use).
    bool StartLicense();
    // True once the window has closed.
    bool UpdateLicense();
    void DrawLicense(int32_t layer);
    Scene::Title::game_LicenseUI* GetLicense() const;
    // False (said on stderr) while the survival mode has not installed the notice.
    bool OpenSurvivalNotice();
    // True once the notice has closed.
    bool UpdateSurvivalNotice();
    void DrawSurvivalNotice(int32_t layer);

    void DrawLanguageTest(int32_t layer);

    struct Parts;
    Parts& GetParts() { return *m_parts; }

private:
    std::unique_ptr<Parts> m_parts;
    int32_t m_tutorial = -1;
    bool m_movieOn = false;
    bool m_movieShown = false;
};

} // namespace Scene::UITest
