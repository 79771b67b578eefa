/*
 * Holds the single shared record of manager pointers, built on the first request for it; clearing
 * nulls the pointers and destroys no manager.
 */
#include "TZSrc/Adv/AdvSceneReference.h"

namespace Scene::Adv {

AdvSceneReference& AdvSceneReference::GetInstance()
{
    static AdvSceneReference reference;
    return reference;
}

void AdvSceneReference::Clear()
{
    cameraManager = nullptr;
    effectManager = nullptr;
    characterManager = nullptr;
    bgManager = nullptr;
    stageObjectManager = nullptr;
    objectResourceManager = nullptr;
    soundResourceManager = nullptr;
    resourceLoadManager = nullptr;
    uiManager = nullptr;
}

} // namespace Scene::Adv
