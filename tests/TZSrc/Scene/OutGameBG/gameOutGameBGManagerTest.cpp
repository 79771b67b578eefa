// The out-game background manager: its load steps, the stage file's camera part through the
// screen's camera manager, the glow pass, the pending pack reads and its release.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBGMain.h"
#include "TZSrc/Stage/BGCameraSettings.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/StageLayout.h"
#include "OutGameBGTestSupport.h"

using nlohmann::json;
using outgame_test::Package;

namespace {

// Records what the stage file hands the screen's camera.
class RecordingCamera : public game_MainCameraManager {
public:
    bool WorldToScreen(const float*, float*) const override { return false; }
    // Answers from the list that RegisterEventSetup fills, so a reader that asks before it
    // registers sees its own earlier registrations, as the real check would need.
    bool HasEventSetup(int32_t index) const override
    {
        for (int32_t r : registered) {
            if (r == index)
                return true;
        }
        return false;
    }
    // Stores without looking for duplicates, so a second registration of the same index would show
    // up as an extra entry. The two lists grow together: settings[i] belongs to registered[i].
    void RegisterEventSetup(const BGCameraSettings& s, int32_t index) override
    {
        registered.push_back(index);
        settings.push_back(s);
    }
    // Every call is logged, repeats included, which lets a test tell applying apart from
    // registering.
    void ApplyEventSetup(int32_t index) override { applied.push_back(index); }
    // After a clear, the list holds just the paths added since, so its size is the path count of
    // the latest read.
    void ClearKeyLists() override { paths.clear(); }
    // Copies the keys out of the caller's array, so they can still be inspected when that array is
    // gone.
    void AddKeyLists(const CameraPathKey* keys, int32_t count) override { paths.emplace_back(keys, keys + count); }
    std::vector<int32_t> registered, applied;
    std::vector<BGCameraSettings> settings;
    std::vector<std::vector<CameraPathKey>> paths;
};

// Builds one camera path as JSON text, its points 3 apart along X: three points lie at X 0, 3 and
// 6, all at height 1. Seconds and div are pasted in as raw text, not as numbers, so a caller can
// also pass a negative value, one too large for 32 bits or a quoted string.
std::string Path(int32_t points, const char* seconds = "2", const char* div = "0")
{
    std::string list;
    for (int32_t i = 0; i < points; ++i) {
        // JSON allows no trailing comma, so the separator goes before each point but the first.
        if (i > 0)
            list += ", ";
        list += R"({"Position": [)" + std::to_string(3 * i) + R"(, 1, 0], "AngleY": 0, "DistanceOfs": 5,
                    "OffsetZ": 0, "PosYOfs": 0, "Fov": 30})";
    }
    return std::string(R"({"TotalSecond": )") + seconds + R"(, "SplineDiv": )" + div + R"(, "CameraSettingList": [)" +
           list + "]}";
}

// A bare member without the outer braces, which the test adds. The two FixCameraRange names differ
// just in the case of their first letter.
const char* kSettings = R"("CameraSettings": {"Min": [-5, 0, -5], "Max": [5, 4, 5], "FOV": 35,
    "ParallelProjectionMultRate": 0.2, "CameraPositionList": [{"Position": [0, 1, 2], "FixCameraRange": "Middle"},
    {"Position": [1, 1, 1], "FixCameraRange": "middle"}]})";

class OutGameStageSettings : public outgame_test::SlotFixture {};

}  // namespace

TEST_F(OutGameStageSettings, PathsAreReadUpToTheFirstMissingNumber)
{
    TitleStage();
    // The paths field is how many key lists must reach the camera. The firstPoints field is the
    // key count of the first one after subdivision: SplineDiv 4 turns 3 points into 3 x 4 = 12
    // keys, while 0 and 1 both leave the 3 as they are.
    struct Case {
        const char* name;
        std::string file;
        size_t paths;
        size_t firstPoints;
    };
    // Holds 101 consecutive sections, numbered 0 to 100, with no gap to stop the reader early. The
    // expected 100 paths therefore show the upper limit itself: 0 to 99 are read.
    std::string hundred = "{";
    for (int32_t n = 0; n <= 100; ++n)
        hundred += std::string(n > 0 ? ", " : "") + "\"CameraAnimeSettings" + std::to_string(n) + "\": " + Path(1);
    hundred += "}";
    const Case cases[] = {
        {"gap after path 0", "{\"CameraAnimeSettings0\": " + Path(3) + ", \"CameraAnimeSettings2\": " + Path(2) + "}", 1, 3},
        {"no path 0", "{\"CameraAnimeSettings1\": " + Path(2) + "}", 0, 0},
        {"key 100 is never read", hundred, 100, 1},
        {"SplineDiv 0", "{\"CameraAnimeSettings0\": " + Path(3, "2", "0") + "}", 1, 3},
        {"SplineDiv 1", "{\"CameraAnimeSettings0\": " + Path(3, "2", "1") + "}", 1, 3},
        {"SplineDiv 4", "{\"CameraAnimeSettings0\": " + Path(3, "2", "4") + "}", 1, 12},
    };
    for (const Case& c : cases) {
        // A fresh camera per case, so paths recorded for one file cannot count for the next.
        RecordingCamera camera;
        ReadStageSettings(c.file.data(), c.file.size(), &camera, nullptr);
        // Has to be an ASSERT, because paths[0] is indexed below and a missing path would be read
        // out of bounds.
        ASSERT_EQ(camera.paths.size(), c.paths) << c.name;
        if (c.paths > 0) {
            EXPECT_EQ(camera.paths[0].size(), c.firstPoints) << c.name;
        }
    }
}

