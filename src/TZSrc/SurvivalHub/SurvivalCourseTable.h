#pragma once
// The survival mode's five courses (goal, fare, first-clear reward, name and music) and the
// course select's panel of one course. The table lives in the survival context for the whole
// program: built-in defaults at start, replaced from the run data's course file on every hub
// visit. Rows are used by position (row i is course i on the screen and in the run).
#include <cstdint>
#include <vector>

class GAME_CETCObjParam;

struct SurvivalCourseRow {
    int32_t id = 0;        // course number - 1
    int32_t goal = 0;      // metres; 0 = no goal
    int32_t requireTp = 0; // the fare in points
    int32_t rewardTp = 0;  // paid on the first clear
    char nameTextId[32] = {};
    char musicName[16] = {};
};

class SurvivalCourseTable {
public:
    static constexpr int32_t kCourses = 5;

    SurvivalCourseTable() { SetDefaults(); }
    void SetDefaults();
    // Replaces the rows from the file's text. A file that does not give exactly the five
    // courses (not an array, a course missing) would leave the course select short of rows:
    // the defaults are kept then, said once (per table) on stderr naming the file. JSON faults
    // throw (SurvivalJson.h); the table is unchanged then.
    void Read(const char* text, const char* fileName = "sv_course_setting.json");

    int32_t GetCount() const { return int32_t(m_rows.size()); }
    // Row i (0..4; other values are clamped).
    const SurvivalCourseRow& GetRow(int32_t i) const;
    const std::vector<SurvivalCourseRow>& GetRows() const { return m_rows; }

private:
    std::vector<SurvivalCourseRow> m_rows;
    bool m_saidBadFile = false;
};

// The saved highest unlocked course, clamped to a row (0..4).
int32_t GetSurvivalHighestCourse();

// The course panel's data of one course.
struct SurvivalCourseInfo {
    int32_t id = 0;
    int32_t goal = 0;
    char nameTextId[32] = {};
    int32_t points = 0;  // the player's points (low 32 bits) when filled
    int32_t requireTp = 0;
    int32_t rewardTp = 0;

    void Set(const SurvivalCourseRow& row, int64_t playerPoints);
    // Draws the panel element that the object's user word (600-609) selects; other objects
    // get nothing.
    void DrawOnObject(GAME_CETCObjParam* object) const;
};
