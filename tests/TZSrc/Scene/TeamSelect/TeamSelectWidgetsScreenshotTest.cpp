// The team-select widgets on the OpenGL device with the test content set's images (the team
// window, skill icon and face icon packages, registered through CreateRenderTargetsFromList
// as the screen registers them): team buttons with cursors, a taken team greyed, a user team
// and the random pick; a focused skill group; the four grade buttons; the arrows and the
// leader's plate; the press-key prompt. Compared with reviewed references; the prompt's split,
// centring and the Korean drop are checked in numbers and pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/TeamSelect/KeyEntryPrompt.h"
#include "TZSrc/Scene/TeamSelect/game_SkillButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanelWidgets.h"
#include "TeamSelectScreenSuite.h"
#include "TeamSelectTestSupport.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::TeamSelect::UI;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/TeamSelect/reference";
constexpr uint32_t kBackground = 0xFF203040u;
constexpr int32_t kLayer = 140;
constexpr float kDepth = 0.5f;
// The suite's texts: loaded once, put back by every test that loads others.
constexpr const char* kTexts = "GB_PushKeyEntry\nPress ^mSouth_S; to join\nAI_Grade_Weak\nWeak\nAI_Grade_Normal\nNormal\n"
                               "AI_Grade_Strong\nStrong\nAI_Grade_Crazy\nCrazy\n";

class TeamSelectWidgetsScreenshot : public teamselect_test::TeamSelectScreenSuite {
protected:
    // The prompt's wide parts go through the engine's font drawer, which reaches the
    // localized fonts through the consumer layer.
    static void SetUpTestSuite()
    {
        StartSuite(kTexts, {{"data/common/teamwindow/teamwindow.pac", "teamwindow.pac"},
                            {"data/common/skillicon/skillicon.pac", "skillicon.pac"},
                            {"data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac"}});
    }
    void SetUp() override
    {
        TeamSelectScreenSuite::SetUp();
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
        const char* codes[] = {"amber", "basil", "cobalt"};
        for (int32_t i = 0; i < 3; ++i)
            std::strcpy(GetCharaDataTable()->records[i].code, codes[i]);
        savedLanguage = CSaveDataManager::GetInstance()->GetSystemData()->options[16];
        savedShared = GetSystemData()->option211904;
        GetSystemData()->option211904 = 0;
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        CSaveDataManager::GetInstance()->GetSystemData()->options[16] = savedLanguage;
        GetSystemData()->option211904 = savedShared;
        TeamSelectScreenSuite::TearDown();
    }
    // Target pixels of a layout rectangle.
    static gpu::Image Crop(const gpu::Image& frame, float x, float y, float w, float h)
    {
        return test_support::CropImage(frame, uint32_t(x * 1.5f), uint32_t(y * 1.5f), uint32_t(w * 1.5f),
                                       uint32_t(h * 1.5f));
    }

    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    int32_t savedLanguage = 0, savedShared = 0;
};

