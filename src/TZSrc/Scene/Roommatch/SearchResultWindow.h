#pragma once
// The search result window: the rooms a search found, two to a row (name, purpose, members
// "n/4"), in a framed sub-window with the join key's guide, or "Online_Room_notfound" when
// the search found nothing. Unlike the other room windows it is not a popup: the online match
// menu owns it for the whole scene, fills it after each finished search (Setup), moves its
// cursor (UpdateList, HandleLeftRight), reads the chosen room (GetSelectedIndex) and draws it
// while it is shown.
//
// The rooms come from other players' lobby data: a name shows its first 20 units, a member
// count above 4 shows 4, an unknown purpose "Online_Anything"; a room the lobby service no
// longer holds keeps an empty name, no members string and "Online_Anything".
#include <cstdint>
#include <vector>

#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

class GAME_SearchResultNode;

namespace Scene::Roommatch::UI {
class IRoomWindowMenu;
}

namespace Scene::SearchRoom::UI {

// The purpose texts of the result rows (the search window's purpose values).
const char* SearchResultPurposeText(int32_t index);

class Online_SearchResultElement final : public Common::UI::game_ElementBase {
public:
    static constexpr float kRowHeight = 106.66667f;
    static constexpr float kRightRoomX = 554.66669f;
    enum Side : int32_t { kLeft = 0, kRight = 1 };

    Online_SearchResultElement(int32_t row, int32_t leftIndex, int32_t rightIndex);
    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;

    // Flips the column when the row holds a right room; whether it flipped.
    bool ToggleColumn();
    void SetLeftMembers(int32_t count);
    void SetRightMembers(int32_t count);
    // Name, purpose and members of one side from its room.
    void SetRoom(int32_t side, const GAME_SearchResultNode& room);

    int32_t GetColumn() const { return m_column; }
    int32_t GetRowNumber() const { return m_rowNumber; }
    int32_t GetLeftIndex() const { return m_leftIndex; }
    int32_t GetRightIndex() const { return m_rightIndex; }
    bool IsSelected() const { return m_selected != 0; }
    bool HasRightRoom() const { return m_rightIndex < resultCount; }
    const char16_t* GetName(int32_t side) const { return side == kRight ? m_rightName : m_leftName; }
    int32_t GetPurpose(int32_t side) const { return side == kRight ? m_rightPurpose : m_leftPurpose; }
    const char* GetMembersText(int32_t side) const { return side == kRight ? m_rightMembersText : m_leftMembersText; }

    int32_t resultCount = 0;

private:
    void DrawRoom(int32_t side, float x, float y, float depth, int32_t layer);
    void DrawPart(Common::UI::game_UIObject& part, float x, float y, float depth, int32_t layer);

    int32_t m_selected = 0;
    int32_t m_column = kLeft;
    int32_t m_rowNumber = 0;
    int32_t m_leftIndex = 0, m_rightIndex = 0;
    SelectFocusAnim m_focus;
    Common::UI::game_SliceSprite m_backgroundFocused, m_background, m_memberPlate, m_frame;
    Common::UI::game_Sprite m_playerIcon;
    Common::UI::game_LocalizedText m_membersText, m_purposeText;
    char16_t m_leftName[32] = {}, m_leftNeutralName[32] = {};
    char16_t m_rightName[32] = {}, m_rightNeutralName[32] = {};
    int32_t m_leftPurpose = 0, m_rightPurpose = 0;
    int32_t m_leftMembers = 0, m_rightMembers = 0;
    char m_leftMembersText[32] = {}, m_rightMembersText[32] = {};
    int32_t m_language = 0;
};

class SearchResultWindow final : public Common::UI::game_UIObject {
public:
    SearchResultWindow();
    ~SearchResultWindow() override;
    void Update() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    // Fills the window from the current results, after emptying it of an earlier search's;
    // true when there is at least one.
    bool Setup();
    void Release();
    // The list's cursor moved by the main pad's up and down; whether the row changed.
    bool UpdateList();
    // Left and right move between a row's two rooms, while `menu` takes input.
    void HandleLeftRight(Roommatch::UI::IRoomWindowMenu& menu);
    // The chosen room's result index; 0 without results.
    int32_t GetSelectedIndex() const;
    // The whole window at the screen's centre.
    void DrawAt(float depth, int32_t layer);

    bool IsShown() const { return m_shown; }
    int32_t GetResultCount() const { return m_resultCount; }
    int32_t GetRowCount() const { return m_rowCount; }
    Online_SearchResultElement* GetRow(int32_t index) const;
    Online_SearchResultElement* GetCurrentRow() const;
    Common::UI::game_ElementList* GetList() const { return m_list; }

private:
    void ToggleEveryColumn();

    std::vector<Online_SearchResultElement*> m_rows;
    Common::UI::game_ElementList* m_list = nullptr;
    Common::UI::ScrollViewParam m_layout;
    Common::UI::game_GuideButton m_guide;
    Common::UI::game_SliceSprite m_subWindow;
    Common::UI::game_LocalizedText m_notFound;
    Common::UI::game_SliceSprite m_textBackground;
    Common::UI::game_SliceSprite m_subWindowMask;
    int32_t m_resultCount = 0;
    int32_t m_rowCount = 0;
    int32_t m_lastRightIndex = 0;
    bool m_shown = false;
};

} // namespace Scene::SearchRoom::UI
