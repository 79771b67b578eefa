// The member panel's look, painted each frame from images looked up by name (a name the
// scene does not hold draws nothing). Every position is in layout units from the panel's
// origin and reaches the screen times 2/3.
#include <algorithm>
#include <string>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/SkillDetailText.h"
#include "TZSrc/UI/game_Sprite.h"

namespace {

// Paints one player's panel for the state it is in, without changing the cursor, the choice or the
// counters itself. Draw is the entry: it turns away a player who is not selecting, paints the
// header, then picks by state which pieces to call and which members to show large. The pieces
// read the shared choice record for members, fatigue, server and recommendations, and take their
// motion from frame counters such as pulse, bounce and replayValues. Painter turns their offsets
// into screen positions, while Path, FadeAlpha and PulseAmplitude turn a counter into a position,
// an alpha or a size.
constexpr float kUnit = 2.0f / 3.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Colours carry alpha in their top byte, so the dimmed pair is white and brown at about half alpha
// (0x80 of 0xFF).
constexpr uint32_t kDimmed = 0x80FFFFFFu;
constexpr uint32_t kBrown = 0xFF794016u;
constexpr uint32_t kDimmedBrown = 0x80794016u;
// These suffix tables are indexed by player without a check, so player must be 0 to 3. They are
// not interchangeable: kLeader skips _02, and the first kFrame entry has no number at all.
constexpr const char* kS00[4] = {"_00.hip", "_01.hip", "_02.hip", "_03.hip"};
constexpr const char* kS01[4] = {"_01.hip", "_02.hip", "_03.hip", "_04.hip"};
constexpr const char* kLeader[4] = {"_00.hip", "_01.hip", "_03.hip", "_04.hip"};
constexpr const char* kFrame[4] = {".hip", "_02.hip", "_03.hip", "_04.hip"};
constexpr uint32_t kGradeColours[4] = {0xFF7ED726u, 0xFFF8C33Bu, 0xFFFEA04Du, 0xFFFE866Bu};
constexpr const char* kGradeTexts[4] = {"AI_Grade_Weak", "AI_Grade_Normal", "AI_Grade_Strong", "AI_Grade_Crazy"};

// The clamp keeps a value outside 0 to 255 from wrapping in the shift: 300 would otherwise end up
// as alpha 44 instead of 255.
uint32_t White(int32_t alpha) { return (uint32_t(std::clamp(alpha, 0, 255)) << 24) | 0xFFFFFFu; }

// Draws in layout units from a panel origin given in screen units.
struct Painter {
    // The origin is already in screen units and only the offsets passed to the methods are scaled.
    // A caller that moves the origin must therefore multiply its own offset by kUnit first, as
    // DrawSkillPanel does for each icon.
    float x, y, depth;
    int32_t layer;

