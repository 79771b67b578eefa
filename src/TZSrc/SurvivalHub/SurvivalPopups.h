#pragma once
// The hub's one popup window, shared by all its screens: a text-only notice and two yes/no
// confirmations. The host creates the window object, runs its open and close animations,
// keeps the footer guide in step and passes input and drawing to the popup shown. A popup
// never closes itself: it calls its request's callback, and the screen that asked closes
// the host from there. While a popup is shown the hub's input focus is the host's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GAME_CETCObjParam;
class SurvivalFooterGuide;
class UIAnimationPlayer;
namespace Scene::Common::UI {
template <class Item>
class BasicListCursor;
}

struct SurvivalPopupText {
    char textId[32] = {};  // at most 31 characters, always zero-terminated
    int32_t number = 0;    // the text's "^d;"
    // The first is the text's "^s0;"; the others are carried, not shown.
    std::u16string arguments[5];

    SurvivalPopupText() = default;
    explicit SurvivalPopupText(const char* id, int32_t value = 0, std::u16string argument = {});
};

struct SurvivalPopupRequest {
    SurvivalPopupText first;
    SurvivalPopupText second;
    std::function<void()> onYes;
    std::function<void()> onNo;  // also a cancel and a text-only popup's answer

    SurvivalPopupRequest(const SurvivalPopupText& text, const std::function<void()>& callback);
    SurvivalPopupRequest(const SurvivalPopupText& text, const std::function<void()>& yes,
                         const std::function<void()>& no);
    SurvivalPopupRequest(const SurvivalPopupText& text, const SurvivalPopupText& secondText,
                         const std::function<void()>& yes, const std::function<void()>& no);
};

class Survival_IPopup {
public:
    virtual ~Survival_IPopup() = default;
    virtual void Open() = 0;
    virtual void Update() = 0;
    virtual void DrawTexts(GAME_CETCObjParam* object) = 0;
};

// Scene-object numbers of the popup window's parts: the animation ids of the window (19),
// its content layouts (20) and the buttons, and the draw-hook words of the text objects.
namespace SurvivalPopupObjects {
constexpr int32_t kWindow = 19, kContent = 20;
constexpr int32_t kYes00 = 21, kNo00 = 22, kYes01 = 23, kNo01 = 24;
constexpr int32_t kText00 = 5000, kText01 = 5001, kText01Second = 5002, kTextOnly = 5003;
constexpr char kWindowObject[] = "VANTO_PopupWindow";
} // namespace SurvivalPopupObjects

class Survival_TextOnlyPopup : public Survival_IPopup {
public:
    Survival_TextOnlyPopup(const SurvivalPopupRequest& request, UIAnimationPlayer& animations);
    void Open() override;
    // Decide or back answers (onNo).
    void Update() override;
    void DrawTexts(GAME_CETCObjParam* object) override;

private:
    SurvivalPopupRequest m_request;
    UIAnimationPlayer& m_animations;
};

// The two yes/no popups: one text (layout 0, buttons 21 and 22) or two texts (layout 1,
// buttons 23 and 24). The cursor starts on yes; back answers no whatever the cursor.
class Survival_YesNoPopup : public Survival_IPopup {
public:
    Survival_YesNoPopup(const SurvivalPopupRequest& request, UIAnimationPlayer& animations, bool twoTexts);
    ~Survival_YesNoPopup() override;
    void Open() override;
    void Update() override;
    void DrawTexts(GAME_CETCObjParam* object) override;
    // The cursor's value: 0 yes, 1 no (0 before Open).
    int32_t GetCursor() const;

private:
    void StepCursor();

    SurvivalPopupRequest m_request;
    UIAnimationPlayer& m_animations;
    bool m_twoTexts;
    int32_t m_yes, m_no;
    std::unique_ptr<Scene::Common::UI::BasicListCursor<int32_t>> m_cursor;
};

