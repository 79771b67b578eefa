#pragma once
// The test content's files of the final result scene by the file-buffer slot the scene reads
// each into (the result characters' own files aside: support/ResultCast.h fills those): the
// result stage, its objects' definitions and packs, the effects' table and images, the
// commentary and the monitor's images. The tests and the benchmarks that run the scene's
// stage without its reads put them there themselves.
#include <cstdint>
#include <utility>
#include <vector>

#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"

namespace test_support {

constexpr uint32_t kResultMonitorImageSlot = 2505;
constexpr uint32_t kResultLiveSlot = 2795;
constexpr uint32_t kResultEffectImageSlot = 146;
constexpr uint32_t kResultEffectPaletteSlot = 149;

inline const std::vector<std::pair<uint32_t, const char*>>& ResultSceneFiles()
{
    static const std::vector<std::pair<uint32_t, const char*>> files = {
        {gameOutGameBGManager::kSlotModel, "data/bg/stage/bg_Result_01_Stage.pac"},
        {gameOutGameBGManager::kSlotModel + 1, "data/bg/stage/bg_Result_01_Stage_img.pac"},
        {gameOutGameBGManager::kSlotCollision, "data/bg/col/bg_Result_01_Stage_col.fod"},
        {gameOutGameBGManager::kSlotStageFile, "data/bg/stage/Result_01_Stage.json"},
        {gameOutGameBGManager::kSlotDefinitions, "data/bg/bg_objectsetting.json"},
        {gameOutGameBGManager::kSlot2DAll, "data/object2D/ObjAll.pac"},
        {gameOutGameBGManager::kSlot3DAll, "data/object3D/ObjAll.pac"},
        {gameOutGameBGManager::kSlot3DImages, "data/object3D/AllImg.pac"},
        {gameOutGameBGManager::kSlotStageObjectMeshes, "data/bg/col/stage_object.pac"},
        {ResultEffectManager::kEffectTableBuffer, "data/char/effect_anim.json"},
        {kResultEffectImageSlot, "data/char/char_e0_img.pac"},
        {kResultEffectPaletteSlot, "data/char/char_e0_pal.pac"},
        {kResultLiveSlot, "data/Live_Remake/Live_Remake.pac"},
        {kResultMonitorImageSlot, "data/ETC/result_monitor_simg.pac"},
    };
    return files;
}

}  // namespace test_support
