// The static window work: one record behind the popup pool, the guide display slots and the
// loading indicator; its reset, the hand-back of every window, and the player-information
// request seen through the lobby state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

namespace {

using Scene::Common::UI::CmnPopupWindow;

// Runs its checks on the one shared record that GetStaticWindowWork returns, reaching the same
// parts a second way through the free functions for popups, guide slots and the loading indicator.
// Because that record and the NetworkFlow state outlive a test, SetUp empties the popup pool first
// and TearDown puts back the pool, the record's words and a default flow state. The tests write
// fields directly to set up a state, call one function and read the fields back. The value track
// test at the end stands apart: it uses no fixture and works on an object of its own.
class StaticWindowWorkTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Common::UI::ResetPopupWindowPool(); }
    void TearDown() override
    {
        Scene::Common::UI::ResetPopupWindowPool();
        ResetStaticWindowWork();
        NetworkFlow::GetInstance() = NetworkFlow::State();
    }
};

TEST_F(StaticWindowWorkTest, PoolSlotsAndIndicatorAreTheWorksOwnParts)
{
    StaticWindowWork& work = GetStaticWindowWork();
    for (int32_t i = 0; i < StaticWindowWork::kWindowCount; ++i)
        EXPECT_EQ(Scene::Common::UI::GetPopupWindow(i), work.GetWindow(i)) << "window " << i;
    // These lie just below the range, just past its end and far outside it; both lookups must
    // answer null instead of indexing.
    for (int32_t i : {-1, 4, 100}) {
        EXPECT_EQ(Scene::Common::UI::GetPopupWindow(i), nullptr) << i;
        EXPECT_EQ(work.GetWindow(i), nullptr) << i;
    }
    EXPECT_EQ(GetGuideDisplaySlot(0), &work.messageSlot);
    EXPECT_EQ(GetGuideDisplaySlot(1), &work.noticeSlot);
    EXPECT_EQ(GetGuideDisplaySlot(2), nullptr);
    EXPECT_EQ(&Scene::Common::UI::GetStaticLoadingUI(), &work.GetLoadingUI());
}

TEST_F(StaticWindowWorkTest, AFreshRecordHasFourFreeWindowsAndTheResetWords)
{
    // A local record shows what construction alone gives, with no reset call and no traces of
    // other tests.
    StaticWindowWork work;
    for (int32_t i = 0; i < StaticWindowWork::kWindowCount; ++i) {
        EXPECT_TRUE(work.GetWindow(i)->IsFree()) << i;
        EXPECT_EQ(work.GetWindow(i)->GetResource(), -1) << i;
    }
    EXPECT_EQ(work.ownData, 0);
    EXPECT_EQ(work.noticeSlot.on, 0);
    EXPECT_EQ(work.messageSlot.text, nullptr);
    // This word rests at 1, not 0, so clearing the record to zeros would not give its reset state.
    EXPECT_EQ(work.hostWords[1], 1);
    EXPECT_EQ(work.GetPopupLayer(), 254);
    EXPECT_FALSE(work.playerInfo.IsOpen());
    // The windows are held per record, so a second record must not hand out the shared record's
    // windows.
    EXPECT_NE(work.GetWindow(0), GetStaticWindowWork().GetWindow(0));
}

TEST_F(StaticWindowWorkTest, ResetClearsTheHostWordsAndClosesThePlayerInformation)
{
    StaticWindowWork& work = GetStaticWindowWork();
    // Each value checked after the reset is first moved off its reset value, so a reset that skips
    // one shows up; hostWords[1] therefore goes to 0.
    work.words[0] = work.words[2] = 7;
    work.ownData = 1;
    work.hostWords[0] = 5;
    work.hostWords[1] = 0;
    work.hostWords[2] = 9;
    work.popupLayerBase = 300;
    work.playerInfo.Open(QX_UserID::FromU64(0x1234), 1, 2);
    // Moves from page 0 to page 1, so that page 0 after the reset proves the page was put back.
    work.playerInfo.NextPage();
    ASSERT_EQ(work.GetPopupLayer(), 300);

    ResetStaticWindowWork();
    EXPECT_EQ(work.words[0], 0);
    EXPECT_EQ(work.words[2], 0);
    EXPECT_EQ(work.ownData, 0);
    EXPECT_EQ(work.hostWords[0], 0);
    EXPECT_EQ(work.hostWords[1], 1);
    EXPECT_EQ(work.hostWords[2], 0);
    EXPECT_EQ(work.GetPopupLayer(), 254);
    EXPECT_EQ(work.playerInfo.GetOpenWord(), PlayerInfoRequest::kClosed);
    EXPECT_EQ(work.playerInfo.GetPage(), 0);

    // The reset has just left this word at 1, so it is cleared again; the 1 read below can then
    // only come from SetLobbyLeaveRequest.
    work.hostWords[1] = 0;
    SetLobbyLeaveRequest();
    EXPECT_EQ(work.hostWords[1], 1);
}

