// The lobby's menu, player list and data-code windows as the consumer layer installs them:
// the lobby work on its fakes of keys and sounds, in its lobby flow kind, opening and
// closing windows of the real popup pool (handed-back windows go free the next frame, as
// the static pool's host gives them back).
#include <gtest/gtest.h>

#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"
#include "TZSrc/Scene/Lobby/LobbyFakes.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace {

using lobby_test::FakeLobbyServices;
using lobby_test::LobbyFixture;
using Scene::Common::UI::CmnPopupWindow;
using Scene::Common::UI::GetPopupWindow;
using W = LobbyWork;

class LobbyPoolWindowsTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        Scene::Common::UI::ResetPopupWindowPool();
        SetLobbyWindows(&legacy_windows::PoolLobbyWindowsInstance());
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            for (int32_t r = 0; r < CmnPopupWindow::kMaxItems; ++r) {
                GetPopupWindow(i)->GetItem(r).id = 0;
                GetPopupWindow(i)->GetItem(r).label[0] = '\0';
            }
        Scene::Common::UI::ResetPopupWindowPool();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        ResetStaticWindowWork();
        LobbyFixture::TearDown();
    }
    // One frame with a key tapped (-1 none) on the real pool: the services see its windows
    // and their close closes them.
    void PoolFrame(int32_t key = -1)
    {
        services.popupShowing = FindActivePopupWindow() >= 0;
        const int32_t closes = services.closeAll;
        Frames(1, [key](FakeLobbyServices& s) {
            if (key >= 0)
                s.Tap(key);
        });
        if (services.closeAll != closes)
            ClosePopupWindows();
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            if (GetPopupWindow(i)->IsHandedBack() || GetPopupWindow(i)->IsDropped())
                GetPopupWindow(i)->SetState(CmnPopupWindow::kStateFree);
    }
    void PoolFrames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            PoolFrame();
    }
};

TEST_F(LobbyPoolWindowsTest, TheMenuOpensAndClosesAndItsPlayerListEntryOpensThePlayerList)
{
    AddOwn(0, 960, 1700);
    Work().Start();
    Work().inputDelay = 0;
    testing::internal::CaptureStderr();
    PoolFrame(W::kKeyMenu);
    PoolFrame();
    CmnPopupWindow* menu = legacy_windows::FindOpenWindow("LobbyMatchPauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetItemCount(), 7) << "not seated: character, stage and music rows";
    EXPECT_EQ(Work().windowOpened, 1);
    // Close closes it.
    for (int32_t i = 0; i < 6; ++i) {
        PoolFrames(4);
        PoolFrame(W::kKeyDown);
    }
    PoolFrames(4);
    ASSERT_EQ(menu->GetCursorItemId(), W::kItemClose);
    PoolFrame(W::kKeyDecide);
    EXPECT_EQ(Work().lobbyMenuMode, 0);
    EXPECT_EQ(FindActivePopupWindow(), -1);
    // Reopened, four rows down is the player list.
    PoolFrames(12);
    PoolFrame(W::kKeyMenu);
    PoolFrame();
    menu = legacy_windows::FindOpenWindow("LobbyMatchPauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetCursor(), 0) << "a fresh window";
    for (int32_t i = 0; i < 4; ++i) {
        PoolFrames(4);
        PoolFrame(W::kKeyDown);
    }
    PoolFrames(4);
    ASSERT_EQ(menu->GetCursorItemId(), W::kItemPlayerList);
    PoolFrame(W::kKeyDecide);
    EXPECT_EQ(Work().playerListMode, 1);
    // The menu goes, then (after its delay) the list opens in the pool.
    PoolFrames(24);
    EXPECT_EQ(legacy_windows::FindOpenWindow("LobbyMatchPauseMenu"), nullptr);
    CmnPopupWindow* list = legacy_windows::FindOpenWindow("NetworkPlayerListWindow");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRows(), 8);
    // Cancel leaves the list.
    PoolFrame(W::kKeyCancel);
    EXPECT_EQ(Work().playerListMode, 0);
    EXPECT_EQ(FindActivePopupWindow(), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("is not built yet"), std::string::npos) << err;
}

TEST_F(LobbyPoolWindowsTest, TheSeatedMenuAndTheDataCodeWindow)
{
    ILobbyWindows& pool = GetLobbyWindows();
    pool.OpenLobbyMenu(true);
    CmnPopupWindow* menu = legacy_windows::FindOpenWindow("LobbyMatchPauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetItemCount(), 4) << "seated, no rank entry offered";
    pool.OpenDCodeWindow();
    EXPECT_NE(legacy_windows::FindOpenWindow("DCodeWindow"), nullptr);
    ClosePopupWindows();
    pool.CloseAll();
    EXPECT_EQ(FindActivePopupWindow(), -1);
}

TEST_F(LobbyPoolWindowsTest, AMemberRowOpensThePlayerCardWhosePagesTurnUntilCancelHidesIt)
{
    AddOwn(0, 960, 1700);
    AddMember(1, 1000, 1700, 0x2222);
    Work().Start();
    Work().inputDelay = 0;
    const PlayerInfoRequest& request = GetStaticWindowWork().playerInfo;
    PoolFrame();
    PoolFrame(W::kKeyMemberList);
    PoolFrames(10);
    PoolFrame(W::kKeyDown);
    PoolFrames(10);
    PoolFrame(W::kKeyDecide);
    ASSERT_TRUE(request.IsOpen());
    const LobbyMemberRow& row = Work().memberRows[Work().memberCursor];
    EXPECT_EQ(request.GetTarget().ToU64(), (uint64_t(row.userHigh) << 32) | row.userLow);
    EXPECT_NE(request.GetTarget().ToU64(), 0u);
    ASSERT_NE(legacy_windows::FindOpenWindow("PlayerInfoWindow"), nullptr);
    ILobbyWindows& pool = GetLobbyWindows();
    EXPECT_TRUE(pool.IsPlayerCardShown());
    EXPECT_TRUE(pool.IsInstalled(ILobbyWindows::kPlayerCard));
    // Left from page 0 wraps to 4, right from 4 back to 0 (once the opening's delay is over).
    PoolFrames(60);
    EXPECT_NE(legacy_windows::FindOpenWindow("DCodeWindow"), nullptr) << "the card's frame";
    struct Turn {
        int32_t key, page;
    } const turns[] = {{W::kKeyLeft, 4}, {W::kKeyRight, 0}, {W::kKeyRight, 1}, {W::kKeyLeft, 0}};
    for (const Turn& t : turns) {
        PoolFrames(20);
        PoolFrame(t.key);
        EXPECT_EQ(pool.GetPlayerCardPageKind(), t.page);
    }
    // Scrolling stays within the page's count: the statistics have seven positions.
    pool.TurnPlayerCardPage(-1);
    pool.TurnPlayerCardPage(-1);
    ASSERT_EQ(request.GetPage(), 3);
    for (int32_t i = 0; i < 9; ++i)
        pool.ScrollPlayerCard(1);
    EXPECT_EQ(request.GetScroll(), 6);
    pool.ScrollPlayerCard(-1);
    EXPECT_EQ(request.GetScroll(), 5);
    PoolFrames(20);
    PoolFrame(W::kKeyCancel);
    EXPECT_FALSE(request.IsOpen());
    EXPECT_FALSE(pool.IsPlayerCardShown());
    EXPECT_EQ(legacy_windows::FindOpenWindow("PlayerInfoWindow"), nullptr);
    EXPECT_EQ(FindActivePopupWindow(), -1) << "the card's frame goes with it";
}

} // namespace
