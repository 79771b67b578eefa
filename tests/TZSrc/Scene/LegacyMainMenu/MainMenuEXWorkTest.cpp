// The older main menu's record, stepped frame by frame against a fake of its outside world:
// controllers that are plugged and pulled, presses per pad and frame, the popup pool and the
// option windows as a fake layer, saves that take a while. The game state is the real one
// and is reset around every test.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"

namespace {

using Work = MainMenuEXWork;
using plat::input::ControllerIdentity;

// Stands for the main pad in the press sets. It lies outside pads 0 to 3, so a main-pad press and
// a press of the pad that happens to be the main one are separate entries. A test that needs both
// questions answered has to list both, as the cancel test does.
constexpr int32_t kMain = -100;

// Controllers are told apart by this first byte, so tags must differ within a test: Plug hands out
// 1 upwards, and the hot-plug test takes 9 to stay clear of those.
ControllerIdentity Id(uint8_t tag)
{
    ControllerIdentity id;
    id.bytes[0] = tag;
    return id;
}

// The plain fields are answers a test sets before a frame; the vectors log the calls in order.
// Apart from the glyphs, the logs are not emptied between frames, so comparing a whole vector
// covers everything since the fixture was built or since the test last cleared it.
class FakeMenuServices : public IMainMenuEXServices {
public:
    // ---- Controllers
    std::vector<ControllerIdentity> attached;
    int32_t systemKeyResult = 1, battleKeyResult = 1;
    std::vector<std::string> inits, fatal;
    bool EnumerateControllers(ControllerIdentity out[4], int32_t* count) override
    {
        *count = int32_t(attached.size());
        // The count is the full number attached, while the copy stops at the four entries `out`
        // holds. The tests attach four at the most, so the two agree.
        for (size_t i = 0; i < attached.size() && i < 4; ++i)
            out[i] = attached[i];
        return true;
    }
    // The comma expression logs the name first and then yields the result, so `inits` shows the
    // order of the three calls, which the hot-plug test compares.
    int32_t InitInput() override { return inits.push_back("InitInput"), 0; }
    int32_t InitSystemKey() override { return inits.push_back("InitSystemKey"), systemKeyResult; }
    int32_t InitBattleKey() override { return inits.push_back("InitBattleKey"), battleKeyResult; }
    void ReportFatal(const char* what) override { fatal.emplace_back(what); }
    // Connected pads are a run from 0. Pulling a controller from the middle of `attached`
    // therefore moves the later ones down by one pad, as it does for the enumeration.
    bool IsPadConnected(int32_t pad) override { return pad >= 0 && pad < int32_t(attached.size()); }
    // Presses of this frame: (pad, key); pad -100 is the main pad as the menu asks for it.
    std::set<std::pair<int32_t, int32_t>> triggers, repeats;
    bool IsKeyTrigger(int32_t pad, int32_t key) override { return triggers.count({pad, key}) != 0; }
    // A fresh press also answers the repeat question, so a test lists a press once in `triggers`
    // and does not depend on which of the two the menu asks for a key.
    bool IsKeyRepeat(int32_t pad, int32_t key) override
    {
        return repeats.count({pad, key}) != 0 || triggers.count({pad, key}) != 0;
    }

    // ---- Screen
    std::map<int32_t, std::string> objects;
    std::vector<std::string> created;
    int32_t nextId = 1;
    // Ids rise from 1 and are not used twice. `objects` holds what is still on screen, while
    // `created` keeps the names of deleted objects too.
    int32_t CreateObject(const char* entry) override
    {
        created.emplace_back(entry);
        objects[nextId] = entry;
        return nextId++;
    }
    void DeleteObject(int32_t id) override { objects.erase(id); }
    // True while at least one object of that name is left, so a second object made from the same
    // entry keeps the answer true after the first is deleted.
    bool Alive(const std::string& name) const
    {
        for (const auto& [id, n] : objects)
            if (n == name)
                return true;
        return false;
    }
    std::vector<std::string> fades, sounds;
    void FadeOutInstant() override { fades.push_back("out"); }
    void FadeInAll(int32_t frames) override { fades.push_back("inall " + std::to_string(frames)); }
    void PlaySe(const char* wave) override { sounds.emplace_back(wave); }
    struct Glyph {
        int32_t pad;
        float x, y;
        uint32_t colour;
    };
    std::vector<Glyph> glyphs;
    void DrawPadGlyph(int32_t pad, float x, float y, int32_t, uint32_t colour) override
    {
        glyphs.push_back({pad, x, y, colour});
    }
    int32_t gameType = 0;
    void SetGameType(int32_t type) override { gameType = type; }

