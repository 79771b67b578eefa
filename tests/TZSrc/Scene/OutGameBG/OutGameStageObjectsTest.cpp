// The out-game stage's layout and objects: placements by group, the stage-object factory
// and its table, the lights and the result monitor.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectLights.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "OutGameBGTestSupport.h"

using outgame_test::Package;

namespace {

// Test fixture that writes the stage's files into buffer slots and lets a real manager read them.
// The slots have to be filled before the manager loads, so a test calls TitleStage, then
// Definitions if it places back objects, then Load, and finally releases the manager.
class OutGameLayout : public outgame_test::SlotFixture {
protected:
    // The definitions "post" (2D) and "tree" (3D), both in the packs.
    void Definitions()
    {
        // The third definition has the same name as a group key on purpose. If the definition won
        // over the group, the entry naming it would place one post instead of the group's two
        // members, and the first test would count 2 objects, not 3.
        Fill(gameOutGameBGManager::kSlotDefinitions, std::string(R"({"BackObject": [
            {"Object": "post", "Is3D": 0}, {"Object": "tree", "Is3D": 1},
            {"Object": "BackObjectGroup01", "Is3D": 0, "ResourceID": "post"}]})"));
        Fill(gameOutGameBGManager::kSlot2DAll, Package({"post.pac"}));
        Fill(gameOutGameBGManager::kSlot3DAll, Package({"tree.pac"}));
    }
    // The stage file goes into its slot before Init and Load(1) run. A fatal report during loading
    // fails the test here and prints the log, but the test goes on, so later checks may fail as a
    // consequence.
    void Load(const std::string& stageFile)
    {
        Fill(gameOutGameBGManager::kSlotStageFile, stageFile);
        manager.Init();
        manager.Load(1);
        EXPECT_FALSE(QX_HadFatalReport()) << report.Log();
    }
    std::vector<std::string> PlacedNames() const
    {
        std::vector<std::string> names;
        game_OutGameBackObjectManager* objects = manager.GetBackObjectManager();
        for (int32_t i = 0; i < objects->GetObjectCount(); ++i)
            names.push_back(objects->GetObject(i)->GetDefinition()->objectName);
        return names;
    }
    gameOutGameBGManager manager;
};

// Builds the JSON text of groups 1 to count, with one post in each whose x is the group's number:
// group 3 places its post at x = 3, so a placed object tells which group it came from. The text
// ends in a comma, so the caller must append another key.
std::string Groups(int32_t count)
{
    std::string text;
    for (int32_t n = 1; n <= count; ++n) {
        char key[32];
        // Numbers below 10 get a leading zero, so the keys for 5 and 10 are both 17 characters
        // long.
        std::snprintf(key, sizeof key, n < 10 ? "BackObjectGroup0%d" : "BackObjectGroup%d", n);
        text += std::string("\"") + key + R"(": [{"Object": "post", "Position": [)" + std::to_string(n) + R"(, 0, 0]}], )";
    }
    return text;
}

}  // namespace

