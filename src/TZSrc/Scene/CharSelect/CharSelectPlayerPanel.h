#pragma once
// One player's part of the member-selection screen: the five team members of the player's
// team, a cursor over them, the ability or skill view of the member under it, and the
// decision (for the eating race two: the server, then the eater). A computer player picks
// by its grade and walks its cursor there; a player whose team takes no part shows the
// non-attendance plate. A decision goes into the player's character records of the game
// state (the match plays that member) and into the choice record the four panels share.
//
//   2 one member | 3 server -> 4 eater -> 11 decided;  2/3/4 -> 5 skill list -> 6 detail
//   8 computer waits -> 9 chooses -> 10 walks its cursor -> 11;  0 / 1 fatigue animations
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/MatchSetup/CharSelectMemberChoice.h"
#include "TZSrc/MatchSetup/CharSelectServices.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}
struct CharaStatusRecord;

// What a panel reads and plays outside itself: the pads, the screen fade, menu sounds and
// the members' voices. The default reaches the game's; tests install their own.
class CharSelectPanelHost {
public:
    virtual ~CharSelectPanelHost() = default;
    virtual bool IsTrigger(int32_t pad, int32_t key);
    virtual bool IsRepeat(int32_t pad, int32_t key);
    virtual bool IsFadeFinished();
    virtual void PlaySe(const char* file);
    // Plays "<code>720.wav" for the player; the cue's length in frames, 0 when none plays.
    virtual int32_t PlayVoice(int32_t player, const char* cue);
};

CharSelectPanelHost& GetCharSelectPanelHost();
// nullptr restores the game's own. The caller keeps ownership.
void SetCharSelectPanelHost(CharSelectPanelHost* host);

class CharSelectPlayerPanel final : public CharSelectPanel {
public:
    enum State : int32_t {
        kFatigueRise = 0,
        kFatigueFall = 1,
        kChooseOne = 2,
        kChooseServer = 3,
        kChooseEater = 4,
        kSkillList = 5,
        kSkillDetail = 6,
        kIdle = 7,
        kCpuWait = 8,
        kCpuChoose = 9,
        kCpuWalk = 10,
        kDecided = 11,
    };
    // Menu keys.
    static constexpr int32_t kKeyDecide = 3;
    static constexpr int32_t kKeyCancel = 4;
    static constexpr int32_t kKeyLeft = 9;
    static constexpr int32_t kKeyRight = 10;
    static constexpr int32_t kKeyStorySkip = 11;
    static constexpr int32_t kKeyDetail = 14;
    static constexpr int32_t kKeySwitchView = 16;
    static constexpr int32_t kMembers = CharSelectMemberChoice::kMembers;
    static constexpr int32_t kEatingRace = 4;
    // The shading bits of a member character's attributes; 0x20 shades it.
    static constexpr uint32_t kShadeBits = 0xF0u;
    static constexpr uint32_t kShade = 0x20u;

    CharSelectPlayerPanel();
    ~CharSelectPlayerPanel() override;

    // The flow's panel.
    void Initialize(int32_t playerIndex, TeamCharacterSet* characters, CharSelectChoice* table) override;
    int32_t Update(bool optionTimeUp) override;
    void MarkMemberSlot(int32_t slot) override;                          // a member whose fatigue falls
    void SetSlotAndPreviousAge(int32_t slot, int32_t previousAge) override;   // the member whose fatigue rises
    // Fatigue read again from the game state, the recommendations and the shading.
    void Refresh() override;
    void SetInputEnabled(bool enabled) override { frameVisible = enabled ? 1 : 0; }
    bool IsDecisionAnimating() override { return voiceCounter < voiceLength; }
    int32_t GetPad() override { return pad; }
    void SetCharacterColour(uint32_t colour) override;   // the member whose fatigue rises
    void SetCharacterAction(const char* action) override;
    void SetTeamAction(const char* action) override;     // every member whose fatigue falls
    void Release() override;
    void UpdateOnline() override;
    // A running online match; this panel is the own side's player; the player's member slot
    // is played by the computer.
    static bool IsOnline();
    bool IsOwnSide() const;
    bool IsCpuSlot() const;

    // At (x, y) in screen units; positions below are layout units times 2/3 from there.
    void Draw(float x, float y, float depth, int32_t layer);

    // Moves the member cursor (the skill cursor in states 5 and 6) to the next selectable
    // entry in the direction; past an end only when `wrap`. False when it did not move.
    bool MoveCursor(int32_t direction, bool wrap);
    bool IsEatingRace() const { return gameType == kEatingRace; }
    // The text id of a skill kind (0 run .. 6 eater) of a character, the icon of its kind
    // from the character's status ("" past the kind's table), empty for another kind.
    static std::string GetSkillTextId(int32_t kind, int32_t characterId, const CharaStatusRecord* status);
    static std::string GetSkillIconName(int32_t kind, const CharaStatusRecord* status);
    // The skill detail page's description and name line for the skill under the cursor.
    void SetupSkillText();
    int32_t CursorSkillKind() const;
    // The charge shots' pattern level shown after their name ("SpShootPatternNumber_N").
    static std::string SkillLevelTextId(int32_t kind, const CharaStatusRecord* status);
    int32_t MemberFatigue(int32_t member) const { return choice.fatigue[member]; }

