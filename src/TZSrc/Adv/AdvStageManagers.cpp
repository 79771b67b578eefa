/*
 * Starts the effect and stage object managers and answers the stage object loader's questions.
 * Both start-ups issue a notice and return 1. The stage object answers are fixed: the lists of
 * needed models and sprites come back empty, no placement counts as loaded and resource
 * registration returns false.
 */
#include "TZSrc/Adv/AdvStageManagers.h"

#include <cstring>

#include "AdvSrc/AdvLib/AdvStandIn.h"
#include "QXLib/Core/QX_Util.h"

namespace Scene::Adv {

namespace {

// One flag for each manager, kept at file scope so that it outlasts the managers of a single
// scene.
bool g_saidEffects = false;
bool g_saidObjects = false;

} // namespace

// ---- Effects ----

AdvEffectObjectManager::AdvEffectObjectManager() : EffectObjectManager(0, kPoolSize, kSetCapacity) {}

int AdvEffectObjectManager::OnInit()
{
    advlib::SayStandInOnce(g_saidEffects, "the story effects are a stand-in until \"Story props and effects\" builds "
                                          "them: effect packs load but no effect plays");
    return 1;
}

// ---- Stage objects ----

int AdvStageObjectManager::Init()
{
    advlib::SayStandInOnce(g_saidObjects, "the stage objects are a stand-in until \"Story props and effects\" builds "
                                          "them: they read no setting or placement and show nothing");
    return 1;
}

void AdvStageObjectManager::ReadSettings(const char*, std::size_t) {}

void AdvStageObjectManager::ReadSharedImages(const void*, std::size_t) {}

void AdvStageObjectManager::GetNeededModels(std::vector<AdvStageObjectSetting>* out) const
{
    // Old contents are dropped, so a reused vector carries no entries over; a null pointer is
    // accepted.
    if (out != nullptr)
        out->clear();
}

void AdvStageObjectManager::GetNeededSprites(std::vector<AdvStageObjectSetting>* out) const
{
    if (out != nullptr)
        out->clear();
}

bool AdvStageObjectManager::IsPlacementLoaded(const char*) const { return false; }

void AdvStageObjectManager::RegisterModel(const char*, int32_t) {}

void AdvStageObjectManager::RegisterSprite(const char*, int32_t) {}

bool AdvStageObjectManager::RegisterResources() { return false; }

void AdvStageObjectManager::ClearObjects() {}

} // namespace Scene::Adv
