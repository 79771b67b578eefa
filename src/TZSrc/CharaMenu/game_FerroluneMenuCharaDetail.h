#pragma once
// The scout list's panel of one character: a sub-window with the name plate, the portrait,
// the five status ranks, the skill panel and a profile box whose long text scrolls. While
// the character is locked (its scout conditions not all met) the panel is dimmed and shows,
// over a dark band, the character's scout conditions, each green once it is met. While the
// skill view of the panel is open the panel is masked except its skill panel.
//
// Layout values are design pixels from the point Draw is given (multiplied by 0.666667).
#include <cstdint>

#include "TZSrc/CharaMenu/CharaSkillRef.h"

class TeamCharacterSet;

namespace Scene::Common::UI {
class game_ScrollTextBox;
}

namespace Scene::CharaMenu {

class game_FerroluneMenuNamePlate;
class game_FerroluneMenuPortrait;
class game_FerroluneMenuStatusPanel;
class game_FerroluneMenuSkillPanel;

// The profile box: a heading and the long profile text in a scrolling box, the voice
// button's plate with the microphone and the "R2_S" glyph; "KIV_Unknown" for a locked
// character.
class game_FerroluneMenuCharaProfile {
public:
    static constexpr uint32_t kTextColour = 0xFF794016u;
    static constexpr uint32_t kUnknownColour = 0xFFBFA89Bu;
    static constexpr uint32_t kDimColour = 0x4C48404Du;
    static constexpr uint32_t kPlateColour = 0xFFFFADC8u;

    game_FerroluneMenuCharaProfile() = default;
    ~game_FerroluneMenuCharaProfile();
    game_FerroluneMenuCharaProfile(const game_FerroluneMenuCharaProfile&) = delete;
    game_FerroluneMenuCharaProfile& operator=(const game_FerroluneMenuCharaProfile&) = delete;

    // Flags and character 0; the box made with character 0's text (its position and size
    // in drawing units, the text width by the language).
    void Initialize();
    // Nothing for the character shown; else the texts and colour of the new one (the box
    // measures its text again).
    void SetCharacter(int32_t c);
    void UpdateScroll();
    void Draw(float x, float y, float depth, int32_t layer) const;
    void Release();

    // "CharacterProfile_Long_<kind>_" + the character's upper-case code, or "KIV_Unknown"
    // while `showUnknown`; 32 bytes, zero-filled.
    void MakeTextId(const char* kind, char out[32]) const;

    int32_t showUnknown = 0;
    int32_t dimmed = 0;
    int32_t character = 0;
    Common::UI::game_ScrollTextBox* textBox = nullptr;
};

class game_FerroluneMenuCharaDetail {
public:
    static constexpr int32_t kSkillButtons = 3;
    static constexpr uint32_t kBandColour = 0xFF615B7Du;
    static constexpr uint32_t kMetColour = 0xFF78CC1Fu;

    game_FerroluneMenuCharaDetail() = default;
    ~game_FerroluneMenuCharaDetail();
    game_FerroluneMenuCharaDetail(const game_FerroluneMenuCharaDetail&) = delete;
    game_FerroluneMenuCharaDetail& operator=(const game_FerroluneMenuCharaDetail&) = delete;

    // Flags and character 0; the children made and set up in field order; no set.
    void Initialize();
    void SetTeamSet(TeamCharacterSet* set);
    // The character of every child (the portrait takes it in the next Update).
    void SetCharacter(int32_t c);
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    // Skill buttons by index 0..2; any other index changes nothing and answers nothing.
    void GetSkillInfo(int32_t i, CharaSkillRef* out) const;
    // Deselecting also sends the name's scroll back to its start.
    void SetSkillButtonSelected(int32_t i, bool v);
    void SetSkillButtonFrameHidden(int32_t i, bool v);
    void StartSkillButtonDecide(int32_t i);
    bool IsSkillButtonDecided() const;
    bool IsSkillButtonDeciding() const;
    void SetGameTab(int32_t i, bool v);
    void SetGameType(int32_t t);

    // The children let go of what they hold, then deleted; Destroy only deletes them.
    void Release();
    void Destroy();

    int32_t unavailable = 0;
    int32_t skillView = 0;
    int32_t character = 0;
    game_FerroluneMenuNamePlate* namePlate = nullptr;
    game_FerroluneMenuPortrait* portrait = nullptr;
    game_FerroluneMenuStatusPanel* statusPanel = nullptr;
    game_FerroluneMenuSkillPanel* skillPanel = nullptr;
    game_FerroluneMenuCharaProfile* profile = nullptr;
    TeamCharacterSet* teamSet = nullptr;

private:
    void DrawScoutLines(float x, float y, float depth, int32_t layer) const;
};

// The scout condition line's text id: "CharaScoutLock_" + upper-case code + "_" + n.
void MakeScoutLockTextId(int32_t character, int32_t n, char out[32]);

} // namespace Scene::CharaMenu
