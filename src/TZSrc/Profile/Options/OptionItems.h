#pragma once
// What the options screen offers: its eight pages (one per category of the category list),
// the rows of each page, the save-record word each row edits, the text ids of the values,
// and the guide texts spoken when the focus moves. Fixed tables; nothing here is read from
// data files.
//
// Pages 0-3 are edited in place (System, Display, Sound, Game); pages 4-7 hold one button
// each and open something else: the action key configuration, the keyboard menu keys, the
// privacy policy (view only) and the licence.
#include <cstdint>

namespace Scene::Options {

constexpr int32_t kOptionPageCount = 8;
constexpr int32_t kEditablePageCount = 4;   // pages 0-3 have rows and a save button
constexpr int32_t kMaxPageItems = 5;
constexpr int32_t kLanguageCount = 9;

enum OptionPage : int32_t {
    kPageSystem = 0,
    kPageDisplay = 1,
    kPageSound = 2,
    kPageGame = 3,
    kPageActionKeys = 4,
    kPageMenuKeys = 5,
    kPagePrivacy = 6,
    kPageLicence = 7,
};

enum class OptionItemKind : int32_t { kButton = 0, kChoice = 1, kSlider = 2, kSaveButton = 3 };

// A text id of a value table: 32 bytes, as every text id of these screens.
using OptionTextId = char[32];

struct OptionItem {
    const char* label;
    OptionItemKind kind;
    int32_t saveWord;               // byte offset in the save record; -1: none
    const OptionTextId* values;     // indexed by value; null: "SWITCH_ON" / "SWITCH_OFF"
    int32_t valueCount;
    bool languageMode;              // the value is a row of the language list
    const char* guide;              // spoken when the row gets the focus
};

struct OptionPageTable {
    const char* category;           // the category's label
    const OptionItem* items;
    int32_t count;
};

// Page 0..7; null outside.
const OptionPageTable* GetOptionPageTable(int32_t page);
// The category guide texts spoken by the guide character: 0..7 by category, 8 the greeting.
const char* GetCategoryGuide(int32_t index);
constexpr int32_t kGreetingGuide = 8;
// The guide of the pages' common save button.
constexpr const char* kSaveButtonGuide = "GC_Setting_Save";

// The language list: row -> stored language code (0 Japanese, 1 English, 2 traditional
// Chinese, 3 Korean, 4 simplified Chinese, 5 French, 6 Italian, 7 German, 8 Spanish).
int32_t LanguageCodeOfRow(int32_t row);
// The row showing a stored code: the first of rows 1-8 holding it; 0 for any other value.
int32_t LanguageRowOfCode(int32_t code);
// The text id of a value of a row (the row's table entry, or "SWITCH_ON" / "SWITCH_OFF"
// without one); a value outside the table shows its first entry.
const char* OptionValueText(const OptionItem& item, int32_t value);

} // namespace Scene::Options
