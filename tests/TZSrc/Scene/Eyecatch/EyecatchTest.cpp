// The eyecatch on the headless pads: the movie's name by game type and language, the
// player's states with a movie whose readiness and end the test decides (skips, the last
// 59 frames, a movie that never gets ready, one that cannot be opened), the work's fade
// and wait, and the online rules on a made-up session: the host's skip and the guests'
// wait for its mark, the peers' checks and their time-out with its leave codes, lost
// members handed to the computer, and the host's record of a member's signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Eyecatch/EyecatchWork.h"
#include "TZSrc/Scene/Eyecatch/Eyecatch_CBase.h"
#include "TZSrc/Scene/Eyecatch/SCENE_CEyecatch.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "support/FakeOnlineSession.h"
#include "support/TestFolders.h"

namespace {

namespace pi = plat::input;
using P = EyecatchPlayer;

constexpr uint16_t kSkip = pi::kPadY;   // menu key 11

// A player whose movie the test runs: ready, finished or failed when told.
struct MovieScript {
    // The defaults describe a movie that opens at once and then plays on without an end, so a test
    // changes just the answer it is about.
    bool ready = true;
    bool finished = false;
    bool failed = false;
};
// Global because the players are made inside the work, where a test cannot hand anything to them.
// SetUp puts the defaults back, and a test that plays several movies does so itself.
MovieScript g_movie;

// Replaces the three questions about the movie and nothing else, so the states, counters, skips
// and online rules under test are the player's own code.
class ScriptedPlayer final : public EyecatchPlayer {
protected:
    bool IsMovieReady() override { return g_movie.ready; }
    bool IsMovieFinished() override { return g_movie.finished; }
    bool IsMovieFailed() override { return g_movie.failed; }
};

class EyecatchTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        // A folder of its own means that no movie file can be found and that an assert.txt in it
        // comes from this test.
        folder_ = std::make_unique<test_support::PrivateWorkingFolder>();
        // The tests change the language in the shared system data, so the whole of it is copied
        // here and written back in TearDown.
        saved_ = std::make_unique<SystemData>(*GetSystemData());
        GetGameState()->Init();
        // Type 1 has a movie. A type without one would end the eyecatch on its first frame, and
        // the tests that need it playing could not begin.
        GetGameState()->eventRules[0].gameTypes[0] = 1;
        GAME_CETCManager::GetInstance().Clear();
        scene_test::LoadSceneScript(script_, "eyecatch.fls");
        InstallEyecatchScene(true);
        GetGameState()->sceneId = kSceneEyecatch;
        g_movie = MovieScript();
        // The work calls this when it needs a player, so it has to be set before Start. Setting
        // null brings back the real player.
        Work().SetPlayerMaker([] { return std::unique_ptr<EyecatchPlayer>(new ScriptedPlayer); });
    }
    void TearDown() override
    {
        // The work lets go of its player and objects first, while the maker and the object manager
        // are still as they were during the test.
        Work().Release();
        Work().SetPlayerMaker(nullptr);
        GAME_CETCManager::GetInstance().Clear();
        InstallEyecatchScene(false);
        *GetSystemData() = *saved_;
        GetGameState()->Init();
        folder_.reset();
        KeyControlerTest::TearDown();
    }

    static EyecatchWork& Work() { return GetEyecatchWork(); }
    // Follows the work's pointer without a check, so it is used only between Start and Release.
    static P& Player() { return *Work().GetPlayer(); }
    // One frame with these buttons held; the work's answer.
    bool Step(uint16_t buttons = 0)
    {
        // The buttons must be set before Frame and the work updated after it, so that a press
        // counts in this very frame. The default of 0 lets go of a button held in the step before.
        Pad(0, buttons);
        Frame();
        const bool ended = Work().Update();
        // The scene objects are updated after the work, so they see what the work decided in this
        // frame.
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        return ended;
    }
    // Started and playing (two frames: the movie chosen, then ready).
    void StartPlaying()
    {
        Work().Start();
        Step();
        Step();
        // Like other asserts in a helper, this returns from the helper alone; the test that called
        // it goes on.
        ASSERT_EQ(Player().state, P::kPlaying);
    }

private:
    std::unique_ptr<test_support::PrivateWorkingFolder> folder_;
    std::unique_ptr<SystemData> saved_;
    std::vector<uint8_t> script_;
};

