// The match object against logged fake managers: which managers exist by game type, the
// order of Init, Update, Draw and Release, held and halted frames, fast-forward and the
// afterimage ring.
#include <gtest/gtest.h>

#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "MainGameFakes.h"
#include "support/ReportFolder.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGamePauseMenu.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "scene/ScriptWriter.h"

namespace {

using match_test::FakeMakers;
using match_test::Log;

// The same log with every entry's letter replaced ("U3 U5" -> "D3 D5").
std::string Relettered(std::string text, char letter)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // An entry's letter sits at index 0 or right after a space, so digits are left alone,
        // including both digits of an entry such as "U10".
        if (i == 0 || text[i - 1] == ' ')
            text[i] = letter;
    }
    return text;
}

// Puts one space between entries, so {"U3", "U5"} becomes "U3 U5". An empty list gives "", which
// the tests compare with when nothing may have been logged.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

// A screen that logs the trail's captures and sprites.
class TrailScreen : public MainGameScreen {
public:
    // The layer goes into the text with the texture, so a capture of texture 15 on layer 129 reads
    // "copy 15@129" and a wrong layer fails the comparison too.
    void CopyScreen(int32_t texture, int32_t layer) override
    {
        lines.push_back("copy " + std::to_string(texture) + "@" + std::to_string(layer));
    }
    void DrawTrailSprite(int32_t texture, int32_t layer, float alpha) override
    {
        // Alpha is logged as a whole percentage. Adding 0.5 before the cast rounds to the nearest,
        // so 0.06 gives 6 even if the float product falls just below it.
        lines.push_back("trail " + std::to_string(texture) + "@" + std::to_string(layer) + " " +
                        std::to_string(static_cast<int>(alpha * 100.0f + 0.5f)));
    }
    std::vector<std::string> lines;
};

// Fixture that builds a match from fake managers and puts back the global state it touches. A test
// sets the fakes' fields through FakeMakers::sequence, runs frames and compares the shared log,
// where a letter gives the call and a number the manager.
class MainGameTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        ASSERT_TRUE(content_.Install(256));
        const MainGameManagerMakers makers = FakeMakers::All();
        SetMainGameManagerMakers(&makers);
        SetMainGameScreen(&screen);
        // The game state and the hub outlive the fixture, and a match writes to both, so what is
        // changed here is saved for TearDown to put back.
        GameState* state = GetGameState();
        match_ = state->match;
        rules_ = state->eventRules[0];
        event_ = state->currentEvent;
        scene_ = state->sceneId;
        options_[0] = state->speedOption, options_[1] = state->damageOption;
        type_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
        Log().clear();
    }
    void TearDown() override
    {
        // The match is destroyed first, while the content, makers and screen it was built with are
        // still installed.
        game.reset();
        content_.Remove();
        SetMainGameManagerMakers(nullptr);
        // The screen is a member of this fixture, so its pointer has to be withdrawn before the
        // fixture is destroyed.
        SetMainGameScreen(nullptr);
        SetGamePaused(0);
        GameState* state = GetGameState();
        state->match = match_;
        state->eventRules[0] = rules_;
        state->currentEvent = event_;
        state->sceneId = scene_;
        // The match set-up takes the speed and damage options from the rules.
        state->speedOption = options_[0], state->damageOption = options_[1];
        game_MainGameCommon::GetInstance()->SetGameType(type_);
        // Destroying the match can add entries of its own, so the log is emptied again after it.
        Log().clear();
        KeyControlerTest::TearDown();
    }

    // A prepared and started match of that type, with the log cleared.
    void StartMatch(int32_t type)
    {
        // The game type is read from the rules of the current event, so both are set before the
        // match is made and prepared.
        GetGameState()->eventRules[0].gameTypes[0] = type;
        GetGameState()->currentEvent = 0;
        game = std::make_unique<MainGame>();
        ASSERT_TRUE(game->Prepare());
        ASSERT_TRUE(game->RestartLoading());
        int polls = 1;
        // The content is served after each poll that is not yet done, so three polls mean two
        // servings. The limit of 10 ends the loop if loading never completes.
        while (!game->PollLoading() && polls < 10) {
            content_.Serve();
            ++polls;
        }
        EXPECT_EQ(polls, 3) << "loading completes on the third poll";
        ASSERT_TRUE(game->Start());
        Log().clear();
    }

    // Picks the entries with one leading letter and keeps their order, so one kind of call can be
    // checked without regard to the others logged in between. 'P' matches "PU" as well as "P~".
    static std::string Only(char kind)
    {
        std::vector<std::string> lines;
        for (const std::string& line : Log()) {
            if (line[0] == kind)
                lines.push_back(line);
        }
        return Joined(lines);
    }

    test_support::ReportFolder report_;
    match_test::FakeContent content_;
    std::unique_ptr<MainGame> game;
    TrailScreen screen;
    int32_t type_ = 0;
    GameMatchWords match_{};
    GameEventRules rules_{};
    int32_t event_ = 0;
    int32_t scene_ = 0;
    int32_t options_[2] = {};
};