    // The image's list and its picture in the list (-1 when the scene holds no such name).
    static int32_t Image(const std::string& name, int32_t* frame)
    {
        int32_t handle = -1;
        *frame = 0;
        // A failed lookup becomes -1, which Plate and Picture test before drawing, so a missing
        // image drops out without disturbing the rest of the panel.
        return Scene::Common::UI::FindUIImage(name.c_str(), &handle, frame) ? handle : -1;
    }
    // Stretches an image to w by h, with bx and by as its slice sizes. A negative atDepth stands
    // for the painter's own depth, so a real negative depth cannot be asked for.
    void Plate(const std::string& name, float ox, float oy, float w, float h, float bx, float by, uint32_t colour = kWhite,
               float atDepth = -1.0f) const
    {
        int32_t frame = 0;
        const int32_t handle = Image(name, &frame);
        if (handle < 0)
            return;
        // The team background at (-32, -32), 964 by 454, starts 21.3 screen units left of and
        // above the origin and measures about 642.7 by 302.7.
        const float rect[4] = {x + ox * kUnit, y + oy * kUnit, w * kUnit, h * kUnit};
        const float slices[4] = {bx * kUnit, bx * kUnit, by * kUnit, by * kUnit};
        DrawSprite2D(handle, rect, slices, atDepth < 0.0f ? depth : atDepth, layer, colour, 1, 0, nullptr, frame, 0, 0,
                     1.0f, 1.0f);
    }
    // Only the position is converted to screen units; sx and sy go through as given. As in Plate,
    // a negative atDepth falls back to the painter's depth.
    void Picture(const std::string& name, float ox, float oy, uint32_t colour = kWhite, float sx = 1.0f, float sy = 1.0f,
                 float atDepth = -1.0f) const
    {
        int32_t frame = 0;
        const int32_t handle = Image(name, &frame);
        if (handle >= 0)
            DrawImageScaled(handle, x + ox * kUnit, y + oy * kUnit, atDepth < 0.0f ? depth : atDepth, colour, 1, layer, 0,
                            sx, sy, nullptr, 0, frame, 0);
    }
    // A button glyph of the resident icon sheet at (ox, oy), scaled about that point.
    void Glyph(const char* name, float ox, float oy, float scale = 1.0f, uint32_t colour = kWhite) const
    {
        Scene::Common::UI::DrawScaledGlyph(name, x + ox * kUnit, y + oy * kUnit, scale, depth, layer, colour);
    }
    // A text's left edge at (ox, oy); the width it took in screen units.
    float TextAt(const char* id, float ox, float oy, uint32_t colour) const
    {
        TextDrawParam request = Request(id, ox, oy, colour);
        // The width comes back in screen units while ox is in layout units, so a caller that
        // places something after the text must divide it by kUnit.
        return float(cons_LocalizeText::DrawText(&request));
    }
    void Text(const char* id, float ox, float oy, uint32_t colour, bool centred) const
    {
        TextDrawParam request = Request(id, ox, oy, colour);
        request.align = centred ? 1 : 0;
        request.centreVertically = centred ? 1 : 0;
        cons_LocalizeText::DrawText(&request);
    }
    TextDrawParam Request(const char* id, float ox, float oy, uint32_t colour) const
    {
        TextDrawParam request;
        request.textId = id;
        request.posX = x + ox * kUnit;
        request.posY = y + oy * kUnit;
        request.depth = depth;
        request.renderLayer = layer;
        request.colour = colour;
        // 30 layout units give a text size of 20 on screen.
        request.size = 30.0f * kUnit;
        return request;
    }
};

// A linear value between key frames (frame, value), held outside them.
float Path(const float (*keys)[2], int32_t count, float f)
{
    // The key frames must be in ascending order, because the first one at or after f decides the
    // segment. With {0, 114}, {10, 128}, {45, 148}, frame 5 gives 114 + 14 * 5 / 10 = 121 and
    // frame 60 stays at 148.
    if (f <= keys[0][0])
        return keys[0][1];
    for (int32_t i = 1; i < count; ++i)
        if (f <= keys[i][0])
            return keys[i - 1][1] + (keys[i][1] - keys[i - 1][1]) * (f - keys[i - 1][0]) / (keys[i][0] - keys[i - 1][0]);
    return keys[count - 1][1];
}

// Alpha of a fade: 0 before `inFrom`, rising to 255 by `inTo`, held, falling from `outFrom`
// to 0 at `outTo`.
int32_t FadeAlpha(float f, float inFrom, float inTo, float outFrom, float outTo)
{
    // The four times must ascend, since each test relies on the earlier ones having failed. With
    // 0, 4, 25, 44, frame 2 gives 127, frames 4 to 25 give 255, frame 30 gives 187 and frame 44
    // gives 0.
    if (f < inFrom)
        return 0;
    if (f < inTo)
        return int32_t(255.0f * (f - inFrom) / (inTo - inFrom));
    if (f < outFrom)
        return 255;
    if (f < outTo)
        return int32_t(255.0f * (1.0f - (f - outFrom) / (outTo - outFrom)));
    return 0;
}

// Extra size of a selection frame at pulse counter n: it shrinks to nothing by 7, grows back by
// 27, holds for two frames, shrinks again by 47 and then rests at 0. Counter 0 gives the full
// amplitude, so RestartPulse makes the frame appear at its widest. With amplitude 16, n = 17 gives
// 8.
float PulseAmplitude(int32_t n, float amplitude)
{
    if (n < 7)
        return amplitude * (1.0f - float(n) / 7.0f);
    if (n < 27)
        return amplitude * float(n - 7) / 20.0f;
    if (n < 29)
        return amplitude;
    if (n < 47)
        return amplitude * (1.0f - float(n - 29) / 18.0f);
    return 0.0f;
}

// The clamp matters because callers pass a fatigue level plus one: level 4 would otherwise ask for
// an icon numbered 05.
std::string StatusIcon(int32_t level) { return "Race_StatusIcon_0" + std::to_string(std::clamp(level, 0, 4)) + ".hip"; }

} // namespace

using Scene::Common::Object::Character::UICharacterCosplayable;

// A member who cannot be selected still shows while it is the server, under the cursor or the
// second preset. DrawMemberRow and DrawFatigueIcons both ask this, so no fatigue icon hangs over
// an empty place.
bool CharSelectPlayerPanel::IsMemberDrawn(int32_t j) const
{
    return choice.selectable[j] || j == choice.server || j == cursor || j == choice.presets[1];
}

// The header is painted in every state of a selecting player, so kIdle shows the header alone.
void CharSelectPlayerPanel::Draw(float x, float y, float depth, int32_t layer)
{
    if (!selecting) {
        DrawNonattendance(x, y, depth, layer);
        return;
    }
    DrawTeamHeader(x, y, depth, layer);
    int32_t large[kMembers] = {};
    switch (state) {
    case kFatigueRise:
        DrawPlayerLabel(x, y, depth, layer);
        DrawTeamFrame(x, y, depth, layer, true);
        DrawAbilityPanel(x, y, depth, layer, true);
        DrawDownArrows(x, y, depth, layer);
        // downMember is -1 when nobody's fatigue rises, and must not be used as an index then.
        if (downMember >= 0)
            large[downMember] = 1;
        DrawMemberRow(x, y, depth, layer, large);
        DrawFatigueIcons(x, y, depth, layer);
        DrawDownEffect(x, y, depth, layer);
        break;
    case kFatigueFall:
        DrawPlayerLabel(x, y, depth, layer);
        DrawTeamFrame(x, y, depth, layer, true);
        DrawAbilityPanel(x, y, depth, layer, true);
        DrawUpArrows(x, y, depth, layer);
        // Several members can recover at once, so all the flagged ones are enlarged, unlike the
        // single member of the rise animation.
        std::copy(upFlags, upFlags + kMembers, large);
        DrawMemberRow(x, y, depth, layer, large);
        DrawFatigueIcons(x, y, depth, layer);
        DrawUpEffect(x, y, depth, layer);
        break;
    case kChooseOne:
    case kChooseServer:
    case kChooseEater:
    case kCpuWait:
    case kCpuChoose:
    case kCpuWalk:
        DrawChoosing(x, y, depth, layer);
        DrawSelectFrame(x, y, depth, layer);
        if (IsEatingRace())
            DrawRoleMarks(x, y, depth, layer);
        DrawRecommendIcons(x, y, depth, layer);
        // The icons go two depth steps nearer than the panel, one step past the role marks, which
        // DrawRoleMarks moves by 1/40000. In the fatigue animations they stay at the panel's own
        // depth.
        if (GetLocalMatchMenuWork().style == LocalMatchMenuWork::kStyleAll)
            DrawFatigueIcons(x, y, depth - 2.0f / 40000.0f, layer);
        break;
    case kSkillList:
        DrawPlayerLabel(x, y, depth, layer);
        DrawTeamFrame(x, y, depth, layer, false);
        DrawSkillPanel(x, y, depth, layer);
        // Only the cursor member is enlarged here. A server already chosen goes back to normal
        // size while the skill list is open, unlike in DrawChoosing.
        large[cursor] = 1;
        DrawMemberRow(x, y, depth, layer, large);
        break;
    case kSkillDetail:
        DrawPlayerLabel(x, y, depth, layer);
        DrawSkillDetail(x, y, depth, layer);
        break;
    case kIdle: break;
    // With the decision made, the selection frame, the recommendation icons and the fatigue icons
    // are left out, while the role marks stay for the eating race.
    default:   // decided
        DrawChoosing(x, y, depth, layer);
        if (IsEatingRace())
            DrawRoleMarks(x, y, depth, layer);
        break;
    }
}

