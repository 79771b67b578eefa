// The HUD controller's companions on a made-up match script (every entry they make waits):
// the cut-in queues, the plates with their pop-ups and buff texts, the stacked icons and
// message slots, the Basket goal display and go arrow, the buff icons, the intro plates,
// the result layout and the markers. Real characters of the test content (the rig), a
// sequence each test steers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Character/BuffIds.h"
#include "support/CharacterRig.h"
#include "TZSrc/Character/CharacterCutin.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemBallServices.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudCompanionAccess.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/SpriteTestSupport.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "scene/ScriptCompiler.h"

namespace {

// The entries the tests let the HUD make. Group is not made by the HUD but by the buff icon test,
// as a player's group. The special-ball banner is absent, as its test adds an entry that ends by
// itself.
const char* const kEntries[] = {
    "VANTO_MainGameEntryMain", "VANTO_MainGameEntryMain_Dodge", "VANTO_MainGameEntryMain_Basket",
    "VANTO_MainGameEntryMain_Didaz", "VANTO_MainGameSkillCutin", "VANTO_MainGameSkillCutin_Basket",
    "VANTO_MainGameSkillCutin_DidazS", "VANTO_MainGameSkillCutin_DidazE", "VANTO_MainGameShootCutin_Dodge",
    "PlayerStamina1", "PlayerStamina2", "PlayerStamina3", "PlayerStamina4", "PlayerStaminaCommon",
    "PlayerStaminaCommon_Dodge", "PlayerIconPBase", "PlayerIconPBase_CamOut", "PlayerPointCommon",
    "PlayerPointCommonPointUpEnd", "PlayerPointStringBuff", "BuffGuideObject", "SkillActiveEffect", "DrawItemGet",
    "DrawBallNeedIcon", "PlayerReturnCommon", "PlayerBuffIcon", "PlayerDebuffIcon", "BasketGoalScore_GoalBase",
    "BasketGoalScore_ScoreFontCommon", "BasketShootMulFont_LongRange", "BasketShootMulFont_ChanceBall",
    "BasketGoalScore_Effect_Nice", "BasketGoalScore_Effect_Great",
    "BasketGoAnnounceRight", "BasketGoAnnounceLeft", "VANTO_BallPosGuide", "VANTO_CoinScatterGuide",
    "VANTO_IntroNamePlate", "VANTO_MainGameResultDecoNumber1", "VANTO_MainGameResultDecoNumber2",
    "DrawResultPlayerSideIcon", "VANTO_GimmickEffect", "VANTO_WeatherDisp", "Didaz_PutLaneGuide",
    "Didaz_PickFoodArrow", "Didaz_ServerComboGuide", "Didaz_EaterSpeedAnnounce", "Didaz_SpeedUpAnnounce",
    "Didaz_Combo_Meter", "Didaz_Combo", "Didaz_EaterSkillGuide", "SPBallActiveEffect", "VANTO_MainGameLineInGoal3",
    "Group"};

// Each entry waits 60 frames and jumps back to its label, so an object never ends on its own. When
// one disappears in a test, the HUD or its parent removed it. Names in leaveOut are dropped, which
// makes creating them fail.
std::string MadeUpScript(const std::vector<std::string>& leaveOut = {})
{
    std::string text;
    for (const char* name : kEntries) {
        bool skip = false;
        for (const std::string& s : leaveOut)
            skip = skip || s == name;
        if (!skip)
            text += std::string("entry ") + name + "\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n";
    }
    return text;
}

// The sequence's answers that the companions read: the result value, the result marks, the
// intro's players and its counter.
int32_t g_marks[4] = {};
// How many players the intro shows. The introPlayer lookup answers 0xFF for each place from this
// number on.
int32_t g_introCount = 4;

// Adds a result value that a test can set. The sub-phase, the menu state, the ball and the other
// steered fields come from the base class.
class CompanionSequence : public chara_test::FakeSequence {
public:
    int32_t GetResultValue() const override { return resultValue; }
    int32_t resultValue = 0;
};

// The Basket ball: held by a player or free.
class FakeBall : public gameItem {
public:
    void SetActive(int32_t) override {}
    int32_t GetKind() const override { return kind; }
    bool IsHeld() const override { return holder >= 0; }
    int32_t GetOwnerPlayer() const override { return holder; }
    // 12 is a normal ball, 13 the chance ball, which brings its own multiplier font.
    int32_t kind = 12;
    // The holding player's number; -1 means the ball is free, and IsHeld follows from the sign.
    int32_t holder = -1;
};

// Indexed by player. A test scores a goal by raising an entry, and the HUD notices on its next
// update.
int32_t g_goalPoints[4] = {};

// Sets up a match of one game type whose sequence, script and lookups belong to the test. Tests
// change the inputs, run Frame and then look at the HUD's slots or at the live script objects. The
// derived fixtures differ in the game type, and the Basket one adds a ball and goal points.
class HudCompanionTest : public ::testing::Test {
protected:
    // The game type has to be known when the rig is built, before SetUp runs, so the derived
    // fixtures pass it through their constructors. Setup is static because the other members do
    // not exist yet at that point.
    explicit HudCompanionTest(int32_t gameType = kGameTypeRun) : rig(Setup(gameType)) {}
    static chara_rig::RigSetup Setup(int32_t gameType)
    {
        chara_rig::RigSetup s;
        s.gameType = gameType;
        return s;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so tests can use
        // the rig without asking again.
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        hub = game_MainGameCommon::GetInstance();
        savedSequence = hub->GetSequenceManager();
        hub->SetSequenceManager(&sequence);
        GAME_CETCManager::GetInstance().Clear();
        // The script is in place before the HUD is reset and before the first frame asks for an
        // entry.
        Script(MadeUpScript());
        MainGameHud::SetBody(&body);
        hud().Reset();
        // These globals outlive a test, so values from the one before are wiped here.
        for (int32_t p = 0; p < 4; ++p)
            g_goalPoints[p] = g_marks[p] = 0;
        g_introCount = 4;
        hud_companion::SequenceLookups lookups;
        // The lookups capture nothing and read the globals on every call, so a test changes the
        // answers by writing g_marks or g_introCount, without installing them again.
        lookups.resultSummary = [](int32_t out[4]) {
            for (int32_t p = 0; p < 4; ++p)
                out[p] = g_marks[p];
        };
        lookups.introPlayerCount = [] { return g_introCount; };
        // Place k belongs to player k; 0xFF means that nobody stands there.
        lookups.introPlayer = [](int32_t k) { return k < g_introCount ? k : 0xFF; };
        hud_companion::SetSequenceLookups(lookups);
    }
    // The HUD gives up its objects first, while the script manager still holds them. The lookups,
    // the sequence and the body are then taken out, and the manager is emptied last.
    void TearDown() override
    {
        hud().RemoveAll();
        hud().Reset();
        hud().RemoveAll();
        hud_companion::SetBasketLookups({});
        hud_companion::SetSequenceLookups({});
        // The test's sequence, and the body below, are members of this fixture. The process-wide
        // objects must not point at them once the fixture is gone.
        hub->SetSequenceManager(savedSequence);
        MainGameHud::SetBody(nullptr);
        GAME_CETCManager::GetInstance().ReleaseSceneData();
        GAME_CETCManager::GetInstance().Clear();
    }
    // Compiles the source and puts it into table 0 in place of what was there. The tests that need
    // another script call it again before they make any object, since bytes, which the table was
    // given, is overwritten.
    void Script(const std::string& source)
    {
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript(source, "companions.fls", script, &why)) << why;
        bytes = scene_tools::WriteScript(script);
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(0).SetData(bytes.data(), uint32_t(bytes.size()), &why))
            << why;
    }
    static MainGameHud& hud() { return MainGameHud::GetInstance(); }
    // The HUD decides first and the objects step afterwards, so an object requested before this
    // call exists and has run once when it returns. Where a removal reaches children or comes from
    // outside an update, tests add a further UpdateObjects.
    static void Frame()
    {
        hud().Update();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
    // The live objects made from that entry.
    static std::vector<GAME_CETCObjParam*> Objects(const char* name)
    {
        std::vector<GAME_CETCObjParam*> found;
        // Walks the manager's live list 0 from its head. The order of the result is the list's, so
        // tests do not take the first entry to be the oldest.
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n != nullptr; n = n->next) {
            GAME_CETCObjParam* o = static_cast<GAME_CETCObjParam*>(n);
            // An object that has finished can still be linked in the list until it is cleaned up.
            // It counts as gone here.
            if (o->finished == 0 && o->GetEntryName() == name)
                found.push_back(o);
        }
        return found;
    }
    gameCharacter* C(int32_t p) { return rig.Character(p); }
    // Turns the main HUD on and runs a frame, so the players' plates exist on return. That frame
    // counts in the tests that follow a countdown.
    void HudOn()
    {
        hud().entryMain.request = 1;
        Frame();
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // sequence and the body never outlive the characters.
    chara_rig::CharacterRig rig;
    game_MainGameCommon* hub = nullptr;
    MainGameSequenceManager* savedSequence = nullptr;
    CompanionSequence sequence;
    MainGame_CBase body;
    std::vector<uint8_t> bytes;
};

