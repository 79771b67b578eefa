#include "TZSrc/Title/SCENE_CTitleLoop.h"

#include "TZSrc/Scene/SceneIds.h"

QX_TaskNode* SCENE_CTitleLoopFactory::Create() { return CreateRegisteredScene(kSceneTitleLoop); }
