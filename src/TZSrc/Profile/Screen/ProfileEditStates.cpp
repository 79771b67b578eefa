/*
 * Runs the profile's small edit pages, which are states on the controller's page stack. A page
 * sets up its handlers or popup in Enter and follows it in Update; the name, pick-one and notice
 * pages leave through PopPage and then ActivatePage, so that the page below runs again. The
 * play-time and tag windows share one class, which keeps its cursor in the model and puts the page
 * id of the chosen row in nextPage. The pick-one page writes its result through the target pointer
 * of its record.
 */
#include "TZSrc/Profile/Screen/ProfileEditStates.h"

#include <cstdio>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"

namespace Scene::Profile {

namespace {

using C = ControllerService;
namespace ui = Scene::Common::UI;

constexpr int32_t kEditGlyphDecide = 0, kEditGlyphBack = 2;
// Both are non-zero because SetEvent ignores a parameter of 0 and would leave the earlier one in
// place.
constexpr int32_t kEditParamMoved = 1, kEditParamDecided = 2;
// The pick-one list's group kind: one item on at a time.
constexpr int32_t kEditGroupKindOne = ui::kToggleBgm;

// Null gives an empty string, and text too long for the buffer is cut, with its terminator kept.
void CopyEditText(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text ? text : ""); }

} // namespace

// ---- The player name -------------------------------------------------------------------

PlayerNameEditState::PlayerNameEditState(ControllerService& controller) : State(controller) {}

void PlayerNameEditState::Enter()
{
    State::Enter();
    // Comes after State::Enter so that nothing the base puts in the table stays active beside the
    // keyboard.
    m_handlers.ClearAll();
    if (PlayerNameEntry* entry = m_controller.GetStore().GetNameEntry())
        entry->OpenForChange(m_model.profile->name);
}

void PlayerNameEditState::Update()
{
    PlayerNameEntry* entry = m_controller.GetStore().GetNameEntry();
    // The entry's Update returns true when it has finished, the reverse of the popups below, where
    // true means still open. A missing entry counts as finished, so the page closes instead of
    // hanging.
    if (entry != nullptr && !entry->Update())
        return;
    m_controller.SetEvent(ProfileEvent::kCard, 0);
    m_controller.PopPage();
    m_controller.ActivatePage();
}

// Stops the entry but does not pop the page, so the stack is left to the caller.
bool PlayerNameEditState::Interrupt(int32_t)
{
    if (PlayerNameEntry* entry = m_controller.GetStore().GetNameEntry())
        entry->Abort();
    return true;
}

// ---- The play-time and tag windows ---------------------------------------------------------

PlayStyleWindowState::PlayStyleWindowState(ControllerService& controller, bool tags)
    : State(controller), isTagWindow(tags),
      rows{tags ? C::kPageTag1 : C::kPageDay, tags ? C::kPageTag2 : C::kPageTimeFrom,
           tags ? C::kPageTag3 : C::kPageTimeTo},
      selectedPage(0)
{
}

// Returns a reference into the model, so moving the cursor writes straight to it and the position
// outlasts a visit to the page.
uint8_t& PlayStyleWindowState::Cursor() const { return isTagWindow ? m_model.tagCursor : m_model.timeCursor; }

int32_t PlayStyleWindowState::GetCursor() const { return Cursor(); }

void PlayStyleWindowState::Enter()
{
    if (isTagWindow)
        m_controller.SetFooterGuides({{"GB_Return", kEditGlyphBack}, {"GB_EditTag", kEditGlyphDecide}});
    else
        m_controller.SetFooterGuides({{"GB_Return", kEditGlyphBack}, {"GB_Edit", kEditGlyphDecide}});
    // The base empties the handler table, so the slots below have to be filled after this call.
    State::Enter();
    m_model.windowKind = isTagWindow ? 1 : 0;
    m_handlers.onDecide = [this] { OnDecide(); };
    ProfileButtonHandlers::Direction move = [this](int16_t direction, bool newlyPressed) {
        MoveCursor(direction, newlyPressed);
    };
    if (isTagWindow)
        m_handlers.onVertical = std::move(move);
    else
        m_handlers.onHorizontal = std::move(move);
    m_controller.SetEvent(ProfileEvent::kCard, 0);
}

void PlayStyleWindowState::MoveCursor(int16_t direction, bool newlyPressed)
{
    uint8_t& cursor = Cursor();
    // A held key stops at either end while a fresh press wraps. At cursor 2, moving +1 as a repeat
    // does nothing, but as a new press it goes to 0.
    if (!newlyPressed && ((cursor == 0 && direction < 0) || (cursor >= kItems - 1 && direction > 0)))
        return;
    cursor = m_controller.MoveCursor(cursor, direction, 0, kItems - 1);
    selectedPage = rows[cursor % kItems];
    m_controller.SetEvent(ProfileEvent::kCard, kEditParamMoved);
    m_controller.PlaySound(C::kSoundCursor);
}

void PlayStyleWindowState::Update()
{
    // Set before the base update, so a decision handled there finds the row under the cursor. Tag
    // cursor 1 gives page 12, time cursor 1 gives page 8.
    nextPage = rows[Cursor() % kItems];
    State::Update();
}

void PlayStyleWindowState::OnDecide()
{
    m_controller.SetEvent(ProfileEvent::kCard, kEditParamDecided);
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kDecideFrames);
    // The base's decision runs once the wait is over. The call is qualified because a plain
    // OnDecide would come back here and start another wait.
    wait.ExitStay([this] { State::OnDecide(); });
    // Keeps further presses from acting during the wait. Emptying the table from inside one of its
    // own callbacks works because Dispatch runs a copy.
    m_handlers.ClearAll();
    m_controller.PlaySound(C::kSoundDecide);
}

