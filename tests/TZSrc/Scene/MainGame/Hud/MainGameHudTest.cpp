// The HUD object controller on a made-up match script: slots follow their requests, ended
// objects are told apart from reused pool records, the tree walk, the timed elements and
// the ready plates; then the draw callbacks on recorded requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "scene/ScriptCompiler.h"

namespace {

// Each entry waits 60 and jumps back to its label, so an object made from it does not run out by
// itself and stays until the HUD, a slot or the test ends it. Other belongs to no HUD element;
// tests use it where the entry's name does not matter. A name missing from this source makes no
// object, and several tests depend on that.
const char* const kScript = R"(
entry VANTO_MainGameEntryMain
  SetLabel 0
  Wait 60
  GotoLabel 0

entry VANTO_MainGameTimeLeft
  SetLabel 0
  Wait 60
  GotoLabel 0

entry VANTO_Ready4Race_Player
  SetLabel 0
  Wait 60
  GotoLabel 0

entry VANTO_Ready4Race_Base
  SetLabel 0
  Wait 60
  GotoLabel 0

entry Other
  SetLabel 0
  Wait 60
  GotoLabel 0
)";

// Joins the HUD singleton, group 0 of the object manager and a scene body, so that a test can set
// requests, call Frame and look at the objects. The HUD outlives the fixture, so state left in it
// would reach the next test; SetUp resets it and TearDown removes what was made.
class MainGameHudTest : public scene_test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        GetGameState()->sceneId = kSceneMainGame;
        // The factory makes no task. The scene is represented by the fixture's own body, which the
        // HUD and the registry both point to.
        RegisterScene(kSceneMainGame, [] { return static_cast<QX_TaskNode*>(nullptr); }, &body);
        MainGameHud::SetBody(&body);
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
        Script(kScript);
        // Reset comes after SetBody because it also prepares the body: ResetAndRemoveAll finds
        // room for 256 anchors in it afterwards.
        hud().Reset();
    }
    void TearDown() override
    {
        // RemoveAll empties the body's anchor list as well as the slots, so it has to run while
        // the HUD still has its body.
        hud().RemoveAll();
        hud().ready4Race[0] = hud().ready4Race[1] = HudObjectSlot{};
        for (HudObjectSlot& s : hud().ready4Race)
            s = HudObjectSlot{};
        // The body is a member of the fixture and is destroyed soon after this, so the singleton
        // must not keep its address.
        MainGameHud::SetBody(nullptr);
        SceneFixture::TearDown();
    }
    // Compiles the source and attaches it as script 0. Calling it again in the middle of a test
    // replaces the entries that can be found, which is how tests add one late. A failed assertion
    // here leaves this helper only; the calling test still goes on.
    void Script(const std::string& source)
    {
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript(source, "maingame.fls", script, &why)) << why;
        AttachScript(0, script);
    }
    static MainGameHud& hud() { return MainGameHud::GetInstance(); }
    // Counts the unfinished objects of group 0. Finished ones are skipped, so the number is right
    // just after an object was ended, whether or not the manager has unlinked it yet.
    static int32_t LiveCount()
    {
        int32_t n = 0;
        for (QX_ListNode* node = GAME_CETCManager::GetInstance().GetLiveList(0).head; node; node = node->next)
            if (static_cast<GAME_CETCObjParam*>(node)->finished == 0)
                ++n;
        return n;
    }
    // One game frame as the HUD sees it: Update turns requests into objects first, and the
    // manager's pass over group 0 follows, so a new object takes part in the frame that made it.
    static void Frame()
    {
        hud().Update();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }

    MainGame_CBase body;
};

// Takes the request through 1, 0, 1 with a Sync after each change. The different id shows that the
// second object is new, and the live count of 1 shows that the first one is gone.
TEST_F(MainGameHudTest, ARequestGoingOneZeroOneMakesANewObjectNeverTwo)
{
    HudObjectSlot slot;
    slot.request = 1;
    slot.Sync("Other");
    ASSERT_NE(slot.object, nullptr);
    const int32_t first = slot.id;
    slot.request = 0;
    slot.Sync("Other");
    EXPECT_EQ(slot.object, nullptr);
    slot.request = 1;
    slot.Sync("Other");
    ASSERT_NE(slot.object, nullptr);
    // Ids are compared and not pointers, because the pool may hand the same record out again for
    // the second object.
    EXPECT_NE(slot.id, first);
    EXPECT_EQ(LiveCount(), 1);
    // The request is still 1 and the object still runs, so this Sync must change nothing.
    slot.Sync("Other");
    EXPECT_EQ(LiveCount(), 1);
    slot.TurnOff();
    EXPECT_EQ(LiveCount(), 0);
}

