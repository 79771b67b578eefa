// The team panel's look in every state and page, painted each frame in immediate mode from
// images looked up by name (a name the scene does not hold draws nothing); the arrow, grade
// buttons, skill buttons and the leader's plate are UI trees drawn at a point.
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"

#include <algorithm>
#include <string>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/SkillDetailText.h"
#include "platform/Math.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::Object::Character::UICharacterCosplayable;
using Common::UI::FindUIImage;

// Image names end in a per-team suffix, and these tables are indexed by m_teamIndex without a
// clamp, so the index must stay within 0..3. Which table fits depends on how a picture family is
// numbered: kS00 starts at _00, kS01 at _01, and kSL gives team 0 _00 but skips _01 for the
// others.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBrown = 0xff794016u;
constexpr float kUnit = 2.0f / 3.0f;
constexpr const char* kS00[4] = {"_00.hip", "_01.hip", "_02.hip", "_03.hip"};
constexpr const char* kS01[4] = {"_01.hip", "_02.hip", "_03.hip", "_04.hip"};
constexpr const char* kSL[4] = {"_00.hip", "_02.hip", "_03.hip", "_04.hip"};
constexpr uint32_t kTeamColours[4] = {0xff7bc90au, 0xff47a3d6u, 0xffffae00u, 0xffff6a95u};

// The image's list (-1 when the scene holds no such name) and its picture in the list.
int32_t Image(const std::string& name, int32_t* picture = nullptr)
{
    int32_t handle = -1, image = 0;
    // Both values are reset on failure, so a caller gets -1 and picture 0 whatever the lookup left
    // in them.
    if (!FindUIImage(name.c_str(), &handle, &image))
        handle = -1, image = 0;
    if (picture)
        *picture = image;
    return handle;
}

// Draws a stretched picture into the rectangle (x, y, w, h), with `slices` handed on as the four
// border values. A name that is not found ends the call before anything is drawn.
void Slice(const std::string& name, float x, float y, float w, float h, const float slices[4], float depth,
           int32_t layer, uint32_t colour = kWhite)
{
    int32_t picture = 0;
    const int32_t handle = Image(name, &picture);
    if (handle < 0)
        return;
    const float rect[4] = {x, y, w, h};
    DrawSprite2D(handle, rect, slices, depth, layer, colour, 1, 0, nullptr, picture, 0, 0, 1.0f, 1.0f);
}

// Draws a picture at its own proportions. A scaleY of 0 means "same as scale", so leaving it out
// keeps the picture uniform, and a real vertical scale of zero cannot be asked for.
void Scaled(const std::string& name, float x, float y, float depth, int32_t layer, float scale = 1.0f,
            uint32_t colour = kWhite, float scaleY = 0.0f)
{
    int32_t picture = 0;
    const int32_t handle = Image(name, &picture);
    if (handle >= 0)
        DrawImageScaled(handle, x, y, depth, colour, 1, layer, 0, scale, scaleY == 0.0f ? scale : scaleY, nullptr, 0,
                        picture, 0);
}

// A text id in one line, size 30; centred on (x, y) or from its left edge.
void Text(const char* id, float x, float y, float depth, int32_t layer, uint32_t colour, bool centred)
{
    TextDrawParam request;
    // Only the pointer is stored, so the id must outlive the DrawText call below; callers that
    // build an id keep its string in a local for that reason.
    request.textId = id;
    request.posX = x;
    request.posY = y;
    request.depth = depth;
    request.renderLayer = layer;
    request.colour = colour;
    request.size = 30.0f;
    request.align = centred ? 1 : 0;
    request.centreVertically = centred ? 1 : 0;
    cons_LocalizeText::DrawText(&request);
}

// An icon glyph of the resident sheet scaled about its top-left corner.
void Glyph(const char* name, float x, float y, float scale, float depth, int32_t layer)
{
    Common::UI::DrawScaledGlyph(name, x, y, scale, depth, layer, kWhite);
}

