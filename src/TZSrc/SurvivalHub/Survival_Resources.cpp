/*
 * Reads and writes a few amounts at fixed offsets in the live save record, and draws a panel of up
 * to three lines: points, fans and miles. Load must run first: it looks up the textures and hides
 * the lines, and a Show method then picks which ones Draw visits. Amounts become text in Refresh,
 * and Draw reuses those strings. Refresh takes fans and miles from the record, while the points
 * shown are those last given to SetPoints.
 */
#include "TZSrc/SurvivalHub/Survival_Resources.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"

namespace SurvivalSave {

namespace {

template <class T>
T ReadAt(size_t offset)
{
    // Copied as bytes because an offset need not be aligned: the first distance word lies at
    // 0x333E2 + 68 = 0x33426, which is not a multiple of 4.
    T value{};
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(GetSystemData()) + offset, sizeof value);
    return value;
}

// A run record's distance word (a signed 32-bit integer at byte 68 of the 92).
constexpr size_t kRunRecordSize = 92;
constexpr size_t kDistanceField = 68;

} // namespace

int64_t GetPoints() { return ReadAt<int64_t>(kPointsOffset); }
int64_t GetFans() { return ReadAt<int64_t>(kPointsOffset + 8); }
uint64_t GetMiles() { return ReadAt<uint64_t>(kMilesOffset); }
uint32_t GetRank() { return ReadAt<uint32_t>(kRankOffset); }
uint64_t GetExperience() { return ReadAt<uint64_t>(kExperienceOffset); }
void SetMiles(uint64_t miles)
{
    std::memcpy(reinterpret_cast<uint8_t*>(GetSystemData()) + kMilesOffset, &miles, sizeof miles);
}
uint8_t GetHighestCourse() { return ReadAt<uint8_t>(kHighestCourseOffset); }
void SetPoints(int64_t points)
{
    std::memcpy(reinterpret_cast<uint8_t*>(GetSystemData()) + kPointsOffset, &points, sizeof points);
}

int32_t GetBestDistance()
{
    // Starting from 0 keeps a negative stored distance from being returned.
    int32_t best = 0;
    for (size_t i = 0; i < 10; ++i)
        best = std::max(best, ReadAt<int32_t>(kRunRecordsOffset + i * kRunRecordSize + kDistanceField));
    return best;
}

} // namespace SurvivalSave

class Survival_Resources::Impl {
public:
    virtual ~Impl() = default;
    std::u16string pointsText;
    int64_t points = -1;
    std::u16string fansText;
    // The saved amount without the cap, kept so that Refresh can tell whether it changed.
    int64_t fans = -1;
    std::u16string milesText;
    int64_t miles = -1;
    int32_t band = -1, pointsIcon = -1, fansIcon = -1, milesIcon = -1;
    int32_t shown[3] = {};
    int32_t fansFormats = 0;
};

namespace {

std::u16string Formatted(int64_t value)
{
    char text[32] = {};
    FormatNumberWithCommas(text, value);
    return std::u16string(text, text + std::strlen(text));
}

int32_t Texture(const char* name)
{
    int32_t handle = -1;
    GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr);
    return handle;
}

// Rows lie 40 apart, and textY is the band's top plus 20, for example 14.667 + 20 = 34.667.
constexpr Survival_Resources::LinePlace kRows[] = {
    {1004.667f, 14.667f, 246.667f, 40.0f, 994.667f, -28.667f, 34.667f},
    {1004.667f, 54.667f, 246.667f, 40.0f, 994.667f, 11.333f, 74.667f},
    {1004.667f, 94.667f, 273.333f, 37.333f, 995.2005f, 51.6f, 114.667f},
};

} // namespace

Survival_Resources::Survival_Resources() : m_impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Survival_Resources::~Survival_Resources() = default;

void Survival_Resources::Load()
{
    Impl& m = *m_impl;
    // Setting fans to -1 makes the Refresh below format them again even when the saved amount is
    // the same. Points stay at -1 until SetPoints supplies an amount.
    m.points = m.fans = m.miles = -1;
    m.band = Texture("cmn_white.hip");
    m.pointsIcon = Texture("Survival_Money_02_01.hip");
    m.fansIcon = Texture("Survival_FanIcon.hip");
    m.milesIcon = Texture("Survival_MileIcon.hip");
    std::fill(std::begin(m.shown), std::end(m.shown), 0);
    Refresh();
}

