/*
 * Runs the four-slot custom page: Input clears the refresh flags, then sends the step to slot
 * select, the fix button, swap mode or editing by m_subState and m_ready. m_games holds a slot's
 * committed game while its selector shows the one being browsed; the two part during an edit and
 * meet again when EndEditing keeps or cancels it. A slot's rule set and focus flag travel with its
 * game in swaps. Setup must come before input, because it creates the rule sets the handlers
 * dereference; Release undoes it. Handlers report back through pageState, and through nextPage as
 * well when the page is left.
 */
#include "TZSrc/Scene/LocalMatchMenu/CustomSelectPage.h"

#include <utility>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace Scene::LocalMatchMenu {

namespace {

using W = LocalMatchMenuWork;
using Common::UI::ListCursor;

constexpr int32_t kRandomStream = 0;
// Game types in display order: Run, Basket, Dodge (Redorore), Didaz.
constexpr int32_t kDisplayTypes[4] = {1, 3, 2, 4};
constexpr const char* kOrdinals[CustomSelectPage::kSlots] = {"GC_CustomSelect_First", "GC_CustomSelect_Second",
                                                              "GC_CustomSelect_Third", "GC_CustomSelect_Fourth"};
// Guide-row actions.
constexpr int32_t kActionLeave = 18;
constexpr int32_t kActionSwap = 22;

// 0, the mark of an empty slot, fails this test just like an unknown number.
bool IsGameType(int32_t type) { return type >= 1 && type <= 4; }

} // namespace

CustomSelectPage::CustomSelectPage() = default;
CustomSelectPage::~CustomSelectPage() { Release(); }

// Turns a game type into an index of the slot's selector list, so it must agree with the item
// lists given in Setup. Slots 1-3 begin with the empty entry and their games start at 1; slot 0
// lacks that entry and is one lower. Type 3 stands second in display order: position 2 in slots
// 1-3, position 1 in slot 0. Type 0 gives 0 in slots 1-3 but -1 in slot 0, which matches no entry.
int32_t CustomSelectPage::SelectorPositionOf(int32_t slot, int32_t gameType)
{
    int32_t position = 0;   // the empty entry
    for (int32_t i = 0; i < 4; ++i)
        if (kDisplayTypes[i] == gameType)
            position = i + 1;
    return slot == 0 ? position - 1 : position;
}

const char* CustomSelectPage::OrdinalText(int32_t slot) { return slot >= 0 && slot < kSlots ? kOrdinals[slot] : nullptr; }

int32_t CustomSelectPage::GetGame(int32_t slot) const { return slot >= 0 && slot < kSlots ? m_games[slot] : 0; }
int32_t CustomSelectPage::GetRefresh(int32_t slot) const { return slot >= 0 && slot < kSlots ? m_refresh[slot] : 0; }
int32_t CustomSelectPage::GetOrder(int32_t place) const { return place >= 0 && place < kSlots ? m_order[place] : 0; }

int32_t CustomSelectPage::GetSelectorGame(int32_t slot) const
{
    return slot >= 0 && slot < kSlots ? m_gameSelectors[slot].CurrentItem() : 0;
}

int32_t CustomSelectPage::GetOnGameSelector(int32_t slot) const
{
    // A slot out of range reads as focused on its selector, unlike the neighbouring number
    // readers, which give 0.
    return slot >= 0 && slot < kSlots ? m_onGameSelector[slot] : 1;
}

int32_t CustomSelectPage::GetRuleKey(int32_t slot, int32_t rule) const
{
    // The rule set is null before Setup and after Release. The committed game is used here, so
    // while an edit browses another game this still reports a rule of the old one.
    if (slot < 0 || slot >= kSlots || !m_ruleSets[slot] || m_games[slot] == 0)
        return 0;
    return m_ruleSets[slot]->CurrentKey(m_games[slot], rule);
}

Common::UI::game_ElementList* CustomSelectPage::FocusedRuleList()
{
    if (!m_ruleSets[m_cursor])
        return nullptr;
    // Goes by the selector, not m_games: during an edit the list on show belongs to the browsed
    // game, which is not committed yet.
    return m_ruleSets[m_cursor]->List(GetSelectorGame(m_cursor));
}

