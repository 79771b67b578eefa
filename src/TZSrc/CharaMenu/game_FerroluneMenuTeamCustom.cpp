/*
 * Draws the team editing view and holds its state, which flows from the view down through member
 * columns, skill summaries and rows to single icons. Initialize clears the figures and the set
 * pointers of the ranks and summaries, so SetTeamSet has to follow it. Refresh then runs once a
 * frame: it takes the shown members from the team block and lets each column pass its character
 * and selection on before its parts look up status records and step their animations. Draw changes
 * no state, so the selected, frameHidden and raised flags must be set beforehand; a change of
 * selection reaches the ranks and summaries through Refresh.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamCustom.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CharSelectMemberChoice.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

namespace Scene::CharaMenu {

namespace {

using design::kK;

int32_t Language() { return CSaveDataManager::GetInstance()->GetLanguage(); }

// The team name's lift and the lock text's (design px) for the language setting.
float NameLift(int32_t language)
{
    // The result is added to a y coordinate, so a negative lift moves the text up: in a language
    // not listed here the team name stands at 154.5 - 9 = 145.5.
    switch (language) {
    case kJapanese:
    case kTraditionalChinese: return 0.0f;
    case kKorean: return 6.0f;
    case kSimplifiedChinese: return -3.0f;
    default: return -9.0f;
    }
}

float LockLift(int32_t language)
{
    switch (language) {
    case kJapanese:
    case kTraditionalChinese:
    case kKorean: return -2.0f;
    case kSimplifiedChinese: return -4.0f;
    default: return -3.0f;
    }
}

float SkillLabelLift(int32_t language)
{
    switch (language) {
    case kJapanese:
    case kTraditionalChinese: return 1.0f;
    case kKorean: return 4.0f;
    default: return 0.0f;
    }
}

// A smaller depth stands further in front, so a positive offset puts a plate behind the widget's
// own depth and a negative one puts a frame or mask before it.
CanvasStyle At(float depth, int32_t layer, float offset, uint32_t colour = kCanvasWhite)
{
    return MakeStyle(depth + offset, layer, colour);
}

// Indexed by status row; the order must match the values array in GetIconName, or a label would
// stand beside another status's rank.
const char* const kStatusRowImages[5] = {"Customize_States_SPEED.hip", "Customize_States_STAMINA.hip",
                                   "Customize_States_POWER.hip", "Customize_States_GUTS.hip",
                                   "Customize_States_WIT.hip"};
// Indexed by game type, not by stored row: type 1 takes icon 02 and type 2 takes icon 01.
const char* const kTabIcons[4] = {"Customize_TabIcon_00.hip", "Customize_TabIcon_02.hip", "Customize_TabIcon_01.hip",
                                  "Customize_TabIcon_03.hip"};
// Which stored row holds a game type (types 0, 2, 1, 3 are stored in that order).
constexpr int32_t kRowOfType[4] = {0, 2, 1, 3};
// The design offsets of the rows and of the dotted lines between them, by game type.
constexpr float kRowY[4] = {32.0f, 106.0f, 179.0f, 252.0f};
// Added to the summary's depth, so the rows of types 2 and 3 stand 0.02 nearer than those of types
// 0 and 1.
constexpr float kRowDepth[4] = {0.0f, 0.0f, -0.02f, -0.02f};
// Three lines separate four rows, so the index must stay below 3 while the rows run to 3.
constexpr float kLineY[3] = {98.0f, 171.0f, 244.0f};
constexpr float kIconX[3] = {53.0f, 117.0f, 181.0f};

// The dotted line's tile area (design px) in the title and in a summary.
constexpr float kTitleLineW = 1216.0f, kSummaryLineW = 320.0f, kLineH = 32.0f;

} // namespace

// ---- game_FerroluneMenuStatusRank ----------------------------------------------------------

void game_FerroluneMenuStatusRank::UpdateBlink() { blinkAlpha = StepLeaderBlink(&blinkCounter); }

// Looks the status record up on each call, so the rank follows a change of character or leader
// flag at once.
void game_FerroluneMenuStatusRank::GetIconName(int32_t row, char name[32]) const
{
    // Emptied first so that each early return leaves a valid empty string, which Draw takes as "no
    // icon".
    name[0] = '\0';
    const CharaStatusRecord* s = teamSet && row >= 0 && row < 5 ? teamSet->FindStatus(character) : nullptr;
    if (!s)
        return;
    // The row test above keeps this index within 0..4.
    const int32_t values[5] = {s->Speed, s->Stamina, s->Power, s->Konjo, s->Kashikosa};
    // The leader's bonus is added before the value is ranked, so a leader's 62 gets the rank of
    // 72.
    GameState::GetStatusIconName(GetStatusRank(values[row] + (leader ? 10 : 0)), name);
}

void game_FerroluneMenuStatusRank::Draw(float x, float y, float depth, int32_t layer) const
{
    const WidgetPlacement at = WidgetPlacement::At(x, y, 0.0f, 0.0f, 1.0f, 1.0f);
    // The alpha has to stay within 0..1 for the cast to fit a byte: 0.5 gives 127. It starts at 0,
    // so the backdrop is invisible until UpdateBlink has run.
    if (leader)
        at.Image("Customize_StatesLBbg_00.hip", 153.0f, 37.0f, 1.0f, 1.0f,
                 At(depth, layer, 0.04f, WithAlpha(kCanvasWhite, uint8_t(blinkAlpha * 255.0f))));
    at.Image("Customize_StatesBg_00.hip", 0.0f, 37.0f, 1.0f, 1.0f,
             At(depth, layer, 0.03f, selected ? kSelectedColour : kIdleColour));
    // Rows are 36 design px apart, from 41.6 for SPEED to 41.6 + 144 = 185.6 for WIT; the rank
    // icons below use the same step to stay level with them.
    for (int32_t r = 0; r < 5; ++r)
        at.Image(kStatusRowImages[r], 8.0f, 41.6f + 36.0f * float(r), 0.9f, 0.9f, At(depth, layer, 0.02f));
    for (int32_t r = 0; r < 5; ++r) {
        char icon[32];
        GetIconName(r, icon);
        // Without a status record the label stays and just the letter is left out.
        if (icon[0])
            at.Image(icon, 178.4f, 30.4f + 36.0f * float(r), 0.8f, 0.8f, At(depth, layer, 0.02f));
    }
}

// ---- game_FerroluneMenuSkillIcon -----------------------------------------------------------

void game_FerroluneMenuSkillIcon::Update()
{
    highlight.Update(GetButtonHighlightNumbers(HighlightMember::kSkillIcon), selected != 0);
}

void game_FerroluneMenuSkillIcon::Draw(float x, float y, float depth, int32_t layer) const
{
    // The highlight's scales go into the placement that both the image and the frame use, so the
    // two pop together.
    const WidgetPlacement at = WidgetPlacement::At(x, y, 35.0f, 35.0f, highlight.scaleX, highlight.scaleY);
    // A reference without a table name draws no image, though a selected icon still gets its
    // frame.
    if (const char* skill = info.GetTableName()) {
        char image[64];
        std::snprintf(image, sizeof image, "%s.hip", skill);
        at.Image(image, -16.0f, -16.0f, 1.45f, 1.45f, At(depth, layer, 0.0f));
    }
    // frameHidden suppresses the frame alone; the highlight keeps animating and still scales the
    // image.
    if (selected && !frameHidden)
        DrawHighlightFrame(at, GetButtonHighlightNumbers(HighlightMember::kSkillIcon), highlight, -4.0f, -4.0f,
                           At(depth, layer, -0.04f));
}

// ---- game_FerroluneMenuSkillRow ------------------------------------------------------------

void game_FerroluneMenuSkillRow::Initialize(int32_t type)
{
    *this = game_FerroluneMenuSkillRow();
    // Stored after the reset, which would otherwise put the type back to 0. The reset also drops
    // the row's set and character, so both must be given again.
    gameType = type;
}

// Types 0 and 1 show one icon, and so does a type outside 0..3.
int32_t game_FerroluneMenuSkillRow::IconCount() const { return gameType == 2 ? 3 : gameType == 3 ? 2 : 1; }

void game_FerroluneMenuSkillRow::Update()
{
    // Null without a set or when the set has no record for the character; the icons are then still
    // given a character and a kind.
    const CharaStatusRecord* s = teamSet ? teamSet->FindStatus(character) : nullptr;
    info.character = character;
    // The bytes filled for one icon stay for the next, so each icon gets what is filled so
    // far; only its kind tells which byte names its skill.
    const auto give = [&](int32_t icon, int32_t kind) {
        // The kind is set before the bytes are copied, so the reference already stands for this
        // icon when it is filled.
        info.kind = kind;
        if (s)
            info.CopyKindBytes(*s);
        icons[icon].info = info;
    };
    // The kinds run through the types in their stored order 0, 2, 1, 3: kind 0 is the race, 1 to 3
    // dodgeball, 4 basketball, 5 and 6 the eating race.
    switch (gameType) {
    case 0: give(0, 0); break;
    case 1: give(0, 4); break;
    case 2:
        give(0, 1);
        give(1, 2);
        give(2, 3);
        break;
    case 3:
        give(0, 5);
        give(1, 6);
        break;
    default: break;
    }
    // Icons beyond IconCount are updated too, so their highlights keep following their flags
    // although they are not drawn.
    for (game_FerroluneMenuSkillIcon& icon : icons)
        icon.Update();
}

void game_FerroluneMenuSkillRow::Draw(float x, float y, float depth, int32_t layer) const
{
    const WidgetPlacement at = WidgetPlacement::At(x, y, 0.0f, 0.0f, 1.0f, 1.0f);
    at.Image("Customize_SkillBg_03.hip", 0.0f, 0.0f, 1.0f, 1.0f,
             At(depth, layer, 0.04f,
                highlighted ? game_FerroluneMenuSkillSummary::kLineSelectedColour
                            : game_FerroluneMenuSkillSummary::kLineColour));
    // A type outside the table would read past its end, so such a row goes without a tab icon.
    if (gameType >= 0 && gameType < 4)
        at.Image(kTabIcons[gameType], -11.4f, 0.6f, 0.6f, 0.6f, At(depth, layer, 0.03f));
    for (int32_t i = 0; i < IconCount(); ++i)
        icons[i].Draw(at.PlaceX(kIconX[i]), at.PlaceY(7.0f), depth, layer);
}

// ---- game_FerroluneMenuSkillSummary --------------------------------------------------------

void game_FerroluneMenuSkillSummary::Initialize()
{
    character = selected = 0;
    teamSet = nullptr;
    // Row(t) turns the type into its stored place, so rows[1] is made for type 2 and rows[2] for
    // type 1.
    for (int32_t t = 0; t < kGameTypes; ++t)
        Row(t)->Initialize(t);
}

game_FerroluneMenuSkillRow* game_FerroluneMenuSkillSummary::Row(int32_t gameType)
{
    // Callers pass a game type, while loops over rows meet the stored order; index rows directly
    // with a type and types 1 and 2 change places.
    return gameType >= 0 && gameType < kGameTypes ? &rows[kRowOfType[gameType]] : nullptr;
}

const game_FerroluneMenuSkillRow* game_FerroluneMenuSkillSummary::Row(int32_t gameType) const
{
    return gameType >= 0 && gameType < kGameTypes ? &rows[kRowOfType[gameType]] : nullptr;
}

game_FerroluneMenuSkillIcon* game_FerroluneMenuSkillSummary::Icon(int32_t gameType, int32_t icon)
{
    game_FerroluneMenuSkillRow* row = Row(gameType);
    // The limit is the array's size, not IconCount: icon 2 of type 0 is a valid pointer to an icon
    // that is never drawn.
    return row && icon >= 0 && icon < game_FerroluneMenuSkillRow::kIcons ? &row->icons[icon] : nullptr;
}

void game_FerroluneMenuSkillSummary::SetCharacter(int32_t id)
{
    character = id;
    // The rows keep their own copy of the id and look up its skills at their next Update.
    for (game_FerroluneMenuSkillRow& row : rows)
        row.character = id;
}

void game_FerroluneMenuSkillSummary::SetTeamSet(const TeamCharacterSet* set)
{
    // Only the pointer is kept, here and in the rows, so the set must outlive its use by the
    // summary.
    teamSet = set;
    for (game_FerroluneMenuSkillRow& row : rows)
        row.teamSet = set;
}

void game_FerroluneMenuSkillSummary::Update()
{
    for (game_FerroluneMenuSkillRow& row : rows) {
        // Passed on before the row updates, so the row's strip is tinted together with the plate
        // above it.
        row.highlighted = selected;
        row.Update();
    }
}

void game_FerroluneMenuSkillSummary::Draw(float x, float y, float depth, int32_t layer) const
{
    static constexpr float kPlateSlices[4] = {10, 0, 18, 32};
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const WidgetPlacement at = WidgetPlacement::At(x, y, 0.0f, 0.0f, 1.0f, 1.0f);
    at.Slice("Customize_SkillBg_02.hip", 0.0f, 0.0f, 250.0f, 32.0f, kPlateSlices,
             At(depth, layer, 0.04f, selected ? kPlateSelectedColour : kPlateColour));
    at.Text("KIV_Skill", 10.0f, 13.0f + SkillLabelLift(Language()), TextAlign::kLeft, At(depth, layer, 0.03f));
    const uint32_t lineColour = selected ? kLineSelectedColour : kLineColour;
    // Counts game types, so the rows appear from top to bottom as 0, 1, 2, 3 whatever their stored
    // order.
    for (int32_t t = 0; t < kGameTypes; ++t) {
        Row(t)->Draw(at.PlaceX(0.0f), at.PlaceY(kRowY[t]), depth + kRowDepth[t], layer);
        if (t < 3)
            canvas.Tiled("Common_DotLine_00.hip", at.PlaceX(56.0f), at.PlaceY(kLineY[t]), kSummaryLineW * kK,
                         kLineH * kK, 0.6f, At(depth, layer, 0.0f, lineColour));
    }
}

bool game_FerroluneMenuSkillSummary::GetSkillInfo(int32_t gameType, int32_t icon, CharaSkillRef* out) const
{
    const game_FerroluneMenuSkillRow* row = Row(gameType);
    // On failure out is left untouched. An icon below kIcons that the row does not show still
    // succeeds, with the reference it holds.
    if (!row || icon < 0 || icon >= game_FerroluneMenuSkillRow::kIcons || !out)
        return false;
    *out = row->icons[icon].info;
    return true;
}

void game_FerroluneMenuSkillSummary::SetIconSelected(int32_t gameType, int32_t icon, int32_t v)
{
    // A type or icon out of range is ignored, so the caller need not test the cursor position
    // first.
    if (game_FerroluneMenuSkillIcon* i = Icon(gameType, icon))
        i->selected = v;
}

void game_FerroluneMenuSkillSummary::SetIconFrameHidden(int32_t gameType, int32_t icon, int32_t v)
{
    if (game_FerroluneMenuSkillIcon* i = Icon(gameType, icon))
        i->frameHidden = v;
}

void game_FerroluneMenuSkillSummary::StartIconDecide(int32_t gameType, int32_t icon)
{
    if (game_FerroluneMenuSkillIcon* i = Icon(gameType, icon))
        i->highlight.StartDecide();
}

void game_FerroluneMenuSkillSummary::ClearIcons()
{
    for (game_FerroluneMenuSkillRow& row : rows)
        for (game_FerroluneMenuSkillIcon& icon : row.icons)
            icon.selected = icon.frameHidden = 0;
}

bool game_FerroluneMenuSkillSummary::IsIconDecided() const
{
    // Looks at each stored icon whether shown or not; one decided icon is enough, and which one it
    // was is not reported.
    for (const game_FerroluneMenuSkillRow& row : rows)
        for (const game_FerroluneMenuSkillIcon& icon : row.icons)
            if (icon.highlight.decided)
                return true;
    return false;
}

bool game_FerroluneMenuSkillSummary::IsIconDeciding() const
{
    for (const game_FerroluneMenuSkillRow& row : rows)
        for (const game_FerroluneMenuSkillIcon& icon : row.icons)
            if (icon.highlight.IsDeciding())
                return true;
    return false;
}

// ---- game_FerroluneMenuMemberSlot ----------------------------------------------------------

void game_FerroluneMenuMemberSlot::Initialize()
{
    // The leader flag is cleared as well, so the view must mark column 0 again after this.
    character = selected = frameHidden = empty = leader = 0;
    // A fresh object also loses its set pointer, which SetTeamSet has to restore before ranks can
    // be found.
    statusRank = game_FerroluneMenuStatusRank();
    skillSummary.Initialize();
    uiCharacter = nullptr;
    highlight.Reset();
}

void game_FerroluneMenuMemberSlot::Update()
{
    // The caller must have set selected by now: the highlight reads it here and the ranks and
    // summary copy it below.
    highlight.Update(GetButtonHighlightNumbers(HighlightMember::kMemberSlot), selected != 0);
    statusRank.character = character;
    statusRank.selected = selected;
    statusRank.UpdateBlink();
    skillSummary.SetCharacter(character);
    skillSummary.selected = selected;
    skillSummary.Update();
}

void game_FerroluneMenuMemberSlot::Draw(float x, float y, float depth, int32_t layer) const
{
    static constexpr float kFrameSlices[4] = {12, 12, 8, 4};
    static constexpr float kSelectedFrameSlices[4] = {12, 12, 8, 8};
    // The scales are fixed at 1, so unlike a skill icon the column itself does not grow; its
    // highlight shows in the frame drawn last.
    const WidgetPlacement at = WidgetPlacement::At(x, y, 135.0f, 371.0f, 1.0f, 1.0f);
    at.Slice(selected ? "Customize_Frame_01.hip" : "Customize_Frame_00.hip", 0.0f, 0.0f, 254.0f, 726.0f,
             selected ? kSelectedFrameSlices : kFrameSlices, At(depth, layer, 0.04f));
    if (empty) {
        const char* blank = selected ? "Customize_Blank_01.hip" : "Customize_Blank_00.hip";
        at.Image(blank, -1.0f, 2.0f, 1.0f, 1.0f, At(depth, layer, 0.03f));
        // The card's other half is the same image turned half a circle.
        at.Image(blank, 255.0f, 720.0f, -1.0f, -1.0f, At(depth, layer, 0.03f));
        at.Image("Common_PlusIcon.hip", 95.0f, 327.0f, 1.0f, 1.0f, At(depth, layer, 0.02f));
    } else {
        at.Image(selected ? "Customize_CharaBg_01.hip" : "Customize_CharaBg_00.hip", -1.0f, 2.0f, 1.0f, 1.0f,
                 At(depth, layer, 0.03f));
        // A missing figure leaves a gap before the background, while ranks and skills are still
        // drawn.
        if (uiCharacter)
            GetCharaMenuCanvas().Character(uiCharacter, at.PlaceX(50.0f), at.PlaceY(20.0f), 1.65f, depth, layer);
        statusRank.Draw(at.PlaceX(-1.0f), at.PlaceY(170.0f), depth, layer);
        skillSummary.Draw(at.PlaceX(2.0f), at.PlaceY(391.0f), depth, layer);
    }
    // Outside the branch above, so an empty leader column carries the label too.
    if (leader)
        at.Image("Customize_LEADER_00.hip", -1.0f, -21.0f, 1.0f, 1.0f, At(depth, layer, -0.01f));
    if (selected && !frameHidden)
        DrawHighlightFrame(at, GetButtonHighlightNumbers(HighlightMember::kMemberSlot), highlight, -8.0f, -8.0f,
                           At(depth, layer, -0.04f));
}

// ---- game_FerroluneMenuTeamCustom ----------------------------------------------------------

void game_FerroluneMenuTeamCustom::Initialize(int32_t shownTeam)
{
    team = shownTeam;
    teamName = nullptr;
    inClubRoom = 0;
    for (int32_t& r : raised)
        r = 0;
    for (game_FerroluneMenuMemberSlot& slot : slots)
        slot.Initialize();
    // Two separate flags must agree: the slot's draws the LEADER label, the rank's adds the bonus
    // and the blinking backdrop. They are set after the loop because Initialize clears both.
    slots[0].leader = 1;
    slots[0].statusRank.leader = 1;
    teamSet = nullptr;
}

void game_FerroluneMenuTeamCustom::SetTeamSet(TeamCharacterSet* set)
{
    teamSet = set;
    for (int32_t i = 0; i < kMembers; ++i) {
        game_FerroluneMenuMemberSlot& slot = slots[i];
        slot.teamSet = set;
        slot.statusRank.teamSet = set;
        slot.skillSummary.SetTeamSet(set);
        // The figures belong to the set, and the view only borrows them; a null set takes them
        // away from the columns.
        slot.uiCharacter = set ? set->GetCharacter(0, i) : nullptr;
    }
}

void game_FerroluneMenuTeamCustom::Refresh(const CharaMenuBlock& work)
{
    // A team number outside the block falls back to team 0 instead of reading past the arrays.
    const int32_t t = team >= 0 && team < kBlockTeams ? team : 0;
    // Points into the working copy rather than copying the name, so that block must still exist
    // when Draw runs.
    teamName = work.names[t];
    // This flag comes from the save data, not from the working copy, so unsaved edits do not
    // affect it.
    inClubRoom = IsTeamInClubRoom(t);
    for (int32_t m = 0; m < kMembers; ++m) {
        const int32_t id = ShownMember(work.members[t][m]);
        game_FerroluneMenuMemberSlot& slot = slots[m];
        // The empty id 127 is no character to dress a figure as, so it is kept from SetCostume.
        if (id != kEmpty && slot.uiCharacter)
            slot.uiCharacter->SetCostume(id);
        slot.character = id;
        slot.statusRank.character = id;
        slot.skillSummary.SetCharacter(id);
        slot.empty = id == kEmpty ? 1 : 0;
        // Comes last so the ranks and skills are looked up for the new member in the same frame.
        // It also steps the highlight and the blink, so a second Refresh in a frame would double
        // their speed.
        slot.Update();
    }
}

void game_FerroluneMenuTeamCustom::GetLockTextId(char id[32]) const
{
    // The 13-character prefix, up to 11 for the number and the terminator make 25, which fits the
    // 32.
    std::snprintf(id, 32, "KIV_ClubLock_%d", team);
}

void game_FerroluneMenuTeamCustom::Draw(float x, float y, float depth, int32_t layer) const
{
    static constexpr float kWindowSlices[4] = {56, 56, 16, 16};
    static constexpr float kTitleSlices[4] = {30, 30, 4, 4};
    static constexpr float kPlateSlices[4] = {28, 0, 8, 64};
    static constexpr float kMaskSlices[4] = {22, 22, 20, 20};
    static constexpr float kBandSlices[4] = {24, 31, 16, 2};
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const WidgetPlacement at = WidgetPlacement::At(x, y, 0.0f, 0.0f, 1.0f, 1.0f);
    const int32_t language = Language();

    at.Slice("Common_SubWindow.hip", 554.0f, 110.0f, 1364.0f, 888.0f, kWindowSlices, At(depth, layer, 0.05f));
    at.Slice("Common_TitleBg_00.hip", 585.0f, 139.0f, 1302.0f, 80.0f, kTitleSlices,
             At(depth, layer, 0.04f, kTitleBarColour));
    // The name is null until the first Refresh.
    if (teamName) {
        // A typed name is plain text, cut at its 64th unit when it has no terminator.
        char16_t name[kTeamNameUnits + 1] = {};
        std::memcpy(name, teamName, sizeof(char16_t) * kTeamNameUnits);
        canvas.ScaledFontText(name, at.PlaceX(1233.0f), at.PlaceY(154.5f + NameLift(language)), 1.0f,
                              QX_TEXTFLAG_CENTRE, At(depth, layer, 0.0f));
    }
    canvas.Tiled("Common_DotLine_00.hip", at.PlaceX(625.0f), at.PlaceY(187.0f), kTitleLineW * kK, kLineH * kK, 1.0f,
                 At(depth, layer, 0.0f));
    // The rename plate is drawn at 0.8 of its grid.
    canvas.NineSlice("Common_Footer.hip", at.PlaceX(1732.0f), at.PlaceY(155.0f), 130.0f * kK * 0.8f,
                     64.0f * kK * 0.8f, kPlateSlices, 0.8f, 0.8f, At(depth, layer, 0.0f, kRenamePlateColour));
    at.Image("Common_Pencil_00.hip", 1723.0f, 119.0f, 0.9f, 0.9f, At(depth, layer, -0.01f));
    at.Glyph("R2_S", 1787.0f, 166.0f, At(depth, layer, -0.02f));
    bool anyRaised = false;
    for (int32_t m = 0; m < kMembers; ++m) {
        anyRaised = anyRaised || raised[m] != 0;
        // Columns stand 256 px apart, from 597 to 1621. A raised column's rearmost parts come to
        // 0.04 - 0.1 = -0.06, in front of the mask at -0.03 and the lock band at -0.04.
        slots[m].Draw(at.PlaceX(597.0f + 256.0f * float(m)), at.PlaceY(227.0f), depth + (raised[m] ? -0.1f : 0.0f),
                      layer);
    }
    // One mask serves both cases and is drawn once even when both hold.
    if (inClubRoom || anyRaised)
        at.Slice("Common_SubWindowMask.hip", 585.0f, 142.0f, 1302.0f, 824.0f, kMaskSlices, At(depth, layer, -0.03f));
    if (inClubRoom) {
        at.Slice("Customize_TextBg_00.hip", 611.0f, 486.0f, 1250.0f, 136.0f, kBandSlices,
                 At(depth, layer, -0.04f, kLockBandColour));
        char lock[32];
        GetLockTextId(lock);
        // Placed 0.005 nearer than the band so that the text is not hidden by it.
        at.Text(lock, 1236.0f, 554.0f + LockLift(language), TextAlign::kCentre, At(depth, layer, -0.045f));
    }
}

int32_t game_FerroluneMenuTeamCustom::GetSelectedCharacter() const
{
    // 0 is also a valid character id, so pair this with IsSelectedSlotEmpty, which answers 1 when
    // no column is selected. A selected empty column gives 127.
    for (const game_FerroluneMenuMemberSlot& slot : slots)
        if (slot.selected)
            return slot.character;
    return 0;
}

int32_t game_FerroluneMenuTeamCustom::IsSelectedSlotEmpty() const
{
    for (const game_FerroluneMenuMemberSlot& slot : slots)
        if (slot.selected)
            return slot.empty;
    return 1;
}

bool game_FerroluneMenuTeamCustom::GetSkillInfo(int32_t i, int32_t gameType, int32_t icon, CharaSkillRef* out) const
{
    // The range test must come first, since it guards slots[i]; on failure out stays as it was.
    return i >= 0 && i < kMembers && slots[i].skillSummary.GetSkillInfo(gameType, icon, out);
}

void game_FerroluneMenuTeamCustom::SetSkillIconSelected(int32_t i, int32_t gameType, int32_t icon, int32_t v)
{
    // Slot gives null for a column out of range, and the call then does nothing.
    if (game_FerroluneMenuMemberSlot* column = Slot(i))
        column->skillSummary.SetIconSelected(gameType, icon, v);
}

void game_FerroluneMenuTeamCustom::SetSkillIconFrameHidden(int32_t i, int32_t gameType, int32_t icon, int32_t v)
{
    if (game_FerroluneMenuMemberSlot* column = Slot(i))
        column->skillSummary.SetIconFrameHidden(gameType, icon, v);
}

void game_FerroluneMenuTeamCustom::StartSkillIconDecide(int32_t i, int32_t gameType, int32_t icon)
{
    if (game_FerroluneMenuMemberSlot* column = Slot(i))
        column->skillSummary.StartIconDecide(gameType, icon);
}

void game_FerroluneMenuTeamCustom::ClearSkillIcons()
{
    // Clears the icon flags in each column, so no old selection stays behind in a column viewed
    // earlier.
    for (game_FerroluneMenuMemberSlot& slot : slots)
        slot.skillSummary.ClearIcons();
}

bool game_FerroluneMenuTeamCustom::IsSkillIconDecided() const
{
    for (const game_FerroluneMenuMemberSlot& slot : slots)
        if (slot.skillSummary.IsIconDecided())
            return true;
    return false;
}

bool game_FerroluneMenuTeamCustom::IsSkillIconDeciding() const
{
    for (const game_FerroluneMenuMemberSlot& slot : slots)
        if (slot.skillSummary.IsIconDeciding())
            return true;
    return false;
}

} // namespace Scene::CharaMenu
