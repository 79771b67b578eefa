/*
 * Turns the text of one stage file into camera settings, camera key lists, rule parameters and
 * bloom settings when the background's model is loaded. Setup seeds the bloom from the model,
 * finds the file's slot and passes its bytes to LoadStageSettings, which parses them once and
 * hands each section to its owner. The readers in stage_json only build plain structs, so they
 * touch neither the camera nor the game state. The seed has to come first because the file's bloom
 * values are read on top of it.
 */
#include "TZSrc/Stage/game_BGMain.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Stage/BGCameraSettings.h"
#include "TZSrc/Stage/LightBloomSettings.h"
#include "TZSrc/Stage/detail/StageJson.h"

using nlohmann::json;

namespace {
// Only an upper bound for the search: the numbered sections normally end it earlier, at the first
// number that is not in the file.
constexpr int32_t kMaxAnimePaths = 100;
constexpr int32_t kMaxStageIndex = 5;   // the longest stage list (Run) has six stages
// The position in this list is the value stored in fixRange, so "Short" becomes 1 and "LL" becomes
// 4; reordering the names changes what is stored.
constexpr const char* kFixRanges[] = {"None", "Short", "Middle", "Large", "LL"};

// Each heading is the step to the next key's target. The last key has no next one and repeats the
// step that led to it: target x values 0, 2, 5 give headings 2, 3, 3.
void ComputeDeltas(std::vector<CameraPathKey>& keys)
{
    const size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        CameraPathKey& key = keys[i];
        if (n < 2) {
            // A lone key has no neighbour: it does not move.
            key.headingX = key.headingY = key.headingZ = 0.0f;
            continue;
        }
        const CameraPathKey& a = i + 1 < n ? keys[i] : keys[i - 1];
        const CameraPathKey& b = i + 1 < n ? keys[i + 1] : keys[i];
        key.headingX = b.targetX - a.targetX;
        key.headingY = b.targetY - a.targetY;
        key.headingZ = b.targetZ - a.targetZ;
    }
}
}  // namespace

namespace stage_json {

BGCameraSettings ReadCameraSettings(const json& object)
{
    BGCameraSettings settings;
    ReadVector(Required(object, "Min"), settings.min);
    ReadVector(Required(object, "Max"), settings.max);
    settings.fov = ReadInt(Required(object, "FOV"));
    const float rate = ReadFloat(Required(object, "ParallelProjectionMultRate"));
    settings.parallelRate = rate < 0.0f ? 0.0f : rate > 1.0f ? 1.0f : rate;
    if (const json* list = Optional(object, "CameraPositionList")) {
        for (const json& element : *list) {
            BGCameraPosition position;
            float xyz[3];
            ReadVector(Required(element, "Position"), xyz);
            position.x = xyz[0], position.y = xyz[1], position.z = xyz[2];
            // A missing range, or a text that matches none of the names, leaves fixRange at the
            // default of BGCameraPosition.
            if (const json* range = Optional(element, "FixCameraRange"); range != nullptr && range->is_string()) {
                const std::string text = range->get<std::string>();
                for (int32_t i = 0; i < 5; ++i) {
                    if (text == kFixRanges[i])
                        position.fixRange = i;
                }
            }
            settings.positions.push_back(position);
        }
    }
    return settings;
}

std::vector<CameraPathKey> ReadCameraAnimeSettings(const json& object)
{
    const float totalSecond = ReadFloat(Required(object, "TotalSecond"));
    const int32_t splineDiv = ReadInt(Required(object, "SplineDiv"));
    std::vector<CameraPathKey> keys;
    if (const json* list = Optional(object, "CameraSettingList")) {
        for (const json& element : *list) {
            CameraPathKey key;
            float position[3];
            ReadVector(Required(element, "Position"), position);
            key.targetX = position[0], key.targetY = position[1], key.targetZ = position[2];
            key.yawOffset = ReadFloat(Required(element, "AngleY"));
            key.distance = ReadFloat(Required(element, "DistanceOfs"));
            key.unused = ReadFloat(Required(element, "OffsetZ"));
            key.pitch = ReadFloat(Required(element, "PosYOfs"));
            key.fieldOfView = ReadFloat(Required(element, "Fov"));
            keys.push_back(key);
        }
    }
    // The count is taken from the keys as listed, before any resampling. Four keys over 2 seconds
    // give 1 / (2 * (60 / 4)) = 1/30 per frame, so one key lasts 30 frames and all four last 120.
    const float n = static_cast<float>(keys.size());
    // n keys over TotalSecond seconds; 0 seconds would divide by zero: the path stands.
    const float step = totalSecond != 0.0f ? 1.0f / (totalSecond * (60.0f / n)) : 0.0f;
    for (CameraPathKey& key : keys)
        key.speed = step;
    // A SplineDiv below 2 keeps the listed keys as they are.
    if (splineDiv >= 2) {
        std::vector<CameraPathKey> resampled;
        game_AvatarCamera::BuildSplinePath(keys, resampled, splineDiv);
        keys = std::move(resampled);
    }
    // Headings are differences between neighbours, so they are computed last, on the list that is
    // really returned.
    ComputeDeltas(keys);
    return keys;
}

}  // namespace stage_json

