// The club-room characters in a fixture room: the manager's slots and queries, the action
// lottery, wandering, furniture use and poses, the path search and walking, the room's
// edges, speech records and the member avatars moving their characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TZSrc/ClubRoom/CLobbyAvt.h"
#include "ClubRoomCharacterFixture.h"
#include "HeadlessMenuPad.h"

namespace {

// An empty class, so that these tests form a suite of their own while the pad tests build on the
// same base.
class ClubRoomCharacterTest : public ClubRoomCharacterTestBase {};

TEST_F(ClubRoomCharacterTest, ManagerFillsSlotsAppendsAndAnswersItsQueries)
{
    CClubRoomCharacter* placed = Add(kAmber, 2, 5, 5);
    ASSERT_NE(placed, nullptr);
    // A character put into the slot it asked for leaves the count alone; only an appended one
    // raises it.
    EXPECT_EQ(manager->GetCount(), 0);
    EXPECT_EQ(manager->GetCharacter(2), placed);
    // Slot 9 is not taken as asked: the character is appended at index 0, the count so far, and
    // the count becomes 1.
    CClubRoomCharacter* appended = Add(kBasil, 9, 8, 8);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(manager->GetCharacter(0), appended);
    EXPECT_EQ(manager->GetCount(), 1);
    EXPECT_EQ(manager->GetCharacter(5), nullptr);
    EXPECT_EQ(manager->GetCharacter(-1), nullptr);

    // The third argument is the character that asks, and its own cell does not count as taken for
    // it.
    EXPECT_TRUE(manager->IsCellTaken(5, 5, appended));
    EXPECT_FALSE(manager->IsCellTaken(5, 5, placed));
    placed->highlighted = 1;
    int32_t slot = -1;
    EXPECT_EQ(manager->FindHighlighted(&slot), placed);
    EXPECT_EQ(slot, 2);
    // Furniture is claimed by kind and index together, here kind 0 and index 7. The character with
    // the asking id is left out, so amber does not find its own claim in the way.
    placed->furnitureCandidate = 7;
    EXPECT_TRUE(manager->IsFurnitureTaken(kBasil, 0, 7));
    EXPECT_FALSE(manager->IsFurnitureTaken(kAmber, 0, 7));
    EXPECT_FALSE(manager->IsFurnitureTaken(kBasil, 1, 7));

    // The chosen character gets mode 1 and the others 3. Switching the pad off turns 1 into 2 and
    // keeps the choice, so switching it on again brings back 1.
    manager->SetControlledCharacter(2);
    EXPECT_EQ(placed->controlMode, 1);
    EXPECT_EQ(appended->controlMode, 3);
    manager->SetPadControlEnabled(false);
    EXPECT_EQ(placed->controlMode, 2);
    manager->SetPadControlEnabled(true);
    EXPECT_EQ(placed->controlMode, 1);

    manager->RemoveCharacter(2);
    EXPECT_EQ(manager->GetCharacter(2), nullptr);
    manager->RemoveAllCharacters();
    EXPECT_EQ(manager->GetCount(), 0);
    EXPECT_EQ(manager->GetCharacter(0), nullptr);
}

TEST_F(ClubRoomCharacterTest, OneManagerAtATimeIsTheInstance)
{
    // The second manager neither replaces the first nor moves up when the first is released: the
    // instance becomes null although the second still exists. TearDown releases the first manager
    // once more, so Release has to accept a repeated call.
    CClubRoomCharacterManager second;
    EXPECT_EQ(CClubRoomCharacterManager::GetInstance(), manager.get());
    manager->Release();
    EXPECT_EQ(CClubRoomCharacterManager::GetInstance(), nullptr);
}

TEST_F(ClubRoomCharacterTest, ACharacterWithoutAValidRowIsNeitherUpdatedNorDrawn)
{
    // Add still returns a character for these ids; it is HasCharacter that tells them apart.
    for (const int32_t id : {127, 200, 60 /* a row the table has not filled */}) {
        CClubRoomCharacter* c = Add(id, 0, 5, 5);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_FALSE(c->HasCharacter()) << id;
        // The timer counts up when a character is updated, so a 0 that stays 0 shows that the
        // manager passed this one over.
        c->actionTimer = 0;
        manager->Update();
        EXPECT_EQ(c->actionTimer, 0) << id;
        manager->RemoveCharacter(0);
    }
    CClubRoomCharacter* c = Add(kAmber, 0, 5, 5);
    EXPECT_TRUE(c->HasCharacter());
}

TEST_F(ClubRoomCharacterTest, StartSetsTheTableAndTheFirstLotteryComesWithin45Frames)
{
    Settings(R"({"IDLE": "1", "MOVE": "1"})", R"({"Min": "3.0", "Max": "5.0"})");
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), seed);
        CClubRoomCharacter* c = Add(kAmber, 0, 5, 5);
        EXPECT_EQ(c->state, 0);
        EXPECT_EQ(c->actionIndex, 0);
        EXPECT_GE(c->actionInterval, 180);
        EXPECT_LE(c->actionInterval, 300);
        // The timer starts at most 45 frames short of the interval, counts up to it and goes back
        // to 0 when the lottery runs. With an interval of 200 it starts at 155 or later.
        EXPECT_GE(c->actionTimer, c->actionInterval - 45);
        EXPECT_EQ(c->visible, 1);
        EXPECT_EQ(c->externalWalkFrames, -1);
        int32_t frames = 0;
        // The limit of 100 only ends the loop if the timer never returns to 0.
        while (c->actionTimer != 0 && frames < 100) {
            c->Update();
            ++frames;
        }
        // 46 frames are the 45 still to run plus the one that sets the timer back to 0.
        EXPECT_LE(frames, 46) << seed;
        manager->RemoveCharacter(0);
    }
}

