/*
 * Decides what a section of the survival run holds: first whether a random event starts, then
 * which objects stand where. The four JSON tables must be loaded first; the lottery then sets
 * event, which BuildSection reads, so it has to run before the build. The event, or the course
 * when there is none, names a danger list, the list and danger level name a setting row, and that
 * row's weights drive the draws that fill placements. Lottery chances and the treasure cooldown
 * carry over between sections until Reset.
 */
#include "TZSrc/Survival/SurvivalDangerState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalJson.h"

namespace {

using survival_json::As;
using survival_json::Integer;
using survival_json::Row;

// The lottery's rolls and the jitter take stream 0; the builder's and the event draw's
// choices the match's local stream.
constexpr int32_t kRollStream = 0;
constexpr int32_t kLocalStream = 1;
constexpr size_t kGroupRoom = 15;
constexpr size_t kListRoom = 18;
constexpr size_t kSettingRoom = 520;
constexpr size_t kPlacementRoom = 512;
constexpr size_t kItemRoom = 80;
constexpr const char* kRewardText = "DUNEX_Event_Reward";
constexpr const char* kGroupFile = "sv_random_event_group.json";
constexpr float kSectionLaneZ[4] = {1.88f, 0.63f, -0.63f, -1.88f};
// A division is 5 steps of 4 lanes, hence 20 cells; hurdleMask holds one bit per cell, so it could
// not take more than 32.
constexpr int32_t kCellsPerDivision = 20;
constexpr int32_t kStepsPerDivision = 5;
constexpr int32_t kMaxPlaced = 500;
// Techniques of player 0 the builder reads.
constexpr int32_t kTechniqueFewerRobots = 17;
constexpr int32_t kTechniqueFewerObstacles = 19;
// Parallel to kItemKeys and to DangerSettingRow::items: technique 22, at index 4, raises the
// weight of "clock".
constexpr int32_t kItemTechniques[7] = {2, 3, 5, 7, 22, 1, 4};

// The first four values index the row's category weights in kCategoryKeys order. kNothing is an
// extra slot that starts at 0 and gains weight only from techniques.
enum Category : int32_t { kItem = 0, kStone = 1, kHurdle = 2, kRobot = 3, kNothing = 4 };

// The order matters beyond loading: GenerateSection adds the drawn index to kPlaceExp, or to
// kPlaceRobotFirst for the robots below, to get the placement type.
const char* const kItemKeys[7] = {"exp", "money", "segway", "carrot", "clock", "equipment", "treasure"};
const char* const kRobotKeys[8] = {"zako_robo", "tobi_robo", "haya_robo", "chibi_robo",
                                   "tama_robo", "hane_robo", "kata_robo", "rush_robo"};
const char* const kCategoryKeys[4] = {"item", "stone", "hurdle", "robot"};

template <size_t N> void ReadNumbered(const Row& row, const char* prefix, uint8_t (&out)[N])
{
    for (size_t i = 0; i < N; ++i)
        out[i] = As<uint8_t>(row, (std::string(prefix) + std::to_string(i + 1)).c_str());
}

// One weighted index from stream 1; -1 when every weight is 0.
template <size_t N> int32_t Draw(const uint32_t (&weights)[N])
{
    return DrawWeightedIndex(weights, static_cast<int32_t>(N));
}

int32_t Technique(const SectionInputs& in, int32_t k)
{
    // A missing callback and one that returns false both give -1, so callers test for 0 or more.
    int32_t value = 0;
    return in.technique && in.technique(k, &value) ? value : -1;
}

}  // namespace

SurvivalDangerState::SurvivalDangerState()
{
    eventGroups.reserve(kGroupRoom);
    dangerLists.reserve(kListRoom);
    dangerSettings.reserve(kSettingRoom);
    placements.reserve(kPlacementRoom);
    itemPlacements.reserve(kItemRoom);
}