// A request for a name the script lacks is not used up by the failed attempt. It stays 1, so the
// next Sync after the entry appears makes the object.
TEST_F(MainGameHudTest, AMissingEntryStaysEmptyAndIsTriedAgain)
{
    HudObjectSlot slot;
    slot.request = 1;
    slot.Sync("VANTO_NotYetThere");
    EXPECT_EQ(slot.object, nullptr);
    // The whole earlier source is compiled again with the new entry appended, so the old names can
    // still be found.
    Script(std::string(kScript) + "\nentry VANTO_NotYetThere\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n");
    slot.Sync("VANTO_NotYetThere");
    EXPECT_NE(slot.object, nullptr);
    slot.TurnOff();
}

// A slot remembers the record's address and the object's id. Once the record serves another
// object, the address still matches but the id does not, so Live answers null and nothing reaches
// the new owner through the old slot.
TEST_F(MainGameHudTest, AReusedRecordIsNeverWrittenThroughTheOldSlot)
{
    HudObjectSlot slot;
    slot.request = 1;
    slot.Sync("Other");
    GAME_CETCObjParam* record = slot.object;
    ASSERT_NE(record, nullptr);
    // The object's own script ends it; the manager frees the record.
    GAME_CETCManager::GetInstance().DeleteObjectByID(slot.id);
    // The slot is tested after a manager pass, when the deleted object's record has gone back to
    // the pool.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_TRUE(slot.HasEnded());
    // Objects are made until the pool hands the same record out again.
    std::vector<int32_t> made;
    GAME_CETCObjParam* reused = nullptr;
    // The objects made here are not released, so the pool is driven towards the one freed record
    // in whatever order it hands records out. The bound allows one attempt more than the pool has
    // records.
    for (int32_t i = 0; i <= GAME_CETCManager::kPoolSize && reused == nullptr; ++i) {
        GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName("Other", 0, 0);
        ASSERT_NE(o, nullptr);
        if (o == record)
            reused = o;
        else
            made.push_back(o->id);
    }
    ASSERT_EQ(reused, record);
    EXPECT_EQ(slot.Live(), nullptr);
    // Word 3 is marked with 5. If the old slot still led to this record, op 4 would overwrite it
    // with 99; Live gives null instead, and the tree call accepts null.
    reused->paramWords[3] = 5;
    SetETCObjTreeParam(slot.Live(), 4, 3, 99);
    EXPECT_EQ(reused->paramWords[3], 5);
    // Turning the slot off leaves the new owner's object alive.
    slot.TurnOff();
    EXPECT_EQ(reused->finished, 0);
    // The new owner must also still be found by its id in group 0, not just be unmarked as
    // finished.
    EXPECT_NE(GAME_CETCManager::GetInstance().FindObjectByID(reused->id, 0), nullptr);
}

