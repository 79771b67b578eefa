// The lobby's menu, player list and data-code windows as the consumer layer installs them:
// the lobby work on its fakes of keys and sounds, in its lobby flow kind, opening and
// closing windows of the real popup pool (handed-back windows go free the next frame, as
// the static pool's host gives them back).
#include <gtest/gtest.h>

#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"
#include "TZSrc/Scene/Lobby/LobbyFakes.h"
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

} // namespace
