#pragma once
// The confirmation of a quick match's search: which competition is searched, the player's
// own plate (face, name, fans) and the private option that makes the search a match with
// invited friends, answered with OK or NG. It hands the answer to the online flow as a
// request (20 private, 21 confirmed, 22 declined); 20 leaves it open for the flow, the
// others close it. The quick-match controller hides it once its closing clip has ended.
//
//   root               1280 x 720
//     ItemList
//       Mask           black screen cover
//       Bg             window plate, upper and lower texts, NG and OK
//         MatchBase    competition row
//         Player       plate, colour band, fan frames, icon, label and count, name, face
//         Private      label, check icon and line, on/off plates and texts, mail, guide
#include <cstdint>

#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::TeamSelect::UI {

class game_MatchSettingPopUp : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipOpen = 0, kClipClose = 1 };
    static constexpr int32_t kRequestPrivate = 20, kRequestConfirm = 21, kRequestDecline = 22;

    game_MatchSettingPopUp();
    ~game_MatchSettingPopUp() override;
    void Initialize(bool clearName) override;
    // Reports a decision once its button's clip is over, else reads pad 0 (only while
    // shown).
    void Update() override;

    // Fills the tree for the character's face; OK has the cursor, private is off.
    void Open(int32_t ignored, int32_t characterId);
    // 0 open, 1 close; other indices are ignored.
    void PlayClip(int32_t index, bool toEnd);
    void DrawAtCentre(float depth, int32_t layer);

    bool IsShown() const { return IsActive(); }
    void Show(bool shown) { SetActive(shown); }
    int32_t GetCurrentClip() const { return m_currentClip; }
    bool HasClipEnded() const;
    bool IsOkFocused() const { return m_okFocused != 0; }
    bool IsPrivateOn() const { return m_privateOn != 0; }
    bool IsDecided() const { return m_decided != 0; }
    // The competition text of a selected competition (14..17; others: all events).
    static const char* CompetitionText(int32_t competition);

    Common::UI::game_DesignButton& OkButton() { return m_okButton; }
    Common::UI::game_DesignButton& NgButton() { return m_ngButton; }
    Common::UI::game_LocalizedText& Competition() { return m_competition; }
    Common::UI::game_SliceSprite& PrivateOnPlate() { return m_onPlate; }
    Common::UI::game_SliceSprite& PrivateOffPlate() { return m_offPlate; }

private:
    void HandleInput();
    void ShowPrivate();
    void MoveCursor(bool toOk);

    int32_t m_currentClip = kClipOpen;
    int32_t m_okFocused = 1;
    int32_t m_privateOn = 0;
    int32_t m_decided = 0;
    char16_t m_name[32] = {};
    PopupImages m_images;

    game_UIObject m_itemList;
    Common::UI::game_SliceSprite m_mask;
    Common::UI::game_SliceSprite m_bg;
    game_UIObject m_matchBase;
    Common::UI::game_SliceSprite m_matchPlate;
    Common::UI::game_SliceSprite m_matchPattern;
    Common::UI::game_LocalizedText m_matchLabel;
    Common::UI::game_LocalizedText m_competition;
    game_UIObject m_player;
    Common::UI::game_SliceSprite m_playerPlate;
    Common::UI::game_SliceSprite m_colourBand;
    Common::UI::game_SliceSprite m_fanFrame1;
    Common::UI::game_SliceSprite m_fanFrame2;
    Common::UI::game_Sprite m_fanIcon;
    Common::UI::game_LocalizedText m_fanLabel;
    Common::UI::game_UserResourceNumber m_fanCount;
    Common::UI::game_PlayerText m_playerName;
    Common::UI::game_Sprite m_face;
    game_UIObject m_private;
    Common::UI::game_LocalizedText m_privateLabel;
    Common::UI::game_Sprite m_checkIcon;
    Common::UI::game_SliceSprite m_checkLine;
    Common::UI::game_SliceSprite m_onPlate;
    Common::UI::game_SliceSprite m_offPlate;
    Common::UI::game_Sprite m_mail;
    Common::UI::game_LocalizedText m_onText;
    Common::UI::game_LocalizedText m_offText;
    Common::UI::game_GuideButton m_guide;
    Common::UI::game_Sprite m_separator;
    Common::UI::game_LocalizedText m_upperText;
    Common::UI::game_LocalizedText m_underText;
    Common::UI::game_DesignButton m_ngButton;
    Common::UI::game_DesignButton m_okButton;
};

} // namespace Scene::TeamSelect::UI