// One list per game type serves for three checks: the managers that update must also be the ones
// that draw and are released, in the same order. The hub's pointers are checked during the match
// and again after Teardown.
TEST_F(MainGameTest, TheManagerSetDependsOnTheGameTypeAndRunsInTableOrder)
{
    const struct {
        int32_t type;
        const char* updates;
        const char* what;
    } cases[] = {
        {kGameTypeRun, "U0 U2 U3 U5 U6 U7 U8 U9 U10 U12 U13 U14", "no per-mode manager"},
        {kGameTypeRedorore, "U0 U2 U3 U5 U6 U7 U8 U9 U10 U12 U13 U14", "no per-mode manager"},
        {kGameTypeDidaz, "U0 U2 U3 U4 U5 U6 U7 U8 U9 U10 U12 U13 U14", "the eating race's manager"},
        {kGameTypeKivtan, "U2 U3 U4 U5 U6 U7 U8 U9 U10 U14", "no AI, live or skills"},
    };
    for (const auto& c : cases) {
        StartMatch(c.type);
        EXPECT_FALSE(game->RunFrame());
        // The key manager (1) is the real one and logs nothing.
        EXPECT_EQ(Only('U'), c.updates) << c.what;
        EXPECT_EQ(Only('D'), Relettered(c.updates, 'D')) << c.what;
        MainGameWork* work = game->GetWork();
        EXPECT_EQ(work->managers[kManagerUnused], nullptr);
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetKeyManager(), work->keys);
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetSpareManager(), nullptr);
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetKivtanManager() != nullptr, c.type == kGameTypeKivtan);
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetDidazManager() != nullptr, c.type == kGameTypeDidaz);
        // Emptied so that the check below sees the releases of Teardown alone.
        Log().clear();
        game->Teardown();
        EXPECT_EQ(Only('R'), Relettered(c.updates, 'R')) << c.what;
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetSequenceManager(), nullptr) << "the hub is cleared";
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetKeyManager(), nullptr);
        game.reset();
    }
}

// Start is called straight after Prepare here, without the loading polls, so that the log still
// holds every Init. Manager 14 is initialised at both steps, and manager 0 twice within Start,
// first and last.
TEST_F(MainGameTest, InitRunsInTableOrderAndTheAIOnceMoreOutsideKivtan)
{
    GetGameState()->eventRules[0].gameTypes[0] = kGameTypeRun;
    game = std::make_unique<MainGame>();
    ASSERT_TRUE(game->Prepare());
    EXPECT_EQ(Joined(Log()), "I14") << "only the sequence is initialised at preparation";
    Log().clear();
    ASSERT_TRUE(game->Start());
    EXPECT_EQ(Only('I'), "I0 I2 I3 I5 I6 I7 I8 I9 I10 I12 I13 I14 I0");
    EXPECT_EQ(GetGameState()->sceneId, 1);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "U3"), Log().end()) << "the camera is updated once for the first view";
}

