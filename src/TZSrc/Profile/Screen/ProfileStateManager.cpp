/*
 * Maps page ids to their State objects and runs one of them a frame: the armed wait, else an
 * active confirm popup, else the current page. Build makes the fixed pages once, while
 * PrepareState makes a pick-one page (day, hour or tag) anew at each activation. After a change of
 * the page stack ActivatePage must be called to leave the old page and enter the new top.
 * RequestReturnToTop starts an unwinding that Update carries on over the following frames.
 */
#include "TZSrc/Profile/Screen/ProfileStateManager.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfileEditStates.h"
#include "TZSrc/Profile/Screen/ProfileListStates.h"
#include "TZSrc/Profile/Screen/ProfileInfoStates.h"
#include "TZSrc/Profile/Screen/ProfileMenuStates.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileState.h"
#include "TZSrc/UI/OutGameUtility.h"

namespace Scene::Profile {

namespace {

using Page = ControllerService::Page;

// Day values by list position, not in value order: position 0 gives 4, position 4 gives 10,
// position 7 gives 1. The length must equal kDayCount, the bound DayOfPosition checks.
constexpr int32_t kDayValues[] = {4, 5, 6, 7, 10, 8, 9, 1, 2, 3};
constexpr int32_t kDayCount = 10;
constexpr int32_t kHourCount = 24;
constexpr int32_t kTagCount = 135;
// The last tags belong to characters that must be scouted first: positions 130-134.
constexpr int32_t kFirstLockedTag = 130;
// Indexed by position minus kFirstLockedTag, so position 132 looks up character 66.
// TagOfPosition's range check repeats this table's length as 5.
constexpr int32_t kLockedTagCharacters[] = {5, 56, 66, 67, 125};
constexpr int32_t kScoutConditionNotMet = 2;

void Copy(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text);
}

} // namespace

int32_t DayOfPosition(int32_t position)
{
    return position >= 0 && position < kDayCount ? kDayValues[position] : -1;
}

// Gives -1 for a negative position or a locked tag. Three neighbouring pairs are swapped and
// position 76 gives 136; the other positions up to 75 give themselves, and later ones give one
// more, so 77 gives 78 and an unlocked 134 gives 135. There is no upper check: callers must stay
// below kTagCount.
int32_t TagOfPosition(int32_t position)
{
    if (position < 0)
        return -1;
    switch (position) {
    case 27: return 28;
    case 28: return 27;
    case 31: return 32;
    case 32: return 31;
    case 35: return 36;
    case 36: return 35;
    case 76: return 136;
    default: break;
    }
    if (position <= 75)
        return position;
    if (position >= kFirstLockedTag && position < kFirstLockedTag + 5 &&
        GetCharacterOpenState(kLockedTagCharacters[position - kFirstLockedTag]) == kScoutConditionNotMet)
        return -1;
    return position + 1;
}

bool MakePopupItemRecord(int32_t pageId, SaveProfileSection& section, PopupItemRecord& record)
{
    // Filled locally, so a false return leaves the caller's record untouched.
    PopupItemRecord r;
    switch (pageId) {
    case Page::kPageDay:
        // The target points into the section, which must therefore outlive the record.
        r.target = &section.dayOfWeek;
        Copy(r.headerTextId, sizeof r.headerTextId, "Profile_Card_Playstyle_playtime");
        Copy(r.itemTextFormat, sizeof r.itemTextFormat, "Profile_Card_dow_%02d");
        r.itemCounts = {kDayCount};
        r.mapping = DayOfPosition;
        r.cursorItem = 7;
        break;
    case Page::kPageTimeFrom:
    case Page::kPageTimeTo:
        r.target = pageId == Page::kPageTimeFrom ? &section.timeFrom : &section.timeTo;
        Copy(r.headerTextId, sizeof r.headerTextId, "Profile_Card_Playstyle_playtime");
        Copy(r.itemTextFormat, sizeof r.itemTextFormat, "Profile_Card_Time_%02d");
        r.itemCounts = {kHourCount};
        // Hour values run from 1 to 24: position 0 gives 1, position 23 gives 24.
        r.mapping = [](int32_t position) { return position + 1; };
        break;
    case Page::kPageTag1:
    case Page::kPageTag2:
    case Page::kPageTag3:
        // Relies on consecutive ids for the three tag pages: kPageTag2 minus kPageTag1 picks
        // tags[1].
        r.target = &section.tags[pageId - Page::kPageTag1];
        Copy(r.headerTextId, sizeof r.headerTextId, "Profile_Card_tag_header");
        Copy(r.itemTextFormat, sizeof r.itemTextFormat, "Profile_Card_tag_%03d");
        r.itemCounts = {kTagCount};
        r.mapping = TagOfPosition;
        r.markFirst = 1;
        break;
    default: return false;
    }
    record = std::move(r);
    return true;
}