// Builds a root with two children, one held in a child slot and one known by its parent id, and a
// grandchild below the slotted one. The ops start at the root and are then checked on nodes
// further down.
TEST_F(MainGameHudTest, TheTreeWalkReachesEveryDescendantOnce)
{
    GAME_CETCObjParam* root = GAME_CETCManager::GetInstance().CreateObjectByName("Other", 0, 0);
    ASSERT_NE(root, nullptr);
    GAME_CETCObjParam* slotted = root->CreateChildByName("Other");
    ASSERT_NE(slotted, nullptr);
    GAME_CETCObjParam* grandchild = slotted->CreateChildByName("Other");
    ASSERT_NE(grandchild, nullptr);
    // A child the slots do not hold: found through the group's list.
    GAME_CETCObjParam* listed = GAME_CETCManager::GetInstance().CreateObjectByName("Other", root->id, 0);
    ASSERT_NE(listed, nullptr);
    // Set by hand to the number of direct children, the slotted one and the listed one.
    root->childCount = 2;
    // With a last argument of 0, op 2 stores the values as whole units: 10 and 4 become the
    // offset.
    SetETCObjTreeParam(root, 2, 10, 4, 0);
    for (GAME_CETCObjParam* o : {root, slotted, grandchild, listed}) {
        EXPECT_FLOAT_EQ(o->offset[0], 10.0f);
        EXPECT_FLOAT_EQ(o->offset[1], 4.0f);
    }
    // With a last argument of 1, the values are thousandths added to the offset: 10 + 500 / 1000 =
    // 10.5. Because this adds, a node visited twice would end at 11, so this is also the check
    // that the walk comes by once.
    SetETCObjTreeParam(root, 2, 500, 0, 1);
    EXPECT_FLOAT_EQ(listed->offset[0], 10.5f);
    // Op 4 takes a word index and a value, here 7 into word 2.
    SetETCObjTreeParam(root, 4, 2, 7);
    EXPECT_EQ(grandchild->paramWords[2], 7);
    SetETCObjTreeParam(root, 4, 8, 7);  // no word 8
    // Of op 6's arguments the test follows the first two: word 5 must become 1.
    SetETCObjTreeParam(root, 6, 5, 1, 2, 7, -1, 0);
    EXPECT_EQ(listed->paramWords[5], 1);
    // Op 9 sets the suspended mark, and it has to arrive two levels down.
    SetETCObjTreeParam(root, 9, 1);
    EXPECT_EQ(grandchild->suspended, 1);
    SetETCObjTreeParam(root, 12, 1);  // unknown op: nothing
    SetETCObjTreeParam(nullptr, 4, 0, 1);
    // Op 7 moves the anchors of the object's id with the scale; op 1 with the position.
    body.current = root;
    // The command registers an anchor for the body's current object, so the root is put there for
    // this call and taken out again afterwards.
    body.Cmd_RegisterAnchor(nullptr);
    body.current = nullptr;
    // Op 7 reads thousandths, so 500 becomes a scale of 0.5. It also raises the shader flag on the
    // object itself.
    SetETCObjTreeParam(root, 7, 500, 2000, 0);
    EXPECT_FLOAT_EQ(body.GetAnchors()[0].scaleX, 0.5f);
    EXPECT_NE(root->flags & GAME_CETCObjParam::kFlagShader50, 0u);
    // Op 1 reads whole units: 200 arrives in the anchor as 200.0.
    SetETCObjTreeParam(root, 1, 100, 200);
    EXPECT_FLOAT_EQ(body.GetAnchors()[0].y, 200.0f);
}

// Redorore has names of its own. Type 9 shows the fallback, where the result name is not formed
// like the other two.
TEST_F(MainGameHudTest, EntryNamesByGameType)
{
    EXPECT_STREQ(MainGameHud::EntryMainName(kGameTypeRedorore), "VANTO_MainGameEntryMain_Dodge");
    EXPECT_STREQ(MainGameHud::LiveName(kGameTypeRedorore), "VANTO_MainGameLive_Dodge");
    EXPECT_STREQ(MainGameHud::GameResultName(kGameTypeRedorore), "gameResultDodge");
    EXPECT_STREQ(MainGameHud::EntryMainName(9), "VANTO_MainGameEntryMain");
    EXPECT_STREQ(MainGameHud::LiveName(9), "VANTO_MainGameLive");
    EXPECT_STREQ(MainGameHud::GameResultName(9), "VANTO_MainGameEntryGameResult2");
}

// Update lowers timeLeftFrames while it is above 0 and drops the request on the update that finds
// it at 0. From 180, that is 180 updates of counting and one more, 181 in all.
TEST_F(MainGameHudTest, TimeLeftStaysFor181UpdateFrames)
{
    hud().timeLeft.request = 1;
    hud().timeLeftFrames = 180;
    int32_t frames = 0;
    // The limit of 400 ends the loop if the request is never dropped; the frame count below then
    // fails.
    for (int32_t i = 0; i < 400 && hud().timeLeft.request != 0; ++i) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 181);
    // The slot is synced before the request is dropped within an update, so the object goes one
    // frame after its request.
    Frame();
    EXPECT_EQ(hud().timeLeft.object, nullptr);
    // With no frames left the element goes one frame after it was requested.
    hud().timeLeft.request = 1;
    // The first half left the counter at 0, so this single update both makes the object and drops
    // the request.
    Frame();
    EXPECT_EQ(hud().timeLeft.request, 0);
    EXPECT_NE(hud().timeLeft.object, nullptr);
    Frame();
    EXPECT_EQ(hud().timeLeft.object, nullptr);
}

