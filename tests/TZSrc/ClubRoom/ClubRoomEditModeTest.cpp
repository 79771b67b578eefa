// The club room's edit mode on the work block with a menu pad and answered questions: the
// state changes and their guides, the pointer's speed and edges, the hidden UI, leaving
// with and without changes, the cost limit, and a visit to the shop with its backup.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessMenuPad.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "SmallCatalogue.h"

namespace {

namespace P = FurniturePlacement;
using W = ClubRoomWork;

// Questions answered by the test: each opening is recorded and closes at once with the
// answer set for its kind.
class AnsweredQuestions final : public ClubRoomWork::Questions {
public:
    // Each opening becomes one line of kind, message and the two button labels, with "-" for a
    // null label, such as "0 Clubroom_Exit_Pop_02 GB_Yes GB_No". The last argument is not
    // recorded.
    void Open(int32_t kind, const char* message, const char* first, const char* second, const char*) override
    {
        opened.push_back(std::to_string(kind) + " " + message + " " + (first ? first : "-") + " " +
                         (second ? second : "-"));
    }
    bool IsOpen(int32_t) const override { return false; }
    // A kind with no answer set reads as -1, so a question the test did not plan for gets neither
    // of the answers 0 and 1 used below.
    int32_t GetAnswer(int32_t kind) const override
    {
        const auto it = answers.find(kind);
        return it == answers.end() ? -1 : it->second;
    }
    std::vector<std::string> opened;
    // What a number means depends on the kind: for kExit 1 leaves and 0 stays, for kSave 0 saves
    // and 1 leaves without saving, for kCost 0 reloads the saved room.
    std::map<int32_t, int32_t> answers;
};

// The save hooks are free functions, so their state lives at file scope and SetUp resets it before
// each test.
int g_saves = 0;
bool g_saving = false;
void CountSave() { ++g_saves; }
bool Saving() { return g_saving; }

// The tests run on the real singletons (work block, save data, catalogue, shop controller), so
// whatever SetUp or a test changes there has to be undone in TearDown or it leaks into the next
// test.
class ClubRoomEditModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pad.ready);
        record = std::make_unique<SystemData>(*CSaveDataManager::GetInstance()->GetSystemData());
        // Copied before the selection is cleared below; TearDown writes it back.
        selection = GetClubRoomSelection();
        ClubRoomMasterData::GetInstance().ResetForTests();
        // A stool (size 1, cost 9) and a bed (size 7, cost 20); wall kind 2, background 1.
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(
            {CatalogueItem(0, 10, 1), CatalogueItem(0, 182, 7), CatalogueItem(2, 1, 1), CatalogueItem(3, 1, 0), CatalogueItem(4, 2, 0), CatalogueItem(5, 1, 0), CatalogueItem(5, 11, 0)});
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
        GetClubRoomSelection() = ClubRoomSelection{};
        // InitRoom comes before the questions are set; the shop test, which calls InitRoom a
        // second time, sets them again afterwards too.
        w.InitRoom(0);
        w.questions = &questions;
        w.startSave = CountSave;
        w.isSaving = Saving;
        g_saves = 0;
        g_saving = false;
    }
    void TearDown() override
    {
        w.Release();
        w.startSave = nullptr;
        w.isSaving = nullptr;
        // The work block outlives the fixture, so a change mark or request left over from one test
        // would be seen by the next.
        w.unsavedChanges = 0;
        w.pendingRequest = W::kNone;
        w.roomShown = 0;
        Scene::ClubRoom::GetClubRoomHideState() = Scene::ClubRoom::ClubRoomHideState{};
        GetShopController().Release();
        GetClubRoomSelection() = selection;
        *CSaveDataManager::GetInstance()->GetSystemData() = *record;
        ClubRoomMasterData::GetInstance().ResetForTests();
    }
    // One frame with these buttons held (a press is a frame held after one released).
    void Frame(std::initializer_list<int32_t> buttons = {})
    {
        pad.Hold(buttons);
        // The pad takes its frame before the update, so that Update sees the buttons of this very
        // call.
        pad.Frame();
        w.Update();
    }
    // A press runs two updates, one held and one released, so the next press of the same button
    // counts as new. Keep this in mind when counting the frames a test gives a question.
    void Press(int32_t button)
    {
        Frame({button});
        Frame();
    }
    SystemData& Live() { return *CSaveDataManager::GetInstance()->GetSystemData(); }
    // Fills slot 0 with the door on the wall and the given words on the floor in order. In the
    // tests that pass two words, floor[0] is the door mat and floor[1] the piece under test.
    void SaveRoom(std::initializer_list<uint32_t> floor)
    {
        ClubRoomLayout l = ClubRoomLayout::Empty();
        l.inUse = 1;
        l.wall[0] = P::Make(250, 2, 8, 0, 1 | 4);
        size_t i = 0;
        for (const uint32_t word : floor)
            l.floor[i++] = word;
        WriteRoomSlot(Live(), 0, l);
    }

    HeadlessMenuPad pad;
    std::unique_ptr<SystemData> record;
    ClubRoomSelection selection;
    AnsweredQuestions questions;
    ClubRoomWork& w = ClubRoomWork::GetInstance();
};

