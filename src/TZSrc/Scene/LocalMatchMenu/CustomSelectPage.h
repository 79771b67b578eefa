#pragma once
// The custom page of the local match menu: four slots, each a game type with its rule
// values (slot 0 always holds a game, slots 1-3 may be empty), edited one at a time,
// rearranged in a swap mode, filled at random, and confirmed with the fix-game button. The
// menu writes the filled slots as the series and keeps a copy in the game state, from which
// the page restores them on the next visit.
//
//   sub-state 0 slot select --decide--> 2 editing --decide (keep) / back (cancel)--> 0
//   0 --swap--> 1 swap mode --back (undo the stay)--> 0;  1 --swap (keep)--> 0 (menu state 6)
//   0 on slot 0 up / slot 3 down -> the fix-game button (ready); decide or start leaves.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/LocalMatchMenu/CustomRuleSet.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuPages.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/game_CommonFrame.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_GuideButton.h"

namespace Scene::LocalMatchMenu {

class CustomSelectPage {
public:
    static constexpr int32_t kSlots = 4;
    enum SubState : int32_t { kSubSelect = 0, kSubSwap = 1, kSubEdit = 2 };
    // Shared UI animations of the fix-game button.
    enum ButtonAnim : int32_t { kAnimIn = 1, kAnimOut = 2, kAnimSelect = 4, kAnimInvalid = 6, kAnimValid = 7 };
    // Cursor-frame clips.
    enum FrameClip : int32_t { kFrameIn = 0, kFrameOut = 1, kFramePick = 2 };

    CustomSelectPage();
    ~CustomSelectPage();
    CustomSelectPage(const CustomSelectPage&) = delete;
    CustomSelectPage& operator=(const CustomSelectPage&) = delete;

    // Builds the guide row, selectors, rule sets, button and frame and restores the slots
    // from the game state's last custom series.
    void Setup(const MenuFrame& frame);
    void Open();
    // One input step (menu page state 0); true when it handed over.
    bool Input(int32_t& nextPage, int32_t& pageState);
    void Release();
    // The random fill of slot select.
    void RandomFill();

    // ---- Readers -----------------------------------------------------------------------------
    int32_t GetCursor() const { return m_cursor; }
    int32_t GetSwapSource() const { return m_swapSource; }
    int32_t GetSubState() const { return m_subState; }
    int32_t GetReady() const { return m_ready; }
    int32_t GetGame(int32_t slot) const;
    int32_t GetRefresh(int32_t slot) const;
    int32_t GetOrder(int32_t place) const;
    // The game type shown by the slot's selector (0 for the empty entry).
    int32_t GetSelectorGame(int32_t slot) const;
    int32_t GetOnGameSelector(int32_t slot) const;
    // The slot's current value key of rule j of its game (0 for an empty slot).
    int32_t GetRuleKey(int32_t slot, int32_t rule) const;
    // Focused: the cursor's slot while the fix-game button is not.
    bool IsFocused(int32_t slot) const { return slot == m_cursor && !m_ready; }
    Common::UI::game_DesignButton& FixButton() { return m_fixButton; }
    Common::UI::game_CommonFrame& CursorFrame() { return m_cursorFrame; }
    Common::UI::game_GuideButtonManager& GuideRow() { return m_guideRow; }
    UI::CustomRuleSet& RuleSet(int32_t slot) { return *m_ruleSets[size_t(SlotIndex(slot))]; }
    Common::UI::ListCursor& GameSelector(int32_t slot) { return m_gameSelectors[SlotIndex(slot)]; }

    // Set by the menu's state 6, when swap mode closed.
    void CloseSwapMode();
    // The rule list of the focused slot's shown game (null for the empty entry).
    Common::UI::game_ElementList* FocusedRuleList();

    // The selector position of a game type in a slot (slot 0 has no empty entry).
    static int32_t SelectorPositionOf(int32_t slot, int32_t gameType);
    static const char* OrdinalText(int32_t slot);

private:
    static int32_t SlotIndex(int32_t slot) { return slot < 0 ? 0 : slot >= kSlots ? kSlots - 1 : slot; }
    void RestoreFromGameState();
    void SetSelectorGame(int32_t slot, int32_t gameType);
    void InputFixButton(int32_t& nextPage, int32_t& pageState, bool& handedOver);
    void InputSlots(int32_t& nextPage, int32_t& pageState, bool& handedOver);
    void InputSwap(int32_t& pageState);
    void InputEdit();
    void LeaveForTeamSelect(int32_t& nextPage, int32_t& pageState);
    void BackToEventPage(int32_t& nextPage, int32_t& pageState);
    void LeaveFixButton();
    void FocusFixButton();
    void EnterSwapMode(int32_t& pageState);
    void FinishSwapStay(int32_t& pageState);
    void SwapSlots(int32_t c, int32_t d);
    void UndoSwaps();
    void StartEditing();
    void EndEditing(bool keep);
    void LeaveEditVisuals();
    void SayGameDetail();
    void FooterSetA();
    void FooterSetB();
    void GuideRowNormal();

    MenuFrame m_frame;
    Common::UI::game_GuideButtonManager m_guideRow;
    int32_t m_games[kSlots] = {};
    int32_t m_cursor = 0;
    int32_t m_swapSource = -1;
    int32_t m_order[kSlots] = {0, 1, 2, 3};
    int32_t m_refresh[kSlots] = {};
    int32_t m_subState = kSubSelect;
    int32_t m_ready = 0;
    Common::UI::ListCursor m_gameSelectors[kSlots];
    int32_t m_savedSelectorIndex = 0;
    int32_t m_onGameSelector[kSlots] = {1, 1, 1, 1};
    int32_t m_savedOnGameSelector = 1;
    std::unique_ptr<UI::CustomRuleSet> m_ruleSets[kSlots];
    Common::UI::game_DesignButton m_fixButton;
    Common::UI::game_CommonFrame m_cursorFrame;
    bool m_built = false;
};

} // namespace Scene::LocalMatchMenu
