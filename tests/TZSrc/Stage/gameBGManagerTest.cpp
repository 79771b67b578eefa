// The background manager's loads (definitions, name lists, resolution, the stage's files
// through one error boundary) and the camera sections of the stage file.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BGCameraSettings.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_BGMain.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/detail/StageJson.h"
#include "content/PackageWriter.h"
#include "support/ReportFolder.h"

using nlohmann::json;

namespace {

// Builds a package in memory with one four-byte entry for each name. The tests that load these
// packages check names and indices, so the entry contents don't matter to them.
std::vector<uint8_t> Package(const std::vector<std::string>& names)
{
    std::vector<content_tools::PackageEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, {1, 2, 3, 4}});
    std::vector<uint8_t> bytes;
    content_tools::BuildPackage(entries, {}, bytes, nullptr);
    return bytes;
}

// Fills file buffer slots and frees them again; keeps the game type, the stage words and
// the installed stage object manager as they were.
class BackgroundFixture : public ::testing::Test {
protected:
    // Copies the bytes into a file buffer slot of exactly their size and remembers the slot for
    // TearDown. Tests call this before Load, because the manager reads its files from these slots.
    void Fill(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(slot, static_cast<int32_t>(bytes.size()));
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
        slots_.push_back(slot);
    }
    // The text goes in without a terminating zero, so the buffer size is the one sign of where it
    // ends.
    void Fill(uint32_t slot, const std::string& text) { Fill(slot, std::vector<uint8_t>(text.begin(), text.end())); }
    // Runs even when an ASSERT has cut the test body short, so the process-wide singletons go back
    // to their earlier state for the tests that follow.
    void TearDown() override
    {
        for (uint32_t slot : slots_)
            FileBufferTable::GetInstance().Free(slot);
        game_MainGameCommon::GetInstance()->SetGameType(savedType_);
        GetGameState()->match = savedMatch_;
        SetStageObjectManager(savedObjects_);
    }
    test_support::ReportFolder report;

private:
    std::vector<uint32_t> slots_;
    // These member initialisers run when gtest constructs the fixture, which it does anew for each
    // test, so they capture the state before the body changes anything.
    int32_t savedType_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
    // A copy of the whole struct rather than a pointer, so a test may change stageId, stageIndex,
    // nextStageIndex or stageRecord without restoring each one.
    GameMatchWords savedMatch_ = GetGameState()->match;
    game_StageObjectManager* savedObjects_ = GetStageObjectManager();
};

// Ids follow the order in this array: flag 0, tree 1, lamp 2, bench 3, cloud 4, late 5. "bench"
// and "late" find their resource under the ResourceID ("seat", "run_first") and the others under
// their own object name.
const char* kDefinitions = R"({"BackObject": [
    {"Object": "flag", "Is3D": 0},
    {"Object": "tree", "Is3D": 1},
    {"Object": "lamp", "Is3D": 1, "ResourceIDwhenHit": "lamp_broken"},
    {"Object": "bench", "Is3D": 0, "ResourceID": "seat"},
    {"Object": "cloud", "Is3D": 0},
    {"Object": "late", "Is3D": 0, "ResourceID": "run_first"}]})";

}  // namespace