TEST(EyecatchMovieName, ByGameTypeAndLanguage)
{
    struct Case {
        int32_t type, language;
        const char* name;
    };
    // Languages 0 to 4 have suffixes of their own, and 5, 8 and 9 show that others fall back to
    // ENG. Type and language are independent, so an unknown type still gets the right suffix.
    const Case cases[] = {
        {1, 0, "Eyecatching_Daishougai_JPN"}, {2, 1, "Eyecatching_Dodgeball_ENG"},
        {3, 2, "Eyecatching_Basketball_CHI"}, {4, 3, "Eyecatching_Didaz_KOR"},
        {1, 4, "Eyecatching_Daishougai_CHI_SIM"}, {2, 5, "Eyecatching_Dodgeball_ENG"},
        {3, 8, "Eyecatching_Basketball_ENG"}, {4, 9, "Eyecatching_Didaz_ENG"},
        // Kivtan and any other type: the suffix alone.
        {5, 0, "_JPN"}, {0, 1, "_ENG"}, {-3, 4, "_CHI_SIM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEyecatchMovieName(c.type, c.language), c.name) << c.type << " " << c.language;
}

TEST_F(EyecatchTest, StartMakesItsObjectsChoosesTheEventsMovieAndStartsTheCounters)
{
    // Type and event differ from the fixture's type 1 at event 0, so a player that ignored
    // currentEvent would choose the wrong movie: event 2 has type 4 and language 3 adds KOR.
    GetGameState()->eventRules[0].gameTypes[2] = 4;
    GetGameState()->currentEvent = 2;
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 3);
    Work().Start();
    ASSERT_EQ(Work().objectIds.size(), size_t(EyecatchWork::kObjects));
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    EXPECT_NE(Work().objectIds[0], 0);
    EXPECT_NE(Work().objectIds[1], 0);
    EXPECT_EQ(objects.FindObjectByID(Work().objectIds[0], 0)->GetEntryName(), "BG");
    EXPECT_EQ(objects.FindObjectByID(Work().objectIds[1], 0)->GetEntryName(), "Canvas");
    // Checked without a Step, so the name and the counters are set by Start itself and not by the
    // first frame.
    EXPECT_EQ(Player().movieName, "Eyecatching_Didaz_KOR");
    EXPECT_EQ(Player().state, P::kChoose);
    EXPECT_EQ(Player().length, 1380);
    EXPECT_EQ(Player().timeOut, 1500);
    EXPECT_EQ(Work().wait, 60);
    EXPECT_EQ(Work().phase, 0);
    // Release empties the id list, so the id is kept here to look the object up afterwards.
    const int32_t bg = Work().objectIds[0];
    Work().Release();
    EXPECT_TRUE(Work().objectIds.empty());
    const GAME_CETCObjParam* gone = objects.FindObjectByID(bg, 0);
    // The object may be gone already or just marked as finished until the manager's next update;
    // both count as released.
    EXPECT_TRUE(gone == nullptr || gone->finished != 0);
}

TEST_F(EyecatchTest, ASkipEndsItThenTheFadeAndTheWaitEndTheWork)
{
    StartPlaying();
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(Player().state, P::kPlaying);
    // The skip ends the player, but the answer stays false: the work only moves on to its phase 1,
    // and the fade and the wait still lie ahead.
    EXPECT_FALSE(Step(kSkip));
    EXPECT_EQ(Player().state, P::kDone);
    EXPECT_EQ(Work().phase, 1);
    int frames = 0;
    // The Step that answers true leaves the loop uncounted, so 59 counted frames mean that the
    // 60th ended it. The 200 only stops a work that would never end.
    while (!Step() && frames < 200)
        ++frames;
    EXPECT_EQ(frames, EyecatchWork::kWait - 1) << "the 60th frame of the wait ends the work";
}

TEST_F(EyecatchTest, TheLast59FramesTakeNoSkipAndTheMovieEndsItselfAt60Left)
{
    // The frame on which 60 frames remain takes a skip...
    StartPlaying();
    // Stops one frame early, because the Step with the skip moves the counter too. That brings it
    // to kLength - kSkipMargin, the last frame on which a skip is taken.
    while (Player().frame < P::kLength - P::kSkipMargin - 1)
        Step();
    Step(kSkip);
    EXPECT_EQ(Player().state, P::kDone);
    EXPECT_EQ(Player().frame, P::kLength - P::kSkipMargin);
    Work().Release();
    // ... and without one the movie ends on the next frame by itself; a skip held from
    // there on changes nothing.
    StartPlaying();
    // This time the counter reaches that last frame with no button held, and the movie is still
    // playing there.
    while (Player().frame < P::kLength - P::kSkipMargin)
        Step();
    EXPECT_EQ(Player().state, P::kPlaying);
    Step(kSkip);
    EXPECT_EQ(Player().state, P::kDone);
    // One more than in the first half: the movie ran one frame longer, which tells its own end
    // apart from a skip taken in time.
    EXPECT_EQ(Player().frame, P::kLength - P::kSkipMargin + 1);
}

TEST_F(EyecatchTest, AFinishedAFailedAndANeverReadyMovieEndItAsFinished)
{
    StartPlaying();
    // Set while the movie is playing, so it is the playing state that has to notice it and end,
    // far ahead of the full length.
    g_movie.finished = true;
    Step();
    EXPECT_EQ(Player().state, P::kDone);
    Work().Release();

    g_movie = MovieScript();
    g_movie.ready = false;
    // Failed while not yet ready: the state that waits for the movie must look at the failure too,
    // or it would sit there until the time-out.
    g_movie.failed = true;
    Work().Start();
    Step();
    Step();
    EXPECT_EQ(Player().state, P::kDone) << "a movie that cannot be opened";
    Work().Release();

    g_movie = MovieScript();
    g_movie.ready = false;
    Work().Start();
    int frames = 0;
    // The cap of 2000 keeps a player that never ends from hanging the test. It has to stay above
    // kTimeOut + 1, or the loop would stop before the time-out is seen.
    while (Player().state != P::kDone && frames < 2000) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Player().state, P::kDone);
    EXPECT_EQ(frames, P::kTimeOut + 1) << "the time-out ends the wait for a movie that never gets ready";
}