TEST_F(TeamSelectWidgetsScreenshot, ButtonsSkillsGradesArrowsAndPrompt)
{
    // Team buttons: 0 under player 1's cursor; 1 taken by player 2 (greyed) with player 4's
    // cursor; 2 a user team chosen by player 3 (never greyed); 3 the random pick under two
    // cursors, one of them hidden.
    std::unique_ptr<game_TeamButton> buttons[4];
    const float bx[4] = {40, 130, 220, 310};
    for (int32_t i = 0; i < 4; ++i) {
        buttons[i] = std::make_unique<game_TeamButton>();
        buttons[i]->Reset(false);
        buttons[i]->SetPosition(bx[i], 40);
        buttons[i]->SetFaceCharacter(i);
    }
    buttons[0]->SetCursor(0, true);
    buttons[1]->SetChosen(1, true);
    buttons[1]->SetCursor(3, true);
    buttons[2]->SetKind(game_TeamButton::kKindUser);
    buttons[2]->SetChosen(2, true);
    buttons[3]->SetKind(game_TeamButton::kKindRandom);
    buttons[3]->SetCursor(1, true);
    buttons[3]->SetCursor(2, true);
    buttons[3]->HideCursor(1);
    EXPECT_TRUE(buttons[0]->IsAvailable());
    EXPECT_FALSE(buttons[1]->IsAvailable());
    EXPECT_TRUE(buttons[2]->IsAvailable());

    game_SkillButtonGroup skills;
    skills.Setup(2);
    CharaStatusRecord status{};
    status.runSkill = 3;
    status.basketSkill = 5;
    status.dodgeNormalSpShot = 9;
    status.dodgeAirNormalSpShot = 40;   // no charge shot of a character: still a shot kind's icon
    status.dodgeSpShot = 12;            // past the ultimate shots: the unknown skill
    status.serverSkill = 2;
    status.eaterSkill = 1;
    skills.Fill(status, 1);
    skills.SetCursor(game_SkillButtonGroup::kRowDodge, 1);
    skills.SetFocus(true);

    game_LevelButton grades[4];
    for (int32_t g = 0; g < 4; ++g)
        grades[g].Setup(g, 1);
    grades[2].PlayClip(game_LevelButton::kClipIn, false);

    game_CharacterArrow arrow;
    arrow.Setup(0);
    arrow.PlayClip(game_CharacterArrow::kClipLeft, false);
    game_TeamLeaderStatusBg leader;
    leader.Setup();
    leader.PlayClip(game_TeamLeaderStatusBg::kClipLoop, false);

    KeyEntryPrompt prompt;
    prompt.Setup(KeyEntryPrompt::kBoxWidth, KeyEntryPrompt::kBoxHeight);

    // Far enough that "in" has handed over to "pick" and the arrow kicked and settled.
    for (int32_t f = 0; f < 30; ++f) {
        for (auto& b : buttons)
            b->UpdateFrame();
        skills.Update();
        for (auto& g : grades)
            g.UpdateTree();
        arrow.UpdateTree();
        leader.UpdateTree();
    }
    for (auto& b : buttons)
        b->Draw(kDepth, kLayer);
    skills.Draw(-180.0f, 100.0f, kDepth, kLayer);
    for (int32_t g = 0; g < 4; ++g) {
        const plat::math::Vec2 at{440.0f, 60.0f + 50.0f * float(g)}, one{1.0f, 1.0f};
        grades[g].DrawAtWithDepth(&at, &one, 0.0f, kDepth, kLayer, 1.0f);
    }
    const plat::math::Vec2 arrowAt{960.0f, 100.0f}, leaderAt{760.0f, 380.0f}, one{1.0f, 1.0f};
    arrow.DrawAtWithDepth(&arrowAt, &one, 0.0f, kDepth, kLayer, 1.0f);
    leader.DrawAtWithDepth(&leaderAt, &one, 0.0f, kDepth, kLayer, 1.0f);
    prompt.Draw(60.0f, 380.0f, kDepth, kLayer, 255);
    const gpu::Image frame = DrawFrame();

    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 30, 30, 380, 100), kReferences / "team-buttons.png", 6));
    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 0, 170, 420, 200), kReferences / "skill-group.png", 6));
    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 420, 50, 320, 220), kReferences / "grade-buttons.png", 6));
    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 724, 60, 552, 500), kReferences / "arrows-leader.png", 6));
    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 60, 380, 520, 287), kReferences / "prompt.png", 6));
}

