// The interim result's commentary flow on scripted pads, with a commentator whose lines
// play silently (every voice 10 frames, every subtitle 12 letters) and a sound manager that
// only listens: the line sequence of each shape of the standings, the reveals and their
// sounds, the advance and skip keys, the online skip rules and a cue the data lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Result/InterimResultWork.h"
#include "TZSrc/Result/ReportPanel.h"
#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "support/ResultStateGuard.h"
#include "support/SessionNetworkControl.h"

namespace {

namespace pi = plat::input;
using W = InterimResultWork;
using V = std::vector<int32_t>;

constexpr uint16_t kAdvance = pi::kPadA;   // menu key 3
constexpr uint16_t kSkip = pi::kPadY;      // menu key 11

// The flow creates its managers itself through the makers, so they reach the running test's
// vectors through these pointers. They are null outside a test, and the overrides check for that.
std::vector<int32_t>* g_cues = nullptr;
std::vector<int32_t>* g_sounds = nullptr;
std::vector<int32_t> g_skipCue;   // a cue the data lacks

// Keeps the real line handling and replaces just the voice and the text measuring, so line timing
// does not depend on audio or fonts.
class QuietLive : public game_LiveManagerRemake {
public:
    void RequestCue(int32_t cue, int32_t player, int32_t linger, int32_t stream) override
    {
        // Noted before the base class looks the cue up, so a cue without a line is recorded as
        // well.
        if (g_cues)
            g_cues->push_back(cue);
        game_LiveManagerRemake::RequestCue(cue, player, linger, stream);
    }

protected:
    int32_t PlayVoice(const char*) override { return 10; }
    void StopVoice() override {}
    int32_t MeasureSubtitle(int32_t, const int32_t*, const bool*) const override { return 12; }
};

// Records each sound number and answers 1 without passing the request on.
class ListeningSound : public game_SoundManager {
public:
    int32_t PlaySe(int32_t number, int32_t) override
    {
        if (g_sounds)
            g_sounds->push_back(number);
        return 1;
    }
};

// Lines for every cue 8000..8021 (UIDs 300 on), less the ones a test leaves out.
std::string Lines(const std::vector<int32_t>& missing = {})
{
    // Builds the commentary as a JSON array by hand, one object for each cue; cue 8010, for
    // example, gets UID 310.
    std::string text = "[";
    for (int32_t cue = 8000; cue <= 8021; ++cue) {
        if (std::find(missing.begin(), missing.end(), cue) != missing.end())
            continue;
        // Longer than the opening bracket means an entry is already there. Testing the text and
        // not the cue number keeps the commas right when the first cue is left out.
        if (text.size() > 1)
            text += ",";
        text += R"({"ID": )" + std::to_string(cue) + R"(, "Ins": "", "Pri": 1, "UID": )" + std::to_string(300 + cue - 8000) +
                R"(, "RPOnly": "", "Prop": 1, "Conv_s0": 0, "Conv_s1": 0, "Conv_s2": 0, "Conv_s3": 0, "Ord_s0": 0, "Ord_s1": 0, "Ord_s2": 0, "Ord_s3": 0, "Ord_nm": 1, "Ord_l": 0, "Ord_c": 0, "Ord_r": 0, "Face": "Smile", "TagData": 0, "sp": ""})";
    }
    return text + "]";
}

// A test sets the scores, calls Start and then drives the flow one frame at a time with Step or
// RunToEnd. What it checks is the flow's own state and the two recorded lists, cues_ and sounds_.
// The flow is one shared object, which is why TearDown releases it and undoes the makers.
class InterimFlowTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        g_cues = &cues_;
        g_sounds = &sounds_;
        // Has to happen before Start, since the flow gets its commentator and sound manager from
        // these makers.
        W::SetManagerMakers([] { return std::unique_ptr<game_LiveManagerRemake>(new QuietLive); },
                            [] { return std::unique_ptr<game_SoundManager>(new ListeningSound); });
    }
    void TearDown() override
    {
        // Released first, while the vectors its managers record into are still attached.
        Work().Release();
        W::SetManagerMakers(nullptr, nullptr);
        // Cleared so that the scene's reference does not keep pointing at a commentator that is
        // gone.
        InterimSceneReference::GetInstance().live = nullptr;
        g_cues = nullptr;
        g_sounds = nullptr;
        GAME_CETCManager::GetInstance().Clear();
        KeyControlerTest::TearDown();
    }
    static W& Work() { return GetInterimResultWork(); }
    // Has to come before Start, where the standings are worked out.
    static void Scores(int32_t a, int32_t b, int32_t c, int32_t d)
    {
        const int32_t s[4] = {a, b, c, d};
        for (int32_t side = 0; side < 4; ++side)
            GetGameState()->resultTotals[0][side][0] = s[side];
    }
    void Start(const std::string& lines = Lines())
    {
        // Copied into a member so that the text passed by pointer below stays valid for the whole
        // test.
        lines_ = lines;
        Work().SetUp(lines_.c_str(), lines_.size());
    }
    // One frame with these buttons held; the flow's answer.
    int32_t Step(uint16_t buttons = 0)
    {
        // The pad is set before Frame so that the key state Update sees already belongs to this
        // frame. Tests put a Step(0) between two presses of the same key to release it.
        Pad(0, buttons);
        Frame();
        return Work().Update();
    }
    // Frames until the flow ends (at most `limit`); the frames run.
    int32_t RunToEnd(int32_t limit = 20000)
    {
        // The frame that ends the flow is not counted. A flow that never ends returns the limit
        // itself, so callers check for a result below it.
        int32_t frames = 0;
        while (frames < limit && Step(0) == 0)
            ++frames;
        return frames;
    }
    int32_t VisiblePanels() const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < 4; ++i)
            n += Work().GetPanel(i)->GetRecord().visible != 0 ? 1 : 0;
        return n;
    }

    ResultStateGuard guard_;
    std::vector<int32_t> cues_, sounds_;
    std::string lines_;
};