TEST_F(ClubRoomCharacterTest, ReactionAndMonologueAreRedrawnWhileSomeoneSpeaks)
{
    // Idle has 1 part in 101, so nearly every draw is a reaction or a monologue and has to be
    // drawn again while the other character speaks.
    Settings(R"({"IDLE": "1", "REACTION": "50", "MONOLOGUE": "50"})");
    CClubRoomCharacter* speaker = Add(kAmber, 0, 3, 3);
    CClubRoomCharacter* c = Add(kBasil, 1, 10, 10);
    speaker->StartMonologue();
    ASSERT_TRUE(manager->IsAnyoneSpeaking());
    // Whatever the draws, nobody starts a second line: the character ends idle, even when
    // every one of the sixteen redraws came up 4 or 5.
    for (int32_t i = 0; i < 40; ++i) {
        c->RunLottery();
        EXPECT_EQ(c->state, 0) << i;
    }
    speaker->CloseSpeech();
    bool used = false;
    for (int32_t i = 0; i < 40 && !used; ++i) {
        c->RunLottery();
        used = c->state != 0;
        // Back to idle by force, so that the next draw starts from the same state.
        c->SetState(0, true);
    }
    EXPECT_TRUE(used) << "with nobody speaking the lottery takes 4 and 5";
}

TEST_F(ClubRoomCharacterTest, AWanderDrawnWhileWanderingKeepsTheCharacterWhereItArrived)
{
    Settings(R"({"MOVE": "1"})");
    CClubRoomCharacter* c = Add(kAmber, 0, 8, 8);
    c->SetState(3, false);
    ASSERT_EQ(c->state, 3);
    // The character has arrived once the step cell is the destination, no path is left and it
    // stands within 2 pixels of the step target on both axes. StepAlongPath is called directly
    // because Update would take the character out of state 3 on arrival.
    for (int32_t i = 0; i < 400 && !(c->stepCellX == c->destCellX && c->stepCellY == c->destCellY && c->path.empty() &&
                                       std::abs(c->x - c->stepTargetX) <= 2 && std::abs(c->y - c->stepTargetY) <= 2);
         ++i)
        c->StepAlongPath();
    const int32_t x = c->x, y = c->y;
    // An unforced request for the state the character is already in does nothing, so no new
    // destination is picked and it stays in place.
    c->SetState(3, false);
    EXPECT_EQ(c->x, x);
    EXPECT_EQ(c->y, y);
    EXPECT_EQ(c->state, 3);
}

TEST_F(ClubRoomCharacterTest, ForcedIdleRestartsEvenInTheIdleState)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 5, 5);
    // A path and a step cell are set by hand so that there is something for the forced restart to
    // clear.
    c->path = {PackCell(5, 6), PackCell(5, 7)};
    c->stepCellX = 5;
    c->stepCellY = 6;
    c->SetState(0, false);
    EXPECT_EQ(c->path.size(), 2u) << "a request for the current state does nothing";
    c->SetState(0, true);
    EXPECT_TRUE(c->path.empty());
    // -1 in both coordinates means that no step is under way.
    EXPECT_EQ(c->stepCellX, -1);
    EXPECT_EQ(c->stepCellY, -1);
    c->RestartIdle();
    // With the timer already at the interval, the next lottery is due without a further wait.
    EXPECT_EQ(c->actionTimer, c->actionInterval);
}