// ---- Set-up ----------------------------------------------------------------------------------

void CustomSelectPage::Setup(const MenuFrame& frame)
{
    // Lets go of an earlier set-up first; on a fresh page m_built is false and this does nothing.
    Release();
    m_frame = frame;
    m_guideRow.Clear();
    m_guideRow.SetPosition({81.667f, 128.0f});
    m_guideRow.SetSpacing(0.0f, 0.5f);
    m_guideRow.SetAlign(10);
    GuideRowNormal();
    m_cursor = 0;
    m_swapSource = -1;
    m_subState = kSubSelect;
    m_ready = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        ListCursor& selector = m_gameSelectors[slot];
        if (slot == 0)
            selector.SetItems({1, 3, 2, 4});
        else
            selector.SetItems({0, 1, 3, 2, 4});
        selector.mode = ListCursor::kHorizontal;
        selector.wrap = 1;
        selector.onChanged = [](int32_t from, int32_t to) {
            if (from != to)
                PlaySeCursor();
        };
        m_ruleSets[slot] = std::make_unique<UI::CustomRuleSet>();
        m_ruleSets[slot]->Create(frame.footer);
        m_ruleSets[slot]->Build();
        m_onGameSelector[slot] = 1;
        m_order[slot] = slot;
        m_refresh[slot] = 0;
    }
    // Needs the selectors' items and the built rule sets from the loop above, since it positions
    // the former and sets keys in the latter.
    RestoreFromGameState();

    m_fixButton.Initialize(true);
    m_fixButton.Setup("GB_FixGame", 1, 4, 0);
    m_fixButton.SetAnchor(1.0f, 0.5f);
    m_fixButton.SetPivot(1.0f, 0.5f);
    m_fixButton.SetFixedWidth(429.333f);
    m_fixButton.UpdateLayout();

    m_cursorFrame.Initialize(true);
    m_cursorFrame.Setup(378.667f, 85.333f);
    m_cursorFrame.SetAnchor(0.5f, 0.5f);
    m_cursorFrame.SetPivot(0.5f, 0.5f);
    m_cursorFrame.SaveState(true);
    m_cursorFrame.PlayClip(kFramePick, false);
    m_built = true;
}

void CustomSelectPage::RestoreFromGameState()
{
    // A reference, not a copy: the defaults filled in below are written into the game state
    // itself, and the key loop then reads them from there like stored values.
    GameEventRules& last = GetGameState()->eventRules[1];
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        int32_t type = last.gameTypes[slot];
        // A stored type this page cannot show restores the slot empty; slot 0 is never
        // empty and starts on the race with its default rules.
        if (!IsGameType(type))
            type = 0;
        // Example: a stored type 7 becomes 0 and leaves slot 2 empty, but in slot 0 it becomes 1
        // and the stored rules of that slot are replaced by the defaults of type 1.
        if (slot == 0 && type == 0) {
            type = 1;
            for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule)
                last.rules[0][rule] = GameState::GetDefaultMatchRule(type, rule);
        }
        m_games[slot] = type;
        SetSelectorGame(slot, type);
        for (int32_t rule = 0; rule < GameState::GetRuleCount(type); ++rule)
            m_ruleSets[slot]->SetKey(type, rule, last.rules[slot][rule]);
    }
}

void CustomSelectPage::SetSelectorGame(int32_t slot, int32_t gameType)
{
    m_gameSelectors[slot].SetPosition(SelectorPositionOf(slot, gameType));
}

void CustomSelectPage::Release()
{
    // Setup sets m_built as its last step, so a second Release, or the destructor after one, ends
    // here.
    if (!m_built)
        return;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // The callback goes first, so that emptying the list cannot play the cursor sound.
        m_gameSelectors[slot].onChanged = nullptr;
        m_gameSelectors[slot].SetItems({});
        m_ruleSets[slot].reset();
    }
    m_fixButton.Initialize(true);
    m_cursorFrame.Initialize(true);
    m_guideRow.Reset();
    m_built = false;
}