void CharSelectPlayerPanel::DrawChoosing(float x, float y, float depth, int32_t layer) const
{
    DrawPlayerLabel(x, y, depth, layer);
    DrawTeamFrame(x, y, depth, layer, false);
    if (view == 1)
        DrawAbilityPanel(x, y, depth, layer, false);
    else
        DrawSkillPanel(x, y, depth, layer);
    int32_t large[kMembers] = {};
    large[cursor] = 1;
    // While the eater is being chosen, two members can be large: the server already picked and the
    // one under the cursor. The server is negative until it is picked, hence the test before
    // indexing.
    if (choice.server >= 0)
        large[choice.server] = 1;
    DrawMemberRow(x, y, depth, layer, large);
}

void CharSelectPlayerPanel::DrawTeamHeader(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    // The background reaches 32 units past a face of 900 by 390 on each side: 900 + 64 = 964 and
    // 390 + 64 = 454.
    p.Plate(std::string("Race_TeamBg") + kS00[player], -32, -32, 964, 454, 64, 64);
    // The computer test comes first, so a computer player on the own side gets the computer icon
    // and not the own-side one.
    const char* icon = computer ? "Local_TeamCpuIcon" : IsOwnSide() ? "Local_TeamYouIcon" : "Race_PlayerIcon";
    p.Picture(std::string(icon) + kS01[player], 13, 5);
}

void CharSelectPlayerPanel::DrawNonattendance(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    p.Plate(std::string("Race_TeamBg") + kS00[player], -32, -32, 964, 454, 64, 64);
    p.Picture(std::string("Race_TeamInsideBg") + kS00[player], -62, 33);
    p.Plate("Race_TeamBgMask.hip", 3, 3, 894, 384, 32, 32);
    // The plate spans 81 to 819, so its middle is 450, where the centred text is placed.
    p.Plate("Race_JoinBg.hip", 81, 128, 738, 112, 28, 28);
    p.Text("CharSelect_Nonattendance", 450, 180, kWhite, true);
}

void CharSelectPlayerPanel::DrawPlayerLabel(float x, float y, float depth, int32_t layer) const
{
    // The tab names the computer's grade, so a human player has none.
    if (!computer)
        return;
    const Painter p{x, y, depth, layer};
    // The grade indexes both the colour and the text table, so it is held to 0 to 3 here.
    const int32_t grade = std::clamp<int32_t>(choice.grade, 0, 3);
    p.Plate("Race_TabBg.hip", 619, 4, 256, 64, 24, 24, kGradeColours[grade]);
    // A vertical nudge for some languages, in layout units: 1 moves the text by 2/3 of a screen
    // unit. The other texts carry shifts of their own, so changing one does not move the rest.
    const float shift = language == 3 ? 1.0f : (language == 1 || (language >= 4 && language <= 8)) ? -1.0f : 0.0f;
    p.Text(kGradeTexts[grade], 747, 35 + shift, kWhite, true);
}