void SurvivalDangerState::Reset()
{
    // Only the run's state is reset; the loaded tables stay. RunEventLottery overwrites
    // previousEvent from event before reading it.
    treasureAllowed = 1;
    lastTreasureDistance = -1000000;
    dangerLevel = 1;
    event = 0;
    std::fill(std::begin(chance), std::end(chance), 0);
    std::fill(std::begin(drawn), std::end(drawn), 0);
}

bool SurvivalDangerState::Load(const char* name, const char* text)
{
    const std::string file = name != nullptr ? name : "";
    if (file == kGroupFile)
        LoadEventGroups(text);
    else if (file == "sv_random_event_setting.json")
        LoadEventSettings(text);
    else if (file == "sv_danger_list.json")
        LoadDangerList(text);
    else if (file == "sv_danger_setting.json")
        LoadDangerSetting(text);
    else
        return false;
    return true;
}

void SurvivalDangerState::LoadEventGroups(const char* text)
{
    bool saidZeroCycle = false;
    survival_json::ForEachRow(text, [&](const Row& row) {
        RandomEventGroupRow g;
        g.group_no = As<uint8_t>(row, "group_no");
        g.course = As<uint8_t>(row, "course");
        g.lottery_start = As<uint16_t>(row, "lottery_start");
        g.lottery_cycle = As<uint16_t>(row, "lottery_cycle");
        g.lottery_end = As<uint16_t>(row, "lottery_end");
        g.rise_lottery_prob = As<uint16_t>(row, "rise_lottery_prob");
        // A cycle of 0 has no remainder to take: the row is kept (its place in the file
        // stays) but never fires.
        if (g.lottery_cycle == 0 && !saidZeroCycle) {
            saidZeroCycle = true;
            std::fprintf(stderr, "%s: a \"lottery_cycle\" of 0; that group never fires\n", kGroupFile);
        }
        eventGroups.push_back(g);
    });
}

void SurvivalDangerState::LoadEventSettings(const char* text)
{
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int64_t number = Integer(row, "event_no");
        if (number < 0 || number >= kRandomEventCount)
            return;
        RandomEventSettingRow& s = eventSettings[number];
        s.danger_list_id = As<uint16_t>(row, "danger_list_id");
        s.lottery_start = As<uint16_t>(row, "lottery_start");
        s.event_group = As<uint16_t>(row, "event_group");
        s.prob_in_group = As<uint16_t>(row, "prob_in_group");
        s.weapons_available = As<int32_t>(row, "weapons_available");
        // The field holds 15 characters and its end: a longer text is cut.
        const std::string rule = survival_json::Text(row, "rule_text_id");
        std::memset(s.rule_text_id, 0, sizeof s.rule_text_id);
        std::memcpy(s.rule_text_id, rule.data(), std::min<size_t>(rule.size(), sizeof s.rule_text_id - 1));
    });
}

void SurvivalDangerState::LoadDangerList(const char* text)
{
    survival_json::ForEachRow(text, [this](const Row& row) {
        DangerListRow list;
        list.list_id = As<uint16_t>(row, "list_id");
        // Level 1 goes to slot 0; GetDangerSetting subtracts the same 1 when it looks a level up.
        for (int32_t level = 1; level <= kDangerLevelMax; ++level)
            list.danger_id[level - 1] = As<uint16_t>(row, ("danger_id_" + std::to_string(level)).c_str());
        dangerLists.push_back(list);
    });
}

void SurvivalDangerState::LoadDangerSetting(const char* text)
{
    if (!survival_json::IsArray(text))
        return;
    dangerSettings.clear();
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int64_t danger = Integer(row, "danger");
        if (danger < 1 || danger > kDangerLevelMax)
            return;
        DangerSettingRow s;
        s.danger_id = As<uint16_t>(row, "danger_id");
        s.devide_stage = As<uint8_t>(row, "devide_stage");
        s.obj_per_div = As<uint8_t>(row, "obj_per_div");
        for (int32_t i = 0; i < 4; ++i)
            s.category[i] = As<uint16_t>(row, kCategoryKeys[i]);
        for (int32_t i = 0; i < 7; ++i)
            s.items[i] = As<uint16_t>(row, kItemKeys[i]);
        for (int32_t i = 0; i < 8; ++i)
            s.robots[i] = As<uint16_t>(row, kRobotKeys[i]);
        ReadNumbered(row, "block_lv_", s.block_lv);
        ReadNumbered(row, "equipment_lv_", s.equipment_lv);
        ReadNumbered(row, "exp_lv_", s.exp_lv);
        ReadNumbered(row, "clock_lv_", s.clock_lv);
        ReadNumbered(row, "money_lv_", s.money_lv);
        ReadNumbered(row, "treasure_lv_", s.treasure_lv);
        dangerSettings.push_back(s);
    });
}