// Release is called here because virtual calls still reach this class's overrides while this
// destructor runs; in the base destructor they no longer would.
game_BGMain::~game_BGMain() { Release(); }

// Index 2 gives slot 188, or 238 in Basket. The range check comes before the cast, since a
// negative index would wrap to a huge slot; the result 0 tells Setup to read nothing.
uint32_t game_BGMain::StageJsonSlot(int32_t stageIndex)
{
    if (stageIndex < 0 || stageIndex > kMaxStageIndex)
        return 0;
    const bool basket = game_MainGameCommon::GetInstance()->GetMatchGameType() == kGameTypeBasket;
    return (basket ? kBasketStageJsonSlot : kStageJsonSlot) + 10u * static_cast<uint32_t>(stageIndex);
}

void game_BGMain::ReleaseSettings() { m_bloom.reset(); }

void game_BGMain::Setup()
{
    m_bloom = std::make_unique<LightBloomSettings>();
    if (game_3DObject* model = GetModelObject())
        m_bloom->CopyFrom(model->GetDrawParam());
    // The stage index, as the stage builder takes its layout: the stage number would name
    // another stage's file or another owner's slot.
    const uint32_t slot = StageJsonSlot(GetGameState()->match.stageIndex);
    if (slot == 0)
        return;
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    if (bytes == nullptr)
        return;
    LoadStageSettings(reinterpret_cast<const char*>(bytes), static_cast<size_t>(buffers.GetSize(slot)));
}

// Parsing comes first, so malformed text throws before the camera, the rule or the bloom is
// touched. A document whose root is not an object changes nothing.
void game_BGMain::LoadStageSettings(const char* text, size_t size)
{
    if (text == nullptr)
        return;
    const json document = json::parse(text, text + size);
    if (!document.is_object())
        return;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    game_MainCameraManager* camera = hub->GetMainCameraManager();
    if (const json* settings = stage_json::Optional(document, "CameraSettings");
        settings != nullptr && settings->is_object() && camera != nullptr) {
        // Camera settings are registered once per stage record and applied on every load. A later
        // load with the same record reuses the registered set without reading the section again.
        const int32_t index = GetGameState()->match.stageRecord;
        if (!camera->HasEventSetup(index))
            camera->RegisterEventSetup(stage_json::ReadCameraSettings(*settings), index);
        camera->ApplyEventSetup(index);
    }
    if (camera != nullptr) {
        // The lists are cleared even when the file has no path, so those of the previous stage do
        // not carry over.
        camera->ClearKeyLists();
        for (int32_t n = 0; n < kMaxAnimePaths; ++n) {
            const json* path = stage_json::Optional(document, ("CameraAnimeSettings" + std::to_string(n)).c_str());
            if (path == nullptr)
                break;
            const std::vector<CameraPathKey> keys = stage_json::ReadCameraAnimeSettings(*path);
            camera->AddKeyLists(keys.data(), static_cast<int32_t>(keys.size()));
        }
    }
    if (const json* level = stage_json::Optional(document, "LevelSettings"); level != nullptr && level->is_object()) {
        if (MainGameSequenceManager* sequence = hub->GetSequenceManager()) {
            // The rule takes text with a length, so the parsed section is written back to a string
            // that lives through the call.
            const std::string levelText = level->dump();
            sequence->ApplyDebugParam(levelText.data(), levelText.size());
        }
    }
    if (m_bloom)
        m_bloom->Read(document);
}