// ---- Cut-ins --------------------------------------------------------------------------------

TEST_F(HudCompanionTest, TwoTriggersInOneFrameShowTheLowerPlayerFirst)
{
    // Raised in the wrong order on purpose: the queue goes by player number, not by which request
    // came first.
    RaiseCutinRequest(*C(2));
    RaiseCutinRequest(*C(1));
    Frame();
    // Both requests are taken over in the same frame. The one that has to wait now lives in the
    // queue, not on the character.
    EXPECT_FALSE(IsCutinRequested(*C(1)));
    EXPECT_FALSE(IsCutinRequested(*C(2)));
    std::vector<GAME_CETCObjParam*> shown = Objects("VANTO_MainGameSkillCutin");
    ASSERT_EQ(shown.size(), 1u);
    // Word 0 is the player the cut-in belongs to, word 1 the kind of cut-in, 0 for this game type.
    EXPECT_EQ(shown[0]->paramWords[0], 1);
    EXPECT_EQ(shown[0]->paramWords[1], 0);
    EXPECT_EQ(hud().skillCutins.current, 1);
    // Starts at 1 for the frame already run above. The limit of 200 keeps the test from hanging if
    // the cut-in never ends.
    int32_t frames = 1;
    while (hud().skillCutins.current == 1 && frames < 200) {
        Frame();
        ++frames;
    }
    // The queue holds 50 frames after the creating one, so the player is let go in frame 1 + 50 =
    // 51.
    EXPECT_EQ(frames, 51) << "created at step 1, removed at step 51";
    EXPECT_TRUE(Objects("VANTO_MainGameSkillCutin").empty());
    // The frame that removes a cut-in does not start the next one; player 2 follows one frame
    // later.
    Frame();
    shown = Objects("VANTO_MainGameSkillCutin");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->paramWords[0], 2);
}

TEST_F(HudCompanionTest, ATriggerDuringTheOwnCutInGetsASecondOne)
{
    RaiseCutinRequest(*C(0));
    Frame();
    // Raised while player 0's first cut-in is still running. It is not merged into that one but
    // stays on the character until the cut-in is over.
    RaiseCutinRequest(*C(0));
    for (int32_t i = 0; i < 50; ++i) {
        EXPECT_TRUE(IsCutinRequested(*C(0))) << "waits raised at step " << i + 2;
        Frame();
    }
    // The 50 frames of the loop were steps 2 to 51, and step 51 removed the first cut-in. The next
    // frame takes the waiting request and starts the second.
    EXPECT_TRUE(Objects("VANTO_MainGameSkillCutin").empty());
    Frame();
    EXPECT_FALSE(IsCutinRequested(*C(0)));
    ASSERT_EQ(Objects("VANTO_MainGameSkillCutin").size(), 1u);
    EXPECT_EQ(hud().skillCutins.current, 0);
}

TEST_F(HudCompanionTest, TriggersOutsidePlayAreDropped)
{
    // Sub-phase 5 is play. In 4 the update clears the request without queueing it.
    sequence.subPhase = 4;
    RaiseCutinRequest(*C(0));
    Frame();
    EXPECT_FALSE(IsCutinRequested(*C(0)));
    // Back in play nothing appears, which shows that the request was dropped and not merely put
    // off.
    sequence.subPhase = 5;
    Frame();
    EXPECT_TRUE(Objects("VANTO_MainGameSkillCutin").empty());
    EXPECT_EQ(hud().skillCutins.remaining, 0);
}

TEST_F(HudCompanionTest, AResetRemovesTheRunningCutInAtOnce)
{
    RaiseCutinRequest(*C(0));
    // Player 0 gets the cut-in in the frame below, and player 3 is left waiting behind it.
    RaiseCutinRequest(*C(3));
    Frame();
    ASSERT_EQ(Objects("VANTO_MainGameSkillCutin").size(), 1u);
    // Dropping the waiting requests leaves the running cut-in alone.
    hud().ClearCutinPending();
    EXPECT_EQ(hud().skillCutins.pending[3], 0);
    EXPECT_EQ(Objects("VANTO_MainGameSkillCutin").size(), 1u);
    // Raised again so that the reset meets both a running cut-in and a waiting one.
    RaiseCutinRequest(*C(3));
    Frame();
    hud().ResetCutinQueues();
    // Only the objects are stepped, without a HUD update, so the removal can come from the reset
    // alone.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_TRUE(Objects("VANTO_MainGameSkillCutin").empty());
    EXPECT_EQ(hud().skillCutins.remaining, 0);
    // 0xFF means that no player's cut-in is running.
    EXPECT_EQ(hud().skillCutins.current, 0xFF);
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(hud().skillCutins.pending[p], 0);
    // A full frame follows, in which a request left in the queue would start.
    Frame();
    EXPECT_TRUE(Objects("VANTO_MainGameSkillCutin").empty());
}