TEST_F(OutGameLayout, AGroupMemberIsPlacedRelativeToItsEntry)
{
    TitleStage();
    Definitions();
    Load(R"({"BackObjectGroup01": [{"Object": "post", "Position": [1, 0, 0], "Rotate": [0, 10, 0], "Scale": [1, 2, 1]},
                                  {"Object": "tree", "Position": [0, 0, -1]}],
            "BackObject": [{"Object": "BackObjectGroup01", "Position": [10, 0, 5], "Rotate": [0, 90, 0], "Scale": [2, 1, 1]},
                           {"Object": "tree", "Position": [3, 0, 3]}, {"Object": "nothing", "Position": [0, 0, 0]}]})");
    game_OutGameBackObjectManager* objects = manager.GetBackObjectManager();
    // A name that is a group key and a definition name is a group; unknown names place nothing.
    ASSERT_EQ(objects->GetObjectCount(), 3);
    game_OutGameBackObject* post = objects->GetObject(0);
    EXPECT_FLOAT_EQ(post->GetPosition()[0], 12.0f);   // 1 x 2 + 10: the offset is scaled, not turned
    EXPECT_FLOAT_EQ(post->GetPosition()[1], 0.0f);
    // The member's z is 0, so only the entry's 5 remains. Had the entry's 90 degree turn been
    // applied to the offset, x would have stayed at 10 and z would have moved away from 5.
    EXPECT_FLOAT_EQ(post->GetPosition()[2], 5.0f);
    // Rotations add up: 10 from the member and 90 from the entry.
    EXPECT_FLOAT_EQ(post->GetRotation()[1], 100.0f);
    EXPECT_FLOAT_EQ(post->GetScale()[0], 2.0f);
    // Scales multiply axis by axis: x is 1 x 2 and y is 2 x 1, so both come to 2.
    EXPECT_FLOAT_EQ(post->GetScale()[1], 2.0f);
    EXPECT_FALSE(post->Is3D());
    EXPECT_TRUE(objects->GetObject(1)->Is3D());
    // The tree's z is -1 x 1 + 5 = 4.
    EXPECT_FLOAT_EQ(objects->GetObject(1)->GetPosition()[2], 4.0f);
    // Serial indexes from 0x20000, in order.
    EXPECT_EQ(objects->GetObject(0)->GetSerial(), game_OutGameBackObjectManager::kFirstSerial);
    // Object 2 is the tree placed on its own, so the serials run on from the group's members to
    // the plain entries.
    EXPECT_EQ(objects->GetObject(2)->GetSerial(), game_OutGameBackObjectManager::kFirstSerial + 2);
    manager.Release();
}

TEST_F(OutGameLayout, GroupTenIsReadOnlyAfterOneToNine)
{
    TitleStage();
    Definitions();
    // Both cases write ten groups and place only group 10. In the second, group 5 is missing, and
    // group 10 is then not found although its key is in the file.
    const struct {
        int32_t groups;
        bool gapAtFive;
        size_t placed;
    } cases[] = {{10, false, 1}, {10, true, 0}};
    for (const auto& c : cases) {
        std::string groups = Groups(c.groups);
        if (c.gapAtFive) {
            const size_t at = groups.find("BackObjectGroup05");
            // The new key is as long as the old one and has no number, so it breaks the run at 5
            // and leaves the rest of the JSON as it was.
            groups.replace(at, 17, "BackObjectGroupXX");
        }
        // A manager of its own for each case keeps the first case's groups and objects out of the
        // second. For the same reason the stage file's slot is freed at the end of the pass.
        gameOutGameBGManager local;
        Fill(gameOutGameBGManager::kSlotStageFile,
             "{" + groups + R"("BackObject": [{"Object": "BackObjectGroup10", "Position": [0, 0, 0]}]})");
        local.Init();
        local.Load(1);
        EXPECT_EQ(static_cast<size_t>(local.GetBackObjectManager()->GetObjectCount()), c.placed) << c.gapAtFive;
        if (c.placed == 1) {
            // An x of 10 proves that the post came from group 10. The entry gives no scale, and
            // the member's offset comes through unchanged.
            EXPECT_FLOAT_EQ(local.GetBackObjectManager()->GetObject(0)->GetPosition()[0], 10.0f);
        }
        local.Release();
        Free(gameOutGameBGManager::kSlotStageFile);
    }
}

