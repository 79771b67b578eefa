// The online match menu on scripted pads with a fake online flow (its requests recorded, its
// ring able to refuse) and a fake on-screen keyboard, on the test content's scene script
// ("onlinematch.fls") and the scene's body: the requests of each page at their moment, a
// refused request posted again, the page and mode machine, the guide lines, the tutorial,
// the room-id entry and the match kind the team select reads.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Online/OnlineMatchMenuWords.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LanguageOffsetCommands.h"
#include "TZSrc/Scene/OnlineMatch/OnlineMatchMenu.h"
#include "TZSrc/Scene/OnlineMatch/OnlineMatch_CBase.h"
#include "TZSrc/Scene/OnlineMatch/SCENE_COnlineMatch.h"
#include "TZSrc/Scene/Roommatch/CreateRoomWindow.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_GuideCharacter.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "support/TestFolders.h"

namespace {

namespace pi = plat::input;
using M = OnlineMatchMenu;
using Body = OnlineMatch_CBase;
using namespace NetworkFlow;

constexpr uint16_t kDecide = pi::kPadA;
constexpr uint16_t kBack = pi::kPadB;
constexpr uint16_t kDown = pi::kPadDpadDown;
constexpr uint16_t kUp = pi::kPadDpadUp;
constexpr uint16_t kSearchAgain = pi::kPadY;
// A bit mask and not a bit number: it goes to SetFlag as it is and is also cleared from flagWord
// with ~32.
constexpr int32_t kOnlineTutorialFlag = 32;

// The flow's side: requests recorded; the ring refuses the next `refuse` pushes.
class FakeFlow : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    // Returns 1 when the request was taken and 0 when the ring refused it. A refused code is not
    // recorded, so `requests` lists what got through, in order. With refuse = 1 the first push is
    // dropped and the next one is stored.
    int32_t PushRequest(int32_t code) override
    {
        if (refuse > 0) {
            --refuse;
            ++refused;
            return 0;
        }
        requests.push_back(code);
        return 1;
    }
    bool IsBusy() override { return busy; }
    bool IsOnline() override { return online; }

    // Handed out as a writable buffer by OutgoingChatText, so it must have the full size the
    // interface promises.
    char chat[kChatTextSize] = {};
    std::vector<int32_t> requests;
    // Counts down to zero with the pushes, while `refused` counts up over the whole test. A test
    // can therefore tell how often the menu offered a request as well as how often it got through.
    int32_t refuse = 0;
    int32_t refused = 0;
    bool busy = false;
    bool online = true;
};

// The keyboard the room-id page opens: it answers the scripted results, one a frame, and
// writes `typed` into the caller's buffer as it confirms.
class FakeKeyboard : public GAME_VirtualKeyboard {
public:
    // Keeps the caller's pointer without copying, so the buffer has to stay valid until a result
    // has closed the keyboard. Nothing is written to it yet.
    int32_t Open(int32_t, char16_t* buffer, int32_t size, const char16_t*, int32_t, int32_t mode) override
    {
        buffer_ = buffer;
        size_ = size;
        mode_ = mode;
        open_ = 1;
        ++opened;
        return 1;
    }
    // Three answers in order of precedence: not open, still busy while no result is scripted, then
    // the next scripted result. An empty queue therefore keeps the page waiting for as long as the
    // test wants.
    int32_t Update() override
    {
        if (!open_)
            return kNotOpen;
        if (results.empty())
            return kBusy;
        const int32_t r = results.front();
        results.pop_front();
        if (r == kConfirmed && buffer_) {
            // Clears the whole buffer, then copies at most size - 1 characters so that a
            // terminator remains. With a size of 5, "AB12cd34" would arrive as "AB12". Reading
            // typed at its own length gives the null that ends the loop.
            std::memset(buffer_, 0, size_t(size_) * sizeof(char16_t));
            for (int32_t i = 0; i < size_ - 1 && typed[size_t(i)]; ++i)
                buffer_[i] = typed[size_t(i)];
        }
        // Confirming or cancelling closes the keyboard; a scripted busy leaves it open for the
        // following frame.
        if (r != kBusy)
            open_ = 0;
        return r;
    }
    int32_t IsOpen() override { return open_; }
    int32_t GetMode() override { return mode_; }

    std::deque<int32_t> results;
    std::u16string typed;
    int32_t opened = 0;
    int32_t mode_ = 0;

private:
    char16_t* buffer_ = nullptr;
    int32_t size_ = 0;
    int32_t open_ = 0;
};