TEST_F(ClubRoomEditModeTest, EnteringWithoutTheFirstCharacterGoesToTheFloorCursorFirst)
{
    SaveRoom({});
    w.EnterRoom(1, 0);
    // EnterRoom itself stops at the start state; it is the first Update that goes on to the floor
    // state.
    EXPECT_EQ(w.editState, W::kStateStart);
    Frame();
    EXPECT_EQ(w.editState, W::kStateFloor) << "before the first cursor step";
    // Changing to the state it is in changes nothing, not even the guides.
    w.guideCount = 0;
    // The guide count was zeroed by hand, so a guide list built again here would show as a count
    // other than 0.
    w.ChangeState(W::kStateFloor);
    EXPECT_EQ(w.guideCount, 0);
    w.ChangeState(W::kStateWall);
    ASSERT_EQ(w.guideCount, 3);
    EXPECT_STREQ(w.guides[0].textId, "GB_SwitchCursor");
    EXPECT_STREQ(w.guides[2].textId, "GB_SelectClubroom");
    EXPECT_EQ(w.previousState, W::kStateFloor);
}

TEST_F(ClubRoomEditModeTest, CancelWithoutChangesLeavesForTheMenuAfterYes)
{
    SaveRoom({});
    w.EnterRoom(1, 0);
    Frame();
    // The answer has to be in place before the press, because the question counts as closed as
    // soon as it is opened.
    questions.answers[W::Questions::kExit] = 1;
    Press(GAME_BUTTON_B);
    // Fatal, because the next line reads the first entry.
    ASSERT_FALSE(questions.opened.empty());
    EXPECT_EQ(questions.opened[0], "0 Clubroom_Exit_Pop_02 GB_Yes GB_No");
    Frame();
    EXPECT_EQ(w.pendingRequest, 7);
    EXPECT_EQ(questions.opened.size(), 1u) << "no save question without changes";
    EXPECT_EQ(g_saves, 0);
}

TEST_F(ClubRoomEditModeTest, NoToTheExitQuestionGoesBack)
{
    SaveRoom({});
    w.EnterRoom(1, 0);
    Frame();
    questions.answers[W::Questions::kExit] = 0;
    Press(GAME_BUTTON_B);
    Frame();
    EXPECT_EQ(w.editState, W::kStateFloor);
    // With the answer 0 the exit leaves no trace: the floor state is back and the scene has been
    // asked for nothing.
    EXPECT_EQ(w.pendingRequest, W::kNone);
}

TEST_F(ClubRoomEditModeTest, ChangesAreSavedBeforeLeavingWhenThePlayerSaysSo)
{
    SaveRoom({P::Make(250, 0, 0, 0, 1 | 4), P::Make(10, 0, 3, 3, 1)});
    w.EnterRoom(1, 0);
    Frame();
    // Only the list on screen loses the stool; slot 0 still holds it, so the check on the slot
    // further down proves that leaving wrote the room. The test sets the change mark itself.
    w.floorList.RemoveAt(1);
    w.unsavedChanges = 1;
    questions.answers[W::Questions::kExit] = 1;
    questions.answers[W::Questions::kSave] = 0;
    // The save is reported as running from the start, so the request to leave must stay away until
    // the test ends it.
    g_saving = true;
    Press(GAME_BUTTON_B);
    Frame();
    Frame();
    ASSERT_EQ(questions.opened.size(), 2u);
    EXPECT_EQ(questions.opened[1], "1 Clubroom_Exit_Pop_01 GB_ReturnSave GB_ReturnNotSave");
    // Still one save, although several frames pass while it is reported as running.
    EXPECT_EQ(g_saves, 1);
    EXPECT_EQ(w.pendingRequest, W::kNone) << "the scene waits for the save";
    EXPECT_EQ(ReadRoomSlot(Live(), 0).floor[1] & P::kInUse, 0u) << "the room as shown is in the slot";
    g_saving = false;
    // One frame after the save has ended is enough for the request, and the change mark is cleared
    // with it.
    Frame();
    EXPECT_EQ(w.pendingRequest, 7);
    EXPECT_EQ(w.unsavedChanges, 0);
}