void CharSelectPlayerPanel::DrawTeamFrame(float x, float y, float depth, int32_t layer, bool dimmed) const
{
    const Painter p{x, y, depth, layer};
    const uint32_t colour = dimmed ? kDimmed : kWhite;
    p.Picture(std::string("Race_TeamInsideBg") + kS00[player], -62, 33, colour);
    if (state == kDecided)
        p.Picture(std::string("Race_Completion") + kS00[player], 322, 57, colour);
    p.Picture(std::string("Race_LEADER_S") + kLeader[player], 11, 64, colour);
    p.Plate("Race_TabBg.hip", 565, 215.5f, 318 * 0.86f, 64 * 0.86f, 24, 24, colour);
    if (state != kDecided)
        DrawSwitchButton(x, y, depth, layer);
    // The shadow covers y 3 to 235, where the member row stands, and is given a nearer depth than
    // the row, which Draw paints afterwards.
    if (state == kSkillList)
        p.Plate("Race_TeamBgShadow_01.hip", 3, 3, 894, 232, 16, 16, kWhite, depth - 1.0f / 40000.0f);
    // The cursor member's name: its text id is the prefix and the character's upper-case code.
    const CharaDataTable* table = GetCharaDataTable();
    // Without a table or a record for this id, the name falls back to the bare prefix as its text
    // id instead of reading through a null pointer.
    const CharaRecord* record = table ? table->GetRecord(choice.memberIds[cursor]) : nullptr;
    const std::string name = std::string("CharaSelect_Name") + (record ? record->upperCode : "");
    const float nameShift = language == 3 ? 1.0f : (language == 1 || (language >= 4 && language <= 8)) ? -1.0f : 0.0f;
    p.Text(name.c_str(), 305, 242 + nameShift, dimmed ? kDimmedBrown : kBrown, true);
    p.Text(view == 1 ? "RP_Ability" : "RP_Skill", 662, 243, dimmed ? kDimmedBrown : kBrown, true);
}

void CharSelectPlayerPanel::DrawAbilityPanel(float x, float y, float depth, int32_t layer, bool dimmed) const
{
    const Painter p{x, y, depth, layer};
    const uint32_t colour = dimmed ? kDimmed : kWhite;
    p.Plate(std::string("Race_AbilityBg") + kS00[player], 38, 261, 824, 128, 32, 128, colour);
    p.Picture("Race_AbilityBg_Text.hip", -62, 281, colour);
    // The bonus strip belongs to member 0 alone, the same test that adds kLeaderBonus to the stats
    // below.
    if (cursor == 0) {
        const int32_t n = bonusCounter;
        // Alpha falls from 255 to 128 over 70 frames, holds until 90, climbs back by 160 and then
        // stays full. Frame 35 gives 255 - 63 = 192. A dimmed panel halves the result.
        int32_t alpha = n < 70 ? 255 - n * 127 / 70 : n < 90 ? 128 : n < 160 ? 128 + (n - 90) * 127 / 70 : 255;
        if (dimmed)
            alpha /= 2;
        p.Picture("Race_AbilityBg_Bonus.hip", -62, 315, White(alpha));
    }
    for (int32_t k = 0; k < 4; ++k)
        p.Picture(std::string("Race_AbilityBgLine") + kS00[player], 190.0f + 163.0f * float(k), 261, colour);
    const int32_t bonus = cursor == 0 ? CharSelectMemberChoice::kLeaderBonus : 0;
    for (int32_t s = 0; s < 5; ++s) {
        char name[32];
        // The bonus is added before the rank is taken, so the icons show the leader's boosted
        // ranks and not those of the stored stats.
        GameState::GetStatusIconName(GetStatusRank(choice.stats[cursor][s] + bonus), name);
        p.Picture(name, 92.0f + 163.0f * float(s), 315, dimmed ? kDimmed : kWhite);
    }
    // From here on come only the recommendation marks on the stat columns, which have no place
    // during the fatigue animations or after the decision.
    if (state == kFatigueRise || state == kFatigueFall || state == kDecided)
        return;
    // The two stat columns to mark for each game type, the first always and the second only when
    // the pick is refined. Row 0 is a filler for other game types, which return before it is read.
    static constexpr int32_t kColumns[5][2] = {{0, 0}, {0, 1}, {2, 3}, {1, 2}, {1, 0}};
    const int32_t type = gameType >= 1 && gameType <= 4 ? gameType : 0;
    if (type == 0)
        return;
    // A chosen server means the second pick is under way: it reads the second set of marks and
    // uses columns 3 and 2 instead of the row of the table.
    const bool eater = choice.server >= 0;
    const int32_t pick = eater ? 1 : 0;
    if (!choice.marks[pick][cursor])
        return;
    const int32_t first = eater ? 3 : kColumns[type][0];
    const int32_t second = eater ? 2 : kColumns[type][1];
    // Column 3 puts the icon at 162 + 163 * 3 = 651 layout units, 434 on screen. DrawRecommendIcon
    // expects a finished screen position, so the scaling is done here.
    DrawRecommendIcon(x + (162.0f + 163.0f * float(first)) * kUnit, y + 310.0f * kUnit, depth, layer, 1.1f);
    if (choice.refined[pick])
        DrawRecommendIcon(x + (162.0f + 163.0f * float(second)) * kUnit, y + 310.0f * kUnit, depth, layer, 1.1f);
}