TEST_F(StaticWindowWorkTest, CloseAllWindowsHandsBackEveryWindowThatIsNotFree)
{
    // The position in this list is the window number: window 0 is free, 1 opening, 2 open and 3
    // already handed back.
    const int32_t states[] = {CmnPopupWindow::kStateFree, CmnPopupWindow::kStateOpening, CmnPopupWindow::kStateOpen,
                              CmnPopupWindow::kStateHandedBack};
    for (int32_t i = 0; i < 4; ++i)
        GetStaticWindowWork().GetWindow(i)->SetState(states[i]);
    CloseAllWindows();
    // A free window has to stay free, while the other three, including the one handed back
    // beforehand, must read as dropped.
    EXPECT_TRUE(GetStaticWindowWork().GetWindow(0)->IsFree());
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_TRUE(GetStaticWindowWork().GetWindow(i)->IsDropped()) << "window " << i;
}

TEST_F(StaticWindowWorkTest, PlayerInformationPagesWrapAndCountTheirScrollPositions)
{
    PlayerInfoRequest& request = GetStaticWindowWork().playerInfo;
    request.Open(QX_UserID::FromU64(0xABCDEF0012345678ull), 3, 4);
    EXPECT_EQ(request.GetOpenWord(), PlayerInfoRequest::kOpening);
    EXPECT_TRUE(request.GetTarget().IsEqual(QX_UserID::FromU64(0xABCDEF0012345678ull)));

    EXPECT_EQ(request.GetPage(), 0);
    // There are five pages, 0 to 4: one step back from 0 lands on 4, and one step forward from 4
    // lands on 0.
    request.PrevPage();
    EXPECT_EQ(request.GetPage(), 4);
    request.NextPage();
    EXPECT_EQ(request.GetPage(), 0);

    const struct {
        int32_t page, count;
    } counts[] = {{0, 1}, {3, 7}, {4, 1}};
    for (const auto& c : counts) {
        // Ends only because NextPage wraps through all pages. Starting at page 0, the rows take no
        // step, three steps and one step.
        while (request.GetPage() != c.page)
            request.NextPage();
        EXPECT_EQ(request.GetScrollCount(), c.count) << "page " << c.page;
    }
    // Page 3 scrolls to 6 and no further.
    while (request.GetPage() != 3)
        request.NextPage();
    // Ten steps are more than the page allows: seven positions run from 0 to 6, so the last four
    // steps must change nothing.
    for (int32_t i = 0; i < 10; ++i)
        request.ScrollDown();
    EXPECT_EQ(request.GetScroll(), 6);
    request.ScrollUp();
    EXPECT_EQ(request.GetScroll(), 5);
}

TEST_F(StaticWindowWorkTest, OnlyTheFourFlowPhasesAreReported)
{
    // Phases 0, 1, 2 and 4 come back as they are; values outside the range, such as 5 and -1, come
    // back as 0.
    const struct {
        int32_t phase, reported;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        NetworkFlow::GetInstance().phase = c.phase;
        EXPECT_EQ(GetNetworkFlowPhase(), c.reported) << "phase " << c.phase;
    }
}

// Every value track of a scene object, scribbled over, reads its reset words again after the
// object's reset: two zero words, four zero blocks, then 1, -1, 0, 1, 0, -1, -1, 5.
TEST(ValueTrackTest, AResetObjectsValueTracksReadTheirResetWords)
{
    auto object = std::make_unique<GAME_CETCObjParam>();
    // A non-zero pattern makes any byte that Reset leaves alone differ from the expected track.
    std::memset(object->valueTracks, 0x5A, sizeof object->valueTracks);
    object->Reset();
    GAME_CETCObjParam::ValueTrack expected;
    // The comparison covers whole structs byte by byte, so the expected track starts from zeros
    // throughout before its tail is filled in.
    std::memset(&expected, 0, sizeof expected);
    const int32_t tail[8] = {1, -1, 0, 1, 0, -1, -1, 5};
    std::memcpy(expected.tail, tail, sizeof tail);
    for (int32_t i = 0; i < GAME_CETCObjParam::kValueTracks; ++i)
        EXPECT_EQ(std::memcmp(&object->valueTracks[i], &expected, sizeof expected), 0) << "track " << i;

    GAME_CETCObjParam::ValueTrack one;
    // Checks the single-track reset without the object around it, with another fill pattern, so
    // the result cannot depend on what was there before.
    std::memset(&one, 0xA5, sizeof one);
    ResetValueTrack(one);
    EXPECT_EQ(std::memcmp(&one, &expected, sizeof expected), 0);
}

} // namespace