// A pause stops the updates but not the draws, and ranThisFrame tells the two kinds of frame
// apart: 0 while held, 1 once the pause is lifted.
TEST_F(MainGameTest, AHeldFrameUpdatesNothingButStillDraws)
{
    StartMatch(kGameTypeRun);
    SetGamePaused(1);
    EXPECT_FALSE(game->RunFrame());
    EXPECT_EQ(Only('U'), "");
    EXPECT_EQ(Only('D'), "D0 D2 D3 D5 D6 D7 D8 D9 D10 D12 D13 D14");
    EXPECT_EQ(game->GetWork()->ranThisFrame, 0);
    SetGamePaused(0);
    Log().clear();
    game->RunFrame();
    EXPECT_EQ(game->GetWork()->ranThisFrame, 1);
}

// While halted, the sequence still gets its update, the one way it could leave that state by
// itself. Once it reports finished, RunFrame returns true and skips the draws.
TEST_F(MainGameTest, AHaltedSequenceRunsAloneAndAFinishedMatchDrawsNothing)
{
    StartMatch(kGameTypeBasket);
    FakeMakers::sequence->halted = true;
    game->RunFrame();
    EXPECT_EQ(Only('U'), "U14");
    FakeMakers::sequence->halted = false;
    FakeMakers::sequence->finished = 1;
    Log().clear();
    EXPECT_TRUE(game->RunFrame());
    EXPECT_EQ(Only('D'), "");
}

// RunFrame clears the request flags it takes, so a request lasts one frame and has to be set
// again. Two requests in the same frame count once: overlayFrames goes 1, 2 and then 0 on the
// first frame without one.
TEST_F(MainGameTest, BothOverlayRequestsAreTakenInOneFrameAndCountConsecutiveFrames)
{
    StartMatch(kGameTypeRun);
    FakeMakers::sequence->markers = FakeMakers::sequence->objectEvent = true;
    game->RunFrame();
    EXPECT_FALSE(FakeMakers::sequence->markers);
    EXPECT_FALSE(FakeMakers::sequence->objectEvent);
    EXPECT_EQ(game->GetWork()->overlayFrames, 1);
    FakeMakers::sequence->objectEvent = true;
    game->RunFrame();
    EXPECT_EQ(game->GetWork()->overlayFrames, 2);
    game->RunFrame();
    EXPECT_EQ(game->GetWork()->overlayFrames, 0);
}

TEST_F(MainGameTest, FastForwardCyclesOneTwoSixOneOnButtonThree)
{
    // Redorore with nobody standing (no character has stamina) and the sequence in play.
    StartMatch(kGameTypeRedorore);
    FakeMakers::sequence->subPhase = 5;
    // The sequence updates once per step, so the number of "U14" entries in a frame's log is the
    // speed that frame ran at.
    const auto sequenceUpdates = [] {
        int count = 0;
        for (const std::string& line : Log())
            count += line == "U14";
        return count;
    };
    // The match starts at speed 1, so the first press gives 2. The fourth entry shows the cycle
    // starting over after 1.
    const int expected[] = {2, 6, 1, 2};
    for (int press : expected) {
        Pad(2, input_test::pi::kPadA);
        Frame();
        Log().clear();
        game->RunFrame();
        EXPECT_EQ(sequenceUpdates(), press);
        // Letting go gives the next round a fresh press, and the frame run in between shows that
        // the speed does not depend on the button being held.
        Pad(2, 0);
        Frame();
        Log().clear();
        game->RunFrame();
        EXPECT_EQ(sequenceUpdates(), press) << "the speed holds without a press";
    }
    // The last press left the speed at 2, so a single update here shows that freezing the sequence
    // takes effect in the same frame.
    FakeMakers::sequence->frozen = true;
    Log().clear();
    game->RunFrame();
    EXPECT_EQ(sequenceUpdates(), 1);
    EXPECT_EQ(game->GetWork()->speedIndex, -1) << "a failing condition resets the speed";
}

// The same sub-phase and button as in the Redorore test, but in another game type: the index stays
// at -1, the value that stands for no fast-forward.
TEST_F(MainGameTest, FastForwardIsOnlyOfferedInRedorore)
{
    StartMatch(kGameTypeRun);
    FakeMakers::sequence->subPhase = 5;
    Pad(0, input_test::pi::kPadA);
    Frame();
    game->RunFrame();
    EXPECT_EQ(game->GetWork()->speedIndex, -1);
}