void CharSelectPlayerPanel::DrawSkillPanel(float x, float y, float depth, int32_t layer) const
{
    static constexpr uint32_t kPlates[4] = {0xFFB4F369u, 0xFF9FE3FCu, 0xFFFFE765u, 0xFFFFB7CCu};
    const Painter p{x, y, depth, layer};
    const size_t count = skillList.size();
    // Plates and the icons' places for one, two and three skills.
    struct Layout {
        float plates[2][3];   // x, width per plate
        int32_t plateCount;
        float icons[3];
        float detail;
    };
    // Indexed by the number of skills less one. With three skills there are still only two plates:
    // the first is 242 wide and holds the icons at 275 and 380, the second holds the one at 612.
    static constexpr Layout kLayouts[3] = {
        {{{360.5f, 126, 0}, {0, 0, 0}}, 1, {377, 0, 0}, 511},
        {{{303.5f, 126, 0}, {593.5f, 126, 0}}, 2, {320, 610, 0}, 739},
        {{{253.5f, 242, 0}, {595.5f, 126, 0}}, 2, {275, 380, 612}, 739},
    };
    // kLayouts and kFrames have rows for one to three skills only. Any other count leaves the
    // panel without plates, icons and detail button.
    if (count == 0 || count > 3)
        return;
    const Layout& l = kLayouts[count - 1];
    for (int32_t i = 0; i < l.plateCount; ++i)
        p.Plate("Race_StatusBg_00.hip", l.plates[i][0], 263, l.plates[i][1], 122, 16, 16, kPlates[player]);
    // The labels of the eating race's and dodgeball's plates, in the player's colours.
    static constexpr uint32_t kLabels[4] = {0xFF396800u, 0xFF002C68u, 0xFF684200u, 0xFF794016u};
    const float shift = language == 3 ? 3.0f : (language == 1 || (language >= 4 && language <= 8)) ? -1.0f : 0.0f;
    struct Label {
        float plateX, plateW, textX;
        const char* text;
    };
    static constexpr Label kEatingLabels[2] = {{151.5f, 170, 235, "RP_SERVER"}, {473.5f, 138, 542, "RP_EATER"}};
    static constexpr Label kDodgeLabels[2] = {{117.5f, 158, 194, "RP_Dodge_SPGA"}, {511.5f, 100, 562, "RP_Dodge_ULT"}};
    if (count >= 2) {
        // The number of skills picks the labels, not the game type: two skills get the server and
        // eater labels, three get the dodgeball ones, and a single skill has none.
        for (const Label& label : count == 2 ? kEatingLabels : kDodgeLabels) {
            p.Plate("Race_StatusBg_01.hip", label.plateX, 263, label.plateW, 64, 16, 16, kPlates[player]);
            p.Text(label.text, label.textX, 294 + shift, kLabels[player], true);
        }
    }
    for (size_t i = 0; i < count; ++i)
        DrawSkillIcon(x + l.icons[i] * kUnit, y + 260 * kUnit, depth, layer, i,
                      state == kSkillList && int32_t(i) == skillCursor);
    if (state != kDecided)
        DrawDetailButton(x, y, depth, layer, l.detail);
    if (state == kSkillList) {
        static constexpr float kFrames[3][3] = {{372.5f, 0, 0}, {312.5f, 605.5f, 0}, {270.5f, 375.5f, 607.5f}};
        const float q = PulseAmplitude(pulse, 8.0f);
        // Taking q / 2 off the corner while adding q to the size keeps the frame centred as it
        // pulses: at q = 8 it is 108 wide and starts 4 units earlier. skillCursor must lie inside
        // the list, since it indexes kFrames unchecked.
        p.Plate(std::string("Common_SelectFrame_Mini") + kFrame[player], kFrames[count - 1][skillCursor] - q / 2,
                274.5f - q / 2, 100 + q, 100 + q, 27, 10, kWhite, depth - 1.0f / 40000.0f);
    }
}

void CharSelectPlayerPanel::DrawMemberRow(float x, float y, float depth, int32_t layer, const int32_t large[kMembers]) const
{
    for (int32_t i = 0; i < kMembers; ++i) {
        UICharacterCosplayable* member = members[i];
        // A slot without a character object is skipped, so the row can be drawn while some members
        // are still null.
        if (!member || !IsMemberDrawn(i))
            continue;
        const bool big = large[i] != 0;
        const float scale = big ? 1.4f : 1.2f;
        const float s[3] = {scale, scale, 0.0f};
        // A large member starts 9 units further left and 19 higher, to offset its growth from
        // scale 1.2 to 1.4. Large member 2 goes to 62 + 320 = 382 layout units. Place, depth,
        // layer and scale are set again on each draw, so nothing lingers from the previous state.
        member->SetPosition(x + ((big ? 62.0f : 71.0f) + 160.0f * float(i)) * kUnit, y + (big ? 55.0f : 74.0f) * kUnit,
                            0.0f);
        member->SetDepth(depth);
        member->SetDrawLayer(layer);
        member->SetDrawScale(s);
        member->Draw();
    }
}

void CharSelectPlayerPanel::DrawSelectFrame(float x, float y, float depth, int32_t layer) const
{
    // Online only the own side's panel shows where its cursor is.
    if (!frameVisible || (IsOnline() && !IsOwnSide()))
        return;
    const Painter p{x, y, depth, layer};
    // At the peak of 16 the frame measures 142 by 154 and starts 8 units further out on both axes,
    // so its centre stays on the member.
    const float q = PulseAmplitude(pulse, 16.0f);
    p.Plate(std::string("Common_SelectFrame") + kFrame[player], 160.0f * float(cursor) + 67.0f - q / 2, 69.0f - q / 2,
            126 + q, 138 + q, 42, 44);
}

void CharSelectPlayerPanel::DrawFatigueIcons(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    for (int32_t i = 0; i < kMembers; ++i) {
        // DrawDownEffect and DrawUpEffect paint the icons of the members skipped here at the same
        // spot; without the skip, the new level would show before its animation reveals it.
        if (!IsMemberDrawn(i) || (state == kFatigueRise && i == downMember) || (state == kFatigueFall && upFlags[i]))
            continue;   // the animated ones draw their own
        // The stored fatigue of a recovering member is already the lowered one. During the rise
        // animation it is shown one higher, so a stored 2 appears as 3, the level from which
        // DrawUpEffect then starts.
        const int32_t level = choice.fatigue[i] + (state == kFatigueRise && upFlags[i] ? 1 : 0);
        p.Picture(StatusIcon(level), 153.0f + 160.0f * float(i), 60);
    }
}