TEST_F(OutGameLayout, StageObjectsByOrderWithTheirHandles)
{
    TitleStage(23);
    GetGameState()->match.stageId = 29;
    std::string objects = R"({"Object": "monitor_result", "Position": [0, 3, 6]})";
    for (int32_t i = 0; i < 3; ++i)
        objects += R"(, {"Object": "spotlight_up00)" + std::to_string(i + 1) + R"(", "Position": [0, 0, 0]})";
    objects += R"(, {"Object": "TopMonitor_L1", "Position": [0, 0, 0]}, {"Object": "cannon01", "Position": [0, 0, 0]})";
    objects += R"(, {"Object": "stage_spotlight_Yon", "Position": [0, 0, 0], "CollisionType": "Box", "ObjectSize": [1, 2, 3]})";
    objects += R"(, {"Object": "no such kind", "Position": [0, 0, 0]})";
    for (int32_t i = 0; i < 4; ++i)
        objects += R"(, {"Object": "stage_light001", "Position": [)" + std::to_string(i) + R"(, 0, 0], "ObjectSize": 2})";
    // Twelve entries go in: the monitor, three spot lights, the top monitor, the cannon, the
    // box-shaped light, an unknown name and four floor lights. Three are skipped, which leaves
    // nine. Skipped entries use up no order, so the seventh entry, the box-shaped light, is order
    // 4.
    Load(R"({"StageObject": [)" + objects + "]}");
    game_OutGameStageObjectManager* table = manager.GetStageObjectManager();
    // Kinds no out-game stage holds (the top monitor, the cannon) are skipped, as are unknown
    // names; the monitor is order 0 and the floor lights follow the others.
    ASSERT_EQ(table->Count(), 9);
    EXPECT_NE(dynamic_cast<game_StageObjectResultMonitor*>(table->GetByOrder(0)), nullptr);
    EXPECT_EQ(table->GetByOrder(0)->GetHandle(), game_OutGameStageObjectManager::kFirstHandle);
    EXPECT_EQ(table->GetByOrder(1)->GetKind(), 46);
    EXPECT_EQ(table->GetByOrder(4)->GetKind(), 49);
    EXPECT_EQ(table->GetByOrder(4)->GetShapeKind(), game_StageObject::kShapeBox);
    for (int32_t n = 5; n < 9; ++n) {
        EXPECT_NE(dynamic_cast<game_StageObjectFloorLight*>(table->GetByOrder(n)), nullptr) << n;
        EXPECT_EQ(table->GetByOrder(n)->GetKind(), 52);
    }
    // Handles run on without gaps too: the ninth object has the first handle plus 8.
    EXPECT_EQ(table->GetByOrder(8)->GetHandle(), game_OutGameStageObjectManager::kFirstHandle + 8);
    // An order equal to the count is past the end and gives null rather than the last object.
    EXPECT_EQ(table->GetByOrder(9), nullptr);
    // Started: the spot light's offset is set by its Init.
    EXPECT_FLOAT_EQ(table->GetByOrder(1)->GetOffset()[0], -1.8f);
    manager.Release();
}

TEST(OutGameStageObjectTable, KindsHandlesOrderAndAFullTable)
{
    // A kind of -1 means that the out-game table does not hold the type. From 64 to 71 the listed
    // kinds are the type less 18, so 64 gives 46 and 71 gives 53; 72 and -1 lie outside the range.
    const struct {
        int32_t type;
        int32_t kind;
    } kinds[] = {{0, 1}, {23, -1}, {26, -1}, {32, -1}, {34, -1}, {37, -1}, {45, 0}, {60, -1}, {62, -1},
                 {63, -1}, {64, 46}, {66, 48}, {68, 50}, {69, 51}, {70, 52}, {71, 53}, {72, -1}, {-1, -1}};
    for (const auto& k : kinds)
        EXPECT_EQ(game_OutGameStageObjectManager::GetOutGameKind(k.type), k.kind) << k.type;

    game_OutGameStageObjectManager table;
    // Type 23 has no out-game kind, so nothing is created for it.
    EXPECT_EQ(table.Create(23, nullptr), nullptr);
    const float at[3] = {1, 2, 3};
    // Add returns true when it refuses an object, so false is the good result here. Type 70 makes
    // floor lights, kind 52, which are enough to fill the slots.
    for (uint32_t i = 0; i < game_OutGameStageObjectManager::kSlots; ++i)
        ASSERT_FALSE(table.Add(table.CreateAt(70, nullptr, at), false)) << i;
    EXPECT_EQ(table.Count(), 256);
    EXPECT_FLOAT_EQ(table.GetByOrder(255)->GetPosition()[2], 3.0f);
    // A full table refuses the object and deletes it (the sanitizer build would report a leak).
    EXPECT_TRUE(table.Add(table.Create(64, nullptr), false));
    EXPECT_EQ(table.Count(), 256);
    // Order skips empty slots: after the object of slot 2 dies, order 2 is slot 3's.
    game_StageObject* third = table.GetByOrder(3);
    table.GetByOrder(2)->Kill();
    table.UpdateAll();
    int32_t slot = -1;
    // Slots 0 and 1 are still in use and slot 2 is empty, so order 2 now falls on slot 3. Objects
    // keep their slots while their orders shift, so an order kept across an update may name a
    // different object afterwards.
    EXPECT_EQ(table.GetByOrder(2, &slot), third);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(table.Count(), 255);
    table.DeleteAll();
    EXPECT_EQ(table.Count(), 0);
}

