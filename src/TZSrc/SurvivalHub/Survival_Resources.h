#pragma once
// The small panel at the top right of the hub screens: the player's points, fans and miles,
// each an icon over a dark band with the amount in figures with thousands separators
// (shown amounts capped at 999,999,999). The screens choose the lines, set the amounts and
// draw it from their own draw step. The panel draws only at full object alpha: any alpha
// byte below 255 gives fully transparent elements.
#include <cstdint>
#include <memory>
#include <string>

// Where the hub keeps its amounts in the save record (byte offsets into the live record).
namespace SurvivalSave {
constexpr size_t kPointsOffset = 0x2E9C8;  // 64-bit points, then the 64-bit fans amount
constexpr size_t kRunRecordsOffset = 0x333E2;
constexpr size_t kMilesOffset = 0x337A0;
constexpr size_t kRankOffset = 0x337A8;
constexpr size_t kExperienceOffset = 0x337B0;  // 64-bit survival experience
constexpr size_t kHighestCourseOffset = 0x3377C;  // the highest unlocked course, one byte
constexpr uint64_t kAmountCap = 999999999;
int64_t GetPoints();
int64_t GetFans();
uint64_t GetMiles();
void SetMiles(uint64_t miles);
uint32_t GetRank();
uint64_t GetExperience();
uint8_t GetHighestCourse();
void SetPoints(int64_t points);
// The largest distance of the ten local ranking records (0 without any).
int32_t GetBestDistance();
} // namespace SurvivalSave

class Survival_Resources {
public:
    enum Line : int32_t { kPoints = 0, kFans = 1, kMiles = 2 };
    struct LinePlace {
        float bandX, bandY, bandWidth, bandHeight, iconX, iconY, textY;
    };

    Survival_Resources();
    ~Survival_Resources();

    void Load();
    void ShowAll();
    void ShowPointsAndMiles();
    void ShowPointsOnly();
    void SetPoints(int64_t amount);
    void SetMiles(uint64_t amount);
    void Refresh();
    void Draw(float depth, int32_t layer, uint8_t alpha);

    // Where a line draws (the miles line takes the second row while fans are hidden).
    LinePlace PlaceOf(int32_t line) const;
    // The colour alpha of a draw alpha byte: the low 8 bits of its negation (255 from 1.0,
    // 0 from any alpha below it).
    static uint8_t ColourAlphaOf(uint8_t alpha) { return uint8_t(-int32_t(alpha)); }

    const std::u16string& GetText(int32_t line) const;
    int64_t GetPointsValue() const;
    // How often the fans text has been formatted (it is only when the saved amount changed).
    int32_t GetFansFormatCount() const;
    bool IsShown(int32_t line) const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
