/*
 * Draws the story menu's scenario side panel and the chapter page's banner. ShowScenario copies
 * one entry into the panel, clears the prologue form and opens the summary view, so
 * SetPrologueForm has to follow it. UpdateInput flips between summary and member views and fills
 * the text box of the view it opens, while Draw reads the same two flags to pick what to paint.
 * Both text boxes keep their own screen position, so PlaceTextBoxes must be given the slide that
 * Draw gets. Layout is in design pixels, and the small helpers here convert it to screen units
 * just before drawing.
 */
#include "TZSrc/Scene/AdvMenu/StoryTeamPanel.h"

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/AdvMenu/StoryScenarioEntry.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace Scene::AdvMenu {

namespace {

namespace sd = story_draw;

constexpr float kCentreX = 960.0f;
// Left edge and top shared by both text boxes: x is measured from the screen centre, so -178 lies
// at design 782, and y is measured from the top.
constexpr float kBoxX = -178.0f;
constexpr float kBoxY = 656.0f;
constexpr float kGlyphScale = 0.87f;

// A named image centred on design x `cx` (from the screen centre) with its top at `top`.
void DrawPanelImage(const char* image, float cx, float top, float w, float h, const float insets[4], uint32_t colour,
                    int32_t layer, float scaleY = 1.0f)
{
    // Converts a centre and a top edge into the left, top, width and height of the rectangle. The
    // header band, centred at 355 and 1090 wide, starts at 960 + 355 - 545 = 770 before scaling.
    const float rect[4] = {(kCentreX + cx - w / 2.0f) * sd::kToScreen, top * sd::kToScreen, w * sd::kToScreen,
                           h * sd::kToScreen};
    sd::DrawNamedImage(image, rect, insets, 1.0f, scaleY, colour, 0.0f, layer, 0, nullptr);
}

void DrawPanelImage(const std::string& image, float cx, float top, float w, float h, const float insets[4],
                    uint32_t colour, int32_t layer)
{
    DrawPanelImage(image.c_str(), cx, top, w, h, insets, colour, layer);
}

// A text starting at design x `x` (from the centre) in a line whose top is `top`.
void DrawPanelText(const char* textId, float x, float top, uint32_t colour, int32_t layer)
{
    // A null or empty id draws nothing, which covers the member name before ShowProfile has set
    // one.
    if (!textId || !textId[0])
        return;
    TextDrawParam text;
    text.posX = (kCentreX + x) * sd::kToScreen;
    text.posY = top * sd::kToScreen;
    text.depth = 0.0f;
    text.renderLayer = layer;
    text.textId = textId;
    text.colour = colour;
    text.size = 30.0f;
    cons_LocalizeText::DrawTextInLine(&text, 30.0f, 0, 0);
}

// A pad glyph by name centred on (cx, cy), design pixels.
void DrawGlyph(const char* name, float cx, float cy, float scale, uint32_t colour, int32_t layer)
{
    const int32_t icon = GetIconIndexByName(MakeName32(name));
    TextTransform t;
    // The matrix carries both the scale and the position, which is why the glyph call below passes
    // zeros for its own coordinates.
    t.matrix[0] = t.matrix[5] = scale;
    t.matrix[12] = (kCentreX + cx) * sd::kToScreen;
    t.matrix[13] = cy * sd::kToScreen;
    t.words[1] = 1;   // centred on the point
    DrawIconGlyph(nullptr, icon, 0.0f, 0.0f, 0.0f, layer, colour, 1, &t, 1, 0, 0);
}

// Sets a box up at its resting place with no slide; PlaceTextBoxes moves it later. Only the height
// differs between the two boxes.
void SetBox(Common::UI::game_ScrollTextBox& box, float height)
{
    Common::UI::ScrollTextBoxParam p;
    p.x = (kCentreX + kBoxX) * sd::kToScreen;
    p.y = kBoxY * sd::kToScreen;
    p.width = 1030.0f * sd::kToScreen;
    p.height = height * sd::kToScreen;
    // Opaque at set-up; the draw methods replace the colours every frame with ones that carry the
    // page's alpha.
    p.textColour = 0xFF000000u | sd::kTextBrown;
    // Lines wrap at the full box width, already in screen units here (1030 design pixels).
    p.wrapWidth = p.width;
    box.Initialize();
    box.Setup(p, false);
}

const float kWindowInsets[4] = {56.0f, 56.0f, 16.0f, 16.0f};
const float kBandInsets[4] = {25.0f, 0.0f, 31.0f, 128.0f};
const float kFrameInsets[4] = {30.0f, 30.0f, 4.0f, 4.0f};
const float kIconInsets[4] = {0.0f, 0.0f, 128.0f, 128.0f};

} // namespace

StoryTeamPanel::StoryTeamPanel()
{
    // The movie's size is given in screen units. DrawSummary centres it by subtracting 256, half
    // of the 512 used here, so the two numbers must change together.
    m_movie.Initialize(512.0f * sd::kToScreen, 288.0f * sd::kToScreen, 1, 0, 1);
    SetBox(m_profileBox, 500.0f);
    SetBox(m_outlineBox, 216.0f);
}

// Only the movie is released by hand. The member pictures are borrowed pointers that the panel
// does not delete, so their owner must keep them alive as long as they are set here.
StoryTeamPanel::~StoryTeamPanel() { m_movie.Release(); }

// Languages 0 and 3 keep the title at its base line, and any other value lifts it by two: language
// 1 draws at 192 - 2 = 190.
int32_t StoryTeamPanel::TitleOffsetFor(int32_t language) { return language == 0 || language == 3 ? 0 : -2; }

// The offset is added to the belt label's base of 620, so language 3 gives 623 and an unlisted
// language stays at 620.
int32_t StoryTeamPanel::SummaryLabelOffsetFor(int32_t language)
{
    switch (language) {
    case 0:
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 1;
    default:
        return 0;
    }
}

// Negative values move the heading up from 291: language 4 draws at 288, unlisted ones at 289.
int32_t StoryTeamPanel::MemberLabelOffsetFor(int32_t language)
{
    switch (language) {
    case 3:
        return 0;
    case 4:
        return -3;
    default:
        return -2;
    }
}

int32_t StoryTeamPanel::MemberNameOffsetFor(int32_t language) { return language == 3 ? 3 : 0; }

// Copies everything it needs, so the entry need not outlive the call. The selected member index is
// not reset and carries over to the next scenario.
void StoryTeamPanel::ShowScenario(const StoryScenarioEntry& entry)
{
    m_teamId = entry.teamId;
    m_titleTextId = entry.titleTextId;
    m_titleBgImage = entry.titleBgImage;
    m_screenShotImage = entry.screenShotImage;
    m_outlineTextId = entry.outlineTextId;
    m_progress = entry.progress;
    m_scenarioIcon = entry.scenarioIcon;
    m_summaryBeltImage = entry.summaryBeltImage;
    m_scenarioColor = entry.scenarioColor;
    m_scenarioBgColor = entry.scenarioBgColor;
    m_chapterMovie = entry.chapterMovie;
    m_movie.ChangeMovie(m_chapterMovie.c_str());
    m_prologueForm = false;
    m_memberView = false;
    // Has to come after the outline id is copied, because ShowOutline reads the stored id and not
    // the entry.
    ShowOutline();
}

void StoryTeamPanel::AddMovie(const char* name) { m_movie.AddMovie(name); }

// Stores the two pictures of one member slot and starts their actions. An index outside 0 to 4 is
// ignored. Either pointer may be null, which empties that half of the slot.
void StoryTeamPanel::SetMember(int32_t index, Picture* small, Picture* large)
{
    if (index < 0 || index >= kMembers)
        return;
    // The scale and the action are set once here, while position, layer and colour are set for
    // each draw in DrawMembers.
    const float smallScale[3] = {1.5f, 1.5f, 1.0f};
    const float largeScale[3] = {1.8f, 1.8f, 1.0f};
    if (small) {
        small->SetDrawScale(smallScale);
        small->PlayAction("100");
    }
    if (large) {
        large->SetDrawScale(largeScale);
        large->PlayAction("600");
    }
    m_small[index] = small;
    m_large[index] = large;
}

// Derives the name id and profile text of the selected member from the character its picture
// shows, so it must run again whenever the selection changes. The large picture is asked first,
// then the small one; with neither, record 0 is used.
void StoryTeamPanel::ShowProfile()
{
    const Picture* member = m_large[m_selectedMember] ? m_large[m_selectedMember] : m_small[m_selectedMember];
    const int32_t record = member ? member->GetCharacterId() : 0;
    char code[64] = {};
    GetCharaDataTable()->FormatWithCharaCode("%s", record, code, sizeof code);
    m_memberNameId = std::string("CharaSelect_Name") + code;
    // Ids are cut to 31 characters. The prefix takes 23 of them, which leaves eight for the
    // character code.
    const std::string profile = (std::string("CharacterProfile_Short_") + code).substr(0, 31);
    m_profileBox.SetText(profile.c_str());
}

// Locks the panel to the summary view: UpdateInput ignores the toggle and Draw never takes the
// member branch until the next ShowScenario clears the flag.
void StoryTeamPanel::SetPrologueForm()
{
    m_prologueForm = true;
    m_memberView = false;
}

// Sets the outline again from the stored id, with the same 31 character limit as the profile id.
void StoryTeamPanel::ShowOutline() { m_outlineBox.SetText(m_outlineTextId.substr(0, 31).c_str()); }

void StoryTeamPanel::UpdateInput()
{
    // Runs before any of the early returns below, so the movie advances in both views and in the
    // prologue.
    m_movie.Update();
    if (!m_prologueForm && IsKeyTrigger(sd::kMenuPad, kToggleButton, "")) {
        m_memberView = !m_memberView;
        // Only the box of the view being opened is refilled, so a return to the member view shows
        // the member selected last.
        if (m_memberView)
            ShowProfile();
        else
            ShowOutline();
        sd::PlayMenuSound("se002.wav");
        // The toggle uses up the frame: the same call neither moves the selection nor scrolls.
        return;
    }
    // In the summary view the member buttons are not read at all, and input goes only to the
    // outline box.
    if (m_prologueForm || !m_memberView) {
        m_outlineBox.UpdateScrollInput();
        return;
    }
    if (IsKeyTrigger(sd::kMenuPad, kPreviousButton, "")) {
        // Adding 4 modulo 5 steps back one without going negative: 0 becomes 4, and 3 becomes 7 %
        // 5 = 2.
        m_selectedMember = (m_selectedMember + 4) % kMembers;
        sd::PlayMenuSound("se002.wav");
        ShowProfile();
    } else if (IsKeyTrigger(sd::kMenuPad, kNextButton, "")) {
        // Adding 6 modulo 5 is one step forward with wrap-around: 4 becomes 10 % 5 = 0.
        m_selectedMember = (m_selectedMember + 6) % kMembers;
        sd::PlayMenuSound("se002.wav");
        ShowProfile();
    } else {
        // The profile scrolls only on frames in which neither member button was triggered.
        m_profileBox.UpdateScrollInput();
    }
}

// Both boxes move together, shown or not, so a view switch in the middle of a slide finds its box
// in place.
void StoryTeamPanel::PlaceTextBoxes(float slide)
{
    const float x = (kCentreX + slide + kBoxX) * sd::kToScreen;
    m_profileBox.SetPosition(x, kBoxY * sd::kToScreen);
    m_outlineBox.SetPosition(x, kBoxY * sd::kToScreen);
}

void StoryTeamPanel::Draw(float alpha, float slide)
{
    // Expects alpha from 0 to 1 and truncates: 0.5 gives 127.
    const uint32_t a = uint32_t(alpha * 255.0f);
    DrawHeader(a, slide);
    if (m_prologueForm || !m_memberView)
        DrawSummary(a, slide);
    else
        DrawMembers(a, slide);
}

void StoryTeamPanel::DrawHeader(uint32_t a, float slide)
{
    const uint32_t white = sd::WithAlpha(sd::kWhiteRgb, a);
    // The band covers 128 to 256 and the window starts at 230, so they overlap by 26 design
    // pixels.
    DrawPanelImage(m_titleBgImage, slide + 355.0f, 128.0f, 1090.0f, 128.0f, kBandInsets, white, kLayer);
    DrawPanelImage(m_scenarioIcon, slide - 189.0f, 128.0f, 128.0f, 128.0f, kIconInsets, white, kLayer);
    DrawPanelImage("Common_SubWindow.hip", slide + 335.0f, 230.0f, 1176.0f, 690.0f, kWindowInsets, white, kLayer);
    // The title starts 15 to the right of the icon, whose right edge is at -189 + 64 = -125.
    DrawPanelText(m_titleTextId.c_str(), slide - 110.0f, 192.0f + float(TitleOffsetFor(sd::LanguageSetting())), white,
                  kLayer);
}

// The lower frame is common to both views, so a change here shows in the summary and in the member
// view. The scenario's background colour supplies the tint and the page fade supplies the alpha.
void StoryTeamPanel::DrawLowerFrame(uint32_t a, float slide)
{
    DrawPanelImage("Common_TitleBg_00.hip", slide + 334.0f, 891.0f, 1114.0f, 314.0f, kFrameInsets,
                   sd::WithAlpha(uint32_t(m_scenarioBgColor), a), kLayer, -1.0f);
    const float summaryInsets[4] = {38.0f, 0.0f, 4.0f, 512.0f};
    DrawPanelImage("Story_SummanyBg.hip", slide + 334.0f, 480.0f, 1088.0f, 512.0f, summaryInsets,
                   sd::WithAlpha(sd::kWhiteRgb, a), kLayer);
}

void StoryTeamPanel::DrawSummary(uint32_t a, float slide)
{
    const uint32_t white = sd::WithAlpha(sd::kWhiteRgb, a);
    // The prologue hides the switch icon and its button glyph, matching UpdateInput, which ignores
    // the button there.
    if (!m_prologueForm) {
        DrawPanelImage("Story_Icon_00.hip", slide + 827.0f, 239.0f, 128.0f, 128.0f, kIconInsets, white, kLayer);
        DrawGlyph("West_S", slide + 864.0f, 342.0f, kGlyphScale, white, kLayer);
    }
    // The movie takes a left edge, not a centre, hence the 256 taken off the centre at 334.
    m_movie.Draw((kCentreX + slide + 334.0f - 256.0f) * sd::kToScreen, 280.0f * sd::kToScreen, 0.0f, kLayer, false);
    DrawLowerFrame(a, slide);
    const float beltInsets[4] = {120.0f, 0.0f, 16.0f, 64.0f};
    DrawPanelImage(m_summaryBeltImage, slide + 9.0f, 591.0f, 370.0f, 64.0f, beltInsets, white, kLayer);
    DrawPanelText("Story_Chapter_image_2", slide + 9.0f, 620.0f + float(SummaryLabelOffsetFor(sd::LanguageSetting())),
                  white, kLayer);
    // Refreshed on each draw because the alpha is part of the colours; otherwise the text would
    // not follow the page's fade.
    m_outlineBox.SetColours(sd::WithAlpha(sd::kTextBrown, a), white);
    m_outlineBox.Draw(0.0f, kLayer, 0.0f, 0.0f);
}

void StoryTeamPanel::DrawMembers(uint32_t a, float slide)
{
    const uint32_t white = sd::WithAlpha(sd::kWhiteRgb, a);
    DrawPanelImage("Common_TitleBg_00.hip", slide + 335.0f, 259.0f, 1114.0f, 64.0f, kFrameInsets,
                   sd::WithAlpha(uint32_t(m_scenarioColor), a), kLayer);
    const float backInsets[4] = {0.0f, 0.0f, 1024.0f, 256.0f};
    DrawPanelImage("Story_CharaBg_02.hip", slide + 335.0f, 323.0f, 1024.0f, 256.0f, backInsets, white, kLayer);
    // The highlight's left edge sits 10 before the member's own edge. Adding 77, half its width of
    // 154, gives the centre that DrawPanelImage wants; for member 0 it spans -60 to 94.
    const float selectedX = slide + kMemberX[m_selectedMember] - 10.0f;
    DrawPanelImage("Story_CharaSelectBg_00.hip", selectedX + 77.0f, 350.0f, 154.0f, 204.0f, kFrameInsets, white,
                   kLayer);
    for (int32_t i = 0; i < kMembers; ++i) {
        const bool selected = i == m_selectedMember;
        // Exactly one slot uses its large picture. A slot without the picture needed is skipped,
        // and the others keep their places.
        Picture* picture = selected ? m_large[i] : m_small[i];
        if (!picture)
            continue;
        // The larger picture is shifted 19 left and 28 up from the small one's place. With member
        // 2 selected its x is 258 - 19 = 239 before the slide.
        const float x = slide + kMemberX[i] + (selected ? -19.0f : 0.0f);
        const float y = selected ? 342.0f : 370.0f;
        picture->SetPosition((kCentreX + x) * sd::kToScreen, y * sd::kToScreen, 0.0f);
        picture->SetDrawLayer(kLayer);
        picture->SetDrawColour(white);
        picture->Draw();
    }
    DrawPanelImage("Story_Icon_01.hip", slide + 827.0f, 239.0f, 128.0f, 128.0f, kIconInsets, white, kLayer);
    DrawGlyph("West_S", slide + 864.0f, 342.0f, kGlyphScale, white, kLayer);
    DrawGlyph("L1_S", slide - 153.0f, 423.0f, 1.0f, white, kLayer);
    DrawGlyph("R1_S", slide + 773.0f, 423.0f, 1.0f, white, kLayer);
    DrawLowerFrame(a, slide);
    const int32_t language = sd::LanguageSetting();
    DrawPanelText("Story_Scenario_image_1", slide + 335.0f, 291.0f + float(MemberLabelOffsetFor(language)), white,
                  kLayer);
    // The name shares the text box's left edge of -178 and sits above its top at 656.
    DrawPanelText(m_memberNameId.c_str(), slide - 178.0f, 622.0f + float(MemberNameOffsetFor(language)),
                  sd::WithAlpha(sd::kTextBrown, a), kLayer);
    m_profileBox.SetColours(sd::WithAlpha(sd::kTextBrown, a), white);
    m_profileBox.Draw(0.0f, kLayer, 0.0f, 0.0f);
}

// ---- Banner ---------------------------------------------------------------------------------

void StoryScenarioBanner::Set(const char* bannerImage, const char* textId, const char* icon)
{
    // Null arguments become empty strings, since assigning a null pointer to a std::string is
    // undefined.
    m_bannerImage = bannerImage ? bannerImage : "";
    m_textId = textId ? textId : "";
    m_icon = icon ? icon : "";
}

// Unlike the panel's title offset, this one is bounded: language 9 gives 0 here but -2 there.
int32_t StoryScenarioBanner::TextOffsetFor(int32_t language)
{
    return language >= 1 && language <= 8 && language != 3 ? -2 : 0;
}

void StoryScenarioBanner::Draw(float alpha, float slide, int32_t layer) const
{
    const uint32_t white = sd::WithAlpha(sd::kWhiteRgb, uint32_t(alpha * 255.0f));
    // The values are indexed in pairs as the member's declaration orders them, and the upward y is
    // turned into a top edge. For the band that is 540 - 362 - 64 = 114.
    const float* v = m_values;
    // y upwards from the centre: top = 540 - y - h / 2.
    DrawPanelImage(m_bannerImage, slide + v[2], 540.0f - v[3] - v[1] / 2.0f, v[0], v[1], kBandInsets, white, layer);
    DrawPanelImage(m_icon, slide + v[6], 540.0f - v[7] - v[5] / 2.0f, v[4], v[5], kIconInsets, white, layer);
    // The text has no height to halve, so its y converts to 540 - 362 = 178 plus the language
    // offset. Its colour is black with the page's alpha.
    DrawPanelText(m_textId.c_str(), slide + v[8], 540.0f - v[9] + float(TextOffsetFor(sd::LanguageSetting())),
                  sd::WithAlpha(0, uint32_t(alpha * 255.0f)), layer + 2);
}

} // namespace Scene::AdvMenu
