// The result stage as the show drives it, on the result stage of the test content set loaded
// by the out-game background manager: the stage sets, floor sets and rainbow monitor shown and
// hidden by name, the audience's moods, and a stage short of its stage objects.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultStageControl.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectLights.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageContentSupport.h"
#include "TZSrc/Stage/game_StageObject.h"

namespace {

// Each test works on its own content, manager and control. SetUp fills the shared file buffers,
// Load adds a stage file and builds the background, and control.Take then looks up its objects in
// that manager. Calling Take before Load would find no background to search.
class ResultStageControlTest : public ::testing::Test {
protected:
    // The stage-file slot is left empty here, so that each test picks its stage through Load. The
    // match and scene values go into the global GameState before manager.Init runs in Load.
    void SetUp() override
    {
        ASSERT_TRUE(content.Prepare());
        GetGameState()->match.stageId = gameOutGameBGManager::kResultStage;
        GetGameState()->match.stageIndex = 0;
        GetGameState()->match.nextStageIndex = 0;
        GetGameState()->sceneId = 23;
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotDefinitions, "data/bg/bg_objectsetting.json"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot2DAll, "data/object2D/ObjAll.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot3DAll, "data/object3D/ObjAll.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot3DImages, "data/object3D/AllImg.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotStageObjectMeshes, "data/bg/col/stage_object.pac"));
    }
    void TearDown() override
    {
        // The backgrounds and the manager go first, while the file buffers they were built from
        // still exist; the buffers and the global state follow.
        manager.ReleaseBackgrounds();
        manager.Release();
        // Load can allocate this slot directly in the buffer table, without content.Fill, so it is
        // freed by its own call.
        FileBufferTable::GetInstance().Free(gameOutGameBGManager::kSlotStageFile);
        content.Restore();
        GetGameState()->sceneId = savedScene_;
    }
    // The content's result stage, or the given stage file in its place.
    void Load(const std::string& stageFile = {})
    {
        if (stageFile.empty()) {
            ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotStageFile, "data/bg/stage/Result_01_Stage.json"));
        } else {
            // The buffer gets exactly the text's length, without a terminating zero, because
            // size() leaves it out.
            FileBufferTable& buffers = FileBufferTable::GetInstance();
            buffers.Alloc(gameOutGameBGManager::kSlotStageFile, int32_t(stageFile.size()));
            std::memcpy(buffers.GetBuffer(gameOutGameBGManager::kSlotStageFile), stageFile.data(), stageFile.size());
        }
        // Init and Load run once the slots are filled. A fatal report raised on the way fails the
        // test with the log as its message. A failed ASSERT returns from this helper alone, so the
        // calling test carries on.
        manager.Init();
        manager.Load(1);
        ASSERT_FALSE(QX_HadFatalReport()) << content.ReportLog();
    }
    // Every back object's name with its hidden flag, in the manager's order.
    std::vector<std::pair<std::string, bool>> Backs() const
    {
        // The name and flag pairs keep the manager's order, so comparing two of these lists shows
        // a changed flag as well as an added, lost or moved object.
        std::vector<std::pair<std::string, bool>> out;
        game_OutGameBackObjectManager* backs = manager.GetBackObjectManager();
        for (int32_t i = 0; i < backs->GetObjectCount(); ++i)
            out.emplace_back(backs->GetObject(i)->GetDefinition()->objectName, backs->GetObject(i)->IsHidden());
        return out;
    }
    bool Hidden(const char* name) const
    {
        // An absent name fails the test here and then counts as not hidden.
        // EXPECT_FALSE(Hidden(...)) therefore cannot pass by mistake on an object the stage lacks,
        // and no null pointer is followed.
        game_OutGameBackObject* object = control.FindBack(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr && object->IsHidden();
    }

    stage_test::StageContent content;
    gameOutGameBGManager manager;
    ResultStageControl control;

private:
    // The initializer runs when the fixture is constructed, before SetUp writes 23 to the scene
    // id, so it holds the value found beforehand.
    int32_t savedScene_ = GetGameState()->sceneId;
};

using Control = ResultStageControl;