TEST(OutGameLights, FloorLightSwaysOnItsPeriods)
{
    game_StageObjectFloorLight light;
    light.ReInit();
    const StageObjectData* d = light.GetData();
    EXPECT_EQ(d->DrawParam, 45);
    // The mask leaves the top byte out of the comparison.
    EXPECT_EQ(light.GetColour() & 0xFFFFFFu, 0x222222u);
    // Before the first update z rests at the lowest point of its sway, -1 - 1.5.
    EXPECT_FLOAT_EQ(d->Offset[2], -2.5f);
    EXPECT_FLOAT_EQ(d->Scale[0], 1.4f);
    // Periods 100 and 30: a = 76, b = 23; the first update moves z to sin(2 pi / 23) - 1.5.
    light.Update();
    // After one update the phase is 1, so z is about 0.27 - 1.5 = -1.23 and x about 0.083 x 6.3 =
    // 0.52.
    EXPECT_FLOAT_EQ(d->Offset[2], std::sin(6.2831855f / 23.0f) - 1.5f);
    EXPECT_FLOAT_EQ(d->Offset[0], std::sin(6.2831855f / 76.0f) * 6.3f);

    const struct {
        int32_t kind;
        int32_t a, b;   // frames of each sway
        float height;
    } kinds[] = {{0, 153, 69, 0.0f}, {1, 184, 53, -0.001f}, {2, 215, 61, -0.002f}, {3, 246, 76, -0.003f}};
    for (const auto& k : kinds) {
        game_StageObjectFloorLight l;
        l.ReInit();
        l.SetKind(k.kind);
        EXPECT_FLOAT_EQ(l.GetData()->Offset[1], k.height) << k.kind;
        // For kind 0 this is 153 x 69 = 10557 updates, which is 69 whole sways of a and 153 of b.
        // Both sines are back at their start when the phase wraps, so the light does not jump.
        for (int32_t f = 0; f < k.a * k.b; ++f)
            l.Update();
        EXPECT_EQ(l.GetPhase(), 0) << k.kind;   // the shared phase wraps after a x b frames
        l.Update();
        EXPECT_EQ(l.GetPhase(), 1) << k.kind;
    }
    // Kind 4 changes nothing, not even the height.
    game_StageObjectFloorLight other;
    other.ReInit();
    // 4 and -1 are the values just outside the kinds 0 to 3. Both leave the light as ReInit set
    // it.
    other.SetKind(4);
    other.SetKind(-1);
    // The getters return the periods as they are set, 100 and 30, not the 76 and 23 frames that
    // the sways take.
    EXPECT_EQ(other.GetPeriodA(), 100);
    EXPECT_EQ(other.GetPeriodB(), 30);
    EXPECT_FLOAT_EQ(other.GetData()->Offset[1], 0.0f);
    // Wide multiplies the base scale by 1.5: 1.4 becomes 2.1 and 1.0 becomes 1.5. Switching it off
    // brings back the base values.
    other.SetWide(true);
    EXPECT_FLOAT_EQ(other.GetData()->Scale[0], 2.1f);
    EXPECT_FLOAT_EQ(other.GetData()->Scale[2], 1.5f);
    other.SetWide(false);
    EXPECT_FLOAT_EQ(other.GetData()->Scale[2], 1.0f);
}