    // ---- Popup pool and option windows: one window, open from the frame it was asked for
    bool built = true;
    bool windowShowing = false;
    int32_t opened = 0, closes = 0;
    std::vector<int32_t> openedKinds;
    int32_t itemId = 0, position = 0;
    std::vector<std::string> windowCalls;
    bool keyConfigActive = false;
    bool IsAnyPopupWindowShowing() override { return windowShowing; }
    // Counts each request, also when no window is showing, so `closes` tells how often the menu
    // asked and not how often a window went away.
    void ClosePopupWindows() override { windowShowing = false, ++closes; }
    // A refusal comes before any logging, so `opened` and `openedKinds` hold successes only. The
    // key configuration raises its own flag instead of `windowShowing`, because its end is seen
    // through IsKeyConfigMenuActive and not through the popup pool.
    bool OpenOptionWindow(int32_t kind, int32_t) override
    {
        if (!built)
            return false;
        openedKinds.push_back(kind);
        ++opened;
        if (kind == Work::kEntryKeyConfig)
            keyConfigActive = true;
        else
            windowShowing = true;
        return true;
    }
    bool IsKeyConfigMenuActive() override { return keyConfigActive; }
    void MoveOptionCursor(int32_t step) override { windowCalls.push_back("cursor " + std::to_string(step)); }
    void StepOptionValue(int32_t step) override { windowCalls.push_back("value " + std::to_string(step)); }
    int32_t GetOptionCursorItemId() override { return itemId; }
    int32_t GetOptionCursorPosition() override { return position; }
    void WriteBackOptions(int32_t kind, int32_t at) override
    {
        windowCalls.push_back("write " + std::to_string(kind) + " " + std::to_string(at));
    }
    void SetOptionDefaults(int32_t kind) override { windowCalls.push_back("defaults " + std::to_string(kind)); }

