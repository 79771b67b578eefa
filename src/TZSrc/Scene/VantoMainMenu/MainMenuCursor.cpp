/*
 * Keeps a tab and button pair, current and previous, over lists copied from the tab layouts. Moves
 * change only the current pair, except that a tab change zeroes both button numbers; jumps from
 * other scenes set both pairs alike. Rebuild must run before the lists are read, as the jump and
 * the reset do themselves.
 */
#include "TZSrc/Scene/VantoMainMenu/MainMenuCursor.h"

#include <algorithm>

namespace Scene::VantoMainMenu {

int32_t MainMenuCursor::EntryAt(int32_t t, int32_t b) const
{
    if (!built || t < 0 || t >= kTabCount || b < 0 || b >= int32_t(lists[t].size()))
        return 0;
    return lists[t][size_t(b)];
}

void MainMenuCursor::Rebuild()
{
    // Both entries are read before the lists are cleared, since afterwards their places would find
    // nothing. Before the first build both read as entry 0, which puts the cursor on tab 0, button
    // 0.
    const int32_t current = GetEntry();
    const int32_t previous = GetPreviousEntry();
    for (int32_t t = 0; t < kTabCount; ++t) {
        const std::vector<int32_t>& layout = GetMainMenuTabLayout(t);
        lists[t].clear();
        lists[t].reserve(layout.size());
        for (int32_t entry : layout)
            lists[t].push_back(entry);
    }
    built = 1;
    if (const MainMenuPlace place = FindEntry(current); place.found) {
        tab = place.tab;
        button = place.position;
    }
    if (const MainMenuPlace place = FindEntry(previous); place.found) {
        prevTab = place.tab;
        prevButton = place.position;
    }
}

MainMenuPlace MainMenuCursor::FindEntry(int32_t entry) const
{
    for (int32_t t = 0; t < kTabCount; ++t)
        for (size_t i = 0; i < lists[t].size(); ++i)
            if (lists[t][i] == entry)
                return {true, t, int32_t(i)};
    return {};
}

void MainMenuCursor::MoveTab(int32_t step, bool wrap)
{
    int32_t t = tab + step;
    // The added kTabCount keeps a step left from going negative: from tab 0, -1 % 3 + 3 gives tab
    // 2. Without wrap, tab 0 stays 0 and keeps its button below.
    t = wrap ? ((t % kTabCount) + kTabCount) % kTabCount : std::clamp(t, 0, kTabCount - 1);
    tab = t;
    if (tab != prevTab)
        button = prevButton = 0;
}

void MainMenuCursor::MoveButton(int32_t step, bool wrap)
{
    const int32_t n = int32_t(GetList(tab).size());
    if (n == 0)
        return;
    int32_t b = button + step;
    b = wrap ? ((b % n) + n) % n : std::clamp(b, 0, n - 1);
    button = b;
}

void MainMenuCursor::SelectTabAndButton(int32_t t, int32_t b)
{
    Rebuild();
    tab = std::clamp(t, 0, kTabCount - 1);
    const int32_t n = int32_t(GetList(tab).size());
    button = b < 0 ? 0 : std::min(b, std::max(n - 1, 0));
    prevTab = tab;
    prevButton = button;
}

bool MainMenuCursor::SelectEntryById(int32_t sceneId)
{
    const MainMenuPlace place = FindMainMenuEntryByScene(sceneId);
    if (!place.found)
        return false;
    SelectTabAndButton(place.tab, place.position);
    return true;
}

void MainMenuCursor::Reset()
{
    Rebuild();
    tab = prevTab = 0;
    button = prevButton = 0;
}

} // namespace Scene::VantoMainMenu