TEST_F(ClubRoomEditModeTest, NotSavingAfterAShopVisitLeavesTheSlotAsLastSaved)
{
    SaveRoom({P::Make(250, 0, 0, 0, 1 | 4), P::Make(10, 0, 3, 3, 1)});
    w.EnterRoom(1, 0);
    Frame();
    // A change, then the shop with its button: the room goes into the slot with a backup.
    w.floorList.RemoveAt(1);
    w.unsavedChanges = 1;
    // The request and the leaving state are there right after the call, with no Update in between.
    w.OpenSubScreen(20, 0, false);
    EXPECT_EQ(w.pendingRequest, 20);
    EXPECT_EQ(w.editState, W::kStateLeaving);
    // While the shop is open two versions exist: the slot holds the room as edited, without the
    // stool, and the backup holds it as last saved.
    EXPECT_EQ(GetClubRoomSelection().backup.inUse, 1);
    EXPECT_EQ(GetClubRoomSelection().handedRoom, 0);
    EXPECT_EQ(ReadRoomSlot(Live(), 0).floor[1] & P::kInUse, 0u);
    // Back in the room: shown as it was left, the slot again as last saved.
    w.InitRoom(0);
    w.questions = &questions;
    // Entering takes the edited room from the slot into the list, then the backup goes back into
    // the slot and is emptied, so it cannot be applied a second time.
    w.EnterRoom(1, 0);
    EXPECT_FALSE(w.floorList.IsUsed(1)) << "the room as it was left";
    EXPECT_NE(ReadRoomSlot(Live(), 0).floor[1] & P::kInUse, 0u) << "the slot as last saved";
    EXPECT_EQ(GetClubRoomSelection().backup.inUse, 0);
    EXPECT_EQ(GetClubRoomSelection().returnCode, 0) << "read once";
    // Leaving without saving keeps the slot as last saved.
    w.unsavedChanges = 1;
    questions.answers[W::Questions::kExit] = 1;
    questions.answers[W::Questions::kSave] = 1;
    Frame();
    Press(GAME_BUTTON_B);
    Frame();
    Frame();
    EXPECT_EQ(w.pendingRequest, 7);
    EXPECT_NE(ReadRoomSlot(Live(), 0).floor[1] & P::kInUse, 0u);
    EXPECT_EQ(g_saves, 0);
}

TEST_F(ClubRoomEditModeTest, ARoomPastTheCostLimitAsksAndItsFirstAnswerReloadsTheSavedRoom)
{
    SaveRoom({P::Make(250, 0, 0, 0, 1 | 4), P::Make(10, 0, 3, 3, 1)});
    w.EnterRoom(1, 0);
    Frame();
    // Thirteen beds: 260, past 250.
    for (int32_t i = 0; i < 13; ++i)
        w.floorList.AddItem(182, 0, 1 + (i % 4) * 4, 5 + (i / 4) * 4 - 4 * (i >= 12), 0, false);
    // Twelve beds at 20 and the stool at 9 make only 249, so the thirteenth is needed. Its row
    // would be 5 + 3 * 4 = 17, outside the room, so the loop takes 4 off and it shares the ninth
    // bed's cell (1, 13).
    ASSERT_GT(w.CountFloorCost(), 250);
    questions.answers[W::Questions::kExit] = 1;
    questions.answers[W::Questions::kCost] = 0;
    Press(GAME_BUTTON_B);
    Frame();
    Frame();
    ASSERT_EQ(questions.opened.size(), 2u);
    // The first 19 characters are the kind and the start of the message, so the rest of the text
    // and the labels are left open.
    EXPECT_EQ(questions.opened[1].substr(0, 19), "3 Clubroom_Cost_Pop");
    EXPECT_EQ(w.pendingRequest, 7);
    // The beds were never written to the slot, so reloading it brings back just the mat and the
    // stool.
    EXPECT_LE(w.CountFloorCost(), 250) << "the saved room again";
}