// A floor piece of the test catalogue's kind: a 2 x 2 chair whose reaction seats the
// character with pose "110_b" (index 6).
class ClubRoomFurnitureUseTest : public ClubRoomCharacterTest {
protected:
    void SetUp() override
    {
        // The base SetUp resets the master data, so the reactions and the catalogue can only be
        // loaded after it.
        ClubRoomCharacterTest::SetUp();
        ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
        // Index 4 is the reaction key that the catalogue item carries; this is how the chair finds
        // its pose.
        data.LoadReactionFurnitures(R"({"FurnitureList": [
            {"Index": "4", "ID": "chair", "Anim": "110_b", "AnimOffsetX": "6", "AnimOffsetY": "-10",
             "AnimOffsetReverseX": "-6", "AnimOffsetReverseY": "-12", "IsAnimReverse": "0", "SE": "0"}]})");
        data.LoadCatalogueBytes(Catalogue().data(), Catalogue().size(), nullptr);
        // Characters are given the address of this array and point into it, as targetObject does,
        // so the vector must not grow once SetUp is over.
        objects.reserve(4);
        for (int32_t i = 0; i < 4; ++i)
            objects.emplace_back(room);
        // The chair is object 1. The tests name it by that index in furnitureCandidate, in the
        // pair {0, 1} of edited pieces and in OnFurnitureRemoved.
        CLobbyObject& chair = objects[1];
        chair.category = 0;
        chair.SetFurnitureId(39);
        chair.sizeType = 3;
        chair.SetCellX(8, 8);
        chair.SetCellY(8, 8);
        chair.SetInUse(1);
        chair.UpdateUseCells(8, 8);
        chair.UpdateDepth();
        // The chair's own four cells are closed, so paths have to lead round it.
        room.Block(8, 8, 2, 2);
    }
    // A catalogue of one floor piece (id 39, size type 3, reaction key 4).
    static const std::vector<uint8_t>& Catalogue()
    {
        // Built once and kept for the whole run, so the pointer passed to LoadCatalogueBytes stays
        // valid after SetUp returns.
        static const std::vector<uint8_t> bytes = [] {
            // 64 + 96 + 80 + 32 = 272 zero bytes. The item starts at 160 and its 8-byte name fills
            // 240 to 247; the zeros behind it end the string.
            std::vector<uint8_t> b(64 + 6 * 16 + 80 + 32, 0);
            // Writes the lowest byte first: 160 becomes A0 00 00 00.
            auto put32 = [&](size_t at, uint32_t v) {
                for (int i = 0; i < 4; ++i)
                    b[at + size_t(i)] = uint8_t(v >> (8 * i));
            };
            put32(32, 64);
            // This is 160, the same offset as item below, and the two have to change together.
            put32(48, 64 + 96);
            put32(56, 1);
            put32(64 + 8, 1); // category 0: one item from 0
            const size_t item = 64 + 96;
            b[item] = 39;
            put32(item + 48, 3);
            put32(item + 52, 4);
            std::memcpy(&b[item + 80], "CR_Chair", 8);
            return b;
        }();
        return bytes;
    }
    std::vector<CLobbyObject> objects;
};

TEST_F(ClubRoomFurnitureUseTest, AChairIsSatOnOnlyWhenALaterFourFindsTheCharacterOnItsUseCell)
{
    // In front of the chair: the walk keeps clear of its hit box.
    CClubRoomCharacter* c = Add(kAmber, 0, 9, 14);
    c->SetFloorObjects(objects.data(), int32_t(objects.size()));
    // State 4 asks for a reaction. Away from the chair's use cell it turns into a walk there,
    // state 3, and the chair is remembered as the candidate.
    c->SetState(4, false);
    ASSERT_EQ(c->state, 3) << "the character walks to the chair's use cell";
    ASSERT_EQ(c->furnitureCandidate, 1);
    // The idle-only lottery runs once the character arrives: it stands on the use cell.
    for (int32_t i = 0; i < 600 && c->state == 3; ++i)
        c->Update();
    EXPECT_EQ(c->state, 0) << "arriving does not sit";
    // During the walk and on arrival the chair is only a candidate; targetObject is set when the
    // character sits down.
    EXPECT_EQ(c->targetObject, nullptr);
    EXPECT_EQ(c->cellX, c->destCellX);
    EXPECT_EQ(c->cellY, c->destCellY);
    const int32_t standX = c->x, standY = c->y;
    // The same request now finds the character on the use cell, so it goes into the pose, state 8.
    c->SetState(4, false);
    EXPECT_EQ(c->state, 8);
    EXPECT_EQ(c->targetObject, &objects[1]);
    EXPECT_EQ(c->actionIndex, 6);
    EXPECT_EQ(c->noShadow, 1);
    // The pose shifts the character by the reaction's offsets, so the standing place is kept for
    // the way back.
    EXPECT_FLOAT_EQ(c->poseSavedX, float(standX));
    EXPECT_FLOAT_EQ(c->poseSavedY, float(standY));
    EXPECT_TRUE(c->IsInPose());
    // A smaller depth lies further in front.
    EXPECT_FLOAT_EQ(c->depth, objects[1].depth - 0.00001f) << "just in front of the chair";

    // Leaving the pose puts the character back, then asks the room for a free cell.
    c->SetState(0, false);
    EXPECT_EQ(c->x, standX);
    EXPECT_EQ(c->y, standY);
    // The saved place may no longer be free when the pose ends, so the room is asked once to
    // relocate the character.
    EXPECT_EQ(room.relocations, 1);
    EXPECT_FALSE(c->IsInPose());
    EXPECT_EQ(c->targetObject, nullptr);
    EXPECT_FLOAT_EQ(c->depthOffset, -20.0f);
}