TEST_F(OutGameStageSettings, StepsDirectionsAndTheLonePoint)
{
    TitleStage();
    // The sections are numbered without a gap, so both are read; path 1 has a single point.
    const std::string file = "{\"CameraAnimeSettings0\": " + Path(3) + ", \"CameraAnimeSettings1\": " + Path(1) + "}";
    RecordingCamera camera;
    ReadStageSettings(file.data(), file.size(), &camera, nullptr);
    ASSERT_EQ(camera.paths.size(), 2u);
    const std::vector<CameraPathKey>& three = camera.paths[0];
    // Three points over two seconds: 3 / 120 of the way per frame.
    for (const CameraPathKey& k : three)
        EXPECT_FLOAT_EQ(k.speed, 3.0f / 120.0f);
    // Position 1 minus position 0: 3 - 0 = 3. The heading is the plain difference between
    // neighbours, not a vector of length 1.
    EXPECT_FLOAT_EQ(three[0].headingX, 3.0f);
    EXPECT_FLOAT_EQ(three[2].headingX, 3.0f);   // the last point repeats the step before it
    // One point has no neighbour: its direction is zero.
    const CameraPathKey& lone = camera.paths[1][0];
    EXPECT_FLOAT_EQ(lone.headingX, 0.0f);
    EXPECT_FLOAT_EQ(lone.headingY, 0.0f);
    EXPECT_FLOAT_EQ(lone.headingZ, 0.0f);
}

TEST_F(OutGameStageSettings, SettingsAreStoredOncePerStageNumberAndAppliedEveryTime)
{
    TitleStage();
    const std::string file = std::string("{") + kSettings + "}";
    RecordingCamera camera;
    ReadStageSettings(file.data(), file.size(), &camera, nullptr);
    // The second read finds number 33 already stored: it must skip the registration but still
    // apply it, or the screen would keep whatever setup was active before.
    ReadStageSettings(file.data(), file.size(), &camera, nullptr);
    EXPECT_EQ(camera.registered, std::vector<int32_t>{33});
    EXPECT_EQ(camera.applied, (std::vector<int32_t>{33, 33}));
    ASSERT_EQ(camera.settings.size(), 1u);
    EXPECT_EQ(camera.settings[0].fov, 35);
    ASSERT_EQ(camera.settings[0].positions.size(), 2u);
    EXPECT_EQ(camera.settings[0].positions[0].fixRange, 2);   // "Middle"
    EXPECT_EQ(camera.settings[0].positions[1].fixRange, 0);   // names are compared exactly
    // The number under which settings are stored comes from the game state, not from the file. The
    // same text is thus registered again once the stage is 29.
    GetGameState()->match.stageId = 29;
    ReadStageSettings(file.data(), file.size(), &camera, nullptr);
    EXPECT_EQ(camera.registered, (std::vector<int32_t>{33, 29}));
}

