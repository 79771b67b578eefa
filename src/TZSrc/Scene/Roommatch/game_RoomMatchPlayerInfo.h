#pragma once
// The card of one room member: name band, character icon, fan count, the member's counts of
// first to fourth places, its title plate and a role label (the host, or a friend-reserved
// slot). An empty slot shows the "none" face instead, or the "RESERVE" face while a friend
// slot of the room is still free. The member list owns four, laid out two by two; standing
// alone a panel shows the local player's own card.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Profile {
class TitlePlate;
}

namespace Scene::RoomMatch::UI {

// What a panel shows of a member.
struct PlayerInfoRecord {
    int32_t slot = -1;                  // negative: the panel stays empty
    const char16_t* name = nullptr;     // shown within 32 units; null reads as empty
    uint16_t character = 127;           // 127 none; 128 and above or no valid row hide the icon
    const char16_t* teamName = nullptr;
    int64_t fans = 0;
    bool teamCharacter = false;
    int32_t teamCharacterIndex = 0;
    uint16_t titleId = 0;               // bit 15 set: title 0
    const int32_t* places = nullptr;    // first to fourth places; null reads as none
    bool reserved = false;              // a friend-reserved slot ("Online_Private")
    int32_t nameBand = 0;               // 1 the list's variant
};

class game_RoomMatchPlayerInfo : public Common::UI::game_UIObject {
public:
    static constexpr int32_t kNameUnits = 32;
    static constexpr int32_t kMostPlaces = 999;

    game_RoomMatchPlayerInfo();
    ~game_RoomMatchPlayerInfo() override;
    void Initialize(bool clearName) override;
    void Update() override;

    void Setup(const PlayerInfoRecord& record);
    void ApplyListLayout();
    void ShowCard();
    void ShowEmpty();
    void ShowReserve(bool show);
    void Select();
    void Deselect();
    void SetTitleScale(float x, float y);
    void SetTitleAlpha(float alpha);
    void SetTitleOffsetY(float y);
    // Standing alone: the tree at the screen centre and the plate; in the list the owner
    // draws the tree and the panel only its plate.
    void Draw(float depth, int32_t layer, bool inList);

    bool IsFilled() const { return m_filled != 0; }
    int32_t GetSlot() const { return m_slot; }
    const char16_t* GetName() const { return m_name; }
    int32_t GetCharacterIndex() const { return m_characterIndex; }
    uint16_t GetTitleId() const { return m_titleId; }
    int32_t GetPlaceCount(int32_t i) const { return i >= 0 && i < 4 ? m_places[i] : 0; }
    bool HasTitlePlate() const { return m_title != nullptr; }
    // Where the plate is drawn in the list, in screen units.
    Common::UI::UIPoint ListTitlePoint() const;

    // The nodes, for the list's layout and for tests.
    Common::UI::game_SliceSprite& Bg() { return m_bg; }
    Common::UI::game_UIObject& NoneGroup() { return m_none; }
    Common::UI::game_SliceSprite& Frame() { return m_frame; }
    Common::UI::game_SliceSprite& NoneFrame() { return m_noneFrame; }
    Common::UI::game_SliceSprite& ReserveBg() { return m_reserveBg; }
    Common::UI::game_Sprite& CharaIcon() { return m_charaIcon; }
    Common::UI::game_SliceSprite& RoleIcon() { return m_roleIcon; }
    Common::UI::game_LocalizedText& RoleText() { return m_roleText; }
    Common::UI::game_UserResourceNumber& RankText(int32_t i) { return m_rankTexts[i & 3]; }
    Common::UI::game_UserResourceNumber& FanText() { return m_fanText; }
    Common::UI::game_PlayerText& NameText() { return m_nameText; }

private:
    struct TitleDeleter {
        void operator()(Profile::TitlePlate* plate) const;
    };
    void Link();

    int32_t m_filled = 0;
    int32_t m_slot = 0;
    char16_t m_name[kNameUnits + 1] = {};
    const char16_t* m_teamName = nullptr;
    int32_t m_characterIndex = 0;
    int32_t m_teamCharacterIndex = 0;
    int64_t m_fans = 0;
    uint16_t m_places[4] = {};
    uint16_t m_titleId = 0;
    std::unique_ptr<Profile::TitlePlate, TitleDeleter> m_title;
    float m_titleScaleX = 1.0f, m_titleScaleY = 1.0f, m_titleExtraY = 0.0f, m_titleAlpha = 1.0f;
    float m_titleOffsetX = 0.0f, m_titleOffsetY = 0.0f;
    bool m_teamCharacter = false;
    bool m_reserved = false;

    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_UIObject m_nameGroup;
    Common::UI::game_SliceSprite m_nameBg;
    Common::UI::game_Sprite m_nameBase;
    Common::UI::game_PlayerText m_nameText;
    Common::UI::game_Sprite m_charaIcon;
    Common::UI::game_SliceSprite m_teamNameBg;
    Common::UI::game_PlayerText m_teamNameText;
    Common::UI::game_Sprite m_playerIcon;
    Common::UI::game_Sprite m_iconFrame;
    Common::UI::game_SliceSprite m_roleIcon;
    Common::UI::game_LocalizedText m_roleText;
    Common::UI::game_SliceSprite m_fanBg;
    Common::UI::game_Sprite m_fanIcon;
    Common::UI::game_UserResourceNumber m_fanText;
    Common::UI::game_UIObject m_rank;
    Common::UI::game_Sprite m_rankIcons[4];
    Common::UI::game_UserResourceNumber m_rankTexts[4];
    Common::UI::game_Sprite m_dotLine;
    Common::UI::game_Sprite m_teamCharaBg;
    Common::UI::game_Sprite m_teamChara;
    Common::UI::game_Sprite m_teamCharaRev;
    Common::UI::game_UIObject m_titleObject;
    Common::UI::game_SliceSprite m_frame;
    Common::UI::game_UIObject m_none;
    Common::UI::game_SliceSprite m_noneButtonBg;
    Common::UI::game_SliceSprite m_noneListNone;
    Common::UI::game_SliceSprite m_reserveBg;
    Common::UI::game_Sprite m_reserveIcon;
    Common::UI::game_LocalizedText m_reserveText;
    Common::UI::game_SliceSprite m_noneFrame;
};

} // namespace Scene::RoomMatch::UI
