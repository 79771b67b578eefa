#pragma once
// The favourite character list of the profile: one tab with every character, one per
// built-in team and a last one of the further characters, ordered by default or by name,
// up or down (a toggle popup chooses). Locked characters are listed, dimmed, with a lock and
// no name, and cannot be chosen. The row of the favourite is ticked; only one is at a time.
#include <cstdint>
#include <vector>

#include "TZSrc/Profile/ListWithPopup.h"
#include "TZSrc/UI/UIAnimSequence.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Common::UI {
class ToggleButtonPopupController;
}

namespace Scene::Profile {

// The list rows' four key sets (rest, the selected pulse, the decided bounce, the fade): the
// first pair the row's scale, the second the selection frame's, the value its opacity. The
// pulse grows the frame to `pulse`; the bounce dips the row through `dip` to `low` while
// the frame goes to `press`.
void BuildRowKeySets(Common::UI::UIAnimSequenceSet& set, float pulseX, float pulseY, float dip, float low,
                     float pressX, float pressY);

class game_FerroluneListElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 57.33336f;
    static constexpr uint8_t kMaskValue = 5;

    game_FerroluneListElement(const Common::UI::UIAnimSequenceSet* sequences, int32_t character,
                              int32_t availability);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // The decided bounce.
    void OnCancel() override { m_anim.Select(4); }
    void FadeOut() { m_anim.Select(5); }

    int32_t character;
    // 0 locked; 1 or 2 available.
    int32_t availability;
    int32_t isFavourite = 0;
    int32_t IsSelected() const { return m_selected; }
    const Common::UI::UIAnimSequence& Anim() const { return m_anim; }

private:
    int32_t m_selected = 0;
    Common::UI::UIAnimSequence m_anim;
};

class CharacterListWindow {
public:
    // The characters of tab 0, in default order; the last tab's five.
    static const std::vector<int32_t>& AllCharacters();
    static const std::vector<int32_t>& FurtherCharacters();

    CharacterListWindow();
    ~CharacterListWindow();
    CharacterListWindow(const CharacterListWindow&) = delete;
    CharacterListWindow& operator=(const CharacterListWindow&) = delete;

    void Init(int32_t favourite);
    void Rebuild(uint8_t tab, bool byName, bool ascending, bool focus);
    // Shoulder keys: no wrap on an auto-repeat at either end; true when the tab changed.
    bool ChangeTab(int32_t direction, bool newlyPressed);
    void OpenSortPopup();
    // One frame; true when the popup closed with a new order.
    bool Update(bool paused);
    void DrawList(float x, float y, float depth, float alpha, int32_t layer);
    bool IsCurrentAvailable();
    bool ChooseCurrent();
    void MarkFavourite(int32_t character);
    void FocusFavourite(int32_t character);
    void SelectCurrentRow();
    void ReleasePopupWindow();
    void Release();

    // The tabs: 0 all, 1..teams the built-in teams, teams + 1 the further characters.
    int32_t TabCount() const { return m_teamCount + 2; }
    uint8_t Tab() const { return m_tab; }
    uint8_t Ascending() const { return m_ascending; }
    uint8_t SortByName() const { return m_sortByName; }
    int32_t Favourite() const { return m_favourite; }
    bool IsSortPopupOpen() const { return m_view.IsOpen(); }
    game_FerroluneListElement* CurrentRow() const;
    game_FerroluneListElement* FavouriteRow() const { return m_favouriteRow; }
    std::vector<game_FerroluneListElement*> Rows() const;
    Common::UI::game_ElementList* List() const { return m_view.List(); }
    Common::UI::ToggleButtonPopupController* SortPopup() const { return m_view.Popup(); }
    // The members of a tab (empty for a team that does not exist).
    std::vector<int32_t> Members(uint8_t tab) const;

private:
    void SetupSortPopup();
    void ShowOrderInPopup();

    ListWithPopup m_view;
    Common::UI::UIAnimSequenceSet m_keySets;
    game_FerroluneListElement* m_favouriteRow = nullptr;
    int32_t m_teamCount = 0;
    int32_t m_favourite = 0;
    uint8_t m_tab = 0;
    uint8_t m_ascending = 1;
    uint8_t m_sortByName = 0;
};

} // namespace Scene::Profile
