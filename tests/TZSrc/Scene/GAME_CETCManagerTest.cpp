// The scene-object manager: ids and their reuse, disposal of finished objects and their
// parents, the layout table, the image tables and the empty pool.
#include "TZSrc/Scene/SceneTestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "formats2d/JonWriter.h"

namespace {

using namespace scene_test;
using scene_tools::Command;

constexpr int32_t kCreateObject = 0, kDeleteSelf = 12, kWait = 13;

class ManagerTest : public SceneFixture {
protected:
    GAME_CETCManager& M() { return GAME_CETCManager::GetInstance(); }
};

TEST_F(ManagerTest, AFreedRecordComesBackWithItsIdPlus769AndWrapsOnThe128thFree)
{
    scene_tools::Script script;
    script.entries.push_back({"Hold", {Command(kWait, {1000})}});
    AttachScript(0, script);
    // Fill the pool so that record 0 (id 1) is the one taken each time after a free.
    std::vector<GAME_CETCObjParam*> records;
    for (int32_t i = 0; i < GAME_CETCManager::kPoolSize; ++i)
        records.push_back(M().CreateObjectByID(0, 0, 0));
    EXPECT_EQ(M().GetFreeCount(), 0);
    // Ids always name their record, whatever earlier runs freed.
    for (const GAME_CETCObjParam* object : records)
        EXPECT_EQ(M().FindObjectByID(object->id, 0), object);
    const int32_t first = records.front()->id;
    int32_t expected = first;
    for (int32_t round = 1; round <= 128; ++round) {
        GAME_CETCObjParam* record = records.front();
        const int32_t old = record->id;
        ASSERT_TRUE(M().DeleteObjectByID(old));
        M().UpdateObjects(0);
        EXPECT_EQ(M().IsObjectAlive(old), 0);
        records.front() = M().CreateObjectByID(0, 0, 0);
        ASSERT_EQ(records.front(), record) << "round " << round;
        expected = expected + 769 > 98431 ? (expected + 769) % 769 : expected + 769;
        EXPECT_EQ(record->id, expected) << "round " << round;
        EXPECT_EQ(record->id % 769, first % 769);
        EXPECT_EQ(M().FindObjectByID(record->id, 0), record);
    }
    // 128 ids per record: the 128th free gives the record the id it started with.
    EXPECT_EQ(records.front()->id, first);
    // An id no live record holds is refused. Which ids are held depends on what earlier
    // tests freed, so the id is looked for rather than fixed.
    int32_t unheld = 1;
    while (M().IsObjectAlive(unheld))
        ++unheld;
    EXPECT_FALSE(M().DeleteObjectByID(unheld));
}

// A freed record keeps the alpha mode, second alpha factor and script slots a script gave it
// (scripts reset them themselves); a cleared manager's records start as a new manager's, so
// no object of the next scene, or test, draws at an earlier object's fade.
TEST_F(ManagerTest, AFreedRecordKeepsItsScriptSlotStateUntilTheManagerIsCleared)
{
    scene_tools::Script script;
    script.entries.push_back({"Hold", {Command(kWait, {1000})}});
    AttachScript(0, script);
    std::vector<GAME_CETCObjParam*> records;
    for (int32_t i = 0; i < GAME_CETCManager::kPoolSize; ++i) {
        records.push_back(M().CreateObjectByID(0, 0, 0));
        records.back()->alphaMode = 1;
        records.back()->secondAlpha = 0.7f;
        records.back()->scriptSlots[2] = 4;
        records.back()->lastStartedSlot = 2;
    }
    ASSERT_TRUE(M().DeleteObjectByID(records.front()->id));
    M().UpdateObjects(0);
    const GAME_CETCObjParam* again = M().CreateObjectByID(0, 0, 0);
    ASSERT_EQ(again, records.front());
    EXPECT_FLOAT_EQ(again->GetDrawAlpha(), 0.7f) << "kept through the reset";
    EXPECT_EQ(again->scriptSlots[2], 4);

    M().Clear();
    AttachScript(0, script);
    for (int32_t i = 0; i < GAME_CETCManager::kPoolSize; ++i) {
        const GAME_CETCObjParam* fresh = M().CreateObjectByID(0, 0, 0);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->alphaMode, 0) << i;
        EXPECT_FLOAT_EQ(fresh->GetDrawAlpha(), 1.0f) << i;
        EXPECT_EQ(fresh->scriptSlots[2], 0) << i;
        EXPECT_EQ(fresh->lastStartedSlot, -1) << i;
    }
}

