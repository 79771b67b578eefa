#include "TZSrc/Scene/OutGameBG/game_OutGameBGMain.h"

#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Stage/BGCameraSettings.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/detail/StageJson.h"

using nlohmann::json;

namespace {
// Runs one section's reader; what it throws comes back naming the section's key, so that the
// fatal report says where in the file the fault is.
template <class Reader>
auto InSection(const std::string& key, Reader&& reader) -> decltype(reader())
{
    try {
        return reader();
    } catch (const std::exception& error) {
        throw StageDataError(key + ": " + error.what());
    }
}
}  // namespace

game_OutGameBGMain::~game_OutGameBGMain() { Release(); }

void game_OutGameBGMain::OnLoad()
{
    m_bloom = std::make_unique<BGBloomParam>();
    if (game_3DObject* model = GetModelObject())
        m_bloom->CopyFrom(model->GetDrawParam());
}

void game_OutGameBGMain::LoadStageSettings(game_MainCameraManager* camera)
{
    size_t size = 0;
    if (const uint8_t* bytes = gameOutGameBGManager::GetStageFile(&size))
        ReadStageSettings(reinterpret_cast<const char*>(bytes), size, camera, m_bloom.get());
}

void ReadStageSettings(const char* text, size_t size, game_MainCameraManager* camera, BGBloomParam* bloom)
{
    if (text == nullptr)
        return;
    const json document = json::parse(text, text + size);
    // A root that is no object fails as the library's indexing would.
    if (const json* settings = stage_json::Optional(document, "CameraSettings");
        settings != nullptr && settings->is_object() && camera != nullptr) {
        const int32_t stage = GetGameState()->match.stageId;
        // Settings are stored once per stage number; a second read only applies them.
        if (!camera->HasEventSetup(stage)) {
            const BGCameraSettings read =
                InSection("CameraSettings", [&] { return stage_json::ReadCameraSettings(*settings); });
            camera->RegisterEventSetup(read, stage);
        }
        camera->ApplyEventSetup(stage);
    }
    if (camera != nullptr)
        camera->ClearKeyLists();
    for (int32_t n = 0; n < game_OutGameBGMain::kMaxCameraPaths; ++n) {
        const std::string key = "CameraAnimeSettings" + std::to_string(n);
        const json* path = stage_json::Optional(document, key.c_str());
        if (path == nullptr)
            break;
        const std::vector<CameraPathKey> keys = InSection(key, [&] {
            // The per-frame step divides by the path's time: none, or a negative one, is a
            // fault of the file rather than a path that never moves or runs backwards.
            if (stage_json::ReadFloat(stage_json::Required(*path, "TotalSecond")) <= 0.0f)
                throw StageDataError("TotalSecond: must be above 0");
            return stage_json::ReadCameraAnimeSettings(*path);
        });
        if (camera != nullptr)
            camera->AddKeyLists(keys.data(), static_cast<int32_t>(keys.size()));
    }
    if (bloom != nullptr)
        InSection("LightBloom", [&] { bloom->Read(document); });
}
