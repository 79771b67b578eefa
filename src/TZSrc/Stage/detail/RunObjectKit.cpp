/*
 * Free functions through which stage objects reach the running match. Character and object lookups
 * start at the game_MainGameCommon instance, pass through its character or background manager and
 * end at the object managers. Nothing is cached between calls, so a result reflects the managers
 * present at that moment. A null manager on the way turns into null, -1 or 0, but the hub instance
 * is dereferenced directly and has to exist first.
 */
#include "TZSrc/Stage/detail/RunObjectKit.h"

#include <cstring>

#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace stage_kit {
namespace {
gameBGManager* Background() { return game_MainGameCommon::GetInstance()->GetBGManager(); }

game_BackObjectManager* BackObjects()
{
    const gameBGManager* background = Background();
    return background != nullptr ? background->GetBackObjectManager() : nullptr;
}
}  // namespace

gameCharacter* PlayerCharacter(int32_t player)
{
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    if (characters == nullptr || player < 0 || player >= GameState::kPlayerCount)
        return nullptr;
    return characters->GetCharacter(player);
}

game_StageObjectManager* StageObjects()
{
    const gameBGManager* background = Background();
    game_StageObjectManager* own = background != nullptr ? background->GetStageObjectManager() : nullptr;
    return own != nullptr ? own : GetStageObjectManager();
}

int32_t SpawnMarker(const char* definition, const float point[3])
{
    const gameBGManager* background = Background();
    StageObjectSet* set = background != nullptr ? background->GetStageObjectSet() : nullptr;
    if (set == nullptr)
        return -1;
    // The first definition with an equal name is used; a later duplicate is never reached.
    for (const BackObjectDefinition& entry : background->Get3DDefinitions()) {
        if (std::strcmp(entry.objectName, definition) != 0)
            continue;
        static const float kZero[3] = {0.0f, 0.0f, 0.0f};
        static const float kOne[3] = {1.0f, 1.0f, 1.0f};
        return set->SpawnBackObject(1, &entry, point, kZero, kOne, 0);
    }
    return -1;
}

game_BackObject* FindBackObject(int32_t id)
{
    const game_BackObjectManager* objects = BackObjects();
    // Negative ids stop here, so the -1 that SpawnMarker returns on failure can be passed straight
    // in and gives null.
    return objects != nullptr && id >= 0 ? objects->FindById(id) : nullptr;
}

EffectObjectBase* PlayEffectAt(const char* name, const float point[3], int32_t flip)
{
    return PlayEffect(name, point, flip, 0, -1, 0, 0, 1.0f, 0);
}

bool OnPlatformStage()
{
    const int32_t record = GetGameState()->match.stageIndex;
    return record == 2 || record == 8;
}

float PlatformHeight(const float point[3])
{
    const game_BackObjectManager* objects = BackObjects();
    return objects != nullptr ? objects->GetPlatformHeight(point) : 0.0f;
}

game_StageObject* AddObjectAt(const game_StageObject& creator, int32_t typeId, const float point[3], float radius,
                              bool broken)
{
    game_StageObjectManager* manager = StageObjects();
    if (manager == nullptr || creator.GetData() == nullptr)
        return nullptr;
    game_StageObject* object = manager->CreateObjectAt(typeId, creator.GetData()->ResourceManager, point);
    if (object == nullptr)
        return nullptr;
    // A radius of 0 or less leaves the collision as CreateObjectAt set it up. The sphere and the
    // broken state are both applied before AddObject, so the object enters the manager already in
    // its final form.
    if (radius > 0.0f)
        object->SetCollisionSphere(radius);
    if (broken)
        object->Break();
    // A non-zero result means the manager did not take the object. It still belongs to this
    // function then, so it is released and deleted here and the caller gets null.
    if (manager->AddObject(object, true, true) != 0) {
        // Every slot is taken: the object is not kept.
        object->Release();
        delete object;
        return nullptr;
    }
    return object;
}

}  // namespace stage_kit