// What a record keeps names entries of the script of the group that held it: taken again by
// that group it keeps them, taken by the other group it starts as a new manager's record (a
// static window root given a scene object's slots and reaction flag would have the static
// body's popup hook start a scene entry's index in the static script).
TEST_F(ManagerTest, ARecordTakenByTheOtherGroupForgetsWhatTheFirstGroupsScriptGaveIt)
{
    scene_tools::Script script;
    script.entries.push_back({"Hold", {Command(kWait, {1000})}});
    const struct {
        int32_t holder, taker;
        bool kept;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.holder) + " to " + std::to_string(c.taker));
        M().Clear();
        AttachScript(0, script);
        AttachScript(1, script);
        // A full pool, so that the record freed is the one taken next.
        GAME_CETCObjParam* held = M().CreateObjectByID(0, 0, c.holder);
        ASSERT_NE(held, nullptr);
        while (M().GetFreeCount() > 0)
            M().CreateObjectByID(0, 0, 0);
        held->alphaMode = 1;
        held->secondAlpha = 0.7f;
        held->workWords[1] = 3;
        held->scriptSlots[2] = 4;
        held->lastStartedSlot = 2;
        ASSERT_TRUE(M().DeleteObjectByID(held->id));
        M().UpdateObjects(c.holder);
        const GAME_CETCObjParam* taken = M().CreateObjectByID(0, 0, c.taker);
        ASSERT_EQ(taken, held);
        EXPECT_EQ(taken->alphaMode, c.kept ? 1 : 0);
        EXPECT_FLOAT_EQ(taken->GetDrawAlpha(), c.kept ? 0.7f : 1.0f);
        EXPECT_EQ(taken->workWords[1], c.kept ? 3 : 0);
        EXPECT_EQ(taken->scriptSlots[2], c.kept ? 4 : 0);
        EXPECT_EQ(taken->lastStartedSlot, c.kept ? 2 : -1);
    }
}

TEST_F(ManagerTest, AnEntryIndexAtTheCountCreatesNothingAndReportsNothing)
{
    scene_tools::Script script;
    script.entries.push_back({"Only", {Command(kWait, {1000})}});
    AttachScript(0, script);
    EXPECT_EQ(M().CreateObjectByID(1, 0, 0), nullptr);
    EXPECT_EQ(M().CreateObjectByID(-1, 0, 0), nullptr);
    EXPECT_EQ(M().CreateObjectByName("Missing", 0, 0), nullptr);
    EXPECT_EQ(M().CreateObjectByID(0, 0, 1), nullptr); // group 1 has no script
    EXPECT_EQ(M().GetFreeCount(), GAME_CETCManager::kPoolSize);
}