// With entryMain not requested, the HUD counts as off: an update clears word 6 of the listed
// effect owners, empties the list and sets hudFrames back to 0. The owners themselves are not
// ended.
TEST_F(MainGameHudTest, HudOffStopsTheEffectsOfItsObjects)
{
    GAME_CETCObjParam* owner = GAME_CETCManager::GetInstance().CreateObjectByName("Other", 0, 0);
    ASSERT_NE(owner, nullptr);
    owner->paramWords[6] = 1;
    hud().effectOwners.push_back({owner, owner->id, nullptr});
    hud().hudFrames = 3;
    hud().entryMain.request = 0;
    Frame();
    EXPECT_TRUE(hud().effectOwners.empty());
    EXPECT_EQ(owner->paramWords[6], 0);
    EXPECT_EQ(hud().hudFrames, 0);
    EXPECT_EQ(hud().entryMain.object, nullptr);
    // On again: the entry is made and the HUD frames count to 3.
    hud().entryMain.request = 1;
    // From 1, the four frames below would lead to 5 if the count ran on. It stands at 3, so it
    // stops there.
    hud().hudFrames = 1;
    Frame();
    ASSERT_NE(hud().entryMain.object, nullptr);
    EXPECT_EQ(hud().entryMain.object->paramWords[1], 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(hud().hudFrames, 3);
}

// The corner plates are slots 1 to 4, and word 0 of each object holds the slot number less one.
// Slot 0 is checked only for having an object.
TEST_F(MainGameHudTest, ReadyPlatesSitInTheFourCorners)
{
    chara_test::FakeSequence sequence;
    sequence.subPhase = 1;
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    for (HudObjectSlot& s : hud().ready4Race)
        s.request = 1;
    Frame();
    // The centres of the four quarters of a 1920 by 1080 area, going down the left side first and
    // then the right: 480 is a quarter of the width and 270 a quarter of the height.
    const float expected[4][2] = {{480, 270}, {480, 810}, {1440, 270}, {1440, 810}};
    ASSERT_NE(hud().ready4Race[0].object, nullptr);
    for (int32_t k = 1; k <= 4; ++k) {
        GAME_CETCObjParam* o = hud().ready4Race[k].object;
        ASSERT_NE(o, nullptr) << k;
        EXPECT_FLOAT_EQ(o->position[0], expected[k - 1][0]) << k;
        EXPECT_FLOAT_EQ(o->position[1], expected[k - 1][1]) << k;
        EXPECT_EQ(o->paramWords[0], k - 1);
        EXPECT_EQ(o->paramWords[1], 0);
    }
    // The sequence is a local variable, so the hub must let go of it before the test returns.
    game_MainGameCommon::GetInstance()->SetSequenceManager(nullptr);
    for (HudObjectSlot& s : hud().ready4Race) {
        s.request = 0;
        // With the request at 0, Sync only removes the object and has no entry to look up, so a
        // null name is enough.
        s.Sync(nullptr);
    }
}

// RemoveAll ends the objects, drops the requests and anchors, and withdraws the HUD as the in-game
// services. Reset then brings back the starting values.
TEST_F(MainGameHudTest, ResetAndRemoveAll)
{
    hud().entryMain.request = 1;
    // The script has no entry for the score, so this request stays without an object, and
    // RemoveAll has to cope with that too.
    hud().score.request = 1;
    Frame();
    ASSERT_NE(hud().entryMain.object, nullptr);
    EXPECT_EQ(GetInGameHudServices(), &hud());
    hud().RemoveAll();
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(hud().entryMain.request, 0);
    EXPECT_TRUE(body.GetAnchors().empty());
    EXPECT_EQ(GetInGameHudServices(), nullptr);
    hud().Reset();
    EXPECT_EQ(hud().crownSwitch, 1);
    EXPECT_EQ(hud().hudFrames, 1);
    // Room is reserved ahead, so the list need not move while the first 256 anchors are
    // registered.
    EXPECT_GE(body.GetAnchors().capacity(), 256u);
}

// The event text covers one frame. Each change adds a space, a plus or minus and the entry name; a
// frame that changes nothing leaves it empty, even though the request is still on.
TEST_F(MainGameHudTest, TheFrameNamesTheObjectsItMadeAndRemoved)
{
    hud().entryMain.request = 1;
    Frame();
    EXPECT_EQ(hud().GetFrameEvents(), " +VANTO_MainGameEntryMain");
    Frame();
    EXPECT_EQ(hud().GetFrameEvents(), "");
    hud().entryMain.request = 0;
    Frame();
    EXPECT_EQ(hud().GetFrameEvents(), " -VANTO_MainGameEntryMain");
}

// StartHud chooses the elements by game type: Redorore gets the timer and the round display, while
// the race gets no timer. The second half follows the countdown and result switches through to the
// objects.
TEST_F(MainGameHudTest, TheSequenceWordsSwitchTheElements)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    hud().StartHud(0);
    EXPECT_EQ(hud().entryMain.request, 1);
    EXPECT_EQ(hud().score.request, 1);
    EXPECT_EQ(hud().live.request, 1);
    EXPECT_EQ(hud().timer.request, 1);
    EXPECT_EQ(hud().dodgeRoundDisp.request, 1);
    EXPECT_EQ(hud().crownSwitch, 1);
    // Drops what the first StartHud asked for, so that the timer's 0 below comes from the race's
    // own choice.
    hud().ClearRequests();
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    // The switch stands at 1 from the Redorore start. Setting it to 0 first is what shows that the
    // race start leaves it alone.
    hud().crownSwitch = 0;
    hud().StartHud(0);
    EXPECT_EQ(hud().timer.request, 0);
    EXPECT_EQ(hud().crownSwitch, 0) << "the race keeps its crown switch";
    // A forced countdown makes its object afresh.
    Script(std::string(kScript) + "\nentry VANTO_MainGameEntryCountDown\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n");
    hud().ShowCountdown(false);
    Frame();
    const int32_t first = hud().entryCountDown.id;
    ASSERT_NE(first, 0);
    // Forced while the first countdown is still running. The new id shows a fresh object, and the
    // live count below shows that the old one was ended and not left beside it.
    hud().ShowCountdown(true);
    Frame();
    EXPECT_NE(hud().entryCountDown.id, first);
    EXPECT_EQ(LiveCount(), 2);  // the main element and one countdown
    hud().HideCountdown();
    Frame();
    EXPECT_EQ(hud().entryCountDown.object, nullptr);
    hud().SetResultDisplay(1);
    EXPECT_EQ(hud().gameResult.request, 1);
    EXPECT_EQ(hud().GetResultDisplay(), 1);
    hud().ClearRequests();
    Frame();
    EXPECT_EQ(LiveCount(), 0);
}