// The layout index is clamped to the five columns, so an index past the end uses the last column.
// With {0, -2, -1, -2, 1} and layout 1 the result is -1.33.
float Offset(const float (&offsets)[5], int32_t layout) { return offsets[std::clamp(layout, 0, 4)] * kUnit; }

// The grade icon of a status value: SS, S, A, B, C, D, D, E, E, F, F by tens from 100 down.
const char* GradeLetter(int32_t v)
{
    // Any value from 100 up is rank 0 and any negative one rank 10. In between, the integer
    // division makes bands of ten: 95 gives 10 - 9 = 1, "S", and 42 gives 10 - 4 = 6, the second
    // "D".
    const int32_t rank = v >= 100 ? 0 : v < 0 ? 10 : 10 - v / 10;
    static constexpr const char* kLetters[11] = {"SS", "S", "A", "B", "C", "D", "D", "E", "E", "F", "F"};
    return kLetters[std::clamp(rank, 0, 10)];
}

// The same figure object serves both the team row and the single-member view, so position, depth,
// layer and facing are all set again before each draw. A null figure leaves its place empty.
void PlaceFigure(UICharacterCosplayable* figure, float x, float y, float depth, int32_t layer, int32_t facing)
{
    if (!figure)
        return;
    figure->SetPosition(x, y, 0.0f);
    figure->SetDepth(depth);
    figure->SetDrawLayer(layer);
    figure->SetFacing(facing);
    figure->Draw();
}

} // namespace

// Background and owner badge come first, then the content of the state. The final branch takes
// every state other than closed, open and choosing. Smaller depth values are nearer the viewer,
// which is why overlays subtract from `depth`.
void game_TeamPanel::Draw(float x, float y, float depth, int32_t layer)
{
    if (m_state == kStateClosed)
        return;
    DrawBackground(x, y, depth, layer);
    DrawOwner(x, y, depth, layer);
    if (m_state == kStateOpen) {
        static constexpr float kMask[4] = {32, 32, 0, 0}, kJoin[4] = {28, 28, 8, 8};
        Slice("Race_TeamBgMask.hip", x - 3.33f, y + 11.33f, 526.67f, 264.0f, kMask, depth - 0.01f, layer);
        Slice("Race_JoinBg.hip", x + 38.67f, y + 111.33f, 442.67f, 64.0f, kJoin, depth - 0.01f, layer);
        // Teams 1 to 3 (pads without a keyboard) show their pad glyph steadily.
        if (m_teamIndex != 0)
            Common::UI::GlyphKeyContext = Common::UI::kGlyphPadOnly;
        m_entryPrompt.Draw(x, y, depth - 0.01f, layer, 255);
        // GlyphKeyContext is shared beyond this panel, so it goes back to the menu keys straight
        // after the prompt. Without this, glyphs drawn later would still be looked up as pad only.
        if (m_teamIndex != 0)
            Common::UI::GlyphKeyContext = Common::UI::kGlyphMenuKeys;
    } else if (m_state == kStateChoosing) {
        DrawNameLine(x, y, depth, layer);
        // A random team has no members to show, so its pages are replaced by a question mark. The
        // grade menu is the exception, since the computer player's grade is still chosen there. No
        // key guides are drawn for a random team.
        if (m_isRandom) {
            if (m_subState == kSubGradeMenu)
                DrawPage(x, y, depth, layer);
            else
                Scaled("Local_CharacterQuestionIcon.hip", x + 217.33f, y + 119.33f, depth, layer);
        } else {
            DrawPage(x, y, depth, layer);
            DrawGuides(x, y, depth, layer);
        }
    } else {
        DrawNameLine(x, y, depth, layer);
        Scaled(std::string("Race_LEADER") + kSL[m_teamIndex], x + 13.33f, y + 87.33f, depth, layer);
        Scaled(std::string("Race_Completion") + kS00[m_teamIndex], x + 174.67f, y + 80.67f, depth, layer);
        DrawRow(x, y, depth, layer);
    }
    // The sub-state counts only while choosing, so m_state is tested with it. The colour's top
    // byte is its alpha: 0x4c is 76 of 255, about 30 percent, which dims the panel without hiding
    // it.
    if (m_subState == kSubSkillCursor && m_state == kStateChoosing) {
        static constexpr float kShadow[4] = {306, 138, 22, 24};
        Slice("Race_TeamBgShadow_00.hip", x - 2.0f, y + 12.67f, 549.33f, 286.0f, kShadow, depth, layer, 0x4c48404du);
    }
}