TEST_F(EyecatchTest, WithoutTheMovieFileTheRealPlayerEndsTheEyecatch)
{
    // Must come before Start, which is where the player gets made.
    Work().SetPlayerMaker(nullptr);
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
    Work().Start();   // the race's movie; the working folder holds no movies
    EXPECT_EQ(Player().movieName, "Eyecatching_Daishougai_ENG");
    int frames = 0;
    while (Player().state != P::kDone && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Player().state, P::kDone);
    // The low bound proves that the failed open ends it; the time-out would take far longer.
    EXPECT_LT(frames, 20) << "the open fails once the movie widget's wait is over";
}

// No event chosen (a zeroed series) and the survival run have no movie: nothing is opened,
// so nothing is logged, and the eyecatch ends on its first frame.
TEST_F(EyecatchTest, AGameTypeWithoutAMovieOpensNothingAndEnds)
{
    Work().SetPlayerMaker(nullptr);
    // These types give a movie name that is a bare suffix, as in the name test above. The player
    // has to notice this before it opens anything.
    for (const int32_t type : {0, 5, -3}) {
        GetGameState()->eventRules[0].gameTypes[0] = type;
        Work().Start();
        EXPECT_FALSE(Player().hasMovie) << type;
        Step();
        EXPECT_EQ(Player().state, P::kDone) << type;
        Work().Release();
    }
    // A failed open would be logged in the private working folder, so the file's absence after all
    // three types shows that no open was tried.
    EXPECT_FALSE(std::filesystem::exists("assert.txt")) << "no open failure was logged";
}

// ---- Online ---------------------------------------------------------------------------------

TEST_F(EyecatchTest, OnlineAGuestsSkipDoesNothingAndItEndsOnTheHostsMarkThenWaitsForThePeers)
{
    // The arguments are the number of members, the local member's number, whether it is the host,
    // and whether it is a room match. The match is set up before Start, so the player runs online
    // from its first frame.
    test_support::ScopedOnlineMatch online(4, 1, false, true);
    StartPlaying();
    Step(kSkip);
    EXPECT_EQ(Player().state, P::kPlaying) << "only the host may skip";
    EXPECT_TRUE(online.network.signals.empty());
    // Side 0 is the host's. Its mark does for a guest what the button does for the host: the next
    // frame leaves the movie, and the guest sends its own signal.
    online.Session().battleRecord.sides[0].movieFixed = 1;   // the host's signal arrived
    Step();
    EXPECT_EQ(Player().state, P::kWaitPeers);
    ASSERT_EQ(online.network.signals.size(), 1u);
    EXPECT_EQ(online.network.signals[0], std::make_pair(1, 1)) << "the guest's own member number and 1";
    // Waiting: the teams and every member's mark.
    Step();
    EXPECT_EQ(Player().state, P::kWaitPeers);
    // With the host's mark from above and these, member 3 is the only one left, so the next Step
    // shows that one missing mark holds up everybody.
    for (int s = 0; s < 4; ++s)
        online.Session().battleRecord.sides[s].teamFixed = 1;
    online.Session().battleRecord.sides[1].movieFixed = online.Session().battleRecord.sides[2].movieFixed = 1;
    Step();
    EXPECT_EQ(Player().state, P::kWaitPeers) << "member 3 has neither its mark nor left";
    // A member run by the computer sends no signal, so the flag has to count in place of its mark
    // or the wait could end only by the time-out.
    online.Session().memberBlock.slots[3].host.flags |= kMemberComputer;
    Step();
    EXPECT_EQ(Player().state, P::kDone);
    // A code of 0 means that the wait ended because the members were complete; the time-out would
    // have left one.
    EXPECT_EQ(online.network.leaveCode, 0);
}

