// The start-up reconciliation of save.dat with configs.ini.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/System/GAME_StartupSettings.h"
#include "platform/Ini.h"
#include "zel/ServiceRegistry.h"
#include "zel/configuration/ApplicationConfig.h"
#include "zel/configuration/WindowsConfig.h"

namespace {

namespace fs = std::filesystem;
using WinConfig = zel::infrastructure::windows::Config;

constexpr int32_t kPlatformLanguage = 5; // french

class StartupSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        QX_CRandom::GetInstance()->Init(4);
        auto config = std::make_unique<WinConfig>(dir_.Str());
        ini_ = config->GetPath();
        zel::GetServices().Install(zel::ServiceRegistry::kConfig, std::move(config));
        zel::application::Config::SetServiceProvider([] { return zel::GetServices().Config(); });
        save_ = CSaveDataManager::GetInstance();
        save_->ResetManagerForTests();
    }
    void TearDown() override
    {
        GAME_ForgetReconciledRecord();
        zel::application::Config::SetServiceProvider(nullptr);
        zel::GetServices().Install(zel::ServiceRegistry::kConfig, nullptr);
        save_->ResetManagerForTests();
    }

    // A valid save file from the default record changed by `edit`.
    template <typename Edit>
    void WriteSave(Edit edit)
    {
        save_->InitSystemData();
        static SystemData record;
        record = *save_->GetSystemData();
        edit(record);
        SetCheckSum16(&record, SystemData::kSize);
        std::ofstream out(SavePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&record), SystemData::kSize);
    }

    std::string SavePath() const { return (dir_.Path() / "save.dat").string(); }
    std::string Ini() const
    {
        std::ifstream in(ini_);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    zel::domain::service::Config& Service() { return *zel::GetServices().Config(); }
    GAME_StartupSettingsResult Run() { return GAME_ReconcileStartupSettings(SavePath(), kPlatformLanguage); }
    // The save file as it is on disk now, in the second copy, checked.
    bool ReloadSaveIsValid()
    {
        std::ifstream in(SavePath(), std::ios::binary);
        in.read(reinterpret_cast<char*>(save_->GetSecondCopy()), SystemData::kSize);
        return in.gcount() == SystemData::kSize && save_->IsSecondCopyValid();
    }
    SystemData& Second() { return *save_->GetSecondCopy(); }

    save_test::TempDir dir_;
    std::string ini_;
    CSaveDataManager* save_ = nullptr;
};

TEST_F(StartupSettings, WithoutASaveFileNothingIsReadOrWrittenAndTheGameStartsWindowed)
{
    ASSERT_TRUE(Service().SetDisplayMode(2));
    const std::string before = Ini();
    const GAME_StartupSettingsResult r = Run();
    EXPECT_EQ(r.displayMode, 1);
    EXPECT_TRUE(r.notices.empty());
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(Ini(), before);
}

TEST_F(StartupSettings, AnUnusableSaveFileIsLeftAloneAndSaysSo)
{
    for (const size_t size : {size_t(100), size_t(SystemData::kSize)}) {
        SCOPED_TRACE(size);
        std::ofstream(SavePath(), std::ios::binary) << std::string(size, '\x11');
        const GAME_StartupSettingsResult r = Run();
        EXPECT_EQ(r.displayMode, 1);
        ASSERT_EQ(r.notices.size(), 1u);
        EXPECT_NE(r.notices[0].find("default settings"), std::string::npos);
        EXPECT_FALSE(r.saveRewritten);
        EXPECT_EQ(fs::file_size(SavePath()), size);
        EXPECT_FALSE(fs::exists(ini_));
    }
}

