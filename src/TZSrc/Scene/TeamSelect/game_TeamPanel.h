#pragma once
// One side's panel of the team-select screen: whether it is closed, open, being set up or
// decided; who owns it (a pad, or the computer); the computer's grade; the chosen team's
// name, five members and their menu figures; and the panel's own pages, in which the owner
// looks through the members' skills and abilities and, for a computer side, picks the grade.
//
// The match controllers join, leave, decide and undecide the panel; the scene body runs
// UpdateInput and UpdateWidgets every frame and draws it (game_TeamPanelDraw.cpp).
//
//   state     0 closed, 1 open (the entry prompt shows), 2 choosing, 3 decided
//   subState  while choosing: 0 overview (the owner's cursor is on the team buttons),
//             1 grade menu, 2 member info, 3 skill cursor, 4 skill detail, 5 leader ability
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/TeamSelect/KeyEntryPrompt.h"
#include "TZSrc/Scene/TeamSelect/game_SkillButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanelWidgets.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

class TeamCharacterSet;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::TeamSelect::UI {

class game_TeamPanel {
public:
    enum State : int32_t { kStateClosed = 0, kStateOpen = 1, kStateChoosing = 2, kStateDecided = 3 };
    enum SubState : int32_t {
        kSubOverview = 0,
        kSubGradeMenu = 1,
        kSubMemberInfo = 2,
        kSubSkillCursor = 3,
        kSubSkillDetail = 4,
        kSubLeaderAbility = 5,
    };
    static constexpr int32_t kMembers = 5;
    static constexpr float kFigureScale = 1.7f;
    // Menu commands of the key controller.
    static constexpr int32_t kKeyDecide = 3, kKeyCancel = 4, kKeyLeft = 9, kKeyRight = 10, kKeyDetail = 14,
                             kKeyTab = 16;
    static constexpr int32_t kHoldFrames = 3;
    static constexpr float kMarqueeStep = 0.6667f;
    static constexpr float kNameClip = 364.67f, kNameClipScrolling = 346.67f;

    game_TeamPanel();
    ~game_TeamPanel();
    game_TeamPanel(const game_TeamPanel&) = delete;
    game_TeamPanel& operator=(const game_TeamPanel&) = delete;

    void Setup(int32_t teamIndex, TeamCharacterSet* characters, bool isOnline);
    // The two cursors and their handlers are dropped (before the panel goes).
    void ReleaseCursors();
    // One frame of the panel's pages; nothing unless choosing.
    void UpdateInput();
    // The arrow, the grade buttons and the skill group (its moves and its buttons' clips).
    void UpdateWidgets();
    void Draw(float x, float y, float depth, int32_t layer);