// ClearCutinPending empties the queue and lets the running cut-in finish, while ResetCutinQueues
// also ends the running one. The rest checks the marks that other parts set through the services
// interface.
TEST_F(MainGameHudTest, PopupGroupsAndMarks)
{
    // ForceOn makes the object at once, without a Frame; it is alive a few lines further down.
    hud().skillCutins.slot.ForceOn("Other");
    hud().skillCutins.remaining = 10;
    hud().skillCutins.pending[2] = 1;
    hud().skillCutins.current = 1;
    hud().ClearCutinPending();
    EXPECT_EQ(hud().skillCutins.pending[2], 0);
    EXPECT_NE(hud().skillCutins.slot.Live(), nullptr);
    hud().ResetCutinQueues();
    // 0xFF is the value left when no cut-in is current.
    EXPECT_EQ(hud().skillCutins.current, 0xFF);
    EXPECT_EQ(hud().skillCutins.slot.object, nullptr);
    EXPECT_EQ(LiveCount(), 0);
    // The calls go through the interface, so they also show that its functions reach the same
    // fields of the HUD.
    InGameHudServices& services = hud();
    services.SetPlayerFlag(2);
    EXPECT_EQ(services.GetPlayerFlag(2), 1);
    EXPECT_EQ(services.GetPlayerFlag(1), 0);
    // An index past the four players answers 0.
    EXPECT_EQ(services.GetPlayerFlag(7), 0);
    services.SetDefeatMark(1, true);
    EXPECT_EQ(hud().defeatMarks[1], 1);
    services.SetWeatherShown(1);
    EXPECT_TRUE(services.IsWeatherShown());
    services.SetCoinKind(3, 2);
    EXPECT_EQ(hud().pointKindOverride[3], 2);
    // The characters' skill mark asks for the skill-active effect over the plate, and the
    // coin shower's coins pop the points up as an iron coin's.
    services.SetPlayerMark(1, true);
    EXPECT_EQ(hud().skillEffectPending[1], 1);
    services.SetPlayerMark(1, false);
    EXPECT_EQ(hud().skillEffectPending[1], 0);
    services.MarkCoins(0);
    EXPECT_EQ(hud().pointKindOverride[0], MainGameHud::kShowerCoinKind);
    hud().Reset();
    EXPECT_EQ(services.GetPlayerFlag(2), 0);
}

// ---- Draw callbacks ------------------------------------------------------------------------

std::vector<GAME_CETCObjectBase::TextByIdRequest> g_texts;
// Runs in step with g_texts, so index 0 here belongs to the first request. The extra text is
// copied because a request carries just a pointer, which need not stay valid after the call; a
// null one is kept as an empty string.
std::vector<std::string> g_extras;

void RecordText(const GAME_CETCObjectBase::TextByIdRequest& r)
{
    g_texts.push_back(r);
    g_extras.push_back(r.extra != nullptr ? r.extra : "");
}

