// The reward sequence: batches, the gains through the point record, the display list, the
// ranking report, the auto-save request and the popups one after the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "RewardTestSupport.h"

namespace {

using namespace Scene::Common::UI;
using rewardtest::FakeRewardPopup;
using rewardtest::PopupLog;
using Item = RewardResourceItem;

// Steps the reward sequence frame by frame against a fake popup that logs the calls it gets.
// Requests are first seen as pending, then applied together on the next update: gains go into the
// point record, a save is asked for, and a fan gain starts a ranking report. When no report is
// outstanding, the batch's resource list is shown in one popup and each character in a popup after
// it. Frame updates the sequence before the popup is shown, so a popup becomes visible at the end
// of the frame that opened it.
class RewardSequence : public rewardtest::RewardFixture {
protected:
    // The sequence owns the fake through its unique_ptr; the raw pointer is only for the tests to
    // show and close it, and is valid as long as the sequence lives.
    RewardSequence() : popup(new FakeRewardPopup(&log)), sequence(std::unique_ptr<IRewardPopup>(popup)) {}

    // One frame: the sequence, then the host shows what opened.
    void Frame()
    {
        sequence.Update();
        popup->Show();
    }
    // Frames until the sequence is idle (a popup open stays open unless closed).
    int32_t RunUntilIdle(int32_t limit = 100)
    {
        // Plays a player who closes each popup as soon as it is visible, and returns the frames
        // used. A sequence that never becomes idle stops at the limit, so callers check IsBusy
        // themselves.
        int32_t frames = 0;
        while (sequence.IsBusy() && frames < limit) {
            Frame();
            if (popup->HasLiveWindow() && popup->IsWindowShown())
                popup->Close();
            ++frames;
        }
        return frames;
    }
    // Picks the header ids out of the mixed header and item lines, keeping their order.
    std::vector<std::string> Headers(const RewardDisplayList& list) const
    {
        std::vector<std::string> out;
        for (const RewardDisplayLine& line : list.lines)
            if (line.kind == RewardDisplayLine::kHeader)
                out.push_back(line.textId);
        return out;
    }

    // The order of these members matters: the log must exist before the fake that points to it and
    // be destroyed after it, and popup must be set before sequence takes it over.
    PopupLog log;
    FakeRewardPopup* popup;
    RewardAcquireSequence sequence;
};

TEST_F(RewardSequence, ThreeRequestsInOneFrameShareOnePopupAndOneRankingReport)
{
    flow.online = true;
    Points().secondAmount = 1000;
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kFans, 300}, {Item::kMoney, 2000}});
    sequence.AddResourceRequest("Story_CompetitionClear", {{Item::kFans, 200}});
    // The first argument is money and the second fans: the list below shows 150 coins and 50 fans
    // under the header this call adds.
    sequence.RequestCompetitionClearReward(150, 50);

    Frame();   // pending seen
    EXPECT_EQ(sequence.GetState(), RewardAcquireSequence::kPending);
    Frame();   // applied, the ranking report sent
    // Fans are 1000 + 300 + 200 + 50 = 1550 and money is 2000 + 150 = 2150, all in the one update.
    EXPECT_EQ(Points().secondAmount, 1550u);
    EXPECT_EQ(Points().points, 2150u);
    // Three fan gains lead to a single upload, which carries the total after the last of them and
    // not one gain.
    ASSERT_EQ(flow.pushed, std::vector<int32_t>{NetworkFlow::kRequestScoreUpload});
    EXPECT_EQ(NetworkFlow::GetInstance().scoreKind, 0);
    EXPECT_EQ(NetworkFlow::GetInstance().scoreValue, 1550);   // the final fan total
    EXPECT_TRUE(log.calls.empty());

    Frame();   // the flow has not served the upload yet
    EXPECT_TRUE(log.calls.empty());
    // The test stands in for the network flow here. Until this mark is set, the popup is held
    // back.
    NetworkFlow::GetInstance().scoreUploadDone = 1;
    Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear", "resource", "open"}));
    EXPECT_EQ(flow.pushed.size(), 1u);

    ASSERT_EQ(log.lists.size(), 1u);
    const RewardDisplayList& list = log.lists[0];
    EXPECT_EQ(Headers(list),
              (std::vector<std::string>{"Story_ScenarioClear", "Story_CompetitionClear", "Common_CompetitionClear"}));
    // Kind 0 is a header and 1 an item. Equal resources from different requests stay on separate
    // lines; only the totals below add them up.
    struct Line {
        int32_t kind;
        const char* text;
        const char* image;
        int64_t amount;
    } const expected[] = {
        {0, "Story_ScenarioClear", "", 0},
        {1, "Common_Number_Of_Fans", "Common_FanIcon_02.hip", 300},
        {1, "Common_TP", "Common_CoinIcon_02.hip", 2000},
        {0, "Story_CompetitionClear", "", 0},
        {1, "Common_Number_Of_Fans", "Common_FanIcon_02.hip", 200},
        {0, "Common_CompetitionClear", "", 0},
        {1, "Common_Number_Of_Fans", "Common_FanIcon_02.hip", 50},
        {1, "Common_TP", "Common_CoinIcon_02.hip", 150},
    };
    ASSERT_EQ(list.lines.size(), std::size(expected));
    for (size_t i = 0; i < list.lines.size(); ++i) {
        EXPECT_EQ(list.lines[i].kind, expected[i].kind) << i;
        EXPECT_STREQ(list.lines[i].textId, expected[i].text) << i;
        EXPECT_STREQ(list.lines[i].image, expected[i].image) << i;
        EXPECT_EQ(list.lines[i].amount, expected[i].amount) << i;
    }
    // Before is the value from ahead of the whole batch, so 1000 + 550 gives the 1550 that was
    // uploaded.
    EXPECT_EQ(list.fans.before, 1000);
    EXPECT_EQ(list.fans.gained, 550);
    EXPECT_EQ(list.money.before, 0);
    EXPECT_EQ(list.money.gained, 2150);

    RunUntilIdle();
    EXPECT_EQ(log.lists.size(), 1u);   // nothing else was shown
    EXPECT_FALSE(sequence.IsBusy());
}