// Drives the real menu, scene body and object manager, which are program-wide, against the two
// fakes. SetUp therefore puts that shared state into a known condition and TearDown undoes it, so
// that no test depends on the one before.
class OnlineMatchMenuTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        folder_ = std::make_unique<test_support::PrivateWorkingFolder>();
        // A full copy, since tests rewrite the language and the tutorial flag directly in the live
        // system data. TearDown writes it back.
        saved_ = std::make_unique<SystemData>(*GetSystemData());
        GetGameState()->Init();
        GAME_CETCManager::GetInstance().Clear();
        // The script's bytes go into a member, so they last until the fixture is destroyed, after
        // the menu and its objects are gone.
        scene_test::LoadSceneScript(script_, "onlinematch.fls");
        InstallOnlineMatchScene();
        GetGameState()->sceneId = kSceneOnlineMatch;
        // Marks the tutorial as already seen. Otherwise Begin would start it, and the menu would
        // take no input in any of the tests.
        CSaveDataManager::GetInstance()->SetFlag(kOnlineTutorialFlag);
        ResetForTests();
        SetNetworkFlowRequests(&flow);
        M::SetKeyboard(&keyboard);
        // Puts the flow in its idle menu step with input enabled, the state in which the menu may
        // post. Tests that need a waiting request move it elsewhere.
        State& s = GetInstance();
        s.flow = NETFLOW_MENU;
        s.step = STEP_MENU_IDLE;
        s.menuInputEnabled = 1;
        // Begin reads this word to decide which page to open. A kind left over from another test
        // would open the menu as if coming back from a match.
        M::MatchKindWord() = M::kKindNone;
    }
    void TearDown() override
    {
        // The menu is released while its flow and keyboard are still connected. The pointers are
        // then cleared before the fixture's fakes are destroyed, so no global is left pointing at
        // a dead object.
        Menu().Release();
        M::MatchKindWord() = M::kKindNone;
        M::SetKeyboard(nullptr);
        SetNetworkFlowRequests(nullptr);
        ResetForTests();
        GAME_CETCManager::GetInstance().Clear();
        Scene::Common::UI::ResetPopupWindowPool();
        RegisterScene(kSceneOnlineMatch, nullptr);
        *GetSystemData() = *saved_;
        GetGameState()->Init();
        folder_.reset();
        KeyControlerTest::TearDown();
    }

    static M& Menu() { return GetOnlineMatchMenu(); }
    // One frame with these buttons held: input, the menu, its objects, their draw. The flow
    // lets the menu take input again at the end of the frame unless `holdInput` is set.
    int32_t Step(uint16_t buttons = 0)
    {
        // The pad state has to be set before Frame reads it, and Frame has to run before the menu
        // updates, or the menu would see the buttons of the previous frame.
        Pad(0, buttons);
        Frame();
        // Not zero once the menu has finished and the scene may move on. The result is returned
        // after the objects have had their update and draw for this frame too.
        const int32_t finished = Menu().Update();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        GAME_CETCManager::GetInstance().DrawObjects(0);
        if (!holdInput)
            GetInstance().menuInputEnabled = 1;
        return finished;
    }
    // Two frames: held, then released. Without the second one, a repeated Press of the same button
    // would look like one long hold. A finish reported in either frame is passed on.
    int32_t Press(uint16_t buttons)
    {
        const int32_t a = Step(buttons);
        return a | Step(0);
    }
    // Frames until the menu takes input on a page (mode 0, timer done), at most `limit`.
    void Settle(int32_t limit = 120)
    {
        // Running out of frames is not an error here. A test that depends on the page has to check
        // it afterwards.
        for (int32_t i = 0; i < limit; ++i) {
            // Checked before stepping, so a menu that is already settled spends no frame. A test
            // that needs something from the first input frame has to step once more.
            if (Menu().GetMode() == M::kModeInput && Menu().GetTimer() >= Menu().GetTimerLimit())
                return;
            Step();
        }
    }
    void Open()
    {
        Menu().Begin();
        Settle();
    }
    // From the top page to the room page.
    void ToRoomPage()
    {
        Press(kDown);
        // The cursor starts on quick match, so one step down is room match. The assertion below
        // ends just this helper when it fails; the test itself carries on.
        Press(kDecide);
        Settle();
        ASSERT_EQ(Menu().GetPage(), M::kPageRoom);
    }
    static const char* Guide() { return Menu().GetMenuFooter()->GetGuideCharacter().GetTextId(); }
    // Takes a plain function pointer, so the callers' lambdas cannot capture anything. That is why
    // they pass the wanted value through a static variable.
    static std::vector<GAME_CETCObjParam*> ObjectsOf(bool (*match)(const GAME_CETCObjParam&))
    {
        std::vector<GAME_CETCObjParam*> out;
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
            auto* o = static_cast<GAME_CETCObjParam*>(n);
            // An object that has finished stays linked until the manager's next update. Skipping
            // it keeps an item on its way out from being counted beside its replacement.
            if (!o->finished && match(*o))
                out.push_back(o);
        }
        return out;
    }
    // The script slot last started on the object with this role. It gives -99 when no object or
    // more than one has the role, so a duplicate fails the comparison as clearly as a missing
    // object.
    static int32_t ScriptOfRole(int32_t role)
    {
        static int32_t wanted;
        wanted = role;
        const auto found =
            ObjectsOf([](const GAME_CETCObjParam& o) { return o.alphaMode == 1 && o.workWords[1] == wanted; });
        return found.size() == 1 ? found[0]->lastStartedSlot : -99;
    }

    FakeFlow flow;
    FakeKeyboard keyboard;
    bool holdInput = false;

private:
    std::unique_ptr<test_support::PrivateWorkingFolder> folder_;
    std::unique_ptr<SystemData> saved_;
    std::vector<uint8_t> script_;
};

