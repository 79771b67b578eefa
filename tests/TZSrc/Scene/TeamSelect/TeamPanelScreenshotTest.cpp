// The team panels on the OpenGL device with the test content set: the characters, their
// images, actions and status from the content's tables and archives, the team window's and
// icon packages registered as the screen registers them. Four panels in the states a local
// match goes through (open with the entry prompt, choosing a team, a computer team in its
// grade menu, a decided computer team with its grade plate), then one panel's pages (member
// info with the skill buttons, the skill detail, the leader's abilities), each compared with
// a reviewed reference; and the detail page's scrolling name line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "platform/Input.h"
#include "content/PackageWriter.h"
#include "TeamSelectScreenSuite.h"
#include "TeamSelectTestSupport.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/OutGameFigureFiles.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::TeamSelect::UI;
using Panel = game_TeamPanel;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/TeamSelect/reference";
constexpr uint32_t kBackground = 0xFF203040u;
constexpr int32_t kLayer = 140;
constexpr float kDepth = 0.5f;
constexpr float kPanelX[4] = {28.000013f, 28.000013f, 732.00037f, 732.00037f};
constexpr float kPanelY[4] = {59.33336f, 328.6668f, 59.33336f, 328.6668f};

namespace pi = plat::input;

using Pads = teamselect_test::HeadlessPads;

// The suite's texts: loaded once, put back by every test that loads others.
const std::string kTexts =
    "GB_PushKeyEntry\nPress ^mSouth_S; to join\nAI_Grade_Weak\nWeak\nAI_Grade_Normal\nNormal\n"
    "AI_Grade_Strong\nStrong\nAI_Grade_Crazy\nCrazy\nGB_Random\nRandom\nGB_Skill\nSkill\n"
    "GB_Ability\nAbility\nKIV_Run\nRun\nKIV_Skill\nSkill\nCharaSelect_NameAMBER\nAmber\n"
    "RunSkill_amber\nSpeed thief\nRunSkill_amber_Detail\nTakes some speed from the runner ahead.\n";

class TeamPanelScreenshot : public teamselect_test::TeamSelectScreenSuite {
protected:
    static void SetUpTestSuite()
    {
        StartSuite(kTexts.c_str(), {{"data/common/teamwindow/teamwindow.pac", "teamwindow.pac"},
                                    {"data/common/skillicon/skillicon.pac", "skillicon.pac"},
                                    {"data/common/statusicon/statusicon.pac", "statusicon.pac"},
                                    {"data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac"}});
    }
    void SetUp() override
    {
        TeamSelectScreenSuite::SetUp();
        // The figures' palettes go into dynamic lists of the device.
        UseDeviceTextureLists();
        saved = std::make_unique<CharaDataTable>(*GetCharaDataTable());
        savedGrade = GetSystemData()->options[0];
        GetSystemData()->options[0] = 1;
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        TeamNameTable::GetInstance()->Build();
        // Only the characters the pictures show get their images (each image is a texture
        // list of its own).
        test_support::BuildOutGameFigures(images, status, characters, Shown);
        for (int32_t i = 0; i < 4; ++i) {
            panels[i] = std::make_unique<Panel>();
            panels[i]->Setup(i, &characters, false);
            panels[i]->SetPosition(kPanelX[i], kPanelY[i]);
        }
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        for (auto& panel : panels)
            if (panel)
                panel->ReleaseCursors();
        characters.Destroy();
        images.Destroy();
        status.Destroy();
        test_support::FreeOutGameFigureFiles();
        GetSystemData()->options[0] = savedGrade;
        *GetCharaDataTable() = *saved;
        TeamNameTable::GetInstance()->Build();
        TeamSelectScreenSuite::TearDown();
    }
    // The entries of the characters of built-in teams 2 and 3 and of amber.
    static std::vector<uint8_t> Shown(const std::vector<uint8_t>& archive)
    {
        QX_CPackage package;
        EXPECT_TRUE(package.Open(archive.data(), archive.size(), "out-game archive", nullptr));
        std::vector<content_tools::PackageEntry> entries;
        for (int32_t id : {0, 2, 16, 72, 12, 6, 89, 82, 43, 7, 8}) {
            const std::string code = GetCharaDataTable()->GetRecord(id)->code;
            for (const char* suffix : {"_img.pac", "_pal.pac"}) {
                const QX_CPackage::SearchResult found = package.SearchFile((code + suffix).c_str());
                if (found.found)
                    entries.push_back({code + suffix, std::vector<uint8_t>(package.GetFileData(found.index),
                                                                           package.GetFileData(found.index) +
                                                                               package.GetFileSize(found.index))});
            }
        }
        std::vector<uint8_t> out;
        EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, nullptr));
        return out;
    }
    // Panel i shows built-in team t.
    void Show(int32_t i, int32_t t)
    {
        const TeamNameRecord* team = TeamNameTable::GetInstance()->GetTeam(t);
        ASSERT_NE(team, nullptr);
        panels[i]->SetTeamName(team->name.c_str());
        for (int32_t m = 0; m < Panel::kMembers; ++m)
            panels[i]->SetMember(m, team->members[m]);
    }
    void Run(int32_t frames)
    {
        for (int32_t f = 0; f < frames; ++f) {
            characters.UpdateAll();
            for (auto& panel : panels)
                panel->UpdateWidgets();
        }
    }
    gpu::Image DrawAll()
    {
        for (int32_t i = 0; i < 4; ++i)
            panels[i]->Draw(kPanelX[i], kPanelY[i], kDepth, kLayer);
        return DrawFrame();
    }

    std::unique_ptr<CharaDataTable> saved;
    int32_t savedGrade = 0;
    CharaImageSet images;
    CharaStatusTable status;
    TeamCharacterSet characters;
    std::unique_ptr<Panel> panels[4];
};

