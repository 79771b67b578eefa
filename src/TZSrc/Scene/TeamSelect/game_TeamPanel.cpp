/*
 * Runs one side's panel as two nested state machines: Join, Leave, Decide and Undecide move the
 * outer state and ignore a call that comes in the wrong one, while UpdateInput moves between the
 * pages only during choosing. Setup has to run first, because it creates the two cursors without
 * which UpdateInput does nothing. The cursors report moves back through OnMemberChanged and
 * OnGradeChanged, which refill the skills and start the clips. Most page changes are gated by a
 * wait counter shared through a pointer: Free() tests it and Hold() restarts it.
 */
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectInput.h"
#include "TZSrc/UI/SkillDetailText.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::Object::Character::UICharacterCosplayable;

constexpr const char* kDecideAction = "005A";
constexpr int32_t kIdleAction = 0;
// The save record's default computer grade (the option word at byte 20).
constexpr int32_t kDefaultGradeOption = 0;
// Text layout columns by language setting (0 Japanese .. 8 Spanish).
constexpr int32_t kLayoutByLanguage[9] = {0, 1, 2, 4, 3, 1, 1, 1, 1};
// Indexed by layout column, not by language, and scaled by 2/3 where it is used. Language 4 has
// column 3, so its offset is 2.0 * 2/3 = 1.33.
constexpr float kDetailOffsets[5] = {0.0f, -3.0f, 0.0f, 2.0f, 0.0f};
constexpr float kSpaceExtra = 0.9333f;
// Both count calls of MarqueeStep: the name line rests until 120, scrolls, then rests again until
// 240.
constexpr int32_t kMarqueeStart = 120, kMarqueeLimit = 240;

} // namespace

game_TeamPanel::game_TeamPanel() = default;
game_TeamPanel::~game_TeamPanel() = default;

// Puts the panel back to open with no owner. The position, the wait counter pointer and the decide
// block are left as they were, so they may be set before or after this call.
void game_TeamPanel::Setup(int32_t teamIndex, TeamCharacterSet* characters, bool isOnline)
{
    m_teamIndex = std::clamp(teamIndex, 0, 3);
    m_characters = characters;
    m_state = kStateOpen;
    m_subState = kSubOverview;
    m_ownerPad = -1;
    m_skills.SetPad(-1);
    m_isCpu = 0;
    m_cpuGrade = 1;
    m_teamName = u"";
    std::fill(std::begin(m_members), std::end(m_members), 0);
    const float scale[3] = {kFigureScale, kFigureScale, kFigureScale};
    // Figure() reads m_teamIndex and m_characters, so both must already be assigned here.
    for (int32_t i = 0; i < kMembers; ++i)
        if (UICharacterCosplayable* figure = Figure(i))
            figure->SetDrawScale(scale);

    m_memberCursor = std::make_unique<Common::UI::ListCursor>();
    // Each item equals its position, which is why the cursor's current position serves directly as
    // an index into m_members.
    m_memberCursor->items = {0, 1, 2, 3, 4};
    m_memberCursor->wrap = 1;
    m_memberCursor->mode = Common::UI::ListCursor::kHorizontal;
    m_memberCursor->pageSize = kMembers;
    m_memberCursor->current = 0;
    // The handler captures this, so the cursor must not be used once the panel is gone.
    m_memberCursor->onChanged = [this](int32_t before, int32_t after) { OnMemberChanged(before, after); };
    m_gradeCursor = std::make_unique<Common::UI::ByteListCursor>();
    // Positions run opposite to grades: position 0 is grade 3 and position 3 is grade 0. The
    // buttons are set up with 3 - i below so that a button's index equals the cursor position.
    m_gradeCursor->items = {3, 2, 1, 0};
    m_gradeCursor->wrap = 0;
    m_gradeCursor->mode = Common::UI::ByteListCursor::kVertical;
    m_gradeCursor->pageSize = kMembers;
    m_gradeCursor->pageKeys = 1;
    // Turns the saved grade into a position: option 2 gives position 1, whose item is 2 again. An
    // option above 3 ends at position 0, a negative one at position 3. m_cpuGrade is not taken
    // from here; it stays 1 until a grade is confirmed in the menu.
    m_gradeCursor->current = std::clamp(3 - GetSystemData()->options[kDefaultGradeOption], 0, 3);
    m_gradeCursor->onChanged = [this](int32_t before, int32_t after) { OnGradeChanged(before, after); };

    m_isUserTeam = 0;
    m_isRandom = 0;
    m_arrow.Setup(m_teamIndex);
    m_arrowVisible = false;
    for (int32_t i = 0; i < 4; ++i)
        m_gradeButtons[i].Setup(3 - i, m_teamIndex);
    m_gradeButtonsShown = false;
    m_skills.Setup(m_teamIndex);
    m_skills.SetFocus(false);
    m_isOnline = isOnline ? 1 : 0;
    m_entryPrompt.Setup(KeyEntryPrompt::kBoxWidth, KeyEntryPrompt::kBoxHeight);
    m_leaderBg.Setup();
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    m_layoutIndex = language >= 0 && language < 9 ? kLayoutByLanguage[language] : 0;
}