TEST(OutGameLights, SpotAndSideLightsAndTheSceneSwitches)
{
    game_StageObjectSpotLight spot(65);
    spot.ReInit();
    EXPECT_EQ(spot.GetData()->DrawParam, 46);
    EXPECT_FLOAT_EQ(spot.GetOffset()[0], -1.8f);
    EXPECT_FLOAT_EQ(spot.GetOffset()[1], 0.01f);
    game_StageObjectSideLight side(67);
    side.ReInit();
    EXPECT_EQ(side.GetData()->DrawParam, 46);
    SetStageObjectShown(&side, false);
    EXPECT_FALSE(side.IsObjectActive());
    SetStageObjectShown(&side, true);
    EXPECT_TRUE(side.IsObjectActive());
    // The x and z offsets are replaced, not added to: x goes from -1.8 to 4.0, not to 2.2. The y
    // that ReInit set stays.
    SetStageObjectOffsetXZ(&spot, 4.0f, -2.0f);
    EXPECT_FLOAT_EQ(spot.GetOffset()[0], 4.0f);
    EXPECT_FLOAT_EQ(spot.GetOffset()[1], 0.01f);
    EXPECT_FLOAT_EQ(spot.GetOffset()[2], -2.0f);
    // Both helpers accept null, so a caller may pass on the result of a failed lookup.
    SetStageObjectShown(nullptr, true);
    SetStageObjectOffsetXZ(nullptr, 0.0f, 0.0f);
}

namespace {
using Monitor = game_StageObjectResultMonitor;

// Returning a std::string makes the checks compare the text. An empty string stands for a slot
// that shows nothing.
std::string Image(const Monitor& m, int32_t slot) { return m.GetSlot(slot).image; }
}  // namespace

TEST(OutGameResultMonitor, PersonRowsShowDigitsWithoutLeadingZeros)
{
    Monitor monitor;
    monitor.ReInit();
    EXPECT_EQ(Image(monitor, 0), "Report_Bg.hip");
    EXPECT_EQ(Image(monitor, 37), "Report_Scanline.hip");
    EXPECT_EQ(monitor.GetSlot(37).alpha, 24);
    // Zeros are dropped only in front of the first digit, so 120 keeps its units zero. Negative
    // values are held at 0, which still shows its units digit.
    const struct {
        int32_t value;
        const char* units;
        const char* tens;
        const char* hundreds;
    } rows[] = {
        {7, "Report_TeamPoints_S07.hip", "", ""},
        {120, "Report_TeamPoints_S00.hip", "Report_TeamPoints_S02.hip", "Report_TeamPoints_S01.hip"},
        {1234, "Report_TeamPoints_S09.hip", "Report_TeamPoints_S09.hip", "Report_TeamPoints_S09.hip"},   // held at 999
        {-5, "Report_TeamPoints_S00.hip", "", ""},
    };
    for (int32_t r = 0; r < 4; ++r) {
        ASSERT_TRUE(monitor.AddPersonRow(r, rows[r].value));
        EXPECT_EQ(Image(monitor, 1 + r), "Report_PersonBg.hip");
        EXPECT_EQ(Image(monitor, 5 * r + 16), "Report_TeamPoints_S_Pt.hip");
        // Each row owns a block of slots starting at 5 x r + 16: the point sign, then units, tens
        // and hundreds. Row 3 therefore starts at slot 31.
        EXPECT_EQ(Image(monitor, 5 * r + 17), rows[r].units) << rows[r].value;
        EXPECT_EQ(Image(monitor, 5 * r + 18), rows[r].tens) << rows[r].value;
        EXPECT_EQ(Image(monitor, 5 * r + 19), rows[r].hundreds) << rows[r].value;
    }
    EXPECT_EQ(monitor.GetMode(), Monitor::kModePerson);
    // A fifth row would write over the rank and banner slots: refused.
    EXPECT_FALSE(monitor.AddPersonRow(0, 5));
    EXPECT_EQ(monitor.GetRowCount(), 4);
    EXPECT_EQ(Image(monitor, 36), "");
}