TEST_F(HudCompanionTest, AMissingEntryHoldsTheQueueForTheCutInsFrames)
{
    // Without the entry the cut-in cannot be made, and its slot stays empty.
    Script(MadeUpScript({"VANTO_MainGameSkillCutin"}));
    RaiseCutinRequest(*C(0));
    RaiseCutinRequest(*C(1));
    Frame();
    EXPECT_EQ(hud().skillCutins.slot.object, nullptr);
    // The countdown is set although there is no object, so a missing entry costs the same time as
    // a shown one and the queue neither sticks nor rushes through.
    EXPECT_EQ(hud().skillCutins.remaining, 50);
    // Takes the countdown from 50 to 0, which frees the queue; the frame after that starts player
    // 1.
    for (int32_t i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(hud().skillCutins.current, 0xFF);
    Frame();
    EXPECT_EQ(hud().skillCutins.current, 1) << "the next player starts once the held frames are over";
}

class HudCompanionDodgeTest : public HudCompanionTest {
protected:
    HudCompanionDodgeTest() : HudCompanionTest(kGameTypeRedorore) {}
};

// In the dodgeball a skill request goes to a queue of its own, with its own entry and a longer
// hold of 111 frames. The usual skill queue stays untouched.
TEST_F(HudCompanionDodgeTest, SkillTriggersGoToTheShootQueue)
{
    RaiseCutinRequest(*C(2));
    Frame();
    EXPECT_EQ(hud().skillCutins.remaining, 0);
    EXPECT_EQ(hud().dodgeShootCutins.remaining, 111);
    std::vector<GAME_CETCObjParam*> shown = Objects("VANTO_MainGameShootCutin_Dodge");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->paramWords[0], 2);
    // The creating frame left 111 on the countdown, so exactly that many frames bring it to the
    // removal.
    for (int32_t i = 0; i < 111; ++i)
        Frame();
    EXPECT_TRUE(Objects("VANTO_MainGameShootCutin_Dodge").empty());
}

// The rule raises the round's special-ball banner through the HUD the characters reach; the
// next update makes it and its script ends it (here after three frames). A second raise while
// it shows makes it afresh, the match's end removes a showing one.
TEST_F(HudCompanionDodgeTest, TheSpecialBallBannerShowsUntilItsScriptEndsIt)
{
    // The shared entries loop for ever, so the banner gets one that waits three frames and deletes
    // itself. This is what lets the test see the HUD react to an object that ended by its own
    // script.
    Script(MadeUpScript() + "entry VANTO_MainGameSpecialBall_Dodge\n  Wait 3\n  DeleteSelf\n  Wait 1\n");
    ASSERT_EQ(GetInGameHudServices(), &hud());
    GetInGameHudServices()->ShowSpecialBallBanner();
    // The call only leaves a request; the object is made in the HUD's next update.
    EXPECT_TRUE(Objects("VANTO_MainGameSpecialBall_Dodge").empty());
    Frame();
    // The HUD's frame events name a creation with a plus sign before the entry.
    EXPECT_NE(hud().GetFrameEvents().find("+VANTO_MainGameSpecialBall_Dodge"), std::string::npos)
        << hud().GetFrameEvents();
    std::vector<GAME_CETCObjParam*> shown = Objects("VANTO_MainGameSpecialBall_Dodge");
    ASSERT_EQ(shown.size(), 1u);
    // The id tells a newly made banner from the old one, as the count is one in both cases.
    const int32_t first = shown[0]->id;
    GetInGameHudServices()->ShowSpecialBallBanner();
    Frame();
    shown = Objects("VANTO_MainGameSpecialBall_Dodge");
    ASSERT_EQ(shown.size(), 1u) << "one banner";
    EXPECT_NE(shown[0]->id, first) << "made afresh";
    // Six frames are more than the script's three, so the banner has ended and the HUD has had
    // updates in which to notice it.
    for (int32_t i = 0; i < 6; ++i)
        Frame();
    EXPECT_TRUE(Objects("VANTO_MainGameSpecialBall_Dodge").empty());
    EXPECT_EQ(hud().specialBallBanner.request, 0) << "let go once its script ended it";
    EXPECT_EQ(hud().specialBallBanner.object, nullptr);

    hud().ShowSpecialBallBanner();
    Frame();
    ASSERT_EQ(Objects("VANTO_MainGameSpecialBall_Dodge").size(), 1u);
    // Removal from outside an update, so one step of the objects is run before looking.
    hud().RemoveAll();
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_TRUE(Objects("VANTO_MainGameSpecialBall_Dodge").empty());
}

class HudCompanionDidazTest : public HudCompanionTest {
protected:
    HudCompanionDidazTest() : HudCompanionTest(kGameTypeDidaz) {}
};

TEST_F(HudCompanionDidazTest, ServerAndEaterCutInsRunTogether)
{
    // The eater paired with player 1. Both characters carry the same player number, so only the
    // separate queues keep their requests apart.
    gameCharacter* eater = rig.Partner(1);
    ASSERT_NE(eater, nullptr);
    RaiseCutinRequest(*C(1));
    RaiseCutinRequest(*eater);
    Frame();
    const std::vector<GAME_CETCObjParam*> server = Objects("VANTO_MainGameSkillCutin_DidazS");
    const std::vector<GAME_CETCObjParam*> eating = Objects("VANTO_MainGameSkillCutin_DidazE");
    ASSERT_EQ(server.size(), 1u);
    ASSERT_EQ(eating.size(), 1u);
    // The kind is 3 for the server and 4 for the eater, while the player number is 1 for both.
    EXPECT_EQ(server[0]->paramWords[1], 3);
    EXPECT_EQ(eating[0]->paramWords[1], 4);
    EXPECT_EQ(eating[0]->paramWords[0], 1);
    // The always-on guides exist for all four player numbers.
    for (const char* guide : {"Didaz_PutLaneGuide", "Didaz_PickFoodArrow", "Didaz_ServerComboGuide"}) {
        const std::vector<GAME_CETCObjParam*> made = Objects(guide);
        ASSERT_EQ(made.size(), 4u) << guide;
        // One bit for each player number. Four objects and a mask of 0xF together prove one guide
        // for each player, with none doubled.
        int32_t players = 0;
        for (const GAME_CETCObjParam* o : made)
            players |= 1 << o->paramWords[0];
        EXPECT_EQ(players, 0xF) << guide;
    }
}

// The race's display state raises the announcements and combo displays, the characters the
// skill guide: each shows while its flag is set, tagged with its player, and goes when it
// clears; the race's end (Finish) takes them all down.
TEST_F(HudCompanionDidazTest, TheRacesDisplayFlagsAndTheEatersGaugeShowTheirGuides)
{
    game_DidazInherentManager eating;
    // Puts the former manager back when the test leaves, also when an assertion returns early. It
    // is declared after the local manager and so destroyed before it, which keeps the hub from
    // pointing at a dead object.
    struct Restore {
        game_DidazInherentManager* saved;
        ~Restore() { game_MainGameCommon::GetInstance()->SetDidazManager(saved); }
    } restore{hub->GetDidazManager()};
    hub->SetDidazManager(&eating);
    DidazDisplays& shown = *eating.GetDisplays();
    // A bit mask of the players that have an object of this entry; 1 << 2 means player 2 alone.
    const auto playersOf = [](const char* name) {
        int32_t players = 0;
        for (const GAME_CETCObjParam* o : Objects(name))
            players |= 1 << o->paramWords[0];
        return players;
    };
    // Each display is raised for a different player, so a mixed-up flag or player number changes
    // one of the masks below.
    shown.gaugeShown[1] = 1;
    shown.playerFlags[2][DidazDisplays::kEaterSpeedFlag] = 1;
    shown.playerFlags[3][DidazDisplays::kComboFlag] = 1;
    shown.speedUpBanner = 1;
    GetInGameHudServices()->SetEaterSkillGuide(0, true);
    GetInGameHudServices()->SetEaterSkillGuide(4, true);
    Frame();
    EXPECT_EQ(playersOf("Didaz_Combo_Meter"), 1 << 1);
    EXPECT_EQ(playersOf("Didaz_EaterSpeedAnnounce"), 1 << 2);
    EXPECT_EQ(playersOf("Didaz_Combo"), 1 << 3);
    EXPECT_EQ(playersOf("Didaz_EaterSkillGuide"), 1 << 0) << "a player outside 0..3 is ignored";
    EXPECT_EQ(Objects("Didaz_SpeedUpAnnounce").size(), 1u);
    // Two of the displays are switched off by hand, one through the display state and one through
    // the services, to show that the others do not depend on them.
    shown.gaugeShown[1] = 0;
    GetInGameHudServices()->SetEaterSkillGuide(0, false);
    Frame();
    EXPECT_TRUE(Objects("Didaz_Combo_Meter").empty());
    EXPECT_TRUE(Objects("Didaz_EaterSkillGuide").empty());
    EXPECT_EQ(Objects("Didaz_Combo").size(), 1u) << "the others stay";
    // Finish clears the display state; the objects themselves go in the next update, when the HUD
    // reads it.
    shown.Finish();
    Frame();
    for (const char* name : {"Didaz_EaterSpeedAnnounce", "Didaz_Combo", "Didaz_SpeedUpAnnounce"})
        EXPECT_TRUE(Objects(name).empty()) << name;
}

