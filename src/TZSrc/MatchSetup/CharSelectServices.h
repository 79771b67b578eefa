#pragma once
// What the character-select flow (TZSrc/UI/CharSelect) uses of the match set-up screens:
// the four player panels and the option window (the character image set, the status table
// and the team characters are the real ones of CharaImageSet.h, CharaStatusTable.h and
// TeamCharacterSet.h). The member-selection screen builds the panels and installs their
// factory with SetCharSelectParts; until then inert parts answer (a panel that never
// decides, a timer that never runs out), so the flow runs without them.
#include <cstdint>
#include <memory>

class TeamCharacterSet;

// The choice record every panel shares: 4 words 0, then 8 words -1.
struct CharSelectChoice {
    int32_t words[4] = {0, 0, 0, 0};
    int32_t picks[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

class CharSelectPanel {
public:
    static constexpr int32_t kStateDecided = 11;
    // Update's answers.
    static constexpr int32_t kStay = 0;
    static constexpr int32_t kBackOut = 1;
    static constexpr int32_t kSkipStory = 2;

    virtual ~CharSelectPanel() = default;
    virtual void Initialize(int32_t player, TeamCharacterSet* characters, CharSelectChoice* choice) = 0;
    // One frame; `optionTimeUp` when the option window's timer has run out.
    virtual int32_t Update(bool optionTimeUp) = 0;
    virtual void MarkMemberSlot(int32_t slot) = 0;
    // The member slot of the last pick and the age it had before.
    virtual void SetSlotAndPreviousAge(int32_t slot, int32_t previousAge) = 0;
    virtual void Refresh() = 0;
    virtual void SetInputEnabled(bool enabled) = 0;
    virtual bool IsDecisionAnimating() = 0;
    virtual int32_t GetPad() = 0;
    // The panel's current character and its five team characters.
    virtual void SetCharacterColour(uint32_t colour) = 0;
    virtual void SetCharacterAction(const char* action) = 0;
    virtual void SetTeamAction(const char* action) = 0;
    virtual void Release() = 0;
    // One frame while the flow waits for the online start: remote and computer decisions.
    virtual void UpdateOnline() {}

    int32_t state = 0;
    int32_t previousState = 0;
    int32_t replayValues[2] = {};
};

class CharSelectOptionWindow {
public:
    virtual ~CharSelectOptionWindow() = default;
    virtual void Initialize() = 0;
    virtual void SetOnlineMode() = 0;
    virtual void Update() = 0;
    virtual bool IsTimeUp() = 0;
};

// Makes the parts (Create); deleting one is its Destroy.
class ICharSelectParts {
public:
    virtual ~ICharSelectParts() = default;
    virtual std::unique_ptr<CharSelectPanel> CreatePanel() = 0;
    virtual std::unique_ptr<CharSelectOptionWindow> CreateOptionWindow() = 0;
};

ICharSelectParts& GetCharSelectParts();
// nullptr restores the inert parts. The caller keeps ownership.
void SetCharSelectParts(ICharSelectParts* parts);
