/*
 * Gives the character tests a room, two known characters and a manager, without loading any files.
 * SetUp brings the shared tables and the random stream to a known state and creates the manager; a
 * test then calls Settings if it needs a lottery, and Add for each character. The characters get
 * the fixture room, which answers from its fields and only records what it is told to do, so a
 * test sets a field, runs a character and reads the outcome back. TearDown resets the shared
 * tables for the next test.
 */
#pragma once
// A fixture room for the club-room characters: a 16 x 16 floor whose blocked cells, edited
// pieces and phase the test sets, recording what the characters ask of it; a character
// table row for the test characters; seeded random stream 0.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/ClubRoomCharacterRoom.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "FakeObjectRoom.h"

class FixtureCharacterRoom : public FakeObjectRoom, public ClubRoomCharacterRoom {
public:
    int32_t GetRoomPhase() const override { return phase; }
    int32_t GetViewKind() const override { return viewKind; }
    int32_t GetRoomOriginY() const override { return originY; }
    bool IsWalkable(int32_t a, int32_t b) const override
    {
        // Cells run from 1 to 16 on both axes, so 0 and 17 count as blocked without being in the
        // set.
        return a >= 1 && a <= 16 && b >= 1 && b <= 16 && blocked.count({a, b}) == 0;
    }
    bool IsCellFree(int32_t a, int32_t b) const override { return IsWalkable(a, b); }
    bool IsObjectEdited(int32_t kind, int32_t index) const override { return edited.count({kind, index}) != 0; }
    bool IsWallPieceUsable(int32_t id) const override { return id == usableWallPiece; }
    void SetOwnAvatarPosition(int32_t x, int32_t y) override { avatar = {x, y}; }
    void MoveCursorTo(float x, float y) override { cursor = {x, y}; }
    void MoveCursorToCell(int32_t a, int32_t b) override { cursorCell = {a, b}; }
    void RelocateCharacter(CClubRoomCharacter&) override { ++relocations; }
    void EndCarry() override { ++carriesEnded; }
    void PlaySe(int32_t number) override { sounds.push_back(number); }
    bool IsMenuOpen() const override { return false; }

    // Blocks the cells of a rectangle.
    void Block(int32_t a, int32_t b, int32_t w, int32_t d)
    {
        // The far ends are excluded: Block(8, 8, 2, 2) takes cells 8 and 9 on each axis, four in
        // all.
        for (int32_t i = a; i < a + w; ++i)
            for (int32_t j = b; j < b + d; ++j)
                blocked.insert({i, j});
    }

    int32_t phase = 1;
    std::set<std::pair<int32_t, int32_t>> blocked;
    std::set<std::pair<int32_t, int32_t>> edited;
    std::pair<int32_t, int32_t> avatar{-1, -1};
    std::pair<float, float> cursor{-1.0f, -1.0f};
    std::pair<int32_t, int32_t> cursorCell{-1, -1};
    int32_t relocations = 0;
    int32_t carriesEnded = 0;
};

// Character rows 3 ("amber", second code "amb") and 4 ("basil", "bas").
inline void FillTestCharacterRows()
{
    CharaDataTable* table = GetCharaDataTable();
    table->ResetToBuiltIn();
    const char* codes[2][2] = {{"amber", "amb"}, {"basil", "bas"}};
    for (int32_t i = 0; i < 2; ++i) {
        CharaRecord& r = table->records[3 + i];
        std::snprintf(r.code, sizeof r.code, "%s", codes[i][0]);
        std::snprintf(r.upperCode, sizeof r.upperCode, "%s", codes[i][0]);
        std::snprintf(r.code2, sizeof r.code2, "%s", codes[i][1]);
        r.filled = 1;
        r.selectable = 1;
    }
    table->Init();
}

class ClubRoomCharacterTestBase : public ::testing::Test {
protected:
    static constexpr int32_t kAmber = 3;
    static constexpr int32_t kBasil = 4;

    void SetUp() override
    {
        QX_CRandom::GetInstance()->Init(4);
        // Seeding follows Init, so the draws of each test start from seed 1 whatever ran before
        // it.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 1);
        FillTestCharacterRows();
        ClubRoomMasterData::GetInstance().ResetForTests();
        manager = std::make_unique<CClubRoomCharacterManager>();
        // A new manager becomes the instance only while no other holds it, so this fails if an
        // earlier test left its manager registered.
        ASSERT_EQ(CClubRoomCharacterManager::GetInstance(), manager.get());
    }
    void TearDown() override
    {
        // Release gives up the instance, which the next SetUp needs free. The room is still alive
        // at this point; the characters were given its address.
        manager->Release();
        manager.reset();
        ClubRoomMasterData::GetInstance().ResetForTests();
        GetCharaDataTable()->ResetToBuiltIn();
        GetCharaDataTable()->Init();
    }
    void Settings(const char* lottery, const char* interval = R"({"Min": "1.0", "Max": "1.0"})",
                  const char* move = R"({"Min": "2", "Max": "6", "RunAnimThreshold": "5"})")
    {
        // The numbers are written as JSON strings. Intervals are in seconds and come out as 60
        // frames each: "3.0" to "5.0" gives 180 to 300 frames.
        std::string text = std::string(R"({"MoveRange": )") + move + R"(, "ActionLottery": )" + lottery +
                           R"(, "AutoActionInterval": )" + interval + "}";
        ClubRoomMasterData::GetInstance().LoadBaseSettings(text);
    }
    CClubRoomCharacter* Add(int32_t id, int32_t slot, int32_t a, int32_t b)
    {
        // The three -1 arguments take the place of file-buffer slots. The manager may store the
        // character in another slot than the one asked for, so tests work with the returned
        // pointer.
        CClubRoomCharacter* c = manager->AddCharacter(id, -1, -1, -1, slot, &room);
        if (c != nullptr)
            c->PlaceAtCell(a, b);
        return c;
    }
    // Runs the character's update n times (the action player has nothing to play).
    static void Frames(CClubRoomCharacter& c, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            c.Update();
    }

    FixtureCharacterRoom room;
    std::unique_ptr<CClubRoomCharacterManager> manager;
};
