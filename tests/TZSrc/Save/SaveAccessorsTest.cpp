/*
 * Checks the save manager's getters and setters against the one SystemData record they share. A
 * test typically writes a field or a word at a byte offset, calls the manager, and then reads the
 * record back or looks at what the fakes noted: key codes in keys.calls and unlocked achievements
 * in online.pushed. The record is initialised again before each test, so starting values such as
 * the balance are known. Rules with many inputs run as tables of cases. Values at and just past a
 * limit show whether a setter caps, refuses or ignores them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TZSrc/Save/SaveFakes.h"

namespace {

using save_test::CodeCall;
using save_test::SaveFixture;

// Record() and SetLanguage() bypass the manager's own checks, so a test can plant values that a
// normal setter might not accept.
class SaveAccessorsTest : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        // The platform language is fixed before the record is initialised. It also serves later as
        // the fallback for a bad language and for the default voice.
        manager->SetPlatformLanguage(1);
        manager->InitSystemData();
    }
    // This is a reference to the live record, so a write through it is seen by the manager's next
    // call.
    SystemData& Record() { return *GetSystemData(); }
    void SetLanguage(int32_t language) { SetRecordWord(Record(), SaveOption::kLanguage, language); }
};

// ---- Language and voice ---------------------------------------------------------------------

struct LanguageCase {
    int32_t language;
    // The code with a fallback: an unknown language gives "jpn".
    const char* code;
    // The code without a fallback: an unknown language gives an empty string, which also marks it
    // as not selectable.
    const char* codeOf;
    // The text column is not always the language number: 3 maps to 4 and 4 maps to 3.
    int32_t textIndex;
    bool western;
    bool cjk;
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in its
// output.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "language_" << c.language; }

class SaveLanguage : public SaveAccessorsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SaveLanguage, CodesColumnsAndGroups)
{
    const LanguageCase& c = GetParam();
    SetLanguage(c.language);
    EXPECT_STREQ(manager->GetLanguageCode(), c.code);
    // Here -1 stands for the language in the record. Unlike GetLanguageCode it does not replace an
    // unknown one, so language 9 gives "jpn" above and an empty string here.
    EXPECT_STREQ(manager->GetLanguageCodeOf(-1), c.codeOf);
    EXPECT_EQ(manager->GetTextLanguageIndex(), c.textIndex);
    EXPECT_EQ(manager->IsWesternLanguage(), c.western);
    EXPECT_EQ(manager->IsChineseOrKoreanLanguage(), c.cjk);
    EXPECT_EQ(CSaveDataManager::IsLanguageSelectable(c.language), c.codeOf[0] != '\0' ? 1 : 0);
}

// Languages 9 and -3 are unknown, one on each side of the range. They fall back to "jpn" and
// column 0 and belong to neither group.
INSTANTIATE_TEST_SUITE_P(Table, SaveLanguage,
                         ::testing::Values(LanguageCase{0, "jpn", "jpn", 0, false, false},
                                           LanguageCase{1, "eng", "eng", 1, true, false},
                                           LanguageCase{2, "chi", "chi", 2, false, true},
                                           LanguageCase{3, "kor", "kor", 4, false, true},
                                           LanguageCase{4, "sim", "sim", 3, false, true},
                                           LanguageCase{5, "fre", "fre", 5, true, false},
                                           LanguageCase{8, "spa", "spa", 8, true, false},
                                           LanguageCase{9, "jpn", "", 0, false, false},
                                           LanguageCase{-3, "jpn", "", 0, false, false}));

TEST_F(SaveAccessorsTest, VoiceFolderFollowsTheVoiceWords)
{
    // Character 20 has its own voice word at 100 + 4 * 20 = 180. The second argument of
    // GetVoiceFolder picks the setting: 0 reads word 96, 1 reads word 92.
    GetGameState()->SetPlayerCharaId(0, 20);
    SetRecordWord(Record(), 96, 0);
    EXPECT_STREQ(manager->GetVoiceFolder(0, 0), "sound/Voice/");
    SetRecordWord(Record(), 96, 1);
    EXPECT_STREQ(manager->GetVoiceFolder(0, 0), "sound/voice_eng/");

    SetRecordWord(Record(), 92, 0);
    EXPECT_STREQ(manager->GetVoiceFolder(0, 1), "sound/Voice/");
    // Per-character voices: the character's own word, or the default of word 92 when that
    // word holds no language.
    SetRecordWord(Record(), 92, 2);
    // Value 2 in word 92 hands the choice to the character's word, where 0 selects the same folder
    // as a 0 in word 92 does.
    SetRecordWord(Record(), 100 + 4 * 20, 0);
    EXPECT_STREQ(manager->GetVoiceFolder(0, 1), "sound/Voice/");
    // 7 is no language, so the default applies, and that follows the platform language: English
    // voices for 1, the other folder for 0.
    SetRecordWord(Record(), 100 + 4 * 20, 7);
    EXPECT_STREQ(manager->GetVoiceFolder(0, 1), "sound/voice_eng/");  // default of 92 is 1
    manager->SetPlatformLanguage(0);
    EXPECT_STREQ(manager->GetVoiceFolder(0, 1), "sound/Voice/");      // default of 92 is 0

    // Online the player's own English-voice flag decides.
    network.inProgress = true;
    // The record would give "sound/Voice/" at this point, so the English folder proves that the
    // player's flag overrides it.
    GetGameState()->GetPlayerChara(0)->englishVoice = 1;
    EXPECT_STREQ(manager->GetVoiceFolder(0, 1), "sound/voice_eng/");
    network.inProgress = false;
    GetGameState()->matchMode = 11;
    GetGameState()->GetPlayerChara(0)->englishVoice = 0;
    EXPECT_STREQ(manager->GetVoiceFolder(0, 1), "sound/Voice/");
}

TEST_F(SaveAccessorsTest, LoadedSettingsAreBroughtIntoRange)
{
    SetRecordWord(Record(), 624, 9);
    // Word 620 holds the entry plus one: 8 means entry 7 and is reset to 0, while 7 means entry 6,
    // the last one, and is kept.
    SetRecordWord(Record(), 620, 8);  // entry 7 of 6
    SetLanguage(12);
    manager->ValidateLoadedSettings();
    EXPECT_EQ(GetRecordWord(Record(), 624), 0);
    EXPECT_EQ(GetRecordWord(Record(), 620), 0);
    // Language 12 is replaced by the platform language, which SetUp fixed at 1.
    EXPECT_EQ(manager->GetLanguage(), 1);

    SetRecordWord(Record(), 620, 7);  // entry 6 of 6 is kept
    // With a platform language that is itself unknown, the bad language ends at 0.
    manager->SetPlatformLanguage(42);
    SetLanguage(-1);
    manager->ValidateLoadedSettings();
    EXPECT_EQ(GetRecordWord(Record(), 620), 7);
    EXPECT_EQ(manager->GetLanguage(), 0);
}

// ---- Keys ---------------------------------------------------------------------------------

TEST_F(SaveAccessorsTest, PadKeyRowFeedsTheBattleControllerThroughTheCodeTable)
{
    // The row pointer leads into the record, so the change below is what ApplyPadKeyRow reads and
    // ResetPadKeyRow later overwrites.
    uint8_t* row = Record().padKeyRows[2];
    row[0] = 40;  // above 30: bit 12 keeps its code
    manager->ApplyPadKeyRow(2);
    GAME_KeyControler* c = keys.Battle(2);
    // The first five calls, for bits 0 to 3 and 24, do not depend on the row. Column p of the row
    // then feeds bit 12 + p.
    std::vector<CodeCall> expected = {{c, 0, 107}, {c, 1, 110}, {c, 2, 108}, {c, 3, 109}, {c, 24, 105}};
    const uint8_t defaults[12] = {14, 11, 13, 12, 16, 15, 0, 0, 0, 0, 19, 20};
    // The loop starts at 1 because column 0 holds 40 and must cause no call. The expected code is
    // 100 plus the key: column 1 holds 11 and gives bit 13 the code 111.
    for (int p = 1; p < 12; ++p)
        expected.push_back({c, 12 + p, 100 + defaults[p]});
    EXPECT_EQ(keys.calls, expected);

    keys.calls.clear();
    // Without a battle controller there is nothing to set, so the calls must end quietly.
    keys.battlePresent = false;
    manager->ApplyPadKeyRow(2);
    manager->ApplyPadKeyRow(4);
    EXPECT_TRUE(keys.calls.empty());

    manager->ResetPadKeyRow(2);
    EXPECT_EQ(row[0], 14);
}

TEST_F(SaveAccessorsTest, KeySetsFeedTheSystemControllers)
{
    // Position 12 of the menu set is fixed: applying the set overwrites the 3 with 57 in the
    // record itself, not just in what the controller receives.
    Record().menuKeySet[12] = 3;
    manager->ApplyMenuKeySet();
    EXPECT_EQ(Record().menuKeySet[12], 57);
    GAME_KeyControler* menu = keys.System(0);
    // The size is asserted first because the checks below index into the list. From call 7 on the
    // bit is the call number plus 5, so call 15 sets bit 20 to the fixed key 57 and call 18 sets
    // bit 23.
    ASSERT_EQ(keys.calls.size(), 19u);
    EXPECT_EQ(keys.calls[0], (CodeCall{menu, 0, 22}));
    EXPECT_EQ(keys.calls[1], (CodeCall{menu, 1, 3}));
    EXPECT_EQ(keys.calls[2], (CodeCall{menu, 2, 18}));
    EXPECT_EQ(keys.calls[3], (CodeCall{menu, 3, 0}));
    EXPECT_EQ(keys.calls[4], (CodeCall{menu, 24, 67}));
    EXPECT_EQ(keys.calls[5], (CodeCall{menu, 8, 95}));
    EXPECT_EQ(keys.calls[6], (CodeCall{menu, 10, 97}));
    EXPECT_EQ(keys.calls[7], (CodeCall{menu, 12, 9}));
    EXPECT_EQ(keys.calls[15], (CodeCall{menu, 20, 57}));
    EXPECT_EQ(keys.calls[18], (CodeCall{menu, 23, 255}));

    keys.calls.clear();
    manager->ApplyActionKeySet();
    ASSERT_FALSE(keys.calls.empty());
    // The action set goes to system controller 1, the menu set above to controller 0.
    EXPECT_EQ(keys.calls[0].controller, keys.System(1));
}

TEST_F(SaveAccessorsTest, KeySetAndPadRowExchangeTwoPositions)
{
    // Action positions 20 and 19 pair with columns 16 and 15 of pad row 0. After the way back, the
    // changed 7 must arrive at 20 while 19 still holds 42.
    Record().actionKeySet[20] = 41;
    Record().actionKeySet[19] = 42;
    manager->SyncKeyboardToPadShared();
    EXPECT_EQ(Record().padKeyRows[0][16], 41);
    EXPECT_EQ(Record().padKeyRows[0][15], 42);
    Record().padKeyRows[0][16] = 7;
    manager->SyncPadToKeyboardShared();
    EXPECT_EQ(Record().actionKeySet[20], 7);
    EXPECT_EQ(Record().actionKeySet[19], 42);
}

TEST_F(SaveAccessorsTest, DefaultKeyTables)
{
    // Spot checks at both ends of each table catch a shifted or shortened one; 255 means that no
    // key is assigned.
    const uint8_t* action = CSaveDataManager::GetDefaultActionKeySet();
    EXPECT_EQ(action[0], 22);
    EXPECT_EQ(action[12], 255);
    EXPECT_EQ(action[23], 97);
    EXPECT_EQ(action[32], 255);  // the further rows hold no key
    EXPECT_EQ(action[127], 255);
    const uint8_t* menu = CSaveDataManager::GetDefaultMenuKeySet();
    EXPECT_EQ(menu[5], 11);
    EXPECT_EQ(menu[12], 57);
    const uint8_t* pad = CSaveDataManager::GetDefaultPadKeyRow();
    EXPECT_EQ(pad[24], 22);
    EXPECT_EQ(pad[31], 10);
    const uint8_t* empty = CSaveDataManager::GetEmptyKeyTable();
    EXPECT_EQ(empty[0], 255);
    EXPECT_EQ(empty[125], 255);
}

// ---- Achievements ---------------------------------------------------------------------------

TEST_F(SaveAccessorsTest, AddedProgressIsCappedAndUnlocksOnce)
{
    // 40000 is cut to the cap of 30000, which unlocks achievement 1. A further 5 changes nothing
    // and must not push it a second time.
    manager->AddAchievementProgress(1, 40000);
    EXPECT_EQ(manager->GetAchievementProgress(1), 30000);
    EXPECT_EQ(online.pushed, (std::vector<int32_t>{1}));
    manager->AddAchievementProgress(1, 5);
    EXPECT_EQ(manager->GetAchievementProgress(1), 30000);
    EXPECT_EQ(online.pushed.size(), 1u);
    // Achievement 29 needs 50: 49 is not enough, and one more reaches it.
    manager->AddAchievementProgress(29, 49);
    EXPECT_EQ(online.pushed.size(), 1u);
    manager->AddAchievementProgress(29, 1);
    EXPECT_EQ(online.pushed.back(), 29);
    manager->AddAchievementProgress(37, 1);  // no such achievement
    EXPECT_EQ(online.pushed.size(), 2u);
}

TEST_F(SaveAccessorsTest, SetProgressAndBitMasks)
{
    manager->SetAchievementProgress(20, 299);
    EXPECT_TRUE(online.pushed.empty());
    // Setting the value unlocks at the target itself: 299 falls short and 300 suffices.
    manager->SetAchievementProgress(20, 300);
    EXPECT_EQ(online.pushed, (std::vector<int32_t>{20}));
    online.pushed.clear();
    // Achievement 9 collects four bits. Bits 0 to 2 give 7 and push nothing; bit 3 completes the
    // mask to 15 and unlocks it.
    for (int bit : {0, 1, 2})
        manager->SetAchievementBit(9, bit);
    EXPECT_TRUE(online.pushed.empty());
    manager->SetAchievementBit(9, 3);
    EXPECT_EQ(online.pushed, (std::vector<int32_t>{9}));
    EXPECT_EQ(manager->GetAchievementProgress(9), 15);
}

// ---- Point record ---------------------------------------------------------------------------

TEST_F(SaveAccessorsTest, PointsAreCappedAndFeedTheirAchievements)
{
    // Both totals start just below their caps. Adding 5 cuts the points to 999999999, while the
    // lifetime total still has room for the full amount.
    Record().pointRecord.points = 999999998;
    Record().lifetimePoints = 9999999999990ull;
    PointRecord::AddPoint(5);
    EXPECT_EQ(Record().pointRecord.points, 999999999u);
    EXPECT_EQ(Record().lifetimePoints, 9999999999995ull);
    // Another 50 would take the lifetime total past its 13 digits, so it stops at the cap.
    PointRecord::AddPoint(50);
    EXPECT_EQ(Record().lifetimePoints, 9999999999999ull);
    // Achievements count the amounts asked for, 5 + 50 = 55, even though the capped totals rose by
    // less.
    EXPECT_EQ(manager->GetAchievementProgress(1), 55);
    EXPECT_EQ(manager->GetAchievementProgress(3), 55);
    // A negative amount must not take achievement progress back.
    PointRecord::AddPoint(-10);
    EXPECT_EQ(manager->GetAchievementProgress(1), 55);
    PointRecord::AddSecondAmount(25000);
    EXPECT_EQ(Record().pointRecord.secondAmount, 25000u);
    // Second amount 25000 unlocks achievement 4. Achievements 1 and 3, at 55, are still short of
    // their targets, so 4 is the sole push.
    EXPECT_EQ(online.pushed, (std::vector<int32_t>{4}));
}

TEST_F(SaveAccessorsTest, SmallCountStaysInRange)
{
    // The result is 1 for an accepted change and 0 for a refused one. The range is 0 to 99: -1
    // from 0 is refused, 99 fits, and one more is refused rather than capped.
    EXPECT_EQ(PointRecord::AddSmallCount(-1), 0);
    EXPECT_EQ(Record().pointRecord.smallTotal, 0);
    EXPECT_EQ(PointRecord::AddSmallCount(99), 1);
    EXPECT_EQ(PointRecord::AddSmallCount(1), 0);
}

// Tickets bought stay within 25 (scout) or 4 (room), tickets held within 99; a refused
// change moves nothing. Each kind moves its own held count: scout 190,936, room 190,937.
struct TicketCase {
    const char* what;
    // Chooses which pair of counters and which limit the case uses.
    bool room;
    uint8_t held, bought; // before
    // A signed change; negative values take tickets back.
    int32_t n;
    bool accepted;
    uint8_t heldAfter, boughtAfter;
    // How many may still be bought, the limit less those bought: after a refused scout case with
    // 20 bought it is 25 - 20 = 5.
    int32_t stockAfter;
};

void PrintTo(const TicketCase& c, std::ostream* os) { *os << c.what; }

class SaveTickets : public SaveAccessorsTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(SaveTickets, MoveHeldAndBoughtTogether)
{
    const TicketCase& c = GetParam();
    SavePointRecord& points = Record().pointRecord;
    // The field names do not show the roles: scout tickets are held in smallTotal and bought in
    // stockA, room tickets are held in spare and bought in stockB.
    uint8_t& held = c.room ? points.spare : points.smallTotal;
    uint8_t& otherHeld = c.room ? points.smallTotal : points.spare;
    uint8_t& bought = c.room ? points.stockB : points.stockA;
    held = c.held;
    bought = c.bought;
    // The marker 7 shows up a change that reaches the other kind's counter.
    otherHeld = 7;
    const bool accepted = c.room ? CSaveDataManager::AddRoomTickets(c.n) : CSaveDataManager::AddScoutTickets(c.n);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(held, c.heldAfter);
    EXPECT_EQ(bought, c.boughtAfter);
    EXPECT_EQ(otherHeld, 7) << "the other kind's tickets held";
    EXPECT_EQ(c.room ? CSaveDataManager::GetRoomTicketStock() : CSaveDataManager::GetScoutTicketStock(), c.stockAfter);
}

// Both limits must hold at once. 95 held plus 5 is 100 and refused, though 5 bought would be
// allowed. Taking 3 back from 3 held and 2 bought is refused as well, because bought would fall to
// -1. The room case with 98 held and 3 bought lands exactly on both limits and passes.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveTickets,
    ::testing::Values(TicketCase{"scout_up_to_25", false, 10, 0, 25, true, 35, 25, 0},
                      TicketCase{"scout_past_25", false, 10, 20, 6, false, 10, 20, 5},
                      TicketCase{"scout_held_past_99", false, 95, 0, 5, false, 95, 0, 25},
                      TicketCase{"scout_held_to_99", false, 95, 0, 4, true, 99, 4, 21},
                      TicketCase{"scout_below_0", false, 3, 2, -3, false, 3, 2, 23},
                      TicketCase{"scout_beyond_a_byte", false, 0, 0, 300, false, 0, 0, 25},
                      TicketCase{"room_up_to_4", true, 98, 3, 1, true, 99, 4, 0},
                      TicketCase{"room_past_4", true, 0, 3, 2, false, 0, 3, 1},
                      TicketCase{"room_held_past_99", true, 99, 0, 1, false, 99, 0, 4},
                      TicketCase{"room_bought_below_0", true, 10, 4, -5, false, 10, 4, 0}));

// Rooms 1 to 4 open: the slot's in-use word and the room's byte of the per-room flags.
TEST_F(SaveAccessorsTest, OpenRoomOpensRoomsOneToFour)
{
    // Rooms 0 and 5 lie just outside the range and must leave the record unchanged to the last
    // byte.
    for (int32_t room = 0; room <= 5; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        // A fresh record for each round keeps rooms opened earlier from hiding a call that does
        // nothing.
        manager->InitSystemData();
        const auto before = std::make_unique<SystemData>(Record());
        manager->OpenRoom(room);
        const bool opens = room >= 1 && room <= 4;
        for (int32_t slot = 0; slot < SystemData::kTeamCount; ++slot) {
            // The opened room's slot must read in use and not deleted; the other slots must keep
            // their previous values, whatever those are.
            EXPECT_EQ(Record().teamRecords[slot].inUse, opens && slot == room ? 1 : before->teamRecords[slot].inUse);
            EXPECT_EQ(Record().userTeams.deleted[slot], opens && slot == room ? 0 : before->userTeams.deleted[slot]);
        }
        if (!opens) {
            EXPECT_EQ(std::memcmp(before.get(), &Record(), sizeof(SystemData)), 0);
        }
    }
}

// ---- Progress -------------------------------------------------------------------------------

TEST_F(SaveAccessorsTest, StagesOpenInChaptersOfSeven)
{
    // Stages 7 and 21 begin a chapter and are open from the start. Stage 8 lies inside one and
    // waits until stage 7 is cleared.
    EXPECT_TRUE(manager->IsStageOpen(7));
    EXPECT_TRUE(manager->IsStageOpen(21));
    EXPECT_FALSE(manager->IsStageOpen(8));
    manager->SetStageCleared(7);
    EXPECT_TRUE(manager->IsStageOpen(8));
    EXPECT_FALSE(manager->IsStageOpen(28));
    EXPECT_FALSE(manager->IsStageOpen(-1));
    // Clearing a stage counts as one mark by itself, so mark 1 raises the count to 2.
    EXPECT_EQ(manager->CountStageMarks(7), 1);
    manager->SetStageMark(7, 1);
    EXPECT_EQ(manager->CountStageMarks(7), 2);
    manager->SetStageMark(9, 1);
    // Stage 9 has a mark but is not cleared, so its count stays 0.
    EXPECT_EQ(manager->CountStageMarks(9), 0);
    manager->SetStageMark(64, 0);  // outside the 64 stages: nothing
    EXPECT_FALSE(manager->HasStageMark(64, 0));
}

TEST_F(SaveAccessorsTest, StorySlotsAndDates)
{
    // An unused slot reports the largest int as its value and an empty date.
    EXPECT_EQ(manager->GetStorySlotValue(3), INT32_MAX);
    EXPECT_EQ(manager->FormatStorySlotDate(3), "");
    // 30 words make 120 bytes, the length of one slot's summary. It is written to the story block
    // first, and CopyStoryHeaderToSlot then takes it into slot 3.
    int32_t summary[30] = {};
    summary[SaveStorySlot::kYear] = 2023;
    summary[SaveStorySlot::kMonth] = 7;
    summary[SaveStorySlot::kDay] = 5;
    summary[SaveStorySlot::kUsed] = 1;
    summary[SaveStorySlot::kValue] = 321;
    std::memcpy(manager->GetStoryBlock(), summary, sizeof summary);
    manager->CopyStoryHeaderToSlot(3);
    manager->CopyStoryHeaderToSlot(42);  // ignored
    EXPECT_EQ(manager->GetStorySlotValue(3), 321);
    EXPECT_EQ(manager->FormatStorySlotDate(3), "05-JLY-'23");
    manager->SetDateStyle(3);
    // Style 3 drops the apostrophe and ends with a space, so both forms are ten characters long.
    EXPECT_EQ(manager->FormatStorySlotDate(3), "05-JLY-23 ");
    manager->SetDateStyle(0);
    char text[32];
    // Month 13 is out of range and is printed as JAN; the year keeps its last two digits.
    manager->FormatDate(text, sizeof text, SaveDate{2031, 13, 28});
    EXPECT_STREQ(text, "28-JAN-'31");
    EXPECT_EQ(manager->GetStorySlotValue(-1), INT32_MAX);
    EXPECT_EQ(manager->FormatStorySlotDate(42), "");

    // The offset runs through the slots as one byte array: 3 * 120 + 100 is byte 100 of slot 3,
    // and bit 2 gives it the value 4. 42 * 120 is the first byte past the last slot and reads as
    // 0.
    manager->SetStorySlotBit(3 * 120 + 100, 2);
    EXPECT_EQ(manager->GetStorySlotByte(3 * 120 + 100), 4);
    EXPECT_EQ(manager->GetStorySlotByte(42 * 120), 0);
}

TEST_F(SaveAccessorsTest, UnlockBitsAgreementAndFlags)
{
    // Bit 82559 is the last one: 82559 / 8 is byte 10319 with remainder 7, hence 0x80. The next
    // number is out of range, so setting it has no effect and it reads as unset.
    manager->SetBit(82559);
    EXPECT_TRUE(manager->IsBitSet(82559));
    EXPECT_EQ(Record().unlockBits[10319], 0x80);
    manager->SetBit(82560);
    EXPECT_FALSE(manager->IsBitSet(82560));

    EXPECT_FALSE(manager->IsAgreementAccepted(0));
    // Accepting level 2 after 3 must not lower the stored level. Before any acceptance even level
    // 0 counts as not accepted.
    manager->AcceptAgreement(3);
    manager->AcceptAgreement(2);
    EXPECT_EQ(Record().agreementLevel, 3);
    EXPECT_TRUE(manager->IsAgreementAccepted(3));
    EXPECT_FALSE(manager->IsAgreementAccepted(4));
    EXPECT_FALSE(manager->IsAgreementFlagSet());
    // A profile name that is no longer empty is enough to make this flag read as set.
    Record().profile.name[0] = 1;
    EXPECT_TRUE(manager->IsAgreementFlagSet());
    manager->SetSecondFlag();
    EXPECT_EQ(manager->GetSecondFlag(), 1);

    EXPECT_EQ(manager->IsFlagSet(0), 0);
    // 0x24 sets bits 2 and 5. The query returns the masked bits themselves, so asking for 0x04
    // gives 0x04 and not 1.
    manager->SetFlag(0x24);
    EXPECT_EQ(manager->IsFlagSet(0x04), 0x04);
    EXPECT_EQ(manager->IsFlagSet(0x02), 0);
}

// The fake lookup gives item (category c, id i) the possession index 10 i + 2 c.
struct GrantCase {
    const char* what;
    int32_t category, id;
    // Pieces granted in one call; some categories hold a single piece whatever this says.
    int32_t count;
    bool obtainedBefore;   // the first obtained time is already set
    uint16_t countBefore;
    bool accepted;
    uint16_t countAfter;
};

void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.what; }

class SaveGrantItem : public SaveAccessorsTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(SaveGrantItem, CountsPiecesAndStampsTheFirst)
{
    const GrantCase& c = GetParam();
    // This repeats the fake lookup's formula, so the test can seed and read the arrays directly.
    const int32_t index = 10 * c.id + 2 * c.category;
    constexpr int64_t kEarlier = 1700000000;
    // The cases with index 750 and -10 have no counter, so nothing is seeded for them and the
    // arrays are not overrun.
    if (index >= 0 && index < SystemData::kCollectionCount) {
        Record().collectionCounts[index] = c.countBefore;
        Record().collectionTimes[index] = c.obtainedBefore ? kEarlier : 0;
    }
    // The copy is taken after seeding, so a refused grant is compared with the exact state it
    // started from.
    const auto before = std::make_unique<SystemData>(Record());
    EXPECT_EQ(manager->GrantItem(c.category, c.id, c.count), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(std::memcmp(before.get(), &Record(), sizeof(SystemData)), 0);
        EXPECT_EQ(manager->GetPossessionCount(c.category, c.id), 0);
        return;
    }
    EXPECT_EQ(Record().collectionCounts[index], c.countAfter);
    EXPECT_EQ(manager->GetPossessionCount(c.category, c.id), c.countAfter);
    if (c.obtainedBefore)
        EXPECT_EQ(manager->GetObtainTime(c.category, c.id), kEarlier) << "the first obtained time is kept";
    else
        EXPECT_GT(manager->GetObtainTime(c.category, c.id), kEarlier);
}

// Categories 0 to 2 add up: 2 + 2 pieces give 4. Categories 3 to 5 stay at 1 when granted again.
// 65530 + 10 stops at 65535, the most a 16-bit count holds, instead of wrapping to 4. Item 74 of
// category 4 has index 740 + 8 = 748, which still has a counter; 750 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveGrantItem,
    ::testing::Values(GrantCase{"furniture_first", 0, 3, 2, false, 0, true, 2},
                      GrantCase{"furniture_again", 1, 3, 2, true, 2, true, 4},
                      GrantCase{"wall_furniture_again", 2, 5, 1, true, 1, true, 2},
                      GrantCase{"floor_kind_first", 3, 3, 1, false, 0, true, 1},
                      GrantCase{"floor_kind_again", 3, 3, 1, true, 1, true, 1},
                      GrantCase{"wall_kind_again", 4, 3, 1, true, 1, true, 1},
                      GrantCase{"background_again", 5, 3, 1, true, 1, true, 1},
                      GrantCase{"count_stops_at_65535", 0, 7, 10, true, 65530, true, 65535},
                      GrantCase{"index_748", 4, 74, 1, false, 0, true, 1},
                      GrantCase{"index_750_has_no_counter", 0, 75, 1, false, 0, false, 0},
                      GrantCase{"no_such_item", 0, -1, 1, false, 0, false, 0}));

TEST_F(SaveAccessorsTest, BalanceAndTeams)
{
    // A new record starts with 20000, so 500 leaves 19500. Spending more than is left empties the
    // balance and does not make it negative.
    manager->Spend(500);
    EXPECT_EQ(manager->GetBalance(), 19500);
    manager->Spend(30000);
    EXPECT_EQ(manager->GetBalance(), 0);

    Record().selectedTeam = 2;
    EXPECT_EQ(manager->GetCurrentTeamRecord(), &Record().teamRecords[2]);
    // A selection outside the teams falls back to team record 4.
    Record().selectedTeam = 200;
    EXPECT_EQ(manager->GetCurrentTeamRecord(), &Record().teamRecords[4]);

    manager->RestoreUserTeam(3);
    EXPECT_EQ(Record().teamRecords[3].inUse, 1);
    EXPECT_EQ(Record().userTeams.deleted[3], 0);
    // Team 5 does not exist, so the call must write nothing; the byte checked here stays 0.
    manager->RestoreUserTeam(5);
    EXPECT_EQ(Record().rest[0], 0);
}

} // namespace

// ---- What the main menu reads and writes ----------------------------------------------------

namespace {

TEST_F(SaveAccessorsTest, TheMainMenuWordsLieWhereTheRecordKeepsThem)
{
    EXPECT_EQ(manager->GetRegistrationTime(), 0);
    // The registration time is kept in the profile's changeTime field, and the fan count below is
    // the point record's second amount.
    manager->SetRegistrationTime(1234567890123);
    EXPECT_EQ(Record().profile.changeTime, 1234567890123);
    Record().pointRecord.secondAmount = 50001;
    EXPECT_EQ(manager->GetFanCount(), 50001u);

    EXPECT_EQ(manager->GetProgressByte(1), 0);
    // Bits 0 and 3 add to one another, 1 + 8 = 9. The raw read at kProgressBytes + 1 pins the
    // byte's place in the record, not just what the getter returns.
    manager->SetProgressBit(1, 0);
    manager->SetProgressBit(1, 3);
    EXPECT_EQ(manager->GetProgressByte(1), 0x09);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&Record())[CSaveDataManager::kProgressBytes + 1], 0x09);
    // Outside the bytes or the bits: nothing read, nothing written.
    manager->SetProgressBit(CSaveDataManager::kProgressByteCount, 0);
    // Bits run from 0 to 7. Bit 8 must neither spill into the next byte nor disturb the 0x09
    // already there.
    manager->SetProgressBit(1, 8);
    manager->SetProgressBit(-1, 0);
    EXPECT_EQ(manager->GetProgressByte(-1), 0);
    EXPECT_EQ(manager->GetProgressByte(CSaveDataManager::kProgressByteCount), 0);
    EXPECT_EQ(manager->GetProgressByte(1), 0x09);

    EXPECT_FALSE(manager->IsSurvivalUnlocked());
    manager->SetSurvivalUnlocked(true);
    // Reading the raw word pins the offset as well as the stored value 1.
    EXPECT_EQ(GetRecordWord(Record(), CSaveDataManager::kSurvivalUnlockedWord), 1);
    EXPECT_TRUE(manager->IsSurvivalUnlocked());
    manager->SetMainMenuReached();
    EXPECT_EQ(GetRecordWord(Record(), CSaveDataManager::kMainMenuReachedWord), 1);
}

TEST_F(SaveAccessorsTest, TheProfileNameIsCutToItsFieldAndTerminated)
{
    // The name is longer than the field, so it is cut to one unit less than kProfileNameUnits,
    // leaving room for the zero that ends it.
    std::u16string longName(40, u'x');
    manager->SetProfileName(longName.c_str());
    char16_t name[CSaveDataManager::kProfileNameUnits];
    manager->GetProfileName(name);
    EXPECT_EQ(std::u16string(name), std::u16string(CSaveDataManager::kProfileNameUnits - 1, u'x'));
    // The field begins the profile section, little-endian.
    const uint8_t* field = reinterpret_cast<const uint8_t*>(&Record()) + CSaveDataManager::kProfileSection;
    // U+30D7 is stored low byte first, as d7 30. The name is shorter than the one before it, so
    // the setter must also zero the rest of the field, or the old x characters would remain behind
    // it.
    manager->SetProfileName(u"\u30d7A");
    EXPECT_EQ(field[0], 0xd7);
    EXPECT_EQ(field[1], 0x30);
    EXPECT_EQ(field[2], 'A');
    for (int32_t i = 4; i < 2 * CSaveDataManager::kProfileNameUnits; ++i)
        EXPECT_EQ(field[i], 0) << i;
}

} // namespace