    // ---- Saving and settings
    int32_t saves = 0;
    int32_t saveFrames = 0;   // how many IsSaving questions a save stays busy for
    void BeginSave() override { ++saves, saveFrames = 3; }
    // Each question uses up one count: after BeginSave the answers are true, true, true, then
    // false. The comparison in front keeps the counter from dropping below 0 when no save is
    // running.
    bool IsSaving() override { return saveFrames > 0 && saveFrames--; }
    std::map<int32_t, int32_t> debug;
    // The count check keeps operator[] from adding an entry for an index that was only asked
    // about; an unset parameter reads as 0.
    int32_t GetDebugParam(int32_t index) override { return debug.count(index) ? debug[index] : 0; }
    int32_t selectable = 4;
    int32_t GetSelectableCount() override { return selectable; }
};

class MainMenuEXWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetGameState()->Init();
        // The record reaches the fake through this global pointer, so it has to be set before the
        // first Reset or Update of a test.
        SetMainMenuEXServices(&fake);
    }
    void TearDown() override
    {
        // The fake is a member of the fixture and dies with it; without this line the global
        // pointer would outlive its target.
        SetMainMenuEXServices(nullptr);
        GetGameState()->Init();
    }

    // Replaces the whole list, but the tags start at 1 each time. Plug(1) followed by Plug(2)
    // therefore looks like the first controller staying and a second one being added.
    void Plug(int32_t count)
    {
        fake.attached.clear();
        for (int32_t i = 0; i < count; ++i)
            fake.attached.push_back(Id(uint8_t(i + 1)));
    }
    // One frame with the presses given; the finished flag.
    int32_t Frame(std::set<std::pair<int32_t, int32_t>> triggers = {})
    {
        fake.triggers = std::move(triggers);
        // Cleared before the update and not after it, so that a test can look at the glyphs of the
        // frame just run. The presses are dropped afterwards, which makes each one last a single
        // frame.
        fake.glyphs.clear();
        const int32_t finished = work.Update();
        fake.triggers.clear();
        return finished;
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // Reset with `controllers` attached, then the entry chosen from the list.
    void Enter(int32_t controllers, int32_t entry)
    {
        // Controllers go in before Reset. One that turns up after it counts as a change and starts
        // the reinitialisation, which FailedReinitialisationIsFatalByName relies on.
        Plug(controllers);
        work.Reset();
        Frame();
        // The cursor starts at entry 0 and each press is one step, so entry 3 takes three frames
        // with Down before the decide.
        for (int32_t i = 0; i < entry; ++i)
            Frame({{kMain, Work::kKeyDown}});
        Frame({{kMain, Work::kKeyDecide}});
    }
    // Into the pad assignment (step 1) of entry 0.
    void EnterPlacement(int32_t controllers)
    {
        Enter(controllers, Work::kEntryActionCheck);
        Frame();
        // ASSERT leaves only this helper, not the test that called it. After a failure here the
        // test is marked as failed but still runs on, so later failures may only follow from this
        // one.
        ASSERT_EQ(work.step, Work::kStepPlacement);
    }
    // Every icon placed by the main pad's decide, moved, then the character choice.
    void EnterCharaSelect(int32_t controllers)
    {
        EnterPlacement(controllers);
        // Two decides are needed: the first sends the icons waiting at home to areas, the second,
        // once they have arrived, goes on to the character choice.
        Frame({{kMain, Work::kKeyDecide}});
        Frames(Work::kMoveFrames);
        Frame({{kMain, Work::kKeyDecide}});
        ASSERT_EQ(work.step, Work::kStepCharaSelect);
    }

    FakeMenuServices fake;
    Work work;
};

TEST_F(MainMenuEXWorkTest, TheListWrapsAndDecideStartsTheEntryWhileCancelDoesNothing)
{
    Plug(1);
    work.Reset();
    Frame();
    EXPECT_EQ(fake.fades, (std::vector<std::string>{"out", "inall 30"}));
    EXPECT_TRUE(fake.Alive("VANTO_MainMenuEntryMain"));
    Frame({{kMain, Work::kKeyUp}});
    // Five entries, 0 to 4: Up from 0 wraps to 4, and Down from 4 wraps back to 0.
    EXPECT_EQ(work.cursor, 4);
    Frame({{kMain, Work::kKeyDown}});
    EXPECT_EQ(work.cursor, 0);
    Frame({{kMain, Work::kKeyCancel}});
    EXPECT_EQ(work.entryActive, 0);
    Frame({{kMain, Work::kKeyDecide2}});
    EXPECT_EQ(work.entryActive, 1);
    // Four presses but three sounds: one for each cursor step and one for the decide. The cancel
    // is silent as well as without effect.
    EXPECT_EQ(fake.sounds, (std::vector<std::string>{"se002.wav", "se002.wav", "se000.wav"}));
}

