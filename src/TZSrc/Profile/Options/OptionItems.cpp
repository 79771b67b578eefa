/*
 * Holds the option pages as constant tables and answers lookups into them. A page number picks an
 * entry of kPages, which leads to its rows, and each row names the save word it edits and the
 * texts for its values. Language is the exception: its list order differs from the stored codes,
 * so two functions translate between them. Lookups outside a table answer null or a default entry.
 */
#include "TZSrc/Profile/Options/OptionItems.h"

#include <iterator>

#include "QXLib/Save/SystemData.h"

namespace Scene::Options {

namespace {

using Kind = OptionItemKind;

// These are byte offsets into the save record, used as a row's saveWord. A changed number makes
// the row edit a different part of the record.
constexpr int32_t kWordAutoSave = 616;
constexpr int32_t kWordDisplayName = 88;
constexpr int32_t kWordButtonGuide = 211804;
constexpr int32_t kWordCpuPower = 20;
constexpr int32_t kWordLaneGuide = 640;
constexpr int32_t kWordDupeTeam = 211904;

// The value itself is the index, here 0 for off and 1 for on. In the value tables other than the
// language list, reordering entries changes what an already saved number means.
const OptionTextId kSwitch[] = {"SWITCH_OFF", "SWITCH_ON"};
// An entry has room for 31 characters and the terminator; a longer id does not compile.
const OptionTextId kDisplayName[] = {"Option_System_DisplayName_Name", "Common_ProfileName"};
// By list row, not by stored code (see LanguageCodeOfRow).
const OptionTextId kLanguages[] = {
    "Option_System_Language_JPN", "Option_System_Language_ENG", "Option_System_Language_FRA",
    "Option_System_Language_ITA", "Option_System_Language_GER", "Option_System_Language_SPA",
    "Option_System_Language_CHT", "Option_System_Language_CHS", "Option_System_Language_KOR",
};
const OptionTextId kButtonGuide[] = {"Option_System_ButtonGuide_0", "Option_System_ButtonGuide_1",
                                     "Option_System_ButtonGuide_2"};
const OptionTextId kWindow[] = {"Option_Display_Window_0", "Option_Display_Window_1", "Option_Display_Window_2"};
const OptionTextId kResolution[] = {"Option_Display_Resolution_0", "Option_Display_Resolution_1",
                                    "Option_Display_Resolution_2"};
const OptionTextId kTextSpeed[] = {"Option_Game_TextSpeed_0", "Option_Game_TextSpeed_1", "Option_Game_TextSpeed_2"};
const OptionTextId kCpuPower[] = {"AI_Grade_Weak", "AI_Grade_Normal", "AI_Grade_Strong", "AI_Grade_Crazy"};
const OptionTextId kDupeTeam[] = {"Option_WithOut", "Option_With"};

// Must stay in step with kLanguages: row 2 is French and stores 5, row 6 is traditional Chinese
// and stores 2, row 8 is Korean and stores 3. Each code from 0 to 8 appears once, so the mapping
// can be reversed.
constexpr int32_t kLanguageCodes[kLanguageCount] = {0, 1, 5, 6, 7, 8, 2, 4, 3};

// Takes the length from the array type, so a row's valueCount follows its table when entries are
// added, and a plain pointer is rejected at compile time.
template <size_t N>
constexpr int32_t Count(const OptionTextId (&)[N])
{
    return int32_t(N);
}

// The guides are not in the rows' order of their names: Window speaks "_2", VSync "_0".
const OptionItem kSystem[] = {
    {"Option_System_AutoSave", Kind::kChoice, kWordAutoSave, kSwitch, Count(kSwitch), false, "GC_Setting_System_1"},
    {"Option_DisplayName", Kind::kChoice, kWordDisplayName, kDisplayName, Count(kDisplayName), false,
     "GC_Setting_System_4"},
    {"Option_System_Language", Kind::kChoice, SaveOption::kLanguage, kLanguages, Count(kLanguages), true,
     "GC_Setting_System_2"},
    {"Option_System_ButtonGuide", Kind::kChoice, kWordButtonGuide, kButtonGuide, Count(kButtonGuide), false,
     "GC_Setting_System_3"},
    {"Option_System_Save", Kind::kSaveButton, -1, nullptr, 0, false, "GC_Setting_System_0"},
};
const OptionItem kDisplay[] = {
    {"Option_Display_Window", Kind::kChoice, SaveOption::kDisplayMode, kWindow, Count(kWindow), false,
     "GC_Setting_Display_2"},
    {"Option_Display_Resolution", Kind::kChoice, SaveOption::kResolution, kResolution, Count(kResolution), false,
     "GC_Setting_Display_3"},
    {"Option_Display_VSync", Kind::kChoice, SaveOption::kVerticalSync, kSwitch, Count(kSwitch), false,
     "GC_Setting_Display_0"},
    {"Option_Display_Antialiasing", Kind::kChoice, SaveOption::kAntiAlias, kSwitch, Count(kSwitch), false,
     "GC_Setting_Display_1"},
};
// Sliders have no value texts, hence the null table and the count of 0. The five rows fill a page
// up to kMaxPageItems.
const OptionItem kSound[] = {
    {"Option_Sound_Master", Kind::kSlider, SaveOption::kMasterVolume, nullptr, 0, false, "GC_Setting_Sound_0"},
    {"Option_Sound_BGM", Kind::kSlider, SaveOption::kMusicVolume, nullptr, 0, false, "GC_Setting_Sound_1"},
    {"Option_Sound_SE", Kind::kSlider, SaveOption::kSeVolume, nullptr, 0, false, "GC_Setting_Sound_2"},
    {"Option_Sound_Character", Kind::kSlider, SaveOption::kVoiceVolume, nullptr, 0, false, "GC_Setting_Sound_3"},
    {"Option_Sound_System", Kind::kSlider, SaveOption::kSystemVoiceVolume, nullptr, 0, false, "GC_Setting_Sound_4"},
};
// The text speed is the story messages' speed word: one setting for both.
const OptionItem kGame[] = {
    {"Option_Game_TextSpeed", Kind::kChoice, SaveOption::kMessageSpeed, kTextSpeed, Count(kTextSpeed), false,
     "GC_Setting_Game_0"},
    {"Option_Game_CPUPower", Kind::kChoice, kWordCpuPower, kCpuPower, Count(kCpuPower), false, "GC_Setting_Game_3"},
    {"LM_CustomRule_LaneGuide", Kind::kChoice, kWordLaneGuide, kSwitch, Count(kSwitch), false, "GC_Setting_Game_4"},
    {"Option_Game_DupeTeam", Kind::kChoice, kWordDupeTeam, kDupeTeam, Count(kDupeTeam), false, "GC_Setting_Game_5"},
};
// A button row edits no save word, so saveWord is -1. The four button pages share one label; the
// page number tells them apart.
const OptionItem kActionKeys[] = {
    {"Option_ExclusiveWindowOpen", Kind::kButton, -1, nullptr, 0, false, "GC_Setting_Keyconfig_0"}};
const OptionItem kMenuKeys[] = {
    {"Option_ExclusiveWindowOpen", Kind::kButton, -1, nullptr, 0, false, "GC_Setting_Keyconfig_0"}};
const OptionItem kPrivacy[] = {{"Option_ExclusiveWindowOpen", Kind::kButton, -1, nullptr, 0, false, "GC_Setting_7"}};
const OptionItem kLicence[] = {{"Option_ExclusiveWindowOpen", Kind::kButton, -1, nullptr, 0, false, "GC_Setting_6"}};

// The position is the page number, so the order must match the OptionPage enum. The category list
// builds its buttons in this order as well.
const OptionPageTable kPages[kOptionPageCount] = {
    {"Option_System", kSystem, int32_t(std::size(kSystem))},
    {"Option_Display", kDisplay, int32_t(std::size(kDisplay))},
    {"Option_Sound", kSound, int32_t(std::size(kSound))},
    {"Option_Game", kGame, int32_t(std::size(kGame))},
    {"Option_KYCF_InGame", kActionKeys, 1},
    {"Option_KYCF_OutGame", kMenuKeys, 1},
    {"Option_System_pop_pp", kPrivacy, 1},
    {"Option_System_pop_license", kLicence, 1},
};

// Categories 6 and 7 speak "_7" and "_6", in that order.
const char* const kCategoryGuides[] = {"GC_Setting_0", "GC_Setting_1", "GC_Setting_2", "GC_Setting_3",
                                       "GC_Setting_4", "GC_Setting_5", "GC_Setting_7", "GC_Setting_6",
                                       "GC_Setting_Default"};

} // namespace

// The answer points into static storage: it stays valid for the whole run and is not to be freed.
const OptionPageTable* GetOptionPageTable(int32_t page)
{
    return page >= 0 && page < kOptionPageCount ? &kPages[page] : nullptr;
}

// Index 8 is the greeting, and so is the answer for anything outside, such as -1 or 9.
const char* GetCategoryGuide(int32_t index)
{
    return index >= 0 && index < int32_t(std::size(kCategoryGuides)) ? kCategoryGuides[index]
                                                                       : kCategoryGuides[kGreetingGuide];
}

int32_t LanguageCodeOfRow(int32_t row) { return row >= 0 && row < kLanguageCount ? kLanguageCodes[row] : 0; }

int32_t LanguageRowOfCode(int32_t code)
{
    // Starts at row 1 because row 0 is already the answer when nothing matches. Code 5 is found at
    // row 2; code 0 and an unknown code such as 12 both end at row 0.
    for (int32_t row = 1; row < kLanguageCount; ++row)
        if (kLanguageCodes[row] == code)
            return row;
    return 0;
}

// For the language row the value must be a list row, not a stored code: French is stored as 5, but
// entry 5 is Spanish, so convert with LanguageRowOfCode first.
const char* OptionValueText(const OptionItem& item, int32_t value)
{
    // Without a table any nonzero value reads as on. With one, a value past the end falls back to
    // entry 0, so 5 gives "SWITCH_ON" here but "SWITCH_OFF" through kSwitch.
    if (!item.values)
        return value != 0 ? "SWITCH_ON" : "SWITCH_OFF";
    if (value < 0 || value >= item.valueCount)
        value = 0;
    return item.values[value];
}

} // namespace Scene::Options