TEST_F(ClubRoomEditModeTest, ThePointerSpeedsUpStopsAtTheEdgeAndWaitsWhileTheUiIsHidden)
{
    SaveRoom({});
    w.EnterRoom(1, 0);
    Frame();
    w.SetPointer(1000.0f, 500.0f);
    float speed = 1.0f;
    for (int32_t i = 1; i <= 30; ++i) {
        Frame({GAME_BUTTON_RIGHT});
        // Frame i adds i / 30 * 0.1: the first gives 1.0033, and all thirty add 465 / 30 * 0.1 =
        // 1.55, which ends at 2.55, still below the cap of 4.
        speed = std::min(speed + float(i) / 30.0f * 0.1f, 4.0f);
        EXPECT_FLOAT_EQ(w.cursorSpeed, speed) << i;
    }
    Frame();
    EXPECT_FLOAT_EQ(w.cursorSpeed, 1.0f) << "released: back to 1 at once";
    for (int32_t i = 0; i < 400; ++i)
        Frame({GAME_BUTTON_RIGHT});
    EXPECT_FLOAT_EQ(w.cursorScreenX, 1920.0f);
    for (int32_t i = 0; i < 400; ++i)
        Frame({GAME_BUTTON_DOWN});
    EXPECT_FLOAT_EQ(w.cursorScreenY, 1080.0f);
    // Hidden UI: the cursor does not move and the menu keys wait.
    Scene::ClubRoom::GetClubRoomHideState().state = 0;
    const float x = w.cursorScreenX;
    // The pointer stands at the right edge, so left is a direction in which it could move if the
    // UI were shown.
    Frame({GAME_BUTTON_LEFT});
    EXPECT_FLOAT_EQ(w.cursorScreenX, x);
    Press(GAME_BUTTON_B);
    EXPECT_TRUE(questions.opened.empty());
    Scene::ClubRoom::GetClubRoomHideState().state = 2;
}

TEST_F(ClubRoomEditModeTest, NorthDeletesThePieceUnderTheCursor)
{
    SaveRoom({P::Make(250, 0, 0, 0, 1 | 4), P::Make(10, 0, 5, 5, 1)});
    w.EnterRoom(1, 0);
    Frame();
    // The pointer is set from the cell and then moved 67.5 down; the two fatal checks make sure
    // that the cell read back from it is still (5, 5) before anything is deleted.
    w.SetPointerToCell(5, 5);
    w.cursorScreenY += 67.5f;
    Frame();
    ASSERT_EQ(w.cellCursor.a, 5);
    ASSERT_EQ(w.cellCursor.b, 5);
    // The index in the floor list, which is the stool's place in the words given to SaveRoom.
    EXPECT_EQ(w.objectUnderCursor, 1);
    Press(GAME_BUTTON_Y);
    EXPECT_FALSE(w.floorList.IsUsed(1));
    EXPECT_EQ(w.unsavedChanges, 1);
}

// The room switch: the loading fade, then (once no save runs) the selected room's layout and
// characters, their files, and the fade back to the start; the room entered is said.
TEST_F(ClubRoomEditModeTest, SwitchingRoomsWaitsForASaveThenShowsTheSelectedRoomAndComesBackToTheStart)
{
    SaveRoom({});
    ClubRoomLayout other = ClubRoomLayout::Empty();
    other.inUse = 1;
    other.wall[0] = P::Make(250, 2, 8, 0, 1 | 4);
    other.floor[0] = P::Make(250, 0, 0, 0, 1 | 4);
    other.floor[1] = P::Make(10, 0, 5, 5, 1);
    other.bgmId = 7;
    WriteRoomSlot(Live(), 1, other);
    w.EnterRoom(1, 0);
    Frame();
    ASSERT_EQ(w.floorList.GetUsedCount(), 0) << "room 0 is empty";

    // The switch takes its target from the selection, so this must be set before the state is
    // entered.
    GetClubRoomSelection().currentRoom = 1;
    g_saving = true;
    w.ChangeState(W::kStateSwitch);
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(w.editState, W::kStateSwitch) << "a running save holds the switch";
    EXPECT_EQ(w.floorList.GetUsedCount(), 0);
    g_saving = false;
    // Captured only from here on, so the text searched below comes from the frames after the save
    // has ended.
    testing::internal::CaptureStderr();
    // The start state can pass on to the floor state within a frame, so either one ends the loop;
    // the limit of ten frames keeps a stuck switch from hanging the test.
    for (int32_t i = 0; i < 10 && w.editState != W::kStateStart && w.editState != W::kStateFloor; ++i)
        Frame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(w.editState == W::kStateStart || w.editState == W::kStateFloor) << w.editState;
    EXPECT_EQ(w.floorList.GetUsedCount(), 2) << "room 1's door mat and stool";
    EXPECT_EQ(w.bgmId, 7);
    EXPECT_EQ(w.unsavedChanges, 0);
    EXPECT_NE(err.find("clubroom: room 1 entered (2 pieces"), std::string::npos) << err;
}

} // namespace
