#pragma once
// The player titles: 66 fixed rows, one per title, whose index is the title's id
// everywhere (the profile stores the chosen id, the online profile sends it). A row names
// the condition family that decides whether the title is earned, its grade (the plate's
// shine), the number of its name text "Title_Name_<n>", the value the family's counter
// must reach, the name's colour and the plate's two images. Rows 6-30 belong to the 25
// roster characters (their icon and name are the character's own).
#include <cstdint>
#include <string>

namespace Scene::Profile {

enum class TitleFamily : int32_t {
    UseFirst = 0,   // games played with the row's roster character
    Fan = 1,
    Point = 2,
    Team = 3,       // a team story finished (a story-progress bit)
    Flag = 4,       // the main menu reached, an online match played
    Random = 5,
    Furniture = 6,
    Scout = 7,
    Room = 8,
    Run = 9,
    Basket = 10,
    Dodge = 11,
    Didaz = 12,
    Gold = 13,      // the best survival run result
    Bonus = 14,     // always earned
};

struct TitleRecord {
    int32_t family = 0;
    int32_t grade = 0;      // 0 no shine, 1 two sparkles, 2 three sparkles and a glow
    int32_t titleNo = 0;    // "Title_Name_<titleNo>"; 0 in the per-character rows
    uint32_t threshold = 0;
    uint32_t colour = 0xFFFFFFFFu;   // ARGB of the name
    std::string bgImage;
    std::string iconImage;  // empty in the per-character rows
};

constexpr int32_t TitleCount = 66;
constexpr int32_t kFirstUseTitleBase = 6;   // row 6 + k belongs to FirstUseTitleCharacters[k]
constexpr int32_t kFirstUseTitleCount = 25;

// The character ids of rows 6-30, in roster order (12 stands before 10).
extern const int32_t FirstUseTitleCharacters[kFirstUseTitleCount];

// A copy of row `id` (0-65). Callers check ids from stored or received data with
// IsInvalidTitleIndex first; an id outside the table still reads nothing past it but
// answers an empty row of family -1, which no family builds.
TitleRecord GetTitleRecord(int32_t id);

} // namespace Scene::Profile