const RandomEventSettingRow& SurvivalDangerState::GetEventSetting(int32_t n) const
{
    static const RandomEventSettingRow kNone{};
    // Event 0 is a valid index, so a section without an event takes its rule text and weapons flag
    // from row 0. The fallback is static to keep the returned reference valid.
    return n >= 0 && n < kRandomEventCount ? eventSettings[n] : kNone;
}

const char* SurvivalDangerState::GetEventText(bool rewardFlag) const
{
    return rewardFlag ? kRewardText : GetEventSetting(event).rule_text_id;
}

bool SurvivalDangerState::AreWeaponsAvailable() const { return GetEventSetting(event).weapons_available != 0; }

const DangerSettingRow* SurvivalDangerState::GetDangerSetting(int32_t forEvent, int32_t level,
                                                              uint16_t courseListId) const
{
    if (level < 1 || level > kDangerLevelMax)
        return nullptr;
    // Two lookups in a row: list id to list, then the list's entry for the level to a setting;
    // level 5 reads danger_id[4]. The first match wins in both, and a miss in either gives null.
    const uint16_t listId = forEvent != 0 ? GetEventSetting(forEvent).danger_list_id : courseListId;
    const auto list = std::find_if(dangerLists.begin(), dangerLists.end(),
                                   [&](const DangerListRow& row) { return row.list_id == listId; });
    if (list == dangerLists.end())
        return nullptr;
    const uint16_t id = list->danger_id[level - 1];
    const auto setting = std::find_if(dangerSettings.begin(), dangerSettings.end(),
                                      [&](const DangerSettingRow& row) { return row.danger_id == id; });
    return setting != dangerSettings.end() ? &*setting : nullptr;
}

// ---- The lottery ------------------------------------------------------------------------------

void SurvivalDangerState::RunEventLottery(const SectionInputs& in)
{
    previousEvent = event;
    event = 0;
    const int32_t d = in.distance;
    const auto ofCourse = [&](const RandomEventGroupRow& g) {
        return g.course == in.courseIndex + 1 && g.group_no < 3 && g.lottery_cycle != 0;
    };
    for (const RandomEventGroupRow& g : eventGroups) {
        if (!ofCourse(g))
            continue;
        const int32_t k = g.group_no;
        // An end of 0 means no end. Past the end the chance drops to 0, which a roll of 1 to 100
        // cannot meet in the second loop.
        if (g.lottery_end != 0 && d >= g.lottery_end) {
            drawn[k] = 0;
            chance[k] = 0;
            continue;
        }
        const int32_t e = d - g.lottery_start;
        const int32_t r = e % static_cast<int32_t>(g.lottery_cycle);
        // 250: the cycle's start that a 500-long event section stepped over.
        if (r == 0 || (previousEvent != 0 && r == 250)) {
            drawn[k] = 0;
            chance[k] = 0;
        }
        if (e < 0 || drawn[k] != 0)
            continue;
        // The chance builds up within a cycle: with a rise of 10, successive lotteries roll
        // against 10, 20 and 30. After an event it rises twice when r is above 0, so the reset at
        // 250 ends at 20, as if the skipped lottery had counted.
        chance[k] += g.rise_lottery_prob;
        if (previousEvent != 0 && r > 0)
            chance[k] += g.rise_lottery_prob;
    }
    if (previousEvent != 0)
        return;
    for (const RandomEventGroupRow& g : eventGroups) {
        if (!ofCourse(g))
            continue;
        const int32_t k = g.group_no;
        // A chance that had reached 100 before this lottery's rise closes the group without an
        // event. With a rise of 25, a chance of 125 closes it, while 100 still rolls.
        if (chance[k] - g.rise_lottery_prob >= 100) {
            drawn[k] = 1;
            chance[k] = 0;
            continue;
        }
        // Groups already drawn have chance 0 and miss here, yet they still use up a roll, so
        // skipping them would shift the random stream for what follows.
        const int32_t roll = in.roll ? in.roll() : GetRandRange(1, 100, kRollStream);
        if (roll > chance[k])
            continue;
        // The fourth course has fixed events, 3 for group 1 and 7 for group 2. Group 0 gives no
        // event but is still marked as drawn.
        if (in.courseIndex == 3)
            event = k == 1 ? 3 : k == 2 ? 7 : 0;
        else
            event = PickEvent(k, d);
        // Groups later in the table are not rolled once one fires and keep their chance for the
        // next lottery, so table order is priority.
        drawn[k] = 1;
        chance[k] = 0;
        return;
    }
}