// ---- Requests --------------------------------------------------------------------------------

TEST_F(OnlineMatchMenuTest, EachChoicePostsItsRequestAtItsMoment)
{
    struct Road {
        const char* name;
        std::vector<uint16_t> presses;
        std::vector<int32_t> requests;
        int32_t page;
    };
    // Searching by room id posts the same two requests as opening the search window; the two roads
    // differ in the page they end on. The id's own request follows later, when the keyboard
    // confirms.
    const Road roads[] = {
        {"quick match", {kDecide}, {M::kRequestQuickMatch}, M::kPageEvent},
        {"quick match and back", {kDecide, kBack}, {M::kRequestQuickMatch, M::kRequestBack}, M::kPageTop},
        {"room match", {kDown, kDecide}, {M::kRequestRoomMatch}, M::kPageRoom},
        {"room match and back", {kDown, kDecide, kBack}, {M::kRequestRoomMatch, M::kRequestBack}, M::kPageTop},
        {"create a room", {kDown, kDecide, kDecide}, {M::kRequestRoomMatch, M::kRequestCreateRoom},
         M::kPageCreateWindow},
        {"search rooms", {kDown, kDecide, kDown, kDecide}, {M::kRequestRoomMatch, M::kRequestSearchRoom},
         M::kPageSearchWindow},
        {"room id", {kDown, kDecide, kDown, kDown, kDecide}, {M::kRequestRoomMatch, M::kRequestSearchRoom},
         M::kPageRoomIdEntry},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road starts from a fresh top page with an empty record, because the whole list of
        // requests is compared and not just its last entry.
        Menu().Release();
        flow.requests.clear();
        Open();
        for (uint16_t press : road.presses) {
            // Each press is followed by a wait for the page to settle, since a button pressed
            // during the decide or switch animation would not be taken.
            Press(press);
            Settle();
        }
        EXPECT_EQ(flow.requests, road.requests);
        EXPECT_EQ(Menu().GetPage(), road.page);
    }
}

TEST_F(OnlineMatchMenuTest, ARequestTheRingRefusesIsPostedAgainOnTheNextFrameBeforeANewerOne)
{
    Open();
    flow.refuse = 1;
    // A single frame and not Press, whose second frame would already post the request again and
    // hide the held state checked below.
    Step(kDecide);
    EXPECT_TRUE(flow.requests.empty());
    EXPECT_EQ(Menu().HeldRequestCount(), 1);
    EXPECT_EQ(GetInstance().menuInputEnabled, 1) << "the fake flow gives input back each frame";
    Step();
    EXPECT_EQ(flow.requests, std::vector<int32_t>{M::kRequestQuickMatch});
    EXPECT_EQ(Menu().HeldRequestCount(), 0);

    // A newer request waits behind a held one, and both go in their order.
    flow.refuse = 1;
    // Offering 30 uses up the refusal and it becomes the held request. Code 31 queues behind it
    // without reaching the ring, so the total stays at 2: one refusal from the quick match and one
    // from 30. One later frame then posts both.
    EXPECT_FALSE(Menu().PostRequest(30));
    EXPECT_FALSE(Menu().PostRequest(31));
    EXPECT_EQ(flow.refused, 2) << "the newer one was not offered past the held one";
    Step();
    EXPECT_EQ(flow.requests, (std::vector<int32_t>{M::kRequestQuickMatch, 30, 31}));
}

