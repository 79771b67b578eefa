/*
 * Compares two characters side by side and keeps the widgets of both sides in step. Initialize
 * builds the children and clears the team set, so the set, the characters and the empty flags have
 * to be given after it; the setters copy each value into the children that exist at that moment.
 * Update works out the five rank marks, stores them in the right status panel's arrows and then
 * steps the children. Draw layers everything by depth, a smaller depth lying nearer the viewer.
 * The skill button calls translate one number into a row and a side of the twin panel. The
 * children are owned here, the team set is not.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaCompare.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/MatchSetup/CharSelectMemberChoice.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace Scene::CharaMenu {

namespace {

using design::kK;


// A status value's letter rank as an unsigned value (a negative one counts as large).
int32_t RankOf(int32_t value) { return uint32_t(value) >= 100u ? 0 : GetStatusRank(value); }

} // namespace

// Release copes with children that were never made, so an instance that was not initialized can be
// destroyed too.
game_FerroluneMenuCharaCompare::~game_FerroluneMenuCharaCompare() { Release(); }

void game_FerroluneMenuCharaCompare::Initialize()
{
    // The old children go first, so initializing twice does not leak them.
    Release();
    skillView = leftNobody = rightNobody = leftCharacter = rightCharacter = 0;
    leftNamePlate = new game_FerroluneMenuNamePlate;
    leftNamePlate->Setup(true);
    rightNamePlate = new game_FerroluneMenuNamePlate;
    rightNamePlate->Setup(false);
    leftPortrait = new game_FerroluneMenuPortrait;
    leftPortrait->Setup(0);
    rightPortrait = new game_FerroluneMenuPortrait;
    rightPortrait->Setup(1);
    leftStatus = new game_FerroluneMenuStatusPanel;
    leftStatus->Setup(false);
    rightStatus = new game_FerroluneMenuStatusPanel;
    rightStatus->Setup(true);
    skills = new game_FerroluneMenuSkillComparePanel;
    skills->Initialize();
    teamSet = nullptr;
}

// The pointer is kept for ComputeMarks and shared with the children without ownership, so the set
// has to outlive its use here or be replaced through this call.
void game_FerroluneMenuCharaCompare::SetTeamSet(TeamCharacterSet* set)
{
    teamSet = set;
    for (game_FerroluneMenuPortrait* p : {leftPortrait, rightPortrait})
        if (p)
            p->SetCharacterSet(set);
    for (game_FerroluneMenuStatusPanel* s : {leftStatus, rightStatus})
        if (s)
            s->characterSet = set;
    if (!skills)
        return;
    skills->teamSet = set;
    for (game_FerroluneMenuSkillButton* b : skills->buttons)
        if (b)
            b->characterSet = set;
}

// Side 0 is the left and anything else the right in the choices below, but the same number is also
// the twin panel's column, so pass just 0 or 1.
void game_FerroluneMenuCharaCompare::SetSide(int32_t side, int32_t c)
{
    (side == 0 ? leftCharacter : rightCharacter) = c;
    if (game_FerroluneMenuNamePlate* plate = side == 0 ? leftNamePlate : rightNamePlate)
        plate->character = c;
    if (game_FerroluneMenuPortrait* p = side == 0 ? leftPortrait : rightPortrait)
        p->character = c;
    if (game_FerroluneMenuStatusPanel* s = side == 0 ? leftStatus : rightStatus)
        s->character = c;
    if (!skills)
        return;
    for (int32_t i = 0; i < 3; ++i)
        if (game_FerroluneMenuSkillButton* b = skills->At(i, side)) {
            // The button and its skill reference each hold the character, and both are written
            // before the name is laid out again.
            b->character = c;
            b->skill.character = c;
            b->LayoutName();
        }
}

void game_FerroluneMenuCharaCompare::SetRightCharacter(int32_t c) { SetSide(1, c); }
void game_FerroluneMenuCharaCompare::SetLeftCharacter(int32_t c) { SetSide(0, c); }

// The character ids stay as they are; the flag merely blanks the side, so clearing it brings the
// earlier character back without another SetLeftCharacter.
void game_FerroluneMenuCharaCompare::SetLeftNobody(bool v)
{
    leftNobody = v ? 1 : 0;
    if (leftNamePlate)
        leftNamePlate->blank = leftNobody;
    if (leftPortrait)
        leftPortrait->blank = leftNobody;
    if (leftStatus)
        leftStatus->blank = leftNobody;
    if (skills) {
        skills->leftEmpty = leftNobody;
        // The panel's flag and the three buttons' own flags are separate copies and have to change
        // together; column 0 is the left side.
        for (int32_t i = 0; i < 3; ++i)
            if (game_FerroluneMenuSkillButton* b = skills->At(i, 0))
                b->blank = leftNobody;
    }
}

void game_FerroluneMenuCharaCompare::SetRightNobody(bool v)
{
    rightNobody = v ? 1 : 0;
    if (rightNamePlate)
        rightNamePlate->blank = rightNobody;
    if (rightPortrait)
        rightPortrait->blank = rightNobody;
    if (rightStatus)
        rightStatus->blank = rightNobody;
    if (skills) {
        skills->rightEmpty = rightNobody;
        // Column 1 holds the right side's three buttons.
        for (int32_t i = 0; i < 3; ++i)
            if (game_FerroluneMenuSkillButton* b = skills->At(i, 1))
                b->blank = rightNobody;
    }
}

void game_FerroluneMenuCharaCompare::SetLeader(bool v)
{
    for (game_FerroluneMenuPortrait* p : {leftPortrait, rightPortrait})
        if (p)
            p->leader = v ? 1 : 0;
    for (game_FerroluneMenuStatusPanel* s : {leftStatus, rightStatus})
        if (s)
            s->leaderBonus = v ? 1 : 0;
}

void game_FerroluneMenuCharaCompare::ComputeMarks()
{
    // Every path below fills all five marks, so no arrow keeps a value from an earlier character.
    int32_t marks[kStatusValues];
    if (leftNobody) {
        // With no member to compare against, a candidate counts as better in all five values; with
        // both sides empty all five are equal.
        for (int32_t& m : marks)
            m = rightNobody ? kEqual : kBetter;
    } else {
        // Without the leader bonus: both sides would carry the same ten.
        const CharaStatusRecord* left = teamSet ? teamSet->FindStatus(leftCharacter) : nullptr;
        // Without a team set or a status record the side's values count as 0 in the comparison.
        const CharaStatusRecord* right = teamSet ? teamSet->FindStatus(rightCharacter) : nullptr;
        const auto values = [](const CharaStatusRecord* s, int32_t out[kStatusValues]) {
            // This order fixes what an index means for the arrows and for GetMark: 0 is Speed and
            // 4 is Kashikosa.
            const int32_t v[kStatusValues] = {s ? s->Speed : 0, s ? s->Stamina : 0, s ? s->Power : 0,
                                              s ? s->Konjo : 0, s ? s->Kashikosa : 0};
            for (int32_t r = 0; r < kStatusValues; ++r)
                out[r] = v[r];
        };
        int32_t l[kStatusValues], r[kStatusValues];
        values(left, l);
        values(right, r);
        for (int32_t i = 0; i < kStatusValues; ++i) {
            // Ranks are compared, not values, and the smaller rank number is the better one. With
            // a left rank of 3 and a right rank of 1 the mark is kBetter; two different values of
            // the same rank give kEqual. A value of 100 or more has rank 0.
            const int32_t a = RankOf(l[i]), b = RankOf(r[i]);
            marks[i] = b > a ? kWorse : b < a ? kBetter : kEqual;
        }
    }
    if (!rightStatus)
        return;
    for (int32_t i = 0; i < kStatusValues; ++i)
        if (rightStatus->arrows[i])
            rightStatus->arrows[i]->value = marks[i];
}

int32_t game_FerroluneMenuCharaCompare::GetMark(int32_t r) const
{
    // The arrows are the marks' sole storage, so a missing panel or arrow, or an index outside 0
    // to 4, answers kEqual, which shows no mark.
    if (!rightStatus || r < 0 || r >= kStatusValues || !rightStatus->arrows[r])
        return kEqual;
    return rightStatus->arrows[r]->value;
}

void game_FerroluneMenuCharaCompare::Update()
{
    // The marks come first so that the right status panel's own update already finds this update's
    // values in its arrows.
    ComputeMarks();
    if (leftPortrait)
        leftPortrait->Update();
    if (rightPortrait)
        rightPortrait->Update();
    if (leftNamePlate)
        leftNamePlate->Update();
    if (rightNamePlate)
        rightNamePlate->Update();
    if (leftStatus)
        leftStatus->Update();
    if (rightStatus)
        rightStatus->Update();
    if (skills)
        skills->Update();
}

void game_FerroluneMenuCharaCompare::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    DrawDesignSlice("Common_SubWindow.hip", x, y, 566, 134, 1340, 844, kSubWindowSlices, MakeStyle(depth + 0.04f, layer));
    canvas.Image("Common_TriangleIcon_02.hip", x + 1190.0f * kK, y + 345.0f * kK, 1.1f, 1.1f, MakeStyle(depth, layer));
    // Both name plates get the same point but different depths, while portraits and status panels
    // get a point per side, the right one 628 design pixels further: 620 and 1248, 913 and 1541.
    if (leftNamePlate)
        leftNamePlate->Draw(x + 566.0f * kK, y + 134.0f * kK, depth + 0.03f, layer);
    if (rightNamePlate)
        rightNamePlate->Draw(x + 566.0f * kK, y + 134.0f * kK, depth, layer);
    if (leftPortrait)
        leftPortrait->Draw(x + 620.0f * kK, y + 258.0f * kK, depth, layer);
    if (rightPortrait)
        rightPortrait->Draw(x + 1248.0f * kK, y + 258.0f * kK, depth, layer);
    if (leftStatus)
        leftStatus->Draw(x + 913.0f * kK, y + 258.0f * kK, depth, layer);
    if (rightStatus)
        rightStatus->Draw(x + 1541.0f * kK, y + 258.0f * kK, depth, layer);
    // The open skill view puts this mask at -0.04 and the twin panel at -0.1, which leaves the
    // panel as the uncovered part; without the view the panel returns to the common depth.
    if (skillView)
        DrawDesignSlice("Common_SubWindowMask.hip", x, y, 598, 166, 1276, 780, kSubWindowMaskSlices, MakeStyle(depth - 0.04f, layer));
    if (skills)
        skills->Draw(x + 599.0f * kK, y + 522.0f * kK, skillView ? depth - 0.1f : depth, layer);
    if (rightNobody) {
        // Over everything inside the window, the twin skill panel included.
        DrawDesignSlice("Common_SubWindowMask.hip", x, y, 598, 166, 1276, 780, kSubWindowMaskSlices, MakeStyle(depth - 0.1f, layer));
        DrawDesignSlice("Customize_TextBg_00.hip", x, y, 611, 456, 1250, 200, kTextBandSlices,
              MakeStyle(depth - 0.11f, layer, kBandColour));
        // The text is centred on the band: 611 + 1250 / 2 = 1236 across and 456 + 200 / 2 = 556
        // down. Its depth of -0.12 keeps it in front of the band at -0.11 and the mask at -0.1.
        canvas.Text("KIV_NobodyFerrolune", false, x + 1236.0f * kK, y + 556.0f * kK, TextAlign::kCentre, 1.0f, 1.0f,
                    MakeStyle(depth - 0.12f, layer));
    }
}

void game_FerroluneMenuCharaCompare::GetSkillInfo(int32_t n, CharaSkillRef* out) const
{
    // The remainder is the row and the quotient the side: button 4 is row 1 on the right. For a
    // number out of range the output is left untouched, so the caller should fill it beforehand.
    if (skills && n >= 0 && n < kSkillButtons)
        skills->GetSkillInfo(n % 3, n / 3, out);
}

void game_FerroluneMenuCharaCompare::SetSkillButtonSelected(int32_t n, bool v)
{
    // The range check has to come before the split, since 6 would become row 0 of a side 2 that
    // does not exist.
    if (skills && n >= 0 && n < kSkillButtons)
        skills->SetSelected(n % 3, n / 3, v);
}

void game_FerroluneMenuCharaCompare::SetSkillButtonFrameHidden(int32_t n, bool v)
{
    if (skills && n >= 0 && n < kSkillButtons)
        skills->SetFrameHidden(n % 3, n / 3, v);
}

void game_FerroluneMenuCharaCompare::StartSkillButtonDecide(int32_t n)
{
    if (skills && n >= 0 && n < kSkillButtons)
        skills->StartDecide(n % 3, n / 3);
}

// Both queries ask the twin panel as a whole and do not tell which button was started.
bool game_FerroluneMenuCharaCompare::IsSkillButtonDecided() const { return skills && skills->IsDecided(); }
bool game_FerroluneMenuCharaCompare::IsSkillButtonDeciding() const { return skills && skills->IsDeciding(); }

void game_FerroluneMenuCharaCompare::SetGameTab(int32_t i, bool v)
{
    if (skills)
        skills->SetGameTab(i, v);
}

void game_FerroluneMenuCharaCompare::SetGameType(int32_t t)
{
    if (skills)
        skills->SetGameType(t);
}

bool game_FerroluneMenuCharaCompare::IsSideEmpty(int32_t n) const
{
    return skills && n >= 0 && n < kSkillButtons && skills->IsSideEmpty(n % 3, n / 3);
}

void game_FerroluneMenuCharaCompare::Release()
{
    // The status panels and the skill panel get their own Release before Destroy deletes them;
    // name plates and portraits are simply deleted.
    if (leftStatus)
        leftStatus->Release();
    if (rightStatus)
        rightStatus->Release();
    if (skills)
        skills->Release();
    Destroy();
}

void game_FerroluneMenuCharaCompare::Destroy()
{
    delete leftNamePlate;
    delete rightNamePlate;
    delete leftPortrait;
    delete rightPortrait;
    delete leftStatus;
    delete rightStatus;
    delete skills;
    // Cleared pointers keep the null checks in the other methods valid and make a second Release
    // or Destroy harmless.
    leftNamePlate = rightNamePlate = nullptr;
    leftPortrait = rightPortrait = nullptr;
    leftStatus = rightStatus = nullptr;
    skills = nullptr;
}

} // namespace Scene::CharaMenu