void game_TeamPanel::DrawBackground(float x, float y, float depth, int32_t layer)
{
    static constexpr float kFrame[4] = {64, 64, 0, 0};
    Slice(std::string("Race_TeamBg") + kS00[m_teamIndex], x - 26.67f, y - 12.0f, 573.33f, 310.67f, kFrame, depth,
          layer);
    // The inner picture is left out only on the skill detail page, where DrawSkillDetail lays its
    // own plate over the middle. Testing m_state as well keeps a leftover sub-state from hiding
    // the picture once the team is decided.
    if (m_subState != kSubSkillDetail || m_state != kStateChoosing)
        Scaled(std::string("Local_TeamInsideBg") + kS01[m_teamIndex], x - 81.33f, y - 19.33f, depth, layer);
}

// Shows whose team this is, and only while choosing or decided. The order of the tests matters:
// online, team 0 gets the "You" icon even if m_isCpu is set, and the computer icon is considered
// after that.
void game_TeamPanel::DrawOwner(float x, float y, float depth, int32_t layer)
{
    if (m_state != kStateChoosing && m_state != kStateDecided)
        return;
    // Teams 0 and 1 share a computer icon, so this list matches none of the common suffix tables.
    static constexpr const char* kCpu[4] = {"_02.hip", "_02.hip", "_03.hip", "_04.hip"};
    std::string icon;
    if (m_isOnline && m_teamIndex == 0)
        icon = "Local_TeamYouIcon_01.hip";
    else if (m_isCpu)
        icon = std::string("Local_TeamCpuIcon") + kCpu[m_teamIndex];
    else
        icon = std::string("Local_TeamPlayerIcon") + kS01[m_teamIndex];
    Scaled(icon, x + 2.67f, y + 11.33f, depth, layer);
    if (m_state != kStateDecided || !m_isCpu)
        return;
    static constexpr const char* kGrades[4] = {"AI_Grade_Weak", "AI_Grade_Normal", "AI_Grade_Strong", "AI_Grade_Crazy"};
    static constexpr uint32_t kColours[4] = {0xff7ed726u, 0xfff8c33bu, 0xfffea04du, 0xfffe866bu};
    static constexpr float kPlate[4] = {30, 0, 4, 64}, kOffsets[5] = {0, 0, 0, 0, 2};
    // The clamped grade picks both the text and the plate colour, so the two lists must keep the
    // same order. The grade plate appears only for a decided computer team.
    const int32_t g = std::clamp(int32_t(m_cpuGrade), 0, 3);
    Slice("Common_TextBgWhite_00.hip", x + 340.0f, y + 12.0f, 170.67f, 42.67f, kPlate, depth, layer, kColours[g]);
    Text(kGrades[g], x + 427.33f, y + 32.0f + Offset(kOffsets, m_layoutIndex), depth, layer, kWhite, true);
}