void CharSelectPlayerPanel::DrawDownArrows(float x, float y, float depth, int32_t layer) const
{
    if (downMember < 0)
        return;
    const Painter p{x, y, depth, layer};
    // A negative counter counts as frame 0, where both arrows are still invisible.
    const float f = float(std::max(replayValues[0], 0));
    static constexpr float kFirst[3][2] = {{0, 114}, {10, 128}, {45, 148}};
    // The second arrow follows the first ten frames later, in its path and in its fade alike. Its
    // alpha is 0 until frame 10, so waiting at the first key does not show.
    static constexpr float kSecond[3][2] = {{10, 88}, {20, 104}, {55, 122}};
    const float ax = 66.0f + 160.0f * float(downMember);
    p.Picture("Race_Down_00.hip", ax, -18.0f + Path(kFirst, 3, f), White(FadeAlpha(f, 0, 4, 25, 44)));
    p.Picture("Race_Down_01.hip", ax, -18.0f + Path(kSecond, 3, f), White(FadeAlpha(f, 10, 14, 35, 54)));
}

void CharSelectPlayerPanel::DrawDownEffect(float x, float y, float depth, int32_t layer) const
{
    if (downMember < 0)
        return;
    const Painter p{x, y, depth, layer};
    const float f = float(std::max(replayValues[0], 0));
    const float ex = 13.0f + 140.0f + 160.0f * float(downMember);
    // The icon changes to the new level at frame 10, just after the flash and the frame have
    // reached full alpha at frame 9.
    p.Picture(StatusIcon(f < 10 ? downOldLevel : choice.fatigue[downMember]), ex, 60);
    p.Picture("Race_DownEffect_00.hip", ex, 60, White(FadeAlpha(f, 0, 9, 20, 27)));
    p.Picture("Race_DownFrame.hip", ex, 60, White(FadeAlpha(f, 0, 9, 20, 39)));
}

void CharSelectPlayerPanel::DrawUpArrows(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    // All recovering members share this one counter, so they animate in step.
    const float f = float(std::max(replayValues[1], 0));
    static constexpr float kFirst[3][2] = {{0, 148}, {10, 114}, {45, 87}};
    static constexpr float kSecond[3][2] = {{10, 148}, {20, 135}, {55, 116}};
    for (int32_t i = 0; i < kMembers; ++i) {
        if (!upFlags[i])
            continue;
        const float ax = 66.0f + 160.0f * float(i);
        p.Picture("Race_Up_00.hip", ax, -18.0f + Path(kFirst, 3, f), White(FadeAlpha(f, 0, 4, 20, 44)));
        p.Picture("Race_Up_01.hip", ax, -18.0f + Path(kSecond, 3, f), White(FadeAlpha(f, 10, 14, 35, 54)));
        // The burst grows from nothing towards 1.5 at frame 40, but its fade ends at frame 39, so
        // the full size is never seen. Frame 20 gives 0.75.
        const float scale = std::min(f / 40.0f, 1.0f) * 1.5f;
        p.Picture("Race_UpEffect_01.hip", 3.0f + 160.0f * float(i), 4, White(FadeAlpha(f, 0, 14, 15, 39)), scale, scale);
    }
}

void CharSelectPlayerPanel::DrawUpEffect(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    const float f = float(std::max(replayValues[1], 0));
    for (int32_t i = 0; i < kMembers; ++i) {
        if (!upFlags[i])
            continue;
        const float ex = 13.0f + 140.0f + 160.0f * float(i);
        // The old level stays underneath for ten frames while the new one fades in over it: frame
        // 5 gives alpha 141 and frame 9 gives 255. The old level is taken as exactly one above the
        // stored fatigue.
        if (f < 10)
            p.Picture(StatusIcon(choice.fatigue[i] + 1), ex, 60);
        p.Picture(StatusIcon(choice.fatigue[i]), ex, 60, White(f < 10 ? int32_t(f * 255 / 9) : 255));
        p.Picture("Race_UpFrame.hip", ex, 60, White(FadeAlpha(f, 0, 9, 20, 39)));
        p.Picture("Race_UpEffect_03.hip", ex, 60, White(FadeAlpha(f, 0, 9, 20, 39)));
        // The ring keeps growing with the counter and reaches 1.95 at frame 19, when its alpha is
        // 0.
        const float scale = 1.0f + f / 20.0f;
        p.Picture("Race_UpEffect_00.hip", ex, 60, White(FadeAlpha(f, 0, 9, 10, 19)), scale, scale);
    }
}

void CharSelectPlayerPanel::DrawRoleMarks(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    // One step nearer than the members. Picture reads a negative depth as none given, so the
    // panel's depth must be at least 1/40000 for this step to take effect.
    const float at = depth - 1.0f / 40000.0f;
    if (choice.server >= 0)
        p.Picture("Race_Server_00.hip", 66.0f + 160.0f * float(choice.server), 171, kWhite, 1, 1, at);
    // Once the second pick is made, the cursor rests on the eater and the mark is final. Before
    // that, the mark under the cursor previews the role being chosen, server first and then eater,
    // and is hidden along with the selection frame.
    if (secondPickMade)
        p.Picture("Race_Eater_00.hip", 66.0f + 160.0f * float(cursor), 171, kWhite, 1, 1, at);
    else if (frameVisible && state != kDecided)
        p.Picture(choice.server < 0 ? "Race_Server_00.hip" : "Race_Eater_00.hip", 66.0f + 160.0f * float(cursor), 171,
                  kWhite, 1, 1, at);
}