// ---- Plates and pop-ups ---------------------------------------------------------------------

TEST_F(HudCompanionTest, APointPopupRisesOverOlderOnesAndTakesTheCoinKind)
{
    // The plate comes first: pop-ups are placed relative to it.
    HudOn();
    ASSERT_NE(hud().playerPlate[0].Live(), nullptr);
    C(0)->AddScoreDirect(1);
    Frame();
    std::vector<GAME_CETCObjParam*> popups = Objects("PlayerPointCommon");
    ASSERT_EQ(popups.size(), 1u);
    GAME_CETCObjParam* older = popups[0];
    // A new pop-up starts 85 above the plate; upwards is negative.
    EXPECT_FLOAT_EQ(older->offset[1], -85.0f);
    // The kind is kept for player 0's next pop-up and used up by it: the override is back at 0
    // afterwards.
    hud().SetCoinKind(0, 2);
    C(0)->AddScoreDirect(3);
    Frame();
    popups = Objects("PlayerPointCommon");
    ASSERT_EQ(popups.size(), 2u);
    // The list promises no order, so the newer one is whichever is not the object remembered
    // above.
    GAME_CETCObjParam* newer = popups[0] == older ? popups[1] : popups[0];
    EXPECT_EQ(newer->paramWords[1], 3);
    EXPECT_EQ(newer->paramWords[2], 2);
    EXPECT_EQ(newer->paramWords[4], 0);
    EXPECT_EQ(newer->paramWords[6], -1);
    EXPECT_EQ(hud().pointKindOverride[0], 0);
    // The new pop-up takes the place at -85 and pushes the older one 40 up: -85 - 40 = -125.
    EXPECT_FLOAT_EQ(older->offset[1], -125.0f);
    EXPECT_FLOAT_EQ(newer->offset[1], -85.0f);
    // The total of 1 + 3 points is remembered, so the next pop-up shows just what is added to it.
    EXPECT_EQ(hud().lastScore[0], 4);
}

TEST_F(HudCompanionTest, AFullPopupListStillMakesThePopupUntracked)
{
    HudOn();
    GAME_CETCObjParam* plate = hud().playerPlate[0].Live();
    ASSERT_NE(plate, nullptr);
    // Fills player 0's list with 64 pop-ups directly, without scoring, so that the next score
    // meets a full list.
    for (int32_t i = 0; i < 64; ++i)
        ASSERT_NE(hud().PushPointPopup(0, CreateChildCopy(plate, "PlayerPointCommon", 0, 1), false), nullptr);
    C(0)->AddScoreDirect(5);
    Frame();
    // The 64 from the loop and the one of the score: the pop-up is made even though the list has
    // no place for it.
    EXPECT_EQ(Objects("PlayerPointCommon").size(), 65u);
    // The plate takes its children with it.
    hud().entryMain.request = 0;
    // Turning the HUD off removes the plate. The children follow through the object step, and one
    // more is run to be sure that they are gone, including the one the list does not hold.
    Frame();
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_TRUE(Objects("PlayerPointCommon").empty());
    EXPECT_TRUE(Objects("PlayerStamina1").empty());
}

TEST_F(HudCompanionTest, BuffTextsAndGuidesByKind)
{
    HudOn();
    // AutoCatch: the text rising from -65 and its guide 160 to the left.
    C(0)->GetLogic()->AddBuff(kBuffAutoCatchGlove, 300, 0, 0, 0);
    // DefArmorDash has no text: its start event stays raised.
    C(0)->GetLogic()->AddBuff(kBuffGuardSuccess, 300, 0, 0, 0);
    Frame();
    // Two buffs were added but only one has a text, so there is exactly one.
    const std::vector<GAME_CETCObjParam*> texts = Objects("PlayerPointStringBuff");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->paramWords[1], 14);
    EXPECT_EQ(texts[0]->paramWords[4], 1);
    // The text moves one unit a frame, and negative is upwards.
    EXPECT_FLOAT_EQ(texts[0]->offsetVelocity[1], -1.0f);
    const std::vector<GAME_CETCObjParam*> guides = Objects("BuffGuideObject");
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->paramWords[4], 3);
    EXPECT_FLOAT_EQ(guides[0]->offset[0], -160.0f);
    // 18 is AutoCatch's start event, taken by the text. 5 belongs to the buff without a text and
    // is left as it was.
    EXPECT_FALSE(C(0)->IsBuffTagged(18));
    EXPECT_TRUE(C(0)->IsBuffTagged(5));
    // A debuff's text sinks (Slow: index 1) and its guide goes below.
    C(0)->GetLogic()->AddDebuff(kDebuffMud, 300, 0, 0);
    Frame();
    // The earlier text is still alive beside the new one, so the debuff's is searched for by its
    // index and its downward speed.
    bool sinking = false;
    for (GAME_CETCObjParam* o : Objects("PlayerPointStringBuff"))
        sinking = sinking || (o->paramWords[1] == 1 && o->offsetVelocity[1] == 1.0f);
    EXPECT_TRUE(sinking);
    // The skill-active effect with index 12.
    hud().RequestSkillEffect(0, 1);
    // Set at once by the request, before any frame: the effect holds back the ball icon for 60
    // frames.
    EXPECT_EQ(hud().ballNeedDelay[0], 60);
    Frame();
    EXPECT_EQ(Objects("SkillActiveEffect").size(), 1u);
}

TEST_F(HudCompanionTest, TwoCharactersInOneCannonShiftTheirIconsApart)
{
    HudOn();
    const CharacterVec3 at{2.0f, 0.0f, 1.0f};
    // Players 1 and 3 stand on the same spot with the same buff, as two characters in one cannon
    // do.
    for (int32_t p : {1, 3}) {
        C(p)->SetPosition(at);
        C(p)->GetLogic()->AddBuff(kBuffRunSpeedModel, 300, 0, 0, 0);
    }
    // The other two stand far away on both sides and carry no such buff, so they neither get an
    // icon nor count as neighbours.
    C(0)->SetPosition(CharacterVec3{9.0f, 0.0f, 1.0f});
    C(2)->SetPosition(CharacterVec3{-9.0f, 0.0f, 1.0f});
    Frame();
    GAME_CETCObjParam* low = hud().stackedIcon[1].Live();
    GAME_CETCObjParam* high = hud().stackedIcon[3].Live();
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(hud().stackedIcon[0].object, nullptr);
    float centre[2];
    ASSERT_TRUE(hud_companion::GetPlateScreenPos(*C(1), centre, 0.0f, 2.0f));
    // The expected places: the lower player number goes 0.25 to the left and the higher one 0.25
    // to the right, both at a height of 2.0.
    float left[2], right[2];
    ASSERT_TRUE(hud_companion::GetPlateScreenPos(*C(1), left, -0.25f, 2.0f));
    ASSERT_TRUE(hud_companion::GetPlateScreenPos(*C(3), right, 0.25f, 2.0f));
    // The HUD puts icons on whole pixels, so the expected value is cut to an integer first.
    // Comparing with the raw projection would fail on its fraction.
    EXPECT_FLOAT_EQ(low->position[0], float(int32_t(left[0])));
    EXPECT_FLOAT_EQ(high->position[0], float(int32_t(right[0])));
    EXPECT_EQ(low->paramWords[0], 1);
}