// Writes the panel's heading: the random label, the team name or the shown member's name. The
// random test comes first and returns, so no member is looked up for a random team.
void game_TeamPanel::DrawNameLine(float x, float y, float depth, int32_t layer)
{
    if (m_isRandom) {
        static constexpr float kOffsets[5] = {0, -2, -1, -2, 1};
        Text("GB_Random", x + 258.67f, y + 66.67f + Offset(kOffsets, m_layoutIndex), depth, layer, kBrown, true);
        return;
    }
    // A decided panel always shows its team name, whatever page m_subState was left on.
    const int32_t sub = m_state == kStateDecided ? kSubOverview : m_subState;
    if (sub == kSubOverview || sub == kSubGradeMenu) {
        static constexpr float kOffsets[5] = {1, -2, 0, 0, 2};
        DrawFontTextEx(m_teamName, x + 260.0f, y + 66.67f + Offset(kOffsets, m_layoutIndex), layer, 257, depth, kBrown,
                       1.0f, 0, 0, nullptr, 0, QX_TEXT_NO_LIMIT);
        return;
    }
    const CharaRecord* record = GetCharaDataTable()->GetRecord(m_members[std::clamp(GetShownMember(), 0, 4)]);
    // The text id is the fixed prefix plus the record's upperCode. With no record the bare prefix
    // is used, so the pointer is never followed when null.
    const std::string id = std::string("CharaSelect_Name") + (record ? record->upperCode : "");
    // The detail plate covers y + 52 to y + 262.67, which would take in the usual name line at y +
    // 66.67. On this page the name therefore moves up onto a tab at y + 11.33.
    if (sub == kSubSkillDetail) {
        static constexpr float kTab[4] = {32, 0, 0, 64}, kOffsets[5] = {-1, -2, -2, -2, 0};
        Slice("Race_TabBg.hip", x + 73.33f, y + 11.33f, 438.0f, 42.67f, kTab, depth, layer);
        Text(id.c_str(), x + 84.67f, y + 32.67f + Offset(kOffsets, m_layoutIndex), depth, layer, kBrown, false);
        return;
    }
    static constexpr float kOffsets[5] = {-2, -2, -1, -2, 1};
    Text(id.c_str(), x + 34.67f, y + 66.67f + Offset(kOffsets, m_layoutIndex), depth, layer, kBrown, false);
}

// Figures stand 76 units apart from x + 46.67, so member 3 is at x + 274.67. Without a character
// set each place is passed as null and skipped.
void game_TeamPanel::DrawRow(float x, float y, float depth, int32_t layer)
{
    for (int32_t i = 0; i < kMembers; ++i)
        PlaceFigure(m_characters ? m_characters->GetCharacter(m_teamIndex, i) : nullptr, x + 46.67f + 76.0f * float(i),
                    y + 98.67f, depth, layer, 0);
}

// Draws the body of the current page. The overview shows the whole team, while member info, the
// skill cursor and leader ability each pair their own content with the single-member view. An
// unlisted sub-state draws nothing.
void game_TeamPanel::DrawPage(float x, float y, float depth, int32_t layer)
{
    const plat::math::Vec2 one{1.0f, 1.0f};
    switch (m_subState) {
    case kSubOverview:
        Scaled(std::string("Race_LEADER") + kSL[m_teamIndex], x + 13.33f, y + 87.33f, depth, layer);
        DrawRow(x, y, depth, layer);
        break;
    case kSubGradeMenu:
        for (int32_t i = 0; i < 4; ++i) {
            const plat::math::Vec2 at{x + 124.67f, y + 86.0f + 40.0f * float(i)};
            // Buttons are 42.67 high but only 40 apart, so neighbours overlap by 2.67 units. The
            // selected one is drawn 0.1 nearer so that its frame is not cut by the button below.
            // With no cursor, none is raised.
            const bool current = m_gradeCursor && m_gradeCursor->current == i;
            m_gradeButtons[i].DrawAtWithDepth(&at, &one, 0.0f, current ? depth - 0.1f : depth, layer, 1.0f);
        }
        break;
    case kSubMemberInfo:
    case kSubSkillCursor:
        m_skills.Draw(x, y, depth, layer);
        DrawMemberView(x, y, depth, layer);
        break;
    case kSubSkillDetail: DrawSkillDetail(x, y, depth, layer); break;
    case kSubLeaderAbility:
        DrawAbility(x, y, depth, layer);
        DrawMemberView(x, y, depth, layer);
        break;
    default: break;
    }
}