// Goes the same way as the back key, and unlike the other pages here it returns false.
bool PlayStyleWindowState::Interrupt(int32_t)
{
    OnBack();
    return false;
}

// ---- The pick-one popup page -----------------------------------------------------------

std::vector<ui::ToggleGroupDesc> BuildPopupItemGroups(const PopupItemRecord& record)
{
    std::vector<ui::ToggleGroupDesc> groups;
    // Without a target this is -1, which turns no item on, since entries of value -1 take the
    // unknown branch below.
    const int32_t current = record.target ? int32_t(*record.target) : -1;
    // Runs on across the groups instead of restarting: with counts 3 and 4, the second group's
    // first item is at position 3.
    int32_t position = 0;
    for (size_t g = 0; g < record.groupCount && g < record.itemCounts.size(); ++g) {
        ui::ToggleGroupDesc group;
        group.kind = kEditGroupKindOne;
        if (record.groupNameFormat[0] != '\0')
            std::snprintf(group.title, sizeof group.title, record.groupNameFormat, int(g + 1));
        for (int32_t i = 0; i < record.itemCounts[g]; ++i, ++position) {
            const int32_t p = record.firstValue + position;
            const int32_t value = record.mapping ? record.mapping(p) : p;
            ui::ToggleButtonDesc item;
            // The list's first item leads its group (the tag lists' "no tag").
            if (i == 0 && record.markFirst == 1)
                item.style = 1;
            if (value == -1) {
                CopyEditText(item.label, sizeof item.label, "KIV_Unknown");
                item.selectable = false;
            } else {
                // The format is the record's own (a text id with one number), never outside text.
                std::snprintf(item.label, sizeof item.label, record.itemTextFormat, int(value));
                item.initialOn = value == current;
            }
            // Compared with the index inside the group, so each group that is long enough gets its
            // own default item.
            item.defaultOn = i == record.cursorItem;
            group.buttons.push_back(item);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

PopupItemState::PopupItemState(ControllerService& controller, PopupItemRecord record)
    : State(controller), m_record(std::move(record))
{
}

PopupItemState::~PopupItemState()
{
    if (m_popup)
        m_popup->Release();
}

void PopupItemState::Enter()
{
    State::Enter();
    // The popup takes the back key itself.
    m_handlers.onBack = nullptr;
    // The pointer is not cleared when the page closes, so a popup from an earlier visit may still
    // be held here.
    if (m_popup)
        m_popup->Release();
    m_popup = m_controller.GetHost().CreateItemPopup();
    if (m_popup)
        m_popup->Open(m_record.headerTextId, BuildPopupItemGroups(m_record));
}

void PopupItemState::Update()
{
    // Without a popup the page falls through and closes at once, leaving the value alone.
    if (m_popup && m_popup->Update())
        return;
    if (m_popup && m_popup->IsDecided()) {
        int32_t position = m_popup->GetDecidedIndex();
        const int32_t group = m_popup->GetDecidedGroup();
        // Adds the sizes of the groups before the decided one: with counts 3 and 4, index 2 in
        // group 1 becomes position 5.
        for (int32_t g = 0; g < group && size_t(g) < m_record.itemCounts.size(); ++g)
            position += m_record.itemCounts[size_t(g)];
        const int32_t value = m_record.mapping ? m_record.mapping(position) : position;
        // An unknown entry can not be decided; should one be reported, the value stays.
        if (value >= 0 && m_record.target)
            *m_record.target = uint8_t(value);
    }
    // The value is written before this, so the page below is entered with the new one in place.
    m_controller.PopPage();
    m_controller.ActivatePage();
}

// Drops the popup without taking a value, and leaves popping the page to the caller.
bool PopupItemState::Interrupt(int32_t)
{
    if (m_popup)
        m_popup->Release();
    return true;
}

// ---- The notice page -----------------------------------------------------------------------

NoticePopupState::NoticePopupState(ControllerService& controller) : State(controller) {}

NoticePopupState::~NoticePopupState()
{
    if (m_popup)
        m_popup->Release();
}

// The texts are copied, so the caller's strings need not live on; each is cut at 63 characters.
// Call this before the page is entered, because Enter hands the texts to the popup.
void NoticePopupState::SetTexts(const char* messageId, const char* buttonId)
{
    CopyEditText(m_message, sizeof m_message, messageId);
    CopyEditText(m_button, sizeof m_button, buttonId);
}

void NoticePopupState::Enter()
{
    State::Enter();
    if (m_popup)
        m_popup->Release();
    m_popup = m_controller.GetHost().CreatePopup(ConfirmPopupState::kKindMessage);
    if (!m_popup)
        return;
    m_popup->SetButtonText(m_button);
    m_popup->Open(m_message);
}

void NoticePopupState::Update()
{
    // Finish is reached from here just in the frame where an active popup's Update returns false,
    // so one closing is not handled twice.
    if (!m_popup || !m_popup->IsActive())
        return;
    if (m_popup->Update())
        return;
    Finish();
}

// The page leaves the stack before the callback runs, so a page the callback pushes lands on the
// page below and is not popped by this notice.
void NoticePopupState::Finish()
{
    m_controller.PopPage();
    m_controller.ActivatePage();
    // Taken out first: the callback may open the next notice.
    const Callback callback = std::move(m_onClosed);
    // A moved-from std::function has no specified content, so it is emptied explicitly. Doing so
    // before the call preserves a callback set for a following notice.
    m_onClosed = nullptr;
    if (callback)
        callback(m_controller);
}

// Unlike the pick-one page, an open notice pops itself here through Finish.
bool NoticePopupState::Interrupt(int32_t)
{
    if (m_popup && m_popup->IsActive()) {
        m_popup->Release();
        Finish();
    }
    return true;
}

} // namespace Scene::Profile
