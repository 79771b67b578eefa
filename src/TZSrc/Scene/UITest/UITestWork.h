#pragma once
// The UI test scene's record: a text menu of test pages through which a developer opens
// every common popup, lays out test sprites, plays movies, shows the loading UI and the
// screen fades, shows tutorial pages and draws localized test texts.
//
// Input is pad 0's through the engine's key queries: decide (1) and cancel (2) on a new
// press, up and down (7, 8) and value down and up (9, 10) with key repeat. A decision or a
// cursor move holds the input for 3 frames, a cancel for 10; the delay counts down once a
// frame and a page reads its keys only when it is 0. Cursors wrap at both ends; the fade
// interval stays in 1..4 and the curve scalar in 1..8.
//
// Every page continues: the scene leaves only through the scene controller.
#include <cstdint>
#include <memory>

namespace Scene::UITest {

class UITestPages;

class UITestWork {
public:
    enum Page : int32_t {
        kPageFadeWait = 0,
        kPageMain = 1,
        kPagePopupMenu = 2,
        kPagePopup = 3,
        kPageForm = 4,
        kPageMovie = 5,
        kPageLoading = 6,
        kPageTutorialMenu = 7,
        kPageTutorial = 8,
        kPagePrivacyPolicy = 9,
        kPageSurvivalNotice = 10,
        kPageDrawLanguage = 11,
        kPageNews = 12,
        kPageLicense = 13,
        kPageCount = 14,
    };
    // Main-menu items.
    enum MainItem : int32_t {
        kMainGuideMessage = 0,
        kMainPopups = 1,
        kMainForm = 2,
        kMainMovie = 3,
        kMainLoading = 4,
        kMainTutorial = 5,
        kMainSlideMessage = 6,
        kMainPrivacyPolicy = 7,
        kMainSurvivalNotice = 8,
        kMainDrawLanguage = 9,
        kMainRewardCalculate = 10,
        kMainNews = 11,
        kMainLicense = 12,
        kMainItemCount = 13,
    };
    // Popup-menu items (item 0 changes the guide message).
    enum PopupItem : int32_t {
        kPopupGuideMessage = 0,
        kPopupYesNo = 1,
        kPopupCost = 2,
        kPopupTwoButtons = 3,
        kPopupThreeButtons = 4,
        kPopupTaskWait = 5,
        kPopupNotice = 6,
        kPopupErrorNotice = 7,
        kPopupPause = 8,
        kPopupToggleButton = 9,
        kPopupBgmSelect = 10,
        kPopupReward = 11,
        kPopupResult = 12,
        kPopupToggleWindow2 = 13,
        kPopupItemCount = 14,
    };
    enum LoadingItem : int32_t {
        kLoadingShow = 0,
        kLoadingHide = 1,
        kLoadingMode = 2,
        kLoadingWhiteOut = 3,
        kLoadingWhiteIn = 4,
        kLoadingAnimationOut = 5,
        kLoadingAnimationIn = 6,
        kLoadingInterval = 7,
        kLoadingCurveScalar = 8,
        kLoadingItemCount = 9,
    };
    enum FormItem : int32_t { kFormItemCount = 12 };
    enum TutorialItem : int32_t { kTutorialItemCount = 5 };
    enum MovieItem : int32_t { kMovieCount = 4 };

    static constexpr int32_t kMoveDelay = 3;
    static constexpr int32_t kCancelDelay = 10;
    static constexpr int32_t kPopupOpenDelay = 10;
    static constexpr int32_t kGuideMessageCount = 6;
    static constexpr int32_t kMinInterval = 1, kMaxInterval = 4;
    static constexpr int32_t kMinCurveScalar = 1, kMaxCurveScalar = 8;
    static constexpr int32_t kWhiteFadeFrames = 30;
    static constexpr int32_t kMenuLayer = 142;
    static constexpr int32_t kLoadingMenuLayer = 282;
    static constexpr int32_t kDrawLanguageLayer = 294;
    static constexpr uint32_t kColourSelected = 0xFFFF8800u;
    static constexpr uint32_t kColourItem = 0xFFFFFFFFu;
    static constexpr uint32_t kColourLoadingItem = 0x88FF8800u;

    // The guide-message list, in its order.
    static const char* const kGuideMessages[kGuideMessageCount];
    static const char* const kMainItems[kMainItemCount];
    static const char* const kPopupItems[kPopupItemCount];
    static const char* const kMovies[kMovieCount];

    UITestWork();
    ~UITestWork();
    UITestWork(const UITestWork&) = delete;
    UITestWork& operator=(const UITestWork&) = delete;

    // Prepares the popups, the menu frame, the tutorial pages, the form, the movie and the
    // loading UI, and starts on page 0.
    void Build();
    // One frame of the page logic; always 0 ("continue").
    int32_t Update();
    void Draw();

    int32_t GetPage() const { return m_page; }
    int32_t GetInputDelay() const { return m_inputDelay; }
    int32_t GetCursor(int32_t page) const { return page >= 0 && page < kPageCount ? m_cursors[page] : 0; }
    int32_t GetGuideMessage() const { return m_guideMessage; }
    int32_t GetFadeInterval() const { return m_fadeInterval; }
    int32_t GetCurveScalar() const { return m_curveScalar; }
    int32_t GetLoadingMode() const { return m_loadingMode; }
    int32_t GetMovie() const { return m_cursors[kPageMovie]; }
    // The popup-menu item whose popup is shown (-1: none).
    int32_t GetShownPopup() const { return m_shownPopup; }
    UITestPages& Pages() { return *m_pages; }

    // Form settings as the form test stores them.
    int32_t formDirection = 0;   // 0 horizontal, 1 vertical
    float formAnchorX = 0.5f, formAnchorY = 0.5f, formAlign = 0.5f;

private:
    bool Trigger(int32_t button) const;
    bool Repeat(int32_t button) const;
    // Up and down move the page's cursor over `count` items, wrapping: whether it moved.
    bool MoveCursor(int32_t count);
    void SetPage(int32_t page);
    void Decided() { m_inputDelay = kMoveDelay; }
    void Cancelled(int32_t page);
    void NextGuideMessage();

    void UpdateMain();
    void UpdatePopupMenu();
    void UpdatePopupShown();
    void UpdateForm();
    void UpdateMovie();
    void UpdateLoading();
    void UpdateTutorialMenu();
    void UpdateTutorialShown();
    void UpdatePrivacyPolicy();
    void UpdateSurvivalNotice();
    void UpdateNews();
    void UpdateLicense();
    void UpdateDrawLanguage();

    void DrawLines(const char* const* lines, int32_t count, int32_t layer, uint32_t itemColour) const;

    int32_t m_page = kPageFadeWait;
    int32_t m_inputDelay = 0;
    int32_t m_cursors[kPageCount] = {};
    int32_t m_guideMessage = 0;
    int32_t m_shownPopup = -1;
    int32_t m_loadingMode = 0;
    int32_t m_fadeInterval = kMinInterval;
    int32_t m_curveScalar = kMinCurveScalar;
    std::unique_ptr<UITestPages> m_pages;
};

// The record of the scene-body set: built by the scene's Initialize, destroyed with the
// scene (null between visits).
UITestWork* GetUITestWork();
void SetUITestWork(std::unique_ptr<UITestWork> work);

} // namespace Scene::UITest