TEST_F(TeamPanelScreenshot, OpenChoosingGradeMenuAndDecided)
{
    // Panel 0 stays open. Panel 1 chooses team 2; panel 2 is a computer team in its grade
    // menu; panel 3 a decided computer team at Crazy.
    Show(1, 2);
    panels[1]->Join(1, false);
    Show(2, 1);
    panels[2]->Join(0, true);
    Show(3, 3);
    panels[3]->Join(0, true);
    panels[3]->Decide();
    {
        // The grade menu opened with pad 0's decide, the cursor one up (Strong).
        Pads pads;
        for (uint16_t held : {uint16_t(0), uint16_t(pi::kPadA), uint16_t(0), uint16_t(pi::kPadDpadUp), uint16_t(0)}) {
            pads.Frame(held);
            panels[2]->UpdateInput();
        }
    }
    ASSERT_EQ(panels[2]->GetSubState(), Panel::kSubGradeMenu);
    EXPECT_EQ(panels[2]->GetGradeCursorItem(), 2);
    Run(20);
    const gpu::Image frame = DrawAll();
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / "panels.png", 6));
}

} // namespace

namespace {

TEST_F(TeamPanelScreenshot, TheLeadersAbilitiesTheMemberInfoAndASkillsDetail)
{
    Show(0, 0);
    panels[0]->Join(0, false);
    Pads pads;
    // Each step: a press, then a quiet frame; the panel reads its pad.
    const auto press = [&](uint16_t held) {
        for (uint16_t b : {held, uint16_t(0)}) {
            pads.Frame(b);
            panels[0]->UpdateInput();
        }
    };
    struct Page {
        uint16_t press;
        int32_t subState;
        const char* reference;
    };
    const Page pages[] = {
        {uint16_t(pi::kPadX), Panel::kSubLeaderAbility, "panel-ability.png"},
        {uint16_t(pi::kPadRightShoulder), Panel::kSubMemberInfo, "panel-member.png"},
        {uint16_t(pi::kPadX), Panel::kSubSkillCursor, "panel-skills.png"},
        {uint16_t(pi::kPadA), Panel::kSubSkillDetail, "panel-detail.png"},
    };
    pads.Frame(0);
    for (const Page& page : pages) {
        press(page.press);
        ASSERT_EQ(panels[0]->GetSubState(), page.subState) << page.reference;
        Run(30);
        ClearScreen(0, 0, kBackground, 0x1000000);
        panels[0]->Draw(kPanelX[0], kPanelY[0], kDepth, kLayer);
        const gpu::Image frame = DrawFrame();
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::CropImage(frame, 0, 60, 840, 460), kReferences / page.reference, 6))
            << page.reference;
    }
}

} // namespace

namespace {

// The skill detail page's name line: a name wider than its clip waits 120 frames, scrolls by
// its step to its end, stays there 120 frames and starts again; a name that fits stays.
TEST_F(TeamPanelScreenshot, ALongSkillNameScrollsWaitsAndStartsAgain)
{
    Show(0, 0);
    panels[0]->Join(0, false);
    Pads pads;
    const auto step = [&](uint16_t held = 0) {
        pads.Frame(held);
        panels[0]->UpdateInput();
    };
    struct Case {
        const char* name;
        bool scrolls;
    };
    const Case cases[] = {{"Speed thief", false},
                          {"A very long name for the speed thief skill of this character", true}};
    for (const Case& c : cases) {
        LoadTexts((kTexts + "RunSkill_amber\n" + c.name + "\n").c_str());
        // Detail, tab to the members, the skill cursor and the skill's detail.
        for (uint16_t key : {uint16_t(pi::kPadX), uint16_t(pi::kPadRightShoulder), uint16_t(pi::kPadX),
                             uint16_t(pi::kPadA)}) {
            step(key);
            step();
        }
        ASSERT_EQ(panels[0]->GetSubState(), Panel::kSubSkillDetail) << c.name;
        Panel& panel = *panels[0];
        const float max = panel.GetMarqueeMax();
        EXPECT_EQ(max > 0.0f, c.scrolls) << c.name;
        // The first quiet frame went by with the last press.
        for (int32_t f = 1; f < 120; ++f)
            step();
        EXPECT_EQ(panel.GetMarqueeOffset(), 0.0f) << c.name;
        if (!c.scrolls) {
            for (int32_t f = 0; f < 400; ++f)
                step();
            EXPECT_EQ(panel.GetMarqueeOffset(), 0.0f) << c.name;
        } else {
            step();
            EXPECT_FLOAT_EQ(panel.GetMarqueeOffset(), Panel::kMarqueeStep);
            int32_t frames = 1;
            while (panel.GetMarqueeOffset() < max && frames < 2000) {
                step();
                ++frames;
            }
            EXPECT_EQ(frames, int32_t(std::ceil(max / Panel::kMarqueeStep))) << "one step a frame";
            const float end = panel.GetMarqueeOffset();
            for (int32_t f = 0; f < 120; ++f)
                step();
            EXPECT_EQ(panel.GetMarqueeOffset(), end) << "it stays at the end";
            step();
            EXPECT_EQ(panel.GetMarqueeOffset(), 0.0f) << "and starts again";
        }
        // Back to the overview for the next case.
        for (int32_t k = 0; k < 3; ++k) {
            step(uint16_t(pi::kPadB));
            step();
        }
        ASSERT_EQ(panel.GetSubState(), Panel::kSubOverview) << c.name;
    }
    LoadTexts(kTexts.c_str());
}

} // namespace