// In Run the 2D path carries the stage index plus one (index 2 gives Run3), while the 3D path
// ignores the index. The other modes have no number in either path, so Redorore at index 1 is
// still ObjAll_Dodge. A type without packs gives an empty string.
TEST(gameBGManagerPaths, ObjectPacksByGameTypeAndStage)
{
    const struct {
        int32_t type, index;
        bool is3D;
        const char* path;
    } cases[] = {
        {kGameTypeRun, 2, false, "data/object2D/ObjAll_Run3.pac"},
        {kGameTypeRun, 2, true, "data/object3D/ObjAll_Run.pac"},
        {kGameTypeRun, 0, false, "data/object2D/ObjAll_Run1.pac"},
        {kGameTypeRedorore, 1, false, "data/object2D/ObjAll_Dodge.pac"},
        {kGameTypeBasket, 0, true, "data/object3D/ObjAll_Basket.pac"},
        {kGameTypeDidaz, 0, false, "data/object2D/ObjAll_Didaz.pac"},
        {kGameTypeKivtan, 0, true, "data/object3D/ObjAll_Kivtan.pac"},
        {0, 0, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gameBGManager::MakeObjectPackPath(c.type, c.index, c.is3D), c.path) << c.type << " " << c.index;
}

TEST_F(BackgroundFixture, NameListsAfterTheFirstLoadAndASectionChange)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    Fill(gameBGManager::kSlotDefinitions, std::string(kDefinitions));
    // One name has the extension and one has not; both must end up as the bare name that the
    // definitions refer to.
    Fill(gameBGManager::kSlot2DAll, Package({"flag.pac", "cloud"}));
    Fill(gameBGManager::kSlot2DMode, Package({"run_first.pac", "seat.pac"}));
    Fill(gameBGManager::kSlot2DMode + 1, Package({"run_second.pac"}));
    // "lamp.pac.pac" is expected as "lamp", so removing one trailing extension would not be
    // enough.
    Fill(gameBGManager::kSlot3DAll, Package({"tree.pac", "lamp.pac.pac"}));
    Fill(gameBGManager::kSlot3DMode, Package({"rock.pac"}));
    // Both indices stay 0 for the whole test, yet the section load further down must end on the
    // second mode slot.
    GetGameState()->match.stageIndex = 0;
    GetGameState()->match.nextStageIndex = 0;
    gameBGManager manager;
    manager.Init();
    manager.Load(gameBGManager::kLoadFirst);
    EXPECT_FALSE(QX_HadFatalReport()) << report.Log();
    // The shared pack's names come first and the mode pack's follow. This order matters because a
    // definition stores its resource as a position in this list.
    EXPECT_EQ(manager.Get2DObjectNames(), (std::vector<std::string>{"flag", "cloud", "run_first", "seat"}));
    EXPECT_EQ(manager.Get3DObjectNames(), (std::vector<std::string>{"tree", "lamp", "rock"}));
    EXPECT_EQ(manager.GetCurrent2DPackSlot(), gameBGManager::kSlot2DMode);
    // "lamp" lacks its hit resource: dropped.
    std::vector<std::string> d2, d3;
    for (const BackObjectDefinition& d : manager.Get2DDefinitions())
        d2.push_back(d.objectName);
    for (const BackObjectDefinition& d : manager.Get3DDefinitions())
        d3.push_back(d.objectName);
    // "late" stays although no pack entry has that name: its ResourceID "run_first" is in the mode
    // pack.
    EXPECT_EQ(d2, (std::vector<std::string>{"flag", "bench", "cloud", "late"}));
    EXPECT_EQ(d3, std::vector<std::string>{"tree"});
    // Position in the 2D name list: flag 0, cloud 1, run_first 2, seat 3.
    EXPECT_EQ(manager.Get2DDefinitions()[1].resourceIndex, 3);   // "seat"
    // Ids count through 2D and 3D definitions together and keep their place in the file. Dropping
    // "lamp" (2) therefore does not move "bench" from 3 to 2.
    EXPECT_EQ(manager.FindDefinitionId("tree"), 1);
    EXPECT_EQ(manager.FindDefinitionId("bench"), 3);
    EXPECT_EQ(manager.FindDefinitionId("lamp"), -1);

    // The first stage is released before the section load, while the file buffer slots stay filled
    // for the second load to read.
    manager.ReleaseStage();
    manager.Load(gameBGManager::kLoadSection);
    EXPECT_EQ(manager.GetCurrent2DPackSlot(), gameBGManager::kSlot2DMode + 1);
    // "run_first" and "seat" belonged to the first mode pack and give way to "run_second"; the
    // shared pack's names keep positions 0 and 1.
    EXPECT_EQ(manager.Get2DObjectNames(), (std::vector<std::string>{"flag", "cloud", "run_second"}));
    // Starting from flag, bench, cloud, late: "bench" goes and "late" takes its place, then "late"
    // goes too and "cloud" takes its place, which leaves flag, cloud.
    d2.clear();
    for (const BackObjectDefinition& d : manager.Get2DDefinitions())
        d2.push_back(d.objectName);
    // The mode pack's names went with it: their definitions are dropped (the last one moved
    // into each gap) and stay dropped until the next first load.
    EXPECT_EQ(d2, (std::vector<std::string>{"flag", "cloud"}));
    // A section change swaps the 2D mode pack alone. "lamp" still counts here because the name
    // list keeps it even though its definition was dropped.
    EXPECT_EQ(manager.Get3DObjectNames().size(), 3u);
    manager.Release();
}

