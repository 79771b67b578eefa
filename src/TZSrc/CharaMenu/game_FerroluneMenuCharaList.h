#pragma once
// The character menu's tabbed character list: up to nine tabs, each a scroll list of
// character buttons (game_FerroluneMenuCharaButtonScrollWrap), under a header with the
// current tab's title, the L1/R1 glyphs that switch tabs, one page dot per tab and the
// current sort order. A new tab begins at each change of the group key given to AddButton
// (the first key after a clear must be 0, or tab 0 stays empty); past the ninth tab the
// buttons go on the last one.
//
// Header positions are design pixels from the point Draw is given (multiplied by 0.666667);
// the scroll lists stand at the view rectangle Setup gives them.
#include <cstdint>

#include "TZSrc/CharaMenu/game_FerroluneMenuPageIcon.h"

namespace Scene::Common::UI {
class game_ElementList;
}

namespace Scene::CharaMenu {

class ICharaMenuTeams;
class game_FerroluneMenuCharaButton;

class game_FerroluneMenuCharaList {
public:
    static constexpr int32_t kTabs = 9;
    static constexpr int32_t kTitleBytes = 32;
    static constexpr int32_t kNobody = 127;
    static constexpr uint32_t kDimColour = 0x4C48404Du;
    static constexpr uint32_t kGlyphDimColour = 0x80000000u;
    static constexpr uint32_t kSortPlateColour = 0xFFBFA89Bu;
    // The pad word the lists read their keys from: any pad.
    static constexpr int32_t kAnyPad = -100;

    game_FerroluneMenuCharaList() = default;
    ~game_FerroluneMenuCharaList();
    game_FerroluneMenuCharaList(const game_FerroluneMenuCharaList&) = delete;
    game_FerroluneMenuCharaList& operator=(const game_FerroluneMenuCharaList&) = delete;

    // The first four words 0, both sort flags 1, titles empty, no page icons or lists (those
    // made before are released); `changed` stays.
    void Reset();
    // Reset, changed 0, the nine page icons and the nine scroll lists, each set up over
    // (x, y, width, height) in 2D units: cursor steps, wrapping, 5-row page keys, the cursor
    // sound, rows 140 design px tall drawn 20 units closer (110 design px apart).
    void Setup(float x, float y, float width, float height);
    // Appends a button for `character` to the tab of `groupKey` (a new tab when the key
    // changed), selects the row at that list's cursor, keeps `titleId` (31 characters at
    // most) as the tab's title and sets changed. Nothing before Setup.
    void AddButton(int32_t groupKey, const char* titleId, int32_t character, int32_t showLeader,
                   int32_t showTeamMarks, int32_t checkScoutable, int32_t checkLocked);
    // Tabs, key, current tab and changed 0, titles emptied, every list's rows released.
    void Clear();
    // The same, keeping the current tab and the titles; each list's scroll is reset (the
    // next Update goes back to tab 0 when the current tab is past the last).
    void ClearKeepTab();
    // The team whose members the buttons of tabs 0..lastTab mark.
    void SetTeam(int32_t team);
    // The team table every button (present and later) reads.
    void SetTeams(const ICharaMenuTeams* teams);
    // The next or previous tab, wrapping round; the new tab's cursor goes back to its first
    // row (also when it is the same tab).
    void NextTab();
    void PrevTab();
    // The character at the cursor of the current tab; 127 when the tab is empty.
    int32_t GetCurrentCharacter() const;
    // The button at the cursor of the current tab, or null.
    game_FerroluneMenuCharaButton* GetCurrentButton() const;
    // Keeps the current tab in range and lights its dot; then the current list moves its
    // cursor by the keys of any pad and updates its rows, or (input locked) only updates them.
    void Update(int32_t inputLocked);
    // The header at (x, y) (2D units), then the current tab's rows.
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Darkens the header and the page dots and dims every row but each tab's current one.
    void SetDimmed(int32_t dim);
    // The page icons, the rows and the lists deleted.
    void Release();
    // The same; rows a list still holds are released too, so nothing is left behind.
    void Destroy() { Release(); }

    Common::UI::game_ElementList* GetList(int32_t tab) const;
    const game_FerroluneMenuPageIcon* GetPageIcon(int32_t tab) const;

    int32_t lastTab = 0;
    int32_t groupKey = 0;
    int32_t currentTab = 0;
    int32_t dimmed = 0;
    char titles[kTabs][kTitleBytes] = {};
    int32_t sortUp = 1;
    int32_t sortDefault = 1;
    int32_t changed = 0;

private:
    void DrawHeader(float x, float y, float depth, int32_t layer) const;
    template <class F>
    void ForEachButton(int32_t lastList, F f) const;

    game_FerroluneMenuPageIcon* m_pageIcons[kTabs] = {};
    Common::UI::game_ElementList* m_lists[kTabs] = {};
    const ICharaMenuTeams* m_teams = nullptr;
};

// The sort label's text id: "KIV_Order_" + "Up"/"Down" + "_" + "Default"/"Name".
void MakeSortLabelId(char out[32], int32_t sortUp, int32_t sortDefault);

} // namespace Scene::CharaMenu
