/*
 * Draws one row of a character list and adapts it to the scroll list's item interface. The owner
 * writes the character, the team index and the option flags into the button. Update then turns
 * them, the team table and the roster checks into the leader, team, lock and scout flags, and Draw
 * and the shown name read those results, so an Update has to come before either is right for a new
 * character. The wrapper owns the button and passes the list's calls on to it; once the button is
 * released those calls do nothing, and the queries answer 0.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaButton.h"

#include <string>

#include "TZSrc/CharaMenu/CharaMenuNames.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/GameState/CharaDataTable.h"

namespace Scene::CharaMenu {

namespace {

const ButtonHighlightNumbers& Numbers() { return GetButtonHighlightNumbers(HighlightMember::kCharaButton); }

// The button's plates and masks (image pixels).
constexpr float kPlateSlices[4] = {48, 48, 32, 32};
constexpr float kMaskSlices[4] = {22, 22, 20, 20};

} // namespace

void game_FerroluneMenuCharaButton::Reset()
{
    // Assigning a fresh button would also clear the team table pointer, so it is carried across
    // the reset.
    const ICharaMenuTeams* kept = teams;
    *this = game_FerroluneMenuCharaButton();
    teams = kept;
}

void game_FerroluneMenuCharaButton::Update()
{
    highlight.Update(Numbers(), selected != 0);
    // Both marks are cleared first because the code below can merely set them; a character taken
    // out of the team, or a team index out of range, therefore loses its marks on the next update.
    isLeader = isInTeam = 0;
    if (teams && team >= 0 && team < kTeamSlots) {
        if (showLeader)
            isLeader = teams->GetMember(team, 0) == character ? 1 : 0;
        if (showTeamMarks)
            for (int32_t s = 0; s < kTeamSlots; ++s)
                if (teams->GetMember(team, s) == character)
                    isInTeam = 1;
    }
    locked = checkLocked && IsNotYetScouted(character) ? 1 : 0;
    // Scoutable depends on the locked flag computed just above, so it stays 0 when checkLocked is
    // 0, even with checkScoutable set.
    scoutable = scoutableCopy = checkScoutable && locked && IsScoutConditionMet(character) ? 1 : 0;
}

void game_FerroluneMenuCharaButton::GetNameTextId(char out[32]) const
{
    MakeShownNameTextId(character, !locked || scoutable ? nullptr : "KIV_Unknown", out);
}

void game_FerroluneMenuCharaButton::Draw(float x, float y, float depth, int32_t layer) const
{
    // All plates, icons and texts go through this one placement and so share the highlight's scale
    // while it animates.
    const WidgetPlacement at = WidgetPlacement::At(x, y, 253.0f, 52.0f, highlight.scaleX, highlight.scaleY);
    const uint32_t flags = listFlags ? kListDrawFlags : 0u;
    const auto style = [&](float offset, bool effect = false, uint32_t colour = kCanvasWhite) {
        return MakeStyle(depth + offset, layer, colour, effect, flags);
    };

    // A smaller depth lies nearer the viewer: the normal plate is at +0.04 and its pattern at
    // +0.03, so the selected pair at +0.02 and +0.01 covers them while the name and icon at 0 stay
    // on top.
    at.Slice("Common_BattleButton_00.hip", -22.0f, -9.0f, 504.0f, 104.0f, kPlateSlices, style(0.04f));
    at.Image("Common_BattlePattern_00.hip", 222.0f, -6.0f, 1.0f, 0.75f, style(0.03f));
    if (selected) {
        at.Slice("Common_BattleButton_01.hip", -22.0f, -9.0f, 504.0f, 104.0f, kPlateSlices, style(0.02f));
        at.Image("Common_BattlePattern_01.hip", 222.0f, -6.0f, 1.0f, 0.75f, style(0.01f));
    }
    char name[32];
    GetNameTextId(name);
    at.Text(name, 75.0f, 40.0f, TextAlign::kLeft, style(0.0f, false, kNameColour));
    if (locked) {
        // On a dimmed row the lock moves back to the row's own depth, behind the mask at -0.04.
        at.Image("Common_LockIcon.hip", 7.0f, 14.0f, 0.78125f, 0.78125f, style(dimmed ? 0.0f : -0.04f, true));
    } else {
        const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
        // A character without a record gives an empty code here instead of a null access.
        const std::string icon = std::string("cmn_icon_a_") + (record ? record->code : "") + ".hip";
        at.Image(icon.c_str(), 0.0f, 9.0f, 0.5f, 0.5f, style(0.0f));
    }
    if (showTeamMarks) {
        at.Image("Common_SelectIcon_00.hip", 421.2f, -1.8f, 0.9f, 0.9f, style(0.0f, true));
        if (isInTeam)
            at.Image("Common_SelectIcon_01.hip", 421.2f, -1.8f, 0.9f, 0.9f, style(0.0f, true));
    }
    // A character that is locked but ready to be scouted keeps a clear row: locked 1, scoutable 1
    // and dimmed 0 draw no mask.
    if ((locked && !scoutable) || dimmed)
        at.Slice("Common_SubWindowMask.hip", -16.0f, -2.0f, 492.0f, 90.0f, kMaskSlices, style(-0.04f));
    if (isLeader) {
        // The badge at -0.1 lies in front of the mask, which cannot darken it, so a dimmed row
        // draws it a second time in the dim colour at -0.11.
        at.Image("Customize_LEADER_00.hip", 40.4f, -20.6f, 0.7f, 0.7f, style(-0.1f, true));
        if (dimmed)
            at.Image("Customize_LEADER_00.hip", 40.4f, -20.6f, 0.7f, 0.7f, style(-0.11f, true, kDimColour));
    }
    if (selected && !frameHidden)
        DrawHighlightFrame(at, Numbers(), highlight, -23.0f, -9.0f, style(-0.05f, true));
}

// ---- game_FerroluneMenuCharaButtonScrollWrap -----------------------------------------------

game_FerroluneMenuCharaButtonScrollWrap::game_FerroluneMenuCharaButtonScrollWrap()
{
    height = kItemHeight;
    maskValue = kLayoutByte;
    selectable = 1;
    alpha = 0xFF;
    scale = 1.0f;
}

game_FerroluneMenuCharaButtonScrollWrap::~game_FerroluneMenuCharaButtonScrollWrap() { delete m_button; }

void game_FerroluneMenuCharaButtonScrollWrap::Initialize()
{
    // A repeated call replaces the button, so options, the team table pointer and the selection
    // written earlier are lost and must be set again.
    delete m_button;
    m_button = new game_FerroluneMenuCharaButton;
    m_button->listFlags = 1;
}

void game_FerroluneMenuCharaButtonScrollWrap::Update()
{
    if (m_button)
        m_button->Update();
}

void game_FerroluneMenuCharaButtonScrollWrap::Draw(float x, float y, float depth, int32_t layer)
{
    if (m_button)
        m_button->Draw(x + 32.0f * kDesignScale, y + 20.0f * kDesignScale, depth, layer);
}

void game_FerroluneMenuCharaButtonScrollWrap::Release()
{
    delete m_button;
    // The null pointer makes the destructor's delete harmless and turns the forwarded calls into
    // no-ops.
    m_button = nullptr;
}

void game_FerroluneMenuCharaButtonScrollWrap::SetSelect(bool selected)
{
    if (m_button)
        m_button->selected = selected ? 1 : 0;
}

void game_FerroluneMenuCharaButtonScrollWrap::SetEnabled(bool frameHidden)
{
    if (m_button)
        m_button->frameHidden = frameHidden ? 1 : 0;
}

void game_FerroluneMenuCharaButtonScrollWrap::SetValue(int32_t dimmed)
{
    if (m_button)
        m_button->dimmed = dimmed;
}

int32_t game_FerroluneMenuCharaButtonScrollWrap::IsDecidable()
{
    return m_button && m_button->highlight.IsDeciding() ? 1 : 0;
}

int32_t game_FerroluneMenuCharaButtonScrollWrap::GetValue() { return m_button ? m_button->highlight.decided : 0; }

void game_FerroluneMenuCharaButtonScrollWrap::OnCancel()
{
    if (m_button)
        m_button->highlight.StartDecide();
}

} // namespace Scene::CharaMenu
