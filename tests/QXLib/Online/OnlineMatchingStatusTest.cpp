// The quick-match step machine: its weighting, its waits, its reset, and a search that
// finds nobody and hosts instead.
#include "NetworkServerTestSupport.h"

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/OnlineMatchingStatus.h"

namespace {

using M = OnlineMatchingStatus;

using namespace server_test;

// Gives each test a fresh status record and a random generator in a known state, on top of the
// server that ServerFixture sets up.
class MatchingStatus : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        QX_CRandom::GetInstance()->Init(2);
        // The fixed seed makes the draws from this generator repeat from run to run, so limits on
        // random results do not fail by chance.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 1234);
        status = OnlineMatchingStatus();
    }
    // One frame of the online menu: the request stays on, the machine steps, the server runs.
    void MenuFrame(OnlineMatchingStatus::Mode mode)
    {
        status.mode = mode;
        // Set again on each frame because the request does not last: a step without it sends the
        // machine to kStepLeave.
        status.start = true;
        status.StepMatching(&server);
        Frame();
    }
    OnlineMatchingStatus status;
};

TEST_F(MatchingStatus, CloserRatingsWeighUpToFourTimesAsMuch)
{
    // Against a rating of 10 the distances are 0 and 5, with weights of 4 and 1. Of 5000 picks
    // about 4000 should fall on the first, a ratio near 4.
    const int32_t ratings[2] = {10, 15};
    int counts[2] = {0, 0};
    for (int i = 0; i < 5000; ++i)
        ++counts[OnlineMatchingStatus::PickWeighted(ratings, 2, 10)];
    const double ratio = double(counts[0]) / double(counts[1]);
    EXPECT_GT(ratio, 3.5);
    EXPECT_LT(ratio, 4.5);
    EXPECT_EQ(OnlineMatchingStatus::PickWeighted(ratings, 0, 10), -1);
    const int32_t near[2] = {12, 9}; // distance 2: twice; distance 1: three times
    counts[0] = counts[1] = 0;
    for (int i = 0; i < 5000; ++i)
        ++counts[OnlineMatchingStatus::PickWeighted(near, 2, 10)];
    // Weights of 3 and 2 give about 3000 against 2000 picks, hence 1.5.
    EXPECT_NEAR(double(counts[1]) / double(counts[0]), 1.5, 0.2);
}

TEST_F(MatchingStatus, TheRandomWaitLastsBetween480And779Frames)
{
    for (int run = 0; run < 20; ++run) {
        status = OnlineMatchingStatus();
        // Puts the machine straight into the wait. The differing previousStep makes this look like
        // a step that has just been entered.
        status.step = M::kStepRandomWait;
        status.previousStep = M::kStepIdle;
        int frames = 0;
        while (status.step == M::kStepRandomWait && frames < 2000) {
            status.mode = M::kModeQuickMatch;
            status.start = true;
            status.StepMatching(&server);
            ++frames;
        }
        // The call that leaves the step is counted as well, so waits of 480 to 779 frames show up
        // as 481 to 780 calls.
        EXPECT_GE(frames, 481);
        EXPECT_LE(frames, 780);
    }
}

TEST_F(MatchingStatus, ModeSixAfter240FramesResetsTheRecord)
{
    status.mode = M::kModeLeaveAtOnce;
    // 241 is the first value past the limit. The second half of the test uses 240, which must
    // leave the phase untouched.
    status.counter = 241;
    status.phase = M::kPhaseArmTimeout;
    status.subState = M::kInviteWaiting;
    status.StepMatching(&server);
    EXPECT_EQ(status.mode, M::kModeNone);
    EXPECT_EQ(status.counter, 0);
    EXPECT_EQ(status.phase, M::kPhaseNone);
    EXPECT_EQ(status.subState, M::kInviteWaiting) << "the sub-state survives a reset";
    status.mode = M::kModeLeaveAtOnce;
    status.counter = 240;
    status.phase = M::kPhaseArmTimeout;
    status.StepMatching(&server);
    EXPECT_EQ(status.phase, M::kPhaseArmTimeout);
}

TEST_F(MatchingStatus, WithoutTheRequestTheMachineEnds)
{
    MenuFrame(M::kModeQuickMatch);
    EXPECT_EQ(status.step, M::kStepShortWait);
    status.mode = M::kModeQuickMatch; // start not set: the request lapses
    status.StepMatching(&server);
    EXPECT_EQ(status.step, M::kStepLeave);
}

TEST_F(MatchingStatus, ASearchThatFindsNobodyHostsAQuickMatch)
{
    control.session = NetSession();
    int frames = 0;
    // The frame limit ends the loop if the machine gets stuck, and the ASSERT below then reports
    // the step it did not reach.
    while (status.step != M::kStepRandomWait && frames < 1500) {
        MenuFrame(M::kModeQuickMatch);
        ++frames;
    }
    ASSERT_EQ(status.step, M::kStepRandomWait) << "searched, waited for pings and a countdown, then hosted";
    EXPECT_GE(frames, 480);
    const uint64_t lobby = zel::application::Matchmaking::GetInstance().GetLobbySteamId();
    ASSERT_NE(lobby, 0u);
    // The lobby is read back through the online layer, so this checks what was really created and
    // not just the machine's own step.
    EXPECT_EQ(online::GetLobbyData(lobby, "matchtype"), "0");
    EXPECT_EQ(online::GetLobbyOwner(lobby), Id(0));
    EXPECT_EQ(server.GetHostState(), GAMESTEAM_CNetworkServer::kHosting);
}

} // namespace