TEST_F(ClubRoomFurnitureUseTest, AMonologueFromAPoseReturnsToStanding)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 3, 3);
    c->SetFloorObjects(objects.data(), int32_t(objects.size()));
    // Placing the character on the use cell and naming the chair by hand leaves out the walk, so
    // UseFurniture succeeds at once.
    const LobbyCell use = objects[1].useCells[0];
    c->PlaceAtCell(use.a, use.b);
    c->furnitureCandidate = 1;
    c->furnitureTarget = 1;
    ASSERT_TRUE(c->UseFurniture());
    ASSERT_EQ(c->state, 8);
    c->StartMonologue();
    EXPECT_EQ(c->state, 5);
    // Leaving the pose also drops its action: index 6 gives way to 0, the standing one, before the
    // line is spoken.
    EXPECT_EQ(c->actionIndex, 0);
    EXPECT_TRUE(c->IsSpeaking());
    EXPECT_FALSE(c->IsInPose());
}

TEST_F(ClubRoomFurnitureUseTest, AnEditedOrTakenPieceIsNotChosen)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 3, 3);
    c->SetFloorObjects(objects.data(), int32_t(objects.size()));
    uint32_t cell = 0;
    EXPECT_EQ(c->FindFurniture(&cell), &objects[1]);
    // Kind 0, index 1: the chair is being edited, so the search passes over it.
    room.edited.insert({0, 1});
    EXPECT_EQ(c->FindFurniture(&cell), nullptr);
    room.edited.clear();
    CClubRoomCharacter* other = Add(kBasil, 1, 12, 12);
    other->furnitureCandidate = 1;
    // Without a claim of its own, the null result for this character can only come from the other
    // one's claim.
    c->furnitureCandidate = -1;
    EXPECT_EQ(c->FindFurniture(&cell), nullptr);
    // Here the index comes first and the kind second, the reverse of the pairs in room.edited.
    // Both characters are told, and the one that had claimed the chair loses its candidate.
    c->OnFurnitureRemoved(1, 0);
    other->OnFurnitureRemoved(1, 0);
    EXPECT_EQ(other->furnitureCandidate, -1);
}

// The lottery's choices and the cells walked to, for two seeds: the same seed gives the same
// room life.
TEST_F(ClubRoomCharacterTest, LotteryAndWalkSequenceForTwoSeeds)
{
    Settings(R"({"IDLE": "30", "CONFIDENCE": "10", "JOYFUL": "10", "MOVE": "50"})");
    struct Case {
        uint32_t seed;
        std::vector<int32_t> states;
    };
    auto run = [&](uint32_t seed) {
        // Seeded before Add, because a starting character already draws its interval and timer
        // from this stream.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), seed);
        CClubRoomCharacter* c = Add(kAmber, 0, 8, 8);
        std::vector<int32_t> seen;
        for (int32_t i = 0; i < 8; ++i) {
            c->RunLottery();
            seen.push_back(c->state);
            // Packs a cell into one number: (10, 7) becomes 1007. Coordinates stay below 100, so
            // dividing by 100 and taking the remainder gives both back.
            seen.push_back(c->state == 3 ? c->destCellX * 100 + c->destCellY : 0);
            // Nothing steps the character between draws, so every destination is measured from
            // cell (8, 8).
            c->SetState(0, true);
        }
        manager->RemoveCharacter(0);
        return seen;
    };
    for (const uint32_t seed : {11u, 12u}) {
        const std::vector<int32_t> first = run(seed);
        EXPECT_EQ(run(seed), first) << seed;
        for (size_t i = 0; i < first.size(); i += 2) {
            EXPECT_TRUE(first[i] >= 0 && first[i] <= 3) << seed;
            if (first[i] == 3) {
                const int32_t dx = first[i + 1] / 100, dy = first[i + 1] % 100;
                const int32_t distance = std::abs(dx - 8) + std::abs(dy - 8);
                // 2 and 6 are the MoveRange limits that Settings passes by default. Cell (10, 7)
                // is 2 + 1 = 3 away from (8, 8).
                EXPECT_GE(distance, 2);
                EXPECT_LE(distance, 6);
            }
        }
    }
    // Equal runs for equal seeds would also come from a lottery that ignored the seed; this rules
    // that out.
    EXPECT_NE(run(11), run(12));
}

