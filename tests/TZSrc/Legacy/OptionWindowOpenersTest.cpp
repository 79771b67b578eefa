// The option windows' openers and the hooks the main menu's option entries drive them
// with: rows and ranges from the option words, the saved values confirmed, no window when
// the pool is full, the no-save mode's shorter system window, and the write-back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace {

using Scene::Common::UI::CmnPopupWindow;
using Scene::Common::UI::GetPopupWindow;
using Scene::Common::UI::ResetPopupWindowPool;

struct VolumeRecorder : ISoundVolumeControl {
    void SetMasterVolume(int32_t p) override { master = p; }
    void SetMusicVolume(int32_t) override {}
    void SetBgSeVolume(int32_t) override {}
    void SetSeVolume(int32_t) override {}
    void SetSVoiceVolume(int32_t) override {}
    void SetVoiceVolume(int32_t) override {}
    int32_t master = -1;
};

class OptionWindowOpenersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        CSaveDataManager::GetInstance()->SetRuntimeFlag(false);
        ResetPopupWindowPool();
        SetSoundVolumeControl(&volumes);
        SetLegacyOptionWindowHooks(&legacy_windows::OptionWindowHooks(nullptr));
    }
    void TearDown() override
    {
        SetLegacyOptionWindowHooks(nullptr);
        SetSoundVolumeControl(nullptr);
        ResetPopupWindowPool();
        ClearRowIds();
        CSaveDataManager::GetInstance()->SetRuntimeFlag(false);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
    }
    // A window reset keeps its rows' ids and labels; the rows go back to how the pool
    // started, so that no later test finds these ids.
    static void ClearRowIds()
    {
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            for (int32_t r = 0; r < CmnPopupWindow::kMaxItems; ++r) {
                GetPopupWindow(i)->GetItem(r).id = 0;
                GetPopupWindow(i)->GetItem(r).label[0] = '\0';
            }
    }
    static SystemData& Saved() { return *GetSystemData(); }
    static std::vector<std::string> Labels(CmnPopupWindow& w)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < w.GetItemCount(); ++i)
            out.push_back(w.GetItem(i).label);
        return out;
    }
    VolumeRecorder volumes;
};

TEST_F(OptionWindowOpenersTest, TheSystemWindowByNameSizeRowsAndSavedValues)
{
    SetRecordWord(Saved(), 612, 0);   // vibration off
    SetRecordWord(Saved(), 648, 1);   // camera y reversed
    CmnPopupWindow* w = legacy_windows::OpenSystemOptionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, GetPopupWindow(0));
    EXPECT_TRUE(w->IsOpening());
    EXPECT_STREQ(w->GetLayoutName(), "SystemOptionWindow");
    EXPECT_EQ(w->GetResource(), 9);
    EXPECT_STREQ(w->GetTitle(), "System Options");
    EXPECT_EQ(w->GetWidth(), 788);
    EXPECT_EQ(w->GetHeight(), 80);
    EXPECT_EQ(w->GetX(), 640);
    EXPECT_EQ(w->GetY(), 352);
    EXPECT_EQ(Labels(*w), (std::vector<std::string>{"SYOP_Vibration", "SYOP_CameraX", "SYOP_CameraY", "SYOP_AutoSave",
                                                    "SYOP_Save", "SYOP_Default", "SYOP_Exit"}));
    EXPECT_EQ(w->GetLastVisible(), 6);
    EXPECT_EQ(w->GetVisibleRows(), 7);
    auto& vibration = *w->FindItemById(0);
    EXPECT_STREQ(vibration.GetChoiceNameAt(0), "SYOP_VibrationV0");
    EXPECT_STREQ(vibration.GetChoiceNameAt(1), "SYOP_VibrationV1");
    EXPECT_EQ(vibration.GetChoiceNameAt(2), nullptr);
    EXPECT_EQ(vibration.initialChoice, 1) << "the default";
    EXPECT_EQ(vibration.GetChoice(), 0) << "the saved value";
    EXPECT_EQ(vibration.savedChoice, 0) << "confirmed";
    EXPECT_EQ(w->FindItemById(2)->GetChoice(), 1);
    EXPECT_STREQ(w->FindItemById(2)->GetChoiceNameAt(1), "SYOP_CameraV1");
}

TEST_F(OptionWindowOpenersTest, InNoSaveModeTheSystemWindowHasFiveRowsAndLeavesAutoSaveAlone)
{
    CSaveDataManager::GetInstance()->SetRuntimeFlag(true);
    SetRecordWord(Saved(), 616, 1);
    CmnPopupWindow* w = legacy_windows::OpenSystemOptionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Labels(*w), (std::vector<std::string>{"SYOP_Vibration", "SYOP_CameraX", "SYOP_CameraY", "SYOP_Default",
                                                    "SYOP_Exit"}));
    for (int32_t i = 0; i < w->GetItemCount(); ++i)
        EXPECT_NE(w->GetItem(i).id, 5) << "no auto-save row";
    w->SetCursor(0);
    WriteBackLegacyOptions(kLegacySystemOptionWindow, 0);
    EXPECT_EQ(GetRecordWord(Saved(), 616), 1) << "auto-save untouched";
}