TEST_F(BackgroundFixture, BuildsTheStageOfTheCurrentIndexAndPublishesItsObjects)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    Fill(gameBGManager::kSlotDefinitions, std::string(kDefinitions));
    // The other pack slots stay empty. That must count as having no names and not as an error,
    // which the fatal report check near the end confirms.
    Fill(gameBGManager::kSlot2DAll, Package({"flag.pac"}));
    GetGameState()->match.stageId = 3;
    GetGameState()->match.stageIndex = 2;
    GetGameState()->match.nextStageIndex = 2;
    // The slot depends on stage index and game type, so both must match the values set above or
    // Load would not find this layout.
    Fill(StageObjectSet::LayoutSlot(2, kGameTypeRun, false),
         std::string(R"({"BackObject": [{"Object": "flag", "Position": [0, 0, 0]}, {"Object": "tree", "Position": [0, 0, 0]}]})"));
    gameBGManager manager;
    manager.Init();
    // Init publishes the manager's own stage object manager globally, before any stage is loaded.
    EXPECT_EQ(GetStageObjectManager(), manager.GetStageObjectManager());
    EXPECT_EQ(manager.GetObjectGroupTable(), nullptr);   // only Basket has one
    manager.Load(gameBGManager::kLoadFirst);
    ASSERT_EQ(manager.GetBackObjectManager()->GetObjectCount(), 1);   // "tree" has no resource here
    EXPECT_NE(manager.GetStageCollision(), nullptr);
    // One frame on a built stage; nothing is compared afterwards, so these calls have to get
    // through without a crash or a fatal report.
    manager.Update();
    manager.Draw();
    // Takes down the stage but not the manager: the section load below works without another Init.
    manager.ReleaseStage();
    EXPECT_EQ(manager.GetStageCollision(), nullptr);
    EXPECT_EQ(manager.GetBackObjectManager()->GetObjectCount(), 0);
    // An index no stage list holds finds no layout: nothing is built, nothing breaks.
    GetGameState()->match.stageIndex = 9;
    manager.Load(gameBGManager::kLoadSection);
    EXPECT_EQ(manager.GetBackObjectManager()->GetObjectCount(), 0);
    EXPECT_EQ(manager.GetStageCollision(), nullptr);
    EXPECT_FALSE(QX_HadFatalReport());
    manager.Release();
    // The published pointer must be withdrawn here, because the manager is a local and the global
    // would otherwise point to a destroyed object.
    EXPECT_EQ(GetStageObjectManager(), nullptr);
}

// Exceptions of different origin (JSON type, JSON syntax, std::stoi, a missing key) must end as
// one fatal report with the file's path before the exception's text. The first two cases break the
// definitions, the last two the stage layout.
TEST_F(BackgroundFixture, AStageFileErrorEndsTheLoadNamingTheFile)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    const struct {
        uint32_t slot;
        const char* text;
        const char* expected;
    } cases[] = {
        {gameBGManager::kSlotDefinitions, R"({"BackObject": [{"Object": "a", "Is3D": "no"}]})",
         "data/bg/bg_objectsetting.json: [json.exception.type_error.302] type must be number, but is string"},
        {gameBGManager::kSlotDefinitions, R"({"BackObject": [)", "data/bg/bg_objectsetting.json: [json.exception.parse_error"},
        {StageObjectSet::LayoutSlot(0, kGameTypeRun, false),
         R"({"StageObject": [{"Object": "Stone", "Position": [0, 0, 0], "CheckLap": ["second"]}]})",
         "data/bg/stage/Run_01_Ground.json: invalid stoi argument"},
        {StageObjectSet::LayoutSlot(0, kGameTypeRun, false), R"({"CameraAnimeSettings0": {"TotalSecond": 1}})",
         "data/bg/stage/Run_01_Ground.json: [json.exception.out_of_range.403] key 'SplineDiv' not found"},
    };
    // Index 0 in Run selects the layout Run_01_Ground, the path that the last two cases expect in
    // the log.
    GetGameState()->match.stageId = 1;
    GetGameState()->match.stageIndex = 0;
    // The least a camera needs to be instantiated here, installed so that the case with a camera
    // section has one.
    class Camera : public game_MainCameraManager {
    public:
        bool WorldToScreen(const float*, float*) const override { return false; }
    } camera;
    game_MainGameCommon::GetInstance()->SetMainCameraManager(&camera);
    for (const auto& c : cases) {
        // Clears the flag and the log of the previous case; a leftover fatal report would let a
        // case pass that reported nothing.
        QX_ResetReportLogForTests();
        Fill(c.slot, std::string(c.text));
        gameBGManager manager;
        manager.Init();
        manager.Load(gameBGManager::kLoadFirst);
        EXPECT_TRUE(QX_HadFatalReport()) << c.text;
        // A substring search, so the parse error case can leave out the position and detail that
        // the library adds after the error's name.
        EXPECT_NE(report.Log().find(c.expected), std::string::npos) << report.Log();
        manager.Release();
        // Freed within the loop because the broken definitions would otherwise still be there for
        // the layout cases, and the log would name the wrong file.
        FileBufferTable::GetInstance().Free(c.slot);
    }
    // The camera is a local of this test, so the global pointer is cleared before it goes out of
    // scope.
    game_MainGameCommon::GetInstance()->SetMainCameraManager(nullptr);
}

