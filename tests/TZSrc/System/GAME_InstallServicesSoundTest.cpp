// The joined save record and sound front end: stored volumes reach the sound categories,
// and the front end reads its save record words from the live record.
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/System/GAME_InstallServices.h"

namespace {

class SoundWiringTest : public sound_test::SoundEngineTest {
protected:
    void SetUp() override
    {
        SoundEngineTest::SetUp();
        Manager().SetMasterVolume(0.0f);
        GetSoundSlotTable() = SoundSlotTable{};
        manager_ = CSaveDataManager::GetInstance();
        manager_->ResetManagerForTests();
        GAME_InstallServices();
    }
    void TearDown() override
    {
        GAME_UninstallServices();
        manager_->ResetManagerForTests();
        GetSoundSlotTable() = SoundSlotTable{};
        SoundEngineTest::TearDown();
    }

    CSaveDataManager* manager_ = nullptr;
};

TEST_F(SoundWiringTest, ALoadedRecordsVolumesReachTheSoundCategories)
{
    SystemData& stored = *manager_->GetSecondCopy();
    SetRecordWord(stored, SaveOption::kMasterVolume, 80);
    SetRecordWord(stored, SaveOption::kMusicVolume, 40);
    SetRecordWord(stored, SaveOption::kVoiceVolume, 30);
    SetRecordWord(stored, SaveOption::kSystemVoiceVolume, 20);
    SetRecordWord(stored, SaveOption::kSeVolume, 10);
    SetRecordWord(stored, SaveOption::kBgSeVolume, 100);
    control_->ClearCalls();
    ASSERT_EQ(manager_->RestoreSecondCopy(), 1);
    // Each category gets int(0.8 x percent) percent; 100 percent is a linear 0.5.
    EXPECT_EQ(CallsStartingWith("SetVolume"),
              (std::vector<std::string>{"SetVolume Music 0.16", "SetVolume Voice 0.12", "SetVolume SVoice 0.08",
                                        "SetVolume Se 0.04", "SetVolume BgSe 0.4"}));

    // A new record applies its defaults: master 100, the others 50.
    control_->ClearCalls();
    manager_->ResetVolumes();
    EXPECT_EQ(CallsStartingWith("SetVolume"),
              (std::vector<std::string>{"SetVolume Music 0.25", "SetVolume Voice 0.25", "SetVolume SVoice 0.25",
                                        "SetVolume Se 0.25", "SetVolume BgSe 0.25"}));
}

TEST_F(SoundWiringTest, TheFrontEndReadsTheLiveRecord)
{
    SetRecordWord(*manager_->GetSystemData(), 624, 5);
    EXPECT_EQ(GAME_ReadSaveRecordWord(624), 5);
    LoadNsSounds();
    EXPECT_EQ(GetSoundSlotTable().nsPackageNumber, 5);

    SetRecordWord(*manager_->GetSystemData(), SystemData::kSize - 4, 9);
    EXPECT_EQ(GAME_ReadSaveRecordWord(SystemData::kSize - 4), 9);
    EXPECT_EQ(GAME_ReadSaveRecordWord(SystemData::kSize - 3), 0);
    EXPECT_EQ(GAME_ReadSaveRecordWord(0x80000000u), 0);
    EXPECT_EQ(GAME_ReadSaveRecordWord(0xFFFFFFFFu), 0);

    // Without the link the front end reads nothing.
    GAME_UninstallServices();
    LoadNsSounds();
    EXPECT_EQ(GetSoundSlotTable().nsPackageNumber, 0);
}

} // namespace