TEST_F(ResultStageControlTest, StageSetsFloorSetsAndTheRainbowMonitorAreShownByName)
{
    Load();
    EXPECT_EQ(control.Take(&manager), 0);
    // Everything stands shown as the stage file places it.
    for (const auto& [name, hidden] : Backs())
        EXPECT_FALSE(hidden) << name;
    // With set 1 selected, the names of row 1 must be shown and those of the other rows hidden. No
    // name may stand in two rows, since it would be expected shown and hidden at once. Rows can
    // hold null entries as padding.
    for (int32_t set = 0; set < Control::kStageSets; ++set) {
        control.SelectStageSet(set);
        for (int32_t k = 0; k < Control::kStageSets; ++k) {
            for (const char* name : Control::kStageSetNames[k]) {
                if (name != nullptr) {
                    EXPECT_EQ(Hidden(name), k != set) << "set " << set << ": " << name;
                }
            }
        }
        // The two rainbow objects are opposites: set 2 shows the "on" object and hides the "off"
        // one, the other sets do the reverse, so exactly one of them is visible after a selection.
        EXPECT_EQ(Hidden(Control::kRainbowOn), set != 2) << set;
        EXPECT_EQ(Hidden(Control::kRainbowOff), set == 2) << set;
    }
    // Going back to floor 0 at the end checks that a set hidden by an earlier selection is shown
    // again.
    for (int32_t floor : {0, 1, 0}) {
        control.SelectFloorSet(floor);
        for (int32_t k = 0; k < 2; ++k)
            for (const char* name : Control::kFloorSetNames[k])
                EXPECT_EQ(Hidden(name), k != floor) << "floor " << floor << ": " << name;
    }
    // Objects of no set are left alone.
    EXPECT_FALSE(Hidden("confetti_paper"));
    EXPECT_FALSE(Hidden(Control::kAudience));
}

TEST_F(ResultStageControlTest, TheAudienceTakesEachMoodAsItsAnimation)
{
    Load();
    control.Take(&manager);
    game_OutGameBackObject* audience = control.FindBack(Control::kAudience);
    ASSERT_NE(audience, nullptr);
    // The mood string is itself the animation name. "calm" comes last, so it is the one that must
    // survive the unknown mood below.
    for (const char* mood : {"stop", "normal", "calm"}) {
        control.SetAudience(mood);
        EXPECT_STREQ(audience->GetAnimationName(), mood);
    }
    // A mood the audience lacks keeps the one it plays.
    control.SetAudience("cheer");
    EXPECT_STREQ(audience->GetAnimationName(), "calm");
}

TEST_F(ResultStageControlTest, TheTableTakesTheStageObjectsByOrderAndTheShowMovesThem)
{
    Load();
    // Take returns the number of entries it could not fill, so 0 means a complete table.
    ASSERT_EQ(control.Take(&manager), 0);
    ASSERT_NE(control.Monitor(), nullptr);
    // After Take the monitor is the one active entry up to kEntryMonitor; the lights before it
    // wait inactive until the show places them.
    EXPECT_TRUE(control.Entry(Control::kEntryMonitor)->IsObjectActive());
    for (int32_t entry = 0; entry < Control::kEntryMonitor; ++entry) {
        ASSERT_NE(control.Entry(entry), nullptr) << entry;
        EXPECT_FALSE(control.Entry(entry)->IsObjectActive()) << entry;
    }
    for (int32_t light = 0; light < 4; ++light) {
        // The cast gives null for a stage object of another class. The light's kind must equal its
        // offset from kEntryLights, which ties the order in the table to the kind of light.
        auto* floor = dynamic_cast<game_StageObjectFloorLight*>(control.Entry(Control::kEntryLights + light));
        ASSERT_NE(floor, nullptr) << light;
        EXPECT_EQ(floor->GetLightKind(), light);
    }
    // With false the spotlight of that side is used, so side 3 activates entry 3 at x 5, z -1.
    // With true the one big spotlight moves to the side instead: side 1 puts it at x -1.8.
    control.PlaceSpotlight(3, false);
    control.PlaceSpotlight(1, true);
    EXPECT_TRUE(control.Entry(3)->IsObjectActive());
    EXPECT_FLOAT_EQ(control.Entry(3)->GetPosition()[0], 5.0f);
    EXPECT_FLOAT_EQ(control.Entry(3)->GetPosition()[2], -1.0f);
    EXPECT_TRUE(control.Entry(Control::kEntryBigSpot)->IsObjectActive());
    EXPECT_FLOAT_EQ(control.Entry(Control::kEntryBigSpot)->GetPosition()[0], -1.8f);
    // Switching the four on also gives each the colour of its side, taken from kSideColours by the
    // same index.
    control.SetColouredLights(true);
    for (int32_t light = 0; light < 4; ++light) {
        EXPECT_TRUE(control.Entry(Control::kEntryLights + light)->IsObjectActive());
        EXPECT_EQ(control.Entry(Control::kEntryLights + light)->GetColour(), Control::kSideColours[light]);
    }
    control.HideSpotlights();
    for (int32_t entry = 0; entry <= Control::kEntryBigSpot; ++entry)
        EXPECT_FALSE(control.Entry(entry)->IsObjectActive()) << entry;
}

