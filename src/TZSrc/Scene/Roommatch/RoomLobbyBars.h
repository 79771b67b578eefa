#pragma once
// The room lobby's small fixed widgets: the header with the room's name, the guide that
// tells which button hides the lobby's UI, the member count (with the friend-slot counter
// when the room has friend slots) and the start banner that slides in for the host while
// every member is ready.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomMatch::UI {

// (The class name is spelled so.)
class game_RoomMatrchHeaderBg : public Common::UI::game_UIObject {
public:
    // The room name of the session: 40 bytes.
    static constexpr int32_t kRoomNameUnits = 20;

    game_RoomMatrchHeaderBg();
    void Initialize(bool clearName) override;
    // The room's name (its first 40 bytes are shown; null shows none).
    void Setup(const char16_t* roomName);
    // Drawn from the screen's top-left corner; the lobby moves it up with its UI slide.
    void Draw(float depth, int32_t layer);

    const char16_t* GetShownName() const { return m_name; }
    Common::UI::game_PlayerText& NameText() { return m_nameText; }
    Common::UI::game_LocalizedText& TitleText() { return m_titleText; }

private:
    void Link();

    char16_t m_name[32] = {};
    Common::UI::game_UIObject m_root;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_PlayerText m_nameText;
    Common::UI::game_LocalizedText m_titleText;
};

class game_RoomMatchUIOnOffGuide : public Common::UI::game_UIObject {
public:
    game_RoomMatchUIOnOffGuide();
    void Initialize(bool clearName) override;
    void Setup();
    // Placed from the screen centre (its place is the top right corner).
    void Draw(float depth, int32_t layer);

    Common::UI::game_CommonIcon& Glyph() { return m_glyph; }

private:
    void Link();

    Common::UI::game_UIObject m_root;
    Common::UI::game_Sprite m_icon;
    Common::UI::game_CommonIcon m_glyph;
};

class game_RoomMatchPlayerNum : public Common::UI::game_UIObject {
public:
    game_RoomMatchPlayerNum();
    void Initialize(bool clearName) override;
    void Build();
    // The room's members, its open slots (4 - friend slots), the members in friend slots
    // and the friend slots.
    void SetCounts(int32_t members, int32_t openSlots, int32_t friendMembers, int32_t friendSlots);
    void Draw(float depth, int32_t layer);

    const char* GetOpenSlotText() const { return m_openText; }
    const char* GetFriendSlotText() const { return m_friendText; }
    bool IsFriendCounterShown() const { return m_privateBg.IsActive(); }

private:
    void Link();

    char m_openText[4] = {};
    char m_friendText[4] = {};
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_Sprite m_icon;
    Common::UI::game_LocalizedText m_text;
    Common::UI::game_SliceSprite m_privateBg;
    Common::UI::game_Sprite m_privateIcon;
    Common::UI::game_LocalizedText m_privateText;
    Common::UI::game_LocalizedText m_privateNum;
};

class game_RoomMatchActionBg : public Common::UI::game_UIObject {
public:
    enum State : int32_t { kSlidingIn = 0, kShown = 1, kSlidingOut = 2, kHidden = 3 };
    static constexpr int32_t kSlideFrames = 8;

    game_RoomMatchActionBg();
    void Initialize(bool clearName) override;
    void Update() override;
    void Build();
    void Show();
    void Hide();
    bool IsShownOrShowing() const { return m_state == kSlidingIn || m_state == kShown; }
    bool IsHiddenOrHiding() const { return m_state == kSlidingOut || m_state == kHidden; }
    void Draw(float depth, int32_t layer);

    int32_t GetState() const { return m_state; }
    // The slide offset in UI units, added to the screen centre's x when drawn.
    float GetOffset() const { return m_offset; }
    Common::UI::game_CommonIcon& Icon() { return m_icon; }

private:
    void Link();

    int32_t m_state = kHidden;
    int32_t m_counter = 0;
    Common::UI::game_SliceSprite m_bgNode;
    Common::UI::game_CommonIcon m_icon;
    Common::UI::game_LocalizedText m_text;
    float m_offset = 0.0f;
};

} // namespace Scene::RoomMatch::UI