int32_t SurvivalDangerState::PickEvent(int32_t group, int32_t distance) const
{
    uint32_t weights[kRandomEventCount] = {};
    bool open = false;
    for (int32_t n = 0; n < kRandomEventCount; ++n) {
        const RandomEventSettingRow& s = eventSettings[n];
        if (s.event_group == group && s.lottery_start <= distance) {
            weights[n] = s.prob_in_group;
            open = true;
        }
    }
    // No open event, or only weights of 0: the group has fired without an event.
    const int32_t drawnEvent = open ? Draw(weights) : -1;
    return std::max(drawnEvent, 0);
}

// ---- The section builder -------------------------------------------------------------------

int32_t SurvivalDangerState::DrawLevel(int32_t type, const DangerSettingRow* setting)
{
    if (setting == nullptr || type == kPlaceSegway || type == kPlaceCarrot)
        return 1;
    uint32_t weights[20] = {};
    int32_t count = 0;
    const auto take = [&](const uint8_t* from, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            weights[i] = from[i];
        count = n;
    };
    switch (type) {
    case kPlaceExp: take(setting->exp_lv, 4); break;
    case kPlaceMoney: take(setting->money_lv, 3); break;
    case kPlaceClock: take(setting->clock_lv, 3); break;
    case kPlaceEquipment: take(setting->equipment_lv, 4); break;
    case kPlaceTreasure: take(setting->treasure_lv, 3); break;
    // Stones, hurdles, robots and bosses share the 20 block weights. Index i stands for level i +
    // 1: exp weights of 0, 50, 50, 0 give level 2 or 3, each half the time.
    default: take(setting->block_lv, 20); break;
    }
    // Every weight 0: level 1.
    return std::max(DrawWeightedIndex(weights, count), 0) + 1;
}

void SurvivalDangerState::BuildSection(const SectionInputs& in)
{
    // Cleared before the range check, so an event number outside 0 to 12 leaves an empty section
    // and not the last one's objects.
    placements.clear();
    if (event < 0 || event > 12)
        return;
    if (event >= 1) {
        // Rewards and boss go in first; the cap at the end of GenerateSection trims only ordinary
        // items and cannot drop them.
        PlaceEventRewards(in);
        if (event <= 6) {
            static constexpr uint8_t kBoss[3] = {kPlaceBossLaser, kPlaceBossDodge, kPlaceBossToge};
            SectionPlacement boss;
            boss.x = 10.0f;
            boss.z = kSectionLaneZ[1];
            // Events 1 and 4 bring the laser boss, 2 and 5 dodge, 3 and 6 toge; events 7 to 12
            // have rewards but no boss.
            boss.type = kBoss[(event - 1) % 3];
            boss.level = static_cast<uint8_t>(DrawLevel(boss.type, GetCurrentDangerSetting(in.courseDangerListId)));
            placements.push_back(boss);
        }
    }
    GenerateSection(in);
}

