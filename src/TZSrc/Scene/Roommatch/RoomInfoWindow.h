#pragma once
// The room info popup of the room lobby: the settings of the room the player is in. Its
// content shows the host (name, character, fan count), the member count and four rows
// (purpose, world search, custom search, friend places), each with its value and, for the
// row under the cursor, a line explaining that value; a close button under them. Up and
// Down walk the rows and the close button, wrapping through it; decide on the close button
// or cancel closes the popup, decide on a row does nothing.
//
// The room's words come from its host through the lobby: a purpose outside the five shows
// "Online_Anyone".
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Scene/Roommatch/Online_RoomElements.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomInfo::UI {

// What the popup shows of the room.
struct RoomInfoRecord {
    uint32_t purposeWord = 0;       // the room's setting word; bits 12-15 the purpose
    bool worldSearch = false;       // found by players anywhere
    bool customSearch = false;      // shown in custom searches
    int32_t friendSlots = 0;
    int32_t members = 1;
    uint32_t fans = 0;
    int32_t hostCharacter = 0;      // the character byte; bit 7 set reads as row 0
    const char16_t* hostName = nullptr;
};
// The joined room's record as the session holds it.
RoomInfoRecord ReadRoomInfoRecord();
// The purpose row's value: 0x1000 with friends (4), 0x2000 casual (2), 0x3000 serious (1),
// 0x4000 practice (3), anything else anyone (0).
int32_t PurposeValue(uint32_t purposeWord);
// The four rows' values of a room (their texts: Roommatch::UI::RoomInfoRowTables).
void RoomInfoValues(const RoomInfoRecord& room, int32_t values[4]);

} // namespace Scene::RoomInfo::UI

// One row of the room info popup: a read-only room row whose close-button mark the popup
// sets while its close button has the focus.
class RoomMatch_RoomInfoElement final : public Scene::Roommatch::UI::Online_RoomRow {
public:
    RoomMatch_RoomInfoElement(int32_t row, int32_t value);
};

namespace Scene::RoomInfo::UI {

class RoomInfoWindowUI : public Common::UI::game_UIObject {
public:
    static constexpr float kWindowWidth = 1460.0f, kWindowHeight = 524.0f;

    RoomInfoWindowUI();
    ~RoomInfoWindowUI() override;

    // Every part from the room's record, the four rows with the cursor on row 0; the size
    // of the window in design pixels.
    void Build(const RoomInfoRecord& room, float width, float height);
    void Update() override;
    // The content with its window's centre at (x, y), faded by alpha.
    void DrawUI(float x, float y, float alpha);

    Common::UI::game_ElementList& List() { return m_list; }
    std::vector<RoomMatch_RoomInfoElement*>& Rows() { return m_rows; }
    Common::UI::game_DesignButton& CloseButton() { return m_close; }
    // The explanation of the current row's value ("" on the close button).
    const char* ExplanationId();
    const char* MemberCountText() const { return m_memberText; }
    // Moves the focus onto the close button (or back into the list) and marks every row.
    void SetCloseFocused(bool focused);
    bool IsCloseFocused() const { return m_closeFocused; }

    int32_t listStarted = 0;

private:
    void DrawPart(Common::UI::game_UIObject& part, float x, float y, float alpha, int32_t layerOffset = 0);
    void ReleaseRows();

    std::vector<RoomMatch_RoomInfoElement*> m_rows;
    Common::UI::game_ElementList m_list;
    Common::UI::ScrollViewParam m_layout;
    Common::UI::game_SliceSprite m_background, m_memberPlate, m_hostPlate, m_hostBand, m_hostLabelPlate, m_fanPlate,
        m_fanLabelPlate;
    Common::UI::game_Sprite m_memberIcon, m_hostCharacter, m_fanIcon;
    Common::UI::game_LocalizedText m_title, m_explanation, m_memberCount, m_hostLabel, m_fanLabel;
    Common::UI::game_PlayerText m_hostName;
    Common::UI::game_UserResourceNumber m_fanCount;
    Common::UI::game_DesignButton m_close;
    char m_memberText[32] = {};
    char16_t m_hostNameText[32] = {};
    float m_width = 0.0f, m_height = 0.0f;
    bool m_closeFocused = false;
};

class gameRoomMatchRoomInfoWindow : public Common::UI::CmnPopupController {
public:
    static constexpr int32_t kInputDelay = 10;

    // The room record is the lobby's and is read at each Prepare.
    explicit gameRoomMatchRoomInfoWindow(const RoomInfoRecord* room);
    ~gameRoomMatchRoomInfoWindow() override;

    // A new content from the room's current record, titled `titleId` (63 characters at
    // most); the lobby then opens the popup.
    void Prepare(const char* titleId);
    // The content deleted, the window handed back, the decided flag cleared.
    void ReleaseContent();

    void Build() override;
    bool IsListInput() override { return true; }
    void UpdateInput() override {}
    void UpdateListInput() override;
    bool IsCurrentItemAnimating() override;

    RoomInfoWindowUI* GetContent() const { return m_content.get(); }
    int32_t GetDecided() const { return m_decided; }
    const char* GetTitle() const { return m_title; }

private:
    std::unique_ptr<RoomInfoWindowUI> m_content;
    const RoomInfoRecord* m_room;
    int32_t m_decided = 0;
    char m_title[64] = {};
};

} // namespace Scene::RoomInfo::UI