// ---- Movement ---------------------------------------------------------------------------------

TEST_F(ClubRoomCharacterTest, CellsAndPixelsMapBackAndForth)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 1, 1);
    // Six values of a and four of b in three views make 72 placements, the room's four corners
    // among them.
    for (const int32_t kind : {0, 1, 2})
        for (int32_t a = 1; a <= 16; a += 3)
            for (int32_t b = 1; b <= 16; b += 5) {
                room.viewKind = kind;
                c->PlaceAtCell(a, b);
                EXPECT_EQ(c->cellX, a) << kind << " " << a << " " << b;
                EXPECT_EQ(c->cellY, b) << kind << " " << a << " " << b;
            }
}

TEST_F(ClubRoomCharacterTest, APathStartsAtTheCurrentCellAndWalkingTheOwnCellIdles)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 4, 4);
    c->x += 5; // off the centre of its cell
    // x was changed directly, so the cell has to be worked out again; 5 pixels do not yet leave
    // cell 4.
    c->UpdateCell();
    ASSERT_EQ(c->cellX, 4);
    c->destCellX = 4;
    c->destCellY = 7;
    // The distance still to go, in cells: 7 - 4 = 3.
    c->pathRemaining = 3;
    ASSERT_TRUE(c->FindPath(PackCell(4, 7)));
    ASSERT_FALSE(c->path.empty());
    EXPECT_EQ(c->path.front(), PackCell(4, 4));
    EXPECT_EQ(c->path.back(), PackCell(4, 7));
    c->NextPathStep();
    EXPECT_EQ(c->stepCellX, 4);
    EXPECT_EQ(c->stepCellY, 4);
    EXPECT_NE(c->stepTargetX, c->x) << "the first step walks to the cell's centre";

    // State 3 is forced first, so the idle state below is the work of WalkTo.
    c->SetState(3, true);
    c->WalkTo(4, 4);
    EXPECT_EQ(c->state, 0);
    EXPECT_TRUE(c->path.empty());
}

TEST_F(ClubRoomCharacterTest, ACornerToCornerPathStaysWithinTheSearchLimit)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 1, 1);
    c->destCellX = 16;
    c->destCellY = 16;
    c->pathRemaining = 30;
    ASSERT_TRUE(c->FindPath(PackCell(16, 16)));
    EXPECT_LE(c->closedNodes.size(), 128u);
    // 15 steps along each axis and the starting cell: 15 + 15 + 1 = 31.
    EXPECT_EQ(c->path.size(), 31u);
    // Neighbouring cells differ by one on a single axis, so the path holds no diagonal step and no
    // repeated cell.
    for (size_t i = 1; i < c->path.size(); ++i)
        EXPECT_EQ(std::abs(PackedCellX(c->path[i]) - PackedCellX(c->path[i - 1])) +
                      std::abs(PackedCellY(c->path[i]) - PackedCellY(c->path[i - 1])),
                  1);
    // A wall across the room: more than 128 cells on this side, the search gives up.
    room.Block(1, 12, 16, 1);
    // The closed row b = 12 leaves 11 x 16 = 176 cells that can be reached from (1, 1), more than
    // the search may close.
    c->PlaceAtCell(1, 1);
    c->pathRemaining = 30;
    EXPECT_FALSE(c->FindPath(PackCell(1, 16)));
}

TEST_F(ClubRoomCharacterTest, AStepCellBlockedWhileWalkingEndsTheWalk)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 4, 4);
    c->SetState(3, true);
    c->WalkTo(4, 8);
    ASSERT_EQ(c->state, 3);
    c->StepAlongPath(); // to the own cell's centre
    // Goes on until the character heads for a cell off its starting row; that cell is then closed
    // under way.
    while (c->stepCellY == 4)
        c->StepAlongPath();
    room.blocked.insert({c->stepCellX, c->stepCellY});
    c->StepAlongPath();
    EXPECT_EQ(c->state, 0);
}