ProfileStateManager::ProfileStateManager(ControllerService& controller) : m_controller(controller) {}

ProfileStateManager::~ProfileStateManager() { ReleaseStates(); }

// The State constructor takes the button handlers and the model from the controller, so both must
// exist by now. Run this before Update, which uses m_wait and m_confirm without a null check.
void ProfileStateManager::Build()
{
    m_wait = std::make_unique<WaitState>(m_controller);
    m_confirm = std::make_unique<ConfirmPopupState>(m_controller);
    m_menu = std::make_unique<MenuState>(m_controller);
    m_subMenu = std::make_unique<SubMenuState>(m_controller);
    m_playerInfo = std::make_unique<PlayerInfoState>(m_controller);
    m_tutorial = std::make_unique<TutorialPlayerInfoState>(m_controller);
    m_nameEdit = std::make_unique<PlayerNameEditState>(m_controller);
    m_timeWindow = std::make_unique<MainWindowTimeState>(m_controller);
    m_tagWindow = std::make_unique<MainWindowTagState>(m_controller);
    m_notice = std::make_unique<NoticePopupState>(m_controller);
    m_titleList = std::make_unique<TitleListState>(m_controller);
    m_favouriteList = std::make_unique<FerroluneListState>(m_controller);
    m_history = std::make_unique<MatchHistoryState>(m_controller);
}

State* ProfileStateManager::GetState(int32_t pageId) const
{
    switch (pageId) {
    case Page::kPageTutorial: return m_tutorial.get();
    case Page::kPageTop: return m_menu.get();
    case Page::kPageEdit: return m_subMenu.get();
    case Page::kPageConfirm: return m_confirm.get();
    case Page::kPagePlayerInfo: return m_playerInfo.get();
    case Page::kPageNameEdit: return m_nameEdit.get();
    case Page::kPagePlayTime: return m_timeWindow.get();
    case Page::kPageTags: return m_tagWindow.get();
    case Page::kPageNotice: return m_notice.get();
    case Page::kPageTitles: return m_titleList.get();
    case Page::kPageCharacters: return m_favouriteList.get();
    case Page::kPageHistory: return m_history.get();
    case Page::kPageDay:
    case Page::kPageTimeFrom:
    case Page::kPageTimeTo:
    case Page::kPageTag1:
    case Page::kPageTag2:
    // One object serves all six pick-one pages, so the id it was made for must match; otherwise
    // the caller would get another page's list.
    case Page::kPageTag3: return m_popupItem && m_popupItemPage == pageId ? m_popupItem.get() : nullptr;
    default: return nullptr;
    }
}

bool ProfileStateManager::HasState(int32_t pageId) const
{
    // A pick-one page does not exist until it is activated, so GetState cannot answer for it;
    // m_wait shows that Build has run. kPageTags lies inside this id range but is a fixed page.
    if (pageId >= Page::kPageDay && pageId <= Page::kPageTag3 && pageId != Page::kPageTags)
        return m_wait != nullptr;
    return GetState(pageId) != nullptr;
}

