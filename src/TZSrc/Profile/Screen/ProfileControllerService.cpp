/*
 * Builds, drives and tears down the objects behind the profile screen, and passes the pages'
 * requests on to them. Build makes the store before the model, because the model points into the
 * store's working copy, and ends by entering the first page. Each Update advances the store,
 * compares the online state with the last one seen, and then runs the state manager. PushPage and
 * PopPage change just the stack; ActivatePage is the separate call that makes the state manager
 * act on it.
 */
#include "TZSrc/Profile/Screen/ProfileControllerService.h"

#include <cstdio>

#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileState.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"
#include "TZSrc/Profile/ScrollingNameText.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "TZSrc/UI/OutGameUtility.h"

namespace Scene::Profile {

// The unique_ptr calls this for a non-null plate, so no check is needed. Release has to come
// before the delete, as it works on the live plate.
void ControllerService::PlateDeleter::operator()(TitlePlate* plate) const
{
    plate->Release();
    delete plate;
}

ControllerService::ControllerService(ProfileScreenHost& host) : m_host(host) {}

ControllerService::~ControllerService() { Release(); }

void ControllerService::Build()
{
    m_handlers = std::make_unique<ProfileButtonHandlers>();
    m_handlers->disabled = 1;
    m_store = std::make_unique<Store>();
    m_store->CreateOnlineBlocks();
    m_store->Load();
    m_model = std::make_unique<ProfileScreenModel>();
    // This points into the store rather than copying, so a page that writes through the model
    // changes the working copy itself.
    m_model->profile = &m_store->GetWorkingCopy();
    m_model->useProfileNames = IsSaveOption22Off() ? 1 : 0;
    const SystemData* record = GetSystemData();
    FormatNumberWithCommas(m_model->amountText, record ? int64_t(record->pointRecord.secondAmount) : 0);
    m_states = std::make_unique<ProfileStateManager>(*this);
    m_states->Build();
    // Reads the title id through the model, so the model's profile pointer must be set by now.
    RefreshTitlePlate();
    m_nameText = std::make_unique<ScrollingNameText>(kNameTextWidth);
    // Starting from the present state keeps a screen built offline from unwinding in its first
    // Update.
    m_wasOnline = IsOnline() ? 1 : 0;
    m_pages.push_back(kPageTop);
    ActivatePage();
}

void ControllerService::Update()
{
    if (!IsBuilt())
        return;
    m_store->Update();
    if (IsOnline()) {
        m_wasOnline = 1;
    } else if (m_wasOnline) {
        // Reached on the change from online to offline. Clearing m_wasOnline below makes one loss
        // give one request, not one per frame.
        m_states->RequestReturnToTop();
        m_wasOnline = 0;
    }
    m_states->Update();
    if (m_titlePlate && m_model->profile->titleId != -1)
        m_titlePlate->Update();
}

// Works on a screen that was never built or was already released, since each pointer is tested
// before use. The states are given up before the handler table they refer to.
void ControllerService::Release()
{
    if (m_handlers)
        m_handlers->ClearAll();
    if (m_store)
        m_store->ReleaseOnline();
    if (m_states)
        m_states->ReleaseStates();
    m_states.reset();
    m_handlers.reset();
    m_store.reset();
    m_titlePlate.reset();
    m_nameText.reset();
    m_model.reset();
    m_pages.clear();
}

bool ControllerService::PushPage(int32_t pageId)
{
    if (pageId == kPageNone)
        return false;
    if (!IsPageBuilt(pageId)) {
        RefuseUnbuiltPage(pageId);
        return false;
    }
    // With page 2 on top, pushing 4 records 2 as the previous page and leaves the stack as 2, 4.
    m_previousPage = GetTopPageId();
    m_pages.push_back(pageId);
    return true;
}

void ControllerService::PopPage()
{
    if (m_pages.empty())
        return;
    // Popping 4 from 2, 4 records 4 as the previous page. Popping the last page leaves
    // GetTopPageId at kPageNone.
    m_previousPage = GetTopPageId();
    m_pages.pop_back();
}

void ControllerService::ActivatePage() { m_states->ActivatePage(); }

void ControllerService::RequestReturnToTop() { m_states->RequestReturnToTop(); }

bool ControllerService::IsPageBuilt(int32_t pageId) const { return m_states && m_states->HasState(pageId); }

void ControllerService::RefuseUnbuiltPage(int32_t pageId)
{
    PlaySound(kSoundRefused);
    // Page 3 gives bit 8, so a second refusal sounds the buzzer without a note. An id outside 0-31
    // gives 0 and is noted each time.
    const uint32_t bit = pageId >= 0 && pageId < 32 ? 1u << pageId : 0;
    if (bit != 0 && (m_unbuiltNoted & bit) != 0)
        return;
    m_unbuiltNoted |= bit;
    char text[96];
    std::snprintf(text, sizeof text, "page %d has no state; the screen stays", int(pageId));
    m_host.Note(text);
}

void ControllerService::SetEvent(int32_t bit, int32_t param)
{
    if (bit < 0 || bit >= kEventBits) {
        WriteAssertLog("invalid bitset position %d", int(bit));
        return;
    }
    m_model->events |= 1u << bit;
    // A zero leaves the earlier parameter standing: SetEvent(1, 4) and then SetEvent(2, 0) give
    // events 6 with parameter 4.
    if (param != 0)
        m_model->eventParam = uint8_t(param);
}

void ControllerService::ClearEvents()
{
    m_model->events = 0;
    m_model->eventParam = 0;
}

bool ControllerService::IsEvent(int32_t bit) const
{
    return bit >= 0 && bit < kEventBits && (m_model->events & (1u << bit)) != 0;
}

uint8_t ControllerService::MoveCursor(uint8_t cursor, int32_t delta, int32_t lo, int32_t hi)
{
    m_model->previousCursor = cursor;
    // The sum is made in 32 bits, so cursor 0 moved by -1 reaches the wrap as -1 and not as 255;
    // within 0..2 it becomes 2.
    return uint8_t(WrapIndex(int32_t(cursor) + delta, lo, hi));
}

void ControllerService::SetTitleId(int32_t titleId)
{
    m_model->profile->titleId = int16_t(titleId);
    RefreshTitlePlate();
}

void ControllerService::RefreshTitlePlate()
{
    // The old plate goes before a new one is made, and title id -1 leaves none.
    m_titlePlate.reset();
    const int32_t titleId = m_model->profile->titleId;
    if (titleId != -1)
        m_titlePlate.reset(CreateTitlePlate(titleId));
}

void ControllerService::SetFooterGuides(const FooterGuide* guides, size_t count) { m_host.SetFooterGuides(guides, count); }

void ControllerService::SpeakDefault()
{
    // The tutorial skips all of this, so input and m_spokeDefault stay as they were and a later
    // call can still do the work.
    if (GetTopPageId() == kPageTutorial)
        return;
    m_handlers->disabled = 0;
    m_host.Speak("GC_Profile_Default", 0);
    m_spokeDefault = 1;
}

void ControllerService::Speak(const char* textId) { m_host.Speak(textId, 0); }

void ControllerService::PlaySound(const char* cue) { m_host.PlaySound(cue); }

// Also false before Build and after Release, when there is no store to ask.
bool ControllerService::IsOnline() const
{
    const Scene::Common::Online::game_OnlineAssist* assist = m_store ? m_store->GetAssist() : nullptr;
    return assist != nullptr && assist->online != 0;
}

int32_t ControllerService::GetCurrentCursor() const
{
    const State* current = m_states ? m_states->GetCurrent() : nullptr;
    return current ? current->GetCursor() : 0;
}

int32_t ControllerService::GetListMode() const
{
    const State* current = m_states ? m_states->GetCurrent() : nullptr;
    return current ? current->GetListMode() : 0;
}

} // namespace Scene::Profile
