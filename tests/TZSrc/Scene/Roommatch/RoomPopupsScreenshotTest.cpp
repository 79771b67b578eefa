// The room popups drawn on OpenGL from the test content set's images and texts: the rule
// popup of a host with one game and the cursor on a rule row, the same room seen by a
// guest with the focus on the battle format, and the room info popup on its purpose row.
// Each compared with a reviewed reference at a quarter of its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Roommatch/RoomInfoWindow.h"
#include "TZSrc/Scene/Roommatch/RoomRuleWindow.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Scene::RoomRule::UI;

std::string ReadText(const std::string& path)
{
    std::ifstream file(test_support::SourceDir() + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class RoomPopupsScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        const std::string texts = ReadText("/content/test/src/localize/eng.txt") + "\n" +
                                  ReadText("/content/test/src/localize/eng/roompopups.txt");
        LoadTexts(texts.c_str());
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/localmatchmenu_simg.pac");
        // The host and member plates, the colour band, the fan plates and icon.
        RegisterArchiveImages("data/common/teamwindow/teamwindow.pac", {}, "teamwindow.pac");
        // The archives' images are the whole suite's.
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        UseDeviceTextureLists();
    }
    void TearDown() override
    {
        GameTextSuite::TearDown();
    }
    plat::gpu::Image Draw(RoomRuleWindowUI& ui)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
        ui.DrawUI(kX, kY, 1.0f);
        return DrawFrame();
    }
    static fs::path Reference(const char* name)
    {
        return fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Roommatch/reference" / name;
    }
    static constexpr float kX = 640.0f, kY = 215.0f;
};

TEST_F(RoomPopupsScreenshot, TheRulePopupOfAHostWithOneGameOnARuleRow)
{
    RoomRuleWindowUI ui;
    ui.BuildUI(RoomRuleRecord{2, {4, 4, 0, 1, 1, 3}, true}, kX, kY, false);
    ui.opened = 1;
    ui.focus = RoomRuleWindowUI::kFocusLower;
    ui.SetRowsInactive(false);
    ui.List(1).SetCursor(1, false);
    ui.SelectCursorRows(true);
    for (int32_t i = 0; i < 30; ++i)
        ui.Update();
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(Draw(ui)), Reference("room-rules-host.png"), 6));
}

TEST_F(RoomPopupsScreenshot, TheSameRoomSeenByAGuestOnTheBattleFormat)
{
    RoomRuleWindowUI ui;
    ui.BuildUI(RoomRuleRecord{2, {4, 4, 0, 1, 1, 3}, false}, kX, kY, false);
    ui.opened = 1;
    ui.topFocus.SetFocused(true);
    ui.topArrows.Select(true);
    ui.SetRowsInactive(true);
    for (int32_t i = 0; i < 30; ++i)
        ui.Update();
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(Draw(ui)), Reference("room-rules-guest.png"), 6));
}

TEST_F(RoomPopupsScreenshot, TheRoomInfoPopupOnItsPurposeRow)
{
    Scene::RoomInfo::UI::RoomInfoWindowUI ui;
    const Scene::RoomInfo::UI::RoomInfoRecord room{0x3000, true, false, 1, 3, 12345, 1, u"Host"};
    ui.Build(room, Scene::RoomInfo::UI::RoomInfoWindowUI::kWindowWidth,
             Scene::RoomInfo::UI::RoomInfoWindowUI::kWindowHeight);
    ui.List().SetCurrentSelected(true);
    for (int32_t i = 0; i < 30; ++i)
        ui.Update();
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
    ui.DrawUI(640.0f, 230.0f, 1.0f);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawFrame()), Reference("room-info.png"), 6));
}

} // namespace