    void Join(int32_t pad, bool isCpu);
    void Leave();
    void Decide();
    void Undecide();
    void CloseGradeMenu();
    void SetOwnerPad(int32_t pad);
    void SetHumanOwner(int32_t pad);
    void SetCpuOwner();
    void SetCpu(bool cpu) { m_isCpu = cpu ? 1 : 0; }
    void SetMember(int32_t index, int32_t characterId);
    int32_t GetMember(int32_t index) const;
    int32_t GetCpuGrade() const { return m_cpuGrade; }
    int32_t GetState() const { return m_state; }
    int32_t GetSubState() const { return m_subState; }
    int32_t GetOwnerPad() const { return m_ownerPad; }
    bool IsCpu() const { return m_isCpu != 0; }
    int32_t GetTeamIndex() const { return m_teamIndex; }
    void SetPosition(float x, float y) { m_x = x, m_y = y; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    void SetInputWait(int32_t* counter) { m_inputWait = counter; }
    const int32_t* GetInputWait() const { return m_inputWait; }
    void SetDecideBlocked(bool blocked) { m_decideBlocked = blocked ? 1 : 0; }
    bool IsDecideBlocked() const { return m_decideBlocked != 0; }
    void SetRandom(bool random) { m_isRandom = random ? 1 : 0; }
    bool IsRandom() const { return m_isRandom != 0; }
    void SetUserTeam(bool user) { m_isUserTeam = user ? 1 : 0; }
    bool IsUserTeam() const { return m_isUserTeam != 0; }
    // Not owned (the team name table's); null shows nothing. Also puts the member cursor on
    // member 0 without its handler.
    void SetTeamName(const char16_t* name);
    const char16_t* GetTeamName() const { return m_teamName; }
    void SetState(int32_t state) { m_state = state; }

    int32_t GetShownMember() const { return m_memberCursor ? m_memberCursor->current : 0; }
    int32_t GetGradeCursorItem() const;
    bool IsArrowVisible() const { return m_arrowVisible; }
    float GetMarqueeOffset() const { return m_marqueeOffset; }
    float GetMarqueeMax() const { return m_marqueeMax; }
    int32_t GetLayoutIndex() const { return m_layoutIndex; }
    game_SkillButtonGroup& Skills() { return m_skills; }
    game_CharacterArrow& Arrow() { return m_arrow; }
    game_LevelButton& GradeButton(int32_t i) { return m_gradeButtons[i & 3]; }
    game_TeamLeaderStatusBg& LeaderBg() { return m_leaderBg; }
    Common::UI::game_ScrollTextBox& SkillText() { return m_skillText; }
    const char* GetSkillDetailId() const { return m_detailId; }

private:
    bool Free() const { return !m_inputWait || *m_inputWait <= 0; }
    void Hold()
    {
        if (m_inputWait)
            *m_inputWait = kHoldFrames;
    }
    bool Pressed(int32_t key, const char* name) const;
    Common::Object::Character::UICharacterCosplayable* Figure(int32_t member) const;
    void PlayAll(int32_t actionNumber, const char* actionName);
    void FillSkills();
    void PrepareSkillText();
    void MarqueeStep();
    void OnMemberChanged(int32_t before, int32_t after);
    void OnGradeChanged(int32_t before, int32_t after);

    // Drawing (game_TeamPanelDraw.cpp).
    void DrawBackground(float x, float y, float depth, int32_t layer);
    void DrawOwner(float x, float y, float depth, int32_t layer);
    void DrawNameLine(float x, float y, float depth, int32_t layer);
    void DrawPage(float x, float y, float depth, int32_t layer);
    void DrawRow(float x, float y, float depth, int32_t layer);
    void DrawMemberView(float x, float y, float depth, int32_t layer);
    void DrawSkillDetail(float x, float y, float depth, int32_t layer);
    void DrawAbility(float x, float y, float depth, int32_t layer);
    void DrawGuides(float x, float y, float depth, int32_t layer);

    int32_t m_state = kStateClosed;
    int32_t m_subState = kSubOverview;
    int32_t m_teamIndex = 0;
    int32_t m_ownerPad = -1;
    int32_t m_isCpu = 0;
    uint8_t m_cpuGrade = 1;
    const char16_t* m_teamName = u"";
    int32_t m_members[kMembers] = {};
    TeamCharacterSet* m_characters = nullptr;
    std::unique_ptr<Common::UI::ListCursor> m_memberCursor;
    std::unique_ptr<Common::UI::ByteListCursor> m_gradeCursor;
    int32_t m_isUserTeam = 0;
    int32_t m_isRandom = 0;
    game_CharacterArrow m_arrow;
    bool m_arrowVisible = false;
    game_LevelButton m_gradeButtons[4];
    bool m_gradeButtonsShown = false;
    game_SkillButtonGroup m_skills;
    Common::UI::game_ScrollTextBox m_skillText;
    char m_detailId[32] = {};
    float m_x = 0.0f, m_y = 0.0f;
    int32_t* m_inputWait = nullptr;
    int32_t m_isOnline = 0;
    int32_t m_decideBlocked = 0;
    int32_t m_marqueeWait = 0, m_marqueeWaitLimit = 240;
    float m_marqueeOffset = 0.0f, m_marqueeMax = 0.0f, m_lineHeight = 0.0f;
    KeyEntryPrompt m_entryPrompt;
    game_TeamLeaderStatusBg m_leaderBg;
    int32_t m_layoutIndex = 0;
};

} // namespace Scene::TeamSelect::UI
