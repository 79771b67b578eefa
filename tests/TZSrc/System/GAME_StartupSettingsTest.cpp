// The start-up reconciliation of save.dat with configs.ini.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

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

// A correction that cannot be written (here the temporary's place is taken by a folder, as
// a full disk or a read-only folder would refuse it) leaves save.dat as it was, says so,
// and the corrected values still hold for the run.
TEST_F(StartupSettings, AFailedCorrectionKeepsTheFileAndSaysSo)
{
    WriteSave([](SystemData&) {});
    ASSERT_FALSE(Run().saveRewritten);
    ASSERT_TRUE(Service().SetDisplayMode(2));
    fs::create_directory(SavePath() + ".tmp");
    std::ifstream in(SavePath(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const GAME_StartupSettingsResult r = Run();
    EXPECT_FALSE(r.saveRewritten);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_NE(r.notices[0].find("save.dat could not be corrected"), std::string::npos) << r.notices[0];
    EXPECT_EQ(r.displayMode, 3);
    EXPECT_EQ(GetRecordWord(Second(), SaveOption::kDisplayMode), 2);
    std::ifstream after(SavePath(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
}

// Every way save.dat can be unusable is named as what it is; the file stays and nothing
// of configs.ini is touched.
TEST_F(StartupSettings, AnUnusableSaveFileIsNamedAsWhatItIs)
{
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
    } cases[] = {
        {"one byte more",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(SystemData::kSize + 1, 'x'); },
         "save.dat is larger than a save file"},
        {"one byte less",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(SystemData::kSize - 1, 'x'); },
         "save.dat is shorter than a save file (715903 of 715904 bytes)"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "save.dat is unreadable: it is a folder"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "save.dat is unreadable: it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SavePath());
        c.make(SavePath());
        const GAME_StartupSettingsResult r = Run();
        EXPECT_EQ(r.displayMode, 1);
        ASSERT_EQ(r.notices.size(), 1u);
        EXPECT_EQ(r.notices[0].rfind(c.says, 0), 0u) << r.notices[0];
        EXPECT_NE(r.notices[0].find("the file is kept"), std::string::npos) << r.notices[0];
        EXPECT_TRUE(fs::exists(SavePath()));
        EXPECT_FALSE(fs::exists(ini_));
        EXPECT_FALSE(GAME_LoadReconciledRecord());
    }
}

// One reconciliation reads configs.ini once, whatever it asks of it; when the file had to
// be written first, it is written once.
TEST_F(StartupSettings, TheConfigurationIsReadOnceAndWrittenAtMostOnce)
{
    WriteSave([](SystemData& r) { SetRecordWord(r, SaveOption::kDisplayMode, 1); });
    auto* config = dynamic_cast<WinConfig*>(&Service());
    ASSERT_NE(config, nullptr);
    ASSERT_FALSE(Run().saveRewritten);   // writes configs.ini from the record
    EXPECT_EQ(config->GetLoadCount(), 1);
    EXPECT_NE(Ini().find("iDisplayMode=1"), std::string::npos);
    EXPECT_FALSE(fs::exists(ini_ + ".tmp"));
    const int32_t loads = config->GetLoadCount();
    ASSERT_FALSE(Run().saveRewritten);
    EXPECT_EQ(config->GetLoadCount(), loads + 1);
}

// A configs.ini that is not used corrects nothing: its defaults are no choice of the
// player's, so save.dat keeps its settings and stays as it was.
TEST_F(StartupSettings, AnUnusableConfigurationCorrectsNothing)
{
    WriteSave([](SystemData& r) {
        SetRecordWord(r, SaveOption::kDisplayMode, 1);
        r.actionKeySet[4] = 66;
    });
    std::ofstream(ini_, std::ios::binary) << "[GraphicsOption]\niDisplayMode=0\n"
                                          << std::string(plat::Ini::kMostFileBytes, ';');
    const auto saved = fs::last_write_time(SavePath());
    ::testing::internal::CaptureStderr();
    const GAME_StartupSettingsResult r = Run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("too large for a settings file"), std::string::npos) << err;
    EXPECT_FALSE(r.saveRewritten);
    EXPECT_EQ(r.displayMode, 2);   // the save file's borderless choice
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_NE(r.notices[0].find("configs.ini is not used"), std::string::npos) << r.notices[0];
    EXPECT_EQ(fs::last_write_time(SavePath()), saved);
    EXPECT_EQ(fs::file_size(ini_), 32 + plat::Ini::kMostFileBytes);

    save_->InitSystemData();
    ASSERT_TRUE(GAME_LoadReconciledRecord());
    EXPECT_EQ(save_->GetSystemData()->actionKeySet[4], 66);
}

} // namespace