TEST_F(ClubRoomCharacterTest, AWandererTouchingTheRoomEdgeIdles)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 1, 8);
    c->SetState(3, true);
    // Written directly, so the test does not depend on whether the forced wander found somewhere
    // to go.
    c->state = 3;
    // Far past the upper-left edge.
    c->x = 100;
    c->y = 120;
    c->ClampToRoom();
    EXPECT_EQ(c->state, 0);
    // A member's character is placed by the room logic and never pulled in.
    c->state = 11;
    c->x = 100;
    c->y = 120;
    c->ClampToRoom();
    EXPECT_EQ(c->x, 100);
    EXPECT_EQ(c->y, 120);
}

TEST_F(ClubRoomCharacterTest, ADepthFollowsTheFootLineAndTheHighlight)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 6, 6);
    c->y = 300;
    c->UpdateDepth(false);
    // With y = 300 the inner sum is 344, so the depth is (20000 - 10000 - 344) / 40000 = 0.2414. A
    // larger y gives a smaller depth, which puts characters lower on the screen in front.
    EXPECT_FLOAT_EQ(c->depth, (-10000.0f - (-20.0f + 64.0f + 300.0f) + 20000.0f) / 40000.0f);
    c->highlighted = 1;
    c->UpdateDepth(false);
    // The highlight's shift is as large as 2.4 pixels of y in the formula above, since 0.00006 x
    // 40000 = 2.4.
    EXPECT_FLOAT_EQ(c->depthJitter, -0.00006f);
}

// ---- Speech -----------------------------------------------------------------------------------

TEST_F(ClubRoomCharacterTest, SpeechWithoutAnEmoteShowsOnlyTheBalloonAndAFurnitureLineTakesItsNumber)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 6, 6);
    ClubRoomEmoteVoice entry;
    std::snprintf(entry.furnitureId, sizeof entry.furnitureId, "FURNITURE_F_039");
    std::snprintf(entry.localizeId, sizeof entry.localizeId, "Bushitu_Funiture_amb_07");
    std::snprintf(entry.emoteId, sizeof entry.emoteId, "no_such_action");
    std::snprintf(entry.voiceId, sizeof entry.voiceId, "_v07");
    c->SetEmotes({entry});
    c->Speak(0, 3, nullptr);
    EXPECT_TRUE(c->IsSpeaking());
    EXPECT_EQ(c->actionIndex, 0) << "no entry has this monologue: no action";
    char id[64];
    c->MakeSpeechTextId(id, sizeof id);
    // The number is padded to two digits and the name part is the row's second code, amb.
    EXPECT_STREQ(id, "Bushitu_Monologue_amb_03");

    // The entry is taken from the character's own list. The number 0 passed here gives way to the
    // 7 that the entry's ids end in.
    c->Speak(1, 0, &c->emotes[0]);
    EXPECT_EQ(c->speech->number, 7);
    // 12 lies just past the action table, whose last index is 11, and marks an action started by
    // name.
    EXPECT_EQ(c->actionIndex, 12) << "the entry's emote is started (an action no list has keeps the old)";
    c->MakeSpeechTextId(id, sizeof id);
    EXPECT_STREQ(id, "Bushitu_Funiture_amb_07");

    c->CloseSpeech();
    EXPECT_FALSE(c->IsSpeaking());
    EXPECT_EQ(c->speech->counter, c->actionInterval);
}

TEST_F(ClubRoomCharacterTest, PlayActionIndexTakesTheTableOnly)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 6, 6);
    c->PlayActionIndex(2);
    EXPECT_EQ(c->actionIndex, 2);
    // 12 and -1 are outside the table, and both leave the running action as it was.
    c->PlayActionIndex(12);
    c->PlayActionIndex(-1);
    EXPECT_EQ(c->actionIndex, 2);
    EXPECT_STREQ(CClubRoomCharacter::GetActionName(4), "002A_oneshot");
    EXPECT_EQ(CClubRoomCharacter::FindActionIndex("121_b"), 11);
}

// ---- Member avatars move their characters -----------------------------------------------------