TEST_F(OnlineMatchMenuTest, TheRoomIdKeepsOnlyTheKeyboardsCharactersAndPostsItsSearch)
{
    struct Case {
        const char* name;
        std::u16string typed;
        std::vector<int32_t> results;
        std::u16string kept;
        std::vector<int32_t> requests;   // after room match and search rooms
        int32_t page;
    };
    // Letters and digits are kept in their order and the rest is dropped: "A-B_1 2" loses the
    // dash, the underscore and the space and becomes "AB12". If nothing remains, the entry goes
    // back to the room page exactly as a cancel does.
    const Case cases[] = {
        {"an id", u"AB12cd34", {GAME_VirtualKeyboard::kConfirmed}, u"AB12cd34", {M::kRequestRoomId},
         M::kPageSearching},
        {"odd characters dropped", u"A-B_1 2", {GAME_VirtualKeyboard::kConfirmed}, u"AB12", {M::kRequestRoomId},
         M::kPageSearching},
        {"nothing typed", u"", {GAME_VirtualKeyboard::kConfirmed}, u"", {M::kRequestBack}, M::kPageRoom},
        {"only odd characters", u"#?!", {GAME_VirtualKeyboard::kConfirmed}, u"", {M::kRequestBack}, M::kPageRoom},
        {"cancelled", u"AB", {GAME_VirtualKeyboard::kCancelled}, u"", {M::kRequestBack}, M::kPageRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu().Release();
        Open();
        ToRoomPage();
        Press(kDown);
        Press(kDown);   // the room-id item
        // Forgets the request that opened the room page, so the expected list below begins with
        // the search request.
        flow.requests.clear();
        keyboard.typed = c.typed;
        Press(kDecide);
        // No result is scripted yet, so the keyboard answers busy and the menu stays on the entry
        // page, where page and keyboard mode can be checked.
        Settle();
        EXPECT_EQ(Menu().GetPage(), M::kPageRoomIdEntry);
        EXPECT_EQ(keyboard.mode_, GAMESTEAM_VirtualKeyboard::kModeAlphanumeric);
        for (int32_t r : c.results)
            keyboard.results.push_back(r);
        // Enough frames for the result to be read and for the page change that follows it.
        // Stepping on after that changes nothing, because the search waits for the flow.
        for (int32_t i = 0; i < 40; ++i)
            Step();
        EXPECT_EQ(std::u16string(Menu().GetRoomId()), c.kept);
        // The opening search request comes first in every case, then the case's own. For
        // "cancelled" that gives the search request followed by the back request.
        const std::vector<int32_t> expected = [&] {
            std::vector<int32_t> v{M::kRequestSearchRoom};
            v.insert(v.end(), c.requests.begin(), c.requests.end());
            return v;
        }();
        EXPECT_EQ(flow.requests, expected);
        EXPECT_EQ(Menu().GetPage(), c.page);
        if (c.page == M::kPageSearching) {
            const State::SearchParameterBlock& search = GetInstance().SearchParameters;
            // The id reaches the flow through its shared search block: one code is set and the
            // text is stored as bytes, so 'A' from the 16-bit buffer arrives as the single byte
            // 'A'.
            EXPECT_EQ(search.codes[0], 1);
            EXPECT_EQ(search.keyword[0], uint8_t(c.kept[0]));
            EXPECT_TRUE(Menu().IsIdSearch());
        }
    }
}

// A typed room id searches; its (empty) result list backed out of goes straight back to the
// room page with request 33, not to the search window (the header's sub-text shows in the
// real binary's picture of the list).
TEST_F(OnlineMatchMenuTest, AnIdSearchsResultListBackedOutOfReturnsToTheRoomPage)
{
    Open();
    ToRoomPage();
    Press(kDown);
    Press(kDown);
    keyboard.typed = u"RM42";
    Press(kDecide);
    Settle();
    keyboard.results.push_back(GAME_VirtualKeyboard::kConfirmed);
    for (int32_t i = 0; i < 30; ++i)
        Step();
    ASSERT_EQ(Menu().GetPage(), M::kPageSearching);
    // The record was not cleared in this test, so the list shows the full way in: room match,
    // search rooms, then the id.
    EXPECT_EQ(flow.requests, (std::vector<int32_t>{M::kRequestRoomMatch, M::kRequestSearchRoom, M::kRequestRoomId}));
    // The search keeps waiting until the flow says how it ended.
    Step();
    EXPECT_EQ(Menu().GetPage(), M::kPageSearching);
    // The flow's kind is how the menu learns that the search is over. With 5 and no rooms found,
    // the next frame shows the empty result page.
    SetFlowKind(5);
    Step();
    EXPECT_EQ(Menu().GetPage(), M::kPageNoResults);
    Settle();
    // The object of the page being left outlives the page change by its own timer, so these extra
    // frames let it go before its id is checked.
    for (int32_t i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Menu().GetObjectId(M::kObjRoomMatchSelect), 0) << "the room page's object went with the id search";
    flow.requests.clear();
    // Backing out posts one request, the one for id searches, and ends the id search. The room
    // page's object has to be created again, hence the check below that its id is no longer 0.
    Press(kBack);
    EXPECT_EQ(flow.requests, std::vector<int32_t>{M::kRequestBackFromIdSearch});
    EXPECT_EQ(Menu().GetPage(), M::kPageRoom);
    EXPECT_FALSE(Menu().IsIdSearch());
    EXPECT_NE(Menu().GetObjectId(M::kObjRoomMatchSelect), 0);
    SetFlowKind(0);
}

// ---- The page and mode machine ---------------------------------------------------------------

TEST_F(OnlineMatchMenuTest, ADecideWaitsItsAnimationThenSwitchesAndTheOldPageObjectGoesWhenItsTimerEnds)
{
    Open();
    // The object's own id is kept because the menu's slot for it goes back to 0 on removal. Later
    // checks can then ask the manager whether that very object still lives.
    const int32_t top = Menu().GetObjectId(M::kObjMatchSelect);
    ASSERT_NE(top, 0);
    // One frame with the button, so that the frames from here on can be counted exactly.
    Step(kDecide);
    EXPECT_EQ(Menu().GetMode(), M::kModeDecided);
    EXPECT_EQ(Menu().GetTimerLimit(), M::kDecideTimer);
    // The decide animation: nothing switches before the timer ends.
    for (int32_t i = 1; i < M::kDecideTimer; ++i) {
        Step();
        ASSERT_EQ(Menu().GetPage(), M::kPageTop) << i;
    }
    Step();   // timer done: decided -> animated switch
    Step();   // the switch
    EXPECT_EQ(Menu().GetPage(), M::kPageEvent);
    EXPECT_EQ(Menu().GetMode(), M::kModeSettle);
    EXPECT_EQ(Menu().GetTimerLimit(), M::kSwitchTimer);
    // For a while both page objects exist. The menu notes the old one for removal while the new
    // one is already shown, which lets the two animations overlap.
    EXPECT_EQ(Menu().GetObjectToRemove(), M::kObjMatchSelect);
    EXPECT_NE(Menu().GetObjectId(M::kObjQuickMatchSelect), 0);
    EXPECT_TRUE(GAME_CETCManager::GetInstance().IsObjectAlive(top));
    // The removal timer runs out within these frames. It clears the menu's slot, but the manager
    // drops the object from its live list one update later.
    for (int32_t i = 0; i < M::kObjectTimer; ++i)
        Step();
    Step();   // the deleted object leaves the live list with the objects' next update
    EXPECT_EQ(Menu().GetObjectId(M::kObjMatchSelect), 0);
    EXPECT_FALSE(GAME_CETCManager::GetInstance().IsObjectAlive(top));
    EXPECT_EQ(Menu().GetObjectToRemove(), M::kNoObject);
    Settle();
    EXPECT_EQ(Menu().GetMode(), M::kModeInput);
}

TEST_F(OnlineMatchMenuTest, NoInputIsTakenWhileTheFlowHoldsIt)
{
    Open();
    GetInstance().menuInputEnabled = 0;
    // Clearing the input word alone would last one frame, since Step sets it again at the end.
    // Holding it keeps the menu closed through both frames of the Press.
    holdInput = true;
    Press(kDecide);
    EXPECT_TRUE(flow.requests.empty());
    flow.busy = true;
    holdInput = false;
    Press(kDecide);
    EXPECT_TRUE(flow.requests.empty());
    flow.busy = false;
    Press(kDecide);
    EXPECT_EQ(flow.requests, std::vector<int32_t>{M::kRequestQuickMatch});
}

TEST_F(OnlineMatchMenuTest, BackingOutOfTheTopPageLeavesForTheMainMenuOnceTheFadeHasCovered)
{
    Open();
    Step(kBack);
    int32_t finished = 0;
    // Stops in the first frame that reports the end, or after 200 frames if none does, so a menu
    // that fails to leave shows up as a failed check and not as a hang.
    for (int32_t i = 0; i < 200 && !finished; ++i)
        finished = Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Menu().GetPage(), M::kPageLeaveMainMenu);
    EXPECT_EQ(Menu().GetMatchKind(), M::kKindMainMenu);
    // Starts as false, so the true expected below must have been written by NextSceneOf.
    bool stop = false;
    EXPECT_EQ(SCENE_COnlineMatch::NextSceneOf(Menu().GetMatchKind(), &stop), kSceneVantoMainMenu);
    EXPECT_TRUE(stop);
}

