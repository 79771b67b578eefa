#include "TZSrc/Adv/AdvStageManagers.h"

#include <cstring>

#include "AdvSrc/AdvLib/AdvStandIn.h"
#include "QXLib/Core/QX_Util.h"

namespace Scene::Adv {

namespace {

bool g_saidBG = false;
bool g_saidCamera = false;
bool g_saidCharacters = false;
bool g_saidEffects = false;
bool g_saidObjects = false;

} // namespace

// ---- Background ----

int AdvBGManager::Init()
{
    advlib::SayStandInOnce(g_saidBG, "the background manager is a stand-in until \"Story stage\" builds it: it reads "
                                     "no setting, so no background loads, and draws nothing");
    return 1;
}

void AdvBGManager::ReadSettings(const char*, std::size_t) {}

const AdvBGSetting* AdvBGManager::FindSetting(const char*) const { return nullptr; }

bool AdvBGManager::IsLoaded(const char* name) const
{
    if (name == nullptr)
        return false;
    for (const LoadedBG& bg : m_loaded)
        if (std::strcmp(bg.name, name) == 0)
            return true;
    return false;
}

void AdvBGManager::AddLoadedBG(const char* name, int32_t datSlot, int32_t imgSlot, int32_t colSlot)
{
    LoadedBG bg;
    CopyString32(bg.name, name != nullptr ? name : "");
    bg.datSlot = datSlot;
    bg.imgSlot = imgSlot;
    bg.colSlot = colSlot;
    m_loaded.push_back(bg);
}

bool AdvBGManager::RegisterResources() { return false; }

void AdvBGManager::ReleaseCurrentBG() {}

// ---- Camera ----

int AdvCameraControllerManager::Init()
{
    advlib::SayStandInOnce(g_saidCamera,
                           "the story camera is a stand-in until \"Story stage\" builds it: it moves no camera");
    return 1;
}

void AdvCameraControllerManager::Reset() { m_enabled = true; }

// ---- Characters ----

int AdvCharacterManager::Init()
{
    advlib::SayStandInOnce(g_saidCharacters, "the story characters are a stand-in until \"Story stage\" builds them: "
                                             "no character loads or shows");
    return 1;
}

void AdvCharacterManager::LoadCommonActions(const char*, std::size_t) {}

bool AdvCharacterManager::IsRegistered(int32_t) const { return false; }

void AdvCharacterManager::RemoveAllCharacters() {}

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