TEST_F(InterimFlowTest, LineSequenceFollowsTheShapeOfTheStandings)
{
    struct Case {
        const char* shape;
        int32_t scores[4];
        V cues, sounds;
    };
    // Each sequence opens with 8000 to 8002 and closes with 8009 and 8010; the shape decides what
    // lies between. Sound 41 marks a reveal, followed by 72, or by 73 for the last one. Four
    // different scores give three reveals for four panels, because the last one shows the top two
    // together. A four-way tie needs a single reveal and no drum roll (70).
    const Case cases[] = {
        {"all different", {400, 300, 200, 100},
         {8000, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010}, {70, 41, 72, 70, 41, 72, 70, 41, 73}},
        {"four-way tie", {0, 0, 0, 0}, {8000, 8001, 8002, 8011, 8009, 8010}, {41, 73}},
        {"two leaders, the others tied", {500, 500, 300, 300},
         {8000, 8001, 8002, 8014, 8015, 8006, 8007, 8016, 8009, 8010}, {41, 72, 70, 41, 73}},
        {"two leaders otherwise", {500, 300, 500, 100},
         {8000, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8013, 8009, 8010}, {70, 41, 72, 70, 41, 72, 70, 41, 73}},
        {"three leaders", {500, 500, 500, 100}, {8000, 8001, 8002, 8003, 8004, 8012, 8009, 8010}, {70, 41, 72, 41, 73}},
        {"one leader, three tied", {900, 300, 300, 300}, {8000, 8001, 8002, 8017, 8018, 8009, 8010}, {41, 73}},
        {"one leader, two tied behind", {900, 500, 500, 100},
         {8000, 8001, 8002, 8003, 8004, 8019, 8021, 8009, 8010}, {70, 41, 72, 41, 73}},
    };
    for (const Case& c : cases) {
        Scores(c.scores[0], c.scores[1], c.scores[2], c.scores[3]);
        // Both lists grow across runs, so they are emptied before the next case starts on the same
        // flow object.
        cues_.clear();
        sounds_.clear();
        Start();
        EXPECT_LT(RunToEnd(), 20000) << c.shape;
        EXPECT_EQ(cues_, c.cues) << c.shape;
        EXPECT_EQ(sounds_, c.sounds) << c.shape;
        EXPECT_EQ(VisiblePanels(), 4) << c.shape;
        // The flow reports its end while it is still in the fade-out phase.
        EXPECT_EQ(Work().GetPhase(), W::kPhaseFadeOut) << c.shape;
        EXPECT_EQ(Work().IsLeaving(), 1) << c.shape;
    }
}