TEST_F(OnlineMatchMenuTest, AQuickMatchOfOneGameLeavesWithItsSettings)
{
    Open();
    Press(kDecide);
    Settle();
    // The first item is all events. One step down selects a single event, which leads to the game
    // page and not straight out of the menu.
    Press(kDown);   // one event
    Press(kDecide);
    Settle();
    ASSERT_EQ(Menu().GetPage(), M::kPageGame);
    Press(kDown);   // Basket
    Step(kDecide);
    int32_t finished = 0;
    for (int32_t i = 0; i < 200 && !finished; ++i)
        finished = Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Menu().GetMatchKind(), M::kKindQuickMatch);
    // The rules hold the game's number and not the cursor's place: the second item, Basket, is
    // written as 3. The 0 in the next slot ends the list after this one game.
    EXPECT_EQ(GetGameState()->eventRules[0].gameTypes[0], 3);
    EXPECT_EQ(GetGameState()->eventRules[0].gameTypes[1], 0);
    EXPECT_EQ(GetInstance().selectedCompetition, 15);
}

TEST_F(OnlineMatchMenuTest, TheNextSceneOfEachMatchKind)
{
    struct Case {
        int32_t kind, scene;
        bool stop;
    };
    // Leaving for the main menu sets the stop flag, while the ways into a match or a room clear
    // it. A kind of none is treated like the main menu.
    const Case cases[] = {{M::kKindNone, kSceneVantoMainMenu, true},
                          {M::kKindMainMenu, kSceneVantoMainMenu, true},
                          {M::kKindQuickMatch, kSceneTeamSelect, false},
                          {M::kKindRoomCreated, kSceneTeamSelect, false},
                          {M::kKindRoomEntered, kSceneRoomMatch, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a call that failed to write the flag
        // would be noticed for either value.
        bool stop = !c.stop;
        EXPECT_EQ(SCENE_COnlineMatch::NextSceneOf(c.kind, &stop), c.scene) << c.kind;
        EXPECT_EQ(stop, c.stop) << c.kind;
    }
}

TEST_F(OnlineMatchMenuTest, TheLanguageCodeFillsBothLanguageFiles)
{
    const std::pair<int32_t, const char*> cases[] = {{0, "jpn"}, {1, "eng"}, {6, "ita"}};
    for (const auto& [language, code] : cases) {
        // Writes the language into the live system data, where both path functions read it;
        // TearDown restores the old one. Language 6 gives "onlinematch_simg_ita.pac" and
        // "ui_headerimage_database_ita.json".
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language);
        EXPECT_EQ(SCENE_COnlineMatch::LanguageImagePath(),
                  std::string("ETC/onlinematch_simg_lang/onlinematch_simg_") + code + ".pac");
        EXPECT_EQ(SCENE_COnlineMatch::HeaderDatabasePath(), std::string("ui/ui_headerimage_database_") + code + ".json");
    }
}

