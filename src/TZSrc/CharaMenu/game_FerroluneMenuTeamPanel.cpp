/*
 * Shows one saved team at a time, with page icons, arrows for paging and the count of scouted
 * characters. Setup creates the page icons and must come before SetCharacterSet, as it clears the
 * figures. NextTeam and PrevTeam only move position and restart an arrow's bounce; Update derives
 * the team, its name and the figures' costumes from position, so a new page appears after the next
 * Update. Draw reads that state and the saved members.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamPanel.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

namespace Scene::CharaMenu {

namespace {

constexpr int32_t kEmpty = 127;
constexpr int32_t kLastId = 126;
// The last frame of a bounce; after it the counter goes to -1, which means idle.
constexpr int32_t kBounceEnd = 11;
constexpr int32_t kPulseCycle = 50;
constexpr float kFigureScale = 2.0f;

// A reference into the live system data, so names and members follow the save without a copy being
// kept.
const SaveUserTeams& SavedTeams() { return CSaveDataManager::GetInstance()->GetSystemData()->userTeams; }

// An arrow's bounce: 0, 2, ... 12 over frames 0..6, 12 held on 7..9, back by 4 a frame.
void Bounce(int32_t* counter, float* offset)
{
    // Idle: the offset is put back to 0 and stays there until the counter is set to 0 again.
    if (*counter < 0) {
        *counter = -1;
        *offset = 0.0f;
        return;
    }
    // Frame 6 gives 12, frame 10 gives 12 - 4 = 8 and frame 11 gives 4; the next call finds the
    // counter at -1 and sets 0.
    const int32_t n = *counter;
    *offset = n <= 6 ? 2.0f * float(n) : n <= 9 ? 12.0f : 12.0f - 4.0f * float(n - 9);
    *counter = n + 1 > kBounceEnd ? -1 : n + 1;
}

// The texts' lift (design px) and the name's (2D units) for the language setting.
float TextLift(int32_t language) { return language == kKorean ? 3.0f : 0.0f; }
float NameLift(int32_t language)
{
    switch (language) {
    case kJapanese:
    case kTraditionalChinese: return 0.0f;
    case kKorean: return 4.0f;
    case kSimplifiedChinese: return -2.0f;
    default: return language >= kEnglish ? -6.0f : 0.0f;
    }
}

} // namespace

// The page icons are owned through raw pointers, so they have to be deleted here.
game_FerroluneMenuTeamPanel::~game_FerroluneMenuTeamPanel() { Release(); }

void game_FerroluneMenuTeamPanel::Setup()
{
    // Frees the icons of an earlier Setup, which would leak when the pointers are overwritten
    // below.
    Release();
    position = 0;
    teamName = nullptr;
    teamCount = 1;
    characterSet = nullptr;
    for (auto*& character : characters)
        character = nullptr;
    for (auto*& icon : pageIcons)
        icon = new game_FerroluneMenuPageIcon;
    // 0 is the first frame of a bounce, not the idle state, so both arrows bounce once after Setup
    // before the pulse begins.
    pulseCounter = leftCounter = rightCounter = 0;
    pulse = leftOffset = rightOffset = 0.0f;
}

void game_FerroluneMenuTeamPanel::SetCharacterSet(TeamCharacterSet* set)
{
    characterSet = set;
    // The figures are borrowed from the set, which must outlive their use; Release does not delete
    // them.
    for (int32_t k = 0; k < kMembers; ++k)
        characters[k] = set ? set->GetCharacter(0, k) : nullptr;
}

int32_t game_FerroluneMenuTeamPanel::GetMember(int32_t k) const
{
    // Tested before the save is indexed, so without a team or with an index out of range the place
    // counts as empty.
    if (!HasTeam() || team < 0 || team >= kTeams || k < 0 || k >= kMembers)
        return kEmpty;
    const int32_t id = SavedTeams().members[team][k];
    // A stored id outside 0..126 becomes 127, which gives callers a single value to test for.
    return id >= 0 && id <= kLastId ? id : kEmpty;
}

void game_FerroluneMenuTeamPanel::GetTeamName(char16_t out[kNameUnits + 1]) const
{
    // The extra zero unit ends a name that fills its field; without a team the result is an empty
    // string.
    std::memset(out, 0, sizeof(char16_t) * (kNameUnits + 1));
    if (teamName)
        std::memcpy(out, teamName, sizeof(char16_t) * kNameUnits);
}

void game_FerroluneMenuTeamPanel::Update()
{
    Bounce(&leftCounter, &leftOffset);
    Bounce(&rightCounter, &rightOffset);
    // The idle pulse waits until both arrows have finished bouncing, so the two movements never
    // add up.
    if (leftCounter < 0 && rightCounter < 0) {
        const int32_t d = pulseCounter + 1;
        pulseCounter = d;
        if (d >= kPulseCycle) {
            pulseCounter = 0;
            pulse = 0.0f;
        } else {
            // Rises by 0.3 a frame to 6 at frame 20, holds until 25, falls by 0.4 to 0 at frame 40
            // and rests until 49.
            pulse = d <= 20 ? 0.3f * float(d) : d <= 25 ? 6.0f : d <= 40 ? 6.0f - 0.4f * float(d - 25) : 0.0f;
        }
    } else {
        // The next idle frame adds 1 and so starts the pulse from frame 0.
        pulseCounter = -1;
        pulse = 0.0f;
    }

    // Counts the run of teams before the first one placed in the club room: with team 2 placed the
    // count is 2, and the pages are teams 0 and 1.
    teamCount = 0;
    while (teamCount < kTeams && !IsTeamInClubRoom(teamCount))
        ++teamCount;
    if (HasTeam()) {
        // The count can shrink between frames, which would leave position past the last page.
        if (position >= teamCount * kTeamStep)
            position = 0;
        // Each team covers kTeamStep positions. The modulo needs a count above 0, so it must stay
        // under the HasTeam test.
        team = (position / kTeamStep) % teamCount;
        teamName = SavedTeams().names[team];
    } else {
        teamName = nullptr;
    }
    // An empty place passes 127 on; Draw shows the blank image there instead of the figure.
    for (int32_t k = 0; k < kMembers; ++k)
        if (characters[k])
            characters[k]->SetCostume(GetMember(k));
    for (int32_t j = 0; j < kTeams; ++j)
        if (pageIcons[j]) {
            pageIcons[j]->current = HasTeam() && j < teamCount && j == team ? 1 : 0;
            pageIcons[j]->Update();
        }
    obtained = CountScoutedCharacters();
    obtainable = CountRosterCharacters();
}

void game_FerroluneMenuTeamPanel::NextTeam()
{
    if (!HasTeam())
        return;
    const int32_t span = teamCount * kTeamStep;
    // Wraps before stepping: with three teams, position 2 steps becomes -1 step, then 0. The
    // division and multiplication snap the result to the start of a page.
    position = ((position + kTeamStep < span ? position : position - span) + kTeamStep) / kTeamStep * kTeamStep;
    rightCounter = 0;
}

void game_FerroluneMenuTeamPanel::PrevTeam()
{
    if (!HasTeam())
        return;
    int32_t p = position - kTeamStep;
    // Stepping back from 0 with three teams gives 3 - 1 = 2 steps, the last page.
    if (p < 0)
        p = teamCount * kTeamStep + position - kTeamStep;
    position = p / kTeamStep * kTeamStep;
    leftCounter = 0;
}

void game_FerroluneMenuTeamPanel::Draw(float x, float y, float depth, int32_t layer) const
{
    static constexpr float kWindowSlices[4] = {56, 56, 16, 16};
    static constexpr float kTitleSlices[4] = {30, 30, 4, 4};
    static constexpr float kCostSlices[4] = {24, 0, 16, 64};
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const WidgetPlacement at = WidgetPlacement::At(x, y, 0.0f, 0.0f, 1.0f, 1.0f);
    const auto style = [&](float offset, uint32_t colour = kCanvasWhite, bool effect = false) {
        return MakeStyle(depth + offset, layer, colour, effect);
    };
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    const float lift = TextLift(language);

    at.Slice("Common_SubWindow.hip", 665.0f, 184.0f, 1176.0f, 650.0f, kWindowSlices, style(0.04f));
    at.Slice("Common_TitleBg_00.hip", 696.0f, 213.0f, 1114.0f, 80.0f, kTitleSlices, style(0.03f, kTitleBarColour));
    at.Text("KIV_CustomTeamInfo", 1253.0f, 250.0f + lift, TextAlign::kCentre, style(0.02f));
    at.Image("Customize_CharaBg_05.hip", 741.0f, 214.0f, 1.0f, 1.0f, style(0.03f));
    // Without a team just the window, its title, the backdrop and the scouted count below are
    // drawn.
    if (HasTeam()) {
        at.Image("Customize_LEADER_00.hip", 805.0f, 374.0f, 1.0f, 1.0f, style(0.02f));
        for (int32_t m = 0; m < kMembers; ++m) {
            if (GetMember(m) == kEmpty)
                at.Image("Customize_BlankImage.hip", 901.0f + 160.0f * float(m), 442.0f, 1.0f, 1.0f, style(0.02f));
            else if (characters[m])
                canvas.Character(characters[m], at.PlaceX(837.4f + 160.0f * float(m)), at.PlaceY(395.2f), kFigureScale,
                                 depth, layer);
        }
        // The right arrow is the left one's image mirrored, drawn when that was found.
        if (at.Image("Common_Arrow_00.hip", 727.0f - pulse - leftOffset, 462.0f, 0.75f, 0.75f,
                     style(0.0f, kCanvasWhite, true)))
            at.Image("Common_Arrow_00.hip", 1779.0f + pulse + rightOffset, 462.0f, -0.75f, 0.75f,
                     style(0.0f, kCanvasWhite, true));
        at.Glyph("L1_S", 731.0f, 423.0f, style(0.0f));
        at.Glyph("R1_S", 1723.0f, 423.0f, style(0.0f));
        // The name stands in 2D units.
        char16_t name[kNameUnits + 1];
        GetTeamName(name);
        canvas.FontText(name, x + 749.0f, y + 218.0f + NameLift(language), style(0.0f, kTextColour));
        char number[32];
        std::snprintf(number, sizeof number, "KIV_TeamButton%d", team);
        at.Text(number, 952.0f, 346.0f + lift, TextAlign::kCentre, style(0.02f, kTextColour));
        // The start moves left by 16 for each team to keep the row centred on 1253: three icons
        // stand at 1205, 1237 and 1269.
        for (int32_t j = 0; j < teamCount; ++j)
            if (pageIcons[j])
                pageIcons[j]->Draw(at.PlaceX(1253.0f - 16.0f * float(teamCount) + 32.0f * float(j)), at.PlaceY(634.0f),
                                   depth, layer);
    }
    at.Slice("Customize_CostBg_00.hip", 913.0f, 700.0f, 680.0f, 64.0f, kCostSlices, style(0.02f));
    at.Slice("Customize_CostBg_01.hip", 913.0f, 700.0f, 475.0f, 64.0f, kCostSlices, style(0.01f));
    at.Text("KIV_ScoutedChara", 1151.0f, 729.0f + lift, TextAlign::kCentre, style(0.0f, kTextColour));
    char count[32];
    // Two numbers of up to 11 characters, the slash and the terminator need 24 of the 32.
    std::snprintf(count, sizeof count, "%d/%d", obtained, obtainable);
    canvas.Text(count, true, at.PlaceX(1483.0f), at.PlaceY(729.0f + lift), TextAlign::kCentre, 1.0f, 1.0f,
                style(0.0f, kTextColour));
}

void game_FerroluneMenuTeamPanel::Release()
{
    for (auto*& icon : pageIcons) {
        // Each pointer is cleared after its delete, so Release can run again from Setup or the
        // destructor.
        delete icon;
        icon = nullptr;
    }
}

const game_FerroluneMenuPageIcon* game_FerroluneMenuTeamPanel::GetPageIcon(int32_t j) const
{
    // The panel keeps ownership; the pointer is valid until the next Setup or Release.
    return j >= 0 && j < kTeams ? pageIcons[j] : nullptr;
}

} // namespace Scene::CharaMenu
