/*
 * Runs the test screen as a set of pages: each Update counts down the input delay, advances the
 * shared widgets and runs the current page's handler, and Draw paints what that page needs. On the
 * menu pages nothing is read during the delay, a cursor move uses up the frame, and only then are
 * the other keys looked at. Pages that show a popup or window hand the frame to UITestPages and
 * leave once it reports the end. Build must come first, as it resets the page state and builds the
 * widgets. One instance at a time is held for the whole program.
 */
#include "TZSrc/Scene/UITest/UITestWork.h"

#include <cstdio>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"
#include "TZSrc/Scene/UITest/UITestPages.h"

namespace Scene::UITest {

namespace {

// Pad 0's buttons as the pages read them (decide 1 and cancel 2 are the key controllers'
// aliases of A and B).
constexpr int32_t kPad = 0;
enum Button : int32_t { kDecide = 1, kCancel = 2, kUp = 7, kDown = 8, kLeft = 9, kRight = 10 };
// The pages read keys under no exclusive UI name.
constexpr const char* kCaller = "";

// Where the menu lines stand (UI units) and the step from one to the next.
constexpr float kLineX = 60.0f, kLineY = 96.0f, kLineStepX = 0.0f, kLineStepY = 34.0f;
constexpr float kLineDepth = 0.5f;

// Made on first use and empty at first, so GetUITestWork gives null until a work has been set.
std::unique_ptr<UITestWork>& TheWork()
{
    static std::unique_ptr<UITestWork> work;
    return work;
}

// UpdateForm computes values from the row number, so the order is fixed: two directions, three
// rows each for anchor X, anchor Y and alignment, then the random one.
const char* const kFormItems[UITestWork::kFormItemCount] = {
    "Change Form Horizontal", "Change Form Vertical",  "Change Form AnchorX 0.0", "Change Form AnchorX 0.5",
    "Change Form AnchorX 1.0", "Change Form AnchorY 0.0", "Change Form AnchorY 0.5", "Change Form AnchorY 1.0",
    "Change Form Align 0.0",  "Change Form Align 0.5",  "Change Form Align 1.0",  "Randomize TestSprite",
};
// Row n opens page n of the list that UITestPages::Build makes, so both orders must change
// together.
const char* const kTutorialItems[UITestWork::kTutorialItemCount] = {
    "Start Competition Tutorial", "Start SpecialOperation_00 Tutorial", "Start SpecialOperation_01 Tutorial",
    "Start CompetitionFlow Tutorial", "Start Operation Tutorial",
};

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

} // namespace

const char* const UITestWork::kGuideMessages[kGuideMessageCount] = {
    "WWW ^i1;WWW^i0; WWW", "CR_Furniture_Name_000", "UITest_GuideMessage", "TS_Save_Pop_6",
    "CharaProfile_Amber",  "CharaProfile_Basil",
};
const char* const UITestWork::kMainItems[kMainItemCount] = {
    "Change GuideMessage",      "Start Popup Test Menu",     "Start game_UIObject Form Test Menu",
    "Start Movie Test Menu",    "Start LoadingUI Test Menu", "Start Tutorial Test Menu",
    "Call SlideMessageUI",      "Start PrivacyPolicyUI",     "Start SurvivalPlayableNotice",
    "Start DrawLanguageTest",   "Test Reward Calculate",     "Start NewsUI",
    "Start LicenseUI",
};
// Indexed by the kPopup constants, also for the log lines on opening and closing, so rows and
// constants must keep the same order.
const char* const UITestWork::kPopupItems[kPopupItemCount] = {
    "Change GuideMessage",    "Start YesNo Popup",       "Start Cost Popup",        "Start 2buttons Popup",
    "Start 3buttons Popup",   "Start TaskWait Popup",    "Start Notice Popup",      "Start ErrorNotice Popup",
    "Start PauseMenu Popup",  "Start ToggleButton Popup", "Start BgmSelect Popup",  "Start Reward Popup",
    "Start Result Popup",     "Start ToggleWindow2 Popup",
};
// The movie page draws no menu lines; its cursor is an index into this list.
const char* const UITestWork::kMovies[kMovieCount] = {"match_run_1280", "match_basket_1280", "match_dodge_1280",
                                                      "match_didaz_1280"};

UITestWork::UITestWork() : m_pages(std::make_unique<UITestPages>()) {}

// Defined here, where UITestPages is a complete type, because the unique_ptr has to delete it.
UITestWork::~UITestWork() = default;

void UITestWork::Build()
{
    // Starting on the fade wait keeps all menu input shut until fade 0 has ended.
    SetPage(kPageFadeWait);
    m_inputDelay = 0;
    for (int32_t& c : m_cursors)
        c = 0;
    m_guideMessage = 0;
    m_shownPopup = -1;
    m_pages->Build();
}

bool UITestWork::Trigger(int32_t button) const { return IsKeyTrigger(kPad, button, kCaller); }

bool UITestWork::Repeat(int32_t button) const { return IsKeyRepeat(kPad, button, kCaller); }

// Each page has its own cursor, so a menu comes back on the line where it was left. True tells the
// caller that the frame is used up. Up wins when both keys repeat at once.
bool UITestWork::MoveCursor(int32_t count)
{
    int32_t& cursor = m_cursors[m_page];
    int32_t step = 0;
    if (Repeat(kUp))
        step = -1;
    else if (Repeat(kDown))
        step = 1;
    // The count test also keeps the remainder below from dividing by zero.
    if (step == 0 || count <= 0)
        return false;
    cursor = ((cursor + step) % count + count) % count;
    m_inputDelay = kMoveDelay;
    PlaySeCursor();
    return true;
}

void UITestWork::Cancelled(int32_t page)
{
    PlaySeDecide();   // "se001.wav"
    // Holds back the keys of the page returned to, so the same press does not act there at once.
    m_inputDelay = kCancelDelay;
    SetPage(page);
}

void UITestWork::NextGuideMessage()
{
    // Moves on before speaking: with six messages, the first press after Build speaks message 1,
    // and message 0 is heard only on the sixth.
    m_guideMessage = (m_guideMessage + 1) % kGuideMessageCount;
    std::fprintf(stderr, "uitest: guide message %d\n", int(m_guideMessage));
    m_pages->SpeakGuide(kGuideMessages[m_guideMessage]);
}

void UITestWork::SetPage(int32_t page)
{
    // The pages are said on stderr: end-to-end runs follow the scene by them.
    if (page != m_page)
        std::fprintf(stderr, "uitest: page %d\n", int(page));
    m_page = page;
}

int32_t UITestWork::Update()
{
    // Counted down before the page runs, so a delay of 3 becomes 2, 1 and 0: the page skips two
    // updates and reads keys again on the third.
    if (m_inputDelay > 0)
        --m_inputDelay;
    m_pages->UpdateFrame();
    switch (m_page) {
    case kPageFadeWait:
        if (IsFadeEnd(0))
            SetPage(kPageMain);
        break;
    case kPageMain:
        UpdateMain();
        break;
    case kPagePopupMenu:
        UpdatePopupMenu();
        break;
    case kPagePopup:
        UpdatePopupShown();
        break;
    case kPageForm:
        UpdateForm();
        break;
    case kPageMovie:
        UpdateMovie();
        break;
    case kPageLoading:
        UpdateLoading();
        break;
    case kPageTutorialMenu:
        UpdateTutorialMenu();
        break;
    case kPageTutorial:
        UpdateTutorialShown();
        break;
    case kPagePrivacyPolicy:
        UpdatePrivacyPolicy();
        break;
    case kPageSurvivalNotice:
        UpdateSurvivalNotice();
        break;
    case kPageDrawLanguage:
        UpdateDrawLanguage();
        break;
    case kPageNews:
        UpdateNews();
        break;
    case kPageLicense:
        UpdateLicense();
        break;
    default:
        break;
    }
    return 0;
}

void UITestWork::UpdateMain()
{
    // The order matters: during the delay MoveCursor is not called at all, so a held key moves
    // nothing, and a frame that moved the cursor cannot also decide.
    if (m_inputDelay > 0 || MoveCursor(kMainItemCount))
        return;
    if (!Trigger(kDecide))
        return;   // cancel keeps the main menu
    PlaySeConfirm();
    Decided();
    switch (m_cursors[kPageMain]) {
    case kMainGuideMessage:
        NextGuideMessage();
        break;
    case kMainPopups:
        SetPage(kPagePopupMenu);
        break;
    case kMainForm:
        SetPage(kPageForm);
        break;
    case kMainMovie:
        SetPage(kPageMovie);
        // Movie 0 is started below, so the cursor has to go back to 0 with it; otherwise it would
        // keep the place of the last visit and the next move would skip movies.
        m_cursors[kPageMovie] = 0;
        m_pages->ChangeMovie(kMovies[0]);
        break;
    case kMainLoading:
        SetPage(kPageLoading);
        break;
    case kMainTutorial:
        SetPage(kPageTutorialMenu);
        break;
    case kMainSlideMessage:
        m_pages->RequestSlideMessage("Story_1LineChapter_COS_7");
        break;
    case kMainPrivacyPolicy:
        // For this and the other windows the page changes only when the start succeeded; on false
        // the main menu stays up.
        if (m_pages->StartPrivacyPolicy())
            SetPage(kPagePrivacyPolicy);
        break;
    case kMainSurvivalNotice:
        if (m_pages->OpenSurvivalNotice())
            SetPage(kPageSurvivalNotice);
        break;
    case kMainDrawLanguage:
        SetPage(kPageDrawLanguage);
        break;
    case kMainNews:
        if (m_pages->StartNews())
            SetPage(kPageNews);
        break;
    case kMainLicense:
        if (m_pages->StartLicense())
            SetPage(kPageLicense);
        break;
    default:   // "Test Reward Calculate" does nothing
        break;
    }
}

void UITestWork::UpdatePopupMenu()
{
    if (m_inputDelay > 0 || MoveCursor(kPopupItemCount))
        return;
    if (Trigger(kDecide)) {
        PlaySeConfirm();
        Decided();
        const int32_t item = m_cursors[kPagePopupMenu];
        if (item == kPopupGuideMessage) {
            NextGuideMessage();
        } else if (m_pages->OpenPopup(item, kGuideMessages[m_guideMessage])) {
            m_shownPopup = item;
            SetPage(kPagePopup);
            // Set last, so this value counts whatever was set before. UpdatePopupShown does not
            // test for a closed popup until it has run out.
            m_inputDelay = kPopupOpenDelay;
        }
    } else if (Trigger(kCancel)) {
        Cancelled(kPageMain);
    }
}

void UITestWork::UpdatePopupShown()
{
    // The popup reads its own keys; the page only waits for it to have closed.
    m_pages->UpdatePopup(m_shownPopup);
    // The popup was updated above even during the delay; only the test for its end waits.
    if (m_inputDelay > 0 || m_pages->IsPopupUp(m_shownPopup))
        return;
    // Logged before m_shownPopup is cleared, because the number is needed for both the name and
    // the answer.
    std::fprintf(stderr, "uitest: %s closed, answer %d\n", kPopupItems[m_shownPopup],
                 int(m_pages->GetPopupAnswer(m_shownPopup)));
    m_shownPopup = -1;
    SetPage(kPagePopupMenu);
}

void UITestWork::UpdateForm()
{
    if (m_inputDelay > 0 || MoveCursor(kFormItemCount))
        return;
    if (Trigger(kDecide)) {
        PlaySeConfirm();
        Decided();
        const int32_t item = m_cursors[kPageForm];
        static constexpr float kValues[3] = {0.0f, 0.5f, 1.0f};
        // Taking the first row of a group from the item gives the index into kValues. Row 6,
        // "Change Form AnchorY 0.5", passes the first two tests and sets formAnchorY to kValues[6
        // - 5] = 0.5.
        if (item <= 1)
            formDirection = item;
        else if (item <= 4)
            formAnchorX = kValues[item - 2];
        else if (item <= 7)
            formAnchorY = kValues[item - 5];
        else if (item <= 10)
            formAlign = kValues[item - 8];
        else
            m_pages->RandomizeForm();
        // Runs after every choice, the random one too, and passes all four settings, so those
        // chosen earlier stay in force.
        m_pages->LayoutForm(formDirection, formAnchorX, formAnchorY, formAlign);
    } else if (Trigger(kCancel)) {
        Cancelled(kPageMain);
    }
}

void UITestWork::UpdateMovie()
{
    if (m_inputDelay > 0)
        return;
    // Moving the cursor is itself the choice here; decide is not read on this page.
    if (MoveCursor(kMovieCount)) {
        m_pages->ChangeMovie(kMovies[m_cursors[kPageMovie]]);
    } else if (Trigger(kCancel)) {
        // Without this, UpdateFrame would go on updating the movie on the other pages.
        m_pages->StopMovie();
        Cancelled(kPageMain);
    }
}

void UITestWork::UpdateLoading()
{
    if (m_inputDelay > 0 || MoveCursor(kLoadingItemCount))
        return;
    const int32_t item = m_cursors[kPageLoading];
    const int32_t step = Repeat(kLeft) ? -1 : Repeat(kRight) ? 1 : 0;
    // Left and right use up the frame, also on lines without a value, where the last branch
    // returns without sound or delay. The mode is set by side, left 0 and right 1, and does not
    // toggle. At a limit the number stays, but the sound and the delay still follow.
    if (step != 0) {
        if (item == kLoadingMode)
            m_loadingMode = step < 0 ? 0 : 1;
        else if (item == kLoadingInterval)
            m_fadeInterval = Clamp(m_fadeInterval + step, kMinInterval, kMaxInterval);
        else if (item == kLoadingCurveScalar)
            m_curveScalar = Clamp(m_curveScalar + step, kMinCurveScalar, kMaxCurveScalar);
        else
            return;
        PlaySeCursor();
        m_inputDelay = kMoveDelay;
        return;
    }
    if (Trigger(kDecide)) {
        PlaySeConfirm();
        Decided();
        switch (item) {
        case kLoadingShow:
            m_pages->ShowLoading(m_loadingMode);
            break;
        case kLoadingHide:
            m_pages->HideLoading();
            break;
        case kLoadingWhiteOut:
            FadeOutSub(kWhiteFadeFrames);
            break;
        case kLoadingWhiteIn:
            FadeInSub(kWhiteFadeFrames);
            break;
        case kLoadingAnimationOut:
            // Both values are passed on just before a fade starts, so a change on the value lines
            // shows only with the next fade out or in.
            SetLoadingFadeParam(uint32_t(m_fadeInterval), float(m_curveScalar));
            ShowLoadingFade();
            break;
        case kLoadingAnimationIn:
            SetLoadingFadeParam(uint32_t(m_fadeInterval), float(m_curveScalar));
            HideLoadingFade();
            break;
        default:
            break;
        }
    } else if (Trigger(kCancel)) {
        // The loading UI is not hidden on leaving; if it is still shown, it goes on being updated
        // and drawn on the other pages.
        Cancelled(kPageMain);
    }
}

void UITestWork::UpdateTutorialMenu()
{
    if (m_inputDelay > 0 || MoveCursor(kTutorialItemCount))
        return;
    if (Trigger(kDecide)) {
        PlaySeConfirm();
        Decided();
        m_pages->OpenTutorial(m_cursors[kPageTutorialMenu]);
        SetPage(kPageTutorial);
    } else if (Trigger(kCancel)) {
        Cancelled(kPageMain);
    }
}

void UITestWork::UpdateTutorialShown()
{
    // Comes before the key test so that the page keeps moving during the delay. Only decide closes
    // a tutorial; cancel is not read here.
    m_pages->UpdateTutorial();
    if (m_inputDelay > 0 || !Trigger(kDecide))
        return;
    PlaySeConfirm();
    Decided();
    m_pages->CloseTutorial();
    SetPage(kPageTutorialMenu);
}

void UITestWork::UpdatePrivacyPolicy()
{
    if (m_pages->UpdatePrivacyPolicy())
        SetPage(kPageMain);
}

void UITestWork::UpdateSurvivalNotice()
{
    // The update stands first in the condition so that it runs on every frame; only the return to
    // the main menu waits for the delay.
    if (m_pages->UpdateSurvivalNotice() && m_inputDelay == 0)
        SetPage(kPageMain);
}

void UITestWork::UpdateNews()
{
    if (m_pages->UpdateNews())
        SetPage(kPageMain);
}

void UITestWork::UpdateLicense()
{
    if (m_pages->UpdateLicense())
        SetPage(kPageMain);
}

void UITestWork::UpdateDrawLanguage()
{
    if (m_inputDelay == 0 && Trigger(kCancel))
        Cancelled(kPageMain);
}

// Line i stands at y = 96 + 34 * i, so the third line (i = 2) is at 164, and x stays at 60. The
// cursor is that of the current page, so lines must hold that page's items.
void UITestWork::DrawLines(const char* const* lines, int32_t count, int32_t layer, uint32_t itemColour) const
{
    const int32_t cursor = m_cursors[m_page];
    for (int32_t i = 0; i < count; ++i)
        DrawTextAt(kLineX + float(i) * kLineStepX, kLineY + float(i) * kLineStepY, kLineDepth, layer, lines[i],
                   i == cursor ? kColourSelected : itemColour, 0, 0, 1, 1.0f, 1.0f, 0);
}

void UITestWork::Draw()
{
    switch (m_page) {
    case kPageMain:
        DrawLines(kMainItems, kMainItemCount, kMenuLayer, kColourItem);
        break;
    case kPagePopupMenu:
    case kPagePopup:
        DrawLines(kPopupItems, kPopupItemCount, kMenuLayer, kColourItem);
        break;
    case kPageForm:
        DrawLines(kFormItems, kFormItemCount, kMenuLayer, kColourItem);
        m_pages->DrawForm(kMenuLayer);
        break;
    case kPageMovie:
        m_pages->DrawMovie(kMenuLayer);
        break;
    case kPageLoading: {
        char mode[40], interval[48], scalar[48];
        std::snprintf(mode, sizeof mode, "LoadingUI Mode : %s", m_loadingMode == 0 ? "Simple" : "WithEffect");
        std::snprintf(interval, sizeof interval, "Animation Fade Interval : %d", int(m_fadeInterval));
        std::snprintf(scalar, sizeof scalar, "Animation Fade Curve Scalar : %d", int(m_curveScalar));
        // The array points into the three buffers above, which live until DrawLines has returned.
        // The rows must follow the kLoading constants, because UpdateLoading compares the cursor
        // with those.
        const char* lines[kLoadingItemCount] = {"Start Display LoadingUI", "End Display LoadingUI", mode,
                                                "White Fade Out", "White Fade In", "Animation Fade Out",
                                                "Animation Fade In", interval, scalar};
        DrawLines(lines, kLoadingItemCount, kLoadingMenuLayer, kColourLoadingItem);
        break;
    }
    case kPageTutorialMenu:
        DrawLines(kTutorialItems, kTutorialItemCount, kMenuLayer, kColourItem);
        break;
    case kPageTutorial:
        m_pages->DrawTutorial(kMenuLayer);
        break;
    case kPageSurvivalNotice:
        m_pages->DrawSurvivalNotice(kMenuLayer);
        break;
    case kPageDrawLanguage:
        m_pages->DrawLanguageTest(kDrawLanguageLayer);
        break;
    default:
        break;
    }
    // Called after the page's own drawing and before the modal windows; the order of these calls
    // is part of the result.
    m_pages->DrawAlways(kMenuLayer);
    // The modal windows cover the menu frame. The news window is drawn while the page's
    // controller holds it, also on the frame after its showing ended.
    if (m_page == kPagePrivacyPolicy)
        m_pages->DrawPrivacyPolicy(kMenuLayer);
    if (m_page == kPageLicense)
        m_pages->DrawLicense(kMenuLayer);
    m_pages->DrawNews(kMenuLayer);
}

UITestWork* GetUITestWork() { return TheWork().get(); }

// The work held before is destroyed with its pages, so pointers taken from GetUITestWork earlier
// must not be used afterwards. Passing null empties the holder.
void SetUITestWork(std::unique_ptr<UITestWork> work) { TheWork() = std::move(work); }

} // namespace Scene::UITest