void CustomSelectPage::Open()
{
    // The flags stay up until the next Input clears them, so the slots read as changed once after
    // the page opens.
    for (int32_t& flag : m_refresh)
        flag = 1;
    if (m_frame.header)
        m_frame.header->PushImage("Local_HeaderSubText_00.hip");
    // Cursor and button focus are kept from before; Setup resets them, Open does not. The footer
    // therefore has to follow m_ready.
    if (m_ready)
        FooterSetB();
    else
        FooterSetA();
    m_frame.Say("GC_CustomSelect_Idle");
}

// ---- Footer and guide row --------------------------------------------------------------------

void CustomSelectPage::FooterSetA()
{
    // Remove is offered only off slot 0, in line with InputSlots. The choice depends on m_cursor,
    // so the cursor must be moved before this is called.
    if (m_cursor != 0)
        m_frame.SetGuides({{"GB_Remove", 12}, {"GB_Return", 2}, {"GB_Decide", 0}});
    else
        m_frame.SetGuides({{"GB_Return", 2}, {"GB_Decide", 0}});
}

void CustomSelectPage::FooterSetB() { m_frame.SetGuides({{"GB_Return", 2}, {"GB_Decide", 0}}); }

void CustomSelectPage::GuideRowNormal()
{
    m_guideRow.Clear();
    m_guideRow.AddGuide("GB_Leave", kActionLeave, 0);
    m_guideRow.AddGuide("GB_Swap", kActionSwap, 0);
    m_guideRow.Layout();
}

// ---- Input -----------------------------------------------------------------------------------

bool CustomSelectPage::Input(int32_t& nextPage, int32_t& pageState)
{
    // A refresh flag lives for one step: whatever the handlers below raise can be read until the
    // next call.
    for (int32_t& flag : m_refresh)
        flag = 0;
    // Stays false for the changes into and out of swap mode; those alter pageState but keep the
    // page.
    bool handedOver = false;
    switch (m_subState) {
    case kSubSelect:
        if (m_ready)
            InputFixButton(nextPage, pageState, handedOver);
        else
            InputSlots(nextPage, pageState, handedOver);
        break;
    case kSubSwap:
        if (!m_ready)
            InputSwap(pageState);
        break;
    case kSubEdit:
        InputEdit();
        break;
    }
    return handedOver;
}

void CustomSelectPage::LeaveForTeamSelect(int32_t& nextPage, int32_t& pageState)
{
    nextPage = W::kPageTeamSelect;
    pageState = W::kStateLeaveOrSwitch;
    m_frame.Wait(W::kWaitLeave);
    ShowLoadingFade();
    PlaySeConfirm();
    m_fixButton.PlayCommonAnimation(kAnimSelect, false);
}

void CustomSelectPage::BackToEventPage(int32_t& nextPage, int32_t& pageState)
{
    nextPage = W::kPageEvent;
    pageState = W::kStateSwitch;
    m_frame.Wait(W::kWaitBeforeSwitch);
    PlaySeDecide();
}

void CustomSelectPage::LeaveFixButton()
{
    // Callers set m_cursor beforehand, because clearing m_ready makes that slot the focused one.
    m_ready = 0;
    PlaySeCursor();
    m_cursorFrame.PlayClip(kFrameIn, false);
    m_fixButton.PlayCommonAnimation(kAnimOut, false);
    m_frame.Say("GC_CustomSelect_Idle");
}

void CustomSelectPage::FocusFixButton()
{
    m_ready = 1;
    m_fixButton.PlayCommonAnimation(kAnimIn, false);
    m_frame.Say("GC_CustomSelect_Ready");
    FooterSetB();
}