// Back from a match, the menu opens on the page it was left from and tells the flow so once
// the flow is where it takes that request: a quick match's 67 in the rank match's menu step, a
// room's 7 in the menu flow's idle step.
TEST_F(OnlineMatchMenuTest, BackFromAMatchTheReturnRequestWaitsForItsFlowStep)
{
    struct Case {
        int32_t kind, page, request, flowId, step;
    };
    const Case cases[] = {
        {M::kKindQuickMatch, M::kPageEvent, M::kRequestQuickMatchBack, NETFLOW_RANKMATCH, STEP_RANK_MENU},
        {M::kKindRoomCreated, M::kPageRoom, M::kRequestRoomMatch, NETFLOW_MENU, STEP_MENU_IDLE},
        {M::kKindRoomEntered, M::kPageRoom, M::kRequestRoomMatch, NETFLOW_MENU, STEP_MENU_IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Menu().Release();
        flow.requests.clear();
        State& s = GetInstance();
        // A step in which neither return request is accepted. Begin therefore opens the right page
        // but has to keep its request pending.
        s.flow = NETFLOW_QUICKMATCH;
        s.step = STEP_QUICK_END;
        // Has to be set before Begin, which reads it to choose the opening page and the request
        // that goes with it.
        M::MatchKindWord() = c.kind;
        Menu().Begin();
        EXPECT_EQ(Menu().GetPage(), c.page);
        EXPECT_TRUE(Menu().IsRequestPending());
        // Several frames pass without a post and without the request being dropped. The match kind
        // survives as well, as it is cleared only when the request goes out.
        for (int32_t i = 0; i < 5; ++i)
            Step();
        EXPECT_TRUE(flow.requests.empty());
        EXPECT_EQ(Menu().GetMatchKind(), c.kind) << "the kind stays while the request waits";
        // `s` refers to the live flow state, so these two assignments move the flow for the menu.
        // One frame later the request is posted and the kind returns to none.
        s.flow = c.flowId;
        s.step = c.step;
        Step();
        EXPECT_EQ(flow.requests, std::vector<int32_t>{c.request});
        EXPECT_FALSE(Menu().IsRequestPending());
        EXPECT_EQ(Menu().GetMatchKind(), M::kKindNone);

        // Already there when the menu opens: posted at once.
        Menu().Release();
        flow.requests.clear();
        // The flow still stands in the accepting step from above. Begin can then post the request
        // itself, before any frame has run.
        M::MatchKindWord() = c.kind;
        Menu().Begin();
        EXPECT_EQ(flow.requests, std::vector<int32_t>{c.request});
        EXPECT_EQ(Menu().GetMatchKind(), M::kKindNone);
    }
}

TEST_F(OnlineMatchMenuTest, AStaleKindOfAnEarlierVisitNeverReachesTheTeamSelect)
{
    // Neither of these kinds describes a return from a match, so Begin has to reset them. The team
    // select reads the same word and would otherwise take the old value for the player's choice.
    for (int32_t stale : {int32_t(M::kKindTeamSelectBack), int32_t(M::kKindTakenOver)}) {
        Menu().Release();
        M::MatchKindWord() = stale;
        Menu().Begin();
        EXPECT_EQ(Menu().GetMatchKind(), M::kKindNone) << stale;
        EXPECT_EQ(TeamSelectWork::MenuSelection(), M::kKindNone) << stale;
    }
    // The kind the menu leaves with is the team select's selection.
    Menu().Release();
    Open();
    Press(kDecide);
    Settle();
    Step(kDecide);   // all events
    // Waits for the kind to be set and not for the menu to finish, because that word is what the
    // team select looks at.
    for (int32_t i = 0; i < 200 && Menu().GetMatchKind() == M::kKindNone; ++i)
        Step();
    EXPECT_EQ(TeamSelectWork::MenuSelection(), TeamSelectWork::kSelectQuick);
    EXPECT_TRUE(TeamSelectWork::IsQuickMatch());
}

TEST_F(OnlineMatchMenuTest, LeavingTheOnlineModeEndsTheMenuTowardsTheMainMenu)
{
    Open();
    // No button is pressed afterwards: losing the online state is enough for the menu to set the
    // main menu kind and finish.
    flow.online = false;
    int32_t finished = 0;
    for (int32_t i = 0; i < 200 && !finished; ++i)
        finished = Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Menu().GetMatchKind(), M::kKindMainMenu);
}

// The scene's frame: a held frame (a pause) freezes the menu and its objects but still draws;
// while the flow runs a match or a room (flow 13 and up) the objects stand still.
class OnlineMatchSceneFrame : public SCENE_COnlineMatch {
public:
    using SCENE_COnlineMatch::Main;
};

