#pragma once
// The notice of a found quick match: a window in the player's colour with their character,
// name, a "you" mark and a countdown of about ten seconds, answered with one OK button. The
// quick-match controller opens it when the online flow asks for the confirmation, forwards
// the answer (or the timeout) and hides it after its closing clip.
//
//   root               1280 x 720
//     ItemList
//       Mask           black screen cover
//       Bg             window plate
//         Contents     colour plate, pattern, player icon, message, character icon,
//                      you mark, name, line, time plate, time
//         OK           design button
#include <cstdint>
#include <string>

#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::TeamSelect::UI {

// The images a popup's Open does not find (the part then shows nothing), said in
// assert.txt the first time an Open of that popup misses any: a popup is opened again for
// every search, and the same names once are enough.
class PopupImages {
public:
    template <class Sprite>
    void Set(Sprite& sprite, const char* name)
    {
        if (!Common::UI::SetImageOrBlank(sprite, name))
            m_missing += m_missing.empty() ? name : std::string(", ") + name;
    }
    // Says the names missed since the last call (once per popup) and forgets them.
    void Report(const char* popup);

private:
    std::string m_missing;
    bool m_reported = false;
};

class game_PlayerNoticePopUp : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipOpen = 0, kClipClose = 1 };
    static constexpr int32_t kColours = 4;
    // Frames the player has to answer: the time reads 00:10 for the first second.
    static constexpr int32_t kAnswerFrames = 599;

    game_PlayerNoticePopUp();
    void Initialize(bool clearName) override;
    // Counts the answer time down (also below 0; the time text stops at 00:00) and ticks
    // during the last five seconds.
    void Update() override;

    // Fills the tree for the player's colour (0..3) and character and starts the answer
    // time. A colour outside 0..3 (the online session's word) opens nothing: false, named
    // once in assert.txt.
    bool Open(int32_t colourIndex, int32_t characterId);
    // 0 open, 1 close; other indices are ignored.
    void PlayClip(int32_t index, bool toEnd);
    void DrawAtCentre(float depth, int32_t layer);

    bool IsShown() const { return IsActive(); }
    void Show(bool shown) { SetActive(shown); }
    int32_t GetCurrentClip() const { return m_currentClip; }
    bool HasClipEnded() const;
    int32_t GetTimer() const { return m_timer; }
    const char* GetTimeText() const { return m_timeText; }
    int32_t GetColour() const { return m_colour; }

    Common::UI::game_LocalizedText& TimeText() { return m_time; }
    Common::UI::game_Sprite& CharacterIcon() { return m_characterIcon; }
    Common::UI::game_SliceSprite& ColourPlate() { return m_back; }
    Common::UI::game_DesignButton& OkButton() { return m_ok; }

private:
    int32_t m_currentClip = kClipOpen;
    int32_t m_timer = kAnswerFrames;
    int32_t m_colour = 0;
    char m_timeText[16] = {};
    char16_t m_name[32] = {};
    PopupImages m_images;

    game_UIObject m_itemList;
    Common::UI::game_SliceSprite m_mask;
    Common::UI::game_SliceSprite m_bg;
    game_UIObject m_contents;
    Common::UI::game_SliceSprite m_back;
    Common::UI::game_Sprite m_pattern;
    Common::UI::game_Sprite m_playerIcon;
    Common::UI::game_LocalizedText m_message;
    Common::UI::game_Sprite m_characterIcon;
    Common::UI::game_Sprite m_you;
    Common::UI::game_PlayerText m_playerName;
    Common::UI::game_SliceSprite m_line;
    Common::UI::game_Sprite m_timeBg;
    Common::UI::game_LocalizedText m_time;
    Common::UI::game_DesignButton m_ok;
};

// The time text of a number of frames left: minutes and seconds, the seconds rounded up
// while any frame is left ("00:10" for 599, "00:00" for 0).
void FormatNoticeTime(int32_t frames, char (&out)[16]);
// The popups' face of a character: "cmn_icon_a_<code>.hip", the code in lower case.
std::string PopupFaceImage(int32_t characterId);

} // namespace Scene::TeamSelect::UI