namespace {

// Records what the stage file hands the main camera.
class RecordingCamera : public game_MainCameraManager {
public:
    bool WorldToScreen(const float*, float*) const override { return false; }
    // With the default of -1 no stage record counts as known; setting known to an index makes the
    // camera claim it already holds those settings.
    bool HasEventSetup(int32_t index) const override { return index == known; }
    void RegisterEventSetup(const BGCameraSettings& s, int32_t index) override
    {
        // Indices pile up while settings keeps just the latest, so a test can tell how often
        // registration happened.
        registered.push_back(index);
        settings = s;
    }
    void ApplyEventSetup(int32_t index) override { applied.push_back(index); }
    void ClearKeyLists() override { paths.clear(); }
    // Copies the keys, so the record doesn't depend on how long the caller's array lives. A path
    // with no keys still adds an entry and is counted.
    void AddKeyLists(const CameraPathKey* keys, int32_t count) override { paths.emplace_back(keys, keys + count); }
    int32_t known = -1;
    std::vector<int32_t> registered, applied;
    BGCameraSettings settings;
    std::vector<std::vector<CameraPathKey>> paths;
};

}  // namespace

TEST(StageCameraSettings, ReadAndClamped)
{
    const struct {
        double rate;
        float stored;
    } rates[] = {{1.7, 1.0f}, {-0.2, 0.0f}, {0.25, 0.25f}};
    for (const auto& r : rates) {
        json object = json::parse(R"({"Min": [0, 1, 2], "Max": [3, 4, 5], "FOV": 30.9})");
        object["ParallelProjectionMultRate"] = r.rate;
        // Rates are limited to 0..1: 1.7 is stored as 1, -0.2 as 0, and 0.25 passes unchanged.
        EXPECT_FLOAT_EQ(stage_json::ReadCameraSettings(object).parallelRate, r.stored) << r.rate;
    }
    const BGCameraSettings s = stage_json::ReadCameraSettings(json::parse(R"({
        "Min": [0, 1, 2], "Max": [3, 4, 5], "FOV": 30.9, "ParallelProjectionMultRate": 0.5,
        "CameraPositionList": [{"Position": [1, 2, 3], "FixCameraRange": "Large"}, {"Position": [4, 5, 6], "FixCameraRange": "Huge"},
                               {"Position": [7, 8, 9]}]})"));
    // 30.9 is cut to 30; rounding would give 31.
    EXPECT_EQ(s.fov, 30);
    EXPECT_FLOAT_EQ(s.max[2], 5.0f);
    // An unknown range name or a missing FixCameraRange does not remove the position; such a name
    // just stores range 0.
    ASSERT_EQ(s.positions.size(), 3u);
    EXPECT_EQ(s.positions[0].fixRange, 3);
    EXPECT_EQ(s.positions[1].fixRange, 0);   // not one of the five names
    EXPECT_FLOAT_EQ(s.positions[2].z, 9.0f);
    // One text lacks Min, the other the projection rate, and each must throw. CameraPositionList
    // may be absent, as the loop at the top of this test shows.
    for (const char* missing : {R"({"Max": [0,0,0], "FOV": 1, "ParallelProjectionMultRate": 0})",
                                R"({"Min": [0,0,0], "Max": [0,0,0], "FOV": 1})"})
        EXPECT_THROW(stage_json::ReadCameraSettings(json::parse(missing)), json::out_of_range) << missing;
}