// Each frame in mode 2 captures into the next texture, then draws the captures held so far. A
// capture starts at 6 percent and has 12 in its second frame. After the mode is switched off
// nothing new is captured, and the held ones run out.
TEST_F(MainGameTest, TheAfterimageRingCapturesInDimModeAndFadesOutOverNineFrames)
{
    StartMatch(kGameTypeRun);
    FakeMakers::sequence->drawMode = 2;
    game->RunFrame();
    EXPECT_EQ(Joined(screen.lines), "copy 15@129 trail 15@130 6");
    screen.lines.clear();
    game->RunFrame();
    EXPECT_EQ(Joined(screen.lines), "copy 16@129 trail 15@130 12 trail 16@130 6") << "older captures draw first, more opaque";
    FakeMakers::sequence->drawMode = 0;
    int frames = 0;
    // The frame that draws nothing is counted too, so 9 means eight frames with sprites and one
    // empty. The limit of 20 stops a trail that never ends.
    do {
        screen.lines.clear();
        game->RunFrame();
        ++frames;
    } while (!screen.lines.empty() && frames < 20);
    EXPECT_EQ(frames, 9) << "the newest capture is drawn in eight more frames and gone in the ninth";
}

} // namespace

namespace {

// A pause menu logging its steps as "PI", "PU", "PD", "PS" and its deletion as "P~".
class LoggedPause : public MainGamePauseMenu {
public:
    // Logged from the destructor, so a test can tell that the menu was shut down before it was
    // deleted.
    ~LoggedPause() override { Log().push_back("P~"); }
    void Init() override { Log().push_back("PI"); }
    void Update() override { Log().push_back("PU"); }
    void Draw() override { Log().push_back("PD"); }
    void Shutdown() override { Log().push_back("PS"); }
};

TEST_F(MainGameTest, ThePauseMenuStepsFirstDrawsLastAndGoesAtTeardown)
{
    MainGameManagerMakers makers = FakeMakers::All();
    // The cast gives the lambda the return type MainGamePauseMenu* instead of LoggedPause*.
    makers.pauseMenu = [] { return static_cast<MainGamePauseMenu*>(new LoggedPause); };
    SetMainGameManagerMakers(&makers);
    MainGame_CBase body;
    game_MainGameCommon::GetInstance()->SetMainGameBody(&body);

    GetGameState()->eventRules[0].gameTypes[0] = kGameTypeRun;
    GetGameState()->currentEvent = 0;
    game = std::make_unique<MainGame>();
    ASSERT_TRUE(game->Prepare());
    EXPECT_EQ(Only('P'), "PI") << "made and initialised at the preparation";
    // StartMatch replaces the first match, which destroys it, and then clears the log, so the
    // entries of the first menu do not mix with those checked below.
    StartMatch(kGameTypeRun);   // a second match object: its own menu
    MainGameWork* work = game->GetWork();
    ASSERT_NE(work->pauseMenu, nullptr);
    EXPECT_EQ(body.GetPauseMenu(), work->pauseMenu) << "the scene body gets the menu at the start";
    EXPECT_EQ(body.GetSpeedIndexWord(), &work->speedIndex);

    game->RunFrame();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "PU") << "stepped before any manager updates";
    EXPECT_EQ(Log().back(), "PD") << "drawn after every manager";

    // Mode 1 takes a path of its own through the draw, so this checks that each manager is still
    // drawn exactly once and that the menu still follows.
    FakeMakers::sequence->drawMode = 1;
    Log().clear();
    screen.lines.clear();
    game->RunFrame();
    EXPECT_EQ(Only('D'), "D0 D2 D3 D5 D6 D7 D8 D9 D10 D12 D13 D14") << "a special draw draws the managers itself";
    EXPECT_EQ(Joined(screen.lines), "copy 15@129") << "over the spotlight capture, with no afterimage step";
    EXPECT_EQ(Only('P'), "PU PD") << "but not the pause menu";

    Log().clear();
    game->Teardown();
    EXPECT_EQ(Only('P'), "PS P~");
    EXPECT_EQ(body.GetPauseMenu(), nullptr);
    EXPECT_EQ(body.GetSpeedIndexWord(), nullptr);
    // The body is a local of this test, so the match is destroyed and the hub lets go of the body
    // before it goes out of scope.
    game.reset();
    game_MainGameCommon::GetInstance()->SetMainGameBody(nullptr);
}

