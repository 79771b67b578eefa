/*
 * Saves, loads and deletes replays through the save manager and checks that three things stay in
 * step: the numbered replay file, the replay list in memory and the list file on disk. A request
 * is first queued with BeginSave, RequestLoad or RequestDelete, then carried out by RunSave, and
 * only after that does GetSaveResult hold its outcome. A replay number of -1 asks for a new slot,
 * while 0 and up is a position in the sorted index, not the slot number in the file name. When a
 * step fails, the list entry must be as it was before the request.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveFileOps.h"
#include "QXLib/Save/SaveStatus.h"
#include "TZSrc/Save/SaveFakes.h"

namespace {

using save_test::ReadAll;
using save_test::SaveFixture;
using save_test::WriteAll;

class FailingRename : public SaveFileOps {
public:
    // Refusing the replacement makes a save fail at the step that puts the written file in place;
    // the other operations are inherited unchanged.
    bool ReplaceFile(const std::string&, const std::string&) override { return false; }
};

class ReplaySaveTest : public SaveFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the manager and replay used below belong to it.
        SaveFixture::SetUp();
        manager->InitSystemData();
        AddSaveTask();
        // The pattern starts at byte 400, so the header words below it keep their values. The cast
        // wraps at 256: byte 400 becomes 144.
        for (size_t i = 400; i < replay.data.size(); ++i)
            replay.data[i] = static_cast<uint8_t>(i);
        // The tests recognise an entry written from this replay by finding 11 as its first
        // character.
        replay.SetHeaderWord(184, 11);  // first player's character
    }

    ReplayList& List() { return manager->GetReplayList(); }

    void FillList(bool protect)
    {
        // Keys rise from 1000, so entry 0 is the oldest unless a test lowers another key.
        for (int32_t i = 0; i < ReplayList::kEntryCount; ++i) {
            ReplayEntry& e = List().record.entries[i];
            e.used = 1;
            e.sortKey = 1000 + i;
            e.protectedFlag = protect ? 1 : 0;
        }
    }

    ReplayListRecord ListFile()
    {
        const std::vector<unsigned char> bytes = ReadAll(SaveFolder() / "replay_list.dat");
        EXPECT_EQ(bytes.size(), sizeof(ReplayListRecord));
        EXPECT_TRUE(IsValidCheckSum16(bytes.data(), bytes.size()));
        ReplayListRecord record{};
        // EXPECT does not stop on a wrong size, so the copy is guarded and a file of another
        // length yields a zeroed record.
        if (bytes.size() == sizeof record)
            std::memcpy(&record, bytes.data(), sizeof record);
        return record;
    }

    int32_t Save(int32_t number)
    {
        // The returned 1 says the request was accepted; whether the save worked is known after
        // RunSave.
        EXPECT_EQ(manager->BeginSave(SaveKind::kReplay, number), 1);
        RunSave();
        return manager->GetSaveResult();
    }
};

TEST_F(ReplaySaveTest, NewReplayTakesTheFirstFreeEntryAndTheListFollows)
{
    ASSERT_EQ(Save(-1), SaveStatus::kDone);
    EXPECT_EQ(ReadAll(SaveFolder() / "Replay" / "replay00.dat"), replay.data);
    const ReplayEntry& entry = List().record.entries[0];
    EXPECT_EQ(entry.used, 1);
    EXPECT_EQ(entry.characters[0], 11);
    EXPECT_EQ(entry.sortKey, replay.HeaderInt64(80));  // the stamped save time
    EXPECT_EQ(List().GetIndexCount(), 1);
    EXPECT_EQ(List().GetEntryNumber(0), 0);
    const ReplayListRecord file = ListFile();
    EXPECT_EQ(file.entries[0].used, 1);
    EXPECT_EQ(file.entries[0].characters[0], 11);
}

TEST_F(ReplaySaveTest, FullListReplacesTheOldestUnprotectedEntry)
{
    // Entry 3 has the lowest key, 5, but is protected. Entry 60 is next with 6, below the 1000 and
    // up of the rest, so slot 60 is overwritten.
    FillList(false);
    List().record.entries[3].sortKey = 5;
    List().record.entries[3].protectedFlag = 1;
    List().record.entries[60].sortKey = 6;
    ASSERT_EQ(Save(-1), SaveStatus::kDone);
    EXPECT_TRUE(save_test::fs::exists(SaveFolder() / "Replay" / "replay60.dat"));
    EXPECT_EQ(List().record.entries[60].characters[0], 11);
    EXPECT_EQ(ListFile().entries[60].characters[0], 11);
}

TEST_F(ReplaySaveTest, AllProtectedRefusesTheSaveAndChangesNothing)
{
    // The refusal must come before any file work: neither the replay folder nor the list file may
    // appear.
    FillList(true);
    const ReplayListRecord before = List().record;
    ASSERT_EQ(Save(-1), SaveStatus::kNoReplaySlot);
    EXPECT_EQ(std::memcmp(&before, &List().record, sizeof before), 0);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "Replay"));
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "replay_list.dat"));
}

TEST_F(ReplaySaveTest, NumberedSaveGoesThroughTheIndexAndNamesTheSlotWithTwoDigits)
{
    // Key 50 in entry 7 is newer than key 10 in entry 2, and the index puts the newest first.
    // Position 0 therefore leads to entry 7 and to replay07.dat.
    List().record.entries[7].used = 1;
    List().record.entries[7].sortKey = 50;
    List().record.entries[2].used = 1;
    List().record.entries[2].sortKey = 10;
    List().RebuildIndex();
    ASSERT_EQ(Save(0), SaveStatus::kDone);
    EXPECT_TRUE(save_test::fs::exists(SaveFolder() / "Replay" / "replay07.dat"));
    EXPECT_EQ(List().record.entries[7].characters[0], 11);
}

TEST_F(ReplaySaveTest, FailedReplayWritePutsTheListEntryBack)
{
    FailingRename ops;
    SaveUtil::GetInstance().SetFileOps(&ops);
    // The copy taken before the save is compared byte by byte, so a partly restored entry would
    // fail too.
    const ReplayEntry before = List().record.entries[0];
    ASSERT_EQ(Save(-1), SaveStatus::kWriteFailed);
    EXPECT_EQ(std::memcmp(&before, &List().record.entries[0], sizeof before), 0);
}

TEST_F(ReplaySaveTest, LoadAndDeleteGoThroughTheIndex)
{
    ASSERT_EQ(Save(-1), SaveStatus::kDone);
    const std::vector<uint8_t> saved = replay.data;
    // The buffer is zeroed after the save, so it can equal the saved bytes again only if the load
    // filled it.
    std::fill(replay.data.begin(), replay.data.end(), 0);
    ASSERT_EQ(manager->RequestLoad(SaveKind::kReplay, 0), 1);
    RunSave();
    ASSERT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_EQ(replay.data, saved);

    ASSERT_EQ(manager->RequestDelete(SaveKind::kReplay, 0), 1);
    RunSave();
    ASSERT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "Replay" / "replay00.dat"));
    EXPECT_EQ(List().record.entries[0].used, 0);
    EXPECT_EQ(List().GetIndexCount(), 0);
    EXPECT_EQ(ListFile().entries[0].used, 0);
}

TEST_F(ReplaySaveTest, FailedDeleteKeepsTheEntry)
{
    ASSERT_EQ(Save(-1), SaveStatus::kDone);
    // With the file already gone the delete fails, and the entry must stay in the list and in the
    // index.
    save_test::fs::remove(SaveFolder() / "Replay" / "replay00.dat");
    ASSERT_EQ(manager->RequestDelete(SaveKind::kReplay, 0), 1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDeleteFailed);
    EXPECT_EQ(List().record.entries[0].used, 1);
    EXPECT_EQ(List().GetIndexCount(), 1);
}

TEST_F(ReplaySaveTest, LoadedListIsCheckedAndIndexed)
{
    ASSERT_EQ(Save(-1), SaveStatus::kDone);
    // The list in memory is emptied so that the entry seen afterwards must come from the file.
    List().ClearReplayList();
    ASSERT_EQ(manager->RequestLoad(SaveKind::kReplayList, -1), 1);
    RunSave();
    ASSERT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_EQ(List().GetIndexCount(), 1);
    EXPECT_EQ(List().GetReplayEntry(0)->characters[0], 11);

    std::vector<unsigned char> bytes = ReadAll(SaveFolder() / "replay_list.dat");
    // One flipped bit no longer matches the stored checksum. The load must then leave the cleared
    // list alone and not take over the damaged record.
    bytes[1000] ^= 0x80;
    WriteAll(SaveFolder() / "replay_list.dat", bytes.data(), bytes.size());
    List().ClearReplayList();
    manager->RequestLoad(SaveKind::kReplayList, -1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kBadCheckSum);
    EXPECT_EQ(List().record.entries[0].used, 0);
}

} // namespace
