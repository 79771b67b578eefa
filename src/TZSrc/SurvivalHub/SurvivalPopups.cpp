/*
 * Shows the hub's text and yes/no popups and its player-rank popup, each in a window object with
 * footer guides. Show installs a popup, pushes the guides and opens the window; Update then passes
 * control to the popup while no script plays, and DrawTexts offers it the layout's objects. A key
 * press ends in the request's callback, not in a closed window: the popup stays until Close plays
 * the closing script and clears up. SurvivalRankPopupHost keeps its popup apart but shares the
 * window list, m_shown and the shown and closed callbacks.
 */
#include "TZSrc/SurvivalHub/SurvivalPopups.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/UI/ListCursor.h"

namespace {

using namespace SurvivalPopupObjects;

// The content layouts started on the content object, by popup kind.
constexpr int32_t kLayoutYesNo00 = 0, kLayoutYesNo01 = 1, kLayoutTextOnly = 2;
// The button scripts.
constexpr int32_t kButtonOn = 0, kButtonOff = 1, kYesCancelled = 2, kNoCancelled = 3, kButtonPressed = 4;
constexpr int32_t kWindowOpens = 0, kWindowCloses = 1;
constexpr int32_t kWrapWidth = 32;

// A request may leave a callback empty; the key press then has only its sound and scripts.
void Call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

// The block's text on the object when the object carries the popup's text number.
void PutText(GAME_CETCObjParam* object, int32_t textNumber, const SurvivalPopupText& text)
{
    // A popup can offer any object to each of its texts: only one whose draw-hook word matches is
    // filled, and null is ignored.
    if (object == nullptr || object->paramWords[kSurvivalDrawHookWord] != textNumber)
        return;
    HudTextParam p;
    p.textId = text.textId;
    p.replacement = text.arguments[0].c_str();
    p.number = text.number;
    p.wrapWidth = kWrapWidth;
    SetObjectTextFromHudText(object, p, 0);
}

const SurvivalGuideSet kTextOnlyGuides = {{1, "GB_Return"}, {0, "GB_Close"}};
const SurvivalGuideSet kYesNoGuides = {{1, "GB_Return"}, {0, "GB_Decide"}};

} // namespace

SurvivalPopupText::SurvivalPopupText(const char* id, int32_t value, std::u16string argument) : number(value)
{
    // An id too long for the buffer is cut, and the last byte is set by hand because strncpy adds
    // no terminator then.
    if (id != nullptr)
        std::strncpy(textId, id, sizeof textId - 1);
    textId[sizeof textId - 1] = '\0';
    arguments[0] = std::move(argument);
}

// The single callback is stored as onNo, the one Survival_TextOnlyPopup calls for decide and back
// alike.
SurvivalPopupRequest::SurvivalPopupRequest(const SurvivalPopupText& text, const std::function<void()>& callback)
    : first(text), onNo(callback)
{
}

SurvivalPopupRequest::SurvivalPopupRequest(const SurvivalPopupText& text, const std::function<void()>& yes,
                                           const std::function<void()>& no)
    : first(text), onYes(yes), onNo(no)
{
}

SurvivalPopupRequest::SurvivalPopupRequest(const SurvivalPopupText& text, const SurvivalPopupText& secondText,
                                           const std::function<void()>& yes, const std::function<void()>& no)
    : first(text), second(secondText), onYes(yes), onNo(no)
{
}

// ---- Text only ---------------------------------------------------------------------------

Survival_TextOnlyPopup::Survival_TextOnlyPopup(const SurvivalPopupRequest& request, UIAnimationPlayer& animations)
    : m_request(request), m_animations(animations)
{
}

void Survival_TextOnlyPopup::Open() { m_animations.Start(kContent, kLayoutTextOnly); }

void Survival_TextOnlyPopup::Update()
{
    if (IsSurvivalKeyTrigger(SurvivalKey::kDecide) || IsSurvivalKeyTrigger(SurvivalKey::kBack)) {
        PlaySurvivalSe("se400.wav");
        Call(m_request.onNo);
    }
}

