#pragma once
// What the survival run needs of the selected course: its setting (goal, danger level range
// and growth, section loop, reward, danger list), its areas (which background, event
// background and season each danger level and loop section shows) and the background rows
// shared by every course, with the run's position in the area loop.
#include <cstdint>
#include <vector>

struct CourseAreaRow {
    uint8_t danger = 0;
    uint8_t order = 0;
    uint8_t bg_id = 0;
    uint8_t event_bg_id = 0;
    uint8_t season = 0;
};

struct CourseBgRow {
    uint8_t bg_id = 0;
    int16_t initpos_x = 0;
    int16_t initpos_y = 0;
    uint8_t scroll_c = 0;
    uint8_t scroll_m = 0;
    uint8_t scroll_f = 0;
    char view_name[32] = {};
    char floor_name[32] = {};
};

class SurvivalCourseData {
public:
    // The readers, in the loader's order; faults throw (SurvivalJson.h). The setting and
    // area readers take the rows of `course` (counted from 0, the course selected in the
    // survival hub).
    void LoadCourseSetting(const char* text, int32_t course);
    void LoadCourseArea(const char* text, int32_t course);
    void LoadBgData(const char* text);

    // min(danger_init + (frames / 60) / danger_interval, danger_cap); an interval of 0 (or
    // no setting row for the course) counts as 1.
    int32_t GetDangerLevel(int32_t frames) const;
    // The first area row of the danger level after `frames` of run time and the current
    // area order; null when there is none.
    const CourseAreaRow* GetAreaAt(int32_t frames) const;
    // GetAreaAt of the run's played frames (the sequence's survival elapsed count).
    const CourseAreaRow* GetCurrentArea() const;
    const CourseBgRow* FindBgData(int32_t bgId) const;
    void AdvanceAreaOrder();
    void ResetAreaOrder() { areaOrder = 1; }
    int32_t GetAreaOrder() const { return areaOrder; }
    int32_t GetRewardTp() const { return reward_tp; }
    int32_t GetDangerListId() const { return danger_list_id; }
    int32_t GetGoal() const { return goal; }
    int32_t GetStageLoop() const { return stage_loop; }
    const std::vector<CourseAreaRow>& GetAreas() const { return areas; }
    const std::vector<CourseBgRow>& GetBackgrounds() const { return backgrounds; }

private:
    uint8_t danger_init = 0;
    uint8_t danger_cap = 0;
    uint8_t stage_loop = 0;
    int32_t goal = 0;
    uint16_t reward_tp = 0;
    uint16_t danger_interval = 0;
    uint16_t danger_list_id = 0;
    std::vector<CourseAreaRow> areas;
    std::vector<CourseBgRow> backgrounds;
    int32_t areaOrder = 1;
};