TEST_F(InterimFlowTest, PanelsShowTheStandingsTopDownAndAppearFromTheLastPlace)
{
    Scores(200, 400, 100, 300);
    Start();
    // Panel 0 is the top place: side 1 with 400, then side 3 with 300, side 0 with 200 and side 2
    // with 100.
    EXPECT_EQ((V{Work().GetPanelSide(0), Work().GetPanelSide(1), Work().GetPanelSide(2), Work().GetPanelSide(3)}),
              (V{1, 3, 0, 2}));
    EXPECT_EQ(Work().GetPanel(0)->GetRecord().points, 400);
    // Ranks count from 0, so the last of four places is 3.
    EXPECT_EQ(Work().GetPanel(3)->GetRecord().rank, 3);
    EXPECT_EQ(Work().GetPanel(0)->GetRecord().entryMode, 1) << "panels pop in";
    // Until the first drum roll has ended nothing shows; then the last place alone.
    while (std::count(sounds_.begin(), sounds_.end(), 41) == 0)
        ASSERT_EQ(Step(), 0);
    EXPECT_EQ(VisiblePanels(), 1);
    // The last place sits in panel 3, so the reveals run against the panel order.
    EXPECT_NE(Work().GetPanel(3)->GetRecord().visible, 0);
    while (std::count(sounds_.begin(), sounds_.end(), 41) == 1)
        ASSERT_EQ(Step(), 0);
    EXPECT_EQ(VisiblePanels(), 2) << "then the third place";
    EXPECT_NE(Work().GetPanel(2)->GetRecord().visible, 0);
}

TEST_F(InterimFlowTest, ATieForEveryPlaceFindsEachPanelsSide)
{
    Scores(0, 0, 0, 0);
    Start();
    // With equal ranks a lookup by rank alone could return side 0 four times; each side has to
    // appear once, in side order.
    EXPECT_EQ((V{Work().GetPanelSide(0), Work().GetPanelSide(1), Work().GetPanelSide(2), Work().GetPanelSide(3)}),
              (V{0, 1, 2, 3}));
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Work().GetPanel(i)->GetRecord().rank, 0);
}

TEST_F(InterimFlowTest, AdvanceKeyShowsTheLineWholeThenEndsIt)
{
    Scores(400, 300, 200, 100);
    Start();
    Step();   // the fade has ended: running from the next frame
    Step();   // 8000 requested and started
    // Fetched after Start, which is what creates the commentator.
    game_LiveManagerRemake& live = *Work().GetLive();
    ASSERT_TRUE(live.IsBusy());
    EXPECT_FALSE(live.IsTextDone());
    // The first press only completes the typing; the line itself goes on.
    Step(kAdvance);
    EXPECT_TRUE(live.IsBusy());
    EXPECT_TRUE(live.IsTextDone()) << "shown whole";
    // Releases the key, so that the next step is a new press and not a held one.
    Step(0);
    Step(kAdvance);
    EXPECT_EQ(cues_, (V{8000, 8001})) << "ended at once, the next line follows in the same frame";
}

TEST_F(InterimFlowTest, AdvanceKeyEndsAWait)
{
    Scores(400, 300, 200, 100);
    Start();
    // A target other than zero means that the flow is waiting between two lines. The first such
    // wait comes after 8002.
    while (Work().GetWaitTarget() == 0)
        ASSERT_EQ(Step(), 0);
    EXPECT_EQ(Work().GetWaitTarget(), W::kLineWait);
    // The press clears both the counter and the target, but the next line is requested one frame
    // later.
    Step(kAdvance);
    EXPECT_EQ(Work().GetWaitCounter(), 0);
    EXPECT_EQ(Work().GetWaitTarget(), 0);
    Step(0);
    EXPECT_EQ(cues_.back(), 8003) << "the step after the wait ran";
}