TEST_F(ClubRoomCharacterTest, AMemberAvatarMovesItsCharacterUnlessInactive)
{
    CClubRoomCharacter* c = Add(kAmber, 1, 6, 6);
    CLobbyAvtOthers avatar;
    avatar.SetPosition(600, 400);
    // Reset keeps the position set before it, as the check for 600 shows; the slot and the targets
    // are set after it.
    avatar.Reset();
    avatar.SetCharacterSlot(1);
    avatar.SetTargetX(640);
    avatar.SetTargetY(400);
    const int32_t x = c->x, y = c->y;
    // An avatar that is not active returns 0 and moves neither itself nor its character.
    EXPECT_EQ(avatar.Update(0), 0);
    EXPECT_EQ(c->x, x);
    EXPECT_EQ(c->y, y);
    EXPECT_EQ(avatar.x, 600);

    avatar.Activate();
    EXPECT_EQ(avatar.Update(0), 1);
    // The target is 40 pixels away and the avatar covers 4 of them in one update. The character
    // gets the same place and the walking action.
    EXPECT_EQ(avatar.x, 604);
    EXPECT_EQ(c->x, 604);
    EXPECT_EQ(c->y, 400);
    EXPECT_EQ(c->actionIndex, 2);

    // With skipMove the avatar stays but still gives the character its place.
    c->x = 0;
    avatar.Update(1);
    EXPECT_EQ(avatar.x, 604);
    EXPECT_EQ(c->x, 604);
    EXPECT_EQ(c->actionIndex, 0);

    // A character walking in from outside leads its avatar.
    c->state = 12;
    c->x = 500;
    c->y = 420;
    avatar.Update(0);
    EXPECT_EQ(avatar.x, 500);
    // The target follows as well; otherwise the avatar would set off for its old target on a later
    // update.
    EXPECT_EQ(avatar.targetX, 500);
    EXPECT_EQ(avatar.targetY, 420);
}

} // namespace

// ---- The pad walk and carrying --------------------------------------------------------------

namespace {

class ClubRoomPadTest : public ClubRoomCharacterTestBase {
protected:
    // On the upper-left edge of view kind 1: y + trunc(0.47 x) = 397 - 8.
    static bool InsideUpperLeft(const CClubRoomCharacter& c) { return c.y + int32_t(0.47f * float(c.x)) >= 389; }
    // The pad frame runs between Hold and Update, so that the character reads the new buttons. An
    // empty list means that nothing is held.
    void Step(CClubRoomCharacter& c, std::initializer_list<int32_t> buttons)
    {
        pad.Hold(buttons);
        pad.Frame();
        c.Update();
    }
    HeadlessMenuPad pad;
};

TEST_F(ClubRoomPadTest, UpAndLeftWalkBothAxesAndTheUpperLeftEdgeSlidesALeftWalk)
{
    CClubRoomCharacter* c = Add(kAmber, 0, 8, 8);
    // Mode 1 is the one SetControlledCharacter gives to the character the pad moves.
    c->controlMode = 1;
    c->x = 600;
    c->y = 350;
    Step(*c, {GAME_BUTTON_UP, GAME_BUTTON_LEFT});
    EXPECT_EQ(c->state, CClubRoomCharacter::kPadWalk);
    // Both axes move a full 3 pixels on a diagonal.
    EXPECT_EQ(c->x, 597);
    EXPECT_EQ(c->y, 347);
    EXPECT_EQ(c->facingLeft, 1);
    EXPECT_EQ(c->moving, 1);
    EXPECT_EQ(c->actionIndex, 2) << "walking";

    // Along the edge: left alone keeps going left while the edge lets the character down.
    c->x = 300;
    c->y = 248;
    ASSERT_TRUE(InsideUpperLeft(*c));
    Step(*c, {GAME_BUTTON_LEFT});
    EXPECT_EQ(c->x, 297);
    // At x = 297 the slope term is 139, so y has to be at least 389 - 139 = 250; the character is
    // pushed down 2 pixels instead of being stopped.
    EXPECT_EQ(c->y, 250);
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t x = c->x, y = c->y;
        Step(*c, {GAME_BUTTON_LEFT});
        EXPECT_LT(c->x, x);
        EXPECT_GE(c->y, y);
        EXPECT_TRUE(InsideUpperLeft(*c));
    }
    // Up and left into the edge never crosses it.
    for (int32_t i = 0; i < 5; ++i) {
        Step(*c, {GAME_BUTTON_UP, GAME_BUTTON_LEFT});
        EXPECT_TRUE(InsideUpperLeft(*c)) << i;
    }
    Step(*c, {});
    EXPECT_EQ(c->moving, 0);
    EXPECT_EQ(c->actionIndex, 0) << "standing";
}