// Draws one member large with facing 1, where the row uses 0. The leader badge goes with member 0,
// so slot 0 is the leader's slot throughout the panel.
void game_TeamPanel::DrawMemberView(float x, float y, float depth, int32_t layer)
{
    const int32_t shown = std::clamp(GetShownMember(), 0, kMembers - 1);
    PlaceFigure(m_characters ? m_characters->GetCharacter(m_teamIndex, shown) : nullptr, x + 64.0f, y + 110.67f, depth,
                layer, 1);
    if (shown == 0)
        Scaled(std::string("Race_LEADER") + kSL[m_teamIndex], x + 34.67f, y + 88.0f, depth, layer);
    if (m_arrowVisible) {
        const plat::math::Vec2 at{x + 212.0f, y + 142.0f}, one{1.0f, 1.0f};
        m_arrow.DrawAtWithDepth(&at, &one, 0.0f, depth, layer, 1.0f);
    }
    static constexpr uint32_t kShown[4] = {0xff7bc90au, 0xff47a3d6u, 0xffffae00u, 0xffff628au};
    static constexpr uint32_t kOthers[4] = {0xffacde65u, 0xff8cc7e7u, 0xffffd147u, 0xffff99b3u};
    // One dot per member, 16.67 units apart: the shown member's is full size in the strong team
    // colour, the others half size in the pale one.
    for (int32_t i = 0; i < kMembers; ++i)
        Scaled("Local_Move.hip", x + 226.67f + 16.67f * float(i), y + 262.67f, depth, layer, i == shown ? 1.0f : 0.5f,
               i == shown ? kShown[m_teamIndex] : kOthers[m_teamIndex]);
}

void game_TeamPanel::DrawSkillDetail(float x, float y, float depth, int32_t layer)
{
    game_SkillButton* current = m_skills.GetCurrent();
    DrawMaskRect(x + 10.0f, y + 52.0f, 500.0f, 210.67f);
    static constexpr float kBack[4] = {158, 150, 0, 0};
    Slice(std::string("Race_SkillDetailBg") + kS00[m_teamIndex], x + 10.0f, y + 52.0f, 500.0f, 210.67f, kBack,
          depth - 0.01f, layer);
    if (!current)
        return;
    // The texts and the arrow go in front of the plate (which is itself in front of the
    // panel): at the panel's depth they would stand behind it.
    const float front = depth - 0.02f;
    // The icon has the plate's own depth, so unlike the texts it relies on being drawn after the
    // plate. A negative handle skips the icon alone.
    const int32_t icon = current->Icon().GetImageHandle();
    if (icon >= 0)
        DrawImageScaled(icon, x + 22.0f, y + 60.67f, depth - 0.01f, kWhite, 1, layer, 0, 1.875f, 1.875f, nullptr, 0, 0,
                        0);
    static constexpr float kNameOffsets[5] = {2, 8, 1, 4, -2};
    const float nameY = y + 50.67f + Offset(kNameOffsets, m_layoutIndex);
    // A marquee maximum above zero means the name is too long for its line and scrolls, which
    // selects the other clip width.
    const float clip = m_marqueeMax > 0.0f ? kNameClipScrolling : kNameClip;
    DrawMaskRect(x + 126.0f, nameY, clip, m_lineHeight + 14.0f);
    // Scrolling moves the text start left while the mask stays at x + 126. At an offset of 30 the
    // text starts at x + 96 and its first 30 units are cut off.
    float nameX = x + 126.0f - m_marqueeOffset;
    for (const char* id : {current->GetTextId(), current->GetSubTextId()})
        if (id && *id) {
            TextDrawParam request;
            request.textId = id;
            request.posX = nameX;
            request.posY = nameY;
            request.depth = front;
            request.renderLayer = layer;
            request.colour = kBrown;
            request.size = 30.0f;
            // DrawText returns the width it drew, so the second text continues where the first
            // ended. If the first is 180 wide and nothing has scrolled, the second starts at x +
            // 306. A null or empty id takes no room.
            nameX += float(cons_LocalizeText::DrawText(&request));
        }
    // The narrow name mask has to go before the ellipsis and the lines below, which lie outside it
    // and would be clipped away.
    ClearMaskFullScreen();
    // The ellipsis marks text still to come, so it disappears once the offset reaches the maximum.
    // A name that fits has a maximum of 0 and never gets one.
    if (m_marqueeOffset < m_marqueeMax)
        DrawFontTextEx(u"\u2026", x + 475.33f, y + 75.33f, layer, 256, front, kBrown, 1.0f, 0, 0, nullptr, 0,
                       QX_TEXT_NO_LIMIT);
    static constexpr const char* kGameTypes[4] = {"KIV_Run", "KIV_Dodge", "KIV_Basket", "KIV_Didaz"};
    static constexpr float kTypeOffsets[5] = {1, 7, 1, 4, -2}, kLabelOffsets[5] = {1, 7, 1, 3, -1};
    const int32_t row = m_skills.GetRow();
    // Skill rows 1 to 4 map to the four game types, so row 1 reads entry 0. Any other row,
    // including 0, gets no type line.
    if (row >= 1 && row <= 4)
        Text(kGameTypes[row - 1], x + 126.0f, y + 82.67f + Offset(kTypeOffsets, m_layoutIndex), front, layer, kBrown,
             false);
    if (const char* label = m_skills.GetLabelTextId())
        Text(label, x + 126.0f, y + 114.67f + Offset(kLabelOffsets, m_layoutIndex), front, layer, kBrown, false);
    m_skillText.Draw(front, layer, 0.0f, 0.0f);
    const plat::math::Vec2 at{x + 212.0f, y + 130.67f}, one{1.0f, 1.0f};
    m_arrow.DrawAtWithDepth(&at, &one, 0.0f, front, layer, 1.0f);
}

