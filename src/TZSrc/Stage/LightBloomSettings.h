#pragma once
// The stage's glow settings: which bloom levels are on, the brightness threshold the bright
// pass keeps, the spread of the blur and the opacity of the glow added back. The main
// background fills them from its model's draw parameters and then from the stage layout's
// "LightBloom" object; the menus' 3D background reads them the same way.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct TZ_EventTarget;

class LightBloomSettings {
public:
    static constexpr int32_t kLevelCount = 4;

    // The layout's "LightBloom" object, when the document is an object holding one. Each
    // key is optional and a missing one leaves its field as it was: "LightBloomTexLvFlag"
    // (element i non-zero turns level i on, zero turns it off), "LBloomThresholdx1000"
    // (clamped to 0..1000, stored / 1000), "LBloomWeightx100" (0..500, / 100) and
    // "LBloomPower" (0..255). Values of the wrong type are the JSON library's errors.
    void Read(const nlohmann::json& document);
    // From a model's draw parameters: threshold, weight and power are its first three
    // values (the power as a fraction of full opacity, 1.0 = 255), levels 0..3 bits 4..7
    // of its flag byte. A null source changes nothing.
    void CopyFrom(const TZ_EventTarget* source);

    bool IsLevel0On() const { return IsLevelOn(0); }
    bool IsLevel1On() const { return IsLevelOn(1); }
    bool IsLevel2On() const { return IsLevelOn(2); }
    bool IsLevel3On() const { return IsLevelOn(3); }
    bool IsLevelOn(int32_t level) const
    {
        return level >= 0 && level < kLevelCount && (m_levelFlags & (1u << level)) != 0;
    }
    uint8_t GetLevelFlags() const { return m_levelFlags; }
    float GetThreshold() const { return m_threshold; }
    float GetWeight() const { return m_weight; }
    int32_t GetPower() const { return m_power; }

private:
    uint8_t m_levelFlags = 0;
    float m_threshold = 0.0f;   // 0..1
    float m_weight = 0.0f;      // 0..5
    int32_t m_power = 0;        // 0..255
};