TEST_F(ManagerTest, AnEmptyPoolIsAFatalReportNamingTheRequest)
{
    save_test::TempDir dir;
    save_test::ScopedCwd cwd(dir.Path());
    QX_ResetReportLogForTests();
    scene_tools::Script script;
    script.entries.push_back({"Hold", {Command(kWait, {1000})}});
    AttachScript(0, script);
    for (int32_t i = 0; i < GAME_CETCManager::kPoolSize; ++i)
        ASSERT_NE(M().CreateObjectByID(0, 0, 0), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(M().CreateObjectByID(0, 7, 0), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(QX_HadFatalReport());
    std::ifstream log(dir.Path() / "assert.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Err:GAME_CETCManager::CreateObjectByID, ID(0) ParentID(7) group(0)"), std::string::npos);
    QX_ResetReportLogForTests();
}

// A script that creates objects without a wait: the first fatal report (the pool is empty)
// ends the frame, so it is made once, naming the archive, the entry of the script and the
// entry that asked; nothing runs on in that frame.
TEST_F(ManagerTest, AScriptFloodingThePoolIsReportedOnceByArchiveAndEntry)
{
    save_test::TempDir dir;
    save_test::ScopedCwd cwd(dir.Path());
    QX_ResetReportLogForTests();
    scene_tools::Script script;
    std::vector<scene_tools::ScriptCommand> flood(GAME_CETCManager::kPoolSize + 100, Command(kCreateObject, {1}));
    script.entries.push_back({"Flood", flood});
    script.entries.push_back({"Hold", {Command(kWait, {1000})}});
    script.entries.push_back({"Late", {Command(kWait, {1000})}});
    const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
    ASSERT_TRUE(AttachSceneScript(0, bytes.data(), uint32_t(bytes.size()), "data/ETC/flood_obj.pac", "Script.bin"));
    ASSERT_NE(M().CreateObjectByID(0, 0, 0), nullptr);
    testing::internal::CaptureStderr();
    M().UpdateObjects(0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(QX_FatalReportCount(), 1);
    std::ifstream log(dir.Path() / "assert.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Err:GAME_CETCManager::CreateObjectByID, ID(1) ParentID("), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("data/ETC/flood_obj.pac: Script.bin, entry \"Flood\" asked with all 768 objects in use"),
              std::string::npos)
        << text.str();
    const std::string logged = text.str();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "one report, one line";
    QX_ResetReportLogForTests();
}

TEST_F(ManagerTest, AFinishedParentWaitsForItsLastChild)
{
    // Parent: makes two children, then finishes. Child A finishes after 2 frames, child B
    // after 4 (both are later in the list than the parent).
    scene_tools::Script script;
    script.entries.push_back({"Parent", {Command(kCreateObject, {1}), Command(kCreateObject, {2})}});
    script.entries.push_back({"ChildA", {Command(kWait, {2})}});
    script.entries.push_back({"ChildB", {Command(kWait, {4})}});
    AttachScript(0, script);
    GAME_CETCObjParam* parent = M().CreateObjectByName("Parent", 0, 0);
    const int32_t parentId = parent->id;
    M().UpdateObjects(0);
    ASSERT_EQ(parent->childCount, 2);
    EXPECT_EQ(parent->finished, 1);
    EXPECT_EQ(M().GetLiveList(0).GetCount(), 3);
    int32_t frames = 1;
    while (M().IsObjectAlive(parentId) && frames < 20) {
        M().UpdateObjects(0);
        ++frames;
        if (M().GetLiveList(0).GetCount() == 2) {
            EXPECT_EQ(parent->childCount, 1) << "frame " << frames;
        }
    }
    // Child B's wait holds frames 1..4 (it was made and stepped in frame 1), its entry ends
    // in frame 5 and it is freed then; the parent, earlier in the list, goes in frame 6.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(M().GetLiveList(0).GetCount(), 0);
}

TEST_F(ManagerTest, DeletingAnObjectFinishesItsDescendantsInBothGroups)
{
    scene_tools::Script script;
    script.entries.push_back({"Root", {Command(kCreateObject, {1}), Command(kWait, {1000})}});
    script.entries.push_back({"Mid", {Command(kCreateObject, {2}), Command(kWait, {1000})}});
    script.entries.push_back({"Leaf", {Command(kWait, {1000})}});
    script.entries.push_back({"Suicide", {Command(kDeleteSelf), Command(kWait, {1000})}});
    AttachScript(0, script);
    scene_tools::Script statics;
    statics.entries.push_back({"Watcher", {Command(kWait, {1000})}});
    AttachScript(1, statics);
    GAME_CETCObjParam* root = M().CreateObjectByName("Root", 0, 0);
    M().CreateObjectByName("Suicide", 0, 0);
    M().UpdateObjects(0);
    // The object that deleted itself is gone at the end of its frame.
    ASSERT_EQ(M().GetLiveList(0).GetCount(), 3);
    const auto* mid = static_cast<const GAME_CETCObjParam*>(root->next);
    GAME_CETCObjParam* watcher = M().CreateObjectByID(0, mid->id, 1);
    EXPECT_TRUE(M().DeleteObjectByID(root->id));
    EXPECT_EQ(watcher->finished, 1);
    // The leaf goes first; the mid and the root, earlier in the list, one frame after their
    // last child each.
    const int expected[] = {2, 1, 0};
    for (int frame = 0; frame < 3; ++frame) {
        M().UpdateObjects(0);
        EXPECT_EQ(M().GetLiveList(0).GetCount(), expected[frame]) << "frame " << frame;
    }
}

TEST_F(ManagerTest, TheLayoutTableKeeps1024LayoutsAndRefusesThe1025th)
{
    const uint8_t bytes[4] = {};
    for (int32_t i = 0; i < GAME_CETCManager::kLayoutsPerGroup; ++i)
        ASSERT_EQ(M().RegistCollision(bytes, 4, 0), i);
    EXPECT_EQ(M().RegistCollision(bytes, 4, 0), 0);
    EXPECT_EQ(M().GetCollisionCount(0), 1024);
    EXPECT_EQ(M().GetCollision(1024, 0).bytes, nullptr);
    EXPECT_EQ(M().GetCollision(1023, 0).bytes, bytes);
    EXPECT_EQ(M().GetCollisionCount(1), 0);
    M().ReleaseSceneData();
    EXPECT_EQ(M().GetCollisionCount(0), 0);
}

TEST_F(ManagerTest, LayoutImageNamesAreLookedUpAsHipImages)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"stage.png", "stage.hip"}, {"a.tga.png", "a.tga.hip"},   {"x.BMP", "x.hip"},  {"p.png.png", "p.png.hip"},
        {"plain.hip", "plain.hip"}, {"icon.dds", "icon.dds"},     {"b.TGA", "b.hip"},  {"c.bmp.tga", "c.hip.tga"},
    };
    for (const auto& c : cases) {
        char name[256] = {};
        std::snprintf(name, sizeof name, "%s", c.name);
        GAME_CETCManager::ToHipName(name);
        EXPECT_STREQ(name, c.expected) << c.name;
    }

    // Through a real layout: its image 0 is found under the renamed name.
    formats2d_tools::JonLayout layout;
    layout.names = {"stage.png"};
    std::vector<uint8_t> jon;
    ASSERT_TRUE(formats2d_tools::WriteJon(layout, jon, nullptr));
    QX_CCollision_JON bound;
    ASSERT_EQ(bound.Bind(jon.data(), uint32_t(jon.size())), 1);
    M().RegistTexture("stage.hip", 17, 2, 5, 9);
    int32_t handle = 0, image = 0, companion = 0, value = 0;
    ASSERT_TRUE(M().FindLayoutTexture(bound, 0, &handle, &image, &companion, &value));
    EXPECT_EQ(handle, 17);
    EXPECT_EQ(image, 2);
    EXPECT_EQ(companion, 5);
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(M().FindLayoutTexture(bound, 1, &handle, nullptr, nullptr, nullptr));
}