TEST_F(OutGameStageSettings, FaultsNameTheSectionAndKey)
{
    TitleStage();
    const struct {
        std::string file;
        // Just the beginning of the message. Library errors are matched up to a stable part, so
        // the tail of their wording does not matter.
        const char* expected;
    } cases[] = {
        {"{\"CameraAnimeSettings0\": " + Path(2, "0") + "}", "CameraAnimeSettings0: TotalSecond: must be above 0"},
        {"{\"CameraAnimeSettings0\": " + Path(2, "-1") + "}", "CameraAnimeSettings0: TotalSecond: must be above 0"},
        {"{\"CameraAnimeSettings0\": " + Path(2, "1", "4294967297") + "}",
         "CameraAnimeSettings0: number out of the 32-bit range"},
        {"{\"CameraAnimeSettings0\": " + Path(2, "1", "\"four\"") + "}",
         "CameraAnimeSettings0: [json.exception.type_error.302] type must be number, but is string"},
        {R"({"CameraAnimeSettings0": {"TotalSecond": 1, "CameraSettingList": []}})",
         "CameraAnimeSettings0: [json.exception.out_of_range.403] key 'SplineDiv' not found"},
        {R"({"CameraSettings": {"Min": [0,0,0], "Max": [1,1,1], "ParallelProjectionMultRate": 0}})",
         "CameraSettings: [json.exception.out_of_range.403] key 'FOV' not found"},
        {R"({"CameraSettings": {"Min": [0,0,0], "Max": [1,1,1], "FOV": 1e12, "ParallelProjectionMultRate": 0}})",
         "CameraSettings: number out of the 32-bit range"},
        {R"({"CameraSettings": {"Min": [0,0,0], "Max": [1,1,1], "FOV": -3000000000, "ParallelProjectionMultRate": 0}})",
         "CameraSettings: number out of the 32-bit range"},
        {R"({"LightBloom": {"LBloomPower": "bright"}})",
         "LightBloom: [json.exception.type_error.302] type must be number, but is string"},
    };
    // The bloom parameter is passed here, unlike in the path tests, because one case has its fault
    // in the LightBloom section. The out-of-range cases use values that a narrowing cast could
    // hide: 4294967297 is 2^32 + 1 and would become 1, so the check has to happen on the wide
    // number.
    for (const auto& c : cases) {
        RecordingCamera camera;
        BGBloomParam bloom;
        try {
            ReadStageSettings(c.file.data(), c.file.size(), &camera, &bloom);
            // Reached when the read did not throw. It records a failure naming the file, and the
            // loop goes on with the next case.
            ADD_FAILURE() << "no error: " << c.file;
        } catch (const std::exception& error) {
            // Searching backwards from position 0 can match at the very start or not at all, so a
            // result of 0 means "starts with".
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
    }
    // A root that is no object, and text that is no JSON, are the library's errors.
    RecordingCamera camera;
    // The length is passed separately and is exactly 6 characters in both calls. The second text
    // ends right after the colon, before any value.
    EXPECT_THROW(ReadStageSettings("[1, 2]", 6, &camera, nullptr), json::type_error);
    EXPECT_THROW(ReadStageSettings("{\"a\": ", 6, &camera, nullptr), json::parse_error);
}

TEST_F(OutGameStageSettings, AFaultyStageFileEndsTheLoadWithTheFatalReport)
{
    TitleStage();
    // Each row names the slot that gets the faulty text, so the stage file and the object
    // definitions are both covered. The expected text begins with the path of the file at fault,
    // which the reader's own message does not contain.
    const struct {
        uint32_t slot;
        std::string text;
        const char* expected;
    } cases[] = {
        {gameOutGameBGManager::kSlotStageFile, "{\"CameraAnimeSettings0\": " + Path(2, "0") + "}",
         "data/bg/stage/Title_01_Stage.json: CameraAnimeSettings0: TotalSecond: must be above 0"},
        {gameOutGameBGManager::kSlotStageFile, "not json", "data/bg/stage/Title_01_Stage.json: [json.exception.parse_error"},
        {gameOutGameBGManager::kSlotDefinitions, R"({"BackObject": [{"Object": "a", "Is3D": "yes"}]})",
         "data/bg/bg_objectsetting.json: [json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : cases) {
        // Starts every case from a reset report state; otherwise a fatal report from the previous
        // row would satisfy the check below.
        QX_ResetReportLogForTests();
        // The slot must be filled before Load, which reads it, and is freed after the manager's
        // release.
        Fill(c.slot, c.text);
        RecordingCamera camera;
        gameOutGameBGManager manager;
        manager.Init();
        manager.SetCameraManager(&camera);
        manager.Load(1);
        EXPECT_TRUE(QX_HadFatalReport()) << c.text;
        EXPECT_NE(report.Log().find(c.expected), std::string::npos) << report.Log();
        manager.Release();
        Free(c.slot);
    }
    // The last row's fatal report was expected, so it is cleared here and not left for later
    // tests.
    QX_ResetReportLogForTests();
}

namespace {

// Captures the glow plans through the global hook. The hook is a plain function without a context
// argument, so the running test's list is reached through a static pointer.
class OutGameBloom : public outgame_test::SlotFixture {
protected:
    static void Record(const LightBloomPlan& plan) { s_plans->push_back(plan); }
    void SetUp() override
    {
        // The pointer is set before the hook is installed, because Record dereferences it without
        // a check.
        s_plans = &plans;
        SetLightBloomHook(&Record);
    }
    void TearDown() override
    {
        // Taken down in reverse: first the hook, then the pointer, so no plan can arrive while the
        // pointer is null.
        SetLightBloomHook(nullptr);
        s_plans = nullptr;
        SlotFixture::TearDown();
    }
    std::vector<LightBloomPlan> plans;
    static inline std::vector<LightBloomPlan>* s_plans = nullptr;
};

}  // namespace

TEST_F(OutGameBloom, WeightsAndCommandsOfTheStagesGlow)
{
    TitleStage();
    // The flags are a JSON array pasted into the stage file. The other fields are what the
    // resulting plan must hold for them: the number of composited levels, the rectangle's blend
    // mode and the composite shader.
    struct Case {
        const char* flags;
        int32_t composited;
        uint32_t rectBlend;
        int32_t compositeShader;
    };
    const Case cases[] = {
        {"[0, 0, 0, 0]", 2, 4, LightBloomPlan::kShaderAddTwo},   // none on: both levels, rectangle mode 4
        {"[0, 0, 1, 0]", 1, 2, LightBloomPlan::kShaderAddOne},   // level 2 alone: level 0 alone
        {"[1, 1, 0, 0]", 2, 2, LightBloomPlan::kShaderAddTwo},
    };
    for (const Case& c : cases) {
        plans.clear();
        // The file holds scaled integers: threshold 700 stands for 0.7 and weight 150 for 1.5,
        // while the power of 200 reaches the composite colour unscaled.
        const std::string file = std::string(R"({"LightBloom": {"LightBloomTexLvFlag": )") + c.flags +
                                 R"(, "LBloomThresholdx1000": 700, "LBloomWeightx100": 150, "LBloomPower": 200}})";
        Fill(gameOutGameBGManager::kSlotStageFile, file);
        RecordingCamera camera;
        gameOutGameBGManager manager;
        manager.Init();
        manager.SetCameraManager(&camera);
        manager.Load(1);
        ASSERT_NE(manager.GetBackground(), nullptr);
        manager.Draw();
        // One Draw must yield exactly one plan. The list was cleared at the top of the loop, so
        // plans of earlier cases do not count.
        ASSERT_EQ(plans.size(), 1u) << c.flags;
        const LightBloomPlan& plan = plans[0];
        EXPECT_EQ(plan.composited, c.composited) << c.flags;
        EXPECT_EQ(plan.rectBlend, c.rectBlend) << c.flags;
        // v = weight x 20 + 0.1, w_i = exp(-(1 + 2i)^2 / 2v), scaled so the eight taps sum to 1.
        const double v = 1.5 * 20 + 0.1;
        double w[4], sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += w[i] = std::exp(-0.5 * (1 + 2 * i) * (1 + 2 * i) / v);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(plan.weights[i], w[i] / (2 * sum), 1e-5) << c.flags << " " << i;
        // Both blur levels run whatever the flags; one composite of the flags' shader.
        int32_t blurs = 0, bright = 0, composites = 0;
        for (int32_t i = 0; i < plan.count; ++i) {
            const LightBloomCommand& command = plan.commands[i];
            // Each comparison adds 0 or 1, so both blur directions share one counter. Two levels
            // with one pass across and one down make the 4 expected below.
            blurs += command.shader == LightBloomPlan::kShaderBlurAcross || command.shader == LightBloomPlan::kShaderBlurDown;
            if (command.shader == LightBloomPlan::kShaderBrightPass) {
                ++bright;
                EXPECT_FLOAT_EQ(command.params[2], 0.7f);
            }
            // The shader alone would not do as a filter, since it is the value under test; kind
            // and layer pick out the composite.
            if (command.kind == LightBloomCommand::kSprite && command.layer == LightBloomPlan::kLayerComposite) {
                ++composites;
                EXPECT_EQ(command.shader, c.compositeShader) << c.flags;
                // The power sits in the top byte as alpha over white: 200 is 0xC8, giving
                // 0xC8FFFFFF.
                EXPECT_EQ(command.colour, (200u << 24) | 0xFFFFFFu) << c.flags;
            }
        }
        EXPECT_EQ(blurs, 4) << c.flags;
        EXPECT_EQ(bright, 1) << c.flags;
        EXPECT_EQ(composites, 1) << c.flags;
        // The background goes first, then the manager, and the slot holding the stage text last.
        manager.ReleaseBackgrounds();
        manager.Release();
        Free(gameOutGameBGManager::kSlotStageFile);
    }
}

namespace {
class OutGameManager : public outgame_test::SlotFixture {};

// Is3D decides which list an entry joins. ResourceID replaces the object's name in the resource
// lookup, so "bench" needs "seat", and ResourceIDwhenHit names a second resource that must exist
// too.
const char* kDefinitions = R"({"BackObject": [
    {"Object": "flag", "Is3D": 0},
    {"Object": "tree", "Is3D": 1},
    {"Object": "lamp", "Is3D": 1, "ResourceIDwhenHit": "lamp_broken"},
    {"Object": "bench", "Is3D": 0, "ResourceID": "seat"},
    {"Object": "gone", "Is3D": 0}]})";
}  // namespace