// Stands in for the screen: it stores what the draw callbacks ask for and paints nothing. Values
// no test looks at, such as a rectangle's colour or an icon's place, are dropped on the way in.
struct Paint : HudPaintSink {
    struct R {
        float x, y, w, h;
    };
    struct Held {
        int32_t id;
        float x, y, scale;
        uint32_t colour;
        // Tells the status form, which leaves out the object's offset, from the ordinary sprite.
        bool atStatus;
    };
    struct Named {
        std::u16string text;
        float x, y;
    };
    std::vector<R> rects;
    std::vector<std::string> icons;
    std::vector<Held> held;
    std::vector<Named> names;
    void Rect(float x, float y, float w, float h, uint32_t) override { rects.push_back({x, y, w, h}); }
    void Icon(const char* name, float, float, float, float) override { icons.push_back(name); }
    void HeldItem(int32_t id, float x, float y, float scale, uint32_t colour, bool atStatus) override
    {
        held.push_back({id, x, y, scale, colour, atStatus});
    }
    void Name(const char16_t* text, float x, float y, uint32_t) override { names.push_back({text, x, y}); }
};

// Calls one draw callback at a time on a single object, without a script or manager. The callbacks
// take that object from body.current, and their output goes to the text recorder and the paint
// sink. Both are set globally, so TearDown detaches them before paint is destroyed.
class HudCallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        g_texts.clear();
        g_extras.clear();
        GAME_CETCObjectBase::SetTextByIdRecorder(RecordText);
        SetHudPaintSink(&paint);
        object.Reset();
        body.current = &object;
    }
    void TearDown() override
    {
        body.current = nullptr;
        SetHudPaintSink(nullptr);
        GAME_CETCObjectBase::SetTextByIdRecorder(nullptr);
        // Takes out a lookup that a test installed, so that the next test reads the held item from
        // the item manager again.
        SetHeldItemKindLookup(nullptr, nullptr);
    }

    chara_rig::CharacterRig rig;
    MainGame_CBase body;
    GAME_CETCObjParam object;
    Paint paint;
};

// colorFrom is the colour and colorTo the charge, at half a unit of width per point: 30 gives 15.
// At 100 the first bar is full at 30 wide, which covers 60 points, and the other 40 give a second
// bar 20 wide.
TEST_F(HudCallbackTest, ChargeBars)
{
    object.colorFrom = 0x00FF8000u;
    object.colorTo = 30;
    object.paramWords[0] = 0;
    DrawChargeBarCallback(body);
    ASSERT_EQ(paint.rects.size(), 1u);
    EXPECT_FLOAT_EQ(paint.rects[0].w, 15.0f);
    EXPECT_FLOAT_EQ(paint.rects[0].h, 8.0f);
    paint.rects.clear();
    object.colorTo = 100;
    DrawChargeBarCallback(body);
    ASSERT_EQ(paint.rects.size(), 2u);
    EXPECT_FLOAT_EQ(paint.rects[0].w, 30.0f);
    EXPECT_FLOAT_EQ(paint.rects[1].w, 20.0f);
    EXPECT_FLOAT_EQ(paint.rects[1].h, 15.0f);
    EXPECT_FLOAT_EQ(paint.rects[1].x, paint.rects[0].x + 30.0f);
    // The second bar is 15 high and starts 7 higher, so both bars end on the same lower edge: y -
    // 7 + 15 = y + 8.
    EXPECT_FLOAT_EQ(paint.rects[1].y, paint.rects[0].y - 7.0f);
    // No colour: nothing.
    paint.rects.clear();
    object.colorFrom = 0;
    DrawChargeBarCallback(body);
    EXPECT_TRUE(paint.rects.empty());
}

TEST_F(HudCallbackTest, PadActionNineIsAlwaysOk)
{
    uint8_t row[32] = {};
    row[0] = 12;  // South on slot 0
    EXPECT_STREQ(PadActionIconName(9, row), "OK_S");
    EXPECT_STREQ(PadActionIconName(0, row), "West");
    EXPECT_STREQ(PadActionIconName(1, row), "South");
    EXPECT_STREQ(PadActionIconName(2, row), "South");
    // A button number without an icon gives an empty name, not a read past the names.
    row[2] = 99;
    EXPECT_STREQ(PadActionIconName(3, row), "");
    object.paramWords[0] = 0;
    // Word 7 names the action directly.
    object.paramWords[7] = 9;
    DrawPadButtonIconCallback(body);
    ASSERT_EQ(paint.icons.size(), 1u);
    EXPECT_EQ(paint.icons[0], "OK_S");
    // Word 7 of -1 takes the action from word 4.
    object.paramWords[7] = -1;
    object.paramWords[4] = 0;
    DrawPadButtonIconCallback(body);
    EXPECT_EQ(paint.icons.back(), "West");
}

