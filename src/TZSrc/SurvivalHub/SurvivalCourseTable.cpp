/*
 * Supplies the five courses and draws one course's panel piece by piece. SetDefaults fills the
 * table when it is constructed, and Read swaps in the file's rows only once the whole set has
 * passed its check, so GetRow has five rows to choose from either way. SurvivalCourseInfo::Set
 * copies one row together with the player's points. DrawOnObject then runs for a single layout
 * object and picks by its user word what to draw there, reading the saved highest course anew on
 * each call.
 */
#include "TZSrc/SurvivalHub/SurvivalCourseTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Survival/SurvivalJson.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

namespace {

// Clearing the buffer first and copying at most size - 1 bytes guarantees a terminator: a 40-byte
// name in the 32-byte field keeps its first 31 bytes. size must be at least 1, because size - 1
// would wrap at 0.
void CopyCourseText(char* out, size_t size, const std::string& text)
{
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

SurvivalCourseRow MakeCourseRow(int32_t id, int32_t goal, int32_t fare, int32_t reward, const char* name, const char* music)
{
    SurvivalCourseRow row;
    row.id = id, row.goal = goal, row.requireTp = fare, row.rewardTp = reward;
    CopyCourseText(row.nameTextId, sizeof row.nameTextId, name);
    CopyCourseText(row.musicName, sizeof row.musicName, music);
    return row;
}

constexpr uint32_t kCourseWhite = 0xFFFFFFFFu;
constexpr uint32_t kCourseRed = 0xFFFF0000u;
constexpr uint32_t kCourseYellow = 0xFFFFFF00u;
constexpr uint32_t kCourseOrange = 0xFFFF9200u;
// Row index of the last course, so it has to stay at kCourses - 1. Read accepts ids up to this
// value, and the panel gives this course its own texts.
constexpr int32_t kCourseLast = 4;

} // namespace

void SurvivalCourseTable::SetDefaults()
{
    m_rows.clear();
    m_rows.reserve(kCourses);
    // Rows are pushed in id order because GetRow selects by position.
    m_rows.push_back(MakeCourseRow(0, 1500, 0, 200, "DUNEX_Taxi_006", "bgm047"));
    m_rows.push_back(MakeCourseRow(1, 2000, 0, 400, "DUNEX_Taxi_007", "bgm048"));
    m_rows.push_back(MakeCourseRow(2, 3000, 0, 600, "DUNEX_Taxi_008", "bgm049"));
    m_rows.push_back(MakeCourseRow(3, 4000, 1000, 1000, "DUNEX_Taxi_009", "bgm050"));
    // The last course has no goal, reward or name here; the panel skips its name and reward
    // elements.
    m_rows.push_back(MakeCourseRow(4, 0, 2500, 0, "", "bgm038"));
}

void SurvivalCourseTable::Read(const char* text, const char* fileName)
{
    // Rows gather in a local vector, so an exception thrown halfway through the text leaves m_rows
    // as it was.
    std::vector<SurvivalCourseRow> rows;
    survival_json::ForEachRow(text, [&](const survival_json::Row& element) {
        const int64_t course = survival_json::Integer(element, "course");
        // The file counts courses from 1 and the rows from 0: course 5 becomes id 4, while 0 and 6
        // are skipped. The test runs on the 64-bit value, before the narrowing below could wrap a
        // huge number into range.
        if (course - 1 < 0 || course - 1 > kCourseLast)
            return;
        SurvivalCourseRow row;
        row.id = int32_t(course - 1);
        CopyCourseText(row.nameTextId, sizeof row.nameTextId, survival_json::Text(element, "name_text_id"));
        row.goal = survival_json::As<int32_t>(element, "goal");
        row.requireTp = survival_json::As<int32_t>(element, "require_tp");
        row.rewardTp = survival_json::As<int32_t>(element, "reward_tp");
        CopyCourseText(row.musicName, sizeof row.musicName, survival_json::Text(element, "bgm_name"));
        rows.push_back(row);
    });
    // The course select and the run index five rows (the saved highest course picks one).
    bool complete = rows.size() == size_t(kCourses);
    // With exactly five rows, finding each id from 0 to 4 also rules out duplicates: ids 0, 1, 2,
    // 3, 3 have the right count but fail at c = 4.
    for (int32_t c = 0; complete && c < kCourses; ++c)
        complete = std::any_of(rows.begin(), rows.end(), [c](const SurvivalCourseRow& r) { return r.id == c; });
    if (!complete) {
        if (!m_saidBadFile)
            std::fprintf(stderr, "survival: %s does not list the courses 1 to 5; the built-in courses stay\n",
                         fileName);
        m_saidBadFile = true;
        // This also discards rows from an earlier successful Read; the built-in courses return,
        // not the last good file's.
        SetDefaults();
        return;
    }
    m_rows = std::move(rows);
}

const SurvivalCourseRow& SurvivalCourseTable::GetRow(int32_t i) const
{
    // The clamp needs at least one row, which both SetDefaults and Read leave behind. The returned
    // reference is good only until either of them runs again.
    return m_rows[size_t(std::clamp(i, 0, int32_t(m_rows.size()) - 1))];
}

int32_t GetSurvivalHighestCourse() { return std::clamp(int32_t(SurvivalSave::GetHighestCourse()), 0, kCourseLast); }

void SurvivalCourseInfo::Set(const SurvivalCourseRow& row, int64_t playerPoints)
{
    id = row.id;
    goal = row.goal;
    std::memcpy(nameTextId, row.nameTextId, sizeof nameTextId);
    // For example, 5,000,000,000 points are kept as 705,032,704.
    points = int32_t(uint32_t(uint64_t(playerPoints)));
    requireTp = row.requireTp;
    rewardTp = row.rewardTp;
}

void SurvivalCourseInfo::DrawOnObject(GAME_CETCObjParam* object) const
{
    if (object == nullptr)
        return;
    const GAME_CETCObjParam& o = *object;
    const int32_t word = o.paramWords[0];
    const int32_t highest = GetSurvivalHighestCourse();
    // The unsigned subtraction wraps without undefined behaviour, and the sign of the result
    // decides: 800 points against a fare of 1000 give -200, which is short; equal amounts give 0,
    // which is not.
    const bool shortOfPoints = int32_t(uint32_t(points) - uint32_t(requireTp)) < 0;
    // The object's origin through its row-vector world matrix.
    const float x = o.world[12], y = o.world[13];
    // Places a text at the object's origin with its depth and layer, so the cases below choose
    // only the text, colour, alignment and number. The vertical alignment comes before the
    // horizontal one.
    auto text = [&](const char* textId, uint32_t colour, int32_t v, int32_t h, int32_t number = 0x7FFFFFFF,
                    const char16_t* string = nullptr) {
        HudTextParam p;
        p.x = x, p.y = y;
        p.depth = o.GetDepth();
        p.layer = o.renderLayer;
        p.textId = textId;
        p.size = 40.0f;
        p.colour = colour;
        p.verticalAlign = v, p.horizontalAlign = h;
        p.number = number;
        p.replacement = string;
        DrawHudTextPlain(p);
    };
    // Owns the formatted digits while they are drawn, since the helper passes on a bare pointer.
    std::u16string digits;
    switch (word) {
    case 600:
        FormatNumber(digits, id + 1, true);
        DrawBoxedTextAtObject(o, id == kCourseLast ? "DUNEX_Taxi_016" : "DUNEX_Taxi_002", 0.0f, 0.0f, id + 1, digits,
                              kCourseWhite);
        break;
    case 601:
        // The object's own value is a threshold: for id 2, objects holding 0, 1 or 2 draw a star
        // and one holding 3 does not. A texture that is not found draws nothing.
        if (o.paramWords[kSurvivalUserValueWord] <= id) {
            int32_t star = -1;
            if (GAME_CETCManager::GetInstance().FindTexture("Survival_Favorite_Star.hip", &star, nullptr, nullptr,
                                                            nullptr) &&
                star != -1)
                DrawImageScaled(star, x, y, o.GetDepth(), kCourseWhite, 1, o.renderLayer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
        }
        break;
    case 602:
        if (id < kCourseLast)
            text("DUNEX_Taxi_004", kCourseWhite, 1, 0);
        break;
    case 603:
        if (id != kCourseLast)
            text(nameTextId, kCourseWhite, 1, 2);
        break;
    case 604:
        if (requireTp > 0)
            text("DUNEX_Taxi_011", kCourseWhite, 1, 0);
        break;
    case 605:
        if (requireTp != 0)
            text("DUNEX_Taxi_012", shortOfPoints ? kCourseRed : kCourseWhite, 1, 2, requireTp);
        break;
    case 607: text(id == kCourseLast ? "DUNEX_Taxi_015" : "DUNEX_Taxi_010", kCourseWhite, 1, 2, goal); break;
    case 608:
        // The reward shows from the highest unlocked course upwards: with highest 2, courses 2 and
        // 3 show it, while 0 and 1 do not. The amount in case 609 uses the same condition, so
        // label and number appear together.
        if (rewardTp > 0 && id >= highest)
            text("DUNEX_First_Clear", kCourseYellow, 1, 0);
        break;
    case 609:
        if (rewardTp > 0 && id >= highest)
            text("DUNEX_Taxi_012", kCourseYellow, 1, 2, rewardTp);
        break;
    case 606:
        // The lock message takes precedence over the shortage of points. It passes id without
        // adding 1, which is the on-screen number of the course before: the locked row with id 3
        // names course 3.
        if (id > highest) {
            FormatNumber(digits, id, true);
            text("DUNEX_Taxi_014", kCourseOrange, 1, 1, id, digits.c_str());
        } else if (shortOfPoints) {
            text("DUNEX_Taxi_013", kCourseOrange, 1, 1);
        }
        break;
    default: break;
    }
}