TEST_F(OnlineMatchMenuTest, AHeldFrameFreezesTheMenuAndItsObjectsButStillDraws)
{
    Open();
    OnlineMatchSceneFrame scene;
    // Looked up once and kept. The pointer stays good because the menu remains on the top page for
    // the whole test.
    GAME_CETCObjParam* top = GAME_CETCManager::GetInstance().FindObjectByID(Menu().GetObjectId(M::kObjMatchSelect), 0);
    ASSERT_NE(top, nullptr);
    const uint32_t frames = top->frameCounter;
    SetGamePaused(1);
    // Decide is held down during the paused frame. An empty request list therefore means that the
    // menu was frozen, and not that there was nothing for it to react to.
    Pad(0, kDecide);
    Frame();
    // The scene's own frame is called here in place of Step, which would update the menu and the
    // objects directly and pass over the pause.
    scene.Main();
    EXPECT_EQ(top->frameCounter, frames) << "the objects stood still";
    EXPECT_TRUE(flow.requests.empty()) << "the menu took nothing";
    SetGamePaused(0);
    // Releases the button before the scene runs again, so the decide from the paused frame is not
    // taken late.
    Step(0);
    scene.Main();
    EXPECT_GT(top->frameCounter, frames);
}

// ---- Guide lines and the tutorial ------------------------------------------------------------

TEST_F(OnlineMatchMenuTest, TheGuideSpeaksTheLineOfEachCursorItem)
{
    // A page's idle line comes in the first frame it takes input.
    auto settleAndSpeak = [this] {
        Settle();
        // Settle stops as soon as the page can take input, which is one frame before the idle line
        // is spoken.
        Step();
    };
    Open();
    Step();
    EXPECT_STREQ(Guide(), "GC_Online_Match_Default");
    Press(kDown);
    EXPECT_STREQ(Guide(), "GC_Online_Match_1");
    Press(kUp);
    EXPECT_STREQ(Guide(), "GC_Online_Match_0");
    Press(kDecide);
    settleAndSpeak();
    EXPECT_STREQ(Guide(), "GC_EventSelect_Idle");
    Press(kDown);
    EXPECT_STREQ(Guide(), "GC_EventSelect_One");
    Press(kDecide);
    settleAndSpeak();
    EXPECT_STREQ(Guide(), "GC_GameSelect_Idle");
    for (const char* line : {"GC_GameSelect_Basket", "GC_GameSelect_Dodge", "GC_GameSelect_Didaz"}) {
        Press(kDown);
        EXPECT_STREQ(Guide(), line);
    }
    // Moving up speaks the line of the item reached, the same one as when coming from above: from
    // Didaz back to Dodge.
    Press(kUp);
    EXPECT_STREQ(Guide(), "GC_GameSelect_Dodge");
    Press(kBack);
    settleAndSpeak();
    // Coming back to a page gives its idle line again and not the line of the item chosen there
    // earlier.
    EXPECT_STREQ(Guide(), "GC_EventSelect_Idle");
    Press(kBack);
    settleAndSpeak();
    Press(kDown);
    Press(kDecide);
    settleAndSpeak();
    EXPECT_STREQ(Guide(), "GC_Online_Room_Default");
    Press(kDown);
    Press(kDecide);   // search rooms
    EXPECT_STREQ(Guide(), "GC_Online_Room_0");
}

TEST_F(OnlineMatchMenuTest, TheTutorialShowsOnTheFirstVisitOnlyAndHoldsTheMenu)
{
    // Undoes what SetUp did for the other tests, so the menu sees a first visit. The mask clears
    // this one bit and leaves the other flags as they are.
    GetSystemData()->flagWord &= ~uint32_t(kOnlineTutorialFlag);
    ASSERT_FALSE(CSaveDataManager::GetInstance()->IsFlagSet(kOnlineTutorialFlag));
    Menu().Begin();
    EXPECT_TRUE(Menu().IsTutorialActive());
    EXPECT_FALSE(Menu().IsInputAllowed());
    // (Its pages need the tutorial archive, which this test has not: the real binary's run
    // shows the page.)
    Menu().Release();

    // The test sets the flag itself, since the tutorial was released before it could be read to
    // its end.
    CSaveDataManager::GetInstance()->SetFlag(kOnlineTutorialFlag);
    Menu().Begin();
    EXPECT_FALSE(Menu().IsTutorialActive());
}

// ---- The scene body --------------------------------------------------------------------------

TEST_F(OnlineMatchMenuTest, TheEventCursorSwapsTheAllAndOneEventObjectsInOneFrame)
{
    Open();
    Press(kDecide);
    Settle();
    // True when exactly one object has this kind and its visible flag is set. Both event objects
    // take part on the page, so the swap is a change of visibility and not of existence.
    auto shown = [](int32_t kind) {
        static int32_t wanted;
        wanted = kind;
        const auto found = ObjectsOf([](const GAME_CETCObjParam& o) { return o.stateWord == wanted; });
        return found.size() == 1 && (found[0]->flags & GAME_CETCObjParam::kFlagVisible) != 0;
    };
    EXPECT_TRUE(shown(Body::kKindAllEvents));
    EXPECT_FALSE(shown(Body::kKindOneEvent));
    // A single frame, because the two must change places together. With Press, a frame showing
    // both or neither would pass unnoticed.
    Step(kDown);
    EXPECT_FALSE(shown(Body::kKindAllEvents));
    EXPECT_TRUE(shown(Body::kKindOneEvent));
}