class Survival_YesNo00Popup : public Survival_YesNoPopup {
public:
    Survival_YesNo00Popup(const SurvivalPopupRequest& request, UIAnimationPlayer& animations)
        : Survival_YesNoPopup(request, animations, false)
    {
    }
};

class Survival_YesNo01Popup : public Survival_YesNoPopup {
public:
    Survival_YesNo01Popup(const SurvivalPopupRequest& request, UIAnimationPlayer& animations)
        : Survival_YesNoPopup(request, animations, true)
    {
    }
};

class SurvivalPopupHost {
public:
    // Both callbacks are required: the hub gives the input focus to the host from onShown to
    // onClosed.
    SurvivalPopupHost(std::function<void()> onShown, std::function<void()> onClosed, UIAnimationPlayer& animations,
                      SurvivalFooterGuide& footer);
    ~SurvivalPopupHost();
    SurvivalPopupHost(const SurvivalPopupHost&) = delete;
    SurvivalPopupHost& operator=(const SurvivalPopupHost&) = delete;

    // Shows that popup; one shown already is replaced inside the same window.
    void OpenTextOnly(const SurvivalPopupRequest& request);
    void OpenYesNo00(const SurvivalPopupRequest& request);
    void OpenYesNo01(const SurvivalPopupRequest& request);
    // Plays the window's closing; when it ends the focus goes back and the window goes.
    void Close();
    // The popup's input while no tracked animation plays.
    void Update();
    void DrawTexts(GAME_CETCObjParam* object);

    bool IsShown() const { return m_shown; }
    Survival_IPopup* GetPopup() const { return m_popup.get(); }
    size_t GetWindowCount() const { return m_windows.size(); }

private:
    void Show(std::unique_ptr<Survival_IPopup> popup, bool yesNo);

protected:
    // Shown: the window object of that name created and recorded, its opening started
    // (script 0 of its animation id), onShown called.
    void OpenWindow(const char* name, int32_t animationId);
    // Deletes and forgets every recorded window object of that name.
    void DeleteWindows(const char* name);

    std::vector<std::pair<const char*, int32_t>> m_windows;
    std::function<void()> m_onShown;
    std::function<void()> m_onClosed;
    bool m_shown = false;
    std::unique_ptr<Survival_IPopup> m_popup;
    UIAnimationPlayer& m_animations;
    SurvivalFooterGuide& m_footer;
};

// What the player-rank popup shows: the rank, the experience and the experience still
// missing for the next rank (as the opener computes and limits it).
struct SurvivalRankPopupRequest {
    int32_t rank = 0;
    uint64_t experience = 0;
    uint64_t toNext = 0;
    std::function<void()> onClose;
};

// The player-rank popup's content: decide or back answers (onClose).
class SurvivalRankPopup {
public:
    static constexpr int32_t kRankWord = 510, kExperienceWord = 511, kToNextWord = 512;
    SurvivalRankPopup(const SurvivalRankPopupRequest& request, UIAnimationPlayer& animations);
    void Update();
    void DrawTexts(GAME_CETCObjParam* object);

    int32_t rank;
    uint64_t experience;
    uint64_t toNext;
    std::function<void()> onClose;
    UIAnimationPlayer* player;
};

// The hub's second popup host (input focus 4): the player-rank popup in the script object
// "VANTO_RankPopUp" (animation id 6: slot 0 opens it, 1 closes it).
class SurvivalRankPopupHost : public SurvivalPopupHost {
public:
    static constexpr int32_t kWindowObject = 6;
    static constexpr char kWindowName[] = "VANTO_RankPopUp";
    using SurvivalPopupHost::SurvivalPopupHost;

    // Nothing while the popup is shown.
    void OpenRankPopup(const SurvivalRankPopupRequest& request);
    void CloseRankPopup();
    void UpdateRankPopup();
    void DrawRankPopupTexts(GAME_CETCObjParam* object);
    SurvivalRankPopup* GetRankPopup() const { return m_rankPopup.get(); }

private:
    std::unique_ptr<SurvivalRankPopup> m_rankPopup;
};