void CustomSelectPage::InputFixButton(int32_t& nextPage, int32_t& pageState, bool& handedOver)
{
    if (IsMenuKeyTrigger(kKeyDecide) || IsMenuKeyTrigger(kKeyStart)) {
        LeaveForTeamSelect(nextPage, pageState);
        handedOver = true;
    } else if (IsMenuKeyTrigger(kKeyBack)) {
        BackToEventPage(nextPage, pageState);
        handedOver = true;
    } else if (IsMenuKeyTrigger(kKeyRandom)) {
        RandomFill();
        PlaySeConfirm();
    } else if (IsMenuKeyTrigger(kKeySwap)) {
        EnterSwapMode(pageState);
    } else if (IsMenuKeyRepeat(kKeyUp)) {
        // The button lies between slot 3 and slot 0 in a ring, so up enters at the last slot and
        // down at the first. Up also accepts a held key, while down needs a fresh press: holding
        // down from the slots comes to rest on the button.
        m_cursor = kSlots - 1;
        LeaveFixButton();
        FooterSetA();
    } else if (IsMenuKeyTrigger(kKeyDown)) {
        m_cursor = 0;
        LeaveFixButton();
        FooterSetB();
    }
}

void CustomSelectPage::InputSlots(int32_t& nextPage, int32_t& pageState, bool& handedOver)
{
    if (IsMenuKeyTrigger(kKeyDecide)) {
        StartEditing();
    } else if (IsMenuKeyTrigger(kKeyBack)) {
        BackToEventPage(nextPage, pageState);
        handedOver = true;
    } else if (IsMenuKeyTrigger(kKeyRandom)) {
        RandomFill();
        PlaySeConfirm();
    } else if (IsMenuKeyTrigger(kKeyRemove)) {
        // Slot 0 must keep a game, so the key does nothing there. Elsewhere the focus also returns
        // to the selector, since the empty entry has no rule rows to stand on. The rule values
        // stay in the rule set.
        if (m_cursor != 0) {
            m_games[m_cursor] = 0;
            SetSelectorGame(m_cursor, 0);
            m_onGameSelector[m_cursor] = 1;
            PlaySeDecide();
        }
    } else if (IsMenuKeyTrigger(kKeySwap)) {
        EnterSwapMode(pageState);
    } else if (IsMenuKeyTrigger(kKeyStart)) {
        m_ready = 1;
        LeaveForTeamSelect(nextPage, pageState);
        handedOver = true;
    } else if (IsMenuKeyRepeat(kKeyUp)) {
        // A held up key stops at slot 0; going on to the button takes a fresh press. Without this,
        // holding up would circle through the button and slot 3 without end.
        if (m_cursor == 0 && !IsMenuKeyTrigger(kKeyUp))
            return;
        if (m_cursor == 0) {
            FocusFixButton();
        } else {
            --m_cursor;
            FooterSetA();
        }
        m_cursorFrame.PlayClip(kFrameIn, false);
        PlaySeCursor();
    } else if (IsMenuKeyRepeat(kKeyDown)) {
        if (m_cursor == kSlots - 1) {
            FocusFixButton();
        } else {
            ++m_cursor;
            FooterSetA();
        }
        m_cursorFrame.PlayClip(kFrameIn, false);
        PlaySeCursor();
    }
}

// ---- Swap mode -------------------------------------------------------------------------------

void CustomSelectPage::EnterSwapMode(int32_t& pageState)
{
    // Must be read before m_ready is cleared below; it decides whether the cursor has to be placed
    // on slot 0.
    const bool fromFixButton = m_ready != 0;
    m_subState = kSubSwap;
    m_ready = 0;
    pageState = W::kStateSwapEntered;
    // Starts the record of this stay: m_order[place] names the slot that stood there on entry,
    // which is what UndoSwaps works from.
    for (int32_t i = 0; i < kSlots; ++i)
        m_order[i] = i;
    PlaySeConfirm();
    m_fixButton.PlayCommonAnimation(kAnimInvalid, false);
    m_frame.Say("GC_CustomSelect_Swap_Src");
    if (fromFixButton)
        m_cursor = 0;
    FooterSetB();
    m_guideRow.Clear();
    // The guide has a new text but the same action as before: the key that opened the mode also
    // completes it.
    m_guideRow.AddGuide("GB_Completion", kActionSwap, 0);
    m_guideRow.Layout();
}