// Afterwards UpdateInput returns at once, GetShownMember gives 0 and GetGradeCursorItem gives 1.
void game_TeamPanel::ReleaseCursors()
{
    m_memberCursor.reset();
    m_gradeCursor.reset();
}

// Null without a character set, so callers test the result before using it.
UICharacterCosplayable* game_TeamPanel::Figure(int32_t member) const
{
    return m_characters ? m_characters->GetCharacter(m_teamIndex, member) : nullptr;
}

bool game_TeamPanel::Pressed(int32_t key, const char* name) const { return IsKeyTrigger(m_ownerPad, key, name); }

// The name wins when it is given; the number is used only when the name is null.
void game_TeamPanel::PlayAll(int32_t actionNumber, const char* actionName)
{
    for (int32_t i = 0; i < kMembers; ++i)
        if (UICharacterCosplayable* figure = Figure(i)) {
            if (actionName)
                figure->PlayAction(actionName);
            else
                figure->PlayActionByNumber(actionNumber);
        }
}

int32_t game_TeamPanel::GetGradeCursorItem() const { return m_gradeCursor ? m_gradeCursor->CurrentItem() : 1; }

void game_TeamPanel::FillSkills()
{
    if (!m_characters)
        return;
    const int32_t member = m_members[std::clamp(GetShownMember(), 0, kMembers - 1)];
    m_skills.Fill(*m_characters->FindStatus(member), member);
}

void game_TeamPanel::UpdateInput()
{
    if (m_state != kStateChoosing || !m_memberCursor || !m_gradeCursor)
        return;
    const char* name = TeamSelectFocusName();
    switch (m_subState) {
    case kSubOverview:
        // Tested before the random check, so the grade can also be set for a random team. The
        // return keeps a detail press in the same frame from opening a second page.
        if (m_isCpu && Free() && Pressed(kKeyDecide, "") && !m_decideBlocked) {
            m_subState = kSubGradeMenu;
            m_gradeButtonsShown = true;
            m_gradeButtons[m_gradeCursor->current].PlayClip(game_LevelButton::kClipIn, false);
            PlaySeConfirm();
            return;
        }
        // A random team goes no further: its members' pages cannot be opened.
        if (m_isRandom)
            return;
        if (Pressed(kKeyDetail, name)) {
            m_subState = kSubLeaderAbility;
            m_arrowVisible = true;
            m_arrow.PlayClip(game_CharacterArrow::kClipLoop, false);
            m_leaderBg.PlayClip(game_TeamLeaderStatusBg::kClipLoop, false);
            PlaySeConfirm();
            FillSkills();
        }
        break;
    case kSubGradeMenu:
        // Cancel leaves m_cpuGrade as it was, although the cursor stays where it was moved to.
        if (Free() && Pressed(kKeyCancel, "")) {
            CloseGradeMenu();
            PlaySeDecide();
            // Until the shared counter is back at 0 or below, Free() is false, so the same press
            // cannot also trigger a gated step on the page just reached.
            Hold();
        } else if (Free() && Pressed(kKeyDecide, "")) {
            CloseGradeMenu();
            m_cpuGrade = m_gradeCursor->CurrentItem();
        }
        m_gradeCursor->UpdateInput(m_ownerPad, "");
        break;
    case kSubMemberInfo:
        if (Pressed(kKeyTab, name)) {
            m_subState = kSubLeaderAbility;
            m_leaderBg.PlayClip(game_TeamLeaderStatusBg::kClipLoop, false);
            PlaySeCursor();
        } else if (Free() && Pressed(kKeyCancel, name)) {
            m_subState = kSubOverview;
            m_arrowVisible = false;
            PlaySeDecide();
            Hold();
        } else if (Free() && Pressed(kKeyDetail, name)) {
            m_subState = kSubSkillCursor;
            m_skills.SetFocus(true);
            m_arrowVisible = false;
            PlaySeConfirm();
            Hold();
        }
        // Runs even in a frame that has just changed the page, so OnMemberChanged may already see
        // the new m_subState.
        m_memberCursor->Update(m_ownerPad, name);
        break;
    case kSubSkillCursor:
        if (Free() && Pressed(kKeyCancel, name)) {
            m_subState = kSubMemberInfo;
            m_skills.SetFocus(false);
            m_arrowVisible = true;
            m_arrow.PlayClip(game_CharacterArrow::kClipLoop, false);
            PlaySeDecide();
            Hold();
        } else if (Free() && Pressed(kKeyDecide, name)) {
            m_subState = kSubSkillDetail;
            m_skills.SetFocus(false);
            m_arrowVisible = true;
            m_arrow.PlayClip(game_CharacterArrow::kClipWideLoop, false);
            PrepareSkillText();
            PlaySeConfirm();
            Hold();
        }
        break;
    case kSubSkillDetail:
        if (Free() && Pressed(kKeyCancel, name)) {
            m_subState = kSubSkillCursor;
            m_skills.SetFocus(true);
            m_arrowVisible = false;
            PlaySeDecide();
            Hold();
        } else if (Free() && (Pressed(kKeyLeft, name) || Pressed(kKeyRight, name))) {
            // Left wins when both directions are pressed in one frame.
            const bool left = Pressed(kKeyLeft, name);
            if (left)
                m_skills.Previous();
            else
                m_skills.Next();
            // Must follow the move, since it builds the text from the skill that is now current.
            PrepareSkillText();
            m_arrow.PlayClip(left ? game_CharacterArrow::kClipWideLeft : game_CharacterArrow::kClipWideRight, false);
            PlaySeCursor();
            Hold();
        }
        m_skillText.UpdateScrollInput();
        MarqueeStep();
        break;
    case kSubLeaderAbility:
        if (Pressed(kKeyTab, name)) {
            m_subState = kSubMemberInfo;
            PlaySeCursor();
            // Member moves on the ability page do not refill the skills, so they are brought up to
            // date on the way to the member page.
            FillSkills();
        } else if (Free() && (Pressed(kKeyCancel, name) || Pressed(kKeyDetail, name))) {
            m_subState = kSubOverview;
            m_arrowVisible = false;
            PlaySeDecide();
            Hold();
        }
        m_memberCursor->Update(m_ownerPad, name);
        m_leaderBg.UpdateTree();
        break;
    default: break;
    }
}