TEST_F(ClubRoomPadTest, ACarriedCharacterStopsAtTheRoomsCellsAndTheFirstFrameIgnoresTheDrop)
{
    struct Case {
        int32_t a, b, button, wantA, wantB;
    };
    // Up and down change a, left and right change b. The cases cover the four edges, two moves
    // that end on an edge cell and one in the open.
    const Case cases[] = {
        {1, 8, GAME_BUTTON_UP, 1, 8},     {2, 8, GAME_BUTTON_UP, 1, 8},      {8, 16, GAME_BUTTON_RIGHT, 8, 16},
        {8, 15, GAME_BUTTON_RIGHT, 8, 16}, {16, 8, GAME_BUTTON_DOWN, 16, 8}, {8, 1, GAME_BUTTON_LEFT, 8, 1},
        {8, 8, GAME_BUTTON_DOWN, 9, 8},
    };
    CClubRoomCharacter* c = Add(kAmber, 0, 8, 8);
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.a << "," << k.b << " button " << k.button);
        // The previous case ends with the character still carried, so it is put down before it is
        // placed again.
        c->SetState(0, true);
        c->PlaceAtCell(k.a, k.b);
        ClubRoomCellCursor cursor;
        room.sounds.clear();
        c->PickUp(&cursor);
        EXPECT_EQ(c->state, CClubRoomCharacter::kCarried);
        EXPECT_EQ(cursor.shown, 1);
        pad.Hold({k.button});
        pad.Frame();
        c->UpdateCarried();
        EXPECT_EQ(c->cellX, k.wantA);
        EXPECT_EQ(c->cellY, k.wantB);
        EXPECT_EQ(cursor.a, k.wantA);
        EXPECT_EQ(cursor.b, k.wantB);
        const bool moved = k.wantA != k.a || k.wantB != k.b;
        // The list was cleared before the pick-up, so this also shows that picking up makes no
        // sound, and that a move stopped by the edge is silent.
        EXPECT_EQ(room.sounds, moved ? std::vector<int32_t>{501} : std::vector<int32_t>{});
        // A frame with nothing held, so the next case's button counts as newly pressed.
        pad.Release();
        pad.Frame();
    }

    // The drop pressed on the frame of the pick-up is not taken.
    ClubRoomCellCursor cursor;
    room.sounds.clear();
    c->PickUp(&cursor);
    pad.Hold({GAME_BUTTON_B});
    pad.Frame();
    // Makes sure the press really arrived; without it the character would stay carried for lack of
    // input and the check below would prove nothing.
    ASSERT_TRUE(IsKeyTrigger(GAME_MENU_PAD, 3, "") || IsKeyTrigger(GAME_MENU_PAD, 2, ""));
    c->UpdateCarried();
    EXPECT_EQ(c->state, CClubRoomCharacter::kCarried);
    pad.Release();
    pad.Frame();
    // This update uses up the frame after the pick-up on which a drop is ignored, so the next
    // press counts.
    c->UpdateCarried();
    pad.Hold({GAME_BUTTON_B});
    pad.Frame();
    // Compared with the count so far, because earlier carries may have ended in the loop above.
    const int32_t ended = room.carriesEnded;
    c->UpdateCarried();
    EXPECT_EQ(c->state, 0);
    EXPECT_EQ(room.carriesEnded, ended + 1);
    EXPECT_EQ(room.sounds, std::vector<int32_t>{500});
    EXPECT_EQ(c->furnitureCandidate, -1);
}

TEST(ClubRoomBalloon, KoreanTextSitsOnePixelLowerThanTheOtherCjkLanguages)
{
    for (const int32_t lines : {1, 2, 3, 4}) {
        const ClubRoomBalloonLayout korean = GetClubRoomBalloonLayout(3, lines);
        for (const int32_t other : {0, 2, 4}) {
            const ClubRoomBalloonLayout l = GetClubRoomBalloonLayout(other, lines);
            EXPECT_FLOAT_EQ(korean.textY, l.textY + 1.0f) << lines << " lines, language " << other;
            // Only the text moves; the window stays at the same height.
            EXPECT_FLOAT_EQ(korean.windowY, l.windowY);
        }
    }
    // The CJK balloon is the narrow one; the wide one takes the other languages, whose text
    // sits two pixels higher with four lines than with three.
    EXPECT_FLOAT_EQ(GetClubRoomBalloonLayout(0, 2).width, 380.0f);
    EXPECT_FLOAT_EQ(GetClubRoomBalloonLayout(0, 3).height, 174.0f);
    // With three lines the wide balloon is 200 high against 174 for the narrow one, and it grows
    // to 245 with five.
    EXPECT_FLOAT_EQ(GetClubRoomBalloonLayout(1, 3).height, 200.0f);
    EXPECT_FLOAT_EQ(GetClubRoomBalloonLayout(1, 3).textY, GetClubRoomBalloonLayout(1, 4).textY + 2.0f);
    EXPECT_FLOAT_EQ(GetClubRoomBalloonLayout(1, 5).height, 245.0f);
}

} // namespace
