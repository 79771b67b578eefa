/*
 * Looks a thrower up by name among the background's definitions, spawns it through the stage
 * object set, then finds the new object by its id to turn it and start its entry action. A missing
 * background, name, definition or object set ends the work early with -1.
 */
#include "TZSrc/Scene/MainGame/BallGameThrower.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"

namespace {

// Writes is3D only on a match; the flag then goes to the spawn call together with the definition
// it belongs to.
const BackObjectDefinition* FindDefinition(const gameBGManager& background, const char* name, int32_t* is3D)
{
    for (const BackObjectDefinition& d : background.Get3DDefinitions()) {
        if (std::strcmp(d.objectName, name) == 0) {
            *is3D = 1;
            return &d;
        }
    }
    for (const BackObjectDefinition& d : background.Get2DDefinitions()) {
        if (std::strcmp(d.objectName, name) == 0) {
            *is3D = 0;
            return &d;
        }
    }
    return nullptr;
}

}  // namespace

int32_t PlaceBallThrower(gameBGManager* background, const char* name, const float position[3], bool facingPositiveX,
                         bool firstIn)
{
    if (background == nullptr || name == nullptr)
        return -1;
    int32_t is3D = 0;
    const BackObjectDefinition* definition = FindDefinition(*background, name, &is3D);
    StageObjectSet* set = background->GetStageObjectSet();
    if (definition == nullptr) {
        // Named once per name and program run: a stage without its thrower keeps playing.
        static std::set<std::string> named;
        if (named.insert(name).second)
            std::fprintf(stderr, "match: the stage defines no thrower \"%s\"; the ball is thrown without one\n", name);
        return -1;
    }
    // Tested after the definition, so a missing thrower is still named on stderr when there is no
    // object set.
    if (set == nullptr)
        return -1;
    const float rotation[3] = {};
    const float scale[3] = {1.0f, 1.0f, 1.0f};
    const int32_t id = set->SpawnBackObject(is3D, definition, position, rotation, scale, 0);
    game_BackObjectManager* manager = background->GetBackObjectManager();
    game_BackObject* object = manager != nullptr && id >= 0 ? manager->FindById(id) : nullptr;
    // The spawn's id is passed on even when no object is found for it; facing and action are then
    // not applied.
    if (object == nullptr)
        return id;
    object->SetFacing(facingPositiveX);
    if (firstIn)
        object->SetAction("first_in");
    return id;
}
