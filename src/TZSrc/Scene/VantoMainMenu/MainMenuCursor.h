#pragma once
// The main menu's cursor memory: the selected tab and button, kept for the whole run so
// that the menu reopens where the player left it. Other scenes move it before they return
// to the menu (SelectEntryById), the title puts it back on the first entry.
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/VantoMainMenu/MainMenuEntries.h"

namespace Scene::VantoMainMenu {

class MainMenuCursor {
public:
    // Rebuilds the visible lists from the tab layouts (locked entries stay listed) and
    // keeps the current and previous entries where they now are.
    void Rebuild();
    // Input moves: without wrap the tab or button stops at the ends.
    void MoveTab(int32_t step, bool wrap);
    void MoveButton(int32_t step, bool wrap);
    // Rebuilds, then takes the place (clamped) as current and previous.
    void SelectTabAndButton(int32_t tab, int32_t button);
    MainMenuPlace FindEntry(int32_t entry) const;
    // Puts the cursor on the entry that leads to the scene; false (unchanged) when none.
    bool SelectEntryById(int32_t sceneId);
    // Tab 0, button 0, previous the same (the title's reset).
    void Reset();
    // The start of an input frame: the previous place becomes the current one.
    void MarkPrevious()
    {
        prevTab = tab;
        prevButton = button;
    }

    // The entry under the cursor and at the previous place (entry 0 before the first build
    // or at a place outside its list).
    int32_t GetEntry() const { return EntryAt(tab, button); }
    int32_t GetPreviousEntry() const { return EntryAt(prevTab, prevButton); }
    const std::vector<int32_t>& GetList(int32_t t) const { return lists[t >= 0 && t < kTabCount ? t : 0]; }

    std::vector<int32_t> lists[kTabCount];
    uint8_t built = 0;
    int32_t tab = 0;
    int32_t prevTab = 0;
    int32_t button = 0;
    int32_t prevButton = 0;

private:
    int32_t EntryAt(int32_t t, int32_t b) const;
};

} // namespace Scene::VantoMainMenu
