/*
 * Shows a single character in full: name plate, portrait, status, skills and a scrolling profile,
 * or the conditions for scouting it while they are not met. Initialize builds the children and
 * drops the team set, so SetTeamSet and SetCharacter follow it. Each Update asks the roster again
 * whether the character is available and passes the result on to the profile, and Draw picks masks
 * and scout lines from the same flag. The profile panel owns its text box and chooses between the
 * real texts and the unknown text when its character changes. The skill button calls work on the
 * skill panel's array by index.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaDetail.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/CharaMenuNames.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace Scene::CharaMenu {

namespace {

using design::kK;
using Common::UI::game_ScrollTextBox;

constexpr float kProfileSlices[4] = {64, 0, 14, 1024};
constexpr float kVoicePlateSlices[4] = {28, 0, 8, 64};

int32_t DetailLanguage() { return CSaveDataManager::GetInstance()->GetLanguage(); }
bool DetailEuropean() { return CSaveDataManager::GetInstance()->IsWesternLanguage(); }

// The scout lines' lift (design px).
float ScoutLineLift()
{
    const int32_t language = DetailLanguage();
    // A negative lift moves the line up. Languages 0, 2 and 3 get -2, language 4 gets -4 and the
    // rest -3; the caller scales the result with the other design pixels.
    if (language == 0 || language == 2 || language == 3)
        return -2.0f;
    return language == 4 ? -4.0f : -3.0f;
}

// The profile heading's lift (design px).
float HeadingLift()
{
    // The Western test wins over the language number, so the values for 3 and 4 below apply when
    // it is false.
    if (DetailEuropean())
        return -7.0f;
    const int32_t language = DetailLanguage();
    return language == 3 ? 5.0f : language == 4 ? -5.0f : 0.0f;
}

// Calls f with each existing button and its array index. Empty entries are skipped without
// shifting the indices, a null panel does nothing, and a return inside f ends that one button's
// turn, not the walk.
template <class F>
void EachSkillButton(game_FerroluneMenuSkillPanel* panel, F&& f)
{
    if (!panel)
        return;
    for (int32_t i = 0; i < game_FerroluneMenuCharaDetail::kSkillButtons; ++i)
        if (game_FerroluneMenuSkillButton* b = panel->buttons[i])
            f(*b, i);
}

} // namespace

void MakeScoutLockTextId(int32_t character, int32_t n, char out[32])
{
    char suffix[16];
    // The condition number is printed as it stands, counting from 0, so the first condition's id
    // ends in _0.
    std::snprintf(suffix, sizeof suffix, "_%d", int(n));
    MakeCodeTextId("CharaScoutLock_", character, suffix, out);
}

// ---- game_FerroluneMenuCharaProfile ---------------------------------------------------------

game_FerroluneMenuCharaProfile::~game_FerroluneMenuCharaProfile() { Release(); }

void game_FerroluneMenuCharaProfile::MakeTextId(const char* kind, char out[32]) const
{
    // The unknown text replaces every kind, heading and body alike, so showUnknown has to be
    // settled before an id is made.
    if (showUnknown) {
        std::memset(out, 0, 32);
        std::strcpy(out, "KIV_Unknown");
        return;
    }
    char prefix[40];
    // For the kind "Info" the prefix becomes CharacterProfile_Long_Info_, and the character's code
    // is added after it.
    std::snprintf(prefix, sizeof prefix, "CharacterProfile_Long_%s_", kind);
    MakeCodeTextId(prefix, character, "", out);
}

void game_FerroluneMenuCharaProfile::Initialize()
{
    // These are cleared before the box is set up because MakeTextId reads them; the first text is
    // therefore that of character 0.
    showUnknown = dimmed = character = 0;
    Release();
    textBox = new game_ScrollTextBox;
    textBox->Initialize();
    Common::UI::ScrollTextBoxParam p;
    // Drawing units: the box is not moved by the panel's origin.
    p.x = 867.0f;
    p.y = 284.0f;
    p.width = 372.0f;
    p.height = 320.0f;
    p.barStyle = 1;
    p.keySet = 1;
    MakeTextId("Text", p.textId);
    p.textColour = kTextColour;
    p.fontChoice = 6;
    // The wrap width is 50 units less than the box width for Western languages and 20 less for the
    // others.
    p.wrapWidth = DetailEuropean() ? 322.0f : 352.0f;
    textBox->Setup(p, false);
}

void game_FerroluneMenuCharaProfile::SetCharacter(int32_t c)
{
    // The same character again leaves the box alone, so this can be called repeatedly without
    // setting its text anew. It also means showUnknown is decided when the character changes, not
    // on each call.
    if (c == character)
        return;
    character = c;
    // The flag comes before the text id and the colour, which both depend on it.
    showUnknown = IsScoutConditionMet(c) ? 0 : 1;
    if (!textBox)
        return;
    char id[32];
    MakeTextId("Text", id);
    textBox->SetText(id);
    // The box colour is read back and passed in unchanged, since the call sets both colours at
    // once.
    textBox->SetColours(showUnknown ? kUnknownColour : kTextColour, textBox->GetBoxColour());
}

void game_FerroluneMenuCharaProfile::UpdateScroll()
{
    if (textBox)
        textBox->UpdateScrollInput();
}

void game_FerroluneMenuCharaProfile::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    DrawDesignSlice("Customize_ProfileBg.hip", x, y, 0, 0, 642, 1024, kProfileSlices, MakeStyle(depth, layer));
    // The small plate, the icon and the button glyph step forward by 0.01 each, so they stack in
    // that order above the background.
    DrawDesignSlice("Common_Footer.hip", x, y, 502, 6, 96, 64, kVoicePlateSlices, MakeStyle(depth - 0.01f, layer, kPlateColour),
          1.1f);
    canvas.Image("Customize_MicIcon_00.hip", x + 506.0f * kK, y + 6.0f * kK, 1.0f, 1.0f,
                 MakeStyle(depth - 0.02f, layer));
    canvas.Glyph("R2_S", x + 552.0f * kK, y + 29.0f * kK, 1.0f, 1.0f, MakeStyle(depth - 0.03f, layer));
    char heading[32];
    MakeTextId("Info", heading);
    // The heading's top-left corner stands at the point: its 30-unit line is centred 15 below.
    canvas.Text(heading, false, x + 60.0f * kK, y + (82.0f + HeadingLift()) * kK + 15.0f, TextAlign::kLeft, 1.0f,
                1.0f, MakeStyle(depth, layer, showUnknown ? kUnknownColour : kTextColour));
    canvas.TextBox(textBox, depth, layer, 0.0f);
    // The background is drawn again as a tinted cover at -0.04, just in front of the glyph at
    // -0.03, the nearest of the panel's own parts.
    if (dimmed)
        DrawDesignSlice("Customize_ProfileBg.hip", x, y, 0, 0, 642, 1024, kProfileSlices,
              MakeStyle(depth - 0.04f, layer, kDimColour));
}

void game_FerroluneMenuCharaProfile::Release()
{
    delete textBox;
    textBox = nullptr;
}

// ---- game_FerroluneMenuCharaDetail ----------------------------------------------------------

game_FerroluneMenuCharaDetail::~game_FerroluneMenuCharaDetail() { Release(); }

void game_FerroluneMenuCharaDetail::Initialize()
{
    // Children from an earlier call are freed first, so the panel can be initialized again.
    Release();
    unavailable = skillView = character = 0;
    namePlate = new game_FerroluneMenuNamePlate;
    namePlate->Setup(true);
    portrait = new game_FerroluneMenuPortrait;
    // The portrait is set up with 2 here, where the comparison panel passes 0 and 1 for its two
    // sides.
    portrait->Setup(2);
    statusPanel = new game_FerroluneMenuStatusPanel;
    statusPanel->Setup(false);
    skillPanel = new game_FerroluneMenuSkillPanel;
    skillPanel->Initialize();
    profile = new game_FerroluneMenuCharaProfile;
    profile->Initialize();
    teamSet = nullptr;
}

// The profile is left out because it takes its texts from the character alone and has no use for
// the set.
void game_FerroluneMenuCharaDetail::SetTeamSet(TeamCharacterSet* set)
{
    teamSet = set;
    if (portrait)
        portrait->SetCharacterSet(set);
    if (statusPanel)
        statusPanel->characterSet = set;
    EachSkillButton(skillPanel, [&](game_FerroluneMenuSkillButton& b, int32_t) { b.characterSet = set; });
}

// The portrait is not told here; Update copies the character into it, so it follows on the next
// update while the other children change at once.
void game_FerroluneMenuCharaDetail::SetCharacter(int32_t c)
{
    character = c;
    if (namePlate)
        namePlate->character = c;
    if (statusPanel)
        statusPanel->character = c;
    if (skillPanel)
        skillPanel->character = c;
    EachSkillButton(skillPanel, [&](game_FerroluneMenuSkillButton& b, int32_t) {
        b.character = c;
        b.skill.character = c;
        b.LayoutName();
    });
    if (profile)
        profile->SetCharacter(c);
}

void game_FerroluneMenuCharaDetail::Update()
{
    unavailable = IsScoutConditionMet(character) ? 0 : 1;
    // The condition groups as (unavailable || skillView) ? 1 : 0, so either reason dims the
    // profile.
    if (profile)
        profile->dimmed = unavailable || skillView ? 1 : 0;
    // This has to precede the portrait's own Update below, which would otherwise still work with
    // the previous character.
    if (portrait)
        portrait->character = character;
    if (namePlate)
        namePlate->Update();
    if (portrait)
        portrait->Update();
    if (statusPanel)
        statusPanel->Update();
    if (skillPanel)
        skillPanel->Update();
    if (profile)
        profile->UpdateScroll();
}

void game_FerroluneMenuCharaDetail::Draw(float x, float y, float depth, int32_t layer) const
{
    DrawDesignSlice("Common_SubWindow.hip", x, y, 566, 134, 1340, 844, kSubWindowSlices, MakeStyle(depth + 0.04f, layer));
    if (namePlate)
        namePlate->Draw(x + 566.0f * kK, y + 134.0f * kK, depth + 0.03f, layer);
    if (portrait)
        portrait->Draw(x + 636.0f * kK, y + 242.0f * kK, depth, layer);
    if (statusPanel)
        statusPanel->Draw(x + 929.0f * kK, y + 242.0f * kK, depth, layer);
    // With the skill view open the panel moves from the common depth to -0.1, in front of the mask
    // at -0.04.
    if (skillPanel)
        skillPanel->Draw(x + 599.0f * kK, y + 502.0f * kK, skillView ? depth - 0.1f : depth, layer);
    // At -0.11 the profile lies in front of the window mask, which is why it darkens itself
    // through its dimmed flag.
    if (profile)
        profile->Draw(x + 1240.0f * kK, y + 164.0f * kK, depth - 0.11f, layer);
    if (unavailable || skillView)
        DrawDesignSlice("Common_SubWindowMask.hip", x, y, 598, 166, 1276, 780, kSubWindowMaskSlices, MakeStyle(depth - 0.04f, layer));
    if (unavailable) {
        // The profile's nearest part lies at -0.11 - 0.04 = -0.15, so the band at -0.3 and the
        // lines at -0.4 cover it as well.
        DrawDesignSlice("Customize_TextBg_00.hip", x, y, 611, 456, 1250, 200, kTextBandSlices,
              MakeStyle(depth - 0.3f, layer, kBandColour));
        DrawScoutLines(x, y, depth - 0.4f, layer);
    }
}

void game_FerroluneMenuCharaDetail::DrawScoutLines(float x, float y, float depth, int32_t layer) const
{
    using MetTest = bool (*)(int32_t);
    // The tests are indexed by condition number, the same one that HasScoutCondition and the text
    // id take, so the three have to keep one order.
    static constexpr MetTest kMet[3] = {&IsProgressConditionMet, &IsAmountConditionMet, &IsFlagConditionMet};
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const float lift = ScoutLineLift();
    int32_t row = 0;
    for (int32_t n = 0; n < 3; ++n) {
        if (!HasScoutCondition(character, n))
            continue;
        char id[32];
        MakeScoutLockTextId(character, n, id);
        // Lines are packed upwards: the row counts only the conditions drawn before.
        canvas.Text(id, false, x + 1236.0f * kK, y + (556.0f + lift + 50.0f * float(row)) * kK, TextAlign::kCentre,
                    1.0f, 1.0f, MakeStyle(depth, layer, kMet[n](character) ? kMetColour : kCanvasWhite));
        // If conditions 0 and 2 exist, they take rows 0 and 1; with a lift of -2 they stand at 554
        // and 604 design pixels, without a gap for condition 1.
        ++row;
    }
}

void game_FerroluneMenuCharaDetail::GetSkillInfo(int32_t i, CharaSkillRef* out) const
{
    // A bad index or an absent panel leaves the output as the caller filled it.
    if (skillPanel && i >= 0 && i < kSkillButtons)
        skillPanel->GetSkillInfo(i, out);
}

void game_FerroluneMenuCharaDetail::SetSkillButtonSelected(int32_t i, bool v)
{
    EachSkillButton(skillPanel, [&](game_FerroluneMenuSkillButton& b, int32_t n) {
        if (n != i)
            return;
        b.selected = v ? 1 : 0;
        // Deselecting rewinds the name's scrolling to its start with a full cycle ahead, so the
        // next selection does not resume halfway. The other buttons are not touched; the caller
        // has to deselect the old one itself.
        if (!v) {
            b.marqueeCounter = 0;
            b.marqueeLimit = game_FerroluneMenuSkillButton::kMarqueeCycle;
            b.scrollOffset = 0.0f;
        }
    });
}

void game_FerroluneMenuCharaDetail::SetSkillButtonFrameHidden(int32_t i, bool v)
{
    // An index that matches no button changes nothing, so no range check is needed.
    EachSkillButton(skillPanel, [&](game_FerroluneMenuSkillButton& b, int32_t n) {
        if (n == i)
            b.frameHidden = v ? 1 : 0;
    });
}

void game_FerroluneMenuCharaDetail::StartSkillButtonDecide(int32_t i)
{
    if (skillPanel && i >= 0 && i < kSkillButtons)
        skillPanel->StartDecide(i);
}

bool game_FerroluneMenuCharaDetail::IsSkillButtonDecided() const
{
    bool any = false;
    // All buttons are visited and one with the flag set is enough; the caller learns that a
    // decision ended, not on which button.
    EachSkillButton(skillPanel, [&](game_FerroluneMenuSkillButton& b, int32_t) { any = any || b.highlight.decided; });
    return any;
}

bool game_FerroluneMenuCharaDetail::IsSkillButtonDeciding() const
{
    bool any = false;
    EachSkillButton(skillPanel,
                    [&](game_FerroluneMenuSkillButton& b, int32_t) { any = any || b.highlight.IsDeciding(); });
    // True while the decide animation of at least one button is still running, and false without a
    // skill panel.
    return any;
}

void game_FerroluneMenuCharaDetail::SetGameTab(int32_t i, bool v)
{
    if (skillPanel)
        skillPanel->SetGameTab(i, v);
}

void game_FerroluneMenuCharaDetail::SetGameType(int32_t t)
{
    if (skillPanel)
        skillPanel->SetGameType(t);
}

void game_FerroluneMenuCharaDetail::Release()
{
    // Children with a Release of their own get it before Destroy, which does nothing but delete
    // and clear.
    if (statusPanel)
        statusPanel->Release();
    if (skillPanel)
        skillPanel->Release();
    if (profile)
        profile->Release();
    Destroy();
}

void game_FerroluneMenuCharaDetail::Destroy()
{
    delete namePlate;
    delete portrait;
    delete statusPanel;
    delete skillPanel;
    delete profile;
    // Null pointers let setters, Update and Draw pass over the children after a release, and let
    // the destructor run Release again without harm. The team set is not deleted, as it belongs to
    // the caller.
    namePlate = nullptr;
    portrait = nullptr;
    statusPanel = nullptr;
    skillPanel = nullptr;
    profile = nullptr;
}

} // namespace Scene::CharaMenu