// A runner far off the left edge: the character draw puts its bubble at the edge, and the
// next update shows the off-camera icon 48 above the bubble with the runner's number. Back on
// the screen the icon goes; a bubble left from before a match's start is not shown.
TEST_F(HudCompanionTest, ARunnerOffTheScreenGetsTheOffCameraIconOverItsBubble)
{
    // The runner's frame: a 32 x 64 image drawn through the sprite tests' render stage.
    sprite_test::RenderStage stage;
    // The markers and the capture layer's state are global. A guard resets them, so they are
    // cleaned up even when an assertion ends the test early.
    struct Release {
        ~Release()
        {
            ResetOffScreenMarkers();
            ResetCaptureLayerPrepared();
        }
    } release;
    CharacterWork& work = *C(3)->GetWork();
    work.cellIndex = sprite_test::AddList(64, 64, {{32, 64}});
    work.cellSubIndex = 0;
    TextureHandleList names;
    names.Finalize();
    sprite_test::ProjectingCamera camera;
    // Draws the runner once at that x, which is what updates its marker. The prepared state is
    // reset before each draw, because the test draws several times within one run, and the
    // recorded commands are taken away unused.
    const auto draw = [&](float x) {
        work.position.x = x;
        ResetCaptureLayerPrepared();
        DrawCharacterSprite(C(3), &names, &camera);
        sprite_test::TakeCommands();
    };
    draw(-1200.0f);
    // A reference to player 3's own marker, so the checks below compare the icon with the marker's
    // current values.
    const OffScreenMarker& bubble = GetOffScreenMarker(3);
    ASSERT_FLOAT_EQ(bubble.shown, 1.0f);
    Frame();
    std::vector<GAME_CETCObjParam*> icons = Objects("PlayerIconPBase_CamOut");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->paramWords[0], 3);
    EXPECT_FLOAT_EQ(icons[0]->position[0], float(int32_t(bubble.x)));
    // The 48 is subtracted before the value is cut to a whole pixel, in the same order as the HUD
    // does it.
    EXPECT_FLOAT_EQ(icons[0]->position[1], float(int32_t(bubble.y - 48.0f)));
    draw(0.0f);
    Frame();
    EXPECT_TRUE(Objects("PlayerIconPBase_CamOut").empty());

    draw(-1200.0f);
    // The marker drawn above is still set when the new match starts. The reset makes the HUD
    // ignore it until the runner is drawn again.
    hud().Reset();
    Frame();
    EXPECT_TRUE(Objects("PlayerIconPBase_CamOut").empty()) << "the last match's bubble";
}

TEST_F(HudCompanionTest, MessageSlotsStack)
{
    hud().StartMessageSlot(0, 79);
    hud().StartMessageSlot(1, 79);
    hud().StartMessageSlot(2, 79);
    // Three showing slots are spread 150 apart around the middle, the first at the lower end: 150,
    // 0 and -150.
    EXPECT_EQ(hud().GetMessageOffset(0), 150);
    EXPECT_EQ(hud().GetMessageOffset(1), 0);
    EXPECT_EQ(hud().GetMessageOffset(2), -150);
    // A slot still showing is not restarted; slots outside 0..3 are ignored.
    hud().StartMessageSlot(1, 10);
    hud().StartMessageSlot(4, 10);
    hud().StartMessageSlot(-1, 10);
    // Still the 79 of the first start. No frame has run, so a restart would have left 10 here.
    EXPECT_EQ(hud().messageSlots[1].frames, 79);
    EXPECT_EQ(hud().GetMessageOffset(4), 0);
}

TEST_F(HudCompanionDodgeTest, MessageSlotsCountDownAndThePlateGoesWithAThrow)
{
    // Two slots with different lengths, so that one runs out while the other is still counting.
    hud().StartMessageSlot(3, 2);
    hud().StartMessageSlot(0, 5);
    HudOn();
    Frame();
    // Two frames have passed, the one inside HudOn and the one above. Slot 3 goes from 2 to 0 and
    // slot 0 from 5 to 3.
    EXPECT_EQ(hud().messageSlots[3].frames, 0);
    EXPECT_EQ(hud().GetMessageOffset(3), 0);
    EXPECT_EQ(hud().messageSlots[0].frames, 3);
    ASSERT_NE(hud().playerPlate[2].Live(), nullptr);
    EXPECT_EQ(Objects("PlayerStaminaCommon_Dodge").size(), 4u);
    // At no stamina and thrown above 5.0 the plate and its children go.
    C(2)->GetLogic()->SetGuts(0);
    // Both conditions are needed: no stamina left, and a height above 5.0, here 5.5.
    C(2)->SetPosition(CharacterVec3{0.0f, 5.5f, 0.0f});
    Frame();
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_EQ(hud().playerPlate[2].object, nullptr);
    // One plate of four is gone and its child object with it; the other players keep theirs.
    EXPECT_EQ(Objects("PlayerStaminaCommon_Dodge").size(), 3u);
}

// A special catch starts the player's catch display: its countdown runs down a frame at a
// time in the dodgeball's update; a player outside 0..3 changes nothing, a longer display is
// held to the countdown's 255.
TEST_F(HudCompanionDodgeTest, ACatchDisplayCountsDown)
{
    // A normal value, a player number out of range and a value that is too long. The frame below
    // takes one from each accepted display.
    GetInGameHudServices()->SetCatchDisplay(2, 40);
    GetInGameHudServices()->SetCatchDisplay(4, 40);
    GetInGameHudServices()->SetCatchDisplay(1, 1000);
    Frame();
    EXPECT_EQ(hud().dodgeBlink[2], 39);
    // The 1000 was held to 255, less the one frame.
    EXPECT_EQ(hud().dodgeBlink[1], 254);
    EXPECT_EQ(hud().dodgeBlink[0] + hud().dodgeBlink[3], 0);
    // One frame has already run, so 39 more take the 40 to exactly 0. The further frame checks
    // that it does not go below.
    for (int32_t i = 0; i < 39; ++i)
        Frame();
    EXPECT_EQ(hud().dodgeBlink[2], 0);
    Frame();
    EXPECT_EQ(hud().dodgeBlink[2], 0) << "stays at 0";
}