TEST_F(RewardSequence, TheCharacterPopupFollowsTheResourcePopupOnceItClosed)
{
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kMoney, 100}});
    sequence.AddCharacterRequest(12, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear", "resource", "open"}));
    // An open popup holds the sequence still, so these frames must add nothing to the three logged
    // calls.
    for (int32_t i = 0; i < 5; ++i)
        Frame();   // the player reads the popup
    EXPECT_EQ(log.calls.size(), 3u);
    popup->Close();
    // Closing and opening take a frame each: the first notices that the window is gone, the second
    // sets up the character popup.
    Frame();   // it closes
    Frame();   // the next one opens
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear", "resource", "open", "scout text 12", "scout 12", "open"}));
    RunUntilIdle();
    EXPECT_FALSE(sequence.IsBusy());
}

// Being online makes no difference without a fan gain: no upload is pushed, so the second update
// both applies the gains and opens the popup.
TEST_F(RewardSequence, ABatchWithoutFansShowsItsPopupOnTheFrameItIsApplied)
{
    flow.online = true;
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kMoney, 700}, {Item::kScoutTickets, 2}});
    sequence.Update();
    EXPECT_EQ(Points().points, 0u);
    sequence.Update();
    EXPECT_EQ(Points().points, 700u);
    EXPECT_EQ(Points().smallTotal, 2);
    EXPECT_EQ(sequence.GetRankingStep(), RewardAcquireSequence::kRankingNone);
    EXPECT_TRUE(flow.pushed.empty());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear", "resource", "open"}));
    EXPECT_EQ(sequence.GetState(), RewardAcquireSequence::kShowing);
}

TEST_F(RewardSequence, OfflineTheFanTotalWaitsInTheSaveRecord)
{
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kFans, 10}});
    Frame();
    Frame();
    // The gain is 10 but the field reads 1: it marks that a report is owed and does not hold the
    // fan total.
    EXPECT_EQ(GetSystemData()->pendingFanScore, 1);
    Frame();   // offline the report is done at once
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear", "resource", "open"}));
}

TEST_F(RewardSequence, AutoDecideClosesEachPopupThreeHundredFramesAfterItWasShown)
{
    sequence.SetAutoDecide(300);
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kMoney, 1}});
    sequence.AddCharacterRequest(3, nullptr);
    Frame();
    Frame();   // opened; the host shows it after this frame
    // Counts whole frames from the one after the popup became visible, so waiting before that
    // point is not part of the 301.
    int32_t shownFrames = 0;
    while (std::count(log.calls.begin(), log.calls.end(), "decide") == 0 && shownFrames < 1000) {
        Frame();
        ++shownFrames;
    }
    EXPECT_EQ(shownFrames, 301);   // decided on the frame whose count reached 300
    Frame();                        // closes
    Frame();                        // the character popup opens with a fresh count
    EXPECT_EQ(log.calls.back(), "open");
    // The second popup needs its full 301 frames again. A count carried over from the first would
    // decide it at once.
    shownFrames = 0;
    while (std::count(log.calls.begin(), log.calls.end(), "decide") < 2 && shownFrames < 1000) {
        Frame();
        ++shownFrames;
    }
    EXPECT_EQ(shownFrames, 301);
}