// Depends on neither state nor page, so a clip started by a page change keeps running after it.
void game_TeamPanel::UpdateWidgets()
{
    m_arrow.UpdateTree();
    for (game_LevelButton& button : m_gradeButtons)
        button.UpdateTree();
    m_skills.Update();
}

void game_TeamPanel::OnMemberChanged(int32_t before, int32_t after)
{
    if (before == after)
        return;
    // The skill cursor page never moves the member cursor itself; it is tested for the frame in
    // which detail opens that page and a member move follows in the same update.
    if (m_subState == kSubMemberInfo || m_subState == kSubSkillCursor)
        FillSkills();
    const int32_t step = after - before;
    // A wrap shows as a jump of more than one and points the other way: 4 to 0 is step -4 and
    // plays right, 0 to 4 is step 4 and plays left.
    m_arrow.PlayClip(step == 1 || step < -1 ? game_CharacterArrow::kClipRight : game_CharacterArrow::kClipLeft, false);
    if (m_subState == kSubLeaderAbility && after == 0)
        m_leaderBg.PlayClip(game_TeamLeaderStatusBg::kClipLoop, false);
    PlaySeCursor();
}

void game_TeamPanel::OnGradeChanged(int32_t before, int32_t after)
{
    if (before == after)
        return;
    // Both values are used as cursor positions, not grades; the mask keeps the index within the
    // four buttons.
    m_gradeButtons[before & 3].PlayClip(game_LevelButton::kClipOut, false);
    m_gradeButtons[after & 3].PlayClip(game_LevelButton::kClipIn, false);
    PlaySeCursor();
}

void game_TeamPanel::PrepareSkillText()
{
    game_SkillButton* current = m_skills.GetCurrent();
    if (!current)
        return;
    std::string detail = std::string(current->GetTextId()) + "_Detail";
    // m_detailId holds 32 bytes, so 31 characters leave room for the terminator. A 26-character id
    // grows to 33 with the suffix and loses its last two letters.
    if (detail.size() > 31)
        detail.resize(31);
    // Clearing first removes the rest of a longer earlier id and supplies the terminator.
    std::memset(m_detailId, 0, sizeof m_detailId);
    std::memcpy(m_detailId, detail.data(), detail.size());

    Common::UI::ScrollTextBoxParam param;
    // Column 1 gives -3 * 2/3 = -2, so with m_y at 0 the box starts at trunc(162.67) = 162.
    const float offset = kDetailOffsets[std::clamp(m_layoutIndex, 0, 4)] * (2.0f / 3.0f);
    param.x = std::trunc(m_x + 33.33f);
    param.y = std::trunc(m_y + 164.67f + offset);
    param.width = 421.33f;
    param.height = 92.0f;
    // Copies as many bytes as param.textId holds, so m_detailId must never be the smaller of the
    // two.
    std::memcpy(param.textId, m_detailId, sizeof param.textId);
    param.textColour = 0xff794016u;
    param.fontChoice = 6;
    param.wrapWidth = 402.0f;
    m_skillText.Initialize();
    m_skillText.Setup(param, false);
    m_skillText.SetPad(m_ownerPad);

    // The name line: the skill's name and its second text, measured with the main font;
    // every space counts a little wider than the layout makes it.
    const Common::UI::TextLineSize line = Common::UI::MeasureNameLine(
        {current->GetTextId(), current->GetSubTextId()}, TextDrawParam().size, kSpaceExtra);
    const float width = line.width;
    m_lineHeight = line.height;
    // A width of 400 gives 400 - 346.67 = 53.33 to scroll; a width of 364 fits and gives 0, which
    // keeps MarqueeStep idle.
    m_marqueeMax = width > kNameClip ? width - kNameClipScrolling : 0.0f;
    m_marqueeOffset = 0.0f;
    m_marqueeWaitLimit = kMarqueeLimit;
    m_marqueeWait = 0;
}