TEST_F(EyecatchTest, OnlineTheHostsSkipSendsItsSignalAndHandsLostMembersToTheComputer)
{
    test_support::ScopedOnlineMatch online(4, 0, true, false);
    // Cut before the start, so that the frames below all see the loss. Several of them pass, and
    // the size check proves that the member is handed over once and not once a frame.
    online.Session().peerConnected[2] = 0;   // member 2's connection went
    StartPlaying();
    Step();
    ASSERT_FALSE(online.network.cpuSlots.empty());
    EXPECT_EQ(online.network.cpuSlots[0], 2);
    EXPECT_EQ(online.network.cpuSlots.size(), 1u) << "a member handed over has left: once";
    Step(kSkip);
    // The host's skip does not finish it at once either: it sends its signal and then waits for
    // the others like a guest.
    EXPECT_EQ(Player().state, P::kWaitPeers);
    ASSERT_EQ(online.network.signals.size(), 1u);
    EXPECT_EQ(online.network.signals[0], std::make_pair(0, 1));
}

TEST_F(EyecatchTest, ReplacingLostMembersIsTheHostsAlone)
{
    test_support::ScopedOnlineMatch online(4, 1, false, true);
    online.Session().peerConnected[3] = 0;
    ReplaceLostMembersWithCpu();
    EXPECT_TRUE(online.network.cpuSlots.empty());
    // The same call now acts, because the local member 1 carries the host flag. The role is read
    // from the member flags at the time of the call and not remembered.
    online.Session().memberBlock.slots[1].host.flags |= kMemberSessionHost;
    ReplaceLostMembersWithCpu();
    EXPECT_EQ(online.network.cpuSlots, std::vector<int32_t>{3});
}

TEST_F(EyecatchTest, OnlinePeersThatNeverConfirmEndTheWaitAtTheTimeOutWithTheLeaveCode)
{
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room);
        test_support::ScopedOnlineMatch online(4, 0, true, room);
        StartPlaying();
        // Nobody else's mark is ever set, so the wait can end only by the time-out.
        Step(kSkip);
        ASSERT_EQ(Player().state, P::kWaitPeers);
        int frames = 0;
        while (Player().state != P::kDone && frames < 2000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(Player().state, P::kDone);
        EXPECT_EQ(Player().elapsed, P::kTimeOut);
        // The time-out leaves a code that depends on the kind of match, so both kinds are played.
        EXPECT_EQ(online.network.leaveCode, room ? P::kLeaveCodeRoom : P::kLeaveCodeQuick);
        EXPECT_EQ(online.network.requestWord, 1);
        // Released while this round's match still exists, so that the next round starts with a new
        // player.
        Work().Release();
    }
}

TEST_F(EyecatchTest, ThePeersConnectionCheckByPingLevel)
{
    struct Case {
        bool room;
        int32_t ownSlot, slowMember, ping;
        bool pass;
    };
    // The threshold is 0: a level of 0 (300 ms and more) or -1 (unknown) fails it; outside
    // a room match only a member numbered below the local one counts.
    const Case cases[] = {
        {true, 1, 3, 400, false}, {true, 1, 0, 400, false}, {false, 2, 0, 400, false},
        {false, 2, 3, 400, true}, {false, 2, 1, -1, false}, {true, 1, 2, 250, true},
    };
    // For own member 2 in a quick match, a ping of 400 fails from member 0 and passes from member
    // 3, since 3 is above 2. In a room match member 3 fails it for own member 1. A ping of 250
    // lies under 300 and passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " " << c.ownSlot << " " << c.slowMember << " " << c.ping);
        test_support::ScopedOnlineMatch online(4, c.ownSlot, false, c.room);
        NetSession& s = online.Session();
        // All teams and marks are set beforehand, so the ping is the one thing left that can hold
        // the wait up.
        for (int i = 0; i < 4; ++i)
            s.battleRecord.sides[i].teamFixed = s.battleRecord.sides[i].movieFixed = 1;
        online.network.pings[c.slowMember] = c.ping;
        Work().Start();
        // Asked directly, without playing the movie first; true means that the wait may end.
        EXPECT_EQ(Player().WaitForPeers(), c.pass);
        Work().Release();
    }
}