TEST_F(RewardSequence, APopupClosedByThePlayerIsNotDecidedAgain)
{
    sequence.SetAutoDecide(300);
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kMoney, 1}});
    for (int32_t i = 0; i < 10; ++i)
        Frame();
    popup->Close();
    // 400 frames leave room for the 300-frame count to run out, so a decide that outlived the
    // closed popup would show in the log.
    for (int32_t i = 0; i < 400 && sequence.IsBusy(); ++i)
        Frame();
    EXPECT_FALSE(sequence.IsBusy());
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "decide"), 0);
}

// Nine or more requests at once are all kept, in order (a fixed table of eight used to
// drop the ninth with its gains).
TEST_F(RewardSequence, TenRequestsAreAllApplied)
{
    for (int32_t i = 0; i < 10; ++i)
        sequence.AddResourceRequest(("Title_" + std::to_string(i)).c_str(), {{Item::kMoney, 10 + i}});
    Frame();
    Frame();
    // The amounts 10 to 19 add up to 145; losing the tenth request would leave 126.
    EXPECT_EQ(Points().points, 145u);
    ASSERT_EQ(log.lists.size(), 1u);
    const std::vector<std::string> headers = Headers(log.lists[0]);
    ASSERT_EQ(headers.size(), 10u);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(headers[i], "Title_" + std::to_string(i));
}

// The ticket counter holds 0..99: what fits is added and shown, not the amount asked.
TEST_F(RewardSequence, TicketsAddWhatFitsAndShowWhatWasApplied)
{
    // Each amount is fitted against the counter as the items before it left it. From 95, the first
    // 3 gives 98 and the second has room for 1, so the lines are 3 and 1 and the gain is 4.
    // Amounts must stay wide until they are clamped: cut to 8 bits, 300 would add 44 and -255
    // would add 1.
    struct Case {
        const char* name;
        uint8_t start;
        std::vector<int64_t> amounts;
        uint8_t end;
        std::vector<int64_t> lines;
        int64_t gained;
    } const cases[] = {
        {"98 + 5 gives 99, shown as +1", 98, {5}, 99, {1}, 1},
        {"two items are summed", 10, {2, 3}, 15, {2, 3}, 5},
        {"the second item finds the counter full", 95, {3, 3}, 99, {3, 1}, 4},
        {"a loss stops at 0", 3, {-5}, 0, {-3}, -3},
        {"300 is not taken as the 8-bit 44", 0, {300}, 99, {99}, 99},
        {"-255 is not taken as the 8-bit +1", 50, {-255}, 0, {-50}, -50},
    };
    for (const Case& c : cases) {
        // Each case has its own log and sequence, so exactly one list is expected; the log is
        // declared first because the fake keeps a pointer to it.
        PopupLog caseLog;
        RewardAcquireSequence run(std::make_unique<FakeRewardPopup>(&caseLog));
        Points().smallTotal = c.start;
        std::vector<Item> items;
        for (int64_t amount : c.amounts)
            items.push_back({Item::kScoutTickets, amount});
        run.AddResourceRequest("Common_ScoutTicket", items);
        // The first update sees the request and the second applies it. Tickets need no ranking
        // report, so the list is there without a third.
        run.Update();
        run.Update();
        EXPECT_EQ(Points().smallTotal, c.end) << c.name;
        ASSERT_EQ(caseLog.lists.size(), 1u) << c.name;
        const RewardDisplayList& list = caseLog.lists[0];
        std::vector<int64_t> lines;
        for (const RewardDisplayLine& line : list.lines)
            if (line.kind == RewardDisplayLine::kItem)
                lines.push_back(line.amount);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(list.scoutTickets.before, c.start) << c.name;
        EXPECT_EQ(list.scoutTickets.gained, c.gained) << c.name;
    }
}

// Money and fans keep the record's cap and refuse losses; the list shows what was taken.
TEST_F(RewardSequence, MoneyAndFansShowWhatTheRecordTook)
{
    // Leaves room for 9 below the cap of 999999999: the first 100 is cut to 9, and the INT64_MAX
    // after it adds 0 and must not overflow.
    Points().points = 999999990;
    Points().secondAmount = 5;
    sequence.AddResourceRequest("Story_ScenarioClear",
                                {{Item::kMoney, 100}, {Item::kFans, -4}, {Item::kMoney, INT64_MAX}});
    Frame();
    Frame();
    EXPECT_EQ(Points().points, 999999999u);
    EXPECT_EQ(Points().secondAmount, 5u);
    const RewardDisplayList& list = log.lists.at(0);
    // One header and three items: an item of which nothing was taken keeps its line and shows 0.
    ASSERT_EQ(list.lines.size(), 4u);
    EXPECT_EQ(list.lines[1].amount, 9);
    EXPECT_EQ(list.lines[2].amount, 0);
    EXPECT_EQ(list.lines[3].amount, 0);
    EXPECT_EQ(list.money.gained, 9);
    EXPECT_EQ(list.fans.gained, 0);
    // A fan item alone does not start the report; the refused loss of 4 leaves the total
    // unchanged.
    EXPECT_EQ(sequence.GetRankingStep(), RewardAcquireSequence::kRankingNone);   // no fan gain
}