TEST(StageCameraSettings, AnimationKeysStepsAndDeltas)
{
    // The numbers 1 to 5 all differ, so a value read into the wrong field shows up. The filled-in
    // text stays under 100 characters for these points and fits the 160-byte buffer.
    const char* key = R"({"Position": [%d, 0, %d], "AngleY": 1, "DistanceOfs": 2, "OffsetZ": 3, "PosYOfs": 4, "Fov": 5})";
    const auto path = [&](double seconds, int div, std::vector<std::pair<int, int>> points) {
        json object;
        object["TotalSecond"] = seconds;
        object["SplineDiv"] = div;
        object["CameraSettingList"] = json::array();
        for (auto [x, z] : points) {
            char text[160];
            std::snprintf(text, sizeof text, key, x, z);
            object["CameraSettingList"].push_back(json::parse(text));
        }
        return stage_json::ReadCameraAnimeSettings(object);
    };
    const std::vector<CameraPathKey> three = path(5, 0, {{0, 0}, {2, 1}, {6, 1}});
    ASSERT_EQ(three.size(), 3u);
    // Speed is the key count over the frames at 60 a second: 3 / (5 x 60) = 0.01.
    for (const CameraPathKey& k : three)
        EXPECT_FLOAT_EQ(k.speed, 0.01f);
    // A heading is the step to the next key: 2 - 0 = 2, then 6 - 2 = 4.
    EXPECT_FLOAT_EQ(three[0].headingX, 2.0f);
    EXPECT_FLOAT_EQ(three[1].headingX, 4.0f);
    EXPECT_FLOAT_EQ(three[2].headingX, 4.0f);   // the last key repeats the step before it
    EXPECT_FLOAT_EQ(three[0].yawOffset, 1.0f);
    EXPECT_FLOAT_EQ(three[0].distance, 2.0f);
    EXPECT_FLOAT_EQ(three[0].pitch, 4.0f);
    EXPECT_FLOAT_EQ(three[0].fieldOfView, 5.0f);

    const std::vector<CameraPathKey> lone = path(2, 0, {{3, 3}});
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_FLOAT_EQ(lone[0].headingX, 0.0f);   // no neighbour: no movement
    EXPECT_FLOAT_EQ(lone[0].speed, 1.0f / 120.0f);
    // With zero seconds the division by the frame count has no meaning, so the speed must come out
    // as 0 and not as infinity.
    const std::vector<CameraPathKey> still = path(0, 0, {{0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(still[0].speed, 0.0f);   // no time to run the path in: it stands
    const std::vector<CameraPathKey> smooth = path(5, 4, {{0, 0}, {2, 1}, {6, 1}});
    // Three keys with a SplineDiv of 4 become 3 x 4 = 12 keys.
    EXPECT_EQ(smooth.size(), 12u);
    EXPECT_FLOAT_EQ(smooth[0].targetX, 0.0f);
    // Headings are taken between the generated points and not between the three original keys.
    EXPECT_FLOAT_EQ(smooth[1].headingX, smooth[2].targetX - smooth[1].targetX);
}

TEST_F(BackgroundFixture, StageFileSectionsReachTheCamera)
{
    RecordingCamera camera;
    game_MainGameCommon::GetInstance()->SetMainCameraManager(&camera);
    // The stage record is the index under which the settings are registered and applied.
    GetGameState()->match.stageRecord = 7;
    // Left without its closing brace on purpose: the pieces joined below supply it.
    const std::string anime = R"({"TotalSecond": 1, "SplineDiv": 0, "CameraSettingList": [])";
    const std::string text = R"({"CameraSettings": {"Min": [0,0,0], "Max": [1,1,1], "FOV": 40, "ParallelProjectionMultRate": 2},
        "CameraAnimeSettings0": )" + anime + "}, \"CameraAnimeSettings2\": " + anime + "}}";
    game_BGDebug background;
    background.LoadStageSettings(text.data(), text.size());
    EXPECT_EQ(camera.registered, std::vector<int32_t>{7});
    EXPECT_FLOAT_EQ(camera.settings.parallelRate, 1.0f);
    EXPECT_EQ(camera.applied, std::vector<int32_t>{7});
    // Path 0 is an empty list and still reaches the camera; path 2 is present in the file but
    // comes after the gap at 1.
    EXPECT_EQ(camera.paths.size(), 1u);   // the missing third number ends the paths

    // Settings already held for the index are applied, not read again; a file without the
    // section touches nothing.
    camera.known = 7;
    background.LoadStageSettings(text.data(), text.size());
    EXPECT_EQ(camera.registered.size(), 1u);
    EXPECT_EQ(camera.applied.size(), 2u);
    const std::string bare = R"({"CameraAnimeSettings1": {"TotalSecond": 1, "SplineDiv": 0}})";
    background.LoadStageSettings(bare.data(), bare.size());
    EXPECT_EQ(camera.applied.size(), 2u);
    EXPECT_TRUE(camera.paths.empty());   // cleared; path 1 without path 0 is not read
    // A null text of length 0 must be tolerated; the check is simply that the call returns.
    background.LoadStageSettings(nullptr, 0);
    game_MainGameCommon::GetInstance()->SetMainCameraManager(nullptr);
}