void Survival_Resources::ShowAll() { m_impl->shown[0] = m_impl->shown[1] = m_impl->shown[2] = 1; }

void Survival_Resources::ShowPointsAndMiles()
{
    m_impl->shown[0] = m_impl->shown[2] = 1;
    m_impl->shown[1] = 0;
}

void Survival_Resources::ShowPointsOnly()
{
    m_impl->shown[0] = 1;
    m_impl->shown[1] = m_impl->shown[2] = 0;
}

void Survival_Resources::SetPoints(int64_t amount)
{
    // Limits the amount from above only; a negative one passes through. The save record is not
    // written.
    m_impl->points = amount > 999999998 ? int64_t(SurvivalSave::kAmountCap) : amount;
    Refresh();
}

void Survival_Resources::SetMiles(uint64_t amount)
{
    m_impl->miles = int64_t(std::min(amount, SurvivalSave::kAmountCap));
    Refresh();
}

void Survival_Resources::Refresh()
{
    Impl& m = *m_impl;
    m.pointsText = Formatted(m.points);
    const int64_t fans = SurvivalSave::GetFans();
    if (fans != m.fans) {
        // The cap applies to the text alone. With 1,500,000,000 fans saved, the text reads
        // 999,999,999 while m.fans keeps the full number, so the next Refresh sees no change and
        // skips the formatting.
        m.fansText = Formatted(std::min<int64_t>(fans, int64_t(SurvivalSave::kAmountCap)));
        m.fans = fans;
        ++m.fansFormats;
    }
    // The miles line always shows the saved miles; SetMiles only asks for the refresh.
    m.miles = int64_t(std::min(SurvivalSave::GetMiles(), SurvivalSave::kAmountCap));
    m.milesText = Formatted(m.miles);
}

Survival_Resources::LinePlace Survival_Resources::PlaceOf(int32_t line) const
{
    if (line == kMiles && !m_impl->shown[kFans])
        return kRows[1];
    return kRows[std::clamp(line, 0, 2)];
}

const std::u16string& Survival_Resources::GetText(int32_t line) const
{
    return line == kPoints ? m_impl->pointsText : line == kFans ? m_impl->fansText : m_impl->milesText;
}

int64_t Survival_Resources::GetPointsValue() const { return m_impl->points; }
int32_t Survival_Resources::GetFansFormatCount() const { return m_impl->fansFormats; }
bool Survival_Resources::IsShown(int32_t line) const { return line >= 0 && line < 3 && m_impl->shown[line] != 0; }

void Survival_Resources::Draw(float depth, int32_t layer, uint8_t alpha)
{
    Impl& m = *m_impl;
    // Negating the byte turns 1 into 255 and leaves 0 at 0, so byte 1 gives a = 0xFF000000. The
    // band uses that as it is, with black colour bits, and the icons and text add white.
    const uint32_t a = uint32_t(ColourAlphaOf(alpha)) << 24;
    const int32_t icons[3] = {m.pointsIcon, m.fansIcon, m.milesIcon};
    const float whole[4] = {0.0f, 0.0f, 64.0f, 64.0f};
    for (int32_t line = 0; line < 3; ++line) {
        if (!m.shown[line])
            continue;
        const LinePlace p = PlaceOf(line);
        const float band[4] = {p.bandX, p.bandY, p.bandWidth, p.bandHeight};
        DrawSprite2D(m.band, band, whole, depth, layer, a, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
        DrawImageScaled(icons[line], p.iconX, p.iconY, depth, a | 0xFFFFFFu, 1, layer, 0, 1.8f, 1.8f, nullptr, 0, 0,
                        0);
        HudTextParam text;
        text.textId = "Common_String_Value";
        text.replacement = GetText(line).c_str();
        text.size = 40.0f;
        text.x = 1253.333f;
        text.y = p.textY;
        text.depth = depth;
        text.layer = layer;
        text.colour = a | 0xFFFFFFu;
        text.verticalAlign = 1;
        text.horizontalAlign = 2;
        DrawHudTextPlain(text);
    }
}
