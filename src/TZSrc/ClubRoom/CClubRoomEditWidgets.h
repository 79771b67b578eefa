#pragma once
// Three small widgets of the club-room editor: the header band (the room's number, the name
// of the room's user team and the money), the two-tab floor-kind switch shown while a floor
// kind is carried, and the round shortcut icons that open a screen directly. The header and
// the shortcut icons slide out with the shared hide state.
#include <cstdint>
#include <memory>

#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {
class game_UserResource;
}

namespace Scene::ClubRoom {

class CClubRoomHeader : public CClubRoomHidableUI {
public:
    static constexpr uint32_t kNameColour = 0xFF794016u;

    CClubRoomHeader();
    ~CClubRoomHeader() override;
    CClubRoomHeader(const CClubRoomHeader&) = delete;
    CClubRoomHeader& operator=(const CClubRoomHeader&) = delete;

    // The money display and the slide distance.
    void Build();
    void Update();
    // The money shown again from the save record.
    void Refresh();
    void DrawAt(float depth, int32_t layer);
    // The name of the room's user team; null when that team is deleted or missing.
    const char16_t* GetTeamName() const;

    int16_t roomIndex = 0;

private:
    std::unique_ptr<Common::UI::game_UserResource> m_money;
};

class CClubRoomFloorTypeTab : public Common::UI::game_UIObject {
public:
    static constexpr uint32_t kSelectedText = 0xFFFFFFFFu;
    static constexpr uint32_t kUnselectedText = 0xFF794016u;
    static constexpr uint32_t kDisabledText = 0xFFBFA89Bu;

    class TabItem : public Common::UI::game_UIObject {
    public:
        // Item 0 on the left, item 1 mirrored on the right.
        void Build(int32_t index);
        void SetSelected(bool on);
        void SetEnabled(bool on);
        // The base image, alphas and text colour of the item's state.
        void ApplyLook();

        int32_t selected = 0;
        int32_t enabled = 1;
        Common::UI::game_SliceSprite base;
        Common::UI::game_Sprite icon;
        Common::UI::game_LocalizedText text;
        Common::UI::game_CommonIcon button;
        // What the look shows (the tests read it).
        const char* baseImage = "";
    };

    CClubRoomFloorTypeTab() = default;
    void Build();
    // Tab 1 selects the first item, tab 2 the second; a disabled item keeps its look.
    void Select(int32_t tab);
    void DrawAt();
    // The display category of the carried floor kind: 9 both tabs, 10 the first only,
    // 11 the second only; other codes change nothing.
    void OnEvent(int32_t code);

    int32_t word = 1;
    TabItem items[2];
};

class CClubRoomShortcutIcon : public Common::UI::game_UIObject, public CClubRoomHidableUI {
public:
    // Kind 28 (the character menu) and kind 20 (the shop) have their pictures; any other
    // kind leaves the icon empty.
    void Build(int32_t kind, int32_t glyph);
    void DrawAt(float depth, int32_t layer);

    int32_t kind = 0;
    float x = 0.0f;
    float y = 0.0f;
    Common::UI::game_CommonIcon glyphIcon;
    Common::UI::game_Sprite picture;
};

// The editor's widgets, made by the room's start and given back by its release.
struct ClubRoomEditWidgets {
    std::unique_ptr<CClubRoomHeader> header;
    std::unique_ptr<CClubRoomFloorTypeTab> floorTab;
    std::unique_ptr<CClubRoomShortcutIcon> shortcuts[2];
};
ClubRoomEditWidgets& GetClubRoomEditWidgets();
// Builds them for room `room` (an editable room) or drops them (a member's room).
void BuildClubRoomEditWidgets(int32_t room, bool editable);
void ReleaseClubRoomEditWidgets();
// The header shows room `room` and the money again.
void ShowClubRoomHeaderRoom(int32_t room);
// One frame: the header's money display.
void UpdateClubRoomEditWidgets();
// The widgets the edit state shows: the header except in a member's room (state 1), the
// shortcut icons in the cursor, switch and set-effect states, the floor-kind tab while a
// floor kind is carried.
void DrawClubRoomEditWidgets(uint32_t editState, int32_t heldCategory);

} // namespace Scene::ClubRoom
