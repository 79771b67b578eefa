/*
 * Builds the 66 title records from three compact row lists and hands out copies by id. A record's
 * position in the finished table is its id: the fixed rows fill 0-5, the roster rows 6-30 and the
 * later rows 31-65. The id is not written in the row, so the order of the lists carries meaning.
 * GetTitleRecord checks the range first, and the first valid request builds the table.
 */
#include "TZSrc/Profile/Title/TitleTable.h"

#include <array>
#include <cstdio>

#include "TZSrc/CharaMenu/CharaMenuRoster.h"

namespace Scene::Profile {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTeamGreen = 0xFF78CC1Fu;
constexpr uint32_t kGoldRed = 0xFFF05267u;

// One row as the table writes it: family, grade, title number, threshold, colour, icon
// and background numbers (icon -1: none).
struct Row {
    TitleFamily family;
    int32_t grade;
    int32_t titleNo;
    uint32_t threshold;
    uint32_t colour;
    int32_t icon;
    int32_t background;
};

// The title number is separate from the id: id 0 uses name 11, and the first Basket row is id 34
// with name 27. Inserting or moving a row shifts the ids behind it, and with them the meaning of
// ids already stored in profiles.
constexpr Row kFixedRows[] = {
    {TitleFamily::Flag, 1, 11, 1, kWhite, 36, 36},
    {TitleFamily::Flag, 1, 12, 1, kWhite, 37, 36},
    {TitleFamily::Team, 2, 7, 1, kTeamGreen, 32, 32},
    {TitleFamily::Team, 2, 8, 1, kTeamGreen, 33, 32},
    {TitleFamily::Team, 2, 9, 1, kTeamGreen, 34, 32},
    {TitleFamily::Team, 2, 10, 1, kTeamGreen, 35, 32},
};

// Rows 31 onwards.
constexpr Row kLaterRows[] = {
    {TitleFamily::Run, 0, 21, 1, kWhite, 46, 46},
    {TitleFamily::Run, 1, 22, 5, kWhite, 47, 47},
    {TitleFamily::Run, 2, 23, 10, kWhite, 48, 48},
    {TitleFamily::Basket, 0, 27, 1, kWhite, 52, 46},
    {TitleFamily::Basket, 1, 28, 5, kWhite, 53, 47},
    {TitleFamily::Basket, 2, 29, 10, kWhite, 54, 48},
    {TitleFamily::Dodge, 0, 24, 1, kWhite, 49, 46},
    {TitleFamily::Dodge, 1, 25, 5, kWhite, 50, 47},
    {TitleFamily::Dodge, 2, 26, 10, kWhite, 51, 48},
    {TitleFamily::Didaz, 0, 30, 1, kWhite, 55, 46},
    {TitleFamily::Didaz, 1, 31, 5, kWhite, 56, 47},
    {TitleFamily::Didaz, 2, 32, 10, kWhite, 57, 48},
    {TitleFamily::Random, 0, 13, 1, kWhite, 38, 38},
    {TitleFamily::Random, 1, 14, 3, kWhite, 39, 39},
    {TitleFamily::Random, 2, 15, 5, kWhite, 40, 40},
    {TitleFamily::Furniture, 0, 16, 10, kWhite, 41, 41},
    {TitleFamily::Furniture, 1, 17, 50, kWhite, 42, 41},
    {TitleFamily::Furniture, 2, 18, 100, kWhite, 43, 41},
    {TitleFamily::Scout, 2, 19, 1, kWhite, 44, 44},
    {TitleFamily::Room, 2, 20, 1, kWhite, 45, 41},
    {TitleFamily::Gold, 0, 33, 1500, kGoldRed, 58, 58},
    {TitleFamily::Gold, 1, 34, 8000, kGoldRed, 59, 58},
    {TitleFamily::Gold, 2, 35, 20000, kGoldRed, 60, 58},
    {TitleFamily::Fan, 0, 1, 10000, kWhite, 26, 26},
    {TitleFamily::Fan, 1, 2, 30000, kWhite, 27, 26},
    {TitleFamily::Fan, 2, 3, 50000, kWhite, 28, 26},
    {TitleFamily::Point, 0, 4, 10000, kWhite, 29, 29},
    {TitleFamily::Point, 1, 5, 100000, kWhite, 30, 29},
    {TitleFamily::Point, 2, 6, 150000, kWhite, 31, 29},
    {TitleFamily::Bonus, 1, 39, 1, kWhite, 82, 64},
    {TitleFamily::Bonus, 1, 40, 1, 0xFF00A795u, 83, 65},
    {TitleFamily::Bonus, 1, 41, 1, 0xFFFF1F5Du, 84, 66},
    {TitleFamily::Bonus, 1, 38, 1, 0xFF1B4EEBu, 80, 63},
    {TitleFamily::Bonus, 2, 36, 1, 0xFF6600FFu, 81, 61},
    {TitleFamily::Bonus, 0, 37, 1, 0xFFFF86BAu, 79, 62},
};

// Shared by all 25 roster rows. They differ only by id, so the character has to be looked up
// through FirstUseTitleCharacters.
constexpr Row kFirstUseRow = {TitleFamily::UseFirst, 0, 0, 1, kWhite, -1, 1};

// 6 + 25 + 35 = 66. One row too few would leave a default record at the end of the table, one too
// many would write past it.
static_assert(std::size(kFixedRows) + kFirstUseTitleCount + std::size(kLaterRows) == TitleCount);

std::string ImageName(const char* stem, int32_t number)
{
    // Only a negative number means no picture; 0 would still give a name ending in "000.hip".
    if (number < 0)
        return {};
    char name[32];
    // Pads to three digits: "Shogo_Bg_" with 36 gives "Shogo_Bg_036.hip". The icon names, the
    // longer ones, take 18 characters and the terminator.
    std::snprintf(name, sizeof name, "%s%03d.hip", stem, int(number));
    return name;
}

TitleRecord MakeRecord(const Row& row)
{
    TitleRecord r;
    // Kept as a plain number so that a record can also hold -1, which is no TitleFamily value.
    r.family = int32_t(row.family);
    r.grade = row.grade;
    r.titleNo = row.titleNo;
    r.threshold = row.threshold;
    r.colour = row.colour;
    r.bgImage = ImageName("Shogo_Bg_", row.background);
    r.iconImage = ImageName("Shogo_Icon_", row.icon);
    return r;
}

// Built once, on first use, and never changed afterwards.
const std::array<TitleRecord, TitleCount>& Table()
{
    static const std::array<TitleRecord, TitleCount> table = [] {
        std::array<TitleRecord, TitleCount> t;
        size_t i = 0;
        for (const Row& row : kFixedRows)
            t[i++] = MakeRecord(row);
        for (int32_t k = 0; k < kFirstUseTitleCount; ++k)
            t[i++] = MakeRecord(kFirstUseRow);
        for (const Row& row : kLaterRows)
            t[i++] = MakeRecord(row);
        return t;
    }();
    return table;
}

} // namespace

// The per-character rows follow the roster: the same ids in the same order.
const int32_t FirstUseTitleCharacters[kFirstUseTitleCount] = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                                              43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
// Compares the counts only. The ids and their order must be kept in step with the roster by hand.
static_assert(kFirstUseTitleCount == CharaMenuRoster::kCount);

TitleRecord GetTitleRecord(int32_t id)
{
    // Tested before the cast to size_t, which would turn a negative id into a huge index.
    if (id < 0 || id >= TitleCount) {
        TitleRecord none;
        none.family = -1;
        return none;
    }
    return Table()[size_t(id)];
}

} // namespace Scene::Profile