TEST(EyecatchSignal, TheHostCountsAMarkOnlyForTheConnectionItCameFrom)
{
    NetSession session;
    RecordMemberSignal(&session, 2, 0, 1);   // member 2's peer names member 0
    EXPECT_EQ(session.battleRecord.sides[0].movieFixed, 0);
    EXPECT_EQ(session.battleRecord.sides[2].movieFixed, 1);
    // Number 5 lies beyond the four members of these matches and the call after it has no session;
    // both must return without doing anything.
    RecordMemberSignal(&session, 5, 5, 1);
    RecordMemberSignal(nullptr, 1, 1, 1);
    EXPECT_EQ(session.battleRecord.sides[1].movieFixed, 0);
}

// ---- The body ---------------------------------------------------------------------------------

TEST_F(EyecatchTest, TheBodyKnowsItsThreeCommandsAndTheSkipHintFollowsItsObject)
{
    Eyecatch_CBase& body = GetEyecatchBody();
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName("BG", 0, 0);
    ASSERT_NE(object, nullptr);
    // Commands act on the body's current object, so it has to be set before ExecCommand is called.
    body.current = object;
    const int32_t operands[7] = {1, 2, 3, 0, 0, 0, 0};
    EXPECT_EQ(body.ExecCommand(10293, operands), 1);
    EXPECT_EQ(body.ExecCommand(10294, operands), 1);
    // The first two commands are known but leave the draw callback alone; the third is the one
    // that installs the skip hint.
    EXPECT_EQ(object->drawCallback, nullptr);
    EXPECT_EQ(body.ExecCommand(10295, operands), 1);
    EXPECT_EQ(object->drawCallback, &Eyecatch_CBase::DrawSkipHint);
    // 10292 and 10296 are the direct neighbours of the known range, so a bound that is off by one
    // would show. The answer 0 means that the command is not one of this body's.
    for (const int32_t unknown : {293, 1000, 10292, 10296, 20000})
        EXPECT_EQ(body.ExecCommand(unknown, operands), 0) << unknown;
    // The body is shared and outlives this test, while the object does not, so the pointer must
    // not stay in it.
    body.current = nullptr;
}

TEST(EyecatchSkipHint, AlphaPulsesWithTheFrameAndTheLanguageMovesIt)
{
    // The expected values fit 0.7 + 0.5 * sin(3 degrees * frame), cut off at 1. Frame 12 gives
    // 0.994, frame 13 would give 1.015 and is held at 1, and frame 90 gives the lowest value, 0.7
    // - 0.5 = 0.2.
    EXPECT_NEAR(Eyecatch_CBase::SkipHintAlpha(0), 0.7f, 1e-5f);
    for (uint32_t frame = 13; frame <= 47; ++frame)
        EXPECT_FLOAT_EQ(Eyecatch_CBase::SkipHintAlpha(frame), 1.0f) << frame;
    EXPECT_LT(Eyecatch_CBase::SkipHintAlpha(12), 1.0f);
    EXPECT_LT(Eyecatch_CBase::SkipHintAlpha(48), 1.0f);
    EXPECT_NEAR(Eyecatch_CBase::SkipHintAlpha(60), 0.7f, 1e-5f);
    EXPECT_NEAR(Eyecatch_CBase::SkipHintAlpha(90), 0.2f, 1e-5f);
    // Indexed by language. Languages 5 to 8 share the shift of language 1, and only language 3
    // moves the other way.
    const float shifts[] = {0.0f, 10.2f, 0.0f, -7.2f, 0.0f, 10.2f, 10.2f, 10.2f, 10.2f};
    for (int32_t language = 0; language < 9; ++language)
        EXPECT_FLOAT_EQ(Eyecatch_CBase::SkipHintShift(language), shifts[language]) << language;
}