class HudCompanionBasketTest : public HudCompanionTest {
protected:
    HudCompanionBasketTest() : HudCompanionTest(kGameTypeBasket) {}
    void SetUp() override
    {
        // The base comes first: it wipes the goal points and installs the sequence that the ball
        // is put into.
        HudCompanionTest::SetUp();
        hud_companion::BasketLookups lookups;
        // The mask keeps the index inside the four entries whatever number the character reports.
        lookups.goalPoints = [](const gameCharacter& c) { return g_goalPoints[c.GetPlayerIndex() & 3]; };
        hud_companion::SetBasketLookups(lookups);
        sequence.ball = &ball;
    }
    void TearDown() override
    {
        // The ball belongs to this derived fixture and is destroyed before the base's sequence, so
        // the sequence lets go of it first.
        sequence.ball = nullptr;
        HudCompanionTest::TearDown();
    }
    // Searches everything the rig's sound has logged since the test began, so it tells that a line
    // was played at some time, not in which frame.
    bool Played(const std::string& line) const
    {
        for (const std::string& l : rig.sound.lines)
            if (l == line)
                return true;
        return false;
    }
    FakeBall ball;
};

TEST_F(HudCompanionBasketTest, NoPointPopupButTheScoreIsFollowed)
{
    HudOn();
    // A Basket score gives no pop-up over the plate, but the HUD still has to keep up with the
    // total.
    C(1)->AddScoreDirect(2);
    Frame();
    EXPECT_TRUE(Objects("PlayerPointCommon").empty());
    EXPECT_EQ(hud().lastScore[1], 2);
}

TEST_F(HudCompanionBasketTest, TheGoalDisplayGrowsWithThePoints)
{
    HudOn();
    g_goalPoints[2] = 2;
    Frame();
    // The seven slots of the display: 0 is the base, 1 the score font, 2 and 3 the multiplier
    // fonts, and 4 to 6 the praises.
    ASSERT_NE(hud().basketGoal[0].Live(), nullptr);
    GAME_CETCObjParam* font = hud().basketGoal[1].Live();
    ASSERT_NE(font, nullptr);
    // Word 1 of the font is the points of the goal; the base's word 0 is the scoring player, which
    // happens to be 2 as well.
    EXPECT_EQ(font->paramWords[1], 2);
    EXPECT_EQ(hud().basketGoal[0].Live()->paramWords[0], 2);
    EXPECT_NE(hud().basketGoal[4].Live(), nullptr);
    EXPECT_EQ(hud().basketGoal[2].object, nullptr) << "a normal ball and no long range";
    EXPECT_TRUE(Played("se 38"));
    g_goalPoints[2] = 4;
    Frame();
    EXPECT_NE(hud().basketGoal[5].Live(), nullptr);
    EXPECT_EQ(hud().basketGoal[6].request, 0);
    // Word 4 of the font holds the points shown before this rise: 2 when the total goes to 4, and
    // 4 when it goes to 6. The font object is the same one throughout and is updated in place.
    EXPECT_EQ(font->paramWords[4], 2);
    g_goalPoints[2] = 6;
    Frame();
    // The third praise's entry name is longer than a script entry holds: asked for, never made.
    EXPECT_EQ(hud().basketGoal[6].request, 1);
    EXPECT_EQ(font->paramWords[4], 4);
    EXPECT_TRUE(Played("se 39"));
    // The menu opening removes all seven at once.
    sequence.menuState = 1;
    Frame();
    for (const HudObjectSlot& s : hud().basketGoal)
        EXPECT_EQ(s.object, nullptr);
    // The remembered points are cleared along with the display.
    EXPECT_EQ(hud().goalScoreLast, 0);
}

TEST_F(HudCompanionBasketTest, AChanceBallGoesBelowTheLongRangeFont)
{
    hud_companion::BasketLookups lookups;
    lookups.goalPoints = [](const gameCharacter& c) { return g_goalPoints[c.GetPlayerIndex() & 3]; };
    // Installing lookups replaces the whole set, so goalPoints is given again above beside the new
    // long-range answer.
    lookups.longRange = [](const gameCharacter&, const gameItem&) { return true; };
    hud_companion::SetBasketLookups(lookups);
    ball.kind = 13;
    HudOn();
    g_goalPoints[0] = 3;
    Frame();
    ASSERT_NE(hud().basketGoal[2].Live(), nullptr);
    ASSERT_NE(hud().basketGoal[3].Live(), nullptr);
    EXPECT_EQ(hud().basketGoal[2].Live()->GetEntryName(), "BasketShootMulFont_LongRange");
    EXPECT_EQ(hud().basketGoal[3].Live()->GetEntryName(), "BasketShootMulFont_ChanceBall");
    // With both multipliers due, the chance ball's font moves 50 down to make room for the
    // long-range one.
    EXPECT_FLOAT_EQ(hud().basketGoal[3].Live()->offset[1], 50.0f);
    EXPECT_TRUE(Played("se 39"));
}

TEST_F(HudCompanionBasketTest, TheGoArrowShowsOncePerPossession)
{
    HudOn();
    // Player 1 takes the ball, and sideFlag chooses the side: true for right, false for left.
    ball.holder = 1;
    sequence.sideFlag = true;
    Frame();
    ASSERT_EQ(Objects("BasketGoAnnounceRight").size(), 1u);
    // The attack direction turns: gone this frame, back on the other side the next.
    sequence.sideFlag = false;
    Frame();
    EXPECT_TRUE(Objects("BasketGoAnnounceRight").empty());
    // The turn takes two frames, one to remove the old arrow and one to make the new one, so the
    // two sides are not up together.
    Frame();
    EXPECT_EQ(Objects("BasketGoAnnounceLeft").size(), 1u);
    // A shot begins: gone for the rest of the possession.
    C(1)->SetStatus(0x10000000);
    Frame();
    // Marks this possession as announced. With it set the arrow stays away even after the shot's
    // status is cleared, which the two frames below show.
    EXPECT_EQ(hud().goAnnounced, 1);
    C(1)->ClearStatus(0x10000000);
    Frame();
    Frame();
    EXPECT_TRUE(Objects("BasketGoAnnounceLeft").empty());
    // Cleared by hand to show that the mark alone was holding the arrow back: it returns in the
    // next frame.
    hud().goAnnounced = 0;
    Frame();
    EXPECT_EQ(Objects("BasketGoAnnounceLeft").size(), 1u);
    ball.holder = -1;
    Frame();
    EXPECT_TRUE(Objects("BasketGoAnnounceLeft").empty());
}

// The special ball's ready charge of the holder (the character's charge flag): its marker
// stands over the head while the flag is on and goes when it clears.
TEST_F(HudCompanionBasketTest, TheChargeFlagShowsTheSpecialBallMarkerOverTheHead)
{
    HudOn();
    GetInGameHudServices()->SetChargeFlag(3, true);
    Frame();
    std::vector<GAME_CETCObjParam*> shown = Objects("SPBallActiveEffect");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(hud().spBallEffect[3].object, shown[0]);
    float head[2] = {};
    // The same projection the HUD uses, 0.5 above the head. The expected position is then cut to
    // whole pixels.
    ASSERT_TRUE(hud_companion::GetHeadScreenPos(*C(3), 0.5f, head));
    EXPECT_FLOAT_EQ(shown[0]->position[0], float(int32_t(head[0])));
    EXPECT_FLOAT_EQ(shown[0]->position[1], float(int32_t(head[1])));
    GetInGameHudServices()->SetChargeFlag(3, false);
    // A player number below 0 is ignored, so no marker appears for it in the frame after.
    GetInGameHudServices()->SetChargeFlag(-1, true);
    Frame();
    EXPECT_TRUE(Objects("SPBallActiveEffect").empty());
}