void Survival_TextOnlyPopup::DrawTexts(GAME_CETCObjParam* object) { PutText(object, kTextOnly, m_request.first); }

// ---- Yes / no ----------------------------------------------------------------------------

Survival_YesNoPopup::Survival_YesNoPopup(const SurvivalPopupRequest& request, UIAnimationPlayer& animations,
                                         bool twoTexts)
    : m_request(request),
      m_animations(animations),
      m_twoTexts(twoTexts),
      m_yes(twoTexts ? kYes01 : kYes00),
      m_no(twoTexts ? kNo01 : kNo00)
{
}

Survival_YesNoPopup::~Survival_YesNoPopup() = default;

// 0 is yes and 1 is no. Before Open there is no cursor, and yes is reported.
int32_t Survival_YesNoPopup::GetCursor() const { return m_cursor ? m_cursor->CurrentItem() : 0; }

void Survival_YesNoPopup::Open()
{
    m_animations.Start(kContent, m_twoTexts ? kLayoutYesNo01 : kLayoutYesNo00);
    m_cursor = std::make_unique<Scene::Common::UI::ListCursor>();
    m_cursor->items = {0, 1};
    m_cursor->pageSize = 5;
    m_cursor->wrap = 1;
    m_cursor->pageKeys = 1;
    // A change starts a script on both buttons, on for the new one and off for the other, so the
    // two stay in step.
    m_cursor->onChanged = [this](int32_t, int32_t newIndex) {
        m_animations.Start(newIndex == 0 ? m_yes : m_no, kButtonOn);
        m_animations.Start(newIndex == 0 ? m_no : m_yes, kButtonOff);
        PlaySurvivalSe("se401.wav");
    };
}

void Survival_YesNoPopup::StepCursor()
{
    // Held keys stop at either end; only a fresh press wraps. The page keys go to the first
    // and the last button.
    const int32_t last = m_cursor->Count() - 1;
    // Up or down held at an end gives a step of 0 and lands in the empty branch, which also keeps
    // left and right from acting in that frame.
    if (const int32_t move = SurvivalVerticalStep(m_cursor->current, last, IsSurvivalKeyRepeat)) {
        m_cursor->MoveBy(move);
    } else if (IsSurvivalKeyRepeat(SurvivalKey::kUp) || IsSurvivalKeyRepeat(SurvivalKey::kDown)) {
        // Held at an end: no move.
    } else if (IsSurvivalKeyTrigger(SurvivalKey::kLeft)) {
        // Moving by minus the current index lands on 0: from no by -1, from yes by 0. Right does
        // the same towards last.
        m_cursor->MoveBy(-m_cursor->current);
    } else if (IsSurvivalKeyTrigger(SurvivalKey::kRight)) {
        m_cursor->MoveBy(last - m_cursor->current);
    }
}

void Survival_YesNoPopup::Update()
{
    if (!m_cursor)
        return;
    // The cursor moves before the keys are read, so a decide in the same frame applies to the
    // newly chosen button.
    StepCursor();
    UIAnimationPlayer& animations = m_animations;
    const int32_t no = m_no;
    // Back is tested first, so it wins over decide, and it answers no wherever the cursor stands.
    if (IsSurvivalKeyTrigger(SurvivalKey::kBack)) {
        PlaySurvivalSe("se400.wav");
        animations.Start(m_yes, kYesCancelled);
        // The no button's two scripts run one after the other and onNo comes last. The callbacks
        // hold a copy of onNo and the player, not this, because onNo may show another popup, which
        // destroys this one.
        animations.Play(no, kNoCancelled, [&animations, no, onNo = m_request.onNo] {
            animations.Play(no, kButtonPressed, [onNo] { Call(onNo); });
        });
    } else if (IsSurvivalKeyTrigger(SurvivalKey::kDecide)) {
        PlaySurvivalSe("se400.wav");
        if (m_cursor->CurrentItem() == 0)
            animations.Play(m_yes, kButtonPressed, [onYes = m_request.onYes] { Call(onYes); });
        else
            animations.Play(no, kButtonPressed, [onNo = m_request.onNo] { Call(onNo); });
    }
}