// Draws the five status values of the shown member as grade letters. A member without a status
// record counts as zero in all five, so the chart still appears with its lowest grades.
void game_TeamPanel::DrawAbility(float x, float y, float depth, int32_t layer)
{
    const int32_t shown = std::clamp(GetShownMember(), 0, kMembers - 1);
    const CharaStatusRecord* status = m_characters ? m_characters->FindStatus(m_members[shown]) : nullptr;
    // The leader's bonus of 10 lifts a value by one band: 65 is a "C", but as leader it becomes
    // 75, a "B". A value of 40 becomes 50 and stays "D", since that letter spans two bands. Only
    // the displayed grade is raised.
    const int32_t bonus = shown == 0 ? 10 : 0;
    // The order must match the pictures Local_AbilityIcon_00 to _04, because the loop below uses
    // one index for both.
    const int32_t values[5] = {status ? status->Speed : 0, status ? status->Stamina : 0, status ? status->Power : 0,
                               status ? status->Konjo : 0, status ? status->Kashikosa : 0};
    static constexpr float kBg0[4] = {14, 14, 4, 4}, kBg2[4] = {12, 14, 2, 4};
    Slice("Local_AbilityBg_00.hip", x + 192.0f, y + 95.33f, 253.8f, 146.67f, kBg0, depth, layer);
    // The leader's animated plate goes between the plain background and the team-coloured pieces,
    // so keep this place in the order.
    if (shown == 0) {
        const plat::math::Vec2 at{x + 274.13f, y + 83.33f}, one{1.0f, 1.0f};
        m_leaderBg.DrawAtWithDepth(&at, &one, 0.0f, depth, layer, 1.0f);
    }
    const uint32_t colour = kTeamColours[m_teamIndex];
    Slice("Local_AbilityBg_01.hip", x + 192.0f, y + 93.33f, 253.33f, 150.67f, kBg0, depth, layer, colour);
    Slice("Local_AbilityBg_02.hip", x + 193.33f, y + 94.67f, 128.0f, 148.0f, kBg2, depth, layer, colour);
    static constexpr uint32_t kLines[4] = {0xff67b719u, 0xff0876d8u, 0xffff9c00u, 0xffff3b74u};
    static constexpr float kIconY[5] = {100.0f, 130.67f, 160.0f, 189.33f, 218.67f};
    static constexpr float kGradeY[5] = {88.67f, 118.67f, 148.0f, 177.33f, 206.67f};
    const int32_t line = Image("Local_AbilityLine.hip");
    for (int32_t i = 0; i < 5; ++i) {
        // Lines only separate rows, so row 0 has none: five rows give four lines, from y + 120.66
        // to y + 208.65. Each is drawn as two parts, team colour under the icons and grey under
        // the grades. A missing line picture leaves the rows intact.
        if (i > 0 && line >= 0) {
            DrawImageRotated(line, x + 193.33f, y + 91.33f + 29.33f * float(i), 126.67f, 21.33f, depth, layer,
                             kLines[m_teamIndex], 1, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, 0);
            DrawImageRotated(line, x + 322.67f, y + 91.33f + 29.33f * float(i), 120.0f, 21.33f, depth, layer,
                             0xffb5b5b5u, 1, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, 0);
        }
        Scaled(std::string("Local_AbilityIcon_0") + char('0' + i) + ".hip", x + 205.33f, y + kIconY[i], depth, layer);
        Scaled(std::string("Common_StatusIcon") + GradeLetter(values[i] + bonus) + ".hip", x + 361.33f, y + kGradeY[i],
               depth, layer);
    }
}