void CharSelectPlayerPanel::DrawRecommendIcons(float x, float y, float depth, int32_t layer) const
{
    // The same rule as in DrawAbilityPanel: the second set of marks counts as soon as a server is
    // chosen. Here all marked members get an icon, not only the one under the cursor.
    const int32_t pick = choice.server >= 0 ? 1 : 0;
    for (int32_t i = 0; i < kMembers; ++i)
        if (choice.marks[pick][i])
            DrawRecommendIcon(x + (169.0f + 160.0f * float(i)) * kUnit, y + 119.0f * kUnit, depth, layer, 1.0f);
}

// Draws at a finished screen position. The bounce counter sets a vertical offset o and a squash r:
// the icon flattens to 0.7 by frame 10, springs up 6 units by 25, dips and flattens to about 0.8,
// then rests from frame 40 on.
void CharSelectPlayerPanel::DrawRecommendIcon(float x, float y, float depth, int32_t layer, float e) const
{
    const int32_t n = bounce;
    float o = 0.0f, r = 1.0f;
    if (n <= 9) {
        o = 4.0f * float(n) / 12.0f, r = 1.0f - 0.3f * float(n) / 10.0f;
    } else if (n <= 11) {
        o = 4.0f * float(n) / 12.0f, r = 0.7f;
    } else if (n <= 24) {
        const float t = float(n - 12) / 13.0f;
        o = 4.0f * (1.0f - t) - 6.0f * t, r = 0.7f + 0.3f * t;
    } else if (n <= 33) {
        const float t = float(n - 25) / 9.0f;
        o = 4.0f * t - 6.0f * (1.0f - t), r = 1.0f - 0.2f * t;
    } else if (n <= 39) {
        const float t = float(n - 34) / 6.0f;
        o = 4.0f * (1.0f - t), r = 0.8f + 0.2f * t;
    }
    const Painter p{x, y, depth, layer};
    // The squash also lowers the picture by 32 * (1 - r), on top of the bounce. At frame 10 that
    // is 9.6 + 3.3, about 12.9 units down. The scale e applies to the picture only and not to this
    // travel.
    p.Picture(n <= 24 ? "Race_RecommendIcon_01.hip" : "Race_RecommendIcon_00.hip", 0, (1.0f - r) * 32.0f + o, kWhite, e,
              r * e);
}

void CharSelectPlayerPanel::DrawSkillIcon(float x, float y, float depth, int32_t layer, size_t skill, bool selected) const
{
    const Painter p{x, y, depth, layer};
    p.Plate(selected ? "Race_SkillBg_01.hip" : "Race_SkillBg_00.hip", 0, 0, 92, 128, 16, 16);
    // An index past the list becomes kind -1, which has no icon name, so only the plate is drawn.
    const int32_t kind = skill < skillList.size() ? skillList[skill] : -1;
    const std::string icon = GetSkillIconName(kind, CursorStatus());
    if (!icon.empty())   // an index past its table has no icon
        p.Picture(icon + ".hip", -13, 5, kWhite, 1.83f, 1.83f);
}

void CharSelectPlayerPanel::DrawDetailButton(float x, float y, float depth, int32_t layer, float ox) const
{
    const Painter p{x, y, depth, layer};
    // One button serves both ways: it offers the details while choosing and the way back once the
    // list is open.
    const bool back = state == kSkillList;
    p.Picture(back ? "Race_BackIcon.hip" : "Race_DetailIcon.hip", ox, 296);
    p.Glyph(back ? "NG_S" : "West_S", ox + 52, 296 + 15, 0.87f);
}

void CharSelectPlayerPanel::DrawSwitchButton(float x, float y, float depth, int32_t layer) const
{
    const Painter p{x, y, depth, layer};
    const bool dimmed = state == kFatigueRise || state == kFatigueFall;
    p.Picture("Race_SwitchIcon.hip", 734, 215.5f, dimmed ? kDimmed : kWhite);
    p.Glyph("R1_S", 787, 225.5f, 1.0f, dimmed ? kDimmed : kWhite);
    if (state == kSkillList) {   // darkened while the skill list is open
        // The same picture and glyph go over the first ones in black at a quarter alpha, which
        // darkens them without a second image.
        p.Picture("Race_SwitchIcon.hip", 734, 215.5f, 0x40000000u);
        p.Glyph("R1_S", 787, 225.5f, 1.0f, 0x40000000u);
    }
}