TEST_F(OptionWindowOpenersTest, WithEveryWindowInUseNothingOpens)
{
    for (int32_t i = 0; i < 4; ++i)
        GetPopupWindow(i)->SetLayout("Busy", -1);
    EXPECT_EQ(legacy_windows::OpenSystemOptionWindow(), nullptr);
    EXPECT_EQ(legacy_windows::OpenSoundLanguageOptionWindow(), nullptr);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(GetPopupWindow(i)->GetLayoutName(), "Busy");
    // The third window free: that one is taken.
    GetPopupWindow(2)->Reset();
    EXPECT_EQ(legacy_windows::OpenSoundLanguageOptionWindow(), GetPopupWindow(2));
}

TEST_F(OptionWindowOpenersTest, TheSoundWindowsGaugesAndLanguageChoices)
{
    SetRecordWord(Saved(), 60, 70);
    SetRecordWord(Saved(), 84, 3);
    CmnPopupWindow* w = legacy_windows::OpenSoundLanguageOptionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->GetTitle(), "Sound and Language Options");
    EXPECT_EQ(w->GetItemCount(), 11);
    struct Row {
        int32_t id;
        const char* label;
        bool gauge;
        int32_t choices;
    } const rows[] = {
        {0, "MOSL_MasterVolume", true, 0},      {1, "MOSL_BGMVolume", true, 0},
        {5, "MOSL_BGSEVolume", true, 0},        {6, "MOSL_VoiceLanguage", false, 3},
        {7, "MOSL_EpisodeVoiceLanguage", false, 2}, {8, "MOSL_TextLanguage", false, 9},
        {9, "MOSS_Default", false, 0},          {10, "MOSS_Exit", false, 0},
    };
    for (const Row& r : rows) {
        auto* item = w->FindItemById(r.id);
        ASSERT_NE(item, nullptr) << r.label;
        EXPECT_STREQ(item->label, r.label);
        EXPECT_EQ(item->IsRange(), r.gauge) << r.label;
        int32_t n = 0;
        while (item->GetChoiceNameAt(n))
            ++n;
        EXPECT_EQ(n, r.choices) << r.label;
    }
    auto& master = *w->FindItemById(0);
    EXPECT_EQ(master.GetValue(), 70);
    EXPECT_EQ(master.initialValue, 100);
    EXPECT_EQ(master.GetMax(), 100);
    EXPECT_EQ(master.GetGaugeWidth(), 300);
    EXPECT_EQ(w->FindItemById(8)->GetChoice(), 3);
    EXPECT_STREQ(w->FindItemById(8)->GetChoiceNameAt(8), "MOSL_TextLanguageV8");
}

TEST_F(OptionWindowOpenersTest, TheHooksMoveStepAndWriteBack)
{
    ASSERT_TRUE(IsLegacyOptionWindowInstalled(kLegacySystemOptionWindow));
    ASSERT_TRUE(IsLegacyOptionWindowInstalled(kLegacySoundLanguageOptionWindow));
    SetRecordWord(Saved(), 612, 1);
    OpenSystemOptionWindow();
    CmnPopupWindow* w = legacy_windows::FindOpenWindow("SystemOptionWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetLegacyOptionCursorItemId(), 0);
    StepLegacyOptionValue(+1);   // vibration 1 -> wraps to 0
    WriteBackLegacyOptions(kLegacySystemOptionWindow, GetLegacyOptionCursorPosition());
    EXPECT_EQ(GetRecordWord(Saved(), 612), 0);
    for (int32_t i = 0; i < 6; ++i)
        MoveLegacyOptionCursor(+1);
    EXPECT_EQ(GetLegacyOptionCursorItemId(), 8) << "SYOP_Exit";
    MoveLegacyOptionCursor(-1);
    EXPECT_EQ(GetLegacyOptionCursorItemId(), 7);
    SetLegacyOptionDefaults(kLegacySystemOptionWindow);
    EXPECT_EQ(GetRecordWord(Saved(), 612), 1);

    // The sound window writes the row under the cursor and applies the volumes at once.
    w->SetState(CmnPopupWindow::kStateFree);
    SetRecordWord(Saved(), 60, 80);
    SetRecordWord(Saved(), 64, 50);
    OpenSoundLanguageOptionWindow();
    StepLegacyOptionValue(-1);   // master volume 80 -> 79
    MoveLegacyOptionCursor(+1);
    StepLegacyOptionValue(+1);   // music 50 -> 51, not written: its row is not the one asked
    WriteBackLegacyOptions(kLegacySoundLanguageOptionWindow, 0);
    EXPECT_EQ(GetRecordWord(Saved(), 60), 79);
    EXPECT_EQ(GetRecordWord(Saved(), 64), 50);
    EXPECT_EQ(volumes.master, 79);
    WriteBackLegacyOptions(kLegacySoundLanguageOptionWindow, 1);
    EXPECT_EQ(GetRecordWord(Saved(), 64), 51);
}

} // namespace