    int32_t selecting = 0;
    int32_t player = 0;
    int32_t pad = 0;
    int32_t language = 0;
    int32_t view = 1;   // 1 abilities, 0 skills
    int32_t secondPickMade = 0;
    int32_t frameVisible = 1;
    int32_t computer = 0;
    int32_t gameType = 0;
    std::vector<int32_t> skillList;
    int32_t cursor = 0;
    int32_t skillCursor = 0;
    int32_t cpuStep = 0, cpuStepLimit = 30;
    int32_t pulse = 0, pulseLimit = 57;
    int32_t bonusCounter = 0, bonusLimit = 180;
    int32_t bounce = 0, bounceLimit = 110;
    int32_t pageArrow = 0, pageArrowCounter = 0, pageArrowLimit = 50;
    int32_t voiceCounter = 0, voiceLength = 0;
    int32_t downMember = -1;
    int32_t downOldLevel = 4;
    int32_t upFlags[kMembers] = {};
    int32_t timeUp = 0;
    // The skill detail page: the description box (placed from the panel's origin), the
    // skill's text id and its name line, which scrolls when wider than its box.
    Scene::Common::UI::game_ScrollTextBox textBox;
    char skillTextId[32] = {};
    float nameScrollOffset = 0.0f, nameScrollRange = 0.0f, nameHeight = 0.0f;
    int32_t nameScrollCounter = 0, nameScrollLimit = 240;
    static constexpr float kNameBoxWidth = 398.0f;
    static constexpr float kNameScrollBase = 380.0f;
    static constexpr float kNameScrollSpeed = 2.0f / 3.0f;
    Scene::Common::Object::Character::UICharacterCosplayable* members[kMembers] = {};
    // The members' ids, stats, fatigue, selectable flags, the server, the presets, the
    // recommendation marks and the computer's targets.
    CharSelectMemberChoice choice;
    CharSelectChoice* decisions = nullptr;
    TeamCharacterSet* team = nullptr;

private:
    int32_t UpdateSelection();
    void UpdateSkillList();
    void UpdateSkillDetail();
    void UpdateDecided();
    void UpdateCpuWalk();
    void UpdateCpu();   // states 8-10
    // A decision the peers sent for this player, or the host's for a computer's player
    // (members 0 and 1, sent on): its first and second members (-1 unknown).
    bool TakeOnlineDecision(int32_t* first, int32_t* second);
    int32_t MemberOfCharacter(int32_t characterId) const;
    void Decide();
    // The decided member's pose and voice, the others shaded, the decision committed.
    void FinishDecision();
    void NextAfterServer();
    void PlayPose(int32_t member, const char* action);
    void PlayMemberVoice(int32_t member);
    void ShadeOthers();
    void CommitDecision();
    void ClearDecision();
    void RefreshMemberShading();
    void ReadMembers();
    void RestartPulse() { pulse = 0; }

    // Label, team frame, the view and the members (the cursor member and the server large).
    void DrawChoosing(float x, float y, float depth, int32_t layer) const;
    void DrawTeamHeader(float x, float y, float depth, int32_t layer) const;
    void DrawNonattendance(float x, float y, float depth, int32_t layer) const;
    void DrawPlayerLabel(float x, float y, float depth, int32_t layer) const;
    void DrawTeamFrame(float x, float y, float depth, int32_t layer, bool dimmed) const;
    void DrawAbilityPanel(float x, float y, float depth, int32_t layer, bool dimmed) const;
    void DrawSkillPanel(float x, float y, float depth, int32_t layer) const;
    void DrawMemberRow(float x, float y, float depth, int32_t layer, const int32_t large[kMembers]) const;
    void DrawSelectFrame(float x, float y, float depth, int32_t layer) const;
    void DrawFatigueIcons(float x, float y, float depth, int32_t layer) const;
    void DrawDownArrows(float x, float y, float depth, int32_t layer) const;
    void DrawDownEffect(float x, float y, float depth, int32_t layer) const;
    void DrawUpArrows(float x, float y, float depth, int32_t layer) const;
    void DrawUpEffect(float x, float y, float depth, int32_t layer) const;
    void DrawRoleMarks(float x, float y, float depth, int32_t layer) const;
    void DrawRecommendIcons(float x, float y, float depth, int32_t layer) const;
    void DrawRecommendIcon(float x, float y, float depth, int32_t layer, float scale) const;
    void DrawSkillDetail(float x, float y, float depth, int32_t layer);
    void DrawSkillIcon(float x, float y, float depth, int32_t layer, size_t skill, bool selected) const;
    void DrawDetailButton(float x, float y, float depth, int32_t layer, float ox) const;
    void DrawSwitchButton(float x, float y, float depth, int32_t layer) const;
    void UpdateNameScroll();
    const CharaStatusRecord* CursorStatus() const;
    bool IsMemberDrawn(int32_t member) const;
};

// The member selection's parts for the flow: these panels and the selection timer.
class CharSelectPlayerParts final : public ICharSelectParts {
public:
    std::unique_ptr<CharSelectPanel> CreatePanel() override;
    std::unique_ptr<CharSelectOptionWindow> CreateOptionWindow() override;
};
