/*
 * Fills one set of glow fields from two sources: the layout's scaled integers and a model's draw
 * parameters, which are already fractions. Read touches only the keys it finds, so it can refine
 * what CopyFrom stored, while CopyFrom overwrites every field and would discard an earlier Read.
 */
#include "TZSrc/Stage/LightBloomSettings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "QXLib/Event/TZ_CEventInstance.h"
#include "TZSrc/Stage/detail/StageJson.h"

using nlohmann::json;

namespace {
constexpr int32_t kThresholdScale = 1000;
constexpr int32_t kWeightScale = 100;
constexpr int32_t kWeightMax = 500;
constexpr int32_t kPowerMax = 255;
// The draw parameters keep the level switches in the high half of their flag byte.
constexpr int32_t kSourceLevelShift = 4;
}  // namespace

void LightBloomSettings::Read(const json& document)
{
    if (!document.is_object())
        return;
    const json* bloom = stage_json::Optional(document, "LightBloom");
    if (bloom == nullptr || !bloom->is_object())
        return;
    if (const json* flags = stage_json::Optional(*bloom, "LightBloomTexLvFlag")) {
        // A list shorter than four leaves the remaining bits alone, and elements past the fourth
        // are ignored. With flags 0x6, the list [1, 0] sets bit 0 and clears bit 1, giving 0x5.
        for (int32_t i = 0; i < kLevelCount && static_cast<size_t>(i) < flags->size(); ++i) {
            const uint8_t bit = static_cast<uint8_t>(1u << i);
            if (stage_json::ReadInt((*flags)[static_cast<size_t>(i)]) != 0)
                m_levelFlags = static_cast<uint8_t>(m_levelFlags | bit);
            else
                m_levelFlags = static_cast<uint8_t>(m_levelFlags & ~bit);
        }
    }
    // Clamped as an integer before the division, so 1500 becomes 1000 and is stored as 1.0.
    if (const json* threshold = stage_json::Optional(*bloom, "LBloomThresholdx1000"))
        m_threshold = static_cast<float>(std::clamp(stage_json::ReadInt(*threshold), 0, kThresholdScale)) /
                      static_cast<float>(kThresholdScale);
    if (const json* weight = stage_json::Optional(*bloom, "LBloomWeightx100"))
        m_weight = static_cast<float>(std::clamp(stage_json::ReadInt(*weight), 0, kWeightMax)) /
                   static_cast<float>(kWeightScale);
    if (const json* power = stage_json::Optional(*bloom, "LBloomPower"))
        m_power = std::clamp(stage_json::ReadInt(*power), 0, kPowerMax);
}

void LightBloomSettings::CopyFrom(const TZ_EventTarget* source)
{
    if (source == nullptr)
        return;
    m_threshold = std::clamp(source->position[0], 0.0f, 1.0f);
    m_weight = std::clamp(source->position[1], 0.0f, static_cast<float>(kWeightMax) / kWeightScale);
    const float power = std::clamp(source->position[2], 0.0f, 1.0f);
    // Rounds to the nearest step: 0.5 gives 127.5 and is stored as 128, where a plain cast would
    // give 127.
    m_power = static_cast<int32_t>(std::lround(power * static_cast<float>(kPowerMax)));
    // Drops the low four bits: 0x35 becomes 0x3, levels 0 and 1 on.
    m_levelFlags = static_cast<uint8_t>((source->flags >> kSourceLevelShift) & 0xFu);
}
