// The menu-sound shortcuts on the headless sound engine: each plays its own file on the
// effect slot, by-name plays report the cue slot, and nothing is de-duplicated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/System/GAME_LegacyStartup.h"
#include "TZSrc/TextEntry/TextEntryLegacyServices.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "content/PackageWriter.h"

namespace {

using namespace sound_test;

const char* const kCues[] = {"se000", "se001", "se002", "se004", "se007", "se008",
                             "se015", "se023", "se024", "se531", "se3010"};

class SeShortcutTest : public SoundEngineTest {
protected:
    void SetUp() override
    {
        SoundEngineTest::SetUp();
        Manager().Create(64, new QX_CSoundBankFactory_XACT(), &Engine());
        Manager().SetMasterVolume(0.0f);
        GetSoundSlotTable() = SoundSlotTable{};
        std::vector<std::string> names(std::begin(kCues), std::end(kCues));
        std::vector<xact_tools::PcmWave> waves;
        for (size_t i = 0; i < names.size(); ++i)
            waves.push_back(xact_tools::MakeToneWave(8000, 800));
        std::string error;
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("menu", names, waves, &sets_, &error)) << error;
        std::vector<content_tools::PackageEntry> entries = {{"sounds", sets_.soundBank}, {"waves", sets_.waveBank}};
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, package_, &error)) << error;
        ASSERT_TRUE(image_.Open(package_.data(), package_.size(), "menu", nullptr));
        ASSERT_EQ(SetupSoundSlot(GetSoundSlotIndex(4, 2), &image_, 1, 0), 1);
    }
    void TearDown() override
    {
        GetSoundSlotTable() = SoundSlotTable{};
        SoundEngineTest::TearDown();
    }


    xact_tools::BankSet sets_;
    std::vector<uint8_t> package_;
    QX_CPackage image_;
};

TEST_F(SeShortcutTest, EachShortcutPlaysItsOwnFile)
{
    struct Case {
        int (*play)();
        const char* cue;
    };
    const Case cases[] = {
        {PlaySeConfirm, "se000"}, {PlaySeDecide, "se001"},   {PlaySeCursor, "se002"}, {PlaySeWindowOpen, "se004"},
        {PlaySeCancel, "se007"},  {PlaySeBuzzer, "se008"},   {PlaySe015, "se015"},    {PlaySe023, "se023"},
        {PlaySe024, "se024"},     {PlaySeWaitTick, "se531"}, {PlaySe3010, "se3010"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.play(), 1) << c.cue;
        // The by-name call reaches the same cue: it starts and reports a cue slot.
        EXPECT_GE(PlaySeByName(MakeName32((std::string(c.cue) + ".wav").c_str())), 0) << c.cue;
    }
}

TEST_F(SeShortcutTest, ByNameReportsTheCueSlotAndMissesReportNone)
{
    const int32_t first = PlaySeByName(MakeName32("se002.wav"));
    const int32_t second = PlaySeByName(MakeName32("se002.wav"));
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    // Twice in one frame plays twice: two cue slots.
    EXPECT_NE(first, second);
    EXPECT_EQ(PlaySeByName(MakeName32("se999.wav")), -1);
}

TEST_F(SeShortcutTest, ThePreloadsWindowOpenSoundIsTheShortcut)
{
    GetConsumerStartup().PlaySeWindowOpen();
    int32_t handle = 0;
    ASSERT_TRUE(GetSoundSlotTable().GetHandle(&handle, GetSoundSlotIndex(4, 2)));
    QX_CSoundBank* bank = QX_CSoundBankManager::GetInstance().GetSoundBank(handle);
    ASSERT_NE(bank, nullptr);
    std::vector<std::string> playing;
    for (int32_t slot = 0; slot < int32_t(bank->GetCueSlotCount()); ++slot) {
        char name[64] = {};
        if (bank->IsCuePlaying(slot, name))
            playing.push_back(name);
    }
    EXPECT_EQ(playing, std::vector<std::string>{"se004"});
}

TEST_F(SeShortcutTest, TextEntryPlaysTheMenuSoundsOnceTheLayerIsInstalled)
{
    InstallConsumerLayer();
    ITextEntryLegacyServices* entry = GetTextEntryLegacyServices();
    ASSERT_NE(entry, nullptr);
    struct Case {
        void (ITextEntryLegacyServices::*play)();
        const char* played;   // the bank's cue index of the file (kCues)
    };
    const Case cases[] = {{&ITextEntryLegacyServices::PlaySeConfirm, "Play menu 0"},   // "se000.wav"
                          {&ITextEntryLegacyServices::PlaySeDecide, "Play menu 1"}};   // "se001.wav"
    for (const Case& c : cases) {
        control_->ClearCalls();
        (entry->*c.play)();
        EXPECT_EQ(CallsStartingWith("Play "), std::vector<std::string>{c.played});
    }
    UninstallConsumerLayer();
    EXPECT_EQ(GetTextEntryLegacyServices(), nullptr);
}

TEST(Name32, LongNamesAreCutAt31Characters)
{
    const std::string longName(40, 'x');
    const Name32 name = MakeName32(longName.c_str());
    EXPECT_EQ(std::string(name.text), std::string(31, 'x'));
    EXPECT_EQ(name.text[31], '\0');
    EXPECT_EQ(std::string(MakeName32(nullptr).text), "");
}

} // namespace