// With 53.33 to scroll, the wait climbs to 120, the offset then takes 80 steps of 0.6667 while the
// wait stands still, the wait climbs on to 240, and the next call starts over. The last step may
// pass the maximum by less than one step.
void game_TeamPanel::MarqueeStep()
{
    if (m_marqueeMax <= 0.0f)
        return;
    if (m_marqueeWait >= kMarqueeStart && m_marqueeOffset < m_marqueeMax) {
        m_marqueeOffset += kMarqueeStep;
        return;
    }
    if (m_marqueeWait >= kMarqueeStart && m_marqueeWait == kMarqueeLimit) {
        m_marqueeOffset = 0.0f;
        m_marqueeWaitLimit = kMarqueeLimit;
        m_marqueeWait = 0;
        return;
    }
    if (m_marqueeWait < m_marqueeWaitLimit)
        ++m_marqueeWait;
}

void game_TeamPanel::Join(int32_t pad, bool isCpu)
{
    if (m_state != kStateOpen)
        return;
    m_state = kStateChoosing;
    m_subState = kSubOverview;
    SetOwnerPad(pad);
    m_isCpu = isCpu ? 1 : 0;
    PlayAll(kIdleAction, nullptr);
}

// A decided panel ignores this and has to be undecided first. The members and the team name stay.
void game_TeamPanel::Leave()
{
    if (m_state != kStateChoosing)
        return;
    m_state = kStateOpen;
    m_subState = kSubOverview;
    SetOwnerPad(-1);
    m_isCpu = 0;
}

void game_TeamPanel::Decide()
{
    if (m_state != kStateChoosing)
        return;
    m_state = kStateDecided;
    PlayAll(0, kDecideAction);
}

// Owner, grade and page are kept, so choosing resumes where it stopped.
void game_TeamPanel::Undecide()
{
    if (m_state != kStateDecided)
        return;
    m_state = kStateChoosing;
    PlayAll(kIdleAction, nullptr);
}

// Does nothing unless the menu is open, so it can be called at any time. It never stores the
// grade; the decide branch does that itself.
void game_TeamPanel::CloseGradeMenu()
{
    if (m_state != kStateChoosing || m_subState != kSubGradeMenu)
        return;
    m_subState = kSubOverview;
    m_gradeButtonsShown = false;
    if (m_gradeCursor)
        m_gradeButtons[m_gradeCursor->current & 3].PlayClip(game_LevelButton::kClipOut, false);
}

// Keeps the skill group on the same pad as the panel; assigning m_ownerPad alone would let them
// drift apart.
void game_TeamPanel::SetOwnerPad(int32_t pad)
{
    m_ownerPad = pad;
    m_skills.SetPad(pad);
}

void game_TeamPanel::SetHumanOwner(int32_t pad)
{
    SetOwnerPad(pad);
    m_isCpu = 0;
}

void game_TeamPanel::SetCpuOwner()
{
    SetOwnerPad(-1);
    m_isCpu = 1;
}

// The id is stored even when there is no figure to dress. The skill list is not refilled here; it
// picks up the new id at the next FillSkills.
void game_TeamPanel::SetMember(int32_t index, int32_t characterId)
{
    if (index < 0 || index >= kMembers)
        return;
    m_members[index] = characterId;
    if (UICharacterCosplayable* figure = Figure(index))
        figure->SetCostume(characterId);
}

// An index out of range gives 0, the same value as a member not yet set.
int32_t game_TeamPanel::GetMember(int32_t index) const
{
    return index >= 0 && index < kMembers ? m_members[index] : 0;
}

void game_TeamPanel::SetTeamName(const char16_t* name)
{
    // Only the pointer is kept, so the string must outlive its use here. Null becomes an empty
    // string, so GetTeamName never returns null.
    m_teamName = name ? name : u"";
    if (m_memberCursor)
        m_memberCursor->current = 0;
}

} // namespace Scene::TeamSelect::UI