void CustomSelectPage::FinishSwapStay(int32_t& pageState)
{
    // Resetting the record makes the new arrangement final. m_subState remains kSubSwap here; it
    // goes back to slot select when the menu calls CloseSwapMode.
    for (int32_t i = 0; i < kSlots; ++i)
        m_order[i] = i;
    pageState = W::kStateSwapClosed;
    m_frame.Wait(1);
    FooterSetA();
    GuideRowNormal();
    m_frame.Say("GC_CustomSelect_Idle");
}

void CustomSelectPage::CloseSwapMode()
{
    m_subState = kSubSelect;
    m_ready = 0;
    m_fixButton.PlayCommonAnimation(kAnimValid, false);
}

// Works in two stages told apart by m_swapSource: below 0 a decide picks the source, otherwise a
// decide picks the destination. Back undoes one stage at a time, first dropping the source, then
// leaving the mode. The handled keys return early, so the cursor does not move in the same step.
void CustomSelectPage::InputSwap(int32_t& pageState)
{
    if (m_swapSource < 0) {
        if (IsMenuKeyTrigger(kKeyDecide)) {
            m_swapSource = m_cursor;
            m_frame.Say("GC_CustomSelect_Swap_Dst");
            PlaySeConfirm();
            return;
        }
        if (IsMenuKeyTrigger(kKeyBack)) {
            m_subState = kSubSelect;
            PlaySeDecide();
            // Cancelling puts the slots back and closes the mode right here, with pageState
            // untouched; the keeping path goes through FinishSwapStay and CloseSwapMode instead.
            UndoSwaps();
            m_fixButton.PlayCommonAnimation(kAnimValid, false);
            FooterSetA();
            GuideRowNormal();
            m_frame.Say("GC_CustomSelect_Idle");
            return;
        }
        if (IsMenuKeyTrigger(kKeySwap)) {
            PlaySeConfirm();
            FinishSwapStay(pageState);
            return;
        }
    } else {
        if (IsMenuKeyTrigger(kKeyDecide)) {
            const int32_t source = m_swapSource;
            SwapSlots(source, m_cursor);
            // The source is let go even if SwapSlots refused the pair, so the next decide picks a
            // new source.
            m_swapSource = -1;
            m_frame.Say("GC_CustomSelect_Swap_Src");
            PlaySeConfirm();
            return;
        }
        if (IsMenuKeyTrigger(kKeyBack)) {
            // The flag must be raised while m_swapSource still holds the slot; after the next line
            // the index is -1.
            m_refresh[m_swapSource] = 1;
            m_swapSource = -1;
            m_frame.Say("GC_CustomSelect_Swap_Src");
            PlaySeDecide();
            return;
        }
        if (IsMenuKeyTrigger(kKeySwap)) {
            PlaySeConfirm();
            m_refresh[m_swapSource] = 1;
            m_swapSource = -1;
            FinishSwapStay(pageState);
            return;
        }
    }
    if (IsMenuKeyRepeat(kKeyUp)) {
        if (m_cursor == 0 && !IsMenuKeyTrigger(kKeyUp))
            return;
        // Adding kSlots keeps the remainder from going negative: from slot 0 this gives (0 + 4 -
        // 1) % 4 = 3. The button takes no part in this ring, and a held key stops at either end.
        m_cursor = (m_cursor + kSlots - 1) % kSlots;
        PlaySeCursor();
        m_cursorFrame.PlayClip(kFrameIn, false);
    } else if (IsMenuKeyRepeat(kKeyDown)) {
        if (m_cursor == kSlots - 1 && !IsMenuKeyTrigger(kKeyDown))
            return;
        m_cursor = (m_cursor + 1) % kSlots;
        PlaySeCursor();
        m_cursorFrame.PlayClip(kFrameIn, false);
    }
}

void CustomSelectPage::SwapSlots(int32_t c, int32_t d)
{
    // Slot 0 never takes an empty slot, and a slot does not swap with itself.
    if (c == d || (c == 0 && m_games[d] == 0) || (d == 0 && m_games[c] == 0))
        return;
    std::swap(m_games[c], m_games[d]);
    // Selector positions cannot be exchanged as they are, since slot 0's list lacks the empty
    // entry. They are worked out anew from the swapped games: type 3 going from slot 2 to slot 0
    // moves from position 2 to 1.
    SetSelectorGame(c, m_games[c]);
    SetSelectorGame(d, m_games[d]);
    // Swapping the pointers carries the rule values of every game type along, not just those of
    // the game in use.
    std::swap(m_ruleSets[c], m_ruleSets[d]);
    std::swap(m_onGameSelector[c], m_onGameSelector[d]);
    std::swap(m_order[c], m_order[d]);
    m_refresh[c] = m_refresh[d] = 1;
}