TEST_F(MainMenuEXWorkTest, WithOneControllerTheOtherPadsAreComputersAndTheHumanReachesOnlyAreaZero)
{
    EnterPlacement(1);
    // Right would be area 1: the target is limited to the one device's area 0.
    Frame({{0, Work::kKeyRight}});
    // The area changes in the frame of the press, while the icon is still on its way; its position
    // is checked only after kMoveFrames.
    EXPECT_EQ(work.slots[0].area, 0);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(work.slots[i].computer, 1) << "pad " << i;
    Frames(Work::kMoveFrames);
    EXPECT_FLOAT_EQ(work.slots[0].x, 408.0f);
    EXPECT_FLOAT_EQ(work.slots[0].y, 155.0f);
    // Computer icons are drawn at half strength.
    ASSERT_EQ(fake.glyphs.size(), 4u);
    EXPECT_EQ(fake.glyphs[0].colour >> 24, 0xFFu);
    // Half of 0xFF is 127.5, which a colour byte cannot hold, so 127 and 128 both pass.
    EXPECT_NEAR(double(fake.glyphs[1].colour >> 24), 127.5, 1.0);
}

TEST_F(MainMenuEXWorkTest, DecideSendsTheWaitingIconsToTheirOwnAreasAndComputersAreAlwaysReady)
{
    // Only pad 0 has a controller here, so pads 1 to 3 are placed as computers by the main pad's
    // decide.
    EnterCharaSelect(1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(work.slots[i].area, i) << "pad " << i;
    EXPECT_EQ(work.slots[0].computer, 0);
    Frame();
    for (int32_t area = 1; area < 4; ++area)
        EXPECT_EQ(work.IsPlayerReady(area), 1) << "area " << area;
    EXPECT_EQ(work.IsPlayerReady(0), 0);
    // The human picks the third character and confirms; decide then starts the match.
    Frame({{0, Work::kKeyDown}});
    // Two steps down from choice 0 give choice 2, hence kCharaIds[2] below. The computers were
    // never moved and keep kCharaIds[0].
    Frame({{0, Work::kKeyDown}});
    Frame({{0, Work::kKeyDecide}});
    // The finished flag comes back from the same frame as the press, so the character ids can be
    // read straight away.
    EXPECT_EQ(Frame({{kMain, Work::kKeyDecide}}), 1);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(0), Work::kCharaIds[2]);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(1), Work::kCharaIds[0]);
}