// Shows the keys that work on the current page. The overview has detail only, member info has all
// three guides, leader ability has tab and back, and every other page has back alone.
void game_TeamPanel::DrawGuides(float x, float y, float depth, int32_t layer)
{
    static constexpr float kGuide[4] = {50, 50, 28, 28};
    const bool detail = m_subState == kSubOverview || m_subState == kSubMemberInfo;
    const bool tab = m_subState == kSubMemberInfo || m_subState == kSubLeaderAbility;
    const bool back = m_subState != kSubOverview;
    if (detail) {
        static constexpr uint32_t kColours[4] = {0xffb5f368u, 0xff9fe3fdu, 0xffffe765u, 0xffffb7cbu};
        Slice("Local_GuideBg.hip", x + 435.33f, y + 66.67f, 85.33f, 85.33f, kGuide, depth, layer,
              kColours[m_teamIndex]);
        Scaled("Race_DetailIcon.hip", x + 442.67f, y + 90.0f, depth, layer);
        Glyph("West_S", x + 479.6f, y + 100.93f, 0.87f, depth, layer);
    }
    if (tab) {
        static constexpr float kTab[4] = {32, 0, 0, 64}, kOffsetsX[5] = {-4, 0, -4, -4, -4},
                               kOffsetsY[5] = {1, 0, 1, 0, 3};
        Slice("Race_TabBg.hip", x + 324.84f, y + 48.92f, 212.0f * 0.86f, 42.67f * 0.86f, kTab, depth, layer);
        Scaled("Race_SwitchIcon.hip", x + 437.33f, y + 46.0f, depth, layer);
        Glyph("R1_S", x + 473.33f, y + 56.0f, 1.0f, depth, layer);
        // The label names the page being shown, not the one the key switches to.
        Text(m_subState == kSubLeaderAbility ? "GB_Ability" : "GB_Skill",
             x + 393.33f + Offset(kOffsetsX, m_layoutIndex), y + 66.0f + Offset(kOffsetsY, m_layoutIndex), depth, layer,
             kBrown, true);
    }
    if (back) {
        static constexpr uint32_t kColours[4] = {0xfff2fee7u, 0xffeffbffu, 0xfffffcdeu, 0xffffeff4u};
        // The back plate starts at y + 210.86, inside the area of the skill detail plate, which
        // ends at y + 262.67 and is drawn at depth - 0.01. On that page it moves to the same depth
        // so as not to end up behind.
        const float backDepth = m_subState == kSubSkillDetail ? depth - 0.01f : depth;
        // Flipped vertically: the plate hangs up from its line.
        Slice("Local_GuideBg.hip", x + 442.67f, y + 283.13f - 72.27f, 78.0f, 72.27f, kGuide, backDepth, layer,
              kColours[m_teamIndex]);
        Scaled("Race_BackIcon.hip", x + 450.67f, y + 229.0f, depth - 0.01f, layer);
        Glyph("NG_S", x + 485.33f, y + 238.67f, 0.87f, depth - 0.01f, layer);
    }
}

} // namespace Scene::TeamSelect::UI
