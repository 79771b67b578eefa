#pragma once
// The danger and random-event state of a survival run: the four tables that drive the
// course's sections ("sv_random_event_group.json", "sv_random_event_setting.json",
// "sv_danger_list.json", "sv_danger_setting.json") and the state of the current section: the
// current and previous random event, the danger level, the lottery's chances, the treasure
// cool-down and the objects the section builder placed. The run's manager owns it, resets it
// at the run's start and asks it, at every section start, for the lottery and the build.
//
// What the lottery and the builder read of the match (the run distance, the selected course,
// the player's techniques, the phase) comes in a `SectionInputs` record, so that both run
// the same in the match and in tests. The weighted draws and the shuffles take random stream
// 1, the match's local stream, so that a seeded run builds the same course; the lottery's
// rolls and the position jitter take stream 0.
#include <cstdint>
#include <functional>
#include <vector>

constexpr int32_t kRandomEventCount = 13;  // event 0 (ordinary sections) and events 1..12
constexpr int32_t kDangerLevelMax = 40;

struct RandomEventGroupRow {
    uint8_t group_no = 0;
    uint8_t course = 0;
    uint16_t lottery_start = 0;
    uint16_t lottery_cycle = 0;
    uint16_t lottery_end = 0;
    uint16_t rise_lottery_prob = 0;
};

struct RandomEventSettingRow {
    uint16_t danger_list_id = 0;
    uint16_t lottery_start = 0;
    uint16_t event_group = 0;
    uint16_t prob_in_group = 0;
    int32_t weapons_available = 0;
    char rule_text_id[16] = {};
};

struct DangerListRow {
    uint16_t list_id = 0;
    uint16_t danger_id[kDangerLevelMax] = {};
};

struct DangerSettingRow {
    uint16_t danger_id = 0;
    uint8_t devide_stage = 0;
    uint8_t obj_per_div = 0;
    uint16_t category[4] = {};  // item, stone, hurdle, robot
    uint16_t items[7] = {};     // exp, money, segway, carrot, clock, equipment, treasure
    uint16_t robots[8] = {};    // zako .. rush (stage object types 53..60)
    uint8_t block_lv[20] = {};
    uint8_t equipment_lv[4] = {};
    uint8_t exp_lv[4] = {};
    uint8_t clock_lv[3] = {};
    uint8_t money_lv[3] = {};
    uint8_t treasure_lv[3] = {};
};

struct SectionPlacement {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint8_t level = 0;
    uint8_t type = 0;  // stage object type 44..63
    uint8_t reward = 0;
};

// Stage object types of the placements.
enum SectionObjectType : uint8_t {
    kPlaceExp = 44,
    kPlaceMoney = 45,
    kPlaceSegway = 46,
    kPlaceCarrot = 47,
    kPlaceClock = 48,
    kPlaceEquipment = 49,
    kPlaceTreasure = 50,
    kPlaceStone = 51,
    kPlaceHurdle = 52,
    kPlaceRobotFirst = 53,
    kPlaceBossLaser = 61,
    kPlaceBossDodge = 62,
    kPlaceBossToge = 63,
};

// What the lottery and the builder read of the running match.
struct SectionInputs {
    int32_t distance = 0;            // the run distance, truncated to a whole number
    int32_t courseIndex = 0;         // the selected course, from 0
    uint16_t courseDangerListId = 0; // the course's danger list (ordinary sections)
    int32_t treasureCoolDuration = 0;
    bool beforePlay = false;         // the section built before play starts (sub-phase 4)
    // Player 0's technique k: true with its value.
    std::function<bool(int32_t technique, int32_t* value)> technique;
    // The lottery's roll, 1..100 (none: random stream 0).
    std::function<int32_t()> roll;
};

class SurvivalDangerState {
public:
    SurvivalDangerState();

    // The run's start: treasures allowed, no treasure yet, danger level 1, no event, the
    // lottery's chances and drawn flags cleared. The previous event and the tables stay.
    void Reset();