// A scene body that logs every object it draws: "G<id>" for the match's group, "S<id>" as
// the static group's body.
class DrawLoggingBody : public GAME_CETCObjectBase {
public:
    explicit DrawLoggingBody(char letter) : letter_(letter) {}
    // The object being drawn is read from current at the time of the call, so one body can serve
    // all the objects of a group and still log each id.
    void DrawObject() override { Log().push_back(letter_ + std::to_string(current->id)); }

private:
    char letter_;
};

// Replaces the bodies of the match scene and of the static group with logging ones, creates
// objects in both groups and runs one frame in each draw mode. The logged ids show which objects
// were drawn, and their place in the log shows when.
TEST_F(MainGameTest, TheMatchGroupsSceneObjectsDrawAfterEveryManagerInEveryDrawMode)
{
    StartMatch(kGameTypeRun);
    ASSERT_EQ(GetGameState()->sceneId, kSceneMainGame);
    const SceneRegistration registered = GetSceneRegistration(kSceneMainGame);
    CETCSceneBodySet& bodies = CETCSceneBodySet::GetInstance();
    GAME_CETCObjectBase* staticBefore = &bodies.GetStaticBody();
    DrawLoggingBody matchBody('G');
    DrawLoggingBody staticBody('S');
    // The scene keeps its own create function; only the body is exchanged.
    RegisterScene(kSceneMainGame, registered.create, &matchBody);
    bodies.SetStaticBody(&staticBody);

    GAME_CETCManager& etc = GAME_CETCManager::GetInstance();
    etc.Clear();
    scene_tools::Script script;
    script.entries.push_back({"Hold", {scene_tools::Command(13, {1000})}});
    const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
    // Both kinds of object created below need a script, so each group's table is loaded with the
    // same one.
    for (int32_t group = 0; group < GAME_CETCManager::kGroups; ++group) {
        std::string why;
        ASSERT_TRUE(etc.GetScriptTable(group).SetData(bytes.data(), static_cast<uint32_t>(bytes.size()), &why)) << why;
    }
    GAME_CETCObjParam* first = etc.CreateObjectByID(0, 0, 0);
    GAME_CETCObjParam* finished = etc.CreateObjectByID(0, 0, 0);
    GAME_CETCObjParam* second = etc.CreateObjectByID(0, 0, 0);
    ASSERT_TRUE(first != nullptr && finished != nullptr && second != nullptr);
    ASSERT_NE(etc.CreateObjectByID(0, 0, 1), nullptr);
    // Set by hand between two live objects, so the expected text also shows that skipping one does
    // not stop the draw of those after it.
    finished->finished = 1;
    const std::string objects = "G" + std::to_string(first->id) + " G" + std::to_string(second->id);

    for (const int32_t mode : {0, 1, 2, 3}) {
        FakeMakers::sequence->drawMode = mode;
        Log().clear();
        EXPECT_FALSE(game->RunFrame());
        EXPECT_EQ(Only('G'), objects) << "mode " << mode << ": live objects in creation order, a finished one not";
        EXPECT_EQ(Only('S'), "") << "mode " << mode << ": the static group is not the match's to draw";
        const auto lastManager = std::find(Log().begin(), Log().end(), "D14");
        const auto firstObject = std::find(Log().begin(), Log().end(), "G" + std::to_string(first->id));
        // If "D14" were missing, lastManager would be the end of the log and the comparison would
        // fail. A missing object is caught by the check of the 'G' entries above.
        EXPECT_TRUE(lastManager < firstObject) << "mode " << mode << ": after the sequence, the last manager";
    }

    // The logging bodies are locals, so the objects are cleared and both registrations put back
    // before the test returns. A static body that was the base body is restored as nullptr.
    etc.Clear();
    bodies.SetStaticBody(staticBefore == &bodies.GetBaseBody() ? nullptr : staticBefore);
    RegisterScene(kSceneMainGame, registered.create, registered.body);
}

} // namespace
