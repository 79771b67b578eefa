// The room lobby's widgets drawn on OpenGL from the test content's room match images (the
// scene's image archive and its English language archive) and the resident images, with the
// English texts (the test glyphs show a text as blocks of its colour): the member list with
// two members, a reserve and an empty slot; one member panel on its own; the stock message
// list; two balloons, one with the pinned ready line; the log expanded; the start banner in
// place; the header with the UI guide and the member count. Each compared with a reviewed
// reference at a quarter of its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyBars.h"
#include "TZSrc/Scene/Roommatch/RoomStockMessages.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchLog.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerList.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerMessage.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "support/FakeNetworkServer.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

// A namespace of its own: the folder's tests are compiled as one unit.
namespace room_lobby_screenshot_test {
namespace {

namespace fs = std::filesystem;
using namespace Scene::RoomMatch::UI;

std::string ReadSource(const char* path)
{
    std::ifstream file(test_support::SourceDir() + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class RoomLobbyScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        const std::string texts = ReadSource("/content/test/src/localize/eng.txt") + "\n" +
                                  ReadSource("/content/test/src/localize/eng/roompopups.txt") + "\n" +
                                  ReadSource("/content/test/src/localize/eng/roomlobby.txt");
        LoadTexts(texts.c_str());
        // The consumer layer's fonts draw the players' names.
        InstallConsumerLayer();
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/roommatch_simg.pac");
        RegisterArchiveImages("data/ETC/roommatch_simg_lang/roommatch_simg_eng.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        if (Started())
            UninstallConsumerLayer();
        GameTextSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        UseDeviceTextureLists();
        ctrl.Bind(&session, nullptr, &server);
        SetNetworkCtrl(&ctrl);
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
    }
    void TearDown() override
    {
        SetNetworkCtrl(nullptr);
        GameTextSuite::TearDown();
    }
    void Expect(const char* reference)
    {
        const plat::gpu::Image frame = DrawFrame();
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::QuarterImage(frame),
            fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Roommatch/reference" / reference, 6));
    }
    static PlayerInfoRecord Member(int32_t slot, const char16_t* name, int64_t fans, const int32_t* places,
                                   bool list)
    {
        PlayerInfoRecord r;
        r.slot = slot;
        r.name = name;
        r.fans = fans;
        r.titleId = 0x8000;
        r.places = places;
        r.nameBand = list ? 1 : 0;
        return r;
    }

    NetSession session;
    test_support::FakeNetworkServer server;
    GAME_CNetworkCtrl ctrl;
};

TEST_F(RoomLobbyScreenshot, TheMemberListWithTwoMembersAReserveAndAnEmptySlot)
{
    NetMemberBlock& b = session.memberBlock;
    b.state = NetMemberBlock::kInSession;
    b.header.bytes[1] = 2; // two friend slots, one taken
    b.privateCount = 1;
    b.leader = 0;
    b.myself = 0;
    b.slots[0].inUse = 1;
    b.slots[0].param.userId = 0x100;
    b.slots[0].host.flags = kMemberSessionHost;
    const std::u16string host = u"Host";
    std::copy(host.begin(), host.end(), b.slots[0].param.name);
    b.slots[1].inUse = 1;
    b.slots[1].param.userId = 0x200;
    b.slots[1].host.flags = kMemberPrivate;
    Scene::Common::Online::ProfileFields own;
    own.changeTime = 1;
    own.amount = 1234;
    Scene::Common::Online::WriteProfileBlock(session.lobbyInfo.ownProfile, own);

    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    for (int32_t f = 0; f < 12; ++f)
        list.UpdateTree();
    // The guest's connection stands in as up: its card is set as the list sets it.
    const int32_t places[4] = {3, 1, 0, 2};
    PlayerInfoRecord guest = Member(1, u"Guest", 56, places, false);
    guest.reserved = true;
    list.Panel(1).Setup(guest);
    list.Panel(1).ApplyListLayout();
    list.Panel(1).ShowCard();
    list.Draw(0.0f, 143);
    Expect("room-member-list.png");
}

TEST_F(RoomLobbyScreenshot, OneMemberPanelOnItsOwn)
{
    const int32_t places[4] = {12, 1000, 4, 0};
    game_RoomMatchPlayerInfo panel;
    panel.Setup(Member(2, u"Standing", 987654, places, false));
    panel.Draw(0.0f, 143, false);
    Expect("room-member-panel.png");
}

TEST_F(RoomLobbyScreenshot, TheStockMessageList)
{
    game_RoomMatchMessageListBg list;
    list.Build();
    list.SetActive(true);
    list.List().SetCursor(2, false);
    list.UpdateTree();
    list.Draw(0.0f, 143);
    Expect("room-stock-messages.png");
}

TEST_F(RoomLobbyScreenshot, TwoBalloonsOneWithThePinnedReadyLine)
{
    game_RoomMatchPlayerMessage left, right;
    left.Build(0, u"Host");
    left.Push("Online_Msg_04", nullptr, false);
    left.Push("Online_Msg_20", nullptr, false);
    right.Build(1, u"Guest");
    right.Push("Online_Room_PreOK", nullptr, true);
    right.Push("Online_Msg_62", nullptr, false);
    left.UpdateTree();
    right.UpdateTree();
    left.Draw(380.0f, 400.0f, 0.0f, 140);
    right.Draw(900.0f, 400.0f, 0.0f, 140);
    Expect("room-balloons.png");
}

TEST_F(RoomLobbyScreenshot, TheLogExpanded)
{
    game_RoomMatchLog log;
    log.Build();
    log.AddLine("Online_Room_RuleChange", nullptr, 0xFFFFFFFFu);
    const uint32_t colours[2] = {0xFF76C80Cu, 0xFF3296DDu};
    for (int32_t i = 0; i < 8; ++i)
        log.AddLine(i % 2 ? "Online_Msg_21" : "Online_Msg_05", i % 2 ? u"Guest" : u"Host", colours[i % 2]);
    log.Expand();
    for (int32_t f = 0; f < 6; ++f)
        log.UpdateTree();
    ASSERT_EQ(log.GetState(), game_RoomMatchLog::kExpanded);
    log.Draw(0.0f, 143);
    Expect("room-log-expanded.png");
}

TEST_F(RoomLobbyScreenshot, TheStartBannerInPlace)
{
    game_RoomMatchActionBg banner;
    banner.Build();
    banner.Show();
    for (int32_t f = 0; f < 9; ++f)
        banner.UpdateTree();
    ASSERT_EQ(banner.GetState(), game_RoomMatchActionBg::kShown);
    banner.Draw(0.0f, 143);
    Expect("room-start-banner.png");
}

TEST_F(RoomLobbyScreenshot, TheHeaderWithTheUIGuideAndTheMemberCount)
{
    game_RoomMatrchHeaderBg header;
    header.Setup(u"Evening Room");
    game_RoomMatchUIOnOffGuide guide;
    guide.Setup();
    game_RoomMatchPlayerNum count;
    count.Build();
    count.SetCounts(3, 2, 1, 2);
    guide.Draw(0.0f, 140);
    header.Draw(0.0f, 141);
    count.Draw(0.0f, 143);
    Expect("room-header-guide.png");
}

} // namespace
} // namespace room_lobby_screenshot_test
