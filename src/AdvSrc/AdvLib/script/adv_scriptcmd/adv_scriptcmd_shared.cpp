/*
 * Looks up characters and stage objects by handle, reports the misses, and turns the point text of
 * a move into a path with its length. The lookups still return null after reporting, so the caller
 * has to test the result. A path may come back empty, and its count must be checked before Last is
 * used.
 */
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_shared.h"

#include <cmath>
#include <string>

#include "AdvSrc/AdvLib/script/ScriptText.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/AdvCommandReport.h"

namespace advlib::scriptcmd {

namespace {

// Must match the row count of MovePath::points, which ReadMovePath fills up to this number.
constexpr int32_t kTaskWaypoints = 4;

}  // namespace

AdvStageCharacter* FindCharacterOrReport(AdvStage& stage, const char* handle)
{
    AdvStageCharacter* character = stage.FindCharacter(handle);
    if (character == nullptr)
        ReportScriptCommand("adv_scriptcmd_character: Not found character. handleName[%s]", handle);
    return character;
}

AdvStageProp* FindPropOrReport(AdvStage& stage, const char* handle)
{
    AdvStageProp* prop = stage.FindStageObject(handle);
    if (prop == nullptr)
        ReportScriptCommand("adv_scriptcmd_stage: Not found stageobject. handleName[%s]", handle);
    return prop;
}

MovePath ReadMovePath(const char* command, const char* handle, const char* text, const float from[3])
{
    std::vector<ScriptPoint> points;
    ParsePointList(text != nullptr ? text : "", points);
    // A task has room for four waypoints; one more would be written past it.
    if (points.size() > size_t(kTaskWaypoints))
        ReportScriptCommand("%s(%s): %zu points given, a move goes through the first %d", command, handle,
                            points.size(), int(kTaskWaypoints));
    MovePath path;
    // Follows the path as the start of the next segment, so the length includes the way from the
    // start position. From (0,0,0) through (3,4,0) to (3,4,2) it is 5 + 2 = 7. Dropped points add
    // nothing.
    const float* at = from;
    for (const ScriptPoint& p : points) {
        if (path.count == kTaskWaypoints)
            break;
        float* to = path.points[path.count++];
        to[0] = p.x;
        to[1] = p.y;
        to[2] = p.z;
        const float d[3] = {to[0] - at[0], to[1] - at[1], to[2] - at[2]};
        path.length += std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        at = to;
    }
    return path;
}

}  // namespace advlib::scriptcmd

namespace advlib::scriptcmd {

// Returns the argument's own pointer, not a copy, so it lasts only as long as the argument text.
const char* GivenOrNull(const char* text)
{
    return text == nullptr || std::string(text) == "dummy" ? nullptr : text;
}

}  // namespace advlib::scriptcmd