// Global because the recorder is a plain function with no object to keep its requests in; the test
// clears it before each part.
std::vector<GAME_CETCObjectBase::TextByIdRequest> g_texts;
void RecordText(const GAME_CETCObjectBase::TextByIdRequest& r) { g_texts.push_back(r); }

TEST_F(EyecatchTest, TheSkipHintDrawsItsTextAtItsAncestorsPositionPulsingAndNotForAGuest)
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    GAME_CETCObjParam* canvas = objects.CreateObjectByName("Canvas", 0, 0);
    ASSERT_NE(canvas, nullptr);
    objects.UpdateObjects(0);   // the canvas creates the hint
    GAME_CETCObjParam* hint = nullptr;
    for (QX_ListNode* n = objects.GetLiveList(0).head; n; n = n->next) {
        auto* o = static_cast<GAME_CETCObjParam*>(n);
        if (o->GetEntryName() == "SkipHint")
            hint = o;
    }
    ASSERT_NE(hint, nullptr);
    // A second update is needed: the first one created the hint, and this one lets the hint run
    // its own commands, which install the callback.
    objects.UpdateObjects(0);
    ASSERT_EQ(hint->drawCallback, &Eyecatch_CBase::DrawSkipHint);
    // Set after the updates and unlike the hint's own position, so the drawn place can only come
    // out right if the parent's position is added in.
    canvas->position[0] = 100.0f;
    canvas->position[1] = 20.0f;
    // Frame 90 is the low point of the pulse, where the alpha is well away from 1: 0.2 * 255 = 51,
    // which is the 33 at the top of the expected colour.
    hint->frameCounter = 90;
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 3);
    g_texts.clear();
    GAME_CETCObjectBase::SetTextByIdRecorder(RecordText);
    Eyecatch_CBase& body = GetEyecatchBody();
    body.current = hint;
    Eyecatch_CBase::DrawSkipHint(body);
    ASSERT_EQ(g_texts.size(), 1u);
    const GAME_CETCObjectBase::TextByIdRequest& r = g_texts[0];
    EXPECT_STREQ(r.textId, "GB_Toskip");
    EXPECT_FLOAT_EQ(r.x, 100.0f + hint->position[0] + hint->offset[0]);
    // The language shift applies to the vertical position alone; language 3 takes 7.2 off.
    EXPECT_FLOAT_EQ(r.y, 20.0f + hint->position[1] + hint->offset[1] - 7.2f);
    EXPECT_EQ(r.alignH, 1);
    EXPECT_EQ(r.alignV, 1);
    EXPECT_EQ(r.colour, 0x33FFFFFFu) << "alpha 0.2 at frame 90";
    EXPECT_EQ(r.secondColour, r.colour);
    EXPECT_EQ(r.limit, -1);
    EXPECT_FLOAT_EQ(r.maxWidth, 0.0f);
    // The pulse is also written to the object, not just packed into the text's colour.
    EXPECT_NEAR(hint->alpha, 0.2f, 1e-5f);
    {
        // In a block of its own, so that the guest's match is over before the painter is tested
        // below.
        test_support::ScopedOnlineMatch online(2, 1, false, false);
        g_texts.clear();
        Eyecatch_CBase::DrawSkipHint(body);
        EXPECT_TRUE(g_texts.empty()) << "a guest sees no skip hint";
    }
    // The painter itself: a limit of 0 or more asks for the limited width.
    GAME_CETCObjectBase::ObjectTextArgs args;
    args.alignH = 2;
    args.alignV = 4;
    // The hint above used a limit of -1, which left the width at 0. The value 0 is the smallest
    // that turns the limit on, and it gives the flag and a width of 960.
    args.limit = 0;
    args.strings[3] = "four";
    body.DrawObjectText(nullptr, 5.0f, 6.0f, "GB_Toskip", args);
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_EQ(g_texts[0].extraFlags, GAME_CETCObjectBase::TextByIdRequest::kExtraFlagLimited);
    EXPECT_FLOAT_EQ(g_texts[0].maxWidth, 960.0f);
    // The request's texts sit one index lower than the arguments' strings, so string 3 arrives as
    // text 2.
    EXPECT_STREQ(g_texts[0].texts[2], "four");
    EXPECT_EQ(g_texts[0].alignH, 2);
    EXPECT_EQ(g_texts[0].alignV, 4);
    // The recorder and the body are shared, so both are put back; otherwise texts drawn by later
    // tests would still end up in g_texts.
    GAME_CETCObjectBase::SetTextByIdRecorder(nullptr);
    body.current = nullptr;
}

} // namespace