TEST_F(TeamSelectWidgetsScreenshot, ThePromptSplitsAtItsTagAndCentresTheLine)
{
    KeyEntryPrompt prompt;
    prompt.Setup(KeyEntryPrompt::kBoxWidth, KeyEntryPrompt::kBoxHeight);
    EXPECT_EQ(std::u16string(prompt.GetTextBefore()), u"Press ");
    EXPECT_EQ(std::u16string(prompt.GetTextAfter()), u" to join");
    EXPECT_STREQ(prompt.GetGlyphTag(), "^mSouth_S;");
    FontDrawRequest request;
    request.Init();
    request.fontHandle = 0xFFFF;
    const float before = MeasureFontText(u"Press ", request, 0), after = MeasureFontText(u" to join", request, 0);
    EXPECT_GT(prompt.GetGlyphWidth(), 0.0f);
    EXPECT_FLOAT_EQ(prompt.GetOverlap(), MeasureFontText(u"s", request, 0)) << "the character before the last";
    EXPECT_FLOAT_EQ(prompt.GetTotalWidth(), prompt.GetGlyphWidth() + before - prompt.GetOverlap() + after);

    // Without the tag the text is drawn whole, without a glyph and without overlap; long
    // texts keep 31 characters.
    struct Case {
        const char* text;
        const char16_t* before;
        const char16_t* after;
        const char* tag;
        bool overlap;
    };
    const Case cases[] = {
        {"Press a button", u"Press a button", u"", "", false},
        {"No ^ semicolon", u"No ^ semicolon", u"", "", false},
        {"A^mSouth_S;B", u"A", u"B", "^mSouth_S;", false},
        {"^mSouth_S; first", u"", u" first", "^mSouth_S;", false},
        {"0123456789012345678901234567890123456789^mX;", u"0123456789012345678901234567890", u"", "^mX;", true},
        {"x^mAVeryLongGlyphName;y", u"x", u"y", "^mAVeryLongGlyp", false},
    };
    for (const Case& c : cases) {
        LoadTexts((std::string("GB_PushKeyEntry\n") + c.text + "\n").c_str());
        KeyEntryPrompt p;
        p.Setup(100.0f, 50.0f);
        EXPECT_EQ(std::u16string(p.GetTextBefore()), std::u16string(c.before)) << c.text;
        EXPECT_EQ(std::u16string(p.GetTextAfter()), std::u16string(c.after)) << c.text;
        EXPECT_STREQ(p.GetGlyphTag(), c.tag) << c.text;
        EXPECT_EQ(p.GetOverlap() > 0.0f, c.overlap) << c.text;
        if (!*c.tag) {
            EXPECT_EQ(p.GetGlyphWidth(), 0.0f) << c.text;
        }
    }
    LoadTexts(kTexts);
}

// The topmost and bottommost rows holding a white (text) pixel inside a column range.
std::pair<int32_t, int32_t> WhiteRows(const gpu::Image& image, uint32_t x0, uint32_t x1)
{
    int32_t top = -1, bottom = -1;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = x0; x < x1 && x < image.width; ++x)
            if (image.Pixel(x, y) == 0xFFFFFFFFu) {
                if (top < 0)
                    top = int32_t(y);
                bottom = int32_t(y);
            }
    return {top, bottom};
}

TEST_F(TeamSelectWidgetsScreenshot, ThePromptIsCentredAndKoreanTextSitsLower)
{
    KeyEntryPrompt prompt;
    prompt.Setup(KeyEntryPrompt::kBoxWidth, KeyEntryPrompt::kBoxHeight);
    const float left = 60.0f + (KeyEntryPrompt::kBoxWidth - prompt.GetTotalWidth()) * 0.5f;
    FontDrawRequest request;
    request.Init();
    request.fontHandle = 0xFFFF;
    const float before = MeasureFontText(u"Press ", request, 0);
    // Columns of the text before the glyph, in target pixels.
    const uint32_t x0 = uint32_t(left * 1.5f) + 1, x1 = uint32_t((left + before - prompt.GetOverlap()) * 1.5f) - 1;

    CSaveDataManager::GetInstance()->GetSystemData()->options[16] = 1;
    prompt.Draw(60.0f, 380.0f, kDepth, kLayer, 255);
    const gpu::Image plain = DrawFrame();
    const auto [top, bottom] = WhiteRows(plain, x0, x1);
    ASSERT_GE(top, 0) << "the text shows";
    const float expectedTop = 380.0f + (KeyEntryPrompt::kBoxHeight - prompt.GetLineHeight()) * 0.5f;
    EXPECT_NEAR(float(top) / 1.5f, expectedTop, 12.0f) << "the line sits in the middle of the box";
    EXPECT_EQ(WhiteRows(plain, 0, uint32_t(left * 1.5f) - 1).first, -1) << "nothing left of the centred line";

    CSaveDataManager::GetInstance()->GetSystemData()->options[16] = 3;
    ClearScreen(0, 0, kBackground, 0x1000000);
    prompt.Draw(60.0f, 380.0f, kDepth, kLayer, 255);
    const gpu::Image korean = DrawFrame();
    EXPECT_EQ(WhiteRows(korean, x0, x1).first, top + 3) << "2 units lower";

    // Alpha 0 draws nothing.
    ClearScreen(0, 0, kBackground, 0x1000000);
    prompt.Draw(60.0f, 380.0f, kDepth, kLayer, 0);
    EXPECT_EQ(WhiteRows(DrawFrame(), 0, 1920).first, -1);
}

} // namespace
