#pragma once
// The title list of the profile's title page: every title as a row in a scrolling list,
// filtered by a tab popup into all, unearned or earned titles. The player moves the cursor
// over the rows and chooses an earned title as the one the profile shows. The window owns
// the list, the tab popup, the rows' animations and the title query; the earned counts
// and the statistics behind them are taken once, when the window is built, so a window
// always shows the save record as it was then.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/UI/UIAnimSequence.h"

namespace Scene::Common::UI {
class game_ElementList;
class ToggleButtonPopupController;
}

namespace Scene::Profile {

class TitleQuery;
class game_TitleElement;

class TitleListWindow {
public:
    enum Tab : uint8_t { kTabAll = 0, kTabUnearned = 1, kTabEarned = 2 };

    TitleListWindow();
    ~TitleListWindow();
    TitleListWindow(const TitleListWindow&) = delete;
    TitleListWindow& operator=(const TitleListWindow&) = delete;

    // The list and its layout, the tab popup, the query with its statistics and earned
    // counts, and the row animations; the rows come with the first SelectTab.
    void Build();
    void SetupTabs();
    // chosenTitle -1 (none) is kept as 255 and marks no row.
    void SelectTab(int32_t chosenTitle, uint16_t cursor, uint8_t tab, bool keepChosen);
    void Rebuild(int32_t chosenTitle, uint16_t cursor, uint8_t tab, bool keepChosen);
    // One frame; true on the frame the tab popup closes with "GB_OK".
    bool UpdateInput(bool noListInput);
    void OpenTabPopup();
    void ReleasePopupWindow();
    void SelectCurrentRow();
    // False for an empty list or an unearned row (nothing plays); else the row plays its
    // decided press.
    bool TryDecide();
    // The current row becomes the chosen one (its title the chosen title).
    game_TitleElement* ChooseCurrentRow();
    bool IsCurrentRowLocked() const;
    void Draw(float x, float y, float z, float alpha, int32_t layer);
    uint8_t EarnedCount() const;
    int32_t EarnedBonusCount() const;
    void Release();

    Common::UI::game_ElementList* List() const { return m_list.get(); }
    Common::UI::ToggleButtonPopupController* TabPopup() const { return m_tabPopup.get(); }
    const TitleQuery* Query() const { return m_query.get(); }
    game_TitleElement* ChosenRow() const { return m_chosenRow; }
    game_TitleElement* CurrentRow() const;
    const std::vector<uint16_t>& TitleIds() const { return m_titleIds; }
    const Common::UI::UIAnimSequenceSet& Sequences() const { return m_sequences; }
    uint8_t ChosenTitle() const { return m_chosenTitle; }
    uint8_t CurrentTab() const { return m_tab; }
    uint16_t Cursor() const { return m_cursor; }
    bool IsPopupOpen() const { return m_popupOpen != 0; }
    bool KeepsChosen() const { return m_keepChosen != 0; }

private:
    void BuildSequences();
    void MovePopupToTab(uint8_t tab);

    std::unique_ptr<Common::UI::game_ElementList> m_list;
    game_TitleElement* m_chosenRow = nullptr;
    std::unique_ptr<Common::UI::ToggleButtonPopupController> m_tabPopup;
    Common::UI::UIAnimSequenceSet m_sequences;
    std::unique_ptr<TitleQuery> m_query;
    uint8_t m_keepChosen = 0;
    uint8_t m_popupOpen = 0;
    uint8_t m_chosenTitle = 0;
    uint8_t m_tab = 0;
    uint16_t m_cursor = 0;
    std::vector<uint16_t> m_titleIds;
};

} // namespace Scene::Profile