TEST_F(OnlineMatchMenuTest, TheItemsFollowTheCursorAndTheDecidedItemPlaysItsAnimation)
{
    Open();
    constexpr int32_t kAtRest = 2;   // the script's own start: unfocused
    EXPECT_EQ(ScriptOfRole(Body::kRoleMatchFirst), Body::kScriptFocusIn);
    EXPECT_EQ(ScriptOfRole(Body::kRoleMatchFirst + 1), kAtRest);
    EXPECT_EQ(ScriptOfRole(Body::kRoleTopFrame), Body::kScriptAppear);
    Press(kDown);
    // The item that lost the cursor plays its own focus-out script and does not fall back to the
    // resting script, so an item that has been left differs from one not yet visited.
    EXPECT_EQ(ScriptOfRole(Body::kRoleMatchFirst), Body::kScriptFocusOut);
    EXPECT_EQ(ScriptOfRole(Body::kRoleMatchFirst + 1), Body::kScriptFocusIn);
    // The decided script replaces the focus script in the very frame of the button, before the
    // menu's decide timer has run.
    Step(kDecide);
    EXPECT_EQ(ScriptOfRole(Body::kRoleMatchFirst + 1), Body::kScriptDecided);
}

TEST_F(OnlineMatchMenuTest, TheRoomIdItemReturnsWhenTheEntryEndsWithoutAnId)
{
    Open();
    ToRoomPage();
    Press(kDown);
    Press(kDown);
    Step(kDecide);
    EXPECT_EQ(ScriptOfRole(Body::kRoleRoomLast), Body::kScriptDecided);
    // The decided look has to hold through the whole decide timer, and the keyboard page is open
    // when these frames are over.
    for (int32_t i = 0; i < M::kDecideTimer; ++i) {
        Step();
        ASSERT_EQ(ScriptOfRole(Body::kRoleRoomLast), Body::kScriptDecided) << i;
    }
    ASSERT_EQ(Menu().GetPage(), M::kPageRoomIdEntry);
    // The keyboard is open and answers nothing yet: the item stays decided while the result
    // is 0; running (1) with nothing typed takes it back.
    Step();
    EXPECT_EQ(Menu().GetKeyboardResult(), M::kKeyboardBusy);
    EXPECT_EQ(ScriptOfRole(Body::kRoleRoomLast), Body::kScriptFocusIn);
}

TEST_F(OnlineMatchMenuTest, TheLanguageMovesTakeTheOperandOfTheLanguage)
{
    struct Case {
        int32_t language, operand;
    };
    // Five values serve nine languages. Languages 0 to 2 take the first three in order, 3 takes
    // the fifth, 4 the fourth, and 5 to 8 share the second one. Language 9 is outside the table.
    const int32_t operands[5] = {10, 20, 30, 40, 50};
    const Case cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 50}, {4, 40}, {5, 20}, {6, 20}, {7, 20}, {8, 20}};
    for (const Case& c : cases) {
        int32_t chosen = -1;
        ASSERT_TRUE(PickLanguageOperand(c.language, operands, &chosen)) << c.language;
        EXPECT_EQ(chosen, c.operand) << c.language;
    }
    // The -1 has to survive: a language outside the table returns false and writes no operand.
    int32_t chosen = -1;
    EXPECT_FALSE(PickLanguageOperand(9, operands, &chosen));
    EXPECT_EQ(chosen, -1);

    // Italian moves the object by the second operand, in thousandths; 10293 does nothing.
    GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName("Rest", 0, 0);
    ASSERT_NE(o, nullptr);
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 6);
    // The operands are thousandths. Language 6 picks the second one, and 2000 moves the object by
    // 2.0. The last two words are not language operands.
    const int32_t moves[7] = {1000, 2000, 3000, 4000, 5000, 0, 0};
    auto* body = static_cast<Body*>(GetSceneRegistration(kSceneOnlineMatch).body);
    ASSERT_NE(body, nullptr);
    // Script commands act on the body's current object. Outside a running script nothing sets it,
    // so the test has to.
    body->current = o;
    o->position[0] = o->position[1] = 0.0f;
    // Returns 1, meaning the opcode is known and handled, although the position does not change.
    // An unknown opcode returns 0, as 10296 does below.
    EXPECT_EQ(body->ExecCommand(10293, moves), 1);
    EXPECT_FLOAT_EQ(o->position[0], 0.0f);
    EXPECT_EQ(body->ExecCommand(10294, moves), 1);
    EXPECT_EQ(body->ExecCommand(10295, moves), 1);
    // The two commands between them moved the object on both axes. It started at zero, so the
    // position is the move itself.
    EXPECT_FLOAT_EQ(o->position[0], 2.0f);
    EXPECT_FLOAT_EQ(o->position[1], 2.0f);
    EXPECT_EQ(body->ExecCommand(10296, moves), 0) << "an opcode outside the table";
    // The body outlives this test's objects, which TearDown clears, so it must not keep a pointer
    // to one of them.
    body->current = nullptr;
}

} // namespace
