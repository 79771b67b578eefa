/*
 * Draws a character's status rows and portrait from a team character set. The owner writes the
 * public fields, such as the character, the blank flag and the leader flags; Update derives the
 * availability and the animation state from them, and Draw only reads the result. A changed
 * character therefore needs an Update before the next Draw. The panel owns its five arrows, while
 * the character set and the figure are borrowed and never deleted here. Setup clears the set, so
 * it has to be given afterwards.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CharSelectMemberChoice.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

namespace Scene::CharaMenu {

namespace {

using design::kK;
constexpr float kRowStep = 48.0f;
// The order has to match the values array in GetShownValue, as both are indexed by the same row.
const char* const kRowImages[game_FerroluneMenuStatusPanel::kRows] = {
    "Customize_States_SPEED.hip", "Customize_States_STAMINA.hip", "Customize_States_POWER.hip",
    "Customize_States_GUTS.hip", "Customize_States_WIT.hip"};

// The image of a design offset from (x, y) at scale 1.
void Image(const char* name, float x, float y, float dx, float dy, const CanvasStyle& style)
{
    // (x, y) is already in screen units; only the offset is in design px and needs the factor.
    GetCharaMenuCanvas().Image(name, x + dx * kK, y + dy * kK, 1.0f, 1.0f, style);
}

uint32_t CharacterColour(int32_t character)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
    // A character without a record gets white, which leaves the background image untinted.
    return record ? record->colour : kCanvasWhite;
}

} // namespace

float StepLeaderBlink(int32_t* counter)
{
    // The counter moves before the alpha is worked out. The >= test also brings a counter beyond
    // the cycle back to 0.
    constexpr int32_t kCycle = game_FerroluneMenuStatusPanel::kBlinkCycle;
    *counter = *counter + 1 >= kCycle ? 0 : *counter + 1;
    const int32_t b = *counter;
    if (b <= 10 || b >= 171)
        return 1.0f;
    // Both ramps span 70 frames and change by 1/140 a frame, so they meet the flat parts without a
    // jump: frame 45 gives 1 - 35/140 = 0.75, frame 80 gives 0.5, and frame 135 is back at 0.75.
    if (b <= 80)
        return 1.0f - float(b - 10) / 140.0f;
    if (b <= 100)
        return 0.5f;
    return 0.5f + float(b - 100) / 140.0f;
}

// ---- game_FerroluneMenuStatusArrow ----------------------------------------------------------

void game_FerroluneMenuStatusArrow::Draw(float x, float y, float depth, int32_t layer) const
{
    const char* name = value == 0 ? "Customize_Arrow_04.hip" : value == 1 ? "Customize_Arrow_05.hip" : nullptr;
    if (name)
        Image(name, x, y, -12.0f, -12.0f, MakeStyle(depth, layer));
}

// ---- game_FerroluneMenuStatusPanel ----------------------------------------------------------

game_FerroluneMenuStatusPanel::~game_FerroluneMenuStatusPanel() { Release(); }

void game_FerroluneMenuStatusPanel::Setup(bool show)
{
    leaderBonus = blank = available = character = 0;
    showArrows = show ? 1 : 0;
    // Taken by reference so that the array's own pointers are replaced. Deleting first lets Setup
    // run again without leaking arrows; the first time the pointers are null.
    for (auto*& arrow : arrows) {
        delete arrow;
        arrow = new game_FerroluneMenuStatusArrow;
    }
    characterSet = nullptr;
    blinkCounter = 0;
    // Until the first Update the leader backdrop is fully transparent.
    blinkAlpha = 0.0f;
}

void game_FerroluneMenuStatusPanel::Release()
{
    for (auto*& arrow : arrows) {
        delete arrow;
        arrow = nullptr;
    }
}

void game_FerroluneMenuStatusPanel::Update()
{
    blinkAlpha = StepLeaderBlink(&blinkCounter);
    // Setup leaves this 0, so a panel drawn before its first Update shows the blank rows.
    available = IsScoutConditionMet(character) ? 1 : 0;
}

int32_t game_FerroluneMenuStatusPanel::GetShownValue(int32_t row) const
{
    if (!characterSet || row < 0 || row >= kRows)
        return 0;
    const CharaStatusRecord* s = characterSet->FindStatus(character);
    // The early returns skip the bonus: a missing record shows 0, not 10.
    if (!s)
        return 0;
    // Row order SPEED, STAMINA, POWER, GUTS, WIT: Konjo fills the GUTS row and Kashikosa the WIT
    // row.
    const int32_t values[kRows] = {s->Speed, s->Stamina, s->Power, s->Konjo, s->Kashikosa};
    return values[row] + (leaderBonus ? kLeaderBonus : 0);
}

void game_FerroluneMenuStatusPanel::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const auto style = [&](float offset, uint32_t colour = kCanvasWhite) {
        return MakeStyle(depth + offset, layer, colour);
    };
    // The blink alpha runs from 0.5 to 1 here, so the byte runs from 127 (127.5 cut off) to 255.
    if (leaderBonus)
        Image("Customize_StatesLBbg_01.hip", x, y, 185.0f, 0.0f,
              style(0.04f, WithAlpha(kCanvasWhite, uint8_t(blinkAlpha * 255.0f))));
    const bool faceless = blank || !available;
    Image("Customize_StatesBg_01.hip", x, y, 0.0f, 0.0f, style(0.03f, faceless ? kGreyColour : CharacterColour(character)));
    for (int32_t r = 0; r < kRows; ++r)
        Image(kRowImages[r], x, y, 12.0f, 10.0f + kRowStep * float(r), style(0.02f));
    if (leaderBonus)
        Image("Customize_LeaderBonus.hip", x, y, 158.0f, -33.0f, style(0.02f));
    for (int32_t r = 0; r < kRows; ++r) {
        const float rowY = kRowStep * float(r);
        if (faceless) {
            canvas.Text("KIV_StatusBlank", false, x + 236.0f * kK, y + (26.0f + rowY) * kK, TextAlign::kCentre, 1.0f,
                        1.0f, style(0.0f, kBlankTextColour));
        } else {
            char icon[32];
            // The rank comes from the value with the bonus included, so being leader can raise the
            // letter: a Speed of 62 is ranked as 72.
            GameState::GetStatusIconName(GetStatusRank(GetShownValue(r)), icon);
            Image(icon, x, y, 204.0f, -6.0f + rowY, style(0.0f));
        }
    }
    // The arrow's point is at 6 + 48r and its image starts 12 higher, so its top lines up with the
    // rank icon's: both are at 90 for row 2.
    if (showArrows)
        for (int32_t r = 0; r < kRows; ++r)
            if (arrows[r])
                arrows[r]->Draw(x + 286.0f * kK, y + (6.0f + kRowStep * float(r)) * kK, depth, layer);
}

// ---- game_FerroluneMenuPortrait -------------------------------------------------------------

void game_FerroluneMenuPortrait::Setup(int32_t memberSlot)
{
    leader = blank = hidden = character = actionCounter = 0;
    figure = nullptr;
    slot = memberSlot;
    characterSet = nullptr;
}

void game_FerroluneMenuPortrait::SetCharacterSet(TeamCharacterSet* set)
{
    characterSet = set;
    // Looked up once with the current slot, so Setup has to run first, and a later change of
    // `slot` needs another call.
    figure = set ? set->GetCharacter(kFigureTeam, slot) : nullptr;
}

const char* game_FerroluneMenuPortrait::IdleAction(int32_t counter)
{
    static const char* const kActions[6] = {"005A", "100", "101", "102", "120", "100"};
    // The counter picks a new entry every 180: 0 gives "005A", 360 gives "101", 900 gives the
    // second "100", and 1080 starts over.
    return kActions[(counter / kActionPeriod) % 6];
}

void game_FerroluneMenuPortrait::Update()
{
    hidden = IsScoutConditionMet(character) ? 0 : 1;
    if (figure)
        figure->SetCostume(character);
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    if (hidden) {
        canvas.FigureAction(figure, "100");
        // Kept at 1 while hidden. Once the character is revealed, the counter needs 179 more
        // updates to reach 180, so "100" goes on until then and the cycle continues from its
        // second entry.
        actionCounter = 1;
        return;
    }
    // After Setup the counter is 0, so a visible character starts its first action on the first
    // update.
    if (actionCounter % kActionPeriod == 0)
        canvas.FigureAction(figure, IdleAction(actionCounter));
    ++actionCounter;
}

void game_FerroluneMenuPortrait::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    Image("Customize_CharaBg_02.hip", x, y, 0.0f, 0.0f, MakeStyle(depth + 0.04f, layer));
    // The blank image takes precedence over the figure, but the leader mark below is drawn in
    // either case.
    if (blank) {
        canvas.Image("Customize_BlankImage.hip", x + 96.4f * kK, y + 54.8f * kK, 1.3f, 1.3f,
                     MakeStyle(depth + 0.03f, layer, kCanvasWhite, true));
    } else if (figure) {
        canvas.TintedCharacter(figure, x + 48.0f * kK, y + 14.0f * kK, 2.0f, depth, layer,
                               hidden ? kSilhouetteColour : kCanvasWhite, hidden ? kSilhouetteColour2 : 0u);
    }
    if (leader)
        Image("Customize_LEADER_00.hip", x, y, -42.0f, -34.0f, MakeStyle(depth + 0.02f, layer));
}

} // namespace Scene::CharaMenu