TEST_F(InterimFlowTest, SkipJumpsToTheClosingLineAndAdvanceWinsInTheSameFrame)
{
    Scores(400, 300, 200, 100);
    Start();
    Step();
    Step();
    Step();
    ASSERT_TRUE(Work().GetLive()->IsBusy());
    // Both keys are pressed in one frame. Were skip handled too, the step would have left 0 and
    // the panels would be showing.
    Step(kAdvance | kSkip);
    EXPECT_EQ(Work().GetStep(), 0) << "only the advance key acted";
    EXPECT_EQ(VisiblePanels(), 0);
    // Both keys are let go here, so that the skip further down registers as a new press.
    Step(0);
    while (!Work().IsDrumOn())
        ASSERT_EQ(Step(), 0);
    Step(kSkip);
    // The closing step runs in the skip's own frame: its line and the leaving flag.
    EXPECT_EQ(cues_, (V{8000, 8001, 8002, 8010}));
    EXPECT_EQ(Work().IsLeaving(), 1);
    EXPECT_EQ(Work().GetStep(), W::kStepFadeOut);
    EXPECT_EQ(VisiblePanels(), 4);
    EXPECT_FALSE(Work().IsDrumOn()) << "the drum roll ends with the skip";
    EXPECT_LT(RunToEnd(), 20000);
    EXPECT_EQ(cues_.back(), 8010) << "no further line";
}

TEST_F(InterimFlowTest, SkipIsIgnoredOnceLeaving)
{
    Scores(400, 300, 200, 100);
    Start();
    Step();
    Step(kSkip);
    Step(0);
    Step(0);   // 4.2 ran: leaving
    ASSERT_EQ(Work().IsLeaving(), 1);
    // Kept to compare with after the second press, which must neither restart the closing step nor
    // move the flow on.
    const int32_t step = Work().GetStep();
    Step(kSkip);
    EXPECT_EQ(Work().GetStep(), step);
    EXPECT_EQ(cues_.back(), 8010);
}

TEST_F(InterimFlowTest, ACueTheDataLacksEndsAtOnce)
{
    Scores(400, 300, 200, 100);
    // These three cues have no line. They still appear in the recorded list, because the flow
    // requests them and goes straight on.
    Start(Lines({8001, 8003, 8004}));
    EXPECT_LT(RunToEnd(), 20000);
    EXPECT_EQ(cues_, (V{8000, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010}));
    // With no commentary at all the flow still reaches its end.
    cues_.clear();
    // Calls SetUp directly with no text at all. The tighter limit below holds because no line
    // takes up frames, yet all 11 cues are still requested.
    Work().SetUp(nullptr, 0);
    EXPECT_LT(RunToEnd(), 2000);
    EXPECT_EQ(cues_.size(), 11u);
}

TEST_F(InterimFlowTest, ASecondInterimStartsFromScratch)
{
    Scores(400, 300, 200, 100);
    Start();
    RunToEnd();
    Scores(0, 0, 0, 0);
    cues_.clear();
    Start();
    // Checked before any frame runs, so it is SetUp itself that has to clear the phase, the
    // leaving flag and the panels of the first run.
    EXPECT_EQ(Work().GetPhase(), W::kPhaseFadeIn);
    EXPECT_EQ(Work().IsLeaving(), 0);
    EXPECT_EQ(VisiblePanels(), 0);
    RunToEnd();
    EXPECT_EQ(cues_, (V{8000, 8001, 8002, 8011, 8009, 8010}));
}

// ---- Online -----------------------------------------------------------------------------

struct OnlineFlow : INetworkFlowStatus {
    bool IsInProgress() override { return true; }
};

// Stands in for the battle controller: it gives the own slot, counted from 1, and keeps the sides
// for which a skip was sent.
struct BattleControl : GAME_CNetworkCtrl {
    int32_t GetOwnMemberSlot() const override { return ownSlot; }
    void SendFixedInterimSkip(int32_t side) override { sentSkips.push_back(side); }
    int32_t ownSlot = 1;
    V sentSkips;
};