// Word 7 picks the place in displayOrder, which names the player: place 0 holds player 1. That
// character's rank of 2 counts from zero, so the text shows 3 with the suffix rd.
TEST_F(HudCallbackTest, RankTextShowsTheOrdinalSuffix)
{
    rig.Character(1)->SetRank(2);
    body.displayOrder[0] = 1;
    object.paramWords[7] = 0;
    DrawRankTextCallback(body);
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_STREQ(g_texts[0].textId, "GMRESULT_RANK");
    EXPECT_EQ(g_texts[0].number, 3);
    EXPECT_EQ(g_extras[0], "rd");
    EXPECT_FLOAT_EQ(object.priority1, 900.0f);
    EXPECT_STREQ(RankSuffix(3), "th");
    EXPECT_STREQ(RankSuffix(0), "st");
    EXPECT_STREQ(RankSuffix(1), "nd");
}

// The sign travels as the extra text and the number as its magnitude: -5 becomes a minus and 5.
// From zero upwards the extra text is empty.
TEST_F(HudCallbackTest, ANegativeScoreShowsItsSign)
{
    object.paramWords[7] = -5;
    DrawScoreCallback(body);
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_STREQ(g_texts[0].textId, "GM_POINT");
    EXPECT_EQ(g_extras[0], "-");
    EXPECT_EQ(g_texts[0].number, 5);
    EXPECT_EQ(g_texts[0].alignH, 2);
    EXPECT_EQ(g_texts[0].alignV, 3);
    object.paramWords[7] = 12;
    DrawScoreCallback(body);
    EXPECT_EQ(g_extras[1], "");
}

// Codes 13 to 17 are two digits of minutes, two of seconds and the tenths, from a time in
// sixtieths of a second. 3723 is 62.05 seconds, or 01:02.0; 40000 is 666.67 seconds, or 11:06.6.
TEST_F(HudCallbackTest, ResultBoardTime)
{
    const int32_t a[5] = {0, 1, 0, 2, 0};
    const int32_t b[5] = {1, 1, 0, 6, 6};
    for (int32_t code = 13; code <= 17; ++code) {
        EXPECT_EQ(ResultBoardTimeDigit(3723, code), a[code - 13]) << code;
        EXPECT_EQ(ResultBoardTimeDigit(40000, code), b[code - 13]) << code;
    }
    // A code just below the time digits answers 0.
    EXPECT_EQ(ResultBoardTimeDigit(40000, 12), 0);
    // Code 0 draws the object's own text.
    std::snprintf(object.textBuffer, sizeof object.textBuffer, "OWN_TEXT");
    object.paramWords[0] = 0;
    DrawResultBoardTextCallback(body);
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_STREQ(g_texts[0].textId, "OWN_TEXT");
    EXPECT_EQ(g_texts[0].number, 0);
}

// Fixed answers for the lookup: kind 9 whoever is asked about, and no ball.
int32_t HeldKindNine(int32_t) { return 9; }
bool NoBall(int32_t) { return false; }

TEST_F(HudCallbackTest, HeldItemIconOfKindNine)
{
    const HeldItemIconLayout l = LayoutHeldItemIcon(9, true);
    EXPECT_FLOAT_EQ(l.width, 32.0f);
    EXPECT_FLOAT_EQ(l.height, 32.0f);
    EXPECT_FLOAT_EQ(l.scale, 0.75f);
    EXPECT_FLOAT_EQ(l.offsetX, -7.0f);
    EXPECT_FLOAT_EQ(l.offsetY, -24.0f);
    // With the second argument false, the scale is multiplied by 1.5, which gives kind 4 its 1.5
    // here and kind 9 its 1.125 through the callback below.
    const HeldItemIconLayout small = LayoutHeldItemIcon(4, false);
    EXPECT_FLOAT_EQ(small.width, 16.0f);
    EXPECT_FLOAT_EQ(small.scale, 1.5f);
    SetHeldItemKindLookup(HeldKindNine, NoBall);
    object.paramWords[0] = 0;
    DrawHeldItemIconCallback(body);
    EXPECT_FLOAT_EQ(object.offset[0], -7.0f);
    EXPECT_FLOAT_EQ(object.offset[1], -24.0f);
    EXPECT_FLOAT_EQ(object.scale[0], 1.125f);  // 1.5 x 0.75 outside the dodge-ball style
}