void SurvivalDangerState::PlaceEventRewards(const SectionInputs& in)
{
    const float l = GetSectionLength();
    const DangerSettingRow* current = GetCurrentDangerSetting(in.courseDangerListId);
    const DangerSettingRow* higher =
        GetDangerSetting(event, std::min<int32_t>(dangerLevel + 2, kDangerLevelMax), in.courseDangerListId);
    const auto place = [&](uint8_t type, float x, float z, int32_t level) {
        SectionPlacement p;
        p.x = x;
        p.z = z;
        p.type = type;
        p.level = static_cast<uint8_t>(level);
        p.reward = 1;
        placements.push_back(p);
    };
    // One reward per lane, all past the section's end. This treasure does not touch
    // treasureAllowed, so it neither waits for the cooldown nor starts it.
    place(kPlaceTreasure, l + 4.0f, kSectionLaneZ[0], DrawLevel(kPlaceTreasure, current));
    place(kPlaceEquipment, l + 6.0f, kSectionLaneZ[1], DrawLevel(kPlaceEquipment, higher));
    place(kPlaceClock, l + 4.0f, kSectionLaneZ[2], 3);
    place(kPlaceCarrot, l + 6.0f, kSectionLaneZ[3], 2);
}

void SurvivalDangerState::GenerateSection(const SectionInputs& in)
{
    const DangerSettingRow* s = GetCurrentDangerSetting(in.courseDangerListId);
    // Without a setting the section keeps its event rewards and boss only.
    if (s == nullptr)
        return;
    uint32_t categories[5] = {s->category[0], s->category[1], s->category[2], s->category[3], 0};
    if (const int32_t v = Technique(in, kTechniqueFewerObstacles); v >= 0) {
        // Clamped at 0 because the weights are unsigned and would wrap. With v 10, stone 30 and
        // hurdle 5 become 20 and 0, and the empty slot still gains the full 20.
        for (int32_t c : {kStone, kHurdle})
            if (categories[c] != 0)
                categories[c] -= std::min<uint32_t>(categories[c], static_cast<uint32_t>(v));
        categories[kNothing] += 2u * static_cast<uint32_t>(v);
    }
    if (const int32_t v = Technique(in, kTechniqueFewerRobots); v >= 0) {
        if (categories[kRobot] != 0)
            categories[kRobot] -= std::min<uint32_t>(categories[kRobot], static_cast<uint32_t>(v));
        categories[kNothing] += static_cast<uint32_t>(v);
    }
    uint32_t items[7] = {};
    for (int32_t i = 0; i < 7; ++i) {
        items[i] = s->items[i];
        const int32_t v = Technique(in, kItemTechniques[i]);
        // A technique can strengthen an item but not add one: a weight of 0 in the data stays 0.
        if (items[i] != 0 && v >= 0)
            items[i] += static_cast<uint32_t>(v);
    }
    if (treasureAllowed == 0) {
        // With the last treasure at 1000 and a duration of 1500, distance 2000 is still barred and
        // 2500 is open again.
        if (in.distance - lastTreasureDistance < in.treasureCoolDuration)
            items[6] = 0;
        else
            treasureAllowed = 1;
    }
    uint32_t robots[8] = {};
    for (int32_t i = 0; i < 8; ++i)
        robots[i] = s->robots[i];

    const int32_t divisions = s->devide_stage;
    const int32_t perDivision = s->obj_per_div;
    const float length = GetSectionLength();
    // Length of one step: 250 units in 5 divisions are 25 steps of 10. Without divisions the loop
    // below does not run, and the 0 only avoids dividing by zero.
    const float step = divisions > 0 ? length / static_cast<float>(divisions * kStepsPerDivision) : 0.0f;
    const float hazardLimit = GetHazardLimit();
    itemPlacements.clear();
    for (int32_t d = 0; d < divisions; ++d) {
        // The first step of the first division stays empty: the player starts on a free
        // stretch.
        int32_t cells[kCellsPerDivision];
        // Cell k stands for step k / 4 and lane k % 4, so cell 13 is step 3, lane 1.
        int32_t free = 0;
        for (int32_t k = d == 0 ? 4 : 0; k < kCellsPerDivision; ++k)
            cells[free++] = k;
        // A Fisher-Yates shuffle, so taking the first cells gives random places without repeats.
        // The unsigned casts keep the remainder from going negative.
        for (int32_t i = free - 1; i > 0; --i)
            std::swap(cells[i], cells[static_cast<uint32_t>(GetRandomNum32(kLocalStream)) % static_cast<uint32_t>(i + 1)]);
        int32_t jitter[kCellsPerDivision];
        // Adding 1 or 2 modulo 3 to the lane before makes neighbours in a step differ, for example
        // 2, 0, 2, 0. This needs ascending k, since a value builds on the previous one.
        for (int32_t k = 0; k < kCellsPerDivision; ++k)
            jitter[k] = k % 4 == 0 ? GetRandRange(0, 2, kRollStream) : (GetRandRange(1, 2, kRollStream) + jitter[k - 1]) % 3;
        uint32_t hurdleMask = 0;
        // More objects than free cells: every free cell, no more.
        const int32_t used = std::min(perDivision, free);
        for (int32_t n = 0; n < used; ++n) {
            const int32_t k = cells[n];
            const int32_t stepNo = k / 4;
            SectionPlacement p;
            // The jitter of 0, 1 or 2 shifts the object by -3, 0 or 3. With a step of 10, division
            // 1, step 2 and jitter 0, x is 70 - 3 = 67.
            p.x = step * static_cast<float>(kStepsPerDivision * d + stepNo) + 3.0f * static_cast<float>(jitter[k]) - 3.0f;
            p.z = kSectionLaneZ[k % 4];
            int32_t category = Draw(categories);
            if (category < 0)
                category = kItem;
            // A rejected cell is not replaced, so a section can hold fewer objects than
            // obj_per_div asks for.
            if (category == kRobot && in.beforePlay && p.x < 16.0f)
                continue;
            if (category != kItem && p.x >= hazardLimit)
                continue;
            switch (category) {
            case kRobot: {
                const int32_t kind = std::max(Draw(robots), 0);
                p.type = static_cast<uint8_t>(kPlaceRobotFirst + kind);
                break;
            }
            case kHurdle: {
                const auto marked = [&](int32_t other) {
                    // The step check is needed because two cells away may be another step: for
                    // cell 5, cell 3 is in step 0 and ignored, while cell 7 shares step 1 and
                    // counts. Cells come shuffled, so both sides are tested.
                    return other >= 0 && other < kCellsPerDivision && other / 4 == stepNo && (hurdleMask >> other & 1u) != 0;
                };
                // Two hurdles two lanes apart would leave no way through: the second is a
                // stone.
                if (marked(k - 2) || marked(k + 2)) {
                    p.type = kPlaceStone;
                } else {
                    hurdleMask |= 1u << k;
                    p.type = kPlaceHurdle;
                }
                break;
            }
            case kStone: p.type = kPlaceStone; break;
            case kItem: {
                const int32_t item = std::max(Draw(items), 0);
                p.type = static_cast<uint8_t>(kPlaceExp + item);
                if (p.type == kPlaceTreasure) {
                    // Takes effect at once, so the rest of this section draws no second treasure.
                    // The cooldown counts from the section's distance, not from the object's x.
                    items[6] = 0;
                    lastTreasureDistance = in.distance;
                    treasureAllowed = 0;
                }
                break;
            }
            default: continue;  // nothing
            }
            p.level = static_cast<uint8_t>(DrawLevel(p.type, s));
            if (category == kItem)
                itemPlacements.push_back(p);
            else
                placements.push_back(p);
        }
    }
    // Ordinary items get a third of the room left under 500: with 50 placed, at most 150. The
    // excess is cut from the back of the list, which holds the section's last divisions.
    const int32_t room = std::max<int32_t>((kMaxPlaced - static_cast<int32_t>(placements.size())) / 3, 0);
    const size_t kept = std::min(itemPlacements.size(), static_cast<size_t>(room));
    placements.insert(placements.end(), itemPlacements.begin(), itemPlacements.begin() + static_cast<long>(kept));
}