void CustomSelectPage::UndoSwaps()
{
    // Each place takes back the slot its order names. The arrangement passes through
    // states that a player's swap would refuse (slot 0 empty for a moment), so the undo
    // exchanges the slots directly; it ends where the stay began, which was valid.
    for (int32_t i = 0; i < kSlots; ++i)
        while (m_order[i] != i) {
            // An exchange puts slot j back on place j, so the loop ends after at most three.
            // Example: swapping 0 with 1, then 1 with 2, leaves the order 1, 2, 0, 3. Undoing at i
            // = 0 exchanges places 0 and 1, giving 2, 1, 0, 3, then 0 and 2, giving 0, 1, 2, 3.
            const int32_t j = m_order[i];
            std::swap(m_games[i], m_games[j]);
            SetSelectorGame(i, m_games[i]);
            SetSelectorGame(j, m_games[j]);
            std::swap(m_ruleSets[i], m_ruleSets[j]);
            std::swap(m_onGameSelector[i], m_onGameSelector[j]);
            std::swap(m_order[i], m_order[j]);
            m_refresh[i] = m_refresh[j] = 1;
        }
}

// ---- Editing ---------------------------------------------------------------------------------

void CustomSelectPage::SayGameDetail() { m_frame.Say("GC_CustomSelect_GameDetail", OrdinalText(m_cursor)); }

void CustomSelectPage::StartEditing()
{
    m_subState = kSubEdit;
    UI::CustomRuleSet& rules = *m_ruleSets[m_cursor];
    // The focus is remembered per slot, so an edit resumes on the selector or on the rule row
    // where the last kept one ended. A row is marked selected only during an edit, hence the need
    // to select it again.
    if (m_onGameSelector[m_cursor]) {
        SayGameDetail();
    } else if (Common::UI::game_ElementList* list = FocusedRuleList()) {
        list->SetCurrentSelected(true);
        rules.SayGuide(GetSelectorGame(m_cursor));
    }
    PlaySeConfirm();
    // Together with the rule set's own Save this is what a cancel goes back to. m_games needs no
    // copy, because an edit does not write it until it is kept.
    m_savedSelectorIndex = m_gameSelectors[m_cursor].current;
    m_savedOnGameSelector = m_onGameSelector[m_cursor];
    rules.Save();
    m_fixButton.PlayCommonAnimation(kAnimInvalid, false);
    m_cursorFrame.PlayClip(kFrameOut, false);
    if (m_frame.background)
        m_frame.background->SetMaskAlpha(W::kOverlayAlphaEditing);
    FooterSetB();
}

void CustomSelectPage::LeaveEditVisuals()
{
    m_cursorFrame.PlayClip(kFrameIn, false);
    m_fixButton.PlayCommonAnimation(kAnimValid, false);
    if (m_frame.background)
        m_frame.background->SetMaskAlpha(W::kOverlayAlpha);
}

void CustomSelectPage::EndEditing(bool keep)
{
    m_subState = kSubSelect;
    // Must run before the cancel branch: both the focus flag and FocusedRuleList change once the
    // old state is put back. If the player went from game 1 to a row of game 3 and cancels, the
    // row to deselect is in game 3's list.
    if (!m_onGameSelector[m_cursor])
        if (Common::UI::game_ElementList* list = FocusedRuleList())
            list->SetCurrentSelected(false);
    if (keep) {
        // Commits the browsed game; the edited rule values are already in the rule set. In slots
        // 1-3 this may be 0, which empties the slot.
        m_games[m_cursor] = GetSelectorGame(m_cursor);
        PlaySeConfirm();
    } else {
        m_gameSelectors[m_cursor].SetPosition(m_savedSelectorIndex);
        m_onGameSelector[m_cursor] = m_savedOnGameSelector;
        m_ruleSets[m_cursor]->Restore();
        PlaySeDecide();
    }
    LeaveEditVisuals();
    FooterSetA();
    m_frame.Say("GC_CustomSelect_Idle");
}