TEST(OutGameResultMonitor, RowsAreLaidOutByTheirCount)
{
    Monitor monitor;
    monitor.ReInit();
    monitor.AddPersonRow(0, 1);
    EXPECT_FLOAT_EQ(monitor.GetSlot(1).offset[1], 1.89f);
    monitor.AddPersonRow(1, 2);
    // Adding a row lays out the earlier ones again: the first moves up from 1.89 to 2.17 to make
    // room for the second at 1.60.
    EXPECT_FLOAT_EQ(monitor.GetSlot(1).offset[1], 2.17f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(2).offset[1], 1.60f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(6).offset[0], -2.9f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(5 * 1 + 16).offset[0], 3.08f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(5 * 1 + 17).offset[1], 1.65f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(1).offset[2], -0.0002f);
    // Team rows: a switch clears the player rows first.
    monitor.AddTeamRow(2, 0, 7);
    EXPECT_EQ(monitor.GetRowCount(), 1);
    EXPECT_EQ(monitor.GetMode(), Monitor::kModeTeam);
    // Slot 2 held the second player row's background. It has to be emptied, or that row would stay
    // on the screen beside the single team row.
    EXPECT_EQ(Image(monitor, 2), "");
    EXPECT_EQ(Image(monitor, 1), "Report_TeamBg.hip");
    EXPECT_EQ(Image(monitor, 9), "Report_3rd.hip");
    EXPECT_FLOAT_EQ(monitor.GetSlot(1).offset[1], 1.59f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(9).offset[1], 1.89f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(5).offset[0], -2.13f);
}

TEST(OutGameResultMonitor, TeamRowsShowLeadingZerosAndThousands)
{
    // Unlike player rows, team rows fill three digits with zeros, so 7 reads 007. The thousands
    // slot stays empty until it is needed, and larger values are held at 9999.
    const struct {
        int32_t value;
        const char* digits[4];   // units, tens, hundreds, thousands
    } rows[] = {
        {7, {"Report_TeamPoints_S07.hip", "Report_TeamPoints_S00.hip", "Report_TeamPoints_S00.hip", ""}},
        {1234, {"Report_TeamPoints_S04.hip", "Report_TeamPoints_S03.hip", "Report_TeamPoints_S02.hip",
                "Report_TeamPoints_S01.hip"}},
        {12345, {"Report_TeamPoints_S09.hip", "Report_TeamPoints_S09.hip", "Report_TeamPoints_S09.hip",
                 "Report_TeamPoints_S09.hip"}},
    };
    for (const auto& row : rows) {
        Monitor monitor;
        monitor.ReInit();
        monitor.AddTeamRow(0, 1, row.value);
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(Image(monitor, 17 + k), row.digits[k]) << row.value << " " << k;
    }
}

TEST(OutGameResultMonitor, RowsFadeInAndOutAndASecondHideChangesNothing)
{
    Monitor monitor;
    monitor.ReInit();
    monitor.AddTeamRow(0, 0, 5);
    monitor.AddTeamRow(1, 1, 3);
    monitor.ShowRows();
    for (int32_t f = 0; f < 5; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetRowsState(), Monitor::kRowsShown);
    EXPECT_EQ(monitor.GetSlot(1).alpha, 255);
    EXPECT_EQ(monitor.GetSlot(10).alpha, 255);
    // The hide calls return the length of their fade in frames: 30 for false and 10 for true.
    EXPECT_EQ(monitor.HideRows(false), 30);
    for (int32_t f = 0; f < 10; ++f)
        monitor.Update();
    // After 10 of 30 frames, 255 x 20 / 30 = 170 is left.
    EXPECT_EQ(monitor.GetSlot(1).alpha, 170);
    // A second hide while fading out changes nothing (not even the length).
    EXPECT_EQ(monitor.HideRows(true), 10);
    // 10 + 19 = 29 frames have now passed, so the rows are still fading; the next update is the
    // 30th and ends it. The 10 returned by the second hide is therefore not the time left.
    for (int32_t f = 0; f < 19; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetRowsState(), Monitor::kRowsFadingOut);
    monitor.Update();
    EXPECT_EQ(monitor.GetRowsState(), Monitor::kRowsNone);
    // The end of the fade also removes the rows, so new ones start from an empty monitor.
    EXPECT_EQ(monitor.GetRowCount(), 0);
    EXPECT_EQ(Image(monitor, 1), "");
    // After the fade ended a hide starts a new one.
    EXPECT_EQ(monitor.HideRows(true), 10);
    EXPECT_EQ(monitor.GetRowsState(), Monitor::kRowsFadingOut);
}