    // The readers; faults throw (SurvivalJson.h). A root that is not an array reads nothing.
    void LoadEventGroups(const char* text);
    void LoadEventSettings(const char* text);
    void LoadDangerList(const char* text);
    void LoadDangerSetting(const char* text);
    // The reader of a file by its name; false for a name that is none of the four.
    bool Load(const char* name, const char* text);

    void SetDangerLevel(int32_t level) { dangerLevel = static_cast<uint8_t>(level); }
    int32_t GetDangerLevel() const { return dangerLevel; }
    int32_t GetEvent() const { return event; }
    int32_t GetPreviousEvent() const { return previousEvent; }
    int32_t GetGroupChance(int32_t group) const { return group >= 0 && group < 3 ? chance[group] : 0; }
    bool IsGroupDrawn(int32_t group) const { return group >= 0 && group < 3 && drawn[group] != 0; }
    // Tests and the run's start set the event directly.
    void SetEvent(int32_t value) { event = value; }

    // 500 while an event is current, else 250: the x of the section's end line.
    float GetSectionLength() const { return event != 0 ? 500.0f : 250.0f; }
    // 450 while an event is current, else 250: no obstacle or robot from there on.
    float GetHazardLimit() const { return event != 0 ? 450.0f : 250.0f; }
    // "DUNEX_Event_Reward" while the rule's reward flag is set, else the current event's rule
    // text (row 0's in ordinary sections).
    const char* GetEventText(bool rewardFlag) const;
    // Whether the player's weapons fire in the current section.
    bool AreWeaponsAvailable() const;

    // The danger setting of (event, level): null outside 1..40, for a missing list or id.
    const DangerSettingRow* GetDangerSetting(int32_t forEvent, int32_t level, uint16_t courseListId) const;
    const DangerSettingRow* GetCurrentDangerSetting(uint16_t courseListId) const
    {
        return GetDangerSetting(event, dangerLevel, courseListId);
    }

    // The lottery: at every section start, after the danger level and before the build.
    void RunEventLottery(const SectionInputs& in);
    // One open event of the group drawn by weight; 0 when the group has none open or their
    // weights are all 0.
    int32_t PickEvent(int32_t group, int32_t distance) const;

    // The section builder: the placements of the current section.
    void BuildSection(const SectionInputs& in);
    // A level for a stage object type from a setting's weights (1 when they are all 0, for
    // the segway and the carrot, and without a setting).
    static int32_t DrawLevel(int32_t type, const DangerSettingRow* setting);

    const std::vector<SectionPlacement>& GetPlacements() const { return placements; }
    const std::vector<RandomEventGroupRow>& GetEventGroups() const { return eventGroups; }
    const RandomEventSettingRow& GetEventSetting(int32_t n) const;
    const std::vector<DangerListRow>& GetDangerLists() const { return dangerLists; }
    const std::vector<DangerSettingRow>& GetDangerSettings() const { return dangerSettings; }
    bool IsTreasureAllowed() const { return treasureAllowed != 0; }
    int32_t GetLastTreasureDistance() const { return lastTreasureDistance; }

private:
    void PlaceEventRewards(const SectionInputs& in);
    void GenerateSection(const SectionInputs& in);

    std::vector<RandomEventGroupRow> eventGroups;
    RandomEventSettingRow eventSettings[kRandomEventCount] = {};
    std::vector<DangerListRow> dangerLists;
    std::vector<DangerSettingRow> dangerSettings;
    std::vector<SectionPlacement> placements;
    std::vector<SectionPlacement> itemPlacements;
    int32_t treasureAllowed = 1;
    int32_t lastTreasureDistance = -1000000;
    int32_t event = 0;
    int32_t previousEvent = 0;
    int32_t chance[3] = {};
    int32_t drawn[3] = {};
    uint8_t dangerLevel = 1;
};