// The held item's sprites: beside the drawing point (7 towards the character's facing) at
// the object's x scale in white with its alpha, and the status form at the position without
// the offset, only while the character holds an item and has none of the buffs 10, 11, 28.
TEST_F(HudCallbackTest, HeldItemSpritesFollowTheFacingAndTheHoldStatus)
{
    gameCharacter* c = rig.Character(0);
    rig.items.Add(0x8005, 4);
    c->GetWork()->heldItemHandle = 0x8005;
    object.paramWords[0] = 0;
    object.position[0] = 300.0f;
    object.position[1] = 400.0f;
    object.offset[0] = 20.0f;
    object.scale[0] = 0.5f;
    object.alpha = 0.5f;
    // Not holding: nothing.
    DrawHeldItemSpriteCallback(body);
    DrawHeldItemSpriteOnStatusCallback(body);
    EXPECT_TRUE(paint.held.empty());
    // The handle alone drew nothing. This status bit is what makes GetHoldItemID answer with it.
    c->SetStatus(0x10000u);
    ASSERT_EQ(c->GetHoldItemID(), 0x8005);
    EXPECT_EQ(GetHeldItemKindOf(0), 4) << "the held-item icon reads the item manager's item";
    DrawHeldItemSpriteCallback(body);
    DrawHeldItemSpriteOnStatusCallback(body);
    ASSERT_EQ(paint.held.size(), 2u);
    const float side = c->IsFlipped() ? -7.0f : 7.0f;
    EXPECT_EQ(paint.held[0].id, 0x8005);
    // The position of 300 plus the offset of 20 gives 320, then 7 towards the facing.
    EXPECT_FLOAT_EQ(paint.held[0].x, 320.0f + side);
    EXPECT_FLOAT_EQ(paint.held[0].y, 400.0f);
    EXPECT_FLOAT_EQ(paint.held[0].scale, 0.5f);
    // An alpha of 0.5 is 127.5 out of 255 and is cut down to 127.
    EXPECT_EQ(paint.held[0].colour >> 24, 127u);
    EXPECT_FALSE(paint.held[0].atStatus);
    EXPECT_FLOAT_EQ(paint.held[1].x, 300.0f + side);
    EXPECT_TRUE(paint.held[1].atStatus);
    // An item that is gone draws nothing.
    rig.items.Remove(0x8005);
    // The character still carries the handle; what stops the drawing is that the item manager no
    // longer finds the item.
    paint.held.clear();
    DrawHeldItemSpriteCallback(body);
    DrawHeldItemSpriteOnStatusCallback(body);
    EXPECT_TRUE(paint.held.empty());
}

// The player's name: the member or own name of word 0's player, right of the drawing point
// on the screen; nothing for an empty name.
TEST_F(HudCallbackTest, PlayerNameBesideThePoint)
{
    GameState* state = GetGameState();
    // The names live in the global game state. The old one is put back by a destructor, which also
    // runs when an assertion leaves the test early.
    char16_t saved[sizeof state->ownNames[2] / sizeof(char16_t)];
    std::copy(std::begin(state->ownNames[2]), std::end(state->ownNames[2]), saved);
    struct Restore {
        GameState* state;
        char16_t* saved;
        ~Restore() { std::copy(saved, saved + sizeof state->ownNames[2] / sizeof(char16_t), state->ownNames[2]); }
    } restore{state, saved};
    state->ownNames[2][0] = u'\0';
    object.paramWords[0] = 2;
    object.paramWords[1] = 0;
    object.position[0] = 300.0f;
    object.position[1] = 90.0f;
    DrawPlayerNameCallback(body);
    EXPECT_TRUE(paint.names.empty());
    const std::u16string name = u"Mika";
    std::copy(name.begin(), name.end(), state->ownNames[2]);
    // The copy above writes only the letters, so the terminator has to be set separately.
    state->ownNames[2][name.size()] = u'\0';
    DrawPlayerNameCallback(body);
    ASSERT_EQ(paint.names.size(), 1u);
    EXPECT_EQ(paint.names[0].text, name);
    // The object's position is scaled by two thirds to the screen, so 300 becomes 200 and 90
    // becomes 60. The text then goes 89 to the right and 3 up.
    EXPECT_FLOAT_EQ(paint.names[0].x, 200.0f + 89.0f);
    EXPECT_FLOAT_EQ(paint.names[0].y, 60.0f - 3.0f);
}

} // namespace