// The ball games' marks as the characters ask the match's ball services for them: a shot's
// goal line stands over the shooter's head at the height asked for, and a basketball skill's
// start and a full dodgeball gauge light the player's skill-active mark.
TEST_F(HudCompanionBasketTest, TheBallServicesShowTheGoalLineAndThePlayerMarks)
{
    HudOn();
    InstallItemBallServices();
    // The height is given in thousandths: 1250 becomes 1.25, which is found in the line's auxValue
    // and in its projected place.
    GetBallGameServices().ShowGoalLine(2, 1250);
    GetBallGameServices().ShowSkillMark(1);
    GetBallGameServices().ShowReadyMark(3);
    Frame();
    // Taken out right after the frame and ahead of the assertions, so a failing check cannot leave
    // the services installed for the next test.
    RemoveItemBallServices();
    const std::vector<GAME_CETCObjParam*> lines = Objects("VANTO_MainGameLineInGoal3");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(hud().lineInGoal3[2].object, lines[0]);
    EXPECT_FLOAT_EQ(lines[0]->auxValue, 1.25f);
    float head[2] = {};
    ASSERT_TRUE(hud_companion::GetHeadScreenPos(*C(2), 1.25f, head));
    EXPECT_FLOAT_EQ(lines[0]->position[0], float(int32_t(head[0])));
    EXPECT_FLOAT_EQ(lines[0]->position[1], float(int32_t(head[1])));
    EXPECT_EQ(Objects("SkillActiveEffect").size(), 2u);
    // The two marks went to players 1 and 3, so only their ball icon delay is running.
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(hud().ballNeedDelay[p] > 0, p == 1 || p == 3) << "the marks hold the ball icon, player " << p;
}

// ---- Buff icons -----------------------------------------------------------------------------

TEST_F(HudCompanionTest, BuffIconsCloseUpInKindOrder)
{
    // Nothing is drawn here, so one made-up handle serves for all four names; what counts is that
    // the names are registered.
    for (const char* name : {"UI_Buff_StatusUp_Speed.hip", "UI_Buff_AutoCatch.hip", "UI_Buff_SkillMax_1.hip",
                             "UI_Debuff_Slow.hip"})
        GAME_CETCManager::GetInstance().RegistTexture(name, 1, 1, -1, 0);
    // A second reset after the textures are registered. The one in SetUp ran before them and could
    // find no icon images.
    hud().Reset();
    EXPECT_EQ(hud().buffIconExists[29], 1);
    EXPECT_EQ(hud().buffIconExists[0], 0);
    EXPECT_EQ(hud().buffIconExists[5], 0);
    hud().playerGroup[0] = GAME_CETCManager::GetInstance().CreateObjectByName("Group", 0, 0);
    HudOn();
    // Added against the kind order, AutoCatch (18) before speed (2), so an icon row that followed
    // the order of adding would fail.
    C(0)->GetLogic()->AddBuff(kBuffAutoCatchGlove, 600, 0, 0, 0);
    C(0)->GetLogic()->AddBuff(kBuffSpeedShoes, 600, 0, 0, 0);
    C(0)->GetLogic()->AddBuff(kBuffGuardSuccess, 600, 0, 0, 0);  // no icon image
    Frame();
    std::vector<GAME_CETCObjParam*> icons = Objects("PlayerBuffIcon");
    // Three buffs but two icons: the one without an image gets none and leaves no gap in the row.
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_EQ(hud().buffIcons[0].size(), 2u);
    GAME_CETCObjParam* speed = hud().buffIcons[0][0].slot.Live();
    GAME_CETCObjParam* catching = hud().buffIcons[0][1].slot.Live();
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(catching, nullptr);
    // Word 1 is the buff's kind and word 3 its place in the row, counted from 0; word 2 is the
    // time left.
    EXPECT_EQ(speed->paramWords[1], 2);
    EXPECT_EQ(speed->paramWords[3], 0);
    EXPECT_EQ(catching->paramWords[1], 18);
    EXPECT_EQ(catching->paramWords[3], 1);
    EXPECT_EQ(speed->paramWords[2], C(0)->FindBuff(kBuffSpeedShoes)->remaining);
    C(0)->GetLogic()->AddDebuff(kDebuffMud, 600, 0, 0);
    C(0)->GetLogic()->RemoveBuff(kBuffSpeedShoes);
    Frame();
    // The removed buff's icon is told a time of 0 and keeps its place for this frame, so AutoCatch
    // is still second.
    EXPECT_EQ(speed->paramWords[2], 0) << "told to fade";
    EXPECT_EQ(catching->paramWords[3], 1);
    Frame();
    // One frame later the row closes up: AutoCatch moves to place 0, and the debuff follows the
    // remaining buff at place 1.
    EXPECT_EQ(catching->paramWords[3], 0);
    ASSERT_EQ(Objects("PlayerDebuffIcon").size(), 1u);
    EXPECT_EQ(Objects("PlayerDebuffIcon")[0]->paramWords[3], 1);
    // The test gave the HUD this group, so it takes it back before the teardown.
    hud().playerGroup[0] = nullptr;
}

// ---- Intro plates, result layout, markers ---------------------------------------------------

TEST_F(HudCompanionTest, IntroPlatesAppearOneByOneAcrossTheScreen)
{
    sequence.subPhase = 3;
    // The centres of the plates for each number of players. The cases run in one test, so each
    // also starts from what the one before left behind.
    const struct {
        int32_t players;
        std::vector<float> xs;
    } cases[] = {{4, {240, 720, 1200, 1680}}, {2, {685, 1234}}, {3, {411, 960, 1508}}, {1, {960}}};
    for (const auto& c : cases) {
        g_introCount = c.players;
        for (int32_t counter = 0; counter < c.players; ++counter) {
            sequence.designated = counter;
            Frame();
            for (int32_t k = 0; k < 4; ++k) {
                GAME_CETCObjParam* o = hud().introPlate[k].Live();
                // A plate needs its turn to have come (k up to the counter) and a player to show.
                // With 2 players and counter 0, for example, only plate 0 exists.
                if (k > counter || k >= c.players) {
                    EXPECT_EQ(o, nullptr) << c.players << " players, counter " << counter << ", plate " << k;
                    continue;
                }
                ASSERT_NE(o, nullptr) << c.players << " players, plate " << k;
                EXPECT_FLOAT_EQ(o->position[0], c.xs[size_t(k)]) << c.players << " players, plate " << k;
                EXPECT_FLOAT_EQ(o->position[1], 740.0f);
                EXPECT_EQ(o->paramWords[0], k);
                EXPECT_EQ(o->paramWords[2], 1);
            }
        }
        // The intro's end takes every plate away.
        sequence.subPhase = 4;
        Frame();
        for (const HudObjectSlot& s : hud().introPlate)
            EXPECT_EQ(s.object, nullptr);
        // Back in the intro, so the next case starts without any plates.
        sequence.subPhase = 3;
    }
}