// A stage with the monitor and four lights only, and none of the named back objects.
const char* kShortStage = R"({
  "BackObject": [{"Object": "confetti_paper", "Position": [0, 2, 0]}],
  "StageObject": [
    {"Object": "monitor_result", "Position": [0, 0.6, 9]},
    {"Object": "spotlight_up001", "Position": [-6, 0, 6]},
    {"Object": "spotlight_up002", "Position": [0, 0, 6]},
    {"Object": "spotlight_up003", "Position": [6, 0, 6]},
    {"Object": "stage_spotlight_Yon", "Position": [-8, 0, 8]}
  ]})";

TEST_F(ResultStageControlTest, AShortStageLeavesItsEntriesEmptyEveryUseSkipsThemAndSaysSoOnce)
{
    Load(kShortStage);
    // Capturing starts before the first Take and spans both calls, so the message count below
    // covers the two together.
    testing::internal::CaptureStderr();
    // Five of the 14 entries are filled, so 9 are reported missing. The second call must count
    // afresh and return 9 again, not 0 or 18.
    EXPECT_EQ(control.Take(&manager), Control::kEntries - 5);
    EXPECT_EQ(control.Take(&manager), Control::kEntries - 5);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "result: the stage holds 5 of its 14 stage objects\n";
    // The first and the last place where the line is found are the same, which proves it was
    // written once although Take ran twice.
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    // Orders 0..4: the monitor, the big spotlight and placing spotlights 0..2.
    EXPECT_NE(control.Monitor(), nullptr);
    EXPECT_NE(control.Entry(Control::kEntryBigSpot), nullptr);
    for (int32_t entry = 0; entry < 3; ++entry)
        EXPECT_NE(control.Entry(entry), nullptr) << entry;
    for (int32_t entry = 3; entry < Control::kEntryBigSpot; ++entry)
        EXPECT_EQ(control.Entry(entry), nullptr) << entry;
    for (int32_t entry = Control::kEntryLights; entry < Control::kEntryMonitor; ++entry)
        EXPECT_EQ(control.Entry(entry), nullptr) << entry;
    // Every operation of the show skips the empty entries and the absent back objects.
    const auto before = Backs();
    // Sides 0 to 2 have a spotlight and side 3 has none, so the same calls run on filled and on
    // empty entries.
    for (int32_t side = 0; side < 4; ++side) {
        control.PlaceSpotlight(side, false);
        control.PlaceAwardSpotlight(side, 2);
    }
    control.SetColouredLight(2, true);
    control.SetColouredLights(true);
    control.WidenColouredLights();
    control.SelectStageSet(2);
    control.SelectFloorSet(0);
    control.SetAudience("stop");
    control.HideSpotlights();
    // The stage's single back object belongs to no set, so selecting sets and a mood must leave
    // its flag as it was.
    EXPECT_EQ(Backs(), before);
    // HideSpotlights turns off the placed lights, entry 0 among them, but leaves the monitor on.
    EXPECT_TRUE(control.Entry(Control::kEntryMonitor)->IsObjectActive());
    EXPECT_FALSE(control.Entry(0)->IsObjectActive());
    control.Clear();
    EXPECT_EQ(control.Monitor(), nullptr);
    control.SelectStageSet(1);   // no background: nothing to find
}

}  // namespace