TEST_F(ManagerTest, SceneImagesNeverShadowStaticOnesAndGoWithTheScene)
{
    M().RegistStaticTexture("Common.hip", 1, 0, -1, 0);
    M().RegistTexture("Common.hip", 2, 0, -1, 0); // only the static table knows it: ignored
    M().RegistTexture("Scene.hip", 3, 0, -1, 0);
    M().RegistTexture("Scene.hip", 4, 1, -1, 0); // replaced
    int32_t handle = 0, image = 0;
    ASSERT_TRUE(M().FindTexture("Common.hip", &handle, nullptr, nullptr, nullptr));
    EXPECT_EQ(handle, 1);
    ASSERT_TRUE(M().FindTexture("Scene.hip", &handle, &image, nullptr, nullptr));
    EXPECT_EQ(handle, 4);
    EXPECT_EQ(image, 1);
    EXPECT_FALSE(M().FindTexture(nullptr, &handle, nullptr, nullptr, nullptr));
    M().ReleaseSceneData();
    EXPECT_FALSE(M().FindTexture("Scene.hip", nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(M().FindTexture("Common.hip", nullptr, nullptr, nullptr, nullptr));
}

TEST_F(ManagerTest, LayoutNamesFindTheirFirstValue)
{
    M().RegistCollisionName("Frame", 3);
    M().RegistCollisionName("Frame", 8);
    EXPECT_EQ(M().FindCollisionByName("Frame"), 3);
    EXPECT_EQ(M().FindCollisionByName("Other"), 0);
}

} // namespace