TEST_F(MainMenuEXWorkTest, PlacedIconsMoveByRowColumnAndDiagonal)
{
    // Areas 0 and 1 form one row, 2 and 3 the other. The expected areas work out as bit flips: a
    // horizontal key flips bit 0 (2 to 3), a vertical key bit 1 (3 to 1), and both together flip
    // both (0 to 3). Whether the key is Left or Right, Up or Down makes no difference to the
    // result.
    struct Case {
        int32_t from;
        std::set<int32_t> keys;
        int32_t to;
        const char* what;
    } cases[] = {
        {0, {Work::kKeyUp, Work::kKeyLeft}, 3, "up and left together: the opposite corner"},
        {1, {Work::kKeyDown, Work::kKeyLeft}, 2, "down and left"},
        {2, {Work::kKeyUp, Work::kKeyRight}, 1, "up and right"},
        {3, {Work::kKeyDown, Work::kKeyRight}, 0, "down and right"},
        {0, {Work::kKeyDown}, 2, "a vertical key: the other row"},
        {3, {Work::kKeyUp}, 1, "the other row from below"},
        {1, {Work::kKeyRight}, 0, "a horizontal key: the other column"},
        {2, {Work::kKeyLeft}, 3, "the other column from the left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entering afresh resets the record, so the slot written for one case does not reach the
        // next. Four controllers are attached because with fewer the reachable areas are limited.
        EnterPlacement(4);
        // Pad 0's icon stands still in the starting area; the others wait at home.
        Work::PadSlot& s = work.slots[0];
        s.area = c.from;
        s.x = work.anchors[c.from][0];
        s.y = work.anchors[c.from][1];
        // A counter equal to the move length marks the move as complete, so the slot looks like an
        // icon that has arrived and not one in flight.
        s.moveCounter = s.moveFrames;
        std::set<std::pair<int32_t, int32_t>> press;
        // Both keys of a diagonal go into the same frame; pressed one after the other they would
        // be two separate moves.
        for (int32_t k : c.keys)
            press.insert({0, k});
        Frame(press);
        EXPECT_EQ(work.slots[0].area, c.to);
    }
}

TEST_F(MainMenuEXWorkTest, TheSearchSkipsAreasHeldByOthersAndTheIconsOwnInRingOrder)
{
    // Pad 3 stays at home throughout. Three icons on four areas leave one area free for the search
    // to find.
    EnterPlacement(4);
    // Pad 1 to area 1, pad 2 to area 2.
    Frame({{1, Work::kKeyRight}, {2, Work::kKeyDown}});
    Frames(Work::kMoveFrames);
    ASSERT_EQ(work.slots[1].area, 1);
    ASSERT_EQ(work.slots[2].area, 2);
    // Pad 0 asks for area 1 (held): the ring gives 2 (held), then 3.
    Frame({{0, Work::kKeyRight}});
    EXPECT_EQ(work.slots[0].area, 3);
    Frames(Work::kMoveFrames);
    // From area 3, the other row is area 1 (held); the next, 2, is held; 3 is its own and
    // is skipped as well: area 0.
    Frame({{0, Work::kKeyUp}});
    EXPECT_EQ(work.slots[0].area, 0);
}

TEST_F(MainMenuEXWorkTest, CancelSendsIconsHomeAndLeavesThePadAssignmentWhenAllAreHome)
{
    EnterPlacement(2);
    // With two controllers areas 0 and 1 can be reached: Left sends pad 0 to area 0 and Right
    // sends pad 1 to area 1.
    Frame({{0, Work::kKeyLeft}, {1, Work::kKeyRight}});
    Frames(Work::kMoveFrames);
    // Pad 1's own cancel sends only its icon home.
    Frame({{1, Work::kKeyCancel}});
    // Area -1 means at home, and it is set at the press. The frames that follow let the icon
    // finish its way back before the next cancel.
    EXPECT_EQ(work.slots[1].area, -1);
    EXPECT_EQ(work.slots[0].area, 0);
    Frames(Work::kMoveFrames);
    // The main pad's cancel with no computer placed sends every placed icon home...
    Frame({{kMain, Work::kKeyCancel}, {0, Work::kKeyCancel}});
    EXPECT_EQ(work.slots[0].area, -1);
    Frames(Work::kMoveFrames);
    // ...and with every icon home, back to the list.
    Frame({{kMain, Work::kKeyCancel}});
    EXPECT_EQ(work.step, Work::kStepList);
    EXPECT_EQ(work.entryActive, 0);
    EXPECT_TRUE(fake.Alive("VANTO_MainMenuPadAssignClose"));
    EXPECT_FALSE(fake.Alive("VANTO_MainMenuPadAssignOpen"));
}

TEST_F(MainMenuEXWorkTest, APadPluggedDuringTheCharacterChoiceSendsEveryIconHomeAndKeepsTheMainPadByIdentity)
{
    EnterCharaSelect(2);
    GetGameState()->menuPad = 1;
    // A copy and not a reference, because the insertion below moves the elements of the vector.
    const ControllerIdentity second = fake.attached[1];
    // A new controller comes in front of the main pad's.
    fake.attached.insert(fake.attached.begin(), Id(9));
    // The controllers are compared once every kDeviceWatchFrames frames. Running up to a multiple
    // and one frame further reaches the check however many frames the way into the character
    // choice took.
    while (work.frame % Work::kDeviceWatchFrames != 0)
        Frame();
    Frame();
    EXPECT_EQ(fake.inits, (std::vector<std::string>{"InitInput", "InitSystemKey", "InitBattleKey"}));
    // The order was 1, 2 and is now 9, 1, 2, so the main pad's controller has gone from index 1 to
    // index 2.
    EXPECT_EQ(GetGameState()->menuPad, 2) << "the main pad follows its controller";
    EXPECT_EQ(fake.attached[2], second);
    EXPECT_EQ(work.step, Work::kStepList);
    EXPECT_EQ(work.entryActive, 0);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(work.slots[i].area, -1) << "pad " << i;

    // The main pad's controller pulled: pad 0 becomes the main pad.
    fake.attached.erase(fake.attached.begin() + 2);
    // Emptied so that the count of 3 below covers the second reinitialisation alone.
    fake.inits.clear();
    // A full period contains one check wherever in the period it begins.
    Frames(Work::kDeviceWatchFrames);
    EXPECT_EQ(fake.inits.size(), 3u);
    EXPECT_EQ(GetGameState()->menuPad, 0);
}

TEST_F(MainMenuEXWorkTest, FailedReinitialisationIsFatalByName)
{
    struct Case {
        int32_t system, battle;
        const char* fatal;
    } cases[] = {{0, 1, "InitSystemKey"}, {1, 0, "InitBattleKey"}};
    // Each case fails one of the two calls and expects exactly one report, so a failure must not
    // be blamed on the other call as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fatal);
        fake.fatal.clear();
        Plug(1);
        work.Reset();
        fake.systemKeyResult = c.system;
        fake.battleKeyResult = c.battle;
        // The second controller appears after Reset; the very next frame notices it and
        // reinitialises.
        Plug(2);
        Frame();
        EXPECT_EQ(fake.fatal, (std::vector<std::string>{c.fatal}));
    }
}