TEST(OutGameResultMonitor, TeamPointsPopInWithTheStar)
{
    Monitor monitor;
    monitor.ReInit();
    EXPECT_EQ(monitor.ShowTeamPoints(1234, true), Monitor::kPointsPopInStar);
    EXPECT_EQ(Image(monitor, 13), "ScoutEffect_Star.hip");
    // The team points are written to slots from 16 to 20, which the first row's points use as
    // well.
    EXPECT_EQ(Image(monitor, 16), "Report_TeamPoints.hip");
    EXPECT_EQ(Image(monitor, 20), "Report_TeamPoints_01.hip");
    EXPECT_EQ(Image(monitor, 17), "Report_TeamPoints_04.hip");
    monitor.Update();   // c = 1: W = 1.9, alpha 25
    EXPECT_EQ(monitor.GetSlot(16).alpha, 25);
    EXPECT_FLOAT_EQ(monitor.GetSlot(16).size[0], 2.39f * 1.9f);
    // Sizes and offsets are multiplied by the same W, so the digits keep their places relative to
    // each other while the points shrink to their final size.
    EXPECT_FLOAT_EQ(monitor.GetSlot(17).offset[0], 0.56f * 1.9f);
    EXPECT_EQ(monitor.GetSlot(13).alpha, 51);   // the star: 255 x 1 / 5
    // Counting starts at 1 because one update has already run, which makes 40 in all.
    for (int32_t f = 1; f < 40; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetPointsState(), Monitor::kPointsShown);
    EXPECT_EQ(Image(monitor, 13), "");
    EXPECT_EQ(monitor.GetSlot(16).alpha, 255);
    EXPECT_EQ(monitor.HideTeamPoints(true), 10);
    for (int32_t f = 0; f < 10; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetPointsState(), Monitor::kPointsNone);
    EXPECT_EQ(Image(monitor, 16), "");
    EXPECT_EQ(monitor.ShowTeamPoints(-3, false), Monitor::kPointsPopIn);
    // Negative team points show as 0, as in the player rows.
    EXPECT_EQ(Image(monitor, 17), "Report_TeamPoints_00.hip");
}

TEST(OutGameResultMonitor, SparkleLiftAndFinishAll)
{
    Monitor monitor;
    monitor.ReInit();
    monitor.StartSparkle("Report_Win.hip");
    EXPECT_EQ(Image(monitor, 36), "Report_Win.hip");
    EXPECT_FLOAT_EQ(monitor.GetSlot(36).offset[1], 1.03f);
    EXPECT_EQ(Image(monitor, 14), "Report_Kira_02.hip");
    for (int32_t f = 0; f < 20; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetSlot(36).alpha, 255);
    // Alphas are cut to whole numbers, not rounded: 182.1 gives 182, and 111.6 in the next slot
    // gives 111.
    EXPECT_EQ(monitor.GetSlot(13).alpha, 182);   // out from 16: 255 - 4 / 14 x 255
    EXPECT_EQ(monitor.GetSlot(14).alpha, 111);   // in from 13: 7 x 0.0625 x 255
    // The third sparkle has not begun to show by frame 20.
    EXPECT_EQ(monitor.GetSlot(15).alpha, 0);
    // Finishing during the sparkle ends it on the next frame.
    monitor.FinishAll();
    monitor.Update();
    EXPECT_EQ(monitor.GetBannerState(), Monitor::kBannerDone);
    EXPECT_EQ(Image(monitor, 13), "");
    EXPECT_EQ(Image(monitor, 15), "");
    // The lift starts from the finished banner. Over 30 frames it raises y from 1.03 to 2.85 and
    // shrinks the width from 9.56 to about 5.74.
    monitor.LiftBanner();
    for (int32_t f = 0; f < 30; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetBannerState(), Monitor::kBannerLifted);
    EXPECT_FLOAT_EQ(monitor.GetSlot(36).offset[1], 1.03f + 1.82f);
    EXPECT_FLOAT_EQ(monitor.GetSlot(36).size[0], 9.56f * 0.6f);
    EXPECT_EQ(monitor.HideBanner(false), 30);
    for (int32_t f = 0; f < 30; ++f)
        monitor.Update();
    EXPECT_EQ(monitor.GetBannerState(), Monitor::kBannerNone);
    EXPECT_EQ(Image(monitor, 36), "");
}
