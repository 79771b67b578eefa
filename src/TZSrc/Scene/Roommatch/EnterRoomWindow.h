#pragma once
// The enter-room window: a room picked from the search results with its name, its members
// ("n/4"), its host (name, favourite character, fans) and its four settings, and OK (join)
// or NG. Nothing is editable. The room comes from another player's lobby data, so every
// value is bounded before it is shown: the name to its first 20 units, the members to 4, the
// purpose to the known ones, the favourite character to a character of the table; a room
// the lobby service no longer holds opens no window at all.
#include <cstdint>

#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"
#include "TZSrc/UI/game_GraphicFont.h"

namespace Scene::EnterRoom::UI {

class EnterRoomWindowUI final : public Roommatch::UI::RoomWindowUI {
public:
    static constexpr uint32_t kBrown = 0xFF794016u;

    // False (nothing built) when the result is gone.
    bool Setup(float width, float height, int32_t resultIndex, bool hideUserTexts);
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    // What the window shows, for the menu's and the tests' eyes.
    const char16_t* GetRoomName() const { return m_roomNameCopy; }
    bool ShowsRoomName() const { return m_showUserTexts; }
    const char* GetMemberCountText() const { return m_memberCountText; }
    const char16_t* GetHostName() const { return m_hostName.text; }
    bool IsHostPlatformName() const { return m_hostIsPlatformName; }
    const char* GetCharacterIcon() const { return m_iconName; }
    const char* DescriptionId() const;
    Common::UI::game_UserResourceNumber& FanCount() { return m_fanCount; }

private:
    char16_t m_roomNameCopy[32] = {};
    Common::UI::game_PlayerText m_roomName;
    Common::UI::game_LocalizedText m_roomNameReplacement;
    Common::UI::game_LocalizedText m_description;
    Common::UI::game_SliceSprite m_memberBox;
    Common::UI::game_Sprite m_memberIcon;
    Common::UI::game_LocalizedText m_memberCount;
    Common::UI::game_SliceSprite m_hostBox, m_hostBand;
    Common::UI::game_PlayerText m_hostName;
    char16_t m_hostNameCopy[32] = {};
    char m_memberCountText[32] = {};
    Common::UI::game_LocalizedText m_hostLabel;
    Common::UI::game_SliceSprite m_hostLabelBackground;
    Common::UI::game_Sprite m_characterIcon;
    Common::UI::game_SliceSprite m_fanBox, m_fanLabelBox;
    Common::UI::game_Sprite m_fanIcon;
    Common::UI::game_LocalizedText m_fanLabel;
    Common::UI::game_UserResourceNumber m_fanCount;
    char m_iconName[32] = {};
    bool m_hideUserTexts = false;
    bool m_showUserTexts = true;
    bool m_hostIsPlatformName = false;
};

class gameEnterRoomWindowController final : public Roommatch::UI::RoomWindowController {
public:
    static constexpr float kWidth = 973.33337f, kHeight = 349.33334f;

    explicit gameEnterRoomWindowController(Roommatch::UI::IRoomWindowMenu& menu);
    // A window for search result `resultIndex` (the menu passes "Online_Search_Header");
    // false, and no window UI, when the lobby service no longer holds that room: the menu
    // then opens nothing and stays on the result list.
    bool Prepare(const char* textId, int32_t resultIndex, bool hideUserTexts);
    EnterRoomWindowUI* GetEnterWindowUI() const { return static_cast<EnterRoomWindowUI*>(m_windowUI); }

private:
    void Accept() override;
    void StepRow(int32_t) override {}
    bool HandlesReset() const override { return false; }
    bool PostsLeave() const override { return false; }
    void NotifyClosed() override { Menu().NotifyEnterRoomClosed(); }
};

} // namespace Scene::EnterRoom::UI