void CustomSelectPage::InputEdit()
{
    if (IsMenuKeyTrigger(kKeyDecide)) {
        EndEditing(true);
        return;
    }
    if (IsMenuKeyTrigger(kKeyBack)) {
        EndEditing(false);
        return;
    }
    UI::CustomRuleSet& rules = *m_ruleSets[m_cursor];
    const int32_t game = GetSelectorGame(m_cursor);
    if (IsMenuKeyTrigger(kKeyRemove)) {
        // Resets the browsed game's rules only, and a cancel can still bring the old values back.
        // There is no return, so the same step goes on to the movement keys.
        rules.ResetDefaults(game);
        PlaySeDecide();
    }
    Common::UI::game_ElementList* list = FocusedRuleList();
    if (m_onGameSelector[m_cursor]) {
        if (list && IsMenuKeyRepeat(kKeyDown)) {
            m_onGameSelector[m_cursor] = 0;
            list->ResetCursor();
            rules.SayGuide(game);
            PlaySeCursor();
        } else if (list && IsMenuKeyTrigger(kKeyUp)) {
            m_onGameSelector[m_cursor] = 0;
            const auto* rows = list->GetElements();
            // With no rows, size() - 1 would wrap round to a huge index. With five rows the cursor
            // lands on index 4.
            if (rows && !rows->empty())
                list->SetCursor(uint32_t(rows->size() - 1), false);
            list->SetCurrentSelected(true);
            rules.SayGuide(game);
            PlaySeCursor();
        } else {
            // The empty entry has no list, so up and down also end here and the focus stays on the
            // selector.
            m_gameSelectors[m_cursor].Update(GAME_MENU_PAD, "");
        }
        return;
    }
    if (!list) {
        m_onGameSelector[m_cursor] = 1;
        return;
    }
    // Held up runs from the rows to the selector and rests there, as leaving it upwards needs a
    // fresh press. Leaving the last row downwards needs one too, so neither key cycles while held.
    // This is tested before HandleInput so that a step past the edge leaves the list.
    const bool backToSelector = (IsMenuKeyRepeat(kKeyUp) && list->IsAtTop()) ||
                                (IsMenuKeyRepeat(kKeyDown) && list->IsAtEnd() && IsMenuKeyTrigger(kKeyDown));
    if (backToSelector) {
        m_onGameSelector[m_cursor] = 1;
        list->SetCurrentSelected(false);
        SayGameDetail();
        PlaySeCursor();
        return;
    }
    rules.HandleInput(game);
}

// ---- Random fill -----------------------------------------------------------------------------

void CustomSelectPage::RandomFill()
{
    const int32_t r = GetRandRange(0, 99, kRandomStream);
    // With r from 0 to 99, 0-3 fill two slots, 4-19 three and 20-99 four. At least two are filled,
    // so slot 0 gets a game.
    const int32_t filled = r < 4 ? 2 : r < 20 ? 3 : 4;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (slot < filled) {
            const int32_t k = GetRandRange(0, 3, kRandomStream);
            // k indexes the display order and is drawn anew for each slot, so a game may repeat.
            // For k = 2 the game is type 2, at position 2 in slot 0 and position 3 elsewhere, past
            // the empty entry.
            m_gameSelectors[slot].SetPosition(slot == 0 ? k : k + 1);
            m_games[slot] = kDisplayTypes[k];
            m_ruleSets[slot]->Randomise(m_games[slot]);
        } else {
            m_gameSelectors[slot].SetPosition(0);
            m_games[slot] = 0;
        }
    }
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // Focus returns to the selectors, because a slot may now hold another game or none, and
        // the old row focus would no longer fit.
        m_onGameSelector[slot] = 1;
        m_refresh[slot] = 1;
    }
}

} // namespace Scene::LocalMatchMenu