// Kinds past either end of the known range are logged with their number and skipped, while the
// items after them in the same request still count.
TEST_F(RewardSequence, AnUnknownResourceKindIsReportedAndTheRestGoesOn)
{
    sequence.AddResourceRequest("Story_ScenarioClear", {{7, 100}, {Item::kMoney, 40}});
    sequence.AddResourceRequest("Story_CompetitionClear", {{-1, 5}, {Item::kFans, 3}});
    Frame();
    Frame();
    // The fan gain puts the report between applying and showing, so the list arrives one frame
    // later than in a batch without fans.
    Frame();   // after the ranking report
    EXPECT_EQ(Points().points, 40u);
    EXPECT_EQ(Points().secondAmount, 3u);
    const std::string report = Log();
    EXPECT_NE(report.find("ユーザーリソースの種類[7]"), std::string::npos) << report;
    EXPECT_NE(report.find("ユーザーリソースの種類[-1]"), std::string::npos) << report;
    EXPECT_EQ(log.lists.at(0).lines.size(), 4u);   // two headers, two items
}

// A character request changes no resource, yet applying it asks for the save too. Nothing is asked
// for while the request is only pending.
TEST_F(RewardSequence, ApplyingAsksForAnAutoSave)
{
    sequence.AddCharacterRequest(1, nullptr);
    Frame();
    EXPECT_EQ(SaveSequenceState::GetInstance().pendingSaves, 0u);
    Frame();
    EXPECT_EQ(SaveSequenceState::GetInstance().pendingSaves, SaveSequenceState::kPendingSystemData);
}

TEST_F(RewardSequence, ApplyAppliesWithoutShowingAndALaterUpdateShows)
{
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kMoney, 5}});
    // The first call only notices the request, the second applies it, and the third finds it done.
    // The total of 5 shows that repeating the call does not add the gain again.
    EXPECT_FALSE(sequence.Apply());
    EXPECT_TRUE(sequence.Apply());
    EXPECT_TRUE(sequence.Apply());
    EXPECT_EQ(Points().points, 5u);
    EXPECT_EQ(sequence.GetState(), RewardAcquireSequence::kApplied);
    EXPECT_TRUE(log.calls.empty());
    // Update carries on from the applied state to showing, without adding the gains a second time.
    Frame();
    EXPECT_EQ(sequence.GetState(), RewardAcquireSequence::kShowing);
    Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear", "resource", "open"}));
}

TEST_F(RewardSequence, RequestsQueuedWhileShowingMakeTheNextBatch)
{
    sequence.AddResourceRequest("First", {{Item::kMoney, 1}});
    Frame();
    Frame();
    // Queued while the first popup is open: it must neither join that list nor touch the points
    // until the batch on screen is finished.
    sequence.AddResourceRequest("Second", {{Item::kMoney, 2}});
    Frame();
    EXPECT_EQ(Points().points, 1u);   // waits for the next batch
    RunUntilIdle();
    // Gives the second batch its start in case the run above stopped between the two; the next run
    // then closes its popup.
    Frame();
    RunUntilIdle();
    EXPECT_EQ(Points().points, 3u);
    ASSERT_EQ(log.lists.size(), 2u);
    EXPECT_EQ(Headers(log.lists[1]), std::vector<std::string>{"Second"});
}

TEST_F(RewardSequence, WithoutAFreeWindowTheRequestIsConsumedUnshown)
{
    // Opening now fails for both popups. The gains must still be applied and each request dropped
    // after one failed attempt, or the sequence would stay busy for good.
    log.windowFree = false;
    sequence.AddResourceRequest("Story_ScenarioClear", {{Item::kMoney, 5}});
    sequence.AddCharacterRequest(4, nullptr);
    Frame();
    RunUntilIdle();
    EXPECT_FALSE(sequence.IsBusy());
    EXPECT_EQ(Points().points, 5u);
    EXPECT_TRUE(sequence.GetRequests().empty());
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "no window"), 2);
}

} // namespace
