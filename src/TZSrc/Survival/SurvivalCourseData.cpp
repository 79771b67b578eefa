/*
 * Turns the course tables' JSON text into typed rows and answers which danger level, area and
 * background apply at a given run time. The setting and area readers keep the rows of one course,
 * while the background rows are shared. Frames give a danger level, and that level with areaOrder
 * picks an area row. The setting has to be loaded first for the level and the section loop to mean
 * anything, since both read its limits.
 */
#include "TZSrc/Survival/SurvivalCourseData.h"

#include <algorithm>

#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalJson.h"

namespace {

using survival_json::Integer;
using survival_json::As;
using survival_json::Row;

// The fifth course's areas cover many more danger levels than the others.
constexpr int32_t kLongCourse = 4;
// These three only size the reservations: more rows still fit, and shrink_to_fit asks for the rest
// back.
constexpr size_t kLongCourseAreas = 200;
constexpr size_t kAreas = 16;
constexpr size_t kBackgrounds = 64;

}  // namespace

void SurvivalCourseData::LoadCourseSetting(const char* text, int32_t course)
{
    survival_json::ForEachRow(text, [&](const Row& row) {
        // The data counts courses from 1, so course 0 takes the rows marked 1. If several rows
        // match, the last one wins; if none does, the earlier values stay.
        if (Integer(row, "course") - 1 != course)
            return;
        goal = As<int32_t>(row, "goal");
        danger_init = As<uint8_t>(row, "danger_init");
        danger_cap = As<uint8_t>(row, "danger_cap");
        stage_loop = As<uint8_t>(row, "stage_loop");
        reward_tp = As<uint16_t>(row, "reward_tp");
        danger_interval = As<uint16_t>(row, "danger_interval");
        danger_list_id = As<uint16_t>(row, "danger_list_id");
    });
}

void SurvivalCourseData::LoadCourseArea(const char* text, int32_t course)
{
    // Checked before the clear, so text that is not an array leaves the areas loaded earlier in
    // place.
    if (!survival_json::IsArray(text))
        return;
    areas.clear();
    areas.reserve(course == kLongCourse ? kLongCourseAreas : kAreas);
    survival_json::ForEachRow(text, [&](const Row& row) {
        if (Integer(row, "course") - 1 != course)
            return;
        CourseAreaRow area;
        area.danger = As<uint8_t>(row, "danger");
        area.order = As<uint8_t>(row, "order");
        area.bg_id = As<uint8_t>(row, "bg_id");
        area.event_bg_id = As<uint8_t>(row, "event_bg_id");
        area.season = As<uint8_t>(row, "season");
        areas.push_back(area);
    });
    areas.shrink_to_fit();
}

void SurvivalCourseData::LoadBgData(const char* text)
{
    if (!survival_json::IsArray(text))
        return;
    backgrounds.clear();
    backgrounds.reserve(kBackgrounds);
    survival_json::ForEachRow(text, [&](const Row& row) {
        CourseBgRow bg;
        bg.bg_id = As<uint8_t>(row, "bg_id");
        bg.initpos_x = As<int16_t>(row, "initpos_x");
        bg.initpos_y = As<int16_t>(row, "initpos_y");
        bg.scroll_c = As<uint8_t>(row, "scroll_c");
        bg.scroll_m = As<uint8_t>(row, "scroll_m");
        bg.scroll_f = As<uint8_t>(row, "scroll_f");
        survival_json::Text32(row, "view_name", bg.view_name);
        survival_json::Text32(row, "floor_name", bg.floor_name);
        backgrounds.push_back(bg);
    });
    backgrounds.shrink_to_fit();
}

int32_t SurvivalCourseData::GetDangerLevel(int32_t frames) const
{
    // No interval would divide by zero: one second of run time per level step is the
    // slowest data can ask for, so 0 counts as 1.
    const int32_t interval = danger_interval != 0 ? danger_interval : 1;
    // Whole seconds, then whole intervals: with danger_init 3, an interval of 30 and 3600 frames,
    // 60 / 30 adds 2 and gives level 5, unless danger_cap is lower.
    return std::min<int32_t>(danger_init + (frames / 60) / interval, danger_cap);
}

const CourseAreaRow* SurvivalCourseData::GetAreaAt(int32_t frames) const
{
    const int32_t danger = GetDangerLevel(frames);
    for (const CourseAreaRow& area : areas) {
        if (area.danger == danger && area.order == areaOrder)
            return &area;
    }
    return nullptr;
}

const CourseAreaRow* SurvivalCourseData::GetCurrentArea() const
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return GetAreaAt(sequence != nullptr ? sequence->GetKivtanElapsed() : 0);
}

const CourseBgRow* SurvivalCourseData::FindBgData(int32_t bgId) const
{
    for (const CourseBgRow& bg : backgrounds) {
        if (bg.bg_id == bgId)
            return &bg;
    }
    return nullptr;
}

void SurvivalCourseData::AdvanceAreaOrder()
{
    // With a stage_loop of 3 the order runs 1, 2, 3, 1; with 0 it stays at 1.
    if (++areaOrder > stage_loop)
        areaOrder = 1;
}