void ProfileStateManager::PrepareState(int32_t pageId)
{
    if (pageId >= Page::kPageDay && pageId <= Page::kPageTag3 && pageId != Page::kPageTags) {
        PopupItemRecord record;
        // The model's profile pointer must be set before a pick-one page is activated.
        if (!MakePopupItemRecord(pageId, *m_controller.GetModel().profile, record))
            return;
        // The page left behind is never the one replaced: a pick-one page only returns to its
        // window.
        if (m_current == m_popupItem.get())
            m_current = nullptr;
        m_popupItem = std::make_unique<PopupItemState>(m_controller, std::move(record));
        m_popupItemPage = pageId;
    } else if (pageId == Page::kPageNotice) {
        ProfileScreenModel& model = m_controller.GetModel();
        m_notice->SetTexts(model.noticeMessage, model.noticeButtonText);
        // Taken out of the model and cleared, so one callback serves one notice. The lambda below
        // only adapts it to the notice page's signature.
        std::function<void()> callback = std::move(model.noticeCallback);
        model.noticeCallback = nullptr;
        if (callback)
            m_notice->SetCallback([callback](ControllerService&) { callback(); });
        else
            m_notice->SetCallback(nullptr);
    }
}

void ProfileStateManager::ActivatePage()
{
    const int32_t top = m_controller.GetTopPageId();
    // Leave comes before PrepareState, which may destroy the old pick-one page.
    if (m_current)
        m_current->Leave(0);
    PrepareState(top);
    if (State* next = GetState(top)) {
        // Switched before Enter, so if Enter activates a further page, that call leaves this one
        // properly.
        m_current = next;
        char text[32];
        std::snprintf(text, sizeof text, "page %d", int(top));
        m_controller.GetHost().Note(text);
        next->Enter();
    }
    // A newly activated page may be asked to leave again during an unwinding.
    stuck = 0;
}

void ProfileStateManager::Update()
{
    // This also holds up an unwinding, which goes on once the wait is over.
    if (m_wait->IsWaiting()) {
        m_wait->Update();
        return;
    }
    if (m_confirm->IsPopupActive()) {
        // While unwinding, the question is dropped and its callback is not called.
        if (returningToTop)
            m_confirm->Interrupt(0);
        else
            m_confirm->Update();
        return;
    }
    // A page that refuses is asked again next frame. One that pops itself in Interrupt changes the
    // top, so the next frame deals with the page below. When the target is on top, the handlers
    // are enabled again and that page still updates in this frame.
    if (returningToTop) {
        const int32_t top = m_controller.GetTopPageId();
        if (top == returnTarget) {
            returningToTop = 0;
            m_controller.GetHandlers().disabled = 0;
        } else if (!stuck && m_current && m_current->Interrupt(0) && m_controller.GetTopPageId() == top) {
            // The page agreed but leaves through a wait of its own: ask again only after
            // the next activation.
            stuck = 1;
        }
    }
    if (m_current)
        m_current->Update();
}

// Only sets the goal; Update does the work. The handlers stay disabled until the target page is on
// top, and a second request meanwhile changes nothing.
void ProfileStateManager::RequestReturnToTop()
{
    if (returningToTop)
        return;
    returningToTop = 1;
    returnTarget = Page::kPageTop;
    m_controller.GetHandlers().disabled = 1;
}

void ProfileStateManager::ReleaseStates()
{
    // Cleared first so that it never points to a destroyed page. The tutorial page alone gets a
    // Leave here, whether or not it was current. A second call finds only null pointers and does
    // nothing, so the destructor can follow an explicit release.
    m_current = nullptr;
    m_menu.reset();
    m_subMenu.reset();
    m_confirm.reset();
    m_wait.reset();
    m_playerInfo.reset();
    if (m_tutorial)
        m_tutorial->Leave(0);
    m_tutorial.reset();
    m_nameEdit.reset();
    m_timeWindow.reset();
    m_tagWindow.reset();
    m_popupItem.reset();
    m_notice.reset();
    m_titleList.reset();
    m_favouriteList.reset();
    m_history.reset();
}

} // namespace Scene::Profile
