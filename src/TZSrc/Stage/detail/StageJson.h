#pragma once
// The stage readers that take parsed JSON: only the stage subsystem's own sources and its
// tests include this header.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "TZSrc/Stage/StageLayout.h"

struct BackObjectDefinition;
struct GimmickPattern;
struct GimmickPatternSet;

// A parsed layout document as the pattern and weather managers take it (their headers only
// forward-declare it, so that they stay free of the JSON library).
struct LayoutDocument {
    const nlohmann::json& value;
};

namespace stage_json {

// Number readers: integers, fractions (cut toward zero) and booleans; a fraction outside
// the 32-bit range is a StageDataError rather than undefined. Non-numbers are the library's
// type error.
int32_t ReadInt(const nlohmann::json& value);
float ReadFloat(const nlohmann::json& value);
// An array's elements 0, 1, 2 as x, y, z.
void ReadVector(const nlohmann::json& value, float out[3]);
std::string ReadString(const nlohmann::json& value);
// The member of an object, the library's error when missing; a non-object fails with
// "cannot use operator[] with a string argument with " and its type.
const nlohmann::json& Required(const nlohmann::json& object, const char* key);
// The member, or null when missing (same error for a non-object).
const nlohmann::json* Optional(const nlohmann::json& object, const char* key);

// "CheckLap" of an element (empty when absent).
std::vector<int32_t> ReadCheckLap(const nlohmann::json& element, int32_t laps, bool definitionForm);

// Fills a reset definition from one "BackObject" element at `index` of its array.
void ReadBackObjectDefinition(BackObjectDefinition& definition, const nlohmann::json& entry, int32_t index,
                              int32_t laps);
// "bg_objectsetting.json": every "BackObject" element into the 2D or 3D list by "Is3D".
void ReadBackObjectDefinitions(const nlohmann::json& document, int32_t laps,
                               std::vector<BackObjectDefinition>& definitions2D,
                               std::vector<BackObjectDefinition>& definitions3D);

BackObjectEntry ReadBackObjectEntry(const nlohmann::json& element);
// "BackObjectGroup01", "02", ... up to the first missing number.
std::vector<BackObjectGroup> ReadBackObjectGroups(const nlohmann::json& document);
void ReadBackObjectPlacements(const nlohmann::json& document, const StageBuildContext& context,
                              const std::vector<BackObjectDefinition>& definitions2D,
                              const std::vector<BackObjectDefinition>& definitions3D,
                              std::vector<BackObjectPlacement>& out);
// "StageObject", "LaneGuideObject" and "LaneEffectObject" in that order.
void ReadStagePlacements(const nlohmann::json& document, const StageBuildContext& context,
                         std::vector<StagePlacement>& out);
bool IsStagePlacementActive(int32_t kind, const nlohmann::json& element, const StageBuildContext& context);
// One lane-effect strip's pieces (kind 27), appended.
void ReadLaneEffectStrip(const nlohmann::json& element, std::vector<StagePlacement>& out);

// "GimmickPatternList" (skipped when it is no array) and "GimmickPatternSetList".
std::vector<GimmickPattern> ReadGimmickPatterns(const nlohmann::json& document);
std::vector<GimmickPatternSet> ReadGimmickPatternSets(const nlohmann::json& document);

}  // namespace stage_json

struct BGCameraSettings;
struct CameraPathKey;

namespace stage_json {

// "CameraSettings": "Min", "Max", "FOV", "ParallelProjectionMultRate" required,
// "CameraPositionList" optional.
BGCameraSettings ReadCameraSettings(const nlohmann::json& object);
// One "CameraAnimeSettings<n>": the keys with their steps and deltas, resampled when
// "SplineDiv" is 2 or more. A lone key's delta is 0; "TotalSecond" 0 gives step 0.
std::vector<CameraPathKey> ReadCameraAnimeSettings(const nlohmann::json& object);

}  // namespace stage_json