TEST_F(HudCompanionTest, TheResultLayoutPlacesNumbersAndSideIcons)
{
    HudOn();
    // Two winners of rank 0: the first two decoration numbers.
    g_marks[0] = g_marks[2] = 1;
    sequence.resultValue = 2;
    C(0)->SetRank(0);
    C(2)->SetRank(0);
    hud().RequestResultLayout();
    // The requests are set by the call itself. The objects and their positions come with the next
    // frame.
    EXPECT_EQ(hud().decoNumber1[0].request, 1);
    EXPECT_EQ(hud().decoNumber1[1].request, 1);
    EXPECT_EQ(hud().decoNumber1[2].request, 0);
    Frame();
    GAME_CETCObjParam* first = hud().decoNumber1[0].Live();
    GAME_CETCObjParam* second = hud().decoNumber1[1].Live();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(first->position[0], 770.0f);
    EXPECT_FLOAT_EQ(first->position[1], 338.0f);
    EXPECT_FLOAT_EQ(second->position[1], 770.0f);
    // Both numbers show 2, the count of marked winners.
    EXPECT_EQ(first->paramWords[0], 2);
    EXPECT_EQ(second->paramWords[0], 2);
    // Three side icons for players 0, 2 and 3 of a three-place result.
    g_marks[3] = 1;
    sequence.resultValue = 3;
    hud().SetResultSideIcons(1);
    // Player 1 is not marked and gets no request, and the slots go by player, so the slot between
    // the winners stays empty.
    EXPECT_EQ(hud().resultSideIcon[1].request, 0);
    Frame();
    const struct {
        int32_t player;
        float x, y;
    } icons[] = {{0, 268, 35}, {2, 55, 511}, {3, 530, 511}};
    // The places belong to the order of the winners in the layout: the first stands at the top,
    // and the other two below it to the left and right.
    for (const auto& i : icons) {
        GAME_CETCObjParam* o = hud().resultSideIcon[i.player].Live();
        ASSERT_NE(o, nullptr) << i.player;
        EXPECT_FLOAT_EQ(o->position[0], i.x) << i.player;
        EXPECT_FLOAT_EQ(o->position[1], i.y) << i.player;
        EXPECT_EQ(o->paramWords[1], i.player);
    }
    // Drops the requests, and the next frame removes the icons.
    hud().SetResultSideIcons(0);
    Frame();
    EXPECT_EQ(hud().resultSideIcon[0].object, nullptr);
    // A single winner of rank 1 shows the second kind's number with the fine adjustment.
    hud().ClearRequests();
    Frame();
    g_marks[0] = 1;
    g_marks[2] = g_marks[3] = 0;
    sequence.resultValue = 3;
    C(0)->SetRank(1);
    hud().RequestResultLayout();
    Frame();
    GAME_CETCObjParam* single = hud().decoNumber2.Live();
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->position[0], 690.0f);
    EXPECT_FLOAT_EQ(single->position[1], 725.0f);
    // Shows 1 for the single marked winner, although the result value is 3.
    EXPECT_EQ(single->paramWords[0], 1);
}

// The result presentation's words reach the HUD through the characters' HUD services: the
// result word shows the game result element, the winners' marks request the decoration
// numbers of the first winner's rank and place them, and the board opened shows the winners'
// side icons.
TEST_F(HudCompanionTest, TheResultWordsShowTheResultElementNumbersAndSideIcons)
{
    HudOn();
    InGameHudServices* services = GetInGameHudServices();
    // The services the characters reach are the HUD itself, so the calls below change its slots
    // directly.
    ASSERT_EQ(services, &hud());
    services->SetResultWord();
    EXPECT_EQ(hud().gameResult.request, 1);
    // Two winners of rank 0: words 28 and 30, the first two decoration numbers.
    g_marks[0] = g_marks[2] = 1;
    sequence.resultValue = 2;
    C(0)->SetRank(0);
    C(2)->SetRank(0);
    // Words go up by two from one slot to the next, so 28 with a count of 2 covers 28 and 30. This
    // also asks for the layout, without a separate RequestResultLayout.
    services->MarkResultWinners(28, 2);
    EXPECT_EQ(hud().decoNumber1[0].request, 1);
    EXPECT_EQ(hud().decoNumber1[1].request, 1);
    EXPECT_EQ(hud().decoNumber1[2].request, 0);
    EXPECT_EQ(hud().resultLayoutRequest, 1);
    services->OpenResultBoard();
    // The board takes its icons from the result marks: players 0 and 2 are set, player 1 is not.
    EXPECT_EQ(hud().resultSideIcon[0].request, 1);
    EXPECT_EQ(hud().resultSideIcon[1].request, 0);
    EXPECT_EQ(hud().resultSideIcon[2].request, 1);
    Frame();
    GAME_CETCObjParam* second = hud().decoNumber1[1].Live();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->position[0], 770.0f);
    EXPECT_FLOAT_EQ(second->position[1], 770.0f);
    EXPECT_EQ(second->paramWords[0], 2);
    GAME_CETCObjParam* icon = hud().resultSideIcon[2].Live();
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->position[1], 511.0f);
    EXPECT_EQ(icon->paramWords[1], 2);
    // A winner of rank 1: word 36, the second kind's single number. Words that are no fixed
    // slot's request (odd, negative or past the slots) mark nothing.
    hud().ClearRequests();
    Frame();
    // One odd word, one negative and one past the last slot. The count of 4 on the last also
    // checks that the words after it are refused.
    for (const auto& [word, count] : {std::pair{37, 1}, std::pair{-2, 1}, std::pair{64, 4}}) {
        services->MarkResultWinners(word, count);
        // Every fixed slot is looked at, so a request that landed on the wrong slot is found too.
        for (int32_t i = 0; i < MainGameHud::kFixedSlots; ++i)
            EXPECT_EQ(hud().FixedSlot(i)->request, 0) << word << " slot " << i;
    }
    g_marks[2] = 0;
    C(0)->SetRank(1);
    services->MarkResultWinners(36, 1);
    // Word 36 follows the four words 28 to 34 of the first kind, and the count of 1 leaves the
    // next number alone.
    EXPECT_EQ(hud().decoNumber2.request, 1);
    EXPECT_EQ(hud().decoNumber3.request, 0);
    Frame();
    ASSERT_NE(hud().decoNumber2.Live(), nullptr);
    EXPECT_EQ(hud().decoNumber2.Live()->paramWords[0], 1);
}

TEST_F(HudCompanionTest, ALostGimmickObjectLeavesTheMarkerWhereItWas)
{
    // No gimmick object of this id exists in the test. The marker is made all the same, but there
    // is nothing for it to follow.
    hud().SetGimmickMark(12345);
    Frame();
    GAME_CETCObjParam* marker = hud().gimmickEffect.Live();
    ASSERT_NE(marker, nullptr);
    // Moved by hand to a place the HUD would not choose; if the next update wrote a position, the
    // checks below would see it.
    marker->position[0] = 300.0f;
    marker->position[1] = 200.0f;
    Frame();
    EXPECT_FLOAT_EQ(marker->position[0], 300.0f);
    EXPECT_FLOAT_EQ(marker->position[1], 200.0f);
    hud().gimmickEffect.request = 0;
    Frame();
    EXPECT_EQ(hud().gimmickEffect.object, nullptr);
}

TEST_F(HudCompanionTest, TheWeatherChangeClearsTheDisplaysFlag)
{
    hud().SetWeatherShown(1);
    Frame();
    GAME_CETCObjParam* shown = hud().weatherDisp.Live();
    ASSERT_NE(shown, nullptr);
    // Set by hand in place of the display's script, so the restart has something to clear.
    shown->scriptFlags[0] = 1;
    hud().RestartWeatherIndicator();
    // Cleared by the call itself, with no frame in between, and on the same object, so the display
    // is not removed and made again.
    EXPECT_EQ(shown->scriptFlags[0], 0);
    EXPECT_EQ(hud().weatherDisp.Live(), shown) << "the same display goes on";
}

} // namespace
