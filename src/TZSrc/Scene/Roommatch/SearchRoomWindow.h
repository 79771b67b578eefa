#pragma once
// The search-room window: four choice rows (purpose, worldwide or near, custom teams,
// private places) whose choices OK or the search-at-once key write into the online flow's
// search settings before it asks the flow to search. Each showing starts from the initial
// conditions; the previous search's choices are not kept.
#include <cstdint>

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"

namespace Scene::SearchRoom::UI {

using Roommatch::UI::Online_SearchRoomElement;

class SearchRoomWindowUI final : public Roommatch::UI::RoomConditionWindowUI {
public:
    static constexpr float kListSpacing = 15.0f;

    SearchRoomWindowUI() : RoomConditionWindowUI("Online_Roommatch_Menu_search_text", 0) {}
    void Setup(float width, float height, uint8_t listParam);
    Online_SearchRoomElement* GetSearchRow(int32_t index) const
    {
        return static_cast<Online_SearchRoomElement*>(GetRow(index));
    }
};

// The search settings of the rows' values (purpose, world, custom teams, private places):
// search kind 0 and the codes, the keyword cleared. The block's other codes stay.
void CommitSearchOptions(NetworkFlow::State::SearchParameterBlock& search, const int32_t values[4]);

class gameSearchRoomWindowController final : public Roommatch::UI::RoomWindowController {
public:
    static constexpr float kWidth = 973.33337f, kHeight = 453.33334f;

    explicit gameSearchRoomWindowController(Roommatch::UI::IRoomWindowMenu& menu);
    // A fresh window UI at its initial conditions (the menu passes "Online_Search_Header").
    void Prepare(const char* textId);
    // Writes the rows' values into the online flow's search settings.
    void CommitSearchOptions();
    SearchRoomWindowUI* GetSearchWindowUI() const { return static_cast<SearchRoomWindowUI*>(m_windowUI); }

private:
    void Accept() override;
    void NotifyClosed() override;
};

} // namespace Scene::SearchRoom::UI
