#pragma once
// The ball game's weather: none, wind, thunder (the UFO), falling obstacles (hay rolls) or a
// tailwind. The parameters come from "WeatherData.json" (five records, index = type), the
// chances from the stage layout's "WeatherLotteryList"; the ball-game rule draws the next
// weather, which starts during play and is reset to none whenever play stops. The
// characters read the current weather and the wind force through the background manager.
//
// A record whose "CoolTime" is 0 for wind, obstacles or tailwind is refused (the wind pulse
// and the drop step count in steps of it): it is named once on stderr and never drawn.
#include <cstdint>
#include <vector>

class StageObjectSet;
struct LayoutDocument;

enum WeatherType : uint8_t {
    kWeatherNone = 0,
    kWeatherWind = 1,
    kWeatherThunder = 2,
    kWeatherObstacle = 3,
    kWeatherTailwind = 4,
};

struct WeatherParam {
    // Type of a record that is not used (not listed, or refused).
    static constexpr uint8_t kUnused = 0xFF;
    uint8_t type = 0;
    uint16_t AttackStartFrame = 0;
    uint16_t CoolTime = 0;
    uint16_t PersistenceFrame = 0;
    uint8_t CreateNum = 0;
    uint8_t AttackLevel = 0;
    float Power = 0.0f;
    float Range1 = 0.0f, Range2 = 0.0f, Range3 = 0.0f;
    uint8_t DefaultPer = 0;
    uint8_t ExtraPer = 0;
};

class WeatherManager {
public:
    static constexpr int32_t kTypeCount = 5;
    // The live cue and sounds of a weather change and of the wind.
    static constexpr int32_t kChangeSe = 7;
    static constexpr int32_t kChangeCue = 2500;
    static constexpr int32_t kWindSe = 74;
    // The hay rolls' drop: x by the side, height, and the three lanes.
    static constexpr float kDropXSide = 35.5f;
    static constexpr float kDropXOther = -3.5f;
    static constexpr float kDropY = 3.5f;
    static constexpr float kLanes[3] = {-2.5f, 1.0f, 4.5f};
    static constexpr int32_t kKindObstacle = 35;
    static constexpr int32_t kKindUfo = 37;

    // The weather's name in the data files ("Weather_None" ... "Weather_Tailwind"), null
    // outside 0..4.
    static const char* TypeName(int32_t type);

    // Empties the parameter table; counters, started flag and force to 0.
    void Init();
    // The objects the weather spawns go to this set (the UFO, the hay rolls).
    void SetOwner(StageObjectSet* owner) { m_owner = owner; }
    // "WeatherData.json": nothing for null text; else five zero records filled by name. The
    // JSON library's errors (a missing key, a wrong type, bad text) are thrown.
    void LoadParams(const char* text);
    // The layout's "WeatherLotteryList": only once the table holds records and the document
    // is an object with the list; each element naming a weather gives that record both
    // chances (other names are skipped). The library's errors are thrown.
    void ReadLotteryList(const LayoutDocument& document);
    // One entry of the list: the record of that type takes both chances (nothing while the
    // table is empty).
    void SetLottery(int32_t type, uint8_t defaultPer, uint8_t extraPer);
    bool HasParams() const { return !m_params.empty(); }
    void DrawLottery(int32_t late);
    void SetWeather(int32_t type);
    void Update();
    // Sends the UFO away and empties the table.
    void Release();

    const WeatherParam* FindParam(int32_t type) const;
    int32_t GetWeather() const { return m_current; }
    int32_t GetPendingWeather() const { return m_pending; }
    // The UFO's position and 1, or 0 without one.
    int32_t GetUfoPosition(float out[3]) const;
    const float* GetWindForce() const { return m_force; }
    int32_t GetFrameCounter() const { return m_counter; }
    int32_t GetWeatherFrames() const { return m_frames; }
    int32_t GetUfoHandle() const { return m_ufo; }
    const std::vector<WeatherParam>& GetParams() const { return m_params; }

private:
    void DismissUfo();
    void DropObstacles(const WeatherParam& record);

    uint8_t m_current = 0;
    uint8_t m_pending = 0;
    int32_t m_frames = 0;
    uint8_t m_started = 0;
    int32_t m_counter = 0;
    float m_force[3] = {};
    int32_t m_ufo = 0;
    std::vector<WeatherParam> m_params;
    StageObjectSet* m_owner = nullptr;
};
