#pragma once
// Character select's panel: the member of the edited slot (left) and the candidate under
// the list's cursor (right) side by side with their name plates, portraits and status
// panels, an arrow between them and one twin skill panel. The right status panel marks
// each status value whose letter rank is better (0) or worse (1) than the member's; equal
// ranks (2) show no mark. Without a candidate the panel is masked under
// "KIV_NobodyFerrolune"; while its skill view is open everything but the twin skill panel is
// masked.
//
// Layout values are design pixels from the point Draw is given (multiplied by 0.666667).
#include <cstdint>

#include "TZSrc/CharaMenu/CharaSkillRef.h"

class TeamCharacterSet;

namespace Scene::CharaMenu {

class game_FerroluneMenuNamePlate;
class game_FerroluneMenuPortrait;
class game_FerroluneMenuStatusPanel;
class game_FerroluneMenuSkillComparePanel;

class game_FerroluneMenuCharaCompare {
public:
    static constexpr int32_t kStatusValues = 5;
    static constexpr int32_t kSkillButtons = 6;
    enum Mark : int32_t { kBetter = 0, kWorse = 1, kEqual = 2 };
    static constexpr uint32_t kBandColour = 0xFF615B7Du;

    game_FerroluneMenuCharaCompare() = default;
    ~game_FerroluneMenuCharaCompare();
    game_FerroluneMenuCharaCompare(const game_FerroluneMenuCharaCompare&) = delete;
    game_FerroluneMenuCharaCompare& operator=(const game_FerroluneMenuCharaCompare&) = delete;

    // Flags and characters 0; the six children made and set up in field order, then the
    // twin skill panel; no set.
    void Initialize();
    // Both portraits, both status panels and all six skill buttons take the set.
    void SetTeamSet(TeamCharacterSet* set);
    // The candidate (right) or the member (left) into the side's children and its three
    // skill buttons.
    void SetRightCharacter(int32_t c);
    void SetLeftCharacter(int32_t c);
    // The empty flags of a side written into the side's children and the twin panel.
    void SetLeftNobody(bool v);
    void SetRightNobody(bool v);
    // The leader flags of both portraits and status panels.
    void SetLeader(bool v);
    // The marks into the right status panel's arrows, then the children.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    // The mark of status value r (SPEED..WIT) as the last Update computed it.
    int32_t GetMark(int32_t r) const;

    // Twin skill buttons by number 0..5 (0..2 left, 3..5 right); any other number changes
    // nothing and answers nothing.
    void GetSkillInfo(int32_t n, CharaSkillRef* out) const;
    void SetSkillButtonSelected(int32_t n, bool v);
    void SetSkillButtonFrameHidden(int32_t n, bool v);
    void StartSkillButtonDecide(int32_t n);
    bool IsSkillButtonDecided() const;
    bool IsSkillButtonDeciding() const;
    void SetGameTab(int32_t i, bool v);
    void SetGameType(int32_t t);
    // The empty flag of button n's side; false for any other number.
    bool IsSideEmpty(int32_t n) const;

    void Release();
    void Destroy();

    int32_t skillView = 0;
    int32_t leftNobody = 0;
    int32_t rightNobody = 0;
    int32_t leftCharacter = 0;
    int32_t rightCharacter = 0;
    game_FerroluneMenuNamePlate* leftNamePlate = nullptr;
    game_FerroluneMenuNamePlate* rightNamePlate = nullptr;
    game_FerroluneMenuPortrait* leftPortrait = nullptr;
    game_FerroluneMenuPortrait* rightPortrait = nullptr;
    game_FerroluneMenuStatusPanel* leftStatus = nullptr;
    game_FerroluneMenuStatusPanel* rightStatus = nullptr;
    game_FerroluneMenuSkillComparePanel* skills = nullptr;
    TeamCharacterSet* teamSet = nullptr;

private:
    void SetSide(int32_t side, int32_t c);
    void ComputeMarks();
};

} // namespace Scene::CharaMenu
