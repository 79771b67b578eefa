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
#include "TZSrc/Sound/MenuSoundBank.h"

namespace {

using namespace sound_test;

// Plays menu sounds on a headless sound engine and checks them from three sides: the value a call
// returns, the cues running in the bank, and the calls the engine's control recorded. Every
// fixture test needs the engine first, then the bank manager built on it, then the menu bank, and
// teardown goes the other way. The text entry test also installs the consumer layer, through which
// its sounds are reached. The name test at the end needs no engine.
class SeShortcutTest : public SoundEngineTest {
protected:
    void SetUp() override
    {
        SoundEngineTest::SetUp();
        Manager().Create(64, new QX_CSoundBankFactory_XACT(), &Engine());
        Manager().SetMasterVolume(0.0f);
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(menu_.Install());
    }
    void TearDown() override
    {
        menu_.Remove();
        SoundEngineTest::TearDown();
    }

    MenuSoundBank menu_;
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
        // The shortcut answers 1 for a started sound, while the by-name call answers a slot
        // number, for which 0 is a valid result.
        EXPECT_EQ(c.play(), 1) << c.cue;
        // The by-name call reaches the same cue: it starts and reports a cue slot.
        EXPECT_GE(PlaySeByName(MakeName32((std::string(c.cue) + ".wav").c_str())), 0) << c.cue;
    }
}

TEST_F(SeShortcutTest, ByNameReportsTheCueSlotAndMissesReportNone)
{
    const int32_t first = PlaySeByName(MakeName32("se002.wav"));
    const int32_t second = PlaySeByName(MakeName32("se002.wav"));
    // Without the two range checks, a miss (-1) beside a hit in slot 0 would also pass as
    // different.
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
    // Comparing the whole list also fails on an extra cue or on the same one started twice.
    EXPECT_EQ(playing, std::vector<std::string>{"se004"});
}

TEST_F(SeShortcutTest, TextEntryPlaysTheMenuSoundsOnceTheLayerIsInstalled)
{
    InstallConsumerLayer();
    ITextEntryLegacyServices* entry = GetTextEntryLegacyServices();
    ASSERT_NE(entry, nullptr);
    struct Case {
        void (ITextEntryLegacyServices::*play)();
        const char* played;
    };
    const Case cases[] = {{&ITextEntryLegacyServices::PlaySeConfirm, "se000"},
                          {&ITextEntryLegacyServices::PlaySeDecide, "se001"}};
    for (const Case& c : cases) {
        // Drops the earlier calls, so that the list below holds this case's sound alone.
        control_->ClearCalls();
        (entry->*c.play)();
        EXPECT_EQ(MenuSoundBank::Played(control_->Calls()), std::vector<std::string>{c.played});
    }
    UninstallConsumerLayer();
    EXPECT_EQ(GetTextEntryLegacyServices(), nullptr);
}

TEST(Name32, LongNamesAreCutAt31Characters)
{
    const std::string longName(40, 'x');
    const Name32 name = MakeName32(longName.c_str());
    // 31 characters and the terminator fill the 32 bytes.
    EXPECT_EQ(std::string(name.text), std::string(31, 'x'));
    EXPECT_EQ(name.text[31], '\0');
    EXPECT_EQ(std::string(MakeName32(nullptr).text), "");
}

} // namespace