void Survival_YesNoPopup::DrawTexts(GAME_CETCObjParam* object)
{
    if (m_twoTexts) {
        PutText(object, kText01, m_request.first);
        PutText(object, kText01Second, m_request.second);
    } else {
        PutText(object, kText00, m_request.first);
    }
}

// ---- The host ----------------------------------------------------------------------------

SurvivalPopupHost::SurvivalPopupHost(std::function<void()> onShown, std::function<void()> onClosed,
                                     UIAnimationPlayer& animations, SurvivalFooterGuide& footer)
    : m_onShown(std::move(onShown)), m_onClosed(std::move(onClosed)), m_animations(animations), m_footer(footer)
{
}

SurvivalPopupHost::~SurvivalPopupHost()
{
    m_popup.reset();
    m_onShown = nullptr;
    m_onClosed = nullptr;
    m_windows.clear();
}

void SurvivalPopupHost::OpenTextOnly(const SurvivalPopupRequest& request)
{
    Show(std::make_unique<Survival_TextOnlyPopup>(request, m_animations), false);
}

void SurvivalPopupHost::OpenYesNo00(const SurvivalPopupRequest& request)
{
    Show(std::make_unique<Survival_YesNo00Popup>(request, m_animations), true);
}

void SurvivalPopupHost::OpenYesNo01(const SurvivalPopupRequest& request)
{
    Show(std::make_unique<Survival_YesNo01Popup>(request, m_animations), true);
}

void SurvivalPopupHost::Show(std::unique_ptr<Survival_IPopup> popup, bool yesNo)
{
    // With a popup already up, its guides and contents are swapped, but no second window is
    // created and m_onShown does not run again.
    const bool replacing = m_popup != nullptr;
    if (replacing)
        m_footer.Pop();
    PlaySurvivalSe("se402.wav");
    m_popup = std::move(popup);
    m_popup->Open();
    m_footer.Push(yesNo ? kYesNoGuides : kTextOnlyGuides);
    if (replacing)
        return;
    OpenWindow(kWindowObject, kWindow);
}

void SurvivalPopupHost::OpenWindow(const char* name, int32_t animationId)
{
    // The opening script and m_onShown run even when no window object could be created; only the
    // entry in m_windows is then left out.
    m_shown = true;
    if (GAME_CETCObjParam* window = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0))
        m_windows.emplace_back(name, window->id);
    m_animations.Start(animationId, kWindowOpens);
    Call(m_onShown);
}

void SurvivalPopupHost::Close()
{
    // The guides go at once, the rest when the closing script has ended. m_onClosed runs first,
    // while the popup, m_shown and the window object are still in place.
    m_footer.Pop();
    m_animations.Play(kWindow, kWindowCloses, [this] {
        Call(m_onClosed);
        m_popup.reset();
        m_shown = false;
        DeleteWindows(kWindowObject);
    });
}

void SurvivalPopupHost::DeleteWindows(const char* name)
{
    // Ordinary and rank windows share this list, so only entries with the given name go. Names are
    // compared as text, since equal names need not share a pointer. erase returns the next entry,
    // so the iterator is advanced only when nothing was erased.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (std::strcmp(it->first, name) == 0) {
            GAME_CETCManager::GetInstance().DeleteObjectByID(it->second);
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
}

void SurvivalPopupHost::Update()
{
    // The popup reads no keys while the player reports a running script, such as the window's
    // opening.
    if (m_popup && !m_animations.IsPlaying())
        m_popup->Update();
}

void SurvivalPopupHost::DrawTexts(GAME_CETCObjParam* object)
{
    if (m_popup)
        m_popup->DrawTexts(object);
}