// Adds a session with a host and a guest to the scripted flow. The network is attached after the
// base set-up and detached before the base tears down, so the flow is released offline.
class InterimOnlineTest : public InterimFlowTest {
protected:
    void SetUp() override
    {
        InterimFlowTest::SetUp();
        SetNetworkFlowStatus(&flow_);
        SetNetworkControl(&control_);
        SetNetworkCtrl(&battle_);
        test_support::MakeHostAndGuest(control_.session);
    }
    void TearDown() override
    {
        SetNetworkCtrl(nullptr);
        SetNetworkControl(nullptr);
        SetNetworkFlowStatus(nullptr);
        InterimFlowTest::TearDown();
    }
    void Be(int32_t slot)
    {
        // The session counts members from 0 and the controller from 1; the two have to name the
        // same member.
        control_.session.memberBlock.myself = int8_t(slot);
        battle_.ownSlot = slot + 1;
    }
    OnlineFlow flow_;
    test_support::SessionNetworkControl control_;
    BattleControl battle_;
};

TEST_F(InterimOnlineTest, TheHostSkipsAndSendsItsSide)
{
    Be(0);
    ASSERT_TRUE(IsOnlineBattle());
    ASSERT_TRUE(GAME_CNetworkCtrl::GetInstance().IsHost());
    Scores(400, 300, 200, 100);
    Start();
    Step();
    Step(kSkip);
    EXPECT_EQ(cues_.back(), 8010);
    // Online a skip ends in the step that waits for the other members, where offline it goes
    // straight to the fade-out.
    EXPECT_EQ(Work().GetStep(), W::kStepOnlineLeave);
    // Sent once, and as the side index 0, not as the slot number 1.
    EXPECT_EQ(battle_.sentSkips, (V{0}));
}

TEST_F(InterimOnlineTest, AGuestFollowsOnlyTheHostsSkip)
{
    Be(1);
    ASSERT_FALSE(GAME_CNetworkCtrl::GetInstance().IsHost());
    Scores(400, 300, 200, 100);
    Start();
    Step();
    Step(kSkip);
    EXPECT_EQ(Work().GetStep(), 0) << "a guest's key does not skip";
    control_.session.battleRecord.sides[1].skipState = NetSession::kSkipRequested; // another guest's side
    Step();
    EXPECT_EQ(Work().GetStep(), 0);
    // Side 0 belongs to the leader, and its request alone makes the guest jump to the closing line
    // without any key.
    control_.session.battleRecord.sides[0].skipState = NetSession::kSkipRequested; // the host's
    Step();
    EXPECT_EQ(cues_.back(), 8010);
    EXPECT_EQ(Work().GetStep(), W::kStepOnlineLeave);
    // A guest that follows the host sends no skip of its own.
    EXPECT_TRUE(battle_.sentSkips.empty());
}

TEST_F(InterimOnlineTest, TheEndWaitsForEveryMemberThenFadesOut)
{
    struct Waiting : BattleControl {
        // Says no three times and yes on the fourth call, so the flow has to stay in its waiting
        // step for several frames.
        bool IsAllBattlersInterimDone() override { return ++asked > 3; }
        int32_t EnterInterimStep() override { return ++entered; }
        void SendInterimNext() override { ++nexts; }
        int32_t asked = 0, entered = 0, nexts = 0;
    } waiting;
    SetNetworkCtrl(&waiting);
    // Written by hand because Be would set the slot on battle_, which this test has replaced with
    // its own controller.
    control_.session.memberBlock.myself = 0;
    waiting.ownSlot = 1;
    Scores(400, 300, 200, 100);
    Start();
    Step();
    Step(kSkip);
    while (Work().GetStep() != W::kStepOnlineLeave)
        ASSERT_EQ(Step(), 0);
    EXPECT_LT(RunToEnd(), 2000);
    // Exactly four: the flow asks until the first yes and not again while it fades out.
    EXPECT_EQ(waiting.asked, 4);
    // The message to go on is sent once, not on each frame of the fade.
    EXPECT_EQ(waiting.nexts, 1);
}

} // namespace