TEST_F(StartupSettings, AMissingConfigurationIsWrittenFromTheSaveRecordNotFromDefaults)
{
    WriteSave([](SystemData& r) {
        SetRecordWord(r, SaveOption::kDisplayMode, 2);
        SetRecordWord(r, SaveOption::kResolution, 1);
        SetRecordWord(r, SaveOption::kVerticalSync, 1);
        SetRecordWord(r, SaveOption::kLanguage, 3);
        r.actionKeySet[0] = 5; // "f"
    });
    const GAME_StartupSettingsResult r = Run();
    const std::string ini = Ini();
    EXPECT_NE(ini.find("iDisplayMode=2"), std::string::npos) << ini;
    EXPECT_NE(ini.find("iDisplayResolution=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("iVSyncMode=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("sLanguage=koreana"), std::string::npos) << ini;
    EXPECT_EQ(Service().GetActionKey(0), "f");
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_NE(r.notices[0].find("configs.ini"), std::string::npos);
    // Nothing differed, so save.dat stays as it was; full screen comes from the file.
    EXPECT_FALSE(r.saveRewritten);
    EXPECT_EQ(r.displayMode, 3);
    EXPECT_EQ(GetRecordWord(Second(), SaveOption::kLanguage), 3);
}

TEST_F(StartupSettings, TheConfigurationWinsAndTheSaveFileIsCorrectedOnDisk)
{
    WriteSave([](SystemData& r) {
        SetRecordWord(r, SaveOption::kDisplayMode, 0);
        SetRecordWord(r, SaveOption::kResolution, 1);
        SetRecordWord(r, SaveOption::kLanguage, 1);
    });
    ASSERT_EQ(Run().saveRewritten, false); // writes configs.ini from the record first
    ASSERT_TRUE(Service().SetDisplayMode(1));
    ASSERT_TRUE(Service().SetDisplayResolution(0));
    // A language name in the wrong case is no language: the platform's is used.
    ASSERT_TRUE(Service().SetLanguage("English"));

    const GAME_StartupSettingsResult r = Run();
    EXPECT_TRUE(r.saveRewritten);
    EXPECT_EQ(r.displayMode, 2);
    ASSERT_TRUE(ReloadSaveIsValid());
    EXPECT_EQ(GetRecordWord(Second(), SaveOption::kDisplayMode), 1);
    EXPECT_EQ(GetRecordWord(Second(), SaveOption::kResolution), 2);
    EXPECT_EQ(GetRecordWord(Second(), SaveOption::kLanguage), kPlatformLanguage);
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));

    // A second run finds nothing to change.
    EXPECT_FALSE(Run().saveRewritten);
}

TEST_F(StartupSettings, AnUnknownKeyNameIsStoredAsNoKeyAndTheSetIsValidatedOnTheNextRun)
{
    WriteSave([](SystemData&) {});
    ASSERT_FALSE(Run().saveRewritten);
    const uint8_t defaults = Second().actionKeySet[0];
    ASSERT_TRUE(Service().SetActionKey(0, "no-such-key"));

    GAME_StartupSettingsResult r = Run();
    EXPECT_TRUE(r.saveRewritten);
    ASSERT_TRUE(ReloadSaveIsValid());
    EXPECT_EQ(Second().actionKeySet[0], 255); // not validated in the run that changed it

    // configs.ini still names no key, so the byte does not change again; the set is now
    // validated and goes back to its defaults.
    r = Run();
    EXPECT_TRUE(r.saveRewritten);
    ASSERT_TRUE(ReloadSaveIsValid());
    EXPECT_EQ(Second().actionKeySet[0], defaults);
}

// The record the reconciliation settled is what the running game gets, once; an unusable
// save file leaves the live record as the preload made it.
TEST_F(StartupSettings, TheSettledRecordBecomesTheLiveRecordOnce)
{
    WriteSave([](SystemData& r) {
        SetRecordWord(r, SaveOption::kDisplayMode, 1);
        r.actionKeySet[4] = 66; // "space"
    });
    ASSERT_FALSE(Run().saveRewritten); // configs.ini written from the record
    ASSERT_TRUE(Service().SetDisplayResolution(0));
    ASSERT_TRUE(Run().saveRewritten);

    save_->InitSystemData();
    ASSERT_TRUE(GAME_LoadReconciledRecord());
    const SystemData& live = *save_->GetSystemData();
    EXPECT_EQ(GetRecordWord(live, SaveOption::kDisplayMode), 1);
    EXPECT_EQ(GetRecordWord(live, SaveOption::kResolution), 2); // the file's correction
    EXPECT_EQ(live.actionKeySet[4], 66);

    save_->InitSystemData();
    EXPECT_FALSE(GAME_LoadReconciledRecord());
    EXPECT_EQ(GetRecordWord(*save_->GetSystemData(), SaveOption::kDisplayMode), 0);

    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << std::string(SystemData::kSize, '\x11');
    Run();
    EXPECT_FALSE(GAME_LoadReconciledRecord());
}

} // namespace