TEST_F(MainMenuEXWorkTest, TheHandOverWritesPadsPlayersAndTheGameTypeOfTheDebugParameter)
{
    // Parameter 6 ends up as two different numbers: 1 in the game-type word and 2 in the event's
    // own list.
    fake.debug[Work::kDebugGameType] = 6;
    GetGameState()->eventRules[0].gameTypes[2] = 4;   // left by an earlier series
    Enter(1, Work::kEntryRunMode);
    Frame();
    Frame({{kMain, Work::kKeyDecide}});
    Frames(Work::kMoveFrames);
    Frame({{kMain, Work::kKeyDecide}});
    Frame({{0, Work::kKeyDecide}});
    ASSERT_EQ(Frame({{kMain, Work::kKeyDecide}}), 1);
    GameState* game = GetGameState();
    EXPECT_EQ(fake.gameType, 1) << "the game-type word";
    EXPECT_EQ(game->eventRules[0].gameTypes[0], 2) << "event 0";
    // The 4 planted above must be gone: the hand-over has to clear the later places of the list
    // and not only write the first.
    EXPECT_EQ(game->eventRules[0].gameTypes[2], 0);
    EXPECT_EQ(game->currentEvent, 0);
    EXPECT_EQ(game->matchPlayers[0].localPerson, 1);
    EXPECT_EQ(game->pads[0], 0);
    // Players 1 to 3 are computers. They have no local person but do take part, so both words are
    // 0 and only the character's flag is 1.
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(game->matchPlayers[i].localPerson, 0) << "player " << i;
        EXPECT_EQ(game->matchPlayers[i].notTakingPart, 0) << "player " << i;
        EXPECT_EQ(game->GetPlayerChara(i)->flag, 1) << "player " << i;
    }
}

TEST_F(MainMenuEXWorkTest, ActionCheckSetsStageOneAndTypeThreeUnderDebugFive)
{
    fake.debug[Work::kDebugGameType] = 5;
    Enter(1, Work::kEntryActionCheck);
    Frame();
    // Both values are in place one frame after the decide, before any pad has been placed.
    EXPECT_EQ(fake.gameType, 3);
    EXPECT_EQ(GetGameState()->stageNo, 1);
}

TEST_F(MainMenuEXWorkTest, TheCharacterChoiceWrapsOverTheSelectableCountAndStaysWithNone)
{
    struct Case {
        // Up from choice 0 goes to the last one: 3 of 4. A count of 40 ends at 24, so the choice
        // runs over 25 characters there. With a count of 0 there is nothing to wrap over and the
        // choice stays 0.
        int32_t selectable, expectedUp;
    } cases[] = {{4, 3}, {40, 24}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectable);
        fake.selectable = c.selectable;
        EnterCharaSelect(1);
        Frame({{0, Work::kKeyUp}});
        EXPECT_EQ(work.GetPlayerChoice(0), c.expectedUp);
    }
}