TEST_F(OutGameManager, LoadReadsDefinitionsAndNamesAndDropsWhatThePacksLack)
{
    TitleStage();
    Fill(gameOutGameBGManager::kSlotDefinitions, std::string(kDefinitions));
    // Pack entries carry the .pac ending; the object names read from them do not.
    Fill(gameOutGameBGManager::kSlot2DAll, Package({"flag.pac", "seat.pac"}));
    Fill(gameOutGameBGManager::kSlot3DAll, Package({"tree.pac", "lamp.pac"}));
    Fill(gameOutGameBGManager::kSlot3DTitle, Package({"airship.pac"}));
    RecordingCamera camera;
    gameOutGameBGManager manager;
    EXPECT_EQ(manager.Init(), 1);
    manager.SetCameraManager(&camera);
    manager.Load(1);
    EXPECT_FALSE(QX_HadFatalReport()) << report.Log();
    EXPECT_EQ(manager.Get2DObjectNames(), (std::vector<std::string>{"flag", "seat"}));
    // Names from the common 3D pack come first and the title's pack is appended after them.
    EXPECT_EQ(manager.Get3DObjectNames(), (std::vector<std::string>{"tree", "lamp", "airship"}));
    std::vector<std::string> d2, d3;
    for (const BackObjectDefinition& d : manager.Get2DDefinitions())
        d2.push_back(d.objectName);
    for (const BackObjectDefinition& d : manager.Get3DDefinitions())
        d3.push_back(d.objectName);
    EXPECT_EQ(d2, (std::vector<std::string>{"flag", "bench"}));   // "gone" names no resource
    EXPECT_EQ(d3, std::vector<std::string>{"tree"});              // "lamp" lacks its hit resource
    // The index counts in the name list, where "flag" is 0 and "seat" is 1, the resource that
    // "bench" asks for.
    EXPECT_EQ(manager.Get2DDefinitions()[1].resourceIndex, 1);
    // No stage file: a background without camera parts, and no objects.
    ASSERT_NE(manager.GetBackground(), nullptr);
    EXPECT_TRUE(camera.paths.empty());
    EXPECT_EQ(manager.GetStageObjectManager()->Count(), 0);
    EXPECT_EQ(manager.GetVariantToggle(), 0);
    EXPECT_TRUE(manager.GetPendingRequests().empty());   // the title's variants are equal
    EXPECT_EQ(manager.Update(), 0);
    manager.ReleaseBackgrounds();
    EXPECT_EQ(manager.GetBackground(), nullptr);
    EXPECT_EQ(manager.Release(), 1);
    EXPECT_EQ(manager.GetStageObjectManager(), nullptr);
}

TEST_F(OutGameManager, ReleaseAlsoReleasesABackgroundItsOwnerLeft)
{
    TitleStage(23);
    // Overrides the stage number after TitleStage has set up the state, so the order of these two
    // lines matters.
    GetGameState()->match.stageId = 29;
    gameOutGameBGManager manager;
    manager.Init();
    // No camera manager was set and no slot filled by this test: Load still has to produce a
    // background, and one with a bloom parameter.
    manager.Load(1);
    ASSERT_NE(manager.GetBackground(), nullptr);
    ASSERT_NE(manager.GetBackground()->GetBloomParam(), nullptr);
    // The result screen's owner calls Release alone: the background goes with it.
    EXPECT_EQ(manager.Release(), 1);
    EXPECT_EQ(manager.GetBackground(), nullptr);
    // A second release, and the destructor after it, do nothing more.
    EXPECT_EQ(manager.Release(), 1);
    // Draw and Update must both cope with the background being gone.
    manager.Draw();
    EXPECT_EQ(manager.Update(), 0);
}