// ---- The player-rank popup ----------------------------------------------------------------

SurvivalRankPopup::SurvivalRankPopup(const SurvivalRankPopupRequest& request, UIAnimationPlayer& animations)
    : rank(request.rank),
      experience(request.experience),
      toNext(request.toNext),
      onClose(request.onClose),
      player(&animations)
{
}

void SurvivalRankPopup::Update()
{
    if (IsSurvivalKeyTrigger(SurvivalKey::kDecide) || IsSurvivalKeyTrigger(SurvivalKey::kBack)) {
        PlaySurvivalSe("se400.wav");
        Call(onClose);
    }
}

void SurvivalRankPopup::DrawTexts(GAME_CETCObjParam* object)
{
    if (object == nullptr)
        return;
    const int32_t word = object->paramWords[kSurvivalDrawHookWord];
    if (word == kRankWord) {
        // Clamping first keeps the product within 0 to 255, so it fits the top byte of the colour:
        // 0.5 gives 127 and the colour 0x7FFFFFFF.
        const uint32_t alpha = uint32_t(std::clamp(object->GetDrawAlpha(), 0.0f, 1.0f) * 255.0f);
        auto text = [&](const char* id, float x, int32_t number) {
            HudTextParam p;
            p.x = x, p.y = 232.0001f;
            p.depth = object->GetDepth();
            p.layer = object->renderLayer;
            p.textId = id;
            p.size = 50.0f;
            p.colour = (alpha << 24) | 0xFFFFFFu;
            p.number = number;
            p.verticalAlign = 1;
            p.horizontalAlign = 2;
            DrawHudTextPlain(p);
        };
        text("DUNEX_Rank", 653.3336f, HudTextParam{}.number);
        text("Common_Numeric_Value", 713.3337f, rank);
    } else if (word == kExperienceWord || word == kToNextWord) {
        const uint64_t value = word == kExperienceWord ? experience : toNext;
        HudTextParam p;
        // Only a toNext of 0 switches to the other text; an experience of 0 still uses the value
        // text.
        p.textId = word == kToNextWord && toNext == 0 ? "DUNEX_Myset_lis_006" : "DUNEX_Taxi_010";
        // The 64-bit value is narrowed for the text; up to 2147483647 it arrives unchanged.
        p.number = int32_t(uint32_t(value & 0xFFFFFFFFu));
        SetObjectTextFromHudText(object, p, 0);
    }
}

void SurvivalRankPopupHost::OpenRankPopup(const SurvivalRankPopupRequest& request)
{
    // Unlike Show, this drops a second request while a rank popup exists, its closing script
    // included.
    if (m_rankPopup)
        return;
    PlaySurvivalSe("se402.wav");
    m_rankPopup = std::make_unique<SurvivalRankPopup>(request, m_animations);
    m_footer.Push(kTextOnlyGuides);
    // In this class kWindowObject is the animation id and kWindowName the object's name, whereas
    // SurvivalPopupHost uses kWindowObject as the name.
    OpenWindow(kWindowName, kWindowObject);
}

// Keeps the order of Close but leaves m_popup alone and deletes only the windows named
// kWindowName.
void SurvivalRankPopupHost::CloseRankPopup()
{
    m_footer.Pop();
    m_animations.Play(kWindowObject, kWindowCloses, [this] {
        Call(m_onClosed);
        m_rankPopup.reset();
        m_shown = false;
        DeleteWindows(kWindowName);
    });
}

// SurvivalPopupHost::Update does not reach the rank popup, so the owner has to call this as well,
// and DrawRankPopupTexts for its texts.
void SurvivalRankPopupHost::UpdateRankPopup()
{
    if (m_rankPopup && !m_animations.IsPlaying())
        m_rankPopup->Update();
}

void SurvivalRankPopupHost::DrawRankPopupTexts(GAME_CETCObjParam* object)
{
    if (m_rankPopup)
        m_rankPopup->DrawTexts(object);
}
