#pragma once
// The room's member list: a window over the lobby with the four member slots as four member
// panels two by two, a cursor over the panels and the close button, and for the host the
// kick of a member and the invitation of friends into the room's free friend slots. The
// lobby's controller builds it once, opens it on the player's request and leaves its own
// keys alone while the list is visible.
//
// A member's panel stays empty until the member's peer connection is up and its profile
// block has arrived; an empty slot shows the reserve face while free friend slots remain
// (one face per free slot, in slot order).
#include <cstdint>

#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerInfo.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_GuideButton.h"

class RoomLobbyController;

namespace Scene::RoomMatch::UI {

class game_RoomMatchPlayerList : public Common::UI::game_UIObject {
public:
    enum State : int32_t { kClosed = 0, kOpening = 1, kOpen = 2 };
    static constexpr int32_t kCloseButton = 4;
    // Updates after Open until keys other than cursor moves count.
    static constexpr int32_t kOpeningUpdates = 10;

    explicit game_RoomMatchPlayerList(RoomLobbyController* controller);
    ~game_RoomMatchPlayerList() override;
    void Initialize(bool clearName) override;
    void Update() override;

    void Build();
    void Open();
    void Draw(float depth, int32_t layer);

    int32_t GetState() const { return m_state; }
    int32_t GetCursor() const { return m_cursor; }
    bool IsShown(int32_t slot) const { return slot >= 0 && slot < 4 && m_shown[slot] != 0; }
    const char16_t* GetSlotName(int32_t slot) const { return m_names[slot & 3]; }
    game_RoomMatchPlayerInfo& Panel(int32_t slot) { return m_panels[slot & 3]; }
    Common::UI::game_UIObject& KickGuide() { return m_guideKick; }
    Common::UI::game_UIObject& InvitationGuide() { return m_guideInvitation; }
    Common::UI::game_SliceSprite& Background() { return m_bg; }
    Common::UI::game_DesignButton& CloseOn() { return m_buttonOn; }
    Common::UI::game_DesignButton& CloseOff() { return m_buttonOff; }
    bool IsHostList() const { return m_isHost != 0; }

private:
    void Link();
    void RefreshSlots();
    void HandleKeys();
    void MoveCursor(int32_t to);
    // Friend slots of the room not yet taken.
    int32_t FreeFriendSlots() const;
    bool HasFriendSlots() const;
    void SetupPanel(int32_t slot, const PlayerInfoRecord& record);

    int32_t m_state = kClosed;
    int32_t m_cursor = kCloseButton;
    int32_t m_closeCounter = 0;
    int32_t m_openCounter = 0;
    char16_t m_names[4][32] = {};
    int32_t m_shown[4] = {};
    game_RoomMatchPlayerInfo m_panels[4];
    int32_t m_isHost = 0;
    bool m_hasFriendSlots = false;
    RoomLobbyController* m_controller = nullptr;

    Common::UI::game_SliceSprite m_mask;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_UIObject m_contentsText;
    Common::UI::game_LocalizedText m_upText;
    Common::UI::game_LocalizedText m_underText;
    Common::UI::game_SliceSprite m_contentsBg;
    Common::UI::game_UIObject m_guideKick;
    Common::UI::game_GuideButton m_guideKickButton;
    Common::UI::game_UIObject m_guideInvitation;
    Common::UI::game_GuideButton m_guideInvitationButton;
    Common::UI::game_DesignButton m_buttonOff;
    Common::UI::game_DesignButton m_buttonOn;
    Common::UI::game_SliceSprite m_contents;
};

} // namespace Scene::RoomMatch::UI