void CharSelectPlayerPanel::DrawSkillDetail(float x, float y, float depth, int32_t layer)
{
    static constexpr uint32_t kGuides[4] = {0xFFF2FDE5u, 0xFFEEFAFEu, 0xFFFEFCDEu, 0xFFFEEFF2u};
    static constexpr const char* kEvents[4] = {"KIV_Run", "KIV_Dodge", "KIV_Basket", "KIV_Didaz"};
    const Painter p{x, y, depth, layer};
    // The second painter shares the origin but sits one depth step nearer, so texts, arrows and
    // glyphs drawn with it lie in front of the plates drawn with p.
    const float front = depth - 1.0f / 40000.0f;
    const Painter f{x, y, front, layer};
    DrawMaskRect(x + 49 * kUnit, y + 67 * kUnit, 802 * kUnit, 304 * kUnit);
    p.Plate("Race_TabBg.hip", 120, 5, 732, 64, 24, 24);
    p.Plate(std::string("Race_SkillDetailBg") + kS00[player], 49, 67, 802, 304, 32, 32);
    DrawSkillIcon(x + 69 * kUnit, y + 84 * kUnit, front, layer, size_t(std::max(skillCursor, 0)), false);
    p.Plate("Race_GuideBg.hip", 788, 307, 106, 76, 16, 16, kGuides[player]);
    f.Picture("Race_BackIcon.hip", 787, 315);
    f.Glyph("NG_S", 840, 330, 0.87f);
    if (skillList.size() >= 2) {
        // After a page change the arrow of that side moves out and back; otherwise both bounce.
        const float n = float(pageArrowCounter);
        float left = 0.0f, right = 0.0f;
        if (pageArrow != 0) {
            // The arrow moves out 12 units by frame 5, holds to frame 8 and returns by 11: frame 9
            // gives 8 and frame 10 gives 4. The max keeps later frames from pulling it inwards.
            const float out = n < 6 ? 12.0f * n / 5.0f : n < 9 ? 12.0f : std::max(0.0f, 12.0f * (11.0f - n) / 3.0f);
            (pageArrow == 1 ? right : left) = out;
        } else {
            // With no page change, both arrows drift out 6 units by frame 19, hold until 25,
            // return by 39 and then rest.
            const float out = n < 20 ? 6.0f * n / 19.0f : n < 25 ? 6.0f : n < 40 ? 6.0f * (39.0f - n) / 15.0f : 0.0f;
            left = right = out;
        }
        f.Picture("Common_Arrow_00.hip", 12 - left, 174, kWhite, 0.6f, 0.6f);
        // The negative horizontal scale mirrors the left arrow's picture for the right side.
        f.Picture("Common_Arrow_00.hip", 888 + right, 174, kWhite, -0.6f, 0.6f);
    }

    // The member's name, the skill's name (clipped, scrolling when wider than its box), the
    // event, the skill's kind and the description.
    const CharaDataTable* table = GetCharaDataTable();
    const CharaRecord* record = table ? table->GetRecord(choice.memberIds[cursor]) : nullptr;
    const std::string member = std::string("CharaSelect_Name") + (record ? record->upperCode : "");
    const float memberShift = language == 3 ? 1.0f : language == 4 ? -1.0f : language == 1 || (language >= 5 && language <= 8) ? -2.0f : 0.0f;
    f.TextAt(member.c_str(), 139, 36 + memberShift, kBrown);
    const int32_t kind = CursorSkillKind();
    if (skillTextId[0]) {
        const float nameShift = language == 3 ? 2.0f : language >= 1 && language <= 8 ? -1.0f : 0.0f;
        const float box = nameScrollRange > 0.0f ? kNameScrollBase : kNameBoxWidth;
        // nameHeight is already in screen units, so it is not scaled. The minimum of 30 layout
        // units, 20 on screen, keeps the line visible when the height is still 0.
        DrawMaskRect(x + 224 * kUnit, y + (92 + nameShift) * kUnit, box * kUnit, std::max(nameHeight, 30 * kUnit));
        // The scroll offset is in screen units and is turned back into layout units here, because
        // Request scales ox again. An offset of 20 starts the name at 224 - 30 = 194.
        float ox = 224.0f - nameScrollOffset / kUnit;
        // Adding the drawn width puts the level text right behind the name, so both scroll
        // together under the same mask.
        ox += f.TextAt(skillTextId, ox, 92 + nameShift, kWhite) / kUnit;
        const std::string level = SkillLevelTextId(kind, CursorStatus());
        if (!level.empty())
            f.TextAt(level.c_str(), ox, 92 + nameShift, kWhite);
        // The mask has to be lifted before the next text, which stands at 799, far outside the
        // name's box.
        DrawMaskRectFullScreen();
        // Shown only while part of the name is still to come: it goes when the offset reaches the
        // range, and never appears for a name that fits, whose range is 0.
        if (nameScrollOffset < nameScrollRange)
            DrawFontTextEx(u"& ", x + 799 * kUnit, y + 102 * kUnit, layer, 256, front, kWhite, 1.0f, 0, 0, nullptr, 0,
                           QX_TEXT_NO_LIMIT);
    }
    // kEvents has four entries starting at game type 1, so any other type leaves the event line
    // empty.
    if (gameType >= 1 && gameType <= 4) {
        const float shift = language == 3 ? 3.0f : language == 4 ? -1.0f : 0.0f;
        f.TextAt(kEvents[gameType - 1], 224, 139 + shift, kWhite);
    }
    // Kinds without a label of their own, including 0, 1 and a missing skill, get the general
    // skill label.
    const char* label = kind == 2 ? "KIV_ChargeShoot_Ground"
                        : kind == 3 ? "KIV_ChargeShoot_Air"
                        : kind == 4 ? "KIV_SpShoot"
                        : kind == 5 ? "KIV_ServerSkill"
                        : kind == 6 ? "KIV_EaterSkill"
                                    : "RP_Skill";
    f.TextAt(label, 224, 187 + (language == 3 ? 2.0f : 0.0f), kBrown);
    textBox.Draw(front, layer, x, y);
    // Runs even when there is no skill name, so the mask set at the top of the page does not carry
    // over to whatever is drawn next.
    DrawMaskRectFullScreen();
}