TEST_F(MainMenuEXWorkTest, AfterASaveTheOptionWindowClosesAndOpensAgainTenFramesLater)
{
    Enter(1, Work::kEntrySystemOptions);
    Frame();
    ASSERT_EQ(fake.opened, 1);
    EXPECT_EQ(fake.openedKinds[0], Work::kEntrySystemOptions);
    // "SYOP_Save" (id 6).
    fake.itemId = 6;
    Frame({{kMain, Work::kKeyDecide}});
    EXPECT_EQ(fake.saves, 1);
    // The loop follows the record's own flag, because the fake counts questions about the save and
    // not frames.
    while (work.saving)
        Frame();
    EXPECT_FALSE(fake.windowShowing);
    EXPECT_EQ(work.entryActive, 1) << "the entry waits for the window to come back";
    // The two checks fix the delay exactly: after kWindowDelay frames the window is still closed,
    // and one frame later it is open.
    Frames(Work::kWindowDelay);
    EXPECT_EQ(fake.opened, 1);
    Frame();
    EXPECT_EQ(fake.opened, 2);
    EXPECT_EQ(work.entryActive, 1);
    // A value change writes the window back; the exit item closes it and ends the entry.
    fake.position = 3;
    Frame({{kMain, Work::kKeyRight}});
    // Right steps the value by 1, then the write-back names window kind 2 and cursor position 3.
    // The order matters, since a write-back before the step would store the old value.
    EXPECT_EQ(fake.windowCalls, (std::vector<std::string>{"value 1", "write 2 3"}));
    Frames(Work::kValueDelay);
    fake.itemId = 8;
    Frame({{kMain, Work::kKeyDecide}});
    EXPECT_EQ(work.entryActive, 0);
    // Leaving by the exit item saves too: one save from the save item and one from here.
    EXPECT_EQ(fake.saves, 2);
}

TEST_F(MainMenuEXWorkTest, AWindowLeftOpenByOthersIsClosedFirst)
{
    Plug(1);
    work.Reset();
    Frame();
    // The window appears after the list's first frame and before the choice, which is why the
    // presses are written out here instead of calling Enter.
    fake.windowShowing = true;
    Frame({{kMain, Work::kKeyDown}});
    Frame({{kMain, Work::kKeyDown}});
    Frame({{kMain, Work::kKeyDown}});
    Frame({{kMain, Work::kKeyDecide}});
    Frame();
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(fake.opened, 0);
    EXPECT_EQ(work.entryActive, 0) << "nothing is open any more: back to the list";
}

TEST_F(MainMenuEXWorkTest, KeyConfigurationRunsUntilTheMenuGivesUpTheFocusThenSaves)
{
    Enter(1, Work::kEntryKeyConfig);
    Frame();
    EXPECT_EQ(fake.openedKinds, (std::vector<int32_t>{Work::kEntryKeyConfig}));
    // Idle frames while the menu is still active must not end the entry; only the flag dropping
    // does.
    Frames(5);
    EXPECT_EQ(work.entryActive, 1);
    fake.keyConfigActive = false;
    Frame();
    EXPECT_EQ(work.entryActive, 0);
    EXPECT_EQ(fake.saves, 1);
}

TEST_F(MainMenuEXWorkTest, WindowsWithoutAnOpenerReturnToTheListAtOnce)
{
    fake.built = false;
    // The last value repeats the first, so a refused window is tried a second time after the
    // others.
    for (int32_t entry : {Work::kEntrySystemOptions, Work::kEntrySoundOptions, Work::kEntryKeyConfig,
                          Work::kEntrySystemOptions}) {
        Enter(1, entry);
        Frame();
        EXPECT_EQ(work.entryActive, 0) << entry;
    }
    EXPECT_EQ(fake.opened, 0);
}

} // namespace
