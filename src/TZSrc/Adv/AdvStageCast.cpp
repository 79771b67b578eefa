/*
 * Answers the story commands' stage requests by passing them to the managers that the scene
 * reference holds at that moment. Each call fetches its manager pointer anew and keeps none. The
 * one kept state is the character list, refilled before each count or index lookup. A missing
 * manager yields null, zero, false or no action.
 */
#include "TZSrc/Adv/AdvStageCast.h"

#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/GameState/CharaDataTable.h"

namespace Scene::Adv {

advlib::AdvStageCamera* AdvStageCast::GetCamera()
{
    AdvCameraControllerManager* camera = AdvSceneReference::GetInstance().cameraManager;
    return camera != nullptr ? camera->GetController() : nullptr;
}

advlib::AdvStageCharacter* AdvStageCast::FindCharacter(const char* handle)
{
    AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager;
    return characters != nullptr ? characters->FindCharacter(handle) : nullptr;
}

bool AdvStageCast::CreateCharacter(const char* code, const char* handle)
{
    AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager;
    const CharaDataTable* table = GetCharaDataTable();
    // A null table or a null code gives -1, just as an unknown code does, and the manager is still
    // asked with it.
    const int32_t index = table != nullptr && code != nullptr ? table->FindCharaByCode(code) : -1;
    return characters != nullptr && characters->CreateCharacter(index, handle);
}

void AdvStageCast::ReadCharacters()
{
    // Emptied first, so that without a manager the list holds nothing rather than pointers from an
    // earlier scene.
    m_characters.clear();
    if (AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager)
        characters->GetCharacters(&m_characters);
}

int32_t AdvStageCast::GetCharacterCount()
{
    ReadCharacters();
    return int32_t(m_characters.size());
}

advlib::AdvStageCharacter* AdvStageCast::GetCharacter(int32_t index)
{
    // The list is in handle order, so a character created between two calls can shift the indexes
    // after it.
    ReadCharacters();
    return index >= 0 && index < int32_t(m_characters.size()) ? m_characters[size_t(index)] : nullptr;
}

advlib::AdvStageProp* AdvStageCast::FindStageObject(const char* handle)
{
    AdvStageObjectManager* objects = AdvSceneReference::GetInstance().stageObjectManager;
    return objects != nullptr ? objects->FindObject(handle) : nullptr;
}

void AdvStageCast::SetStagePlacement(const char* placement)
{
    if (AdvStageObjectManager* objects = AdvSceneReference::GetInstance().stageObjectManager)
        objects->SetStage(placement);
}

void AdvStageCast::ChangeBackground(const char* name)
{
    if (AdvBGManager* bg = AdvSceneReference::GetInstance().bgManager)
        bg->ChangeBG(name);
}

void AdvStageCast::PlayLipSyncAction(const char* handle, const char* action)
{
    AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager;
    if (AdvCharacter* character = characters != nullptr ? characters->FindCharacter(handle) : nullptr) {
        if (character->HasAction(action))
            character->SetNextAction(action);
        // A character with this handle ends the search even when it lacks the action; a stage
        // object of the same name is then left alone.
        return;
    }
    if (advlib::AdvStageProp* prop = FindStageObject(handle))
        prop->PlayPropAnimation(action);
}

} // namespace Scene::Adv
